// The collision pass of the hero's step: before anything moves, the terrain scripts correct the
// speeds (and snap the position) against the collision tiles and the solid blocks, in a fixed
// order; then the ledge grab and the hurting tiles.
#include "core/globals.h"
#include "engine/runner/world.h"
#include "hero/hero_collision.h"
#include "hero/instance_collision.h"
#include "hero/player.h"
#include "terrain/blocks.h"
#include "terrain/tile_collision.h"

namespace kv {

void oPlayer::step_collision() {
    // The flying debug hero goes through everything and is never hurt by tiles.
    if (flag(debugFly)) return;

    if (flag(ring)) {
        collision_ring_tile(*this);
    } else {
        if (!flag(ledge)) {
            collision_slope_tile(*this);
            // The tile under the feet, at the cell of (x, bbox_bottom).
            int map = global.mapid;
            double foot_y = bbox_bottom();
            double cx = tilemap_get_cell_x_at_pixel(map, x, foot_y) * kCell;
            double cy = tilemap_get_cell_y_at_pixel(map, x, foot_y) * kCell;
            int foot = tilemap_get_at_pixel(map, cx, cy);
            if (flag(onSlope) || is_slope(foot)) {
                // On or at a slope the slope script carries the hero: no tile landing.
                collision_horizontal_slope_tile(*this, TileCategory::solid);
            } else {
                collision_horizontal_tile(*this, TileCategory::solid);
                // "normal" after "ice": across both, the hero ends off the ice.
                collision_down_tile(*this, TileCategory::ice);
                collision_down_tile(*this, TileCategory::normal);
                collision_down_tile(*this, TileCategory::bounce);
            }
            // oBlockHalf is solid only from above: landing only, no walls, no head.
            collision_instance_hor(*this, kind_of<oBlock>());
            collision_instance(*this, kind_of<oBlockHalf>());
            collision_instance(*this, kind_of<oBlock>());
            collision_instance_up(*this, kind_of<oBlock>());
            collision_up_tile(*this, TileCategory::solid);
        }
        if (!flag(onPan)) ledgeplayer(*this);
    }

    // Asking for "hurt" already hurts on a spike tile and drowns on water; the second hurt
    // changes nothing once the first has started the invincibility.
    if (collision_all(*this, TileCategory::hurt)) hurtplayer();
}

} // namespace kv
