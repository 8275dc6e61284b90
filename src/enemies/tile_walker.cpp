/*
 * Answers a walking enemy's questions about the collision tiles near its feet: whether the ground
 * ends ahead, whether a wall stands in the way, whether it is on a bouncing tile. Each probe
 * returns a plain yes or no, and the caller decides whether to turn, stop or leap. The remaining
 * function gives such a leap its sound and flying debris.
 */
#include "enemies/tile_walker.h"

#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "terrain/tiles.h"

namespace kv::tile_walker {

namespace {
constexpr double kProbe = 8;
constexpr double kDebrisMargin = 32;
constexpr int kDebris = 10;
constexpr int kDebrisSprites[] = {1093, 1094};
constexpr double kDebrisDepth = -10;
} // namespace

bool is_wall(int t) {
    return t == tile_solid || t == tile_ice_solid || t == tile_bounce_solid;
}

// At x 100 and dirx -1 the probed column is x 92.
bool ledge_ahead(Instance& self, double dirx) {
    const double px = self.x + kProbe * dirx;
    return tile_at(self, px, self.y + kProbe, tile_empty) || px < 0 || px > room_width();
}

bool wall_ahead(const Instance& self, double xspeed, double onSlope, double reach, bool marker) {
    const int map = global.mapid;
    const double cx = tilemap_get_cell_x_at_pixel(map, self.x, self.bbox_bottom()) * kCell;
    const double cy = tilemap_get_cell_y_at_pixel(map, self.x, self.bbox_bottom()) * kCell;
    // Measured from the left edge of the foot cell, not from self.x, so the answer stays the same
    // while the walker crosses one cell.
    const double c = cx + reach * sign(xspeed);
    auto wall = [&](double row) {
        const int t = tilemap_get_at_pixel(map, c, row);
        return is_wall(t) || (marker && t == tile_marker);
    };
    // On a slope the first two probes hit the same row, so the foot row itself is left out.
    return wall(flag(onSlope) ? cy - kCell : cy) || wall(cy - kCell) || wall(cy - 2 * kCell);
}

bool on_bounce_tile(Instance& self) {
    return tile_at(self, self.x, self.y + kProbe, tile_bounce_solid) ||
           tile_at(self, self.x, self.y + kProbe, tile_bounce_platform);
}

void bounce_debris(const Instance& self) {
    if (!in_view(self, kDebrisMargin)) return;
    audio_play_sound(snd_bounce, 1, false);
    for (int i = 0; i < kDebris; ++i) {
        auto* part = instance_create_layer<oFlyPart>(self.x, self.y, "Instances");
        part->sprite_index = choose({kDebrisSprites[0], kDebrisSprites[1]});
        // The sprite has to be set first, because the frame count asked for here is that of the
        // chosen sprite.
        part->image_index = static_cast<float>(irandom(part->image_number()));
        part->image_speed = 1;
        part->depth = kDebrisDepth;
    }
}

} // namespace kv::tile_walker
