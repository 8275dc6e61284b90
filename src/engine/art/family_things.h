// The creatures whose shape is their own rather than one of the family's bodies: a washing
// machine glaring out of its porthole, a creature in flames, a giant spider's leg and feet, a plum
// a creature carries. Each keeps the family's manner (a boss frowns, a creature is outlined dark)
// and moves through its frames; the enemy and boss families know them besides their bodies.
#pragma once

#include <string>

#include "engine/art/family_shapes.h"

namespace kv::art {

// Whether the shape names one of the creature things below, and the painter of the one the look
// names (in `colour`, subimage `sub` of `frames`).
bool creature_thing_known(const std::string& shape);
void paint_creature_thing(Image& img, const SpriteInfo& info, const SpriteLook& look, Rgba colour,
                          int sub, int frames);

} // namespace kv::art
