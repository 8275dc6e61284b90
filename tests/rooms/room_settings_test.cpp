// Every room file against the game's own kinds and rules: each setting of a placed instance is a
// variable its kind takes by name or a built-in one, for every kind the game has built so far,
// and the room holds what the game needs of it (one controller, exits to rooms, triggers).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/kind.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/room_file.h"
#include "engine/readers/sound_table.h"
#include "engine/runner/room_check.h"
#include "engine/runner/room_loader.h"
#include "game_fixture.h"
#include "kavlin_data_dir.h"
#include "rooms/room_rules.h"

namespace kv {
namespace {

TEST(RoomSettings, EverySettingIsAVariableOfItsKind) {
    test::ensure_game();
    const std::string data = KAVLIN_DATA_DIR;
    std::vector<ObjectRow> objects;
    std::vector<RoomRow> rooms;
    std::string error;
    ASSERT_TRUE(load_object_table(data + "/objects.tsv", objects, error)) << error;
    ASSERT_TRUE(load_room_table(data + "/rooms.tsv", rooms, error)) << error;
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data + "/rooms")) {
        if (e.path().extension() != ".room") continue;
        ++files;
        RoomFile f;
        std::string err;
        ASSERT_TRUE(read_room_file(e.path().string(), f, err, test::room_names())) << err;
        // The sandbox stands outside the game's room order; it is played as it is, so every kind
        // in it must be built.
        std::vector<RoomRow> known = rooms;
        const bool sandbox = e.path().parent_path().filename() == "sandbox";
        if (sandbox) known.push_back({f.number, f.name, "sandbox"});
        for (const auto& p : check_room(f, objects, known, &KindRegistry::get()))
            ADD_FAILURE() << e.path().filename() << ": " << p;
        for (const auto& p : check_room_rules(f, objects, known))
            ADD_FAILURE() << e.path().filename() << ": " << p;
        if (sandbox)
            for (const auto& p : check_room_names(f, KindRegistry::get()))
                ADD_FAILURE() << e.path().filename() << ": " << p;
    }
    EXPECT_GE(files, 179);
}

// A setting gives only a name of the table its variable takes: another table's name, or a name
// where the variable takes numbers only, is refused on the setting's own line, by the checker and
// by the game, which leaves the setting out. A value of the wrong type is refused as well, a
// variable holding a Value among them.
TEST(RoomSettings, ASettingTakesOnlyItsOwnTableSNames) {
    test::ensure_game();
    const struct {
        const char* instance;
        const char* setting;
        const char* problem; // "" where the setting is taken
    } cases[] = {
        {"oAppear_common", "obj = spr_key",
         "obj = spr_key is a sprite's name, but oAppear_common takes a kind's name for obj"},
        {"oAppear_common", "obj = oLavaball", ""},
        {"oPlayer", "sprite_index = Jungle1_2",
         "sprite_index = Jungle1_2 is a room's name, but oPlayer takes a sprite's name for "
         "sprite_index"},
        {"oPlayer", "mask_index = spr_key", ""},
        {"oPlayer", "mask_index = mask_player_small", ""},
        {"oSignExit", "next = oPlayer",
         "next = oPlayer is a kind's name, but oSignExit takes a room's name for next"},
        {"oSignExit", "next = Jungle1_2", ""},
        {"oAppear_common", "next = snd_key1",
         "next = snd_key1 is a sound's name, but oAppear_common takes a room's name for next"},
        {"oKey", "snd = Jungle1_1",
         "snd = Jungle1_1 is a room's name, but oKey takes a sound's name for snd"},
        {"oKey", "snd = snd_key1", ""},
        {"oGame", "music[1] = Map",
         "music[1] = Map is a room's name, but oGame takes a sound's name for music"},
        {"oMapMedallion", "lvlRoom = oMapMedallion",
         "lvlRoom = oMapMedallion is a kind's name, but oMapMedallion takes a room's name for "
         "lvlRoom"},
        {"oCage", "spriteSet = spr_cage_closed_parts", ""},
        {"oBrassolo", "partSet = Jungle1_2",
         "partSet = Jungle1_2 is a room's name, but oBrassolo takes a sprite's name for partSet"},
        {"oPlum", "sndHit = snd_key1", ""},
        {"oTransitionIn", "destination = Map", ""},
        {"oTransitionIn", "destination = spr_key",
         "destination = spr_key is a sprite's name, but oTransitionIn takes a room's name for "
         "destination"},
        {"oMoth", "sndFly = snd_key1",
         "sndFly = snd_key1 is a sound's name, but oMoth takes no name for sndFly"},
        {"oAppear_common", "gen = oLavaball",
         "gen = oLavaball is a kind's name, but oAppear_common takes no name for gen"},
        {"oCalculation", "text = 44",
         "text = 44 is a number, but oCalculation takes a text in quotes"},
        {"oCalculation", "text = \"44\"", ""},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("room 7 Jungle1_2\nlayout none\n\ninstance ") +
                                 c.instance + "\n    " + c.setting + "\n";
        RoomFile f;
        std::string error;
        ASSERT_TRUE(parse_room_file(text, "x.room", f, error, test::room_names())) << error;
        const std::vector<std::string> expected =
            *c.problem ? std::vector<std::string>{std::string("line 5: ") + c.problem}
                       : std::vector<std::string>{};
        EXPECT_EQ(check_room_names(f, KindRegistry::get()), expected) << c.setting;
        std::vector<std::string> checked;
        for (const std::string& p : check_room(f, {}, {}, &KindRegistry::get()))
            if (p.rfind("line 5: ", 0) == 0) checked.push_back(p);
        EXPECT_EQ(checked, expected) << c.setting;
        const bool refused_by_name = std::string(c.problem).find("name") != std::string::npos;
        EXPECT_EQ(room_desc_from_file(f).instances.at(0).settings.size(), refused_by_name ? 0u : 1u)
            << c.setting;
    }
}

// A variable that holds a sprite takes only a sprite of its sort, by the sprite table's kind, by
// name or by number: a part sheet where a cut-out figure is drawn from it, a sprite shown whole
// elsewhere. The checker and the game refuse any other on the setting's line; -1 stands for no
// sprite where a sprite shown whole may be none.
TEST(RoomSettings, ASpriteSettingTakesOnlyASpriteOfItsSort) {
    test::ensure_game();
    const std::string sheet = "a part sheet";
    const std::string whole =
        "a sprite shown whole (a sprite, an animation state, an effect or a mask)";
    const struct {
        const char* instance;
        const char* setting;
        std::string problem; // "" where the setting is taken
    } cases[] = {
        {"oBouldrek", "partSet = spr_key",
         "partSet = spr_key is a sprite of kind \"sprite\", but oBouldrek takes " + sheet +
             " for partSet"},
        {"oBouldrek", "partSet = spr_player_skin0", ""},
        {"oEnemyDead", "partset = 2210",
         "partset = 2210 is a sprite of kind \"sprite\", but oEnemyDead takes " + sheet +
             " for partset"},
        {"oBigpower", "spriteParts = spr_player_idle",
         "spriteParts = spr_player_idle is a sprite of kind \"animation state\", but oBigpower "
         "takes " +
             sheet + " for spriteParts"},
        {"oCage", "spriteSet = spr_key",
         "spriteSet = spr_key is a sprite of kind \"sprite\", but oCage takes " + sheet +
             " for spriteSet"},
        {"oButterfly1", "sprt = spr_key",
         "sprt = spr_key is a sprite of kind \"sprite\", but oButterfly1 takes " + sheet +
             " for sprt"},
        {"oFist", "skin[3] = spr_player_skin0",
         "skin[3] = spr_player_skin0 is a sprite of kind \"part sheet\", but oFist takes " + whole +
             " for skin"},
        {"oFist", "skin[3] = spr_fist_skin0", ""},
        {"oDarkKavlin", "spriteFist = spr_player_skin0",
         "spriteFist = spr_player_skin0 is a sprite of kind \"part sheet\", but oDarkKavlin "
         "takes " +
             whole + " for spriteFist"},
        {"oDarkKavlin", "sprite[2] = spr_player_idle", ""},
        {"oEnemyOLD", "maskorig = spr_player_skin0",
         "maskorig = spr_player_skin0 is a sprite of kind \"part sheet\", but oEnemyOLD takes " +
             whole + " for maskorig"},
        {"oVexhollow2", "sprVexhollow2_idle = spr_player_skin0",
         "sprVexhollow2_idle = spr_player_skin0 is a sprite of kind \"part sheet\", but "
         "oVexhollow2 takes " +
             whole + " for sprVexhollow2_idle"},
        {"oBossStats", "faceSprite = spr_player_skin0",
         "faceSprite = spr_player_skin0 is a sprite of kind \"part sheet\", but oBossStats takes " +
             whole + " for faceSprite"},
        {"oScenery", "sprite_index = spr_player_skin0",
         "sprite_index = spr_player_skin0 is a sprite of kind \"part sheet\", but oScenery takes " +
             whole + " for sprite_index"},
        {"oScenery", "sprite_index = 9999",
         "sprite_index = 9999 is no sprite of the sprite table, but oScenery takes " + whole +
             " for sprite_index"},
        {"oScenery", "sprite_index = -1", ""},
        {"oPlayer", "mask_index = spr_key", ""},
        {"oPlayer", "mask_index = mask_player_small", ""},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("room 7 Jungle1_2\nlayout none\n\ninstance ") +
                                 c.instance + "\n    " + c.setting + "\n";
        RoomFile f;
        std::string error;
        ASSERT_TRUE(parse_room_file(text, "x.room", f, error, test::room_names())) << error;
        const std::vector<std::string> expected =
            c.problem.empty() ? std::vector<std::string>{}
                              : std::vector<std::string>{"line 5: " + c.problem};
        EXPECT_EQ(check_room_sprites(f, KindRegistry::get()), expected) << c.setting;
        EXPECT_TRUE(check_room_names(f, KindRegistry::get()).empty()) << c.setting;
        std::vector<std::string> checked;
        for (const std::string& p : check_room(f, {}, {}, &KindRegistry::get()))
            if (p.rfind("line 5: ", 0) == 0) checked.push_back(p);
        EXPECT_EQ(checked, expected) << c.setting;
    }
}

// A kind draws its figure from its part sheet whatever it does, so no part sheet variable takes
// -1 (no sprite): the game and the checker refuse it on the setting's line, for every kind.
TEST(RoomSettings, NoPartSheetTakesMinusOne) {
    test::ensure_game();
    std::vector<std::string> refused;
    for (const Kind* kind : KindRegistry::get().by_number())
        for (const KindVar& v : kind->vars) {
            if (v.names != SettingName::sprite || v.sprite_sort != SpriteSort::part_sheet) continue;
            const std::string setting = v.name + " = -1";
            const std::string text = "room 7 Jungle1_2\nlayout none\n\ninstance " + kind->name +
                                     "\n    " + setting + "\n";
            RoomFile f;
            std::string error;
            ASSERT_TRUE(parse_room_file(text, "x.room", f, error, test::room_names())) << error;
            const std::vector<std::string> expected = {"line 5: " + setting +
                                                       " is outside the 0 to 16777216 that " +
                                                       kind->name + " takes"};
            EXPECT_EQ(check_room_names(f, KindRegistry::get()), expected);
            std::vector<std::string> checked;
            for (const std::string& p : check_room(f, {}, {}, &KindRegistry::get()))
                if (p.rfind("line 5: ", 0) == 0) checked.push_back(p);
            EXPECT_EQ(checked, expected);
            refused.push_back(kind->name + "." + v.name);
        }
    for (const char* sheet : {"oBouldrek.partSet", "oBigpower.spriteParts", "oEnemyDead.partset",
                              "oCage.spriteSet", "oButterfly1.sprt"})
        EXPECT_NE(std::find(refused.begin(), refused.end(), sheet), refused.end()) << sheet;
}

// Every name of the kinds', sprites', sounds' and rooms' tables stands in one table only, so that
// a name is its own table's.
TEST(RoomSettings, NoTwoTablesShareAName) {
    test::ensure_game();
    const std::string data = KAVLIN_DATA_DIR;
    std::vector<ObjectRow> objects;
    std::vector<RoomRow> rooms;
    std::string error;
    ASSERT_TRUE(load_object_table(data + "/objects.tsv", objects, error)) << error;
    ASSERT_TRUE(load_room_table(data + "/rooms.tsv", rooms, error)) << error;
    size_t named = objects.size() + rooms.size();
    for (int n = 0; n < kSpriteNumberLimit; ++n)
        named += sprite_find(n) != nullptr;
    for (int n = 0; n < kFirstSoundInstance; ++n)
        named += sound_find(n) != nullptr;
    EXPECT_EQ(room_names(objects, rooms).size(), named);
}

// The exit sign of the first room given a kind's name for its next room is refused on the
// setting's line, not taken as the room of the kind's number.
TEST(RoomSettings, AnExitSignGivenAKindSNameIsRefusedOnItsLine) {
    test::ensure_game();
    std::ifstream in(std::string(KAVLIN_DATA_DIR) + "/rooms/jungle/Jungle1_1.room");
    std::stringstream text;
    text << in.rdbuf();
    std::string room = text.str();
    const size_t at = room.find("    next = Jungle1_2\n");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(std::count(room.begin(), room.begin() + static_cast<long>(at), '\n'), 48);
    room.replace(at, 20, "    next = oPlayer\n");
    RoomFile f;
    std::string error;
    ASSERT_TRUE(parse_room_file(room, "Jungle1_1.room", f, error, test::room_names())) << error;
    EXPECT_EQ(check_room_names(f, KindRegistry::get()),
              std::vector<std::string>{
                  "line 49: next = oPlayer is a kind's name, but oSignExit takes a room's name "
                  "for next"});
}

// Every laid-out room passes the layout checks, a room of the game's order against its skeleton
// in tests/rooms/skeletons/ (which every such room must have); the skeletons kept there are the
// rooms' first, unlaid files.
TEST(RoomSettings, EveryLaidOutRoomPassesTheLayoutChecks) {
    test::ensure_game();
    const std::string data = KAVLIN_DATA_DIR;
    const std::string skeletons = data + "/../tests/rooms/skeletons";
    std::vector<ObjectRow> objects;
    std::vector<RoomRow> rooms;
    std::string error;
    ASSERT_TRUE(load_object_table(data + "/objects.tsv", objects, error)) << error;
    ASSERT_TRUE(load_room_table(data + "/rooms.tsv", rooms, error)) << error;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data + "/rooms")) {
        if (e.path().extension() != ".room") continue;
        RoomFile f;
        ASSERT_TRUE(read_room_file(e.path().string(), f, error, test::room_names())) << error;
        if (!f.laid_out) continue;
        RoomFile skeleton;
        const std::string skeleton_path = skeletons + "/" + f.name + ".room";
        const bool in_order = e.path().parent_path().filename() != "sandbox";
        if (in_order) {
            ASSERT_TRUE(read_room_file(skeleton_path, skeleton, error, test::room_names()))
                << error;
        }
        for (const auto& p : check_room_layout(f, objects, in_order ? &skeleton : nullptr))
            ADD_FAILURE() << e.path().filename() << ": " << p;
    }
    for (const auto& e : std::filesystem::directory_iterator(skeletons)) {
        RoomFile skeleton;
        ASSERT_TRUE(read_room_file(e.path().string(), skeleton, error, test::room_names()))
            << error;
        EXPECT_FALSE(skeleton.laid_out) << e.path();
        EXPECT_EQ(room_number(rooms, skeleton.name), skeleton.number) << e.path();
        EXPECT_EQ(e.path().stem(), skeleton.name);
    }
}

} // namespace
} // namespace kv
