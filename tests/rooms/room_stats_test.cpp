// The figures of a laid-out room for its designer, on a small room whose figures are counted
// by hand.
#include "rooms/room_stats.h"

#include <gtest/gtest.h>

#include "game_fixture.h"

namespace kv {
namespace {

ObjectRow kind(int number, const std::string& name, const std::string& parent = "", int mask = -1) {
    ObjectRow r;
    r.number = number;
    r.name = name;
    r.parent = parent;
    r.mask = mask;
    return r;
}

const std::vector<ObjectRow> kObjects = {
    kind(0, "oGame"),
    kind(1, "oPlayer"),
    kind(480, "oBlockSlopeParent", "", 1262),
    kind(483, "oBlockSlopeRight", "oBlockSlopeParent", 1262),
};

// Two screens wide, one high. Walls at both ends reach the top: no one stands on them. The
// floor (row 16) has a pit in columns 20 to 23, a bump of two slope tiles in columns 32 and 33
// and a slope block in column 55; a low solid shelf (row 13, columns 10 to 12) leaves no room
// under it but is stood on; a one-way platform (row 10, columns 40 to 44) is the highest
// footing, with a solid cell six cells above column 42.
const std::string kRoom = R"(room 1 Stats
size 960 270
view 0 0 480 270
tiles Collision depth 0 hidden
#..........................................................#
#..........................................................#
#..........................................................#
#.........................................#................#
#..........................................................#
#..........................................................#
#..........................................................#
#..........................................................#
#..........................................................#
#..........................................................#
#.......................................=====..............#
#..........................................................#
#..........................................................#
#.........###..............................................#
#..........................................................#
#.............................../\.........................#
####################....####################################
end
instances Instances depth 0
instance oGame at 0 0
instance oPlayer at 64 255
instance oBlockSlopeRight at 880 240
)";

RoomStats stats_of(const std::string& text) {
    test::ensure_game();
    RoomFile room;
    std::string error;
    EXPECT_TRUE(parse_room_file(text, "test.room", room, error)) << error;
    return room_stats(room, kObjects);
}

// The room with row `row` of its grid replaced.
std::string with_row(const std::string& text, int row, const std::string& cells) {
    size_t at = text.find("hidden\n") + 7;
    for (int r = 0; r < row; ++r)
        at = text.find('\n', at) + 1;
    std::string changed = text;
    changed.replace(at, cells.size(), cells);
    return changed;
}

TEST(RoomStats, TheFiguresOfASmallRoom) {
    const RoomStats s = stats_of(kRoom);
    EXPECT_DOUBLE_EQ(s.screens_wide, 2.0);
    EXPECT_DOUBLE_EQ(s.screens_high, 1.0);
    // Rows 16 (the floor), 15 (the slopes), 13 (the shelf's top) and 10 (the platform).
    EXPECT_EQ(s.standing_rows, 4);
    // Floor columns 1-9, 13-19, 24-31, 34-54, 56-58; then 3 on the shelf, 3 on slopes, 5 on the
    // platform.
    EXPECT_EQ(s.standing_places, 9 + 7 + 8 + 21 + 3 + 3 + 3 + 5);
    EXPECT_EQ(s.longest_flat, 21)
        << "floor columns 34 to 54, between the slope tiles and the slope block";
    EXPECT_EQ(s.slope_cells, 3);
    EXPECT_EQ(s.instances, 3);
    EXPECT_DOUBLE_EQ(s.instances_per_screen, 1.5);
    EXPECT_EQ(s.top_headroom, 6) << "the least over the platform: column 42, under the solid cell";
}

TEST(RoomStats, ChangedRooms) {
    const std::string empty = "#" + std::string(58, '.') + "#";
    struct Case {
        std::string why;
        int row;
        std::string cells;
        int rows, flat, headroom;
    };
    const Case cases[] = {
        {"without the cell over the platform the headroom runs to the room's top", 3, empty, 4, 21,
         10},
        {"a solid cell over the floor's longest stretch breaks it and is stood on", 12,
         "#" + std::string(43, '.') + "#" + std::string(14, '.') + "#", 5, 10, 6},
        {"a shelf over the platform is the highest footing now", 5,
         "#" + std::string(39, '.') + "#####" + std::string(14, '.') + "#", 5, 21, 5},
    };
    for (const Case& c : cases) {
        const RoomStats s = stats_of(with_row(kRoom, c.row, c.cells));
        EXPECT_EQ(s.standing_rows, c.rows) << c.why;
        EXPECT_EQ(s.longest_flat, c.flat) << c.why;
        EXPECT_EQ(s.top_headroom, c.headroom) << c.why;
    }
    // A room not laid out yet has no figures, a room without footing no headroom.
    EXPECT_EQ(stats_of("room 1 Stats\nlayout none\ninstance oPlayer\n").top_headroom, -1);
    EXPECT_EQ(
        stats_of("room 1 Stats\nsize 32 32\ntiles Collision\n..\n..\nend\ninstances Instances\n")
            .top_headroom,
        -1);
}

} // namespace
} // namespace kv
