#include "engine/runner/room_check.h"

#include <gtest/gtest.h>

#include "common/room_text.h"
#include "engine/runner/world.h"
#include "test_kinds.h"

namespace kv {
namespace {

const std::vector<ObjectRow> kObjects = test::room_test_objects();
const std::vector<RoomRow>& kRooms = test::kRoomTestRooms;

// Two of the table's kinds built as the game would build them, with their variables; the
// others stand for kinds the game has not built yet, whose settings go unchecked.
struct tCheckGame : Instance {
    Value music;
};
KindRegistration<tCheckGame> reg_tCheckGame("oGame", [](auto& k) {
    k.props({9600, -1, -1, 0, false, true, false});
    k.var("music", &tCheckGame::music, SettingType::number);
});
struct tCheckGendoor : Instance {
    int gen = 0;
    double pace = 0; // settings may give it -2 to 2 only
    std::string label = "door";
};
KindRegistration<tCheckGendoor> reg_tCheckGendoor("oGendoor", [](auto& k) {
    k.props({9601, -1, -1, 0, false, true, false});
    k.var("gen", &tCheckGendoor::gen);
    k.var("pace", &tCheckGendoor::pace, SettingRange{-2, 2});
    k.var("label", &tCheckGendoor::label);
});

RoomFile parse(const std::string& body) {
    return test::parse_test_room(body);
}

std::vector<std::string> check(const std::string& body,
                               const std::string& header = test::kSmallRoomHeader) {
    test::ensure_kinds();
    return check_room(test::parse_test_room(body, header), kObjects, kRooms, &KindRegistry::get());
}

std::string joined(const std::vector<std::string>& problems) {
    std::string s;
    for (const std::string& p : problems)
        s += p + "\n";
    return s;
}

const std::string kGood = "instance oGame code 0\n"
                          "    music[0] = 200\n"
                          "    visible = 0\n"
                          "    alarm[0] = 5\n" +
                          test::kSpawnersRoom;

TEST(RoomCheckTest, AGoodRoomHasNoProblems) {
    EXPECT_EQ(joined(check(kGood)), "");
    EXPECT_EQ(joined(check("")), "") << "an empty room needs no controller";
}

TEST(RoomCheckTest, EachCheckFires) {
    struct Case {
        std::string body, expected;
    } cases[] = {
        {"instance oGame\ninstance oMissing\n", "line 4: kind oMissing is not in the object table"},
        {"instance oGame\ninstance oGendoor code 1\n", "line 4: code 1 where code 0 comes next"},
        {"instance oGame code 0\ninstance oGendoor code 0\n",
         "line 4: code 0 where code 1 comes next"},
        {"instance oGame code 1\ninstance oGendoor code 0\n",
         "line 3: code 1 where code 0 comes next"},
        {"instance oGame\n    noHud = 1\n", "line 4: oGame has no variable noHud"},
        {"instance oGame\ninstance oGendoor\n    image_number = 2\n",
         "line 5: oGendoor has no variable image_number"},
    };
    for (const Case& c : cases) {
        std::string problems = joined(check(c.body));
        EXPECT_NE(problems.find(c.expected), std::string::npos)
            << "expected " << c.expected << "\ngot " << problems;
    }
}

TEST(RoomCheckTest, TheGameNamesKindsItCannotBuildAndSettingsNoVariableTakes) {
    test::ensure_kinds();
    RoomFile room =
        parse("instance oGame\n    noHud = 1\n    sprite_index = 3\n    image_index = 2\n"
              "instance oPlayer\n    x = 4\ninstance ?\n    gen = 1\n"
              "instance oGendoor\n    gen = 2\n    alarm[0] = 9\n");
    EXPECT_EQ(joined(check_room_names(room, KindRegistry::get())),
              "line 4: oGame has no variable noHud\n"
              "line 7: the game has no kind oPlayer; the instance is left out\n");
}

// A number outside the range a variable takes is the checker's fault of its line, and the game
// leaves the variable as it was: the kind's own range, or the built-in variable's.
TEST(RoomCheckTest, SettingsOutsideTheRangeTheirVariableTakesAreReportedAndNotApplied) {
    test::ensure_kinds();
    RoomFile room =
        parse("instance oGendoor\n    pace = -2\n    pace = 2\n    pace = 2.5\n    pace = -3\n"
              "    gen = 3\n    sprite_index = 10000\n    x = 2e6\n    image_alpha = 0.5\n");
    const std::string problems =
        "line 6: pace = 2.5 is outside the -2 to 2 that oGendoor takes\n"
        "line 7: pace = -3 is outside the -2 to 2 that oGendoor takes\n"
        "line 9: sprite_index = 10000 is outside the -1 to 9999 that oGendoor takes\n"
        "line 10: x = 2000000 is outside the -1000000 to 1000000 that oGendoor takes\n";
    EXPECT_EQ(joined(check_room(room, kObjects, kRooms, &KindRegistry::get())), problems);
    EXPECT_EQ(joined(check_room_names(room, KindRegistry::get())), problems);

    World w;
    w.start(0);
    auto* door = instance_create_layer<tCheckGendoor>(5, 6, "Instances");
    for (const auto& [name, value] : room.instances[0].settings)
        instance_set(*door, name, value);
    EXPECT_EQ(door->pace, 2); // the last good one
    EXPECT_EQ(door->gen, 3);
    EXPECT_EQ(door->x, 5);
    EXPECT_EQ(door->sprite_index, -1);
    EXPECT_FLOAT_EQ(door->image_alpha, 0.5f);
}

// A value not of its variable's type is the fault of the setting's own line, and the game leaves
// the variable as it was: a text for a number (a kind among them), a number for a text, a fraction
// for a whole number, of a kind's variable or of a built-in one, or of one that holds a Value and
// is declared with the type it takes. A text is shown as the file writes it, a NUL byte as \x00.
TEST(RoomCheckTest, SettingsOfTheWrongTypeAreReportedOnTheirLineAndNotApplied) {
    test::ensure_kinds();
    RoomFile room =
        parse("instance oGendoor\n    gen = 3\n    gen = \"oGendoor\"\n    gen = 2.5\n"
              "    pace = 1\n    pace = \"2\\x00\"\n    label = \"gate\"\n    label = 7\n"
              "    x = \"9\"\n    alarm[0] = 1.5\n    alarm[1] = 4\n"
              "instance oGame\n    music[0] = \"tune\"\n    music[1] = 0.5\n");
    const std::string problems =
        "line 5: gen = \"oGendoor\" is a text, but oGendoor takes a number\n"
        "line 6: gen = 2.5 is not a whole number, which oGendoor takes\n"
        "line 8: pace = \"2\\x00\" is a text, but oGendoor takes a number\n"
        "line 10: label = 7 is a number, but oGendoor takes a text in quotes\n"
        "line 11: x = \"9\" is a text, but oGendoor takes a number\n"
        "line 12: alarm[0] = 1.5 is not a whole number, which oGendoor takes\n"
        "line 15: music[0] = \"tune\" is a text, but oGame takes a number\n";
    EXPECT_EQ(joined(check_room(room, kObjects, kRooms, &KindRegistry::get())), problems);
    EXPECT_EQ(joined(check_room_names(room, KindRegistry::get())), problems);

    World w;
    w.start(0);
    auto* door = instance_create_layer<tCheckGendoor>(5, 6, "Instances");
    for (const auto& [name, value] : room.instances[0].settings)
        instance_set(*door, name, value);
    EXPECT_EQ(door->gen, 3);
    EXPECT_EQ(door->pace, 1);
    EXPECT_EQ(door->label, "gate");
    EXPECT_EQ(door->x, 5);
    EXPECT_EQ(door->alarm[0], -1);
    EXPECT_EQ(door->alarm[1], 4);
}

// Values at the ends of what a file may hold are compared without overflowing.
TEST(RoomCheckTest, TheLargestCodeAndAVeryWideGrid) {
    EXPECT_NE(joined(check("instance oGame code 2147483647\ninstance oGendoor code 0\n"))
                  .find("line 4: code 0 where code 2147483648 comes next"),
              std::string::npos);
    RoomFile room;
    room.number = 1;
    room.name = "Small";
    room.laid_out = true;
    room.width = room.height = 16;
    RoomLayer layer;
    layer.type = RoomLayerType::Tiles;
    layer.name = "Collision";
    layer.columns = 1 << 27; // 16 times this is one past the largest int
    layer.rows = 1;
    room.layers.push_back(layer);
    EXPECT_EQ(joined(check_room(room, kObjects, kRooms, nullptr)),
              "tile layer Collision holds 0 tiles, not its columns times rows\n");
}

TEST(RoomCheckTest, RoomMustMatchTheRoomTable) {
    EXPECT_NE(joined(check("", "room 2 Small\nlayout none\n"))
                  .find("room 2 is Next in the room table, not Small"),
              std::string::npos);
    EXPECT_NE(
        joined(check("", "room 9 Small\nlayout none\n")).find("room 9 is not in the room table"),
        std::string::npos);
}

TEST(RoomCheckTest, LaidOutRoomsNameEveryKindAndHaveACoveringCollisionLayer) {
    const std::string header = "room 1 Small\nsize 40 16\n";
    EXPECT_EQ(joined(check("tiles Collision\n###\nend\ninstance oGame at 0 0\n", header)), "");
    EXPECT_NE(
        joined(check("instance oGame at 0 0\n", header)).find("needs the tile layer Collision"),
        std::string::npos);
    EXPECT_NE(
        joined(check("tiles Collision\n##\nend\ninstance oGame at 0 0\n", header))
            .find("tile layer Collision (2 by 1 tiles) does not cover the room's 40 by 16 pixels"),
        std::string::npos);
    EXPECT_NE(joined(check("tiles Collision\n###\nend\ninstance oGame at 0 0\ninstance ? at 1 1\n",
                           header))
                  .find("line 7: a laid-out room names the kind of every instance"),
              std::string::npos);
}

TEST(RoomCheckTest, TileLayersBuiltInCodeAreChecked) {
    RoomFile room;
    room.number = 1;
    room.name = "Small";
    room.laid_out = true;
    room.width = room.height = 16;
    RoomLayer layer;
    layer.type = RoomLayerType::Tiles;
    layer.name = "Collision";
    layer.columns = layer.rows = 1;
    layer.tiles = {28};
    room.layers.push_back(layer);
    layer.name = "Short";
    layer.tiles.clear();
    room.layers.push_back(layer);
    std::string problems = joined(check_room(room, kObjects, kRooms, nullptr));
    EXPECT_NE(problems.find("tile layer Collision holds a tile kind outside 0 to 27"),
              std::string::npos)
        << problems;
    EXPECT_NE(problems.find("tile layer Short holds 0 tiles, not its columns times rows"),
              std::string::npos)
        << problems;
}

// A room number is carried by one file only: each file of a shared number is told the others.
TEST(RoomCheckTest, ARoomNumberCarriedByTwoFilesIsReported) {
    using Files = std::vector<std::pair<std::string, int>>;
    using Problems = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        Files files;
        Problems expected;
    } cases[] = {
        {{{"a.room", 900}, {"b.room", 901}, {"c.room", 0}}, {}},
        {{{"a.room", 933}, {"b.room", 901}, {"c.room", 933}},
         {{"a.room", "room 933 is also the number of c.room"},
          {"c.room", "room 933 is also the number of a.room"}}},
        {{{"a.room", 929}, {"b.room", 929}, {"c.room", 929}},
         {{"a.room", "room 929 is also the number of b.room, c.room"},
          {"b.room", "room 929 is also the number of a.room, c.room"},
          {"c.room", "room 929 is also the number of a.room, b.room"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check_room_numbers(c.files), c.expected);
}

} // namespace
} // namespace kv
