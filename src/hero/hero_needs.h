// What the hero asks of the kinds above it in the layers: the platforms its powers make and the
// dark double the cheat brings. The hero defines these hooks (hero/hero_needs.cpp) and their
// owners set them (platforms/hero_needs.cpp, enemies/hero_needs.cpp), so that the hero never
// includes them. The kinds it tells apart it takes by number (ids/kinds.h).
#pragma once

#include "engine/core/hook.h"

namespace kv {

// The painted platform the painting fist leaves at (x, y), drawn in `colour`.
extern Hook<void(double x, double y, double colour)> make_paint_platform;
// The lily the hero plants at (x, y).
extern Hook<void(double x, double y)> plant_lily;
// The dark double the cheat brings along at (x, y), marked as made by the hero's room start.
extern Hook<void(float x, float y)> bring_dark_double;

} // namespace kv
