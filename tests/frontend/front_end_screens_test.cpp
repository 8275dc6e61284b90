// The start screen, the game-over screen, the credits roll and the easter egg; and the rooms
// without a heads-up display.
#include "engine/readers/room_file.h"
#include "engine/runner/room_loader.h"
#include "front_end_fixture.h"
#include "frontend/credits.h"
#include "frontend/gameover.h"
#include "frontend/morvil.h"
#include "game_fixture.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "kavlin_data_dir.h"
#include "story/transition.h"

namespace kv {
namespace {

using test::FrontEndTest;
using test::game_room;
using test::placed;

// Fixture for the tests of the start and game-over screens. Its helpers only fill entries of the
// rooms table, so a test has to call start or enter afterwards before the instances exist.
class ScreensTest : public FrontEndTest {
  protected:
    void startup_room() {
        rooms[rooms::Startup] = game_room(rooms::Startup, {placed("oStartup", 0, 0)});
    }
    void gameover_room() {
        // The hero is placed at x 290, and the walk test below measures his path from that number.
        // The noHud value belongs to the room, as in the credits room.
        rooms[rooms::Gameover] = game_room(
            rooms::Gameover, {placed("oGameover", 0, 0), placed("oGameoverKavlin", 290, 168)},
            {{"noHud", Value(1)}});
    }
};

// Drives the start screen by gamepad first and by a key and a button together last. The buttons
// that must not leave come first, since they can share one stay in the room.
TEST_F(ScreensTest, TheStartScreenLeavesAtOnceOnAKeyOrAnActionButtonOnly) {
    startup_room();
    start(rooms::Startup);
    input().pad_connect(0);
    steps(2);
    // Start, select, the d-pad and the stick buttons do not leave.
    for (int b : {32778, 32777, 32781, 32782, 32783, 32784, 32779, 32780}) {
        pad_press(b);
        steps(1);
        EXPECT_EQ(room(), rooms::Startup) << b;
    }
    for (int b : {32769, 32772, 32775, 32776}) {
        // The press of the pass before moved the game to the menu, so the start room has to be
        // entered again for the next button.
        enter(rooms::Startup);
        pad_press(b);
        steps(1);
        EXPECT_EQ(room(), rooms::Menu) << b;
        // The change of room is direct: no iris is created on the way to the menu.
        EXPECT_FALSE(instance_exists<oTransitionIn>());
    }
    // A key and a button in the same step: one change of room, at once.
    enter(rooms::Startup);
    // Both inputs are set down by hand, without a step between them, so that the next step sees
    // two new presses at once.
    input().key_down(test::kEscape);
    input().button_down(0, 32770);
    steps(2);
    EXPECT_EQ(room(), rooms::Menu);
    // Leaving the start screen plays no confirm sound.
    EXPECT_TRUE(audio_debug_playing().empty() || !audio_is_playing(snd_confirm));
}

TEST_F(ScreensTest, AKeyHeldSinceBeforeTheRoomDoesNotLeave) {
    startup_room();
    start(10);
    // The key goes down in another room and stays down for five steps, so its moment of pressing
    // is over before the start room is entered.
    input().key_down('Z');
    steps(5);
    enter(rooms::Startup);
    steps(30);
    EXPECT_EQ(room(), rooms::Startup);
    // The key has to come up first: without the release there is no new press for the screen to
    // react to.
    input().key_up('Z');
    steps(1);
    press('Z');
    steps(1);
    EXPECT_EQ(room(), rooms::Menu);
}

TEST_F(ScreensTest, TheStartScreenShiftsTheViewOnlyIn169) {
    startup_room();
    start(rooms::Startup);
    for (double ratio : {0.0, 1.0}) {
        // The ratio is set before the room is entered, because the view is read right after that
        // with no step between.
        global.aspectratio = ratio;
        enter(rooms::Startup);
        EXPECT_EQ(camera_get_view_x(view_camera0), ratio == 1 ? -80 : 0);
    }
}

// Follows the game-over screen through its whole life: the walk, the stop, the idle sprite, the
// press and the 400 steps of alarm 0 until the lives are refilled.
TEST_F(ScreensTest, TheGameOverHeroWalksStopsAndIdlesAndTurnsAtThePress) {
    gameover_room();
    enter(rooms::Gameover);
    global.lives = 0;
    oGameoverKavlin* k = first<oGameoverKavlin>();
    EXPECT_TRUE(audio_is_playing(mus_game_over));
    int stop_at = -1;
    // The limit of 400 steps makes a hero who does not reach his idle sprite fail the checks below
    // instead of hanging the test.
    for (int i = 1; i <= 400 && k->sprite_index != spr_go_idle2; ++i) {
        steps(1);
        // Keeps the first step after which he stands still; later steps with no speed do not
        // overwrite it.
        if (stop_at < 0 && k->hspeed == 0) stop_at = i;
    }
    EXPECT_EQ(k->sprite_index, spr_go_idle2);
    EXPECT_EQ(k->walkTimes, 3);
    // He walks one pixel left per step until he stops. If he stood still after step 97, he would
    // have made 96 moves and be at 290 - 97 + 1 = 194, give or take one pixel.
    EXPECT_NEAR(k->x, 290 - stop_at + 1, 1);
    steps(30);
    press('A');
    EXPECT_EQ(k->sprite_index, spr_go_turn);
    EXPECT_FLOAT_EQ(k->image_index, 5);
    EXPECT_EQ(k->hspeed, 0);
    EXPECT_FALSE(audio_is_playing(mus_game_over));
    EXPECT_TRUE(audio_is_playing(snd_gameover_pressed));
    oGameover* g = first<oGameover>();
    // The press runs a step of its own, and the alarm set in that step still holds its full 400
    // afterwards.
    EXPECT_EQ(g->alarm[0], 400);
    steps(10);
    press('B'); // a later press changes nothing
    // Ten plain steps and the step inside the second press make 11, so the alarm is at 389. A
    // press that set it again would show 400.
    EXPECT_EQ(g->alarm[0], 400 - 11);
    // These 388 steps take the alarm from 389 to 1, the last moment at which the lives must still
    // be 0.
    for (int i = 0; i < 388; ++i)
        steps(1);
    EXPECT_EQ(global.lives, 0);
    EXPECT_EQ(k->dirx, 1);
    // The alarm runs out in this step: the lives go from 0 to 10 and the iris towards the map
    // appears together.
    steps(1);
    EXPECT_EQ(global.lives, 10);
    EXPECT_TRUE(instance_exists<oTransitionIn>());
    EXPECT_EQ(first<oTransitionIn>()->destination, rooms::Map);
}

TEST_F(ScreensTest, APressDuringTheWalkTurnsHimAtOnceAndTheTextsFollowThePress) {
    gameover_room();
    enter(rooms::Gameover);
    oGameoverKavlin* k = first<oGameoverKavlin>();
    // Twenty steps are short enough that he is still on his first stretch, which the walkTimes of
    // 0 below confirms.
    steps(20);
    // Taking the texts runs one more step, so the count of steps goes on while they are collected.
    auto texts = texts_of_next_step();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "GAME OVER");
    EXPECT_DOUBLE_EQ(texts[0].offset, 2.0 / 256);
    EXPECT_EQ(texts[0].x, 160);
    EXPECT_EQ(texts[1].y, 208);
    press(' ');
    EXPECT_EQ(k->sprite_index, spr_go_turn);
    EXPECT_EQ(k->walkTimes, 0);
    texts = texts_of_next_step();
    // After the press one of the two texts is gone.
    ASSERT_EQ(texts.size(), 1u);
}

// Fixture for the credits roll, which runs in the room Ending2 with a single oCredits.
class CreditsTest : public FrontEndTest {
  protected:
    // Enters the room anew and returns the instance made there. A pointer from an earlier call
    // belongs to the visit before and must not be used any more.
    oCredits* enter_credits() {
        rooms[rooms::Ending2] =
            game_room(rooms::Ending2, {placed("oCredits", 0, 0)}, {{"noHud", Value(1)}});
        enter(rooms::Ending2);
        return first<oCredits>();
    }
};

TEST_F(CreditsTest, EachScreenTakesItsTimeAndTheLastPageStaysLonger) {
    oCredits* c = enter_credits();
    // Holds the steps, counted from 1, in which the phase changed; entry i is the end of screen i.
    std::vector<int> changes;
    int step = 0;
    // The eighteenth change is due in step 459 + 16 * 429 + 589 = 7912, so 9000 leaves room and
    // still ends a roll that has stalled.
    for (; step < 9000 && c->phase < 18; ++step) {
        const double before = c->phase;
        steps_undrawn(1);
        if (c->phase != before) changes.push_back(step + 1);
    }
    // The checks below index up to entry 17, so a shorter list has to end the test here.
    ASSERT_EQ(changes.size(), 18u);
    // Per screen: 30 steps of black, 100 fading in, the turn to the time shown, which counts
    // from that step (alarm 0 sets alarm 1 before its turn), 100 fading out, the turn.
    for (size_t i = 1; i < 17; ++i)
        EXPECT_EQ(changes[i] - changes[i - 1], 30 + 100 + 200 - 1 + 100) << i;
    // The last page is shown for 360 steps instead of 200, which gives 589 steps against the usual
    // 429.
    EXPECT_EQ(changes[17] - changes[16], 30 + 100 + 360 - 1 + 100);
    // The first screen waits 60 steps in black where the later ones wait 30, so it ends in step
    // 459.
    EXPECT_EQ(changes[0], 60 + 100 + 200 - 1 + 100);
    EXPECT_EQ(c->cindex, 8);
    EXPECT_TRUE(instance_exists<oTransitionIn>());
    // Phase 18 draws nothing but the curtain.
    const auto texts = texts_of_next_step();
    EXPECT_TRUE(texts.empty());
}

TEST_F(CreditsTest, OnePressShowsThePromptTwoWithin60StepsLeave) {
    oCredits* c = enter_credits();
    steps(10);
    press(test::kEnter);
    EXPECT_EQ(c->skipPress, 1);
    auto texts = texts_of_next_step();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "PRESS AGAIN TO SKIP");
    EXPECT_DOUBLE_EQ(texts[0].offset, 14.0 / 256);
    // The prompt lies under the curtain: drawn before the black rectangle.
    bool rect_after_text = false, seen_text = false;
    // The record is cleared and switched on around one step, so that the order of the calls is
    // that of a single frame.
    draw_record_clear();
    draw_record_enable(true);
    steps(1);
    draw_record_enable(false);
    for (const auto& call : draw_record()) {
        // The flag is raised before the rectangle is looked at and stays up, so a rectangle drawn
        // ahead of the text does not count.
        seen_text |= call.function == "draw_text";
        rect_after_text |= seen_text && call.function == "draw_rectangle";
    }
    EXPECT_TRUE(rect_after_text);
    // The 60 steps run out the time for a second press: the count falls back to 0 and the roll
    // goes on.
    steps(60);
    EXPECT_EQ(c->skipPress, 0);
    EXPECT_FALSE(instance_exists<oTransitionIn>());
    press(test::kEnter);
    // Twenty steps between the presses stay inside the 60, so the second one opens the iris.
    steps(20);
    press(test::kEnter);
    EXPECT_TRUE(instance_exists<oTransitionIn>());
    EXPECT_TRUE(run_until_room_entered());
    EXPECT_EQ(room(), rooms::Map);
}

TEST_F(CreditsTest, PagesAreCentredAndShiftedIn169) {
    enter_credits();
    for (double ratio : {0.0, 1.0}) {
        global.aspectratio = ratio;
        // The room is entered again for each ratio, since yoff and the view are read as they stand
        // right after entry.
        oCredits* c = enter_credits();
        EXPECT_EQ(c->yoff, ratio == 1 ? 15 : 0);
        EXPECT_EQ(camera_get_view_x(view_camera0), ratio == 1 ? -80 : 0);
        // Phase and page are set by hand to reach the page of one line without playing the roll up
        // to it.
        c->phase = 1;
        c->cindex = 8;
        auto texts = texts_of_next_step();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "THANK YOU FOR PLAYING!");
        // With ratio 1 the line is at 120 + 15 - 8 = 127, with ratio 0 at 120 + 0 - 8 = 112.
        EXPECT_EQ(texts[0].y, 120 + c->yoff - 8);
        EXPECT_DOUBLE_EQ(texts[0].offset, 7.0 / 256);
    }
    // The headings the pages quote, with their rows.
    oCredits* c = first<oCredits>();
    const std::vector<size_t> lines = {2, 7, 7, 4, 8, 5, 3, 7, 1};
    // Stops the test if the number of pages differs, because the loop and the checks after it
    // index into credit.
    ASSERT_EQ(c->credit.size(), lines.size());
    for (size_t p = 0; p < lines.size(); ++p)
        EXPECT_EQ(c->credit[p].size(), lines[p]) << p;
    EXPECT_EQ(c->credit[2][5], "NEW MUSIC BY");
    EXPECT_EQ(c->credit[4][4], "EVERYONE WHO PLAYED THE DEMO");
    // The array col is indexed like credit, page first and row second, so this is the entry for
    // the line checked just above.
    EXPECT_EQ(c->col[4][4], 10);
    EXPECT_EQ(c->col[7][0], 1);
    EXPECT_EQ(c->credit[6][2], "HELPED IN ONE WAY OR ANOTHER!");
    EXPECT_EQ(c->col[6][2], 3);
}

TEST_F(ScreensTest, TheEasterEggFliesOnceWhenTheHeroIsFarEnoughRight) {
    rooms[926] = game_room(926, {placed("oMorvil", 1300, 40)});
    enter(926);
    oMorvil* m = first<oMorvil>();
    steps(30);
    EXPECT_EQ(m->active, 0); // no hero, no flight

    rooms[927] = game_room(927, {placed("oMorvil", 1300, 40), placed("oPlayer", 1000, 100)});
    // The width is set so that both the hero's places and x 1300 lie inside the room.
    rooms[927].width = 1408;
    enter(927);
    m = first<oMorvil>();
    oPlayer* hero = first<oPlayer>();
    steps(5);
    // With the hero at x 1000 nothing starts, and at 1100 the flight does, so the limit lies
    // between the two.
    EXPECT_EQ(m->active, 0);
    hero->x = 1100;
    // Silencing everything first means that the sound found below was started by the one step
    // after it.
    audio_stop_all();
    steps(1);
    EXPECT_EQ(m->active, 1);
    EXPECT_TRUE(audio_is_playing(snd_morvil));
    hero->x = 100; // walking back changes nothing
    // From 1300 to -128 is 1428 pixels, so 300 steps are enough for any speed from about 4.8
    // pixels a step.
    for (int i = 0; i < 300; ++i)
        steps(1);
    EXPECT_EQ(m->hspeed, 0);
    EXPECT_LE(m->x, -128);
    // The flight ends once x is at or past -128, and the lower bound lets it overshoot by less
    // than 6 pixels.
    EXPECT_GT(m->x, -134);
}

} // namespace
} // namespace kv

namespace kv {
namespace {

// The laid-out rooms as the game plays them: no heads-up display in rooms 0, 2 and 5, and the
// coded logo half comes up with subimage 1.
TEST_F(ScreensTest, TheLaidOutRoomsCarryTheirCodes) {
    const std::string data = KAVLIN_DATA_DIR;
    for (const char* name : {"Startup", "Menu", "Intro", "Gameover"}) {
        RoomFile f;
        std::string error;
        // A file that cannot be read ends the test here with the reader's message, before the
        // description is used.
        ASSERT_TRUE(read_room_file(data + "/rooms/frontend/" + name + ".room", f, error,
                                   test::room_names()))
            << error;
        // The room is stored under the number in its own file, so the order of the names above
        // does not matter.
        rooms[f.number] = room_desc_from_file(f);
    }
    start(rooms::Startup);
    for (int r : {rooms::Startup, rooms::Intro, rooms::Gameover}) {
        enter(r);
        EXPECT_EQ(game()->noHud, 1) << r;
    }
    enter(rooms::Menu);
    auto halves = with<oMenu_logo_part>();
    ASSERT_EQ(halves.size(), 2u);
    int coded = 0;
    for (oMenu_logo_part* h : halves) {
        // A dir of -1 marks the coded half. It shows subimage 1 and lies below y 100, while the
        // other half keeps subimage 0 and lies above.
        if (h->dir == -1) {
            ++coded;
            EXPECT_EQ(h->image_index, 1);
            EXPECT_GT(h->y, 100);
        } else {
            EXPECT_EQ(h->image_index, 0);
            EXPECT_LT(h->y, 100);
        }
    }
    EXPECT_EQ(coded, 1);
}

} // namespace
} // namespace kv
