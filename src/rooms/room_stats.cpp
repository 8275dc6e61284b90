/*
 * Measures a laid-out room from its placed terrain: size in screens, instance density, standing
 * places, flat runs, headroom and slope area. The room is walked cell by cell, top row first, and
 * RoomTerrain answers each question about tiles and blocks. That order matters, since the first
 * row with a standing place becomes the one whose headroom is measured.
 */
#include "rooms/room_stats.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/view_size.h"
#include "rooms/room_rules.h"
#include "terrain/tiles.h"

namespace kv {

RoomStats room_stats(const RoomFile& room, const std::vector<ObjectRow>& objects) {
    RoomStats s;
    if (!room.laid_out) return s;
    s.screens_wide =
        static_cast<double>(room.width) / kWideViewWidth; // over the 16:9 view the game plays in
    s.screens_high = static_cast<double>(room.height) / kWideViewHeight;
    s.instances = static_cast<int>(room.instances.size());
    s.instances_per_screen = s.instances / (s.screens_wide * s.screens_high);

    const RoomTerrain terrain(room, objects);
    // Rounded up, so a partial cell at the right or bottom edge is still visited.
    const long long columns = (room.width + kCell - 1) / kCell;
    const long long rows = (room.height + kCell - 1) / kCell;
    auto slope_block_at = [&](double px, double py) {
        for (const RoomBox& b : terrain.slope_blocks())
            if (b.left <= px && px <= b.right && b.top <= py && py <= b.bottom) return true;
        return false;
    };
    // A cell is stood on where its tile is ground or a block covers the middle of its top edge.
    auto stood_on = [&](long long c, long long r) {
        return ground_tile(terrain.tile(c, r)) ||
               terrain.ground_block_at(c * kCell + kCell / 2, r * kCell);
    };
    auto solid_cell = [&](long long c, long long r) {
        // Inset by one pixel on each side, so a block that only laps a cell's outermost pixels
        // does not fill it.
        return terrain.solid_in(RoomBox{static_cast<double>(c * kCell + 1),
                                        static_cast<double>(r * kCell + 1),
                                        static_cast<double>(c * kCell + kCell - 2),
                                        static_cast<double>(r * kCell + kCell - 2)});
    };

    std::map<long long, int> places_in_row;
    long long top_row = -1;
    for (long long r = 0; r < rows; ++r) {
        int flat_run = 0;
        for (long long c = 0; c < columns; ++c) {
            const int t = terrain.tile(c, r);
            const double mid = c * kCell + kCell / 2;
            if (is_slope(t)) ++s.slope_cells;
            // Only the top cell of a stack counts: ground three cells deep gives one candidate,
            // not three.
            bool place = stood_on(c, r) && !(r > 0 && stood_on(c, r - 1));
            if (place) {
                // The feet rest on the pixel row just above the cell, as the box's bottom is
                // inclusive and would otherwise meet the ground itself.
                const double feet = r * kCell - 1;
                const RoomBox body = sprite_box_at(mid, feet, kHeroStandingMask)
                                         .value_or(RoomBox{mid, feet - kCell + 1, mid, feet});
                place = body.top >= 0 && !terrain.solid_in(body);
            }
            const bool flat = place && !is_slope(t) && !slope_block_at(mid, r * kCell);
            // Any cell that is no flat place ends the run, a slope included.
            flat_run = flat ? flat_run + 1 : 0;
            s.longest_flat = std::max(s.longest_flat, flat_run);
            if (!place) continue;
            ++s.standing_places;
            ++places_in_row[r];
            if (top_row < 0) top_row = r;
            if (r != top_row) continue;
            int free = 0;
            while (r - free - 1 >= 0 && !solid_cell(c, r - free - 1))
                ++free;
            // Negative means not measured yet; afterwards the lowest ceiling over the top row
            // wins.
            s.top_headroom = s.top_headroom < 0 ? free : std::min(s.top_headroom, free);
        }
    }
    s.standing_rows = static_cast<int>(places_in_row.size());
    // Slope blocks add their area in cells, rounded per block: two cells wide by one high adds 2.
    for (const RoomBox& b : terrain.slope_blocks())
        s.slope_cells += static_cast<int>(
            std::lround((b.right - b.left + 1) / kCell * (b.bottom - b.top + 1) / kCell));
    return s;
}

} // namespace kv
