// The hero against solid block instances (oBlock, oBlockHalf and their descendants), and the
// tile check of a carrier that moves a riding hero sideways.
//
// The rectangles are the engine's collision_rectangle with precise checking off and the caller
// left out; corners may come in either order, so where a speed points away from the tested
// side the far corner lies inside the caller's own box. Neither side of
// collision_instance_hor looks at the sign of xspeed: a block overlapping the hero's right
// columns stops it whichever way it moves.
#pragma once

#include "engine/core/instance.h"
#include "terrain/tiles.h"

namespace kv {

class oPlayer;

// Lands a falling hero on an instance of `obj`, then lifts it until its two lowest rows are
// free of it.
void collision_instance(oPlayer& self, int obj);
// Stops the hero at an instance of `obj` on its right, then on its left.
void collision_instance_hor(oPlayer& self, int obj);
// Stops a rising hero under an instance of `obj`.
void collision_instance_up(oPlayer& self, int obj);
// Whether an instance of `obj` lies in the band from the caller's bottom row to dy + 2 rows
// below it, across its box.
bool onground_instance(const Instance& self, double dy, int obj);
// May the rider be carried dx pixels sideways? True when a tile of the kind blocks it; the
// rider is then snapped against the tile and the carrier must not move it.
bool collision_horizontal_platform(Instance& self, const TileKind& kind, double dx);
// The id of an oBlockHalf (or descendant) near the caller's origin, or 0.
int onground_get(const Instance& self);

} // namespace kv
