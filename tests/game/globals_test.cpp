// The game start: every global at its default after a start with no options or achievements
// file, the display tables from data/game, and the room numbers the controller names.
#include <algorithm>
#include <numeric>
#include <type_traits>

#include "common/temp_folder.h"
#include "core/tables.h"
#include "engine/art/sprite_table.h"
#include "engine/drawing/font.h"
#include "engine/readers/room_table.h"
#include "game_world.h"
#include "ids/rooms.h"
#include "ids/sprites.h"
#include "story/transition.h"

namespace kv {
namespace {

using test::GameWorldTest;

// One row of the table of defaults. The member pointer lets a single loop read any double of
// Globals, so a new real needs a new row and no new check.
struct RealDefault {
    // Goes into the failure message, since a member pointer cannot print its own name.
    const char* name;
    double Globals::*field;
    double value;
};

// Every single real the game start defines, with its default.
const RealDefault kRealDefaults[] = {
    {"key_left", &Globals::key_left, 37},
    {"key_right", &Globals::key_right, 39},
    {"key_up", &Globals::key_up, 38},
    {"key_down", &Globals::key_down, 40},
    {"key_jump", &Globals::key_jump, 90},
    {"key_fist", &Globals::key_fist, 88},
    {"key_action", &Globals::key_action, 67},
    {"key_special", &Globals::key_special, 86},
    {"key_crouch_left", &Globals::key_crouch_left, 65},
    {"key_crouch_right", &Globals::key_crouch_right, 68},
    {"joystick_jump", &Globals::joystick_jump, 32769},
    {"joystick_fist", &Globals::joystick_fist, 32771},
    {"joystick_action", &Globals::joystick_action, 32776},
    {"joystick_special", &Globals::joystick_special, 32770},
    {"joystick_crouch_left", &Globals::joystick_crouch_left, 32773},
    {"joystick_crouch_right", &Globals::joystick_crouch_right, 32774},
    {"gamepad_index", &Globals::gamepad_index, 0},
    {"camera_speed", &Globals::camera_speed, 0.07},
    {"camera_type", &Globals::camera_type, 0},
    {"fullscreen", &Globals::fullscreen, 0},
    {"aspectratio", &Globals::aspectratio, 1},
    {"aspectratio_OPTIONS", &Globals::aspectratio_OPTIONS, 1},
    {"screensize", &Globals::screensize, 2},
    {"viewbob", &Globals::viewbob, 0},
    {"style_run", &Globals::style_run, 0},
    {"style_heli", &Globals::style_heli, 0},
    {"ting_sound", &Globals::ting_sound, 0},
    {"skin_effects", &Globals::skin_effects, 1},
    {"talk_sounds", &Globals::talk_sounds, 0},
    {"font_style", &Globals::font_style, 0},
    {"quick_respawn", &Globals::quick_respawn, 0},
    {"timer_decimals", &Globals::timer_decimals, 0},
    {"autosave", &Globals::autosave, 1},
    {"win_sound", &Globals::win_sound, 0},
    {"timer_mode", &Globals::timer_mode, 0},
    {"animated_menus", &Globals::animated_menus, 1},
    {"shop_bonuses", &Globals::shop_bonuses, 1},
    {"fist_sound", &Globals::fist_sound, 0},
    {"skid_sound", &Globals::skid_sound, 1},
    {"volume_music", &Globals::volume_music, 0.5},
    {"volume_effects", &Globals::volume_effects, 0.5},
    {"currentsaveslot", &Globals::currentsaveslot, 0},
    {"gamemode", &Globals::gamemode, 0},
    {"masterkey", &Globals::masterkey, 0},
    {"fennoraupgrade", &Globals::fennoraupgrade, 0},
    {"gamecompleted", &Globals::gamecompleted, 0},
    {"chaosevent", &Globals::chaosevent, 0},
    {"mapx", &Globals::mapx, 0},
    {"mapy", &Globals::mapy, 0},
    {"mamaUnlockWhich", &Globals::mamaUnlockWhich, 0},
    {"lives", &Globals::lives, 10},
    {"healthMax", &Globals::healthMax, 3},
    {"tings", &Globals::tings, 0},
    {"skin", &Globals::skin, 0},
    {"skingnat", &Globals::skingnat, 0},
    {"skincheckpoint", &Globals::skincheckpoint, 0},
    {"healthCurrent", &Globals::healthCurrent, 3},
    {"healthBonus", &Globals::healthBonus, 0},
    {"fistType", &Globals::fistType, 0},
    {"fistBonus", &Globals::fistBonus, 0},
    {"superseeds", &Globals::superseeds, 0},
    {"superheli", &Globals::superheli, 0},
    {"paintfist", &Globals::paintfist, 0},
    {"dead", &Globals::dead, 0},
    {"skipPhase", &Globals::skipPhase, 0},
    {"saxHp", &Globals::saxHp, 0},
    {"gendoor", &Globals::gendoor, 0},
    {"levelTimer", &Globals::levelTimer, 0},
    {"breakoutLives", &Globals::breakoutLives, 0},
    {"currentlevel", &Globals::currentlevel, -1},
    {"previousworld", &Globals::previousworld, -1},
    {"bossdifficulty", &Globals::bossdifficulty, 0},
    {"lastshopselection", &Globals::lastshopselection, 0},
    {"visitedshop", &Globals::visitedshop, 0},
    {"debug", &Globals::debug, 0},
    {"achiOffset", &Globals::achiOffset, 0},
    {"achiTracker", &Globals::achiTracker, 0},
    {"tingSoundIndex", &Globals::tingSoundIndex, 20},
    {"tingSound", &Globals::tingSound, 0},
    {"tingSoundDir", &Globals::tingSoundDir, 1},
    // Set again by the controller on every room entry.
    {"victory", &Globals::victory, 0},
    {"curse", &Globals::curse, -1},
    {"screenShake", &Globals::screenShake, 0},
    {"stopTimer", &Globals::stopTimer, 0},
    {"inbonus", &Globals::inbonus, 0},
};

// Copies a fixed array into a vector, so that arrays of different lengths share one type and can
// sit in the same table. Comparing two such vectors compares their lengths too.
template <size_t N> std::vector<double> values(const std::array<double, N>& a) {
    return {a.begin(), a.end()};
}

// `n` entries, all `v` but those listed as `ones`.
std::vector<double> filled(size_t n, double v, std::initializer_list<size_t> ones = {},
                           double one = 1) {
    // For example filled(5, 0, {0}) gives 1, 0, 0, 0, 0, and filled(4, -1) gives four times -1.
    std::vector<double> out(n, v);
    // The indices are not range-checked, so each must be below `n`.
    for (size_t i : ones)
        out[i] = one;
    return out;
}

// Adds nothing to the fixture but a suite name of its own. Each test gets a fresh working
// directory, so no options file exists until the test writes one.
class GlobalsTest : public GameWorldTest {};

// Spoils some globals, starts the game in room 0, then compares the globals with the defaults, and
// the fonts, sound, window and view with their start-up state. Because the spoiled values differ
// from the defaults, a start that left them alone would fail here.
TEST_F(GlobalsTest, StartOfRoomZeroLeavesEveryGlobalAtItsDefault) {
    // Dirty the state a previous run could leave behind.
    global.lives = 2;
    global.tings = 999;
    // The array entries spoiled here are ones whose default is 0. Entry 0 of unlock_skin would
    // prove nothing, as it is 1 by default.
    global.levelcompleted[5] = 1;
    global.unlock_skin[7] = 1;
    global.cage[3][4] = 1;
    global.savename[1] = "X";
    // The test gives no room of its own, so room 0 is the empty one that holds just the
    // controller.
    start(rooms::Startup);

    // The comparison allows for the last few bits of rounding, which matters for a value such as
    // 0.07 that has no exact binary form.
    for (const auto& d : kRealDefaults)
        EXPECT_DOUBLE_EQ(global.*d.field, d.value) << d.name;

    // Holds copies and not references, so rows must be built after the start; built earlier, they
    // would hold the spoiled values.
    struct ArrayDefault {
        const char* name;
        std::vector<double> actual, expected;
    };
    // The 28 rows of 6 are laid end to end to fit the flat comparison. The entry spoiled above,
    // [3][4], lands at 3 * 6 + 4 = 22.
    std::vector<double> cages;
    for (const auto& level : global.cage)
        cages.insert(cages.end(), level.begin(), level.end());
    // The first argument of `filled` is the expected length, so an array that grows or shrinks
    // fails here even if its values are right. Changing the size of a global array means changing
    // its row.
    const ArrayDefault arrays[] = {
        {"levelcompleted", values(global.levelcompleted), filled(37, 0)},
        {"token", values(global.token), filled(41, 0)},
        {"present", values(global.present), filled(37, 0)},
        {"cage", cages, filled(28 * 6, 0)},
        {"levelTime", values(global.levelTime), filled(37, 0)},
        {"magician", values(global.magician), filled(24, 0)},
        {"magicianTime", values(global.magicianTime), filled(24, 0)},
        {"pink", values(global.pink), filled(3, 0)},
        {"milestone", values(global.milestone), filled(11, 0)},
        {"unlock_skin", values(global.unlock_skin), filled(24, 0, {0})},
        {"unlock_gnatrix", values(global.unlock_gnatrix), filled(5, 0, {0})},
        {"unlock_checkpoint", values(global.unlock_checkpoint), filled(13, 0, {0})},
        {"shop_item", values(global.shop_item),
         filled(34, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 22, 23, 24})},
        {"quilbo_item", values(global.quilbo_item), filled(2, 0)},
        {"savepos", values(global.savepos), filled(2, 0)},
        {"cheat", values(global.cheat), filled(7, 0)},
        {"achievement", values(global.achievement), filled(38, 0, {17, 18, 19, 20, 33, 37})},
        {"toykey", values(global.toykey), filled(4, -1)},
        {"slopeRight",
         values(global.slopeRight),
         {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"slopeLeft",
         values(global.slopeLeft),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"slopeRight2",
         values(global.slopeRight2),
         {15, 15, 14, 14, 13, 13, 12, 12, 11, 11, 10, 10, 9, 9, 8, 8}},
        {"slopeRight1",
         values(global.slopeRight1),
         {7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0}},
        {"slopeLeft1", values(global.slopeLeft1), {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7}},
        {"slopeLeft2",
         values(global.slopeLeft2),
         {8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15}},
    };
    // Whole vectors are compared exactly; the name tells which array differs.
    for (const auto& a : arrays)
        EXPECT_EQ(a.actual, a.expected) << a.name;

    // Covers the "X" put into slot 1 above as well as the slots left alone.
    for (const auto& name : global.savename)
        EXPECT_EQ(name, "");
    // Single entries stand for each display table. Level 36 and achievement 37 match the last
    // indices of the 37 levelcompleted and 38 achievement entries, so the far end of those tables
    // is looked at too.
    EXPECT_EQ(global.skins[14], 79);
    EXPECT_EQ(global.skins[19], 81);
    EXPECT_EQ(global.skinsgnat[4], 110);
    EXPECT_EQ(global.levelname[3], "GNATRIX'S NEST");
    EXPECT_EQ(global.levelcolour[3], 2);
    EXPECT_EQ(global.levelname[36], "THE FINAL CHALLENGE");
    EXPECT_EQ(global.worldname[8], "???");
    EXPECT_EQ(global.worldcolour[8], 14);
    EXPECT_EQ(global.worldcolour[9], 17);
    EXPECT_EQ(global.achi[37], "ULTIMATE COMPLETIONIST");

    // Start-up calls: fonts, falloff, window, view, no full screen.
    for (int font : {global.font_hud, global.font_small, global.font_medium, global.font_bonus,
                     global.font_toys})
        EXPECT_TRUE(font_exists(font));
    EXPECT_EQ(audio_debug_listener().falloff_model, audio_falloff_linear_distance);
    EXPECT_FALSE(window_get_fullscreen());
    // The window is three times the view each way: 3 * 480 = 1440 and 3 * 270 = 810.
    EXPECT_EQ(window_get_width(), 1440);
    EXPECT_EQ(window_get_height(), 810);
    EXPECT_EQ(camera_get_view_width(view_camera0), 480);
    EXPECT_EQ(camera_get_view_height(view_camera0), 270);
    EXPECT_TRUE(audio_group_is_loaded(1)); // room 0 loads the music group
    EXPECT_FALSE(instance_exists<oTransitionOut>());
}

// Measures one text in both styles first, then recognises the font the game chose by its width,
// because a font's number says nothing about its glyphs.
TEST_F(GlobalsTest, SmallFontFollowsTheFontStyleOption) {
    // The two styles' glyph sprites differ in stroke width, so a text's width tells them apart.
    auto width_in = [](int font) {
        // string_width measures in the current font, so the font has to be set first. It stays set
        // afterwards.
        draw_set_font(font);
        return string_width("WIDE TEXT");
    };
    // Both reference fonts take the same first character, proportional widths and spacing, so the
    // sprite alone can make their widths differ.
    const double plain = width_in(font_add_sprite(spr_font_small, '!', true, -4));
    const double bold = width_in(font_add_sprite(spr_font_small_alt, '!', true, -4));
    // With equal widths the checks below would pass whichever font was chosen, so the test stops
    // here.
    ASSERT_NE(plain, bold);

    // No options file exists yet, so this start shows the default style.
    start(rooms::Startup);
    EXPECT_EQ(width_in(global.font_small), plain);
    // The fixture made its temporary folder the working directory, which is where the game looks
    // for its options.
    write_whole_file(file_path("options.ini"), "[options]\r\nfont_style=\"1\"\r\n");
    // The option takes effect at a game start, hence a restart after the write and before the
    // check.
    restart_game();
    // font_small is read again here, since the restart may have given it another font number.
    EXPECT_EQ(width_in(global.font_small), bold);
}

// Stores one setting after another and restarts for each. A whole style is added to the base sound
// 20, so "3" gives 23; "9" ends at 24, the same as "4"; "2.5" is not whole and leaves 20.
TEST_F(GlobalsTest, TingSoundFollowsAWholeTingSoundStyleOnly) {
    start(rooms::Startup);
    // The order matters: "2.5" comes right after a case that gives 24, so a value left over from
    // the previous start would show up instead of 20.
    const std::pair<const char*, double> cases[] = {
        {"0", 20}, {"3", 23}, {"4", 24}, {"2.5", 20}, {"9", 24}};
    for (const auto& [stored, sound] : cases) {
        // Replaces the file of the previous case, so one setting is in force at a time.
        write_whole_file(file_path("options.ini"),
                         std::string("[options]\r\nting_sound=\"") + stored + "\"\r\n");
        restart_game();
        EXPECT_DOUBLE_EQ(global.tingSoundIndex, sound) << "ting_sound " << stored;
    }
}

// each_global, and so --dump global, lists every field of Globals: between the fields it visits,
// in their order, no gap is left that a field would fit in.
TEST(GlobalsDump, EveryGlobalIsListedInOrder) {
    // Just the addresses and sizes of the fields are used, never their values, so no game has to
    // be started.
    const Globals g;
    const char* const base = reinterpret_cast<const char*>(&g);
    // The offset just past the last field visited; the next field should begin here, or after a
    // little alignment padding.
    size_t end = 0;
    std::string previous = "the start";
    // The visitor must receive the field itself by reference. A copy would have an address outside
    // `g`, and the offset would mean nothing.
    each_global(g, [&](const char* name, const auto& field) {
        const size_t at = static_cast<size_t>(reinterpret_cast<const char*>(&field) - base);
        // Guards the subtraction below: both offsets are unsigned, so a field placed before `end`
        // would wrap round to a huge gap.
        ASSERT_GE(at, end) << name << " is listed out of order";
        // Padding before a field is always smaller than the field's alignment. With doubles
        // aligned to 8, a double ending at 16 is followed by one at 16, a gap of 0; leaving one
        // out of the list makes the gap 8, which fails.
        EXPECT_LT(at - end, alignof(std::remove_cvref_t<decltype(field)>))
            << "a global after " << previous << " is not listed";
        end = at + sizeof(field);
        previous = name;
    });
    // The same check for the end of the struct, where padding is smaller than the alignment of the
    // whole struct. Without it a field added last could go unlisted unnoticed.
    EXPECT_LT(sizeof(Globals) - end, alignof(Globals))
        << "a global after " << previous << " is not listed";
}

// Changes a local Globals, so the game's shared one is untouched, and looks for the changed values
// in the dump's text.
TEST(GlobalsDump, ShowsNumbersArraysAndTexts) {
    Globals g;
    g.curse = 2;
    g.achievement[1] = 1;
    // The quotes inside the text make the dump escape them; unescaped, they would look like the
    // end of the text.
    g.savename[0] = "A \"B\"";
    g.cage[0][2] = 1;
    const std::string dump = dump_globals(g);
    // A reverse search from position 0 can match at the start alone, so this tests the beginning
    // of the dump.
    EXPECT_EQ(dump.rfind("global key_left=37 ", 0), 0u) << dump;
    EXPECT_EQ(dump.back(), '\n');
    // The leading space keeps a name from matching as the tail of a longer one. The last part
    // joins the closing bracket to the newline, which shows that no space follows the final field.
    for (const std::string part :
         {" curse=2 ", " achievement=[0,1,0,", " savename=[\"A \\\"B\\\"\",\"\",\"\"] ",
          " cage=[[0,0,1,0,0,0],[0,0,0,0,0,0],", " mapid=-1 ", " map_coord=[]\n"})
        EXPECT_NE(dump.find(part), std::string::npos) << part << " in " << dump;
}

// The skins name part sheets of the sprite table, which the game reads first.
void load_sprites() {
    // A failed assertion ends this helper but not the test that called it.
    std::string error;
    ASSERT_TRUE(load_sprite_table(game_data_dir() + "/sprites.tsv", error)) << error;
}

// Reads the game's own tables and checks that no level or achievement lacks a name, then a few
// known entries and the world given to each kind of level.
TEST(GameTables, DataFilesAreCompleteAndValid) {
    load_sprites();
    std::string error;
    EXPECT_TRUE(load_game_tables(game_data_dir() + "/game", error)) << error;
    const GameTables& t = game_tables();
    EXPECT_TRUE(
        std::none_of(t.levelname.begin(), t.levelname.end(), [](auto& s) { return s.empty(); }));
    EXPECT_TRUE(std::none_of(t.achi.begin(), t.achi.end(), [](auto& s) { return s.empty(); }));
    EXPECT_EQ(t.levelname[0], "PINK PLANT WOODS");
    EXPECT_EQ(t.skins[0], 78);
    EXPECT_EQ(t.skinsgnat[0], 108);
    // The map's worlds: the hub where no level is, the regular levels four a world, the cliff
    // and the final area in the hidden world, each ride in its own world, then the last level.
    EXPECT_EQ(t.worldname[t.hub_world - 1], "EXTRA");
    // The levels sit at the edges of the ranges. Worlds count from 1: level 3 gives 3 / 4 + 1 = 1,
    // level 4 gives 2 and level 27 gives 7. Levels 28 and 29 are in world 9, rides 30 to 35 in
    // worlds 2 to 7, and level 36 in world 10.
    for (int level : {0, 3, 4, 27, 28, 29, 30, 35, 36})
        EXPECT_EQ(t.levelworld[level], level < 28   ? level / 4 + 1
                                       : level < 30 ? 9
                                       : level < 36 ? level - 28
                                                    : 10)
            << level;
    // A description's "|" is where the pause menu breaks its line.
    EXPECT_EQ(t.achi_description[0], "COMPLETE ALL VERDANT JUNGLE\nLEVELS");
}

// Damages copies of three tables in several ways and loads them once. The faults gather in one
// text, so each check searches for its own message and does not depend on their order.
TEST(GameTables, DamagedTablesAreReportedWithFileAndLine) {
    // Needed before the skins are read, because their sprite numbers are checked against the
    // sprite table.
    load_sprites();
    const test::TempFolder folder("kavlin_tables_");
    const std::string& dir = folder.path();
    const std::string data = game_data_dir() + "/game";
    // The damage is done to copies, so the game's own files stay as they are.
    for (const char* f : {"levels.tsv", "worlds.tsv", "achievements.tsv", "skins.tsv"})
        std::filesystem::copy_file(data + "/" + f, dir + "/" + f);
    std::string levels;
    ASSERT_TRUE(read_whole_file(dir + "/levels.tsv", levels));
    // Line 5 holds level 2; its colour is damaged, and level 36 is given twice.
    levels.replace(levels.find("FORGETFULNESS\t3"), 15, "FORGETFULNESS\tx");
    levels += "36\tAGAIN\t1\t10\n";
    write_whole_file(dir + "/levels.tsv", levels);
    // A second world is the hub's.
    std::string worlds;
    ASSERT_TRUE(read_whole_file(dir + "/worlds.tsv", worlds));
    // The name and the tabs around it pick out one row; the final 0 is the hub mark that becomes
    // 1.
    const std::string tunevale = "\tTUNEVALE\t4\t0";
    worlds.replace(worlds.find(tunevale), tunevale.size(), "\tTUNEVALE\t4\t1");
    write_whole_file(dir + "/worlds.tsv", worlds);
    // Hero skin 0 names a sprite that does not exist, hero skin 1 one that is no part sheet
    // (sprite 0, an animation state).
    std::string skins;
    ASSERT_TRUE(read_whole_file(dir + "/skins.tsv", skins));
    // Both positions are found before anything is changed, and each row is 10 characters long with
    // its newline, the length replaced below.
    const size_t skin0 = skins.find("hero\t0\t78\n"), skin1 = skins.find("hero\t1\t80\n");
    ASSERT_NE(skin0, std::string::npos);
    ASSERT_NE(skin1, std::string::npos);
    // The later row is replaced first. The new rows differ in length from the old, so changing
    // skin 0 first would shift skin 1 and make its position wrong.
    skins.replace(skin1, 10, "hero\t1\t0\n");
    skins.replace(skin0, 10, "hero\t0\t9999\n");
    // Counts the line ends before the row, which gives its line counted from 0; the messages count
    // from 1, hence the + 1 below, and + 2 for the row after it. The edits change nothing before
    // this position.
    const int skin0_line = static_cast<int>(std::count(skins.begin(), skins.begin() + skin0, '\n'));
    write_whole_file(dir + "/skins.tsv", skins);

    std::string error;
    EXPECT_FALSE(load_game_tables(dir, error));
    EXPECT_NE(error.find(dir + "/levels.tsv:5: colour \"x\" is not a number"), std::string::npos)
        << error;
    EXPECT_NE(error.find("levels.tsv:40: index 36 given twice"), std::string::npos) << error;
    // A fault of the whole table names the file alone.
    EXPECT_NE(error.find(dir + "/levels.tsv: index 2 is missing\n"), std::string::npos) << error;
    EXPECT_NE(error.find(dir + "/skins.tsv:" + std::to_string(skin0_line + 1) +
                         ": sprite 9999 is not a part sheet of the sprite table\n"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find(dir + "/skins.tsv:" + std::to_string(skin0_line + 2) +
                         ": sprite 0 is not a part sheet of the sprite table\n"),
              std::string::npos)
        << error;
    // A row with a bad sprite does not count as given, so its skin is reported as missing too, as
    // with level 2 above.
    EXPECT_NE(error.find(dir + "/skins.tsv: hero skin 0 is missing\n"), std::string::npos) << error;
    EXPECT_NE(error.find(dir + "/worlds.tsv: hub is 1 on 2 rows, where it must be on one\n"),
              std::string::npos)
        << error;
    EXPECT_EQ(error.find(":0:"), std::string::npos) << error;
    EXPECT_EQ(game_tables().levelname[3], "GNATRIX'S NEST"); // the rest still read

    // Back to the game's own tables for the other tests.
    ASSERT_TRUE(load_game_tables(data, error));
}

// Looks up each name in rooms.tsv and compares the number found with the constant in the code, so
// renumbering a room in one place and not the other fails here.
TEST(GameRooms, NamedRoomNumbersMatchTheRoomTable) {
    std::vector<RoomRow> table;
    std::string error;
    // Without the table the lookups below would fail one by one and hide the real cause.
    ASSERT_TRUE(load_room_table(game_data_dir() + "/rooms.tsv", table, error)) << error;
    const std::pair<const char*, int> named[] = {
        {"Startup", rooms::Startup},     {"Menu", rooms::Menu},
        {"Intro", rooms::Intro},         {"Map", rooms::Map},
        {"Gameover", rooms::Gameover},   {"Mountain4_4", rooms::Mountain4_4},
        {"Caves3_6", rooms::Caves3_6},   {"Final1", rooms::Final1},
        {"BonusShop", rooms::BonusShop}, {"GambleShop", rooms::GambleShop},
        {"BossLobby", rooms::BossLobby}, {"Ending1", rooms::Ending1},
        {"Ending2", rooms::Ending2},
    };
    for (const auto& [name, number] : named)
        EXPECT_EQ(room_number(table, name), number) << name;
}

} // namespace
} // namespace kv
