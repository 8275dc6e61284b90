// The page scripts of the pause menu: where each row leads, the back press of every page, the
// map's save, leaving a level or the game, the title menu's return, the resets and the sections
// of options.ini each page writes when it is left.
#include <cmath>

#include "engine/drawing/font.h"
#include "frontend/menu_scripts.h"
#include "frontend/title_menu.h"
#include "ids/sprites.h"
#include "pause_fixture.h"
#include "save/save.h"
#include "story/transition.h"
#include "terrain/blocks.h"

namespace kv {
namespace {

using test::ini_line;
using test::PauseTest;
using test::placed;

// Picks the script by the page the menu is on and calls it directly, without a step or any key.
// Pages 9 and 10 fall to the default and run nothing here; tests of those go through the step.
void run_page(oPause& m) {
    switch (m.page()) {
    case 0:
        menu_pause(m);
        break;
    case 1:
        menu_options(m);
        break;
    case 2:
        menu_keyboard(m);
        break;
    case 3:
        menu_joystick(m);
        break;
    case 4:
        menu_sounds(m);
        break;
    case 5:
        menu_camera(m);
        break;
    case 6:
        menu_exittomap(m);
        break;
    case 7:
        menu_other(m);
        break;
    case 8:
        menu_extras(m);
        break;
    default:
        break;
    }
}

// Fixture for the pages of the pause menu. It offers two ways in: confirm calls a page's script
// directly, and back_on sends a real key press through the step.
class MenuPagesTest : public PauseTest {
  protected:
    // Confirms row `row` of `page` through the page's script: the sounds it plays.
    std::vector<int> confirm(int page, int row) {
        // Page and row are written straight into the menu, so a case does not depend on where the
        // one before it ended.
        menu()->menutype = page;
        menu()->menupos = row;
        return sounds_of([&] { run_page(*menu()); });
    }
    // The back press on `page`, through the step.
    void back_on(int page, int row = 0) {
        menu()->menutype = page;
        menu()->menupos = row;
        // The tap lets the menu's own step find the key and run the page, so the way from the
        // input to the script is tested along with the result.
        tap(vk_escape);
    }
    void expect_at(int page, int row, const std::string& where) {
        // The check for null guards the reads below it. A failed ASSERT here leaves this helper
        // only, and the calling test goes on.
        ASSERT_NE(menu(), nullptr) << where;
        EXPECT_DOUBLE_EQ(menu()->menutype, page) << where;
        EXPECT_DOUBLE_EQ(menu()->menupos, row) << where;
    }
};

// One move in the menu: the page and row it starts from, the page and row it must end on, and the
// sounds expected on the way.
struct Move {
    int page, row, to_page, to_row;
    std::vector<int> sounds;
};

TEST_F(MenuPagesTest, RowsLeadToTheirPages) {
    // Read {0, 1, 1, 0, {28}} as: confirming row 1 of page 0 leads to page 1, row 0, and plays
    // sound 28. Where the target equals the start and the list of sounds is empty, the row does
    // nothing. Going back lands on the row that led to the page: page 2 was entered from row 0 of
    // page 1 and returns there.
    const Move level[] = {
        {0, 1, 1, 0, {28}},
        {0, 2, 8, 0, {28}},
        {0, 3, 6, 0, {28}},
        {0, 4, 0, 4, {}},
        {1, 0, 2, 11, {28}},
        {1, 1, 3, 11, {28}},
        {1, 2, 4, 8, {28}},
        {1, 3, 5, 7, {28}},
        {1, 4, 7, 11, {28}},
        {1, 5, 0, 1, {28}},
        {1, 6, 1, 6, {}},
        {2, 11, 1, 0, {28}},
        {3, 11, 1, 1, {28}},
        {4, 8, 1, 2, {28}},
        {5, 7, 1, 3, {28}},
        {7, 11, 1, 4, {28}},
        {6, 0, 0, 3, {28}},
        {6, 2, 6, 2, {}},
        {8, 5, 0, 2, {28}},
        {8, 6, 8, 6, {}},
        // Rows whose values change with left and right do nothing when confirmed.
        {4, 0, 4, 0, {}},
        {4, 6, 4, 6, {}},
        {5, 0, 5, 0, {}},
        {5, 5, 5, 5, {}},
        {7, 0, 7, 0, {}},
        {7, 9, 7, 9, {}},
        // The gamepad's directions cannot be rebound.
        {3, 0, 3, 0, {}},
        {3, 3, 3, 3, {}},
    };
    open_in();
    for (const auto& m : level) {
        EXPECT_EQ(confirm(m.page, m.row), m.sounds) << m.page << "/" << m.row;
        expect_at(m.to_page, m.to_row, std::to_string(m.page) + "/" + std::to_string(m.row));
        // After the script has run, selecting must be 0, whether the row led somewhere or not.
        EXPECT_DOUBLE_EQ(menu()->selecting, 0);
    }

    // On the map, row 3 of page 0 is the save, so leaving sits on row 4. Answering no on page 6
    // therefore returns to row 4 here, where a level returns to row 3.
    const Move on_map[] = {{0, 4, 6, 0, {28}}, {6, 0, 0, 4, {28}}, {0, 1, 1, 0, {28}}};
    // The level's menu is removed first, so that the next opening makes a new one for the map.
    menu()->instance_destroy();
    open_in(rooms::Map);
    for (const auto& m : on_map) {
        EXPECT_EQ(confirm(m.page, m.row), m.sounds) << "map " << m.page << "/" << m.row;
        expect_at(m.to_page, m.to_row,
                  "map " + std::to_string(m.page) + "/" + std::to_string(m.row));
    }
}

// Opening a skin list has to put the cursor on the skin in use, which is kept in a different
// global for each of the lists checked with a value here.
TEST_F(MenuPagesTest, ExtrasOpenTheListsOnTheSkinInUseAndTheCodePage) {
    open_in();
    global.skin = 5;
    global.skingnat = 2;
    global.skincheckpoint = 12;
    // Pairs of list and expected cursor: 5, 2 and 12 are the globals set above, and list 3 starts
    // at 0.
    const std::pair<int, double> lists[] = {{0, 5}, {1, 2}, {2, 12}, {3, 0}};
    for (const auto& [row, selection] : lists) {
        EXPECT_EQ(confirm(8, row), std::vector<int>{28});
        // The row is kept while page 9 is shown, which is what lets a back press return to the
        // same row of page 8.
        expect_at(9, row, "list " + std::to_string(row));
        EXPECT_DOUBLE_EQ(menu()->skinmenu, row);
        EXPECT_DOUBLE_EQ(menu()->skinselection, selection);
    }
    EXPECT_EQ(confirm(8, 4), std::vector<int>{28});
    expect_at(10, 4, "code page");
    EXPECT_DOUBLE_EQ(menu()->cancode, 1);
    EXPECT_DOUBLE_EQ(menu()->flash, 1);
    // The code page starts its flash together with alarm 2, which is set to 10 steps.
    EXPECT_EQ(menu()->alarm[2], 10);
}

// The stored skin index is used to pick a list entry, so a number outside the list must be pulled
// in before the list is drawn or confirmed.
TEST_F(MenuPagesTest, SkinIndexFromADamagedSaveIsBroughtIntoTheList) {
    open_in();
    // The first list runs from 0 to 23: 40 becomes 23 and -3 becomes 0, while 23 itself is left as
    // it is. A value that is not a number becomes 0.
    const std::pair<double, double> cases[] = {{40, 23}, {-3, 0}, {23, 23}, {std::nan(""), 0}};
    for (const auto& [stored, shown] : cases) {
        global.skin = stored;
        debug_log_clear();
        confirm(8, 0);
        EXPECT_DOUBLE_EQ(menu()->skinselection, shown) << stored;
        // One line is logged for a corrected value and none for a good one. A value that is not a
        // number equals nothing, so the comparison asks for the line in that case too.
        EXPECT_EQ(debug_log_lines().size(), stored == shown ? 0u : 1u) << stored;
    }
    // List 2 ends earlier, at 12, so the bound depends on the list that is opened.
    global.skincheckpoint = 99;
    confirm(8, 2);
    EXPECT_DOUBLE_EQ(menu()->skinselection, 12);
    EXPECT_EQ(menu()->list_entry(), 12);
}

TEST_F(MenuPagesTest, BackPressOfEveryPage) {
    // These rows reuse Move, but their sounds are left empty and not checked, since back_on does
    // not collect them. Page 9 returns to page 8 on the row it was opened from, and page 10 stays
    // where it is.
    const Move backs[] = {
        {1, 2, 0, 1, {}}, {2, 3, 1, 0, {}}, {3, 5, 1, 1, {}}, {4, 0, 1, 2, {}}, {5, 1, 1, 3, {}},
        {6, 1, 0, 3, {}}, {7, 2, 1, 4, {}}, {8, 1, 0, 2, {}}, {9, 3, 8, 3, {}}, {10, 4, 10, 4, {}},
    };
    open_in();
    for (const auto& b : backs) {
        back_on(b.page, b.row);
        expect_at(b.to_page, b.to_row, "back on " + std::to_string(b.page));
        steps(10);
    }
    // Page 6 answers "NO", so the level goes on; page 0 resumes.
    EXPECT_FALSE(instance_exists<oTransitionIn>());
    // Page 0 comes last because its back press closes the menu, and back_on needs an open one.
    back_on(0, 2);
    EXPECT_FALSE(instance_exists<oPause>());
}

TEST_F(MenuPagesTest, ResumeReactivatesTheRoom) {
    // The room is laid out with a block before the menu opens, so there is something for the pause
    // to switch off.
    rooms[kLevel] = test::game_room(kLevel, {placed("oBlock", 64, 64)});
    open_in();
    // Deactivated instances are not counted, so 0 means that the block is asleep and not that it
    // is lost.
    EXPECT_EQ(instance_number<oBlock>(), 0) << "deactivated";
    EXPECT_EQ(confirm(0, 0), std::vector<int>{28});
    // The script only asks for the end of the menu; the checks follow after a full step.
    steps(1);
    EXPECT_FALSE(instance_exists<oPause>());
    EXPECT_EQ(instance_number<oBlock>(), 1);
}

// The save is allowed once for each opening of the menu. The test tells a second save from none by
// deleting the file in between.
TEST_F(MenuPagesTest, MapSavesOncePerOpeningIntoTheSlotsFile) {
    open_in(rooms::Map);
    // Without a chosen slot, the entry saves nothing and says nothing of a save.
    EXPECT_EQ(confirm(0, 3), std::vector<int>{});
    EXPECT_FALSE(file_exists(file_path("kavtalv1.txt")));
    EXPECT_EQ(menu()->menu[0][4], "SAVE GAME");
    // Slots count from 0 and files from 1, so slot 2 is written to kavtalv3.txt and slot 0 to
    // kavtalv1.txt.
    choose_slot(2);
    EXPECT_EQ(confirm(0, 3), std::vector<int>{28});
    EXPECT_TRUE(file_exists(file_path("kavtalv3.txt")));
    EXPECT_EQ(menu()->menu[0][4], "GAME SAVED");
    // The mark is kept in the menu instance, so it ends with this opening and a new menu starts
    // without it.
    EXPECT_DOUBLE_EQ(menu()->saved, 1);
    expect_at(0, 3, "after the save");

    // With the file out of the way, a second save would be seen as a new file.
    ASSERT_TRUE(file_delete(file_path("kavtalv3.txt")));
    EXPECT_TRUE(confirm(0, 3).empty()) << "the second confirm is silent";
    EXPECT_FALSE(file_exists(file_path("kavtalv3.txt"))) << "and saves nothing";

    // A new opening saves again, into the file of the slot in use.
    confirm(0, 0);
    // The old menu has to be gone before open is called, or the label and the mark read below
    // could still be its own.
    steps(1);
    choose_slot(0);
    open();
    EXPECT_EQ(menu()->menu[0][4], "SAVE GAME");
    confirm(0, 3);
    EXPECT_TRUE(file_exists(file_path("kavtalv1.txt")));
    // The file of slot 2 was deleted above, so its absence shows that the new save went to the
    // slot now in use.
    EXPECT_FALSE(file_exists(file_path("kavtalv3.txt")));
}

TEST_F(MenuPagesTest, YesLeavesALevelThroughTheIrisWithTheMenuInPlace) {
    struct Case {
        std::vector<PlacedInstance> others;
        int destination;
    };
    // The contents of the level decide where the iris leads: a level with an oBonus goes to the
    // bonus shop, an empty one to the map.
    const Case cases[] = {{{}, rooms::Map}, {{placed("oBonus", 0, 0)}, rooms::BonusShop}};
    for (const auto& c : cases) {
        rooms[kLevel] = test::game_room(kLevel, c.others);
        open_in();
        // Row 1 of page 6 is the answer yes.
        EXPECT_EQ(confirm(6, 1), std::vector<int>{28});
        auto* iris = first<oTransitionIn>();
        ASSERT_NE(iris, nullptr);
        EXPECT_DOUBLE_EQ(iris->destination, c.destination);
        // Twenty steps fall inside the closing of the iris. If the menu went at once, the level
        // would be running again behind it.
        steps(20);
        EXPECT_TRUE(instance_exists<oPause>()) << "the menu stays while the iris closes";
        EXPECT_TRUE(instance_exists<oTransitionIn>());
        ASSERT_TRUE(run_until_room_entered());
        EXPECT_EQ(room(), c.destination);
        EXPECT_FALSE(instance_exists<oPause>());
    }
}

TEST_F(MenuPagesTest, YesOnTheMapRestartsTheGameSilently) {
    open_in(rooms::Map);
    // A value that differs from that of a new game and is not saved, so that its loss can be seen.
    global.tings = 55;
    EXPECT_TRUE(confirm(6, 1).empty());
    // The restart takes effect with the step, not inside the script.
    steps(1);
    EXPECT_EQ(room(), rooms::Startup);
    EXPECT_DOUBLE_EQ(global.tings, 0) << "unsaved progress is lost";
    EXPECT_FALSE(instance_exists<oPause>());
}

// The title menu and the pause menu hand an angle to each other, so the options page can close
// without the picture jumping.
TEST_F(MenuPagesTest, OptionsBackInTheTitleRoomReturnsToTheTitleMenu) {
    rooms[rooms::Menu] = test::game_room(rooms::Menu, {placed("oMenu", 0, 0)});
    enter(rooms::Menu);
    steps(60);
    // An angle other than the one set on the pause menu below, so that the final value can only
    // have come from there.
    first<oMenu>()->rotate = -12;
    first<oMenu>()->rotatespeed =
        0; // its own turn stands still: the angle handed back is seen as it is
    open();
    // The title menu is not active while the options are open, and it must be back as a single
    // instance afterwards.
    EXPECT_EQ(instance_number<oMenu>(), 0);
    menu()->menutype = 1;
    menu()->rotate = -100.5;
    EXPECT_EQ(confirm(1, 5), std::vector<int>{28});
    steps(1);
    EXPECT_FALSE(instance_exists<oPause>());
    ASSERT_EQ(instance_number<oMenu>(), 1);
    EXPECT_DOUBLE_EQ(first<oMenu>()->rotate, -100.5);
}

// Leaves one page after another and compares the whole file each time. That shows both what a page
// writes and that it leaves the sections of the other pages alone.
TEST_F(MenuPagesTest, EachPageWritesItsSectionWhenLeft) {
    open_in();
    global.key_left = 65;
    global.key_crouch_right = 13;
    back_on(2, 4);
    // The keys stand in the order in which the page writes them. Two of them carry the values
    // changed above, 65 and 13, and the rest are defaults.
    const std::string controls =
        "[controls]\r\n" + ini_line("left", "65") + ini_line("right", "39") + ini_line("up", "38") +
        ini_line("down", "40") + ini_line("fist", "88") + ini_line("jump", "90") +
        ini_line("run", "67") + ini_line("special", "86") + ini_line("crouch_left", "65") +
        ini_line("crouch_right", "13");
    EXPECT_EQ(options_text(), controls);

    global.joystick_fist = 32770;
    back_on(3);
    const std::string joystick = "[joystick]\r\n" + ini_line("jump", "32769") +
                                 ini_line("fist", "32770") + ini_line("run", "32776") +
                                 ini_line("special", "32770") + ini_line("crouch_left", "32773") +
                                 ini_line("crouch_right", "32774");
    // A new section is added behind the existing one, so the expected text grows by a piece for
    // each page left.
    EXPECT_EQ(options_text(), controls + joystick);

    global.volume_music = 0.45;
    global.volume_effects = 1;
    global.ting_sound = 3;
    global.skid_sound = 0;
    // The index starts at 20 on purpose, to show that leaving the page works it out anew from the
    // style: 20 + 3 = 23.
    global.tingSoundIndex = 20;
    back_on(4);
    EXPECT_DOUBLE_EQ(global.tingSoundIndex, 23)
        << "the ting follows the style once the page is left";
    const std::string sound = ini_line("volume_music", "0.45") + ini_line("volume_effects", "1") +
                              ini_line("ting_sound", "3") + ini_line("talk_sounds", "0") +
                              ini_line("win_sound", "0") + ini_line("fist_sound", "0") +
                              ini_line("skid_sound", "0");
    // Pages 4, 5 and 7 share the section [options], so its heading appears once and later pages
    // add their keys below it.
    EXPECT_EQ(options_text(), controls + joystick + "[options]\r\n" + sound);

    // The two ratios are set apart to show which one is stored: the file gets aspectratio_OPTIONS,
    // here 0, and not the ratio in force.
    global.aspectratio = 1;
    global.aspectratio_OPTIONS = 0;
    global.camera_speed = 0.03;
    global.screensize = 1;
    back_on(5);
    const std::string view = ini_line("camera_speed", "0.03") + ini_line("camera_type", "0") +
                             ini_line("fullscreen", "0") + ini_line("aspectratio", "0") +
                             ini_line("screensize", "1") + ini_line("viewbob", "0");
    EXPECT_EQ(options_text(), controls + joystick + "[options]\r\n" + sound + view);

    global.style_heli = 1;
    global.timer_decimals = 2;
    back_on(7);
    const std::string other = ini_line("style_run", "0") + ini_line("style_heli", "1") +
                              ini_line("font_style", "0") + ini_line("quick_respawn", "0") +
                              ini_line("timer_decimals", "2") + ini_line("autosave", "1") +
                              ini_line("skin_effects", "1") + ini_line("timer_mode", "0") +
                              ini_line("animated_menus", "1") + ini_line("shop_bonuses", "1");
    EXPECT_EQ(options_text(), controls + joystick + "[options]\r\n" + sound + view + other);

    // Leaving a page again rewrites its keys in place.
    global.ting_sound = 0.5;
    global.tingSoundIndex = 23;
    back_on(4);
    EXPECT_DOUBLE_EQ(global.tingSoundIndex, 23) << "no style of that number";
    EXPECT_NE(options_text().find(ini_line("ting_sound", "0.50")), std::string::npos);
}

// A reset acts on the running game, on globals, gains, window and font alike, but writes nothing.
// The file changes when the page is left.
TEST_F(MenuPagesTest, ResetsChangeTheGlobalsAtOnceAndLeaveTheFileAlone) {
    open_in();
    // Every binding and option away from its default.
    global.key_left = 1, global.key_right = 2, global.key_up = 3, global.key_down = 4,
    global.key_jump = 5;
    global.key_fist = 6, global.key_action = 7, global.key_special = 8, global.key_crouch_left = 9;
    global.key_crouch_right = 10;
    global.joystick_jump = 32772, global.joystick_fist = 32772, global.joystick_action = 32772;
    global.joystick_special = 32772, global.joystick_crouch_left = 32772,
    global.joystick_crouch_right = 32772;
    // The index 24 fits style 4, as 20 + 4, and is checked again after the resets.
    global.volume_music = 0.1, global.volume_effects = 0.2, global.ting_sound = 4,
    global.talk_sounds = 2;
    global.win_sound = 1, global.fist_sound = 1, global.skid_sound = 0, global.tingSoundIndex = 24;
    global.camera_speed = 0.02, global.camera_type = 1, global.fullscreen = 1,
    global.aspectratio_OPTIONS = 0;
    global.screensize = 0, global.viewbob = 1, global.aspectratio = 0;
    global.style_run = 1, global.style_heli = 1, global.font_style = 1, global.quick_respawn = 1;
    global.timer_decimals = 2, global.autosave = 0, global.skin_effects = 0, global.timer_mode = 1;
    global.animated_menus = 0, global.shop_bonuses = 0;
    // The window and the gains are moved along with the globals, so that the checks below show the
    // reset being applied and not just stored. The effects volume goes to group 0 and the music
    // volume to group 1.
    window_set_fullscreen(true);
    audio_group_set_gain(0, 0.2, 0);
    audio_group_set_gain(1, 0.1, 0);
    // Kept to show that resetting the font style puts another font in its place.
    const int old_font = global.font_small;

    // The reset row has a different place on each page: 10, 10, 7, 6 and 10. Each of these plays
    // sound 40.
    EXPECT_EQ(confirm(2, 10), std::vector<int>{40});
    EXPECT_EQ(confirm(3, 10), std::vector<int>{40});
    EXPECT_EQ(confirm(4, 7), std::vector<int>{40});
    EXPECT_EQ(confirm(5, 6), std::vector<int>{40});
    EXPECT_EQ(confirm(7, 10), std::vector<int>{40});
    EXPECT_FALSE(options_exist());

    // A fresh Globals holds the defaults, so the values need not be repeated here.
    const Globals d;
    // Pointers to members let one check compare the same field in both objects. A new option has
    // to be added to this list to be covered.
    for (auto m : {&Globals::key_left,
                   &Globals::key_right,
                   &Globals::key_up,
                   &Globals::key_down,
                   &Globals::key_jump,
                   &Globals::key_fist,
                   &Globals::key_action,
                   &Globals::key_special,
                   &Globals::key_crouch_left,
                   &Globals::key_crouch_right,
                   &Globals::joystick_jump,
                   &Globals::joystick_fist,
                   &Globals::joystick_action,
                   &Globals::joystick_special,
                   &Globals::joystick_crouch_left,
                   &Globals::joystick_crouch_right,
                   &Globals::volume_music,
                   &Globals::volume_effects,
                   &Globals::ting_sound,
                   &Globals::talk_sounds,
                   &Globals::win_sound,
                   &Globals::fist_sound,
                   &Globals::skid_sound,
                   &Globals::camera_speed,
                   &Globals::camera_type,
                   &Globals::fullscreen,
                   &Globals::aspectratio_OPTIONS,
                   &Globals::screensize,
                   &Globals::viewbob,
                   &Globals::style_run,
                   &Globals::style_heli,
                   &Globals::font_style,
                   &Globals::quick_respawn,
                   &Globals::timer_decimals,
                   &Globals::autosave,
                   &Globals::skin_effects,
                   &Globals::timer_mode,
                   &Globals::animated_menus,
                   &Globals::shop_bonuses})
        EXPECT_DOUBLE_EQ(global.*m, d.*m);
    // The loop compares against Globals itself and would follow a changed default, so two defaults
    // are also pinned as plain numbers.
    EXPECT_DOUBLE_EQ(global.key_jump, 90);
    EXPECT_DOUBLE_EQ(global.joystick_action, 32776);
    EXPECT_DOUBLE_EQ(global.aspectratio, 0) << "the ratio in force stays";
    EXPECT_DOUBLE_EQ(global.tingSoundIndex, 24) << "the ting follows only when the page is left";
    // One sound from each group: the gains were 0.2 and 0.1, and both must be back at 0.5.
    EXPECT_NEAR(gain_of(20), 0.5, 1e-9);
    EXPECT_NEAR(gain_of(252), 0.5, 1e-9);
    EXPECT_FALSE(window_get_fullscreen());
    // The reset picks the window size by aspectratio, which is still 0. The stored choice is back
    // at its default already but does not count yet; 960 to 720 is 4 to 3.
    EXPECT_EQ(window_get_width(), 960) << "size 2 of the ratio in force, 4:3";
    EXPECT_EQ(window_get_height(), 720);
    EXPECT_NE(global.font_small, old_font);
    // Builds the plain font again from its sprite for comparison. The handles differ, so the image
    // behind one letter is compared.
    const int plain = font_add_sprite(spr_font_small, 33, true, -4);
    EXPECT_EQ(font_get(global.font_small).glyph('A').image, font_get(plain).glyph('A').image);

    // The file holds the defaults only once the pages are left; a reset keeps what it holds.
    back_on(4);
    const std::string stored = options_text();
    // The volume now differs from the file, and the reset that follows must still leave the stored
    // text as it was.
    global.volume_music = 0.9;
    confirm(4, 7);
    EXPECT_EQ(options_text(), stored);
}

} // namespace
} // namespace kv
