// The game's rules for a room file: one controller, at most one hero, exits that lead to rooms,
// spawners that make known kinds, a trigger for every spawn number, and a level timer in every
// laid-out room of a level.
#include "rooms/room_rules.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/room_text.h"
#include "engine/runner/room_loader.h"
#include "ids/kinds.h"

namespace kv {
namespace {

// The shared kinds and the ones only the game's rules know of (the chess fight, the bell, the
// bonus, the breakout screens, the boss lobby's devices, the level timer and the fairy's garden).
std::vector<ObjectRow> objects() {
    std::vector<ObjectRow> rows = test::room_test_objects();
    for (const ObjectRow& r :
         {test::object_row(kinds::oChessmaster, "oChessmaster"),
          test::object_row(kinds::oChessmaster_king1, "oChessmaster_king1"),
          test::object_row(kinds::oBell, "oBell"), test::object_row(kinds::oBonus, "oBonus"),
          test::object_row(kinds::oBreakout, "oBreakout"),
          test::object_row(kinds::oBreakout_ufo, "oBreakout_ufo"),
          test::object_row(kinds::oBreakout_ball, "oBreakout_ball"),
          test::object_row(kinds::oBreakout_brick, "oBreakout_brick"),
          test::object_row(kinds::oBossrushController, "oBossrushController"),
          test::object_row(kinds::oTeleport, "oTeleport"),
          test::object_row(kinds::oLevelTimer, "oLevelTimer"),
          test::object_row(kinds::oCS_Text, "oCS_Text"),
          test::object_row(kinds::oFennorashop, "oFennorashop")})
        rows.push_back(r);
    return rows;
}
const std::vector<ObjectRow> kObjects = objects();
const std::vector<RoomRow>& kRooms = test::kRoomTestRooms;
const RoomNames kNames = room_names(kObjects, kRooms);

std::string check(const std::string& body, const std::string& header = test::kSmallRoomHeader) {
    const RoomFile room = test::parse_test_room(body, header, kNames);
    std::string s;
    for (const std::string& p : check_room_rules(room, kObjects, kRooms))
        s += p + "\n";
    return s;
}

TEST(RoomRulesTest, AGoodRoomHasNoProblems) {
    EXPECT_EQ(check("instance oGame code 0\n" + test::kSpawnersRoom), "");
    EXPECT_EQ(check(""), "") << "an empty room needs no controller";
}

TEST(RoomRulesTest, EachRuleFires) {
    struct Case {
        std::string body, expected;
    } cases[] = {
        {"instance oGendoor\n", "the room has 0 controllers oGame; it needs exactly one"},
        {"instance oGame\ninstance oGame\n", "line 4: the room has 2 controllers oGame"},
        {"instance oGame\ninstance oPlayer\ninstance oPlayer\n",
         "line 5: the room has 2 heroes oPlayer; at most one"},
        {"instance oGame\ninstance oSignExit\n    next = 3\n",
         "line 5: next 3 is not a room of the room table"},
        {"instance oGame\ninstance oSignExit\n    next = 1.5\n", "line 5: next 1.50 is not a room"},
        {"instance oGame\ninstance oAppear_common\n    obj = 359\n    next = 9\n",
         "line 6: next 9 is not a room"},
        {"instance oGame\ninstance ?\n    next = 9\n", "line 5: next 9 is not a room"},
        {"instance oGame\ninstance oAppear_common\n    obj = 84\n",
         "line 5: obj 84 is not an object number"},
        {"instance oGame\ninstance oAppear_common\n    obj = -1\n",
         "line 5: obj -1 is not an object number"},
        {"instance oGame\ninstance oAppear_common\n    gen = 1.5\n",
         "line 4: gen is not a whole number"},
        {"instance oGame\ninstance oAppear_common\n    gen = 4\n",
         "line 4: no trigger carries spawn number 4"},
    };
    for (const Case& c : cases) {
        const std::string problems = check(c.body);
        EXPECT_NE(problems.find(c.expected), std::string::npos)
            << "expected " << c.expected << "\ngot " << problems;
    }
    // A spawn number is reported once, at its first spawner.
    EXPECT_EQ(check("instance oGame\ninstance oAppear_common\n    gen = 4\n"
                    "instance oAppear_common\n    gen = 4\n"),
              "line 4: no trigger carries spawn number 4 (list it under "
              "spawns-without-trigger if that is meant)\n");
}

// A one-word comment beside the number of an `obj` or a `next` is the name of that kind or room;
// a comment of more words, or one beside a kind given by name, says what it likes.
TEST(RoomRulesTest, ANameCommentBesideANumberNamesItsKindOrRoom) {
    EXPECT_EQ(check("instance oGame\ninstance oAppear_common\n    obj = 83  # oCage\n"
                    "    obj = oCage  # oGendoor\ninstance oSignExit\n    next = 2  # Next\n"
                    "    next = 0  # the first room\n    obj = 10  # lily\n"),
              "line 10: obj = 10 is kind oMovingLily, not the lily its comment names\n");
    EXPECT_EQ(check("instance oGame\ninstance oAppear_common\n    obj = 83  # oGendoor\n"
                    "instance oSignExit\n    next = 2  # Small\n    obj = 9999  # oCage\n"
                    "    next = 7  # Next\n"),
              "line 5: obj = 83 is kind oCage, not the oGendoor its comment names\n"
              "line 7: next = 2 is room Next, not the Small its comment names\n"
              "line 8: obj = 9999 is no kind of the object table, not the oCage its comment names\n"
              "line 9: next = 7 is no room of the room table, not the Next its comment names\n"
              "line 9: next 7 is not a room of the room table\n");
}

TEST(RoomRulesTest, SpawnsWithoutTriggerMustBeTrue) {
    const std::string problems = check("instance oGame\ninstance oAppear_common\n    gen = 4\n"
                                       "instance oAppear_common\n    gen = 6\n"
                                       "instance oGendoor\n    gen = 6\n",
                                       "room 1 Small\nlayout none\nspawns-without-trigger 4 5 6\n");
    EXPECT_EQ(problems, "spawns-without-trigger lists 5, which no spawner has\n"
                        "spawns-without-trigger lists 6, which a trigger carries\n");
}

// The garden controller writes the fairy's lines into the dialogue box as it is created, so in
// the garden the box's line comes first; elsewhere the order does not matter.
TEST(RoomRulesTest, TheFairysGardenPlacesItsDialogueBeforeItsController) {
    const std::string garden = "room 131 FennoraShop\nlayout none\n";
    EXPECT_EQ(check("instance oGame\ninstance oCS_Text\ninstance oFennorashop\n", garden), "");
    EXPECT_EQ(check("instance oGame\ninstance oFennorashop\ninstance oCS_Text\n", garden),
              "line 4: oFennorashop comes before the room's oCS_Text; the dialogue box's line must "
              "come first\n");
    EXPECT_EQ(check("instance oGame\ninstance oFennorashop\ninstance oCS_Text\n"), "");
}

// The chessmaster activates the white kings that stand when he is made, so they come first.
TEST(RoomRulesTest, TheWhiteKingComesBeforeTheChessmaster) {
    EXPECT_EQ(check("instance oGame\ninstance oChessmaster_king1\ninstance oChessmaster\n"), "");
    EXPECT_EQ(
        check("instance oGame\ninstance oChessmaster\ninstance oChessmaster_king1\n"),
        "line 5: oChessmaster_king1 comes after the room's oChessmaster; the kings' lines must "
        "come first\n");
}

} // namespace
} // namespace kv

namespace kv {
namespace {

TEST(RoomRulesTest, ALaidOutRoomOfALevelNeedsALevelTimer) {
    const std::vector<RoomRow> rooms = {{0, "Startup", "frontend"},
                                        {3, "Jungle9_1", "jungle"},
                                        {4, "CavesSecret", "caves"},
                                        {5, "Shop", "hub"}};
    struct Case {
        int room;
        bool laid_out, timer, problem;
    };
    const Case cases[] = {{3, true, false, true},
                          {3, true, true, false},
                          {3, false, false, false},
                          {4, true, false, false},
                          {5, true, false, false}};
    for (const Case& c : cases) {
        const RoomRow& row = *find_room(rooms, c.room);
        std::string text = "room " + std::to_string(c.room) + " " + row.name + "\n" +
                           (c.laid_out ? "size 64 64\n" : "layout none\n");
        const std::string at = c.laid_out ? " at 0 0" : "";
        text += "instance oGame" + at + "\n";
        if (c.timer) text += "instance oLevelTimer" + at + "\n";
        RoomFile room;
        std::string error;
        ASSERT_TRUE(parse_room_file(text, "test.room", room, error)) << error;
        std::string problems;
        for (const std::string& p : check_room_rules(room, kObjects, rooms))
            problems += p + "\n";
        EXPECT_EQ(problems.find("has no level timer") != std::string::npos, c.problem)
            << c.room << " " << c.laid_out << " " << c.timer << ": " << problems;
    }
}

// Checks the room `text` against `rooms`: no problem when `expected` is empty, else one that
// holds `expected`.
void expect_problem(const std::string& text, const std::vector<RoomRow>& rooms,
                    const std::string& expected) {
    RoomFile room;
    std::string error;
    ASSERT_TRUE(parse_room_file(text, "test.room", room, error)) << error << text;
    std::string problems;
    for (const std::string& p : check_room_rules(room, kObjects, rooms))
        problems += p + "\n";
    if (expected.empty())
        EXPECT_EQ(problems, "") << text;
    else
        EXPECT_NE(problems.find(expected), std::string::npos) << text << "got: " << problems;
}

// A bonus room has one controller; laid out, a bell challenge has a bell to ring and any other
// challenge an exit sign to reach, placed or made by a spawner.
TEST(RoomRulesTest, ABonusRoomHasOneControllerAndAWayToWin) {
    const std::vector<RoomRow> rooms = {{0, "Startup", "frontend"},
                                        {3, "Map", "frontend"},
                                        {7, "BonusTest", "bonus"},
                                        {8, "Plain", "test"}};
    struct Case {
        int room;
        bool laid_out;
        std::string body, expected; // expected: the problem's text, "" for none
    };
    const std::string bell_room = "instance oBonus\n    type = 1\n";
    const std::string sign_room = "instance oBonus\n    type = 0\n";
    const Case cases[] = {
        {7, false, "", "the room has 0 bonus controllers oBonus; a bonus room needs exactly one"},
        {8, false, "instance oBonus\ninstance oBonus\n", "the room has 2 bonus controllers oBonus"},
        {8, false, "", ""},
        {7, false, bell_room, ""}, // not laid out yet: its bells may still be of open kind
        {7, true, bell_room,
         "the bell challenge has no bell oBell; it would be won in its first step"},
        {7, true, bell_room + "instance oBell\n", ""},
        {7, true, bell_room + "instance oAppear_common\n    obj = 66\n", ""},
        {7, true, bell_room + "instance oSignExit\n    next = 3\n",
         "the bell challenge has no bell oBell"},
        {8, true, sign_room, "the bonus room has no exit sign oSignExit to finish it"},
        {7, true, sign_room + "instance oBell\n", "the bonus room has no exit sign oSignExit"},
        {7, true, sign_room + "instance oSignExit\n    next = 3\n", ""},
        {7, true, sign_room + "instance oAppear_common\n    obj = 359\n    next = 3\n", ""},
        {7, true, "instance oBonus\n", "the bonus room has no exit sign"}, // type 0 by default
    };
    for (const Case& c : cases) {
        const RoomRow& row = *find_room(rooms, c.room);
        std::string text = "room " + std::to_string(c.room) + " " + row.name + "\n" +
                           (c.laid_out ? "size 64 64\n" : "layout none\n") + "instance oGame\n" +
                           c.body;
        if (c.laid_out) {
            // Every instance of a laid-out room has a place.
            std::string placed;
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);)
                placed += line + (line.rfind("instance ", 0) == 0 ? " at 0 0" : "") + "\n";
            text = placed;
        }
        expect_problem(text, rooms, c.expected);
    }
}

// A breakout screen's controller counts what must break to win; the lobby holds one controller
// and one teleport. Each case is a laid-out room with a problem, or none.
TEST(RoomRulesTest, BreakoutScreensCountTheirBricksAndTheLobbyItsDevices) {
    const std::vector<RoomRow> rooms = {{0, "Startup", "frontend"},
                                        {3, "Map", "frontend"},
                                        {7, "BreakoutTest", "breakout"},
                                        {155, "BossLobby", "bossrush"}};
    auto brick = [](int frame) {
        return "instance oBreakout_brick at 100 40\n    image_index = " + std::to_string(frame) +
               "\n";
    };
    auto breakout = [](int left, int switches) {
        return "instance oBreakout at 0 0\n    left = " + std::to_string(left) +
               "\n    switches = " + std::to_string(switches) + "\n    next = 3\n";
    };
    const std::string field =
        "instance oBreakout_ufo at 160 224\ninstance oBreakout_ball at 160 200\n";
    struct Case {
        int room;
        std::string body, expected; // expected: the problem's text, "" for none
    };
    const Case cases[] = {
        // Worn bricks (0 to 2) count; speed-up, sinking, ting, hardening bricks do not.
        {7,
         breakout(3, 0) + field + brick(0) + brick(1) + brick(2) + brick(4) + brick(5) + brick(6) +
             brick(7),
         ""},
        {7, breakout(2, 0) + field + brick(0) + brick(1) + brick(2),
         "left is 2, but 3 bricks must be broken"},
        {7, breakout(1, 0) + field + "instance oBreakout_brick at 100 40\n",
         ""}, // frame 0 by default
        // Locked bricks count where switches open them.
        {7, breakout(2, 1) + field + brick(0) + brick(8) + brick(10), ""},
        {7, breakout(1, 1) + field + brick(0) + brick(8) + brick(10), "left is 1, but 2 bricks"},
        {7, breakout(1, 2) + field + brick(0) + brick(8) + brick(10),
         "switches is 2, but the room has 1 switch"},
        {7, breakout(1, 0) + field + brick(0) + brick(10), "1 locked bricks can never open"},
        {7, breakout(1, 0) + field + "instance oBreakout_brick at 330 40\n",
         "oBreakout_brick lies outside the 320 by 240 field"},
        {7, breakout(0, 0) + "instance oBreakout_ufo at 160 250\n", "oBreakout_ufo lies outside"},
        {155, "instance oBossrushController at 0 0\ninstance oTeleport at 400 208\n", ""},
        {155, "instance oTeleport at 400 208\n", "the boss lobby has 0 oBossrushController"},
        {155,
         "instance oBossrushController at 0 0\ninstance oTeleport at 400 208\ninstance oTeleport "
         "at 40 208\n",
         "the boss lobby has 2 oTeleport"},
    };
    for (const Case& c : cases) {
        const RoomRow& row = *find_room(rooms, c.room);
        const std::string text = "room " + std::to_string(c.room) + " " + row.name +
                                 "\nsize 320 240\n" + "instance oGame at 0 0\n" + c.body;
        expect_problem(text, rooms, c.expected);
    }
}

} // namespace
} // namespace kv
