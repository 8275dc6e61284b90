// What the trailwardens and the moths share in walking the collision tiles: the fall and the
// landing, the probes for a ledge, a wall and a bounce tile, and the debris of a bounce.
#pragma once

#include "engine/core/instance.h"
#include "engine/core/value.h"
#include "terrain/enemy_tile_collision.h"
#include "terrain/tile_collision.h"
#include "terrain/tiles.h"

namespace kv::tile_walker {

constexpr double kFallLimit = 4; // gravity is added while the fall speed is at most this
constexpr double kBounceSpeed = -3;

// Gravity while airborne, the landing on ground and slopes, then the ground flag. Gravity holds
// off on a slope too, unless `slope_holds` is false (kinds that test the ground flag alone).
template <TerrainMover T> void fall_and_land(T& self, double grav, bool slope_holds = true) {
    if (!flag(self.onGround) && !(slope_holds && flag(self.onSlope)) &&
        real_le(self.yspeed, kFallLimit))
        self.yspeed += grav;
    collision_down_tile(self, TileCategory::onground);
    collision_slope_tile_enemy(self);
    self.onGround = ((onground_tile(self, 1, TileCategory::onground) || flag(self.onSlope)) &&
                     real_ge(self.yspeed, 0))
                        ? 1
                        : 0;
}

// An empty cell 8 px ahead of the origin and 8 px below it, or that point beyond a side of
// the room.
bool ledge_ahead(Instance& self, double dirx);

// The wall tiles: 1, 9 and 17.
bool is_wall(int tile);

// A wall tile in the column `reach` px beyond the foot cell in the direction of `xspeed`
// (its own column at 0), at the foot row (one up on a slope) or in the two rows above it. With
// `marker` the fence tile 21 counts as a wall too.
bool wall_ahead(const Instance& self, double xspeed, double onSlope, double reach = kCell,
                bool marker = false);

// Tile 17 or 18 at 8 px below the origin (the numbers, so the hero is not bounced by it).
bool on_bounce_tile(Instance& self);

// The bounce's sound snd_bounce and ten pieces of debris, made only within 32 px of the view.
void bounce_debris(const Instance& self);

} // namespace kv::tile_walker
