// The hazards, platforms, devices and pick-ups with a shape of their own (a mallet, a maraca, a
// plum, scissors, a big knife, a fork, a frying pan, piano keys, a snowball, a cymbal, a crumbling
// slab, a talking mouth, a world's medallion, an aura's glow and its crackle, a guard ball, a
// ball to ride, a wooden board), painted for their families' looks so that each reads as the one
// thing it is and shows its motion through its frames.
#pragma once

#include <string>

#include "engine/art/family_shapes.h"
#include "engine/art/paint.h"
#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"

namespace kv::art {

// The height above the origin of a mallet's head at each frame of its swing: at rest high up,
// then down to strike the origin row at the middle frame and back up. The mallet's hurt circle
// follows the head through the same heights.
inline constexpr int kMalletHeights[] = {128, 128, 128, 96, 64, 32, 0, 32, 64, 96, 128, 128};

// Where a maraca's body paints the middle of its left eye, in its picture; its right eye stands
// 6 pixels to the right. The maraca draws its pupils from subimages 2 and 3 at 2 pixels left of
// and 4 right of its origin, 6 above it, and the pupil subimages put the pupils so that they land
// there.
inline constexpr int kMaracaEyeX = 14, kMaracaEyeY = 8, kMaracaPupilsAbove = 6;

} // namespace kv::art
