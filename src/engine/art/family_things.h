// The things of the enemy, boss, hazard and platform families whose shape is their own rather
// than one of the family's bodies or materials: a washing machine glaring out of its porthole, a
// creature in flames, a giant spider's leg and feet, a plum a creature carries, a springy eraser
// that squashes, a turning chocolate ball, a painted platform's splat and the paint blob the
// brush boy flings. Each keeps the family's manner (a boss frowns, a platform
// has a bright top, a hazard is outlined dark) and moves through its frames.
#pragma once

#include "engine/art/family_art.h"

namespace kv::art {

// Paints subimage `sub` of the sprite as the thing its look's shape names and returns true, or
// returns false for a shape that names none of them, which its family then paints.
bool paint_family_thing(Image& img, const SpriteInfo& info, const SpriteLook& look, int sub);

} // namespace kv::art
