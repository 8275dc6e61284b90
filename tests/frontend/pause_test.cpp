// The pause menu object: its tables in a level, on the map and in the title room, the frozen
// world, the sounds it stops, and the fist's skin when it closes.
#include "effects/background.h"
#include "frontend/menu_scripts.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "level/rings/furniture.h"
#include "level/scenery/dark.h"
#include "pause_fixture.h"
#include "platforms/paint_platform.h"
#include "story/transition.h"

namespace kv {
namespace {

using test::PauseTest;
using test::placed;

using Rows = std::vector<std::string>;

// Checks the tables for three rooms first, then every page, the name lists and the starting values
// in one level menu. The title room gets the same first and exit pages as a level; only the map
// has the extra save row and its own exit wording.
TEST_F(PauseTest, PagesInALevelOnTheMapAndInTheTitleRoom) {
    struct Case {
        int room;
        double map;
        Rows page0;
        std::string exit_title;
        // Rows count from 0 below the title, so this is the number of entries less two: five
        // entries give 3, the map's six give 4.
        int last_row;
    };
    const Case cases[] = {
        {kLevel,
         0,
         {"GAME PAUSED", "RESUME GAME", "OPTIONS", "EXTRAS", "EXIT LEVEL"},
         "EXIT LEVEL?",
         3},
        {rooms::Map,
         1,
         {"GAME PAUSED", "RESUME GAME", "OPTIONS", "EXTRAS", "SAVE GAME", "MAIN MENU"},
         "EXIT TO MAIN MENU?",
         4},
        {rooms::Menu,
         0,
         {"GAME PAUSED", "RESUME GAME", "OPTIONS", "EXTRAS", "EXIT LEVEL"},
         "EXIT LEVEL?",
         3},
    };
    for (const auto& c : cases) {
        oPause* m = open_in(c.room);
        EXPECT_DOUBLE_EQ(m->map, c.map) << c.room;
        EXPECT_EQ(m->menu[0], c.page0) << c.room;
        EXPECT_EQ(m->menu[6], (Rows{c.exit_title, "NO", "YES"})) << c.room;
        EXPECT_EQ(m->last_row(), c.last_row) << c.room;
        // menu() returns the first oPause found, so each case removes its own before the next room
        // is entered.
        m->instance_destroy();
        steps(1);
    }

    oPause* m = open_in();
    // Both binding pages share this order, and a row's place picks the binding: the input tests
    // reach JUMP as row 4, FIST as row 5 and the reset as row 10. Inserting a row here shifts
    // them.
    const Rows bindings = {"LEFT",
                           "RIGHT",
                           "UP",
                           "DOWN",
                           "JUMP",
                           "FIST",
                           "RUN",
                           "ACTION",
                           "CROUCH LEFT",
                           "CROUCH RIGHT",
                           "RESET TO DEFAULT",
                           "BACK"};
    Rows keyboard = {"KEYBOARD SETUP"}, gamepad = {"GAMEPAD SETUP"};
    keyboard.insert(keyboard.end(), bindings.begin(), bindings.end());
    gamepad.insert(gamepad.end(), bindings.begin(), bindings.end());
    // Entries 0 and 6 are copied from the menu itself because they depend on the room and were
    // checked above; the other nine are compared in full.
    const std::vector<Rows> pages = {
        m->menu[0],
        {"OPTIONS", "KEYBOARD SETUP", "GAMEPAD SETUP", "SOUND SETTINGS", "VIEW SETTINGS",
         "OTHER SETTINGS", "BACK"},
        keyboard,
        gamepad,
        {"SOUND SETTINGS", "MUSIC VOLUME", "SOUND EFFECTS VOLUME", "TING SOUND STYLE",
         "DIALOGUE SOUND STYLE", "VICTORY JINGLE STYLE", "FIST SOUND STYLE", "SKID SOUND EFFECT",
         "RESET TO DEFAULT", "BACK"},
        {"VIEW SETTINGS", "CAMERA PAN SPEED", "CAMERA STYLE", "ASPECT RATIO", "RESOLUTION",
         "FULLSCREEN", "VIEW BOB ON PLATFORMS", "RESET TO DEFAULT", "BACK"},
        m->menu[6],
        {"OTHER SETTINGS", "HELICOPTER STYLE", "RUN STYLE", "FONT STYLE", "QUICK RESPAWN",
         "AUTOSAVE ON MAP", "SKIN EFFECTS", "TIMER IN EVERY LEVEL", "TIMER DECIMALS",
         "ANIMATED MENUS", "SHOP BONUSES", "RESET TO DEFAULT", "BACK"},
        {"EXTRAS", "KAVLIN SKIN", "VIMBO SKIN", "CHECKPOINT SKIN", "ACHIEVEMENTS", "ENTER CODE",
         "BACK"},
        {"SKIN SELECTION"},
        {"ENTER CODE"},
    };
    EXPECT_EQ(m->menu, pages);
    // Pages 9 and 10 hold a title and no rows, so one entry less two gives -1.
    const int last_rows[] = {3, 5, 11, 11, 8, 7, 1, 11, 5, -1, -1};
    // last_row() answers for the current page, so the page is set directly. No step runs in
    // between, so the menu never acts on these pages.
    for (int p = 0; p <= 10; ++p) {
        m->menutype = p;
        EXPECT_EQ(m->last_row(), last_rows[p]) << p;
    }
    m->menutype = 0;

    EXPECT_EQ(m->ting_sound, (std::array<std::string, 5>{"NEW", "PS1", "PC", "JAGUAR", "JPN"}));
    EXPECT_EQ(m->talk_sound, (std::array<std::string, 3>{"VOICE", "BEEP", "OFF"}));
    // Index 23 is also where the input test sees a damaged skin number of 57 clamped.
    EXPECT_EQ(m->skinname[0], "KAVLIN");
    EXPECT_EQ(m->skinname[15], "FKAVKENSTEIN'S MONSTER");
    EXPECT_EQ(m->skinname[23], "HD KAVLIN");
    EXPECT_EQ(m->skinname_vimbo[4], "DARK GNATRIX");
    EXPECT_EQ(m->skinname_save[0], "CLASSIC");
    EXPECT_EQ(m->skinname_save[12], "SNES");
    std::string letters;
    for (const auto& l : m->letter)
        letters += l;
    // 26 letters, ten digits and two marks make indices 0 to 37, which is why the pad's step down
    // from A lands on 37. Joining checks the order, not how the text is split between entries.
    EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890?!");
    EXPECT_EQ(m->achi_des[0], "COMPLETE ALL VERDANT JUNGLE\nLEVELS");
    EXPECT_EQ(m->achi_des[23],
              "DEFEAT BRASSOLO WITHOUT DAMAGING HIM\nAT ALL DURING THE CHASE SECTION");
    EXPECT_EQ(m->achi_des[37], "GET ALL THE ACHIEVEMENTS");
    for (const auto& d : m->achi_des)
        EXPECT_FALSE(d.empty());

    // Every opening starts the same way.
    EXPECT_DOUBLE_EQ(m->depth, -101);
    // open() runs no step, so these are the values left by creating the menu, before its step can
    // change them.
    EXPECT_DOUBLE_EQ(m->menupos, 0);
    EXPECT_DOUBLE_EQ(m->selecting, 0);
    EXPECT_DOUBLE_EQ(m->skinmenu, 0);
    EXPECT_DOUBLE_EQ(m->saved, 0);
    EXPECT_EQ(m->code, (std::array<std::string, 8>{"-", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_DOUBLE_EQ(m->flash, 1);
    EXPECT_DOUBLE_EQ(m->cancode, 0);
    EXPECT_EQ(m->coderesult, "");
    EXPECT_EQ(m->v_offset, 0);
    EXPECT_EQ(m->palette_swap_sampler, 0);
    EXPECT_GE(m->texture_palette, 0);
}

// While the menu is open the world stands still, the darkness with it, but the controller, the
// parallax background behind the menu and an iris made meanwhile go on.
TEST_F(PauseTest, TheWorldStandsStillButTheControllerAndANewIrisGoOn) {
    rooms[kLevel] =
        test::game_room(kLevel, {placed("oGlimmet", 100, 100), placed("oPaintplatform", 200, 200),
                                 placed("oBackground", 0, 0), placed("oDark", 0, 0)});
    enter(kLevel);
    steps(60);
    // Ids are kept rather than pointers because the frozen instances can't be found while the menu
    // is open; they are looked up again after it closes.
    const int glimmet = first<oGlimmet>()->id, platform = first<oPaintplatform>()->id;
    const int background = first<oBackground>()->id, dark = first<oDark>()->id;
    const float glimmet_y = first<oGlimmet>()->y;
    open();
    EXPECT_EQ(instance_find(glimmet), nullptr);
    EXPECT_EQ(instance_find(platform), nullptr);
    EXPECT_EQ(instance_find(dark), nullptr);
    EXPECT_NE(instance_find(background), nullptr);
    global.screenShake = 5;
    // Thirty steps are ample for an alarm of 2. If the controller stood still too, the shake would
    // stay at 5.
    game()->alarm[3] = 2;
    steps(30);
    EXPECT_DOUBLE_EQ(global.screenShake, 0) << "the controller's alarms run";
    transition_in(kLevel);
    const double radius = first<oTransitionIn>()->radius;
    steps(5);
    EXPECT_LT(first<oTransitionIn>()->radius, radius) << "an iris made during the pause closes";
    first<oTransitionIn>()->instance_destroy();

    // Called directly instead of through a key, so no step passes between closing and the height
    // check below; a falling glimmet would otherwise have moved already.
    menu_pause(*menu()); // row 0: resume
    auto* g = instance_find<oGlimmet>(glimmet);
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->y, glimmet_y) << "it did not fall while the menu was open";
    // The alarm should read 299. The 35 steps spent in the menu are not counted; had the platform
    // kept running, it would read 264.
    steps(1);
    auto* p = instance_find<oPaintplatform>(platform);
    ASSERT_NE(p, nullptr);
    // 60 steps of the room before the pause, one after it.
    EXPECT_EQ(p->alarm[0], 360 - 61);
}

// The sounds are started looping, so none can end by itself and a missing one was stopped by
// opening the menu. The whole list of playing sounds is compared, so any extra sound fails the
// test as well.
TEST_F(PauseTest, OpeningStopsTheListedSoundsOnly) {
    enter(kLevel);
    steps(60);
    for (int snd : {snd_plum_raft, snd_plum2_raft, snd_rumble, snd_sparkle_shot_loop, snd_loop,
                    snd_moth_rules_wing, snd_walk_loop, snd_train_loop, snd_heli, snd_run,
                    snd_fist_charge, snd_flames, snd_ting0})
        audio_play_sound(snd, 1, true);
    open();
    std::vector<int> playing;
    for (const auto& v : audio_debug_playing())
        playing.push_back(v.sound);
    EXPECT_EQ(playing, std::vector<int>{snd_ting0});
}

TEST_F(PauseTest, ClosingGivesTheFistTheSpriteOfTheChosenSkin) {
    struct Case {
        double skin, skin_effects, paintfist;
        // The sprite expected after closing; -2 is a marker of this table meaning the fist keeps
        // the sprite it had before the menu opened.
        int sprite;
    };
    const Case cases[] = {
        {2, 1, 0, 66},                 // a skin with a fist of its own
        {14, 1, 0, 61}, {2, 0, 0, -2}, // no skin effects: the fist keeps its sprite
        {2, 1, 1, -2},                 // the paint fist keeps its own look
        {40, 1, 0, -2},                // a skin number outside the table
    };
    for (const auto& c : cases) {
        enter(kLevel);
        steps(60);
        // Each case starts from plain settings, since the one before leaves its own behind, such
        // as paintfist at 1.
        global.skin = 0;
        global.skin_effects = 1;
        global.paintfist = 0;
        auto* fist = instance_create_layer<oFist>(50, 50, "Instances");
        const int id = fist->id, before = fist->sprite_index;
        open();
        // Changed only while the menu is open, so a new sprite can come only from closing it. For
        // example, skin 2 with effects on and no paint fist gives 66, while skin 40 leaves the
        // sprite as it was.
        global.skin = c.skin;
        global.skin_effects = c.skin_effects;
        global.paintfist = c.paintfist;
        menu_pause(*menu());
        fist = instance_find<oFist>(id);
        ASSERT_NE(fist, nullptr);
        EXPECT_EQ(fist->sprite_index, c.sprite == -2 ? before : c.sprite)
            << c.skin << " " << c.skin_effects << " " << c.paintfist;
    }
}

} // namespace
} // namespace kv
