// Figures of a laid-out room's layout for its designer (docs/level-design.md): how big it is in
// screens, how much the ground changes height, how crowded it is and how much room the hero has
// above his highest footing. They inform; nothing is checked against them.
#pragma once

#include <vector>

#include "engine/readers/room_file.h"
#include "engine/runner/object_table.h"

namespace kv {

struct RoomStats {
    double screens_wide = 0, screens_high = 0; // the room's size over the view's
    // Places the hero can stand: a cell stood on (a tile or a block) whose cell above is not
    // ground too and where his standing mask, feet on the cell's top, lies inside the room and
    // meets nothing solid. Whether he can get there is not asked.
    int standing_places = 0;
    int standing_rows = 0; // distinct rows among them: the heights he can stand at
    int longest_flat =
        0; // the most standing places side by side on one row, in cells (slopes break it)
    int slope_cells = 0; // slope tiles plus the cells slope blocks cover
    int instances = 0;   // placed instances, the controller among them
    double instances_per_screen = 0;
    // Above the highest standing places (the highest row; the least of them there): free cells
    // up to the room's top or the first solid tile. -1 when the hero can stand nowhere.
    int top_headroom = -1;
};

// The figures of a laid-out room (all zero and top_headroom -1 for one not laid out yet).
// Boxes come from the sprite registry, as for the layout checks.
RoomStats room_stats(const RoomFile& room, const std::vector<ObjectRow>& objects);

} // namespace kv
