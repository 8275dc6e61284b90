// The bonus-level controller: the countdown, the clocks, the time-out, the two finishes and
// their shared results, the achievements with a time to beat, leaving the results, the draw.
#include <gtest/gtest.h>

#include "bonus_fixture.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/time_text.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "items/token_bell.h"
#include "level/devices/exit_sign.h"

namespace kv {
namespace {

using namespace test;

constexpr int kBeep = snd_countdown, kGo = snd_bonus_go, kMusic = mus_bonus, kJingle = mus_victory;

class BonusLevelTest : public BonusTest {};

TEST_F(BonusLevelTest, TheCountdownBeepsThreeTimesThenGoAndReleasesTwentyStepsLater) {
    oBonus& b = bonus_room(10, 0, 600, 0);
    std::vector<int> beeps, gos, figure_changes;
    int released = 0;
    double figure = b.promptindex;
    for (int step = 1; step <= 130; ++step) {
        steps(1);
        for (int i = new_plays(kBeep); i > 0; --i)
            beeps.push_back(step);
        for (int i = new_plays(kGo); i > 0; --i)
            gos.push_back(step);
        if (b.promptindex != figure) figure_changes.push_back(step);
        figure = b.promptindex;
        if (!released && hero()->freeze == 0) released = step;
        if (step < 125) {
            EXPECT_EQ(b.cleartime, 0) << step;
        }
    }
    EXPECT_EQ(beeps, (std::vector<int>{15, 45, 75}));
    EXPECT_EQ(gos, std::vector<int>{105});
    EXPECT_EQ(figure_changes, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(b.promptindex, 0);
    EXPECT_FLOAT_EQ(b.image_xscale, 1.5f); // GO holds at full size
    EXPECT_EQ(released, 125);
    EXPECT_EQ(b.go, 1);
    EXPECT_EQ(b.cleartime, 6); // counted from step 125 on
    EXPECT_TRUE(audio_is_playing(kMusic));
    EXPECT_EQ(game()->music[3], kMusic);
}

TEST_F(BonusLevelTest, TheDarkMagiciansRoomPlaysItsOwnMusic) {
    bonus_room(154, 2, 0, 21);
    release();
    EXPECT_TRUE(audio_is_playing(mus_bonus_dark));
    EXPECT_FALSE(audio_is_playing(kMusic));
    EXPECT_EQ(game()->music[3], mus_bonus_dark);
}

TEST_F(BonusLevelTest, TheClocksRunOnlyWhileNeitherDeadNorInVictory) {
    struct Case {
        double time;
        double dead, victory;
        double cleartime_gain, time_after; // over 10 steps from the release
    };
    const Case cases[] = {
        {600, 0, 0, 10, 590}, // counting down
        {0, 0, 0, 10, 10},    // no time set: counting up
        {600, 1, 0, 0, 600},  {600, 0, 1, 0, 600}, {0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        oBonus& b = bonus_room(10, 2, c.time, 0);
        EXPECT_EQ(b.up, c.time > 0 ? 0 : 1);
        steps(124);
        global.dead = c.dead;
        global.victory = c.victory;
        steps(10);
        EXPECT_EQ(b.cleartime, c.cleartime_gain) << c.time << " " << c.dead << " " << c.victory;
        EXPECT_EQ(b.time, c.time_after) << c.time << " " << c.dead << " " << c.victory;
        global.dead = 0;
        global.victory = 0;
    }
}

TEST_F(BonusLevelTest, ATimeOutKillsTheHeroAndReturnsToTheMagicianRecordingNothing) {
    global.magician = {};
    global.magicianTime = {};
    // Long enough for GO to have slid out of the view before the end banner slides in.
    oBonus& b = bonus_room(10, 0, 60, 5);
    release();
    steps(59); // 60 down to 0
    EXPECT_EQ(b.over, 0);
    EXPECT_EQ(b.prompty, -50);
    steps(1); // the time has run out
    EXPECT_EQ(b.over, 1);
    EXPECT_EQ(global.healthCurrent, 0);
    EXPECT_FALSE(audio_is_playing(kMusic));
    EXPECT_EQ(b.alarm[5], 1);
    steps(1); // the hero dies in its own step
    EXPECT_EQ(global.dead, 1);
    steps(40); // the banner slides down into the view and stays
    EXPECT_EQ(b.prompty, 120);
    // A time-out is never left by a key: `victory` is not set.
    tap(kJump);
    EXPECT_EQ(destination(), -1);
    ASSERT_TRUE(run_until_room_entered(400));
    EXPECT_EQ(room(), 128);
    EXPECT_EQ(global.magician[5], 0);
    EXPECT_EQ(global.magicianTime[5], 0);
}

// The results of a finish: what the board and the controller hold afterwards.
struct Results {
    double magician, best, newBestTime, over, canSkipAlarm, colourAlarm;
    bool operator==(const Results&) const = default;
};

class FinishTest : public BonusTest {
  protected:
    // A bell level whose last bell is rung in the step that brings cleartime to `clear`.
    Results bell_finish(double stored, double clear) {
        oBonus& b = bonus_room(10, 1, 3600, 3, {placed("oBell", 400, kFloorY)});
        global.magicianTime[3] = stored;
        global.magician[3] = 0;
        release();
        b.cleartime = clear - 1;
        first<oBell>()->instance_destroy();
        steps(1);
        EXPECT_TRUE(instance_exists<oPlayerWin>());
        EXPECT_FALSE(instance_exists<oPlayer>());
        return results(b);
    }
    // An exit level whose sign the hero reaches at `clear`.
    Results exit_finish(double stored, double clear) {
        oBonus& b = bonus_room(10, 0, 3600, 3, {placed("oSignExit", 300, kFloorY)});
        global.magicianTime[3] = stored;
        global.magician[3] = 0;
        release();
        b.cleartime = clear;
        hero()->onGround = 1;
        first<oSignExit>()->on_player(*hero());
        return results(b);
    }
    static Results results(const oBonus& b) {
        return {global.magician[3],
                global.magicianTime[3],
                b.newBestTime,
                b.over,
                static_cast<double>(b.alarm[4]),
                static_cast<double>(b.alarm[3])};
    }
};

TEST_F(FinishTest, TheBellAndTheExitFinishWriteTheSameResults) {
    struct Case {
        double stored, clear;
        Results expected;
    };
    const Case cases[] = {
        {0, 5000, {2, 5000, 1, 1, 30, 2}},  // a first finish is always a new best
        {900, 900, {2, 900, 0, 1, 30, -1}}, // an equal time is none
        {900, 950, {2, 900, 0, 1, 30, -1}}, // a worse one neither, but the level is done
        {900, 850, {2, 850, 1, 1, 30, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bell_finish(c.stored, c.clear), c.expected)
            << "bells " << c.stored << " " << c.clear;
        EXPECT_EQ(exit_finish(c.stored, c.clear), c.expected)
            << "exit " << c.stored << " " << c.clear;
    }
}

TEST_F(FinishTest, ABellLevelWithNoBellsLeftFinishesAtOnce) {
    oBonus& b = bonus_room(10, 1, 3600, 3);
    steps(1);
    EXPECT_EQ(b.over, 1);
    EXPECT_EQ(b.cleartime, 0);
    EXPECT_EQ(b.bellsMax, 0);
}

TEST_F(FinishTest, TheRoomsWithATimeToBeatEarnAtTheirLimit) {
    struct Case {
        int room;
        double type, clear;
        int achievement;
        bool earns;
    };
    const Case cases[] = {
        {140, 1, 2400, 28, true}, {140, 1, 2401, 28, false}, {139, 1, 100, 28, false},
        {154, 2, 9000, 30, true}, {154, 2, 9001, 30, false},
    };
    for (const Case& c : cases) {
        global.achievement = {};
        std::vector<PlacedInstance> others;
        if (c.type == 1)
            others.push_back(placed("oBell", 400, kFloorY));
        else
            others.push_back(placed("oSignExit", 300, kFloorY));
        oBonus& b = bonus_room(c.room, c.type, c.type == 1 ? 3600 : 0, 7, others);
        release();
        b.cleartime = c.clear - 1;
        if (c.type == 1) {
            first<oBell>()->instance_destroy();
            steps(1);
        } else {
            b.cleartime = c.clear;
            hero()->onGround = 1;
            first<oSignExit>()->on_player(*hero());
        }
        EXPECT_EQ(global.achievement[c.achievement] == 2, c.earns) << c.room << " " << c.clear;
    }
}

TEST_F(FinishTest, TheResultsAreLeftByAKeyOnlyThirtyStepsAfterTheFinish) {
    oBonus& b = bonus_room(10, 1, 3600, 3);
    steps(1); // finished: no bells
    ASSERT_EQ(b.over, 1);
    EXPECT_TRUE(audio_is_playing(kJingle));
    steps(28);
    tap('A'); // step 30 after the finish's step: canSkip comes in the alarm stage of step 31
    EXPECT_EQ(destination(), -1);
    tap('A');
    EXPECT_EQ(destination(), 128);
    EXPECT_FALSE(audio_is_playing(kJingle));
    // The iris exists now: more keys start no second one.
    tap('A');
    int irises = 0;
    for (oTransitionIn* t : with<oTransitionIn>())
        irises += t ? 1 : 0;
    EXPECT_EQ(irises, 1);
}

TEST_F(FinishTest, TheResultsShowTheTimesAndTheCycledNewBestLine) {
    global.magicianTime[3] = 0;
    oBonus& b = bonus_room(10, 1, 3600, 3, {placed("oBell", 400, kFloorY)});
    game()->noHud = 1;
    global.timer_decimals = 1;
    release();
    b.cleartime = 3929;
    first<oBell>()->instance_destroy();
    steps(1);
    const std::vector<std::string> texts = drawn_texts();
    // The results always with two decimals, the clock with the option's; bells rung, of those
    // standing at the start.
    const std::vector<std::string> expected = {"TIME",
                                               "CLEAR TIME:",
                                               "BEST TIME:",
                                               "YOU GOT A NEW BEST TIME!",
                                               "PRESS ANY KEY TO CONTINUE...",
                                               "1:5.50",
                                               "1:5.50",
                                               *time_text(b.time, 1),
                                               "0",
                                               "1"};
    EXPECT_EQ(texts, expected);
    // The new-best line's palette row runs 0 to 15 and round again, a row every two steps.
    const double before = b.winColour;
    steps(2);
    EXPECT_EQ(b.winColour, before == 15 ? 0 : before + 1);
}

} // namespace
} // namespace kv
