// The hero's own terrain scripts: standing on slope tiles, the walls beside them, letting go of a
// ring at solid terrain or blocks, the sweep for hurting and water tiles, the jump off an icy
// slope and the ledge grab.
#pragma once

#include "terrain/tiles.h"

namespace kv {

class oPlayer;

// Keeps the hero on the slope tiles: finds a slope in the foot cell, the cell above or the one
// below, puts y on its surface and stops the fall; on ice slopes also sets onIce, pushes the
// hero downhill and sets slopdir. Leaving the slopes settles it on the flat ground.
void collision_slope_tile(oPlayer& self);

// Lets a hero hanging from a ring go when the block kind `kind` is beside or under it; each of
// the three tests that hits lets go again, 32 pixels lower.
void collision_ring(oPlayer& self, int kind);

// Walls while on a slope: the hero meets a wall only where solid ground stands above the
// foot row in the next column (up to three cells up at full size and standing).
void collision_horizontal_slope_tile(oPlayer& self, const TileKind& kind);

// The only terrain test while the hero swings on a ring: solid terrain 8 pixels beside x, at
// the feet or 48 pixels above them, ends the swing next to that terrain.
void collision_ring_tile(oPlayer& self);

// Whether terrain of the kind lies where the box is about to reach, sideways (both sides,
// whatever the speed's sign) and up and down. Stops at the first hit; with "hurt" that hit
// hurts or drowns the hero.
bool collision_all(oPlayer& self, const TileKind& kind);

// The launch speed of a jump from an icy slope: a run uphill on a full ice slope faster than
// 2 pixels per step jumps higher.
void icejump(oPlayer& self);

// Catches the edge of a tile ledge while in the air and hangs the hero from it.
void ledgeplayer(oPlayer& self);

} // namespace kv
