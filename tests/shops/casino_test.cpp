// The casino: the slot machine's outcome draw, reels, payouts, achievement 17, the game's length
// and the guard; the lever's pull, refusal and draw margin.
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "common/step_until.h"
#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/mosquito_ride.h"
#include "shops/arcade.h"
#include "shops/shop_fixture.h"
#include "story/dialogue.h"

namespace kv::test {
namespace {

using Line = std::array<double, 3>;

// A machine and a lever in one room. Tests either pull the lever with a fist and run steps, or
// call an alarm of the machine directly to check one stage alone.
class CasinoTest : public ShopTest {
  protected:
    static constexpr float kLeverX = 200, kLeverY = 207;
    oPictureGameroom& machine() { return *first<oPictureGameroom>(); }
    oArcadeLever& lever() { return *first<oArcadeLever>(); }
    void casino() {
        shop_room({placed("oPictureGameroom", 160, 76), placed("oArcadeLever", kLeverX, kLeverY)});
        // Enough for ten games, as a pull costs 10.
        global.tings = 100;
    }
    // A fist thrown in `dir`, on the lever.
    oFist& fist_on_lever(double dir, double used = 0) {
        oFist& f = *instance_create_layer<oFist>(kLeverX, kLeverY - 24, "Instances");
        f.dir = dir;
        f.used = used;
        // Without speed the fist is still on the lever when the next step checks collisions.
        f.hspeed = 0;
        return f;
    }
    // A game paid at the lever and played to its end; the steps from the pull to the freed lever.
    int play() {
        quiet();
        fist_on_lever(1);
        steps(1);
        EXPECT_DOUBLE_EQ(lever().used, 1);
        // The limit of 400 steps is well past the longest game of 263. The + 1 adds the pull's own
        // step, run above, to those counted here.
        return step_until(
                   w(), [&] { return lever().used < 0.5; }, 400) +
               1;
    }
};

TEST_F(CasinoTest, TheDrawGivesEachGroupItsLines) {
    // Each of these lines holds a 3, and no line that pays does. Two equal icons, as in 4, 4, 3,
    // are therefore still no win.
    const std::set<Line> no_prize = {{4, 3, 3}, {5, 4, 3}, {5, 3, 5}, {3, 3, 3},
                                     {2, 2, 3}, {4, 4, 3}, {5, 5, 3}};
    // Each line here has at least one 4, and the payout cases below fit five tings for each: 4, 4,
    // 4 pays 15 and 2, 2, 4 pays 5.
    const std::set<Line> tings = {{2, 4, 4}, {4, 2, 2}, {4, 4, 5}, {5, 4, 5},
                                  {4, 4, 4}, {2, 2, 4}, {5, 5, 4}};
    casino();
    std::map<double, std::set<Line>> seen;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        random_set_seed(seed);
        // Calling the draw's alarm directly skips the pull and the reels, so 400 draws need no
        // steps. The seeds are fixed, so the same lines come up on every run.
        machine().alarm0();
        seen[machine().result].insert(machine().winner);
        EXPECT_DOUBLE_EQ(machine().extraWaiter, 0);
    }
    EXPECT_EQ(seen[0], no_prize); // all seven, and only those
    EXPECT_EQ(seen[1], tings);
    EXPECT_EQ(seen[2], (std::set<Line>{{5, 5, 5}}));
    EXPECT_EQ(seen[3], (std::set<Line>{{2, 2, 2}}));
    // Reading seen[0] to seen[3] adds a missing key, so those four are present by now; a fifth
    // result value would make this 5.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(CasinoTest, EveryGameEndsWithTheReelsOnTheDrawnLineAndRunsByTheAlarmRule) {
    casino();
    int shortest = 1000, longest = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        random_set_seed(seed);
        // Thirty games cost 300, more than one purse of 100 is sure to pay for, so the tings are
        // refilled each time.
        global.tings = 100;
        const int length = play();
        shortest = std::min(shortest, length);
        longest = std::max(longest, length);
        const oPictureGameroom& m = machine();
        EXPECT_EQ(m.icon, m.winner);
        EXPECT_DOUBLE_EQ(m.active, 0);
        EXPECT_EQ(m.spd, (Line{8, 8, 8}));
        EXPECT_DOUBLE_EQ(m.colour, 16777215);
        EXPECT_FALSE(m.text.empty());                 // the result line stays until the next game
        EXPECT_EQ(instance_number<oArcadeItem>(), 0); // no flying tings in play
    }
    // Counting a step for each chained alarm, a game runs 170 to 264 steps from the pull to the
    // freed lever; the payout and the end, each set inside a lower alarm, fire a step early:
    // 168 to 262, which is 169 to 263 counted with the pull's own step as the first.
    EXPECT_GE(shortest, 169);
    EXPECT_LE(longest, 263);
}

TEST_F(CasinoTest, PayoutsTintsAndTheExhaustedPrizes) {
    // before runs once the room stands, to use up prizes; prize checks what was given and is
    // simply true where only the tings matter.
    struct Case {
        const char* what;
        double result;
        Line line;
        std::function<void()> before;
        double won;
        double colour;
        const char* text;
        std::function<bool()> prize;
    };
    // Tokens are handed out one a win, 37 before 38, and skins 17 before 20. When a group is used
    // up, its line pays tings instead: 20 for tokens, 50 for skins.
    const Case cases[] = {
        {"no prize", 0, {4, 4, 3}, [] {}, 0, 255, "BETTER LUCK NEXT TIME!", [] { return true; }},
        {"three tings",
         1,
         {4, 4, 4},
         [] {},
         15,
         16776960,
         "YOU WON 15 TINGS!",
         [] { return true; }},
        {"one ting", 1, {2, 2, 4}, [] {}, 5, 16776960, "YOU WON 5 TINGS!", [] { return true; }},
        {"token",
         2,
         {5, 5, 5},
         [] {},
         0,
         65535,
         "YOU WON A MAGICIAN TOKEN!",
         [] { return global.token[37] == 1 && global.token[38] == 0; }},
        {"token after one",
         2,
         {5, 5, 5},
         [] { global.token[37] = 1; },
         0,
         65535,
         "YOU WON A MAGICIAN TOKEN!",
         [] { return global.token[38] == 1 && global.token[39] == 0; }},
        {"tokens gone",
         2,
         {5, 5, 5},
         [] { global.token[37] = global.token[38] = global.token[39] = 1; },
         20,
         65535,
         "YOU WON 20 TINGS!",
         [] { return true; }},
        {"skin",
         3,
         {2, 2, 2},
         [] {},
         0,
         8388736,
         "YOU WON A NEW SKIN!",
         [] { return global.unlock_skin[17] == 1 && global.unlock_skin[20] == 0; }},
        {"skin after one",
         3,
         {2, 2, 2},
         [] { global.unlock_skin[17] = 1; },
         0,
         8388736,
         "YOU WON A NEW SKIN!",
         [] { return global.unlock_skin[20] == 1; }},
        {"skins gone",
         3,
         {2, 2, 2},
         [] { global.unlock_skin[17] = global.unlock_skin[20] = 1; },
         50,
         8388736,
         "YOU WON 50 TINGS!",
         [] { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh start, a token won in one case would shift the next case to another
        // prize.
        fresh();
        casino();
        c.before();
        oPictureGameroom& m = machine();
        m.result = c.result;
        m.winner = c.line;
        global.tings = 100;
        m.alarm3();
        EXPECT_DOUBLE_EQ(global.tings, 100 + c.won);
        EXPECT_DOUBLE_EQ(m.colour, c.colour);
        EXPECT_EQ(m.text, c.text);
        EXPECT_TRUE(c.prize());
        EXPECT_EQ(m.alarm[4], 30);
        // The prize counter shows what is left.
        const double tokens = 3 - (global.token[37] + global.token[38] + global.token[39]);
        // Both counts are taken after the payout, so the new prize is already off: after the
        // second token, 3 - 2 leaves 1.
        const double skins = 2 - (global.unlock_skin[17] + global.unlock_skin[20]);
        EXPECT_TRUE(has(texts_of(machine()), "SPECIAL PRIZES LEFT:\nTOKENS: " + string(tokens) +
                                                 "\nSKINS: " + string(skins)));
    }
}

TEST_F(CasinoTest, Achievement17NeedsTenThousandTingsAfterAnyGame) {
    for (double tings : {9999.0, 10000.0}) {
        SCOPED_TRACE(tings);
        fresh();
        casino();
        // A losing game adds nothing, so the total judged is exactly 9999 or 10000.
        machine().result = 0;
        global.tings = tings;
        machine().alarm3();
        EXPECT_EQ(global.achievement[17] == 2, tings >= 10000);
    }
}

TEST_F(CasinoTest, TheStoppingAndPayoutGapsByTheAlarmRule) {
    casino();
    random_set_seed(3);
    quiet();
    fist_on_lever(1);
    steps(1);
    // winner[0] is 0 on a new machine and becomes an icon number at the draw, so the change from 0
    // marks the draw.
    const int to_draw = step_until(
        w(), [&] { return machine().winner[0] != 0; }, 20);
    EXPECT_EQ(to_draw, 10); // set in the collision stage: ten steps
    const int right_stops = step_until(
        w(), [&] { return machine().spd[2] == 0; }, 300);
    ASSERT_GT(right_stops, 0);
    EXPECT_EQ(step_until(
                  w(), [&] { return !machine().text.empty(); }, 40),
              19);
    // The payout sets alarm 4 to 30, and that alarm still counts down in the same step, which
    // leaves 29.
    EXPECT_EQ(step_until(
                  w(), [&] { return lever().used < 0.5; }, 40),
              29);
}

TEST_F(CasinoTest, TheGuardEndsALongGameOnABlankLine) {
    casino();
    oPictureGameroom& m = machine();
    m.active = 1;
    m.winner = {5, 5, 5};
    m.result = 2;
    // One step short of the limit: the next step reaches 300 and the guard cuts in. Even a drawn
    // 5, 5, 5 is then replaced, and its prize is lost with it.
    m.extraWaiter = 299;
    steps(1);
    EXPECT_EQ(m.winner, (Line{3, 3, 3}));
    EXPECT_DOUBLE_EQ(m.result, 0);
    EXPECT_DOUBLE_EQ(m.extraWaiter, 0);
    EXPECT_EQ(m.alarm[1], 1);
}

// ---- the lever ----

TEST_F(CasinoTest, OnlyAFistFromTheLeftOnAFreeLeverPulls) {
    struct Case {
        const char* what;
        double dir, fist_used, lever_used;
    };
    // Each row breaks one condition and keeps the other two: the direction, an unused fist, a free
    // lever.
    const Case cases[] = {
        {"thrown left", -1, 0, 0}, {"hit counted", 1, 1, 0}, {"lever pulled", 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        casino();
        lever().used = c.lever_used;
        quiet();
        fist_on_lever(c.dir, c.fist_used);
        steps(2);
        EXPECT_FALSE(played(snd_pull));
        EXPECT_DOUBLE_EQ(global.tings, 100);
        EXPECT_DOUBLE_EQ(machine().active, 0);
        EXPECT_EQ(instance_number<oCS_Text>(), 0);
    }
}

TEST_F(CasinoTest, TenTingsPlayAndNineAreRefusedWithTheLine) {
    for (double tings : {10.0, 9.0}) {
        SCOPED_TRACE(tings);
        fresh();
        casino();
        global.tings = tings;
        // An old result is put up first, since a paid pull has to clear it and a refused one has
        // to leave it.
        machine().text = "YOU WON 5 TINGS!";
        quiet();
        oFist& f = fist_on_lever(1);
        steps(1);
        const bool paid = tings >= 10;
        EXPECT_TRUE(played(snd_pull));
        EXPECT_DOUBLE_EQ(lever().used, 1);
        EXPECT_DOUBLE_EQ(lever().image_speed, 1);
        EXPECT_DOUBLE_EQ(f.returning, 1);
        EXPECT_DOUBLE_EQ(f.used, 1);
        EXPECT_DOUBLE_EQ(global.tings, paid ? 0 : 9);
        EXPECT_DOUBLE_EQ(machine().active, paid ? 1 : 0);
        EXPECT_EQ(machine().text, paid ? "" : "YOU WON 5 TINGS!");
        if (paid) {
            // The pull comes in the collision stage, after this step's alarms have counted, so
            // both still hold their full values.
            EXPECT_EQ(machine().alarm[0], 10);
            EXPECT_EQ(machine().alarm[1], 60);
            EXPECT_EQ(instance_number<oCS_Text>(), 0);
        } else {
            ASSERT_EQ(instance_number<oCS_Text>(), 1);
            const oCS_Text& box = *first<oCS_Text>();
            EXPECT_EQ(box.row(0, 0), "GAMEMASTER");
            EXPECT_FLOAT_EQ(box.x, kHeroX - 16);
            EXPECT_FLOAT_EQ(box.y, kFloorY - 16);
            // Refused once, pulled for the rest of the visit: later punches do nothing at all.
            global.tings = 100;
            quiet();
            fist_on_lever(1);
            // 300 steps outlast a whole game, so a lever freed by a timer would show itself; with
            // 100 tings the price cannot be what stops the pull.
            steps(300);
            EXPECT_FALSE(played(snd_pull));
            EXPECT_DOUBLE_EQ(global.tings, 100);
        }
    }
}

TEST_F(CasinoTest, TheRideShotIsAFistAndPullsToo) {
    casino();
    oVimbo_shot& shot = *instance_create_layer<oVimbo_shot>(kLeverX, kLeverY - 24, "Instances");
    shot.dir = 1;
    shot.hspeed = 0;
    steps(1);
    EXPECT_DOUBLE_EQ(lever().used, 1);
    EXPECT_DOUBLE_EQ(global.tings, 90);
}

TEST_F(CasinoTest, APunchCountsOnceAndPunchesDuringAGameDoNothing) {
    casino();
    oFist& f = fist_on_lever(1);
    f.returning = 0;
    steps(1);
    EXPECT_DOUBLE_EQ(global.tings, 90);
    // The fist is made unused again and put back on the lever, so only the lever's own used can
    // hold it off.
    f.used = 0; // even a fresh fist during the game
    f.returning = 0;
    f.x = kLeverX;
    f.y = kLeverY - 24;
    steps(1);
    EXPECT_DOUBLE_EQ(global.tings, 90);
    // Set to 60 by the pull and counted down once; a second pull would have set it to 60 again.
    EXPECT_EQ(machine().alarm[1], 59);
}

TEST_F(CasinoTest, TheLeverRestsOn991AfterEachPull) {
    casino();
    oArcadeLever& l = lever();
    fist_on_lever(1);
    const int start = l.sprite_index;
    steps(1);
    // The pull sets image_speed to 1, so this waits for the animation to end rather than matching
    // at once.
    const int rest = step_until(
        w(), [&] { return l.image_speed == 0; }, 200);
    ASSERT_GT(rest, 0);
    EXPECT_EQ(l.sprite_index, spr_lever_left);
    EXPECT_FLOAT_EQ(l.image_index, 0);
    EXPECT_EQ(start, 990);
}

TEST_F(CasinoTest, TheLeverDrawsWithin128PixelsOfTheView) {
    casino();
    oArcadeLever& l = lever();
    const float left = camera_get_view_x(view_camera0);
    // One offset on each side of the 128 pixel margin: at -120 the lever is drawn, at -140 nothing
    // is recorded.
    for (float dx : {-120.0f, -140.0f}) {
        SCOPED_TRACE(dx);
        l.x = left + dx;
        draw_record_clear();
        draw_record_enable(true);
        l.draw();
        draw_record_enable(false);
        EXPECT_EQ(draw_record().empty(), dx < -128);
    }
}

} // namespace
} // namespace kv::test
