// The layout checks of a laid-out room: a good small room, then one broken room per check.
#include "rooms/room_rules.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "ids/kinds.h"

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
    kind(6, "oBlockHalf", "", 1262),
    kind(7, "oBlock", "", 1262),
    kind(83, "oCage"),
    kind(286, "oGendoor"),
    kind(479, "oBlockParent", "oBlock", 1262),
    kind(8, "oMovingParent", "oBlockHalf"),
    kind(268, "oSpider"),
    kind(261, "oStonedog", "", 4150),
    kind(264, "oMagmaMan", "", 4200),
    kind(156, "oKraggWakeup", "", 5300),
    kind(157, "oKraggChase", "", 5300),
    kind(158, "oKragg", "", 5300),
    kind(kinds::oPlayer_vimbo, "oPlayer_vimbo"),
    kind(kinds::oScenery, "oScenery"),
};
const RoomNames kNames = room_names(kObjects, {});

// 160 by 96 pixels: a floor on the bottom row with a pit in columns 4 and 5 and a deadly drop
// in column 7; a block stands on the floor and another bridges part of the pit.
const std::string kRoom = R"(room 1 Small
size 160 96
room-code no
view 0 0 160 96
tiles Collision depth 0 hidden
..........
..........
..........
..........
..........
####..#x##
end
instances Instances depth 0
instance oGame at 0 0 code 0
    music[0] = 200
instance oPlayer at 32 79
instance oGendoor at 48 64 code 1
    gen = 1
    text = "Ab"
instance oBlockParent at 128 64
instance oCage at 144 79
instance oBlockHalf at 80 80
)";

RoomFile parse(const std::string& text) {
    RoomFile room;
    std::string error;
    EXPECT_TRUE(parse_room_file(text, "test.room", room, error)) << error;
    return room;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The masks the checks read are the game's: the hero's standing mask mask_player (13 by 64 pixels,
// its origin at 7, 63) and the blocks' 16 by 16 square 1262.
std::string layout_problems(const std::string& text, const RoomFile* skeleton) {
    test::ensure_game();
    std::string s;
    for (const std::string& p : check_room_layout(parse(text), kObjects, skeleton))
        s += p + "\n";
    return s;
}

TEST(RoomLayoutCheck, AGoodRoomAndItsOwnSkeletonPass) {
    const RoomFile skeleton = parse(kRoom);
    EXPECT_EQ(layout_problems(kRoom, &skeleton), "");
    // Standing on a block over the pit, on a one-way block over it, or just left of a block.
    EXPECT_EQ(layout_problems(replaced(kRoom, "oPlayer at 32 79", "oPlayer at 88 79"), &skeleton),
              "");
    EXPECT_EQ(layout_problems(replaced(kRoom, "oCage at 144 79", "oCage at 127 79"), &skeleton),
              "");
    EXPECT_EQ(layout_problems(kRoom, nullptr), "")
        << "without a skeleton only the geometry is checked";
    // The room's code runs as its file says, whatever its skeleton says: a copy saying no plays
    // without it, as the game plays such a copy.
    const RoomFile coded = parse(replaced(kRoom, "room-code no", "room-code yes"));
    EXPECT_EQ(layout_problems(kRoom, &coded), "");
    EXPECT_EQ(layout_problems(replaced(kRoom, "room-code no", "room-code yes"), &skeleton), "");
    // A room not laid out yet has no layout to check.
    EXPECT_EQ(layout_problems("room 1 Small\nlayout none\ninstance oPlayer\n", nullptr), "");
}

TEST(RoomLayoutCheck, EachBrokenRoomIsFound) {
    const RoomFile skeleton = parse(kRoom);
    struct Case {
        std::string from, to, expected;
    };
    const Case cases[] = {
        // Inside the room.
        {"oCage at 144 79", "oCage at 160 79", "line 21: oCage at 160, 79 is outside the room"},
        {"oGendoor at 48 64", "oGendoor at 48 -1", "oGendoor at 48, -1 is outside the room"},
        // Standing kinds out of solid terrain: tiles and solid blocks.
        {"oPlayer at 32 79", "oPlayer at 32 80",
         "line 16: oPlayer at 32, 80 stands inside solid terrain"},
        {"oPlayer at 32 79", "oPlayer at 132 79", "oPlayer at 132, 79 stands inside solid terrain"},
        {"oCage at 144 79", "oCage at 136 79",
         "line 21: oCage at 136, 79 stands inside solid terrain"},
        // The hero's start over ground (the pit and the deadly drop under all of his mask).
        {"oPlayer at 32 79", "oPlayer at 72 40",
         "the hero's start at 72, 40 has no ground below it"},
        {"oPlayer at 32 79", "oPlayer at 119 60",
         "the hero's start at 119, 60 has no ground below it"},
        // The view.
        {"view 0 0 160 96", "view 16 0 160 96",
         "the view (160 by 96 at 16, 0) is not inside the room"},
        {"view 0 0 160 96", "view 0 -8 160 96", "is not inside the room"},
        // The skeleton's codes, byte for byte.
        {"    gen = 1\n", "    gen = 2\n",
         "line 17: code 1 does not carry the skeleton's settings exactly"},
        {"    text = \"Ab\"", "    text = \"AB\"",
         "code 1 does not carry the skeleton's settings exactly"},
        {"    gen = 1\n    text = \"Ab\"", "    text = \"Ab\"\n    gen = 1",
         "code 1 does not carry"},
        {"    text = \"Ab\"\n", "", "code 1 does not carry"},
        {"oGendoor at 48 64 code 1", "oBlock at 48 64 code 1",
         "line 17: code 1 is oBlock, the skeleton's oGendoor"},
        {"instance oGendoor at 48 64 code 1\n    gen = 1\n    text = \"Ab\"\n", "",
         "the skeleton's code 1 (oGendoor) is missing"},
        {"oCage at 144 79", "oCage at 144 79 code 2", "line 21: code 2 is not in the skeleton"},
    };
    for (const Case& c : cases) {
        const std::string problems = layout_problems(replaced(kRoom, c.from, c.to), &skeleton);
        EXPECT_NE(problems.find(c.expected), std::string::npos)
            << c.from << " -> " << c.to << "\nexpected " << c.expected << "\ngot " << problems;
    }
}

// The hero's start holds to his standing mask, 7 pixels left of his origin to 5 right of it: he
// falls until the mask meets ground under any of its columns, beside a deadly tile too, and dies
// where a deadly tile comes first under it.
TEST(RoomLayoutCheck, TheHerosStartHoldsToHisStandingMask) {
    const struct {
        int x;
        bool ground;
    } cases[] = {
        {70, true},   // the floor's column 3 under his mask's left edge
        {71, false},  // the mask wholly over the pit, short of the block in it
        {75, true},   // the block bridging the pit under its right edge
        {110, true},  // the floor under its left edge, the deadly drop under the rest
        {119, false}, // the mask wholly over the deadly drop
        {124, true},  // the floor past the deadly drop under its right edge
    };
    for (const auto& c : cases) {
        const std::string at = std::to_string(c.x) + ", 40";
        const std::string problems = layout_problems(
            replaced(kRoom, "oPlayer at 32 79", "oPlayer at " + std::to_string(c.x) + " 40"),
            nullptr);
        EXPECT_EQ(problems,
                  c.ground ? ""
                           : "line 16: the hero's start at " + at + " has no ground below it\n")
            << c.x;
    }
}

// A coded setting that names its kind carries the skeleton's number of that kind.
TEST(RoomLayoutCheck, ANamedKindEqualsTheSkeletonsNumber) {
    test::ensure_game();
    const auto with_obj = [](const std::string& value) {
        return replaced(kRoom, "    gen = 1\n", "    gen = 1\n    obj = " + value + "\n");
    };
    RoomFile skeleton;
    std::string error;
    ASSERT_TRUE(parse_room_file(with_obj("83  # oCage"), "skeleton.room", skeleton, error, kNames))
        << error;
    for (const auto& [value, same] : {std::pair<std::string, bool>{"oCage", true},
                                      {"83", true},
                                      {"oGendoor", false},
                                      {"84", false}}) {
        RoomFile room;
        ASSERT_TRUE(parse_room_file(with_obj(value), "test.room", room, error, kNames)) << error;
        EXPECT_EQ(check_room_layout(room, kObjects, &skeleton).empty(), same) << value;
    }
}

// The Caves' walking kinds stand with their feet on the floor, their masks wholly above it; a
// pixel lower each reaches into the floor's solid tiles.
TEST(RoomLayoutCheck, TheCavesWalkersStandOutOfSolidTerrain) {
    for (const char* walker : {"oStonedog", "oMagmaMan", "oKraggWakeup", "oKraggChase", "oKragg"}) {
        SCOPED_TRACE(walker);
        const auto placed = [&](int y) {
            return replaced(kRoom, "instance oBlockHalf at 80 80\n",
                            "instance oBlockHalf at 80 80\ninstance " + std::string(walker) +
                                " at 100 " + std::to_string(y) + "\n");
        };
        EXPECT_EQ(layout_problems(placed(79), nullptr), "");
        EXPECT_NE(layout_problems(placed(80), nullptr)
                      .find(std::string(walker) + " at 100, 80 stands inside solid terrain"),
                  std::string::npos)
            << layout_problems(placed(80), nullptr);
    }
}

// A ride room holds the wide view whole: 480 by 270 at least, checked only where a rider flies.
TEST(RoomLayoutCheck, ARideRoomIsAtLeastTheWideView) {
    const std::string ride =
        replaced(kRoom, "instance oBlockHalf at 80 80\n",
                 "instance oBlockHalf at 80 80\ninstance oPlayer_vimbo at 40 40\n");
    const std::string small = "a ride room must be at least 480 by 270; this one is 160 by 96";
    EXPECT_NE(layout_problems(ride, nullptr).find(small), std::string::npos)
        << layout_problems(ride, nullptr);
    EXPECT_EQ(layout_problems(kRoom, nullptr).find("ride room"), std::string::npos);
    for (const auto& [size, found] :
         {std::pair{"size 480 270", false}, {"size 479 270", true}, {"size 480 269", true}}) {
        const std::string problems = layout_problems(replaced(ride, "size 160 96", size), nullptr);
        EXPECT_EQ(problems.find("ride room") != std::string::npos, found) << size << "\n"
                                                                          << problems;
    }
}

// A roof spider climbs until a solid tile is above it: one in its own column, at any height.
TEST(RoomLayoutCheck, ARoofSpiderNeedsASolidTileAboveIt) {
    const std::string room = replaced(kRoom, "instance oBlockHalf at 80 80\n",
                                      "instance oBlockHalf at 80 80\ninstance oSpider at 40 79\n");
    const std::string missing = "line 23: oSpider at 40, 79 has no solid tile above it to climb to";
    struct Case {
        std::string top_row;
        bool found;
    };
    const Case cases[] = {
        {"..........", true},  // open sky
        {"..#.......", false}, // a ceiling tile over its column (32 to 47)
        {"..I.......", false}, // solid ice counts
        {"...#......", true},  // the next column over
        {"..=.......", true},  // a one-way platform is no ceiling
    };
    for (const Case& c : cases) {
        const std::string problems =
            layout_problems(replaced(room, "..........\n", c.top_row + "\n"), nullptr);
        EXPECT_EQ(problems.find(missing) != std::string::npos, c.found) << c.top_row << "\n"
                                                                        << problems;
    }
    // It stands on the floor like the walkers: not inside solid terrain.
    EXPECT_NE(layout_problems(replaced(room, "oSpider at 40 79", "oSpider at 40 80"), nullptr)
                  .find("oSpider at 40, 80 stands inside solid terrain"),
              std::string::npos);
}

// A page narrower than the screen, painted by a background of its own, has black bands beside
// it: a piece of scenery (here the 96 by 8 shop shelf, its origin at 48, 7) lies wholly on the
// page. A room whose backdrop is drawn across the screen (no background layer, or one tiled
// across) has no bands to hang into.
TEST(RoomLayoutCheck, SceneryStaysOnAPageWithBandsBesideIt) {
    const std::string page = replaced(
        replaced(kRoom, "tiles Collision",
                 "background Wall depth 110 sprite 6500\ntiles Collision"),
        "instance oBlockHalf at 80 80\n",
        "instance oBlockHalf at 80 80\ninstance oScenery at 64 40\n    sprite_index = 6512\n");
    const std::string hangs = "line 24: spr_hub_shelf at ";
    struct Case {
        std::string from, to;
        bool found;
    };
    const Case cases[] = {
        {"oScenery at 64 40", "oScenery at 64 40", false},
        {"oScenery at 64 40", "oScenery at 112 40", false}, // its right edge on the page's
        {"oScenery at 64 40", "oScenery at 113 40", true},
        {"oScenery at 64 40", "oScenery at 47 40", true},
        {"oScenery at 64 40", "oScenery at 64 6", true},
        {"oScenery at 64 40", "oScenery at 64 96", false}, // outside the room: told as such
        {"sprite 6500", "sprite 6500 htiled", false},
    };
    for (const Case& c : cases) {
        const std::string problems = layout_problems(replaced(page, c.from, c.to), nullptr);
        EXPECT_EQ(problems.find(hangs) != std::string::npos, c.found) << c.to << "\n" << problems;
    }
    const std::string off = replaced(page, "oScenery at 64 40", "oScenery at 113 40");
    EXPECT_EQ(
        layout_problems(replaced(off, "background Wall depth 110 sprite 6500\n", ""), nullptr), "");
}

} // namespace
} // namespace kv
