// The title menu: the opening and its skip, the cursor and the naming, the slot page's actions,
// the new game and the fade between pages, the options and the views; and its drawing.
#include "common/temp_folder.h"
#include "engine/core/system.h"
#include "engine/readers/file_writer.h"
#include "engine/readers/files.h"
#include "front_end_fixture.h"
#include "frontend/pause.h"
#include "ids/sounds.h"
#include "kavlin_data_dir.h"
#include "save/save.h"
#include "story/transition.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace kv {
namespace {

using test::FrontEndTest;
using namespace test;

TEST_F(FrontEndTest, TheOpeningEndsByItselfOrAtTheSkipWhichDoesNothingElse) {
    enter_title();
    oMenu* m = first<oMenu>();
    steps(208);
    EXPECT_EQ(m->drawStart, 0);
    steps(1); // alarm 0 in step 160 sets alarm 1, which fires 49 steps later (a lower alarm)
    EXPECT_EQ(m->drawStart, 1);
    EXPECT_TRUE(audio_is_playing(mus_title));

    restart_game();
    enter_title();
    m = first<oMenu>();
    steps(30);
    press(kEnter);
    EXPECT_EQ(m->drawStart, 1);
    EXPECT_EQ(m->transition, 0);
    EXPECT_EQ(m->menutype, 0);
    EXPECT_FALSE(audio_is_playing(mus_logo));
    EXPECT_TRUE(audio_is_playing(mus_title));
    EXPECT_EQ(m->alarm[0], -1);
    EXPECT_EQ(m->alarm[1], -1);
    // The resting state: one whole logo at 72, no halves, the figure at rest holding frame 16.
    ASSERT_EQ(instance_number<oMenu_logo_full>(), 1);
    EXPECT_EQ(first<oMenu_logo_full>()->y, 72);
    EXPECT_EQ(first<oMenu_logo_full>()->x, 160);
    EXPECT_EQ(instance_number<oMenu_logo_part>(), 0);
    oMenu_Body* b = first<oMenu_Body>();
    EXPECT_EQ(b->y, 111);
    EXPECT_EQ(b->image_index, 16);
    EXPECT_EQ(b->alarm[0], 200);
    EXPECT_EQ(b->gravity, 0);
}

TEST_F(FrontEndTest, AConfirmInTheStepOfTheOpeningsEndActsOnTheMainPage) {
    enter_title();
    steps(208);
    // Step 209: alarm 1 sets drawStart before the step, so the press is START GAME, not a skip.
    press(kEnter);
    oMenu* m = first<oMenu>();
    EXPECT_EQ(m->transition, 1);
    EXPECT_EQ(m->transType, 1);
}

TEST_F(FrontEndTest, HeldDirectionsRepeatEveryTenStepsAndOnlyTheLettersWrap) {
    oMenu* m = title_ready();
    m->menupos = 1;
    input().key_down(kUp);
    steps(1);
    EXPECT_EQ(m->menupos, 0);
    steps(30);
    EXPECT_EQ(m->menupos, 0); // no wrap to LEVEL EDITOR
    input().key_up(kUp);
    steps(10);
    input().key_down(kDown);
    steps(1);
    EXPECT_EQ(m->menupos, 1);
    steps(9);
    EXPECT_EQ(m->menupos, 1);
    steps(1);
    EXPECT_EQ(m->menupos, 2);
    steps(40);
    EXPECT_EQ(m->menupos, 3);
    input().key_up(kDown);
    steps(10);

    m->menutype = 1;
    m->naming = 1;
    m->letterindex = 37;
    input().key_down(kUp);
    steps(1);
    EXPECT_EQ(m->letterindex, 0);
    input().key_up(kUp);
    steps(10);
    input().key_down(kDown);
    steps(1);
    EXPECT_EQ(m->letterindex, 37);
    input().key_up(kDown);
}

TEST_F(FrontEndTest, NamingTakesLettersAndMarksOnlyAndEndsOnTheModePage) {
    oMenu* m = title_ready();
    press(kEnter); // START GAME
    steps(30);
    ASSERT_EQ(m->menutype, 1);
    press(kEnter); // SLOT 1, empty
    ASSERT_EQ(m->naming, 1);
    // Enter, Space and Escape type nothing and neither confirm nor go back; other characters
    // enter nothing either.
    for (auto [key, ch] : std::vector<std::pair<int, char32_t>>{
             {kEnter, U'\r'}, {32, U' '}, {kEscape, 27}, {49, U'#'}}) {
        type(key, ch);
        EXPECT_EQ(m->naming, 1);
        EXPECT_EQ(m->actualindex, 0);
    }
    type('K', U'k'); // lower case enters its capital
    type('1', U'?');
    EXPECT_EQ(m->actualname[0], "K");
    EXPECT_EQ(m->actualname[1], "?");
    EXPECT_EQ(m->letterindex, 0);
    EXPECT_EQ(m->flash, 0);
    pad_press(kFace1); // without a pad this is nothing
    EXPECT_EQ(m->actualindex, 2);
    type('1', U'!');
    EXPECT_EQ(m->naming, 0);
    EXPECT_EQ(m->menutype, 2);
    EXPECT_EQ(m->menupos, 1); // CLASSIC
    EXPECT_EQ(m->saveslot, 0);
    press(kEscape);
    EXPECT_EQ(m->menutype, 2); // the back press does nothing on the mode page
}

TEST_F(FrontEndTest, TheLastCharacterTypedBeforeNamingIsEnteredByTheFirstKey) {
    oMenu* m = title_ready();
    press(kEnter);
    steps(30);
    // The jump key Z chooses the slot and leaves its character behind.
    type('Z', U'z');
    ASSERT_EQ(m->naming, 1);
    press(kDown); // an arrow key: it enters the stale Z
    EXPECT_EQ(m->actualname[0], "Z");
    EXPECT_EQ(m->actualindex, 1);
}

TEST_F(FrontEndTest, TheGamepadConfirmsAndGoesBackWhileNamingAndBackDiscardsTheName) {
    connect_pad();
    oMenu* m = title_ready();
    pad_press(kFace1);
    steps(30);
    pad_press(kFace1);
    ASSERT_EQ(m->naming, 1);
    pad_press(kFace1); // the offered A
    type('B', U'b');
    EXPECT_EQ(m->actualname[0], "A");
    EXPECT_EQ(m->actualname[1], "B");
    pad_press(kFace2);
    EXPECT_EQ(m->naming, 0);
    EXPECT_EQ(m->actualindex, 0);
    EXPECT_EQ(m->actualname[0], "");
    EXPECT_EQ(m->actualname[1], "");
    EXPECT_EQ(m->flash, 1);
    EXPECT_EQ(m->alarm[2], -1);
    EXPECT_EQ(m->menutype, 1);
}

TEST_F(FrontEndTest, ANewGameWritesTheSlotAndGoesToTheIntro) {
    struct Case {
        double mode;
        double health;
    };
    for (const Case c : {Case{1, 3}, Case{2, 1}}) {
        restart_game();
        oMenu* m = title_ready();
        m->menutype = 2;
        m->saveslot = 1;
        m->actualname = {"K", "A", "V"};
        m->menupos = c.mode;
        press(kEnter);
        EXPECT_EQ(global.gamemode, c.mode);
        EXPECT_EQ(global.currentsaveslot, 1);
        EXPECT_TRUE(global.slotchosen);
        EXPECT_FALSE(audio_is_playing(mus_title));
        EXPECT_TRUE(instance_exists<oTransitionIn>());
        EXPECT_EQ(first<oTransitionIn>()->destination, rooms::Intro);
        // The file holds the mode and, for DEMISE, the health limit of 1 already.
        global.gamemode = 0;
        global.healthMax = 3;
        global.savename = {};
        load_game(slot_file(1));
        EXPECT_EQ(global.gamemode, c.mode);
        EXPECT_EQ(global.healthMax, c.health);
        EXPECT_EQ(global.savename[0] + global.savename[1] + global.savename[2], "KAV");
        EXPECT_TRUE(run_until_room_entered());
        EXPECT_EQ(room(), rooms::Intro);
    }
}

TEST_F(FrontEndTest, AUsedSlotLoadsAndGoesToTheMap) {
    global.tings = 77;
    save_game(slot_file(2));
    global.tings = 0;
    oMenu* m = title_ready();
    EXPECT_EQ(m->saveused[2], 1);
    m->menutype = 1;
    m->menupos = 2;
    press(kEnter);
    EXPECT_EQ(global.tings, 77);
    EXPECT_EQ(global.currentsaveslot, 2);
    EXPECT_TRUE(global.slotchosen);
    EXPECT_FALSE(audio_is_playing(mus_title));
    EXPECT_TRUE(run_until_room_entered());
    EXPECT_EQ(room(), rooms::Map);
}

TEST_F(FrontEndTest, ADamagedSlotIsShownAsSuchAndANewGameTakesItOnlyOnceItIsKept) {
    auto put = [this](const std::string& name, const std::string& bytes) {
        wait_for_file_writes();
        std::ofstream(file_path(name), std::ios::binary) << bytes;
    };
    auto bytes = [this](const std::string& name) {
        wait_for_file_writes();
        std::ifstream in(file_path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string damaged = "920100002600";
    put(slot_file(0), damaged);
    put(slot_file(1), damaged);
    // Slot 1 cannot be kept aside: every name for its copy holds another.
    put(slot_file(0) + ".damaged", "");
    for (int n = 2; n <= 1000; ++n)
        put(slot_file(0) + ".damaged." + std::to_string(n), "");

    oMenu* m = title_ready();
    const std::string unread =
        "-  DAMAGED\n   COPIED ON CHOOSING TO\n   " + folder_for_menu(file_path(""));
    EXPECT_EQ(m->savedetails[0], unread);
    EXPECT_EQ(m->savedetails[1], unread);
    EXPECT_EQ(m->saveused[0], 0);
    m->menutype = 1;
    m->menupos = 0;
    press(kEnter);
    EXPECT_EQ(m->naming, 0) << "no new game while the copy cannot be kept";
    EXPECT_EQ(bytes(slot_file(0)), damaged);
    EXPECT_EQ(m->savedetails[0], unread);

    steps(12);
    m->menupos = 1;
    press(kEnter);
    EXPECT_EQ(m->naming, 1);
    EXPECT_EQ(bytes(slot_file(1) + ".damaged"), damaged);
    EXPECT_EQ(bytes(slot_file(1)), damaged) << "in place until the new game's file replaces it";
    EXPECT_EQ(m->savedetails[1], "-  EMPTY");
    for (int i = 0; i < 3; ++i)
        type('A', U'a');
    ASSERT_EQ(m->menutype, 2);
    ASSERT_EQ(m->menupos, 1);
    press(kEnter); // CLASSIC
    global.gamemode = 0;
    load_game(slot_file(1));
    EXPECT_EQ(global.gamemode, 1);
    EXPECT_EQ(bytes(slot_file(1) + ".damaged"), damaged);
    EXPECT_FALSE(file_exists(file_path(slot_file(1) + ".damaged.2"))) << "one copy";
}

// A slot whose file is gone while its damaged copy is there says where the copy is.
TEST_F(FrontEndTest, AnEmptySlotWithADamagedCopyNamesTheCopysFolder) {
    wait_for_file_writes();
    std::ofstream(file_path(slot_file(2) + ".damaged"), std::ios::binary) << "920100002600";
    oMenu* m = title_ready();
    EXPECT_EQ(m->savedetails[0], "-  EMPTY");
    EXPECT_EQ(m->savedetails[2],
              "-  EMPTY\n   DAMAGED COPY KEPT IN\n   " + folder_for_menu(file_path("")));
    EXPECT_EQ(m->saveused[2], 0);
}

TEST_F(FrontEndTest, EraseModeDeletesAUsedSlotAndIsLeftByAnySlotBackOrTheBackPress) {
    save_game(slot_file(0));
    oMenu* m = title_ready();
    m->menutype = 1;
    m->menupos = 3;
    press(kEnter); // ERASE
    EXPECT_EQ(m->eraser, 1);
    m->menupos = 0;
    press(kEnter);
    EXPECT_FALSE(file_exists(file_path(slot_file(0))));
    EXPECT_EQ(m->savedetails[0], "-  EMPTY");
    EXPECT_EQ(m->saveused[0], 0);
    EXPECT_EQ(m->eraser, 0);
    EXPECT_EQ(m->naming, 0);

    for (int leave : {1, 2, 3}) { // an empty slot, BACK, the back press
        steps(40);
        m->menutype = 1;
        m->eraser = 1;
        m->menupos = leave == 1 ? 1 : 4;
        press(leave == 3 ? kEscape : kEnter);
        if (leave == 1) {
            EXPECT_EQ(m->eraser, 0);
            EXPECT_EQ(m->naming, 0);
        } else {
            steps(12);
            EXPECT_EQ(m->menutype, 0) << leave;
            EXPECT_EQ(m->eraser, 0) << leave;
        }
    }
}

TEST_F(FrontEndTest, TheFadeRisesChangesThePageUnderBlackAndGivesInputBack) {
    oMenu* m = title_ready();
    press(kEnter); // step t
    std::vector<double> alpha;
    for (int i = 1; i <= 24; ++i) {
        steps(1);
        alpha.push_back(m->transAlpha);
        if (i == 10) {
            EXPECT_EQ(m->menutype, 0);
        }
        if (i == 11) {
            EXPECT_EQ(m->menutype, 1);
            EXPECT_FALSE(first<oMenu_Body>()->visible);
        }
        // Alarm 4, set by alarm 3 before its turn, runs from the next step: the fade-in takes
        // steps t+12 to t+21 and input returns in t+22.
        if (i == 21) {
            EXPECT_EQ(m->transition, 1);
        }
        if (i == 22) {
            EXPECT_EQ(m->transition, 0);
        }
    }
    EXPECT_NEAR(alpha[0], 0.1, 1e-9);
    EXPECT_NEAR(alpha[9], 1, 1e-9);
    EXPECT_NEAR(alpha[10], 1, 1e-9);
    EXPECT_NEAR(alpha[11], 0.9, 1e-9);
    EXPECT_NEAR(alpha[20], 0, 1e-9);
}

TEST_F(FrontEndTest, OptionsSuspendsTheMenuAndItsBackHandsTheAngleBack) {
    oMenu* m = title_ready();
    const int menu_id = m->id;
    m->menupos = 1;
    press(kEnter);
    oPause* p = first<oPause>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->menutype, 1);
    EXPECT_EQ(instance_find(menu_id), nullptr); // deactivated
    p->menupos = 5;                             // BACK
    steps(10);
    p->rotate = -123;
    press(kEnter); // the press that closes the options does not open them again
    steps(1);
    EXPECT_FALSE(instance_exists<oPause>());
    m = instance_find<oMenu>(menu_id);
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(m->rotate, -124.5, 1e-9); // handed back, then turned on by the steps since
}

TEST_F(FrontEndTest, QuitEndsTheRunAndTheLevelEditorPlaysItsSoundAndOnlyLogs) {
    oMenu* m = title_ready();
    m->menupos = 3;
    url_open_set_handler(nullptr); // as a headless run has it
    press(kEnter);
    EXPECT_TRUE(audio_is_playing(snd_token));
    // The page that ships beside the data folder, by its file address (a headless run only logs
    // it).
    const std::string page = std::string(KAVLIN_DATA_DIR) + "/../docs/level-editor.html";
    EXPECT_TRUE(file_exists(page));
    const auto lines = debug_log_lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "url_open: " + file_address(page)), lines.end())
        << testing::PrintToString(lines);
    // Nothing opens it here: the menu shows where it is, to be opened by hand.
    EXPECT_EQ(m->editorPath, std::filesystem::absolute(page).lexically_normal().string());
    EXPECT_FALSE(w().ended());
    m->menupos = 2;
    press(kEnter);
    EXPECT_TRUE(w().ended());
}

// With a desktop, the path is shown only once its opener has failed; an opener that takes the
// page leaves the menu as it is.
TEST_F(FrontEndTest, TheLevelEditorsPathIsShownOnceItsOpenerFails) {
    const std::string path =
        std::filesystem::absolute(std::string(KAVLIN_DATA_DIR) + "/../docs/level-editor.html")
            .lexically_normal()
            .string();
    oMenu* m = title_ready();
    m->menupos = 3;
    url_open_set_handler([](const std::string&) { return true; });
    press(kEnter);
    steps(10);
    EXPECT_EQ(m->editorPath, "");

    // No opener on the PATH: it fails as it starts, and a step after that the path shows.
    test::TempFolder empty;
    const std::string saved_path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", empty.path().c_str(), 1);
    url_open_set_handler(url_open_with_desktop);
    press(kEnter);
    setenv("PATH", saved_path.c_str(), 1);
    for (int i = 0; i < 500 && m->editorPath.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        steps(1);
    }
    EXPECT_EQ(m->editorPath, path);
    url_open_set_handler(nullptr);
}

TEST_F(FrontEndTest, TheViewMovesOnlyOnTheWideScreen) {
    enter_title();
    for (double ratio : {0.0, 1.0}) {
        global.aspectratio = ratio;
        enter(rooms::Menu);
        EXPECT_EQ(camera_get_view_x(view_camera0), ratio == 1 ? -80 : 0) << ratio;
        EXPECT_EQ(camera_get_view_width(view_camera0), ratio == 1 ? 480 : 320) << ratio;
    }
}

TEST_F(FrontEndTest, TheSunburstKeepsTurningPastMinus360AndStandsStillWithoutAnimation) {
    enter_title();
    oMenu* m = first<oMenu>();
    steps(90);
    EXPECT_NEAR(m->rotate, -245.25, 1e-6);
    steps(400);
    EXPECT_LT(m->rotate, -360); // -359.75 to -360.25 passes the reset
    restart_game();
    global.animated_menus = 0;
    enter_title();
    m = first<oMenu>();
    steps(50);
    EXPECT_EQ(m->rotate, 0);
    EXPECT_NEAR(m->rayscale, 0.5, 1e-6);
}

// ---- drawing ----

TEST_F(FrontEndTest, EachPageDrawsItsTextsWithTheirPaletteRows) {
    save_game(slot_file(1));
    oMenu* m = title_ready();
    auto texts = texts_of_next_step();
    std::vector<std::string> main;
    for (const auto& t : texts)
        main.push_back(t.text);
    EXPECT_EQ(main, (std::vector<std::string>{"V1.1.4", "START GAME", "OPTIONS", "QUIT GAME",
                                              "LEVEL EDITOR"}));
    EXPECT_EQ(texts[0].x, -79);
    EXPECT_EQ(texts[0].y, 270 - 17);
    EXPECT_EQ(texts[4].y, 148 + 72);
    EXPECT_DOUBLE_EQ(texts[4].offset, 4.0 / 256);
    EXPECT_DOUBLE_EQ(texts[1].offset, 0);
    EXPECT_TRUE(first<oMenu_logo_full>()->visible);

    m->menutype = 1;
    m->naming = 1;
    m->menupos = 0;
    m->actualname = {"K", "", ""};
    m->actualindex = 1;
    m->flash = 1;
    m->letterindex = 2;
    texts = texts_of_next_step();
    EXPECT_FALSE(first<oMenu_logo_full>()->visible);
    ASSERT_EQ(texts.size(), 1u + 5 + 1 + 1 + 2);
    EXPECT_EQ(texts[0].text, "SELECT A SAVESLOT");
    EXPECT_EQ(texts[6].text, "-  K");
    EXPECT_EQ(texts[7].text, "C"); // the offered character, at the next place
    EXPECT_EQ(texts[7].x, 128);
    EXPECT_DOUBLE_EQ(texts[7].offset, 10.0 / 256);
    EXPECT_NE(texts[8].text, "-  EMPTY"); // slot 2 is used
    EXPECT_EQ(texts[9].text, "-  EMPTY");
    EXPECT_EQ(texts[9].y, 44 + 64);

    m->menutype = 2;
    m->naming = 0;
    for (int pos : {0, 1, 2}) {
        m->menupos = pos;
        texts = texts_of_next_step();
        ASSERT_EQ(texts.size(), 5u);
        EXPECT_EQ(texts[pos + 1].y, 44 + 24 * pos);
        EXPECT_DOUBLE_EQ(texts[4].offset, (pos == 0 ? 9.0 : pos == 1 ? 11.0 : 14.0) / 256);
        EXPECT_EQ(texts[4].y, 128);
    }
}

TEST_F(FrontEndTest, TheCursorFollowsThePageAndTheFadeFollowsTheMenu) {
    oMenu* m = title_ready();
    struct Case {
        double page, pos, eraser;
        double sprite, x, y;
    };
    for (const Case c : {Case{0, 2, 0, 59, 102, 204}, Case{1, 3, 0, 59, 16, 148},
                         Case{1, 1, 1, 62, 16, 84}, Case{2, 2, 0, 59, 102, 100}}) {
        m->menutype = c.page;
        m->menupos = c.pos;
        m->eraser = c.eraser;
        const auto calls = calls_of_next_step("draw_sprite");
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().args[0], c.sprite);
        EXPECT_EQ(calls.back().args[2], c.x);
        EXPECT_EQ(calls.back().args[3], c.y);
    }
    m->transAlpha = 0.4;
    bool seen = false;
    for (const auto& c : calls_of_next_step("draw_set_alpha"))
        seen |= std::abs(c.args[0] - 0.4) < 1e-6;
    EXPECT_TRUE(seen);
}

TEST_F(FrontEndTest, TheFadeIsClearWithoutAMenu) {
    rooms[926] = game_room(926, {placed("oMenuTransition", 0, 0)});
    enter(926);
    const auto alphas = calls_of_next_step("draw_set_alpha");
    ASSERT_FALSE(alphas.empty());
    EXPECT_EQ(alphas.front().args[0], 0);
}

} // namespace
} // namespace kv
