// A zone that hurts the hero which a kind tests by rectangle or circle rather than by its mask:
// the kinds that have one give it by a function of their own, for their collision code and for
// the tests that hold it over what they draw.
#pragma once

#include "engine/runner/world.h"

namespace kv {

// Corners as collision_rectangle takes them.
struct HurtRect {
    double x1, y1, x2, y2;
};

// Centre and radius as collision_circle takes them.
struct HurtCircle {
    double x, y, r;
};

// The collision tests over a whole zone: the oldest T in it, the caller (`notme`) excluded.
template <class T> T* collision_rectangle(const HurtRect& zone, const Instance* notme) {
    return collision_rectangle<T>(zone.x1, zone.y1, zone.x2, zone.y2, notme);
}
template <class T> T* collision_circle(const HurtCircle& zone, const Instance* notme) {
    return collision_circle<T>(zone.x, zone.y, zone.r, notme);
}

} // namespace kv
