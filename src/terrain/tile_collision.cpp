/*
 * Probes the collision tiles under an instance's two bottom corners.
 */
#include "terrain/tile_collision.h"

namespace kv {

bool onground_tile(Instance& self, double dy, const TileKind& kind) {
    double row = self.bbox_bottom() + 1 + dy;
    // Short-circuiting means a bounce or hurt hit runs hero_meets_tile at most once.
    return tile_at(self, self.bbox_left(), row, kind) ||
           tile_at(self, self.bbox_right(), row, kind);
}

} // namespace kv
