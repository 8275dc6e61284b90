// A zone that hurts the hero which a kind tests by rectangle or circle rather than by its mask:
// the kinds that have one give it by a function of their own, for their collision code and for
// the tests that hold it over what they draw.
#pragma once

namespace kv {

// Corners as collision_rectangle takes them.
struct HurtRect {
    double x1, y1, x2, y2;
};

// Centre and radius as collision_circle takes them.
struct HurtCircle {
    double x, y, r;
};

} // namespace kv
