// The breakout game: the paddle's steering, the release, the walls, the paddle's bounce, the
// brick table, the sinking wall, the falling tings, the lives, the win and the way on, and the
// ball never staying inside a solid brick.
#include <gtest/gtest.h>

#include <algorithm>

#include "bonus/breakout.h"
#include "bonus_fixture.h"
#include "core/globals.h"
#include "effects/effect.h"
#include "engine/collision/bbox.h"
#include "ids/sounds.h"

namespace kv {
namespace {

using namespace test;

// The held ball rests 24 pixels above the paddle, and a new ball after a lost one is expected at
// this same height.
constexpr float kPaddleY = 224, kBallY = 200;

struct Brick {
    float x, y;
    double frame;
};

class BreakoutTest : public BonusTest {
  protected:
    // A 320 by 240 field as room `number`: the controller with `left` and `switches`, the paddle
    // and the held ball in the middle, and the bricks.
    void field(int number, double left, double switches, std::vector<Brick> bricks = {}) {
        // `left` is given by the test and not counted from `bricks`. A test that must not win by
        // breaking one brick passes 5 or so, and one that should win passes 1 or 0.
        PlacedInstance c = placed("oBreakout", 0, 0);
        c.settings = {{"left", Value(left)}, {"switches", Value(switches)}, {"next", Value(168)}};
        std::vector<PlacedInstance> all = {c, placed("oBreakout_ufo", 160, kPaddleY),
                                           placed("oBreakout_ball", 160, kBallY)};
        for (const Brick& b : bricks) {
            PlacedInstance p = placed("oBreakout_brick", b.x, b.y);
            // A brick's frame is its type, so this one setting decides what a hit does to it.
            p.settings = {{"image_index", Value(b.frame)}};
            all.push_back(p);
        }
        RoomDesc r = game_room(number, all);
        r.width = 320;
        r.height = 240;
        rooms[number] = r;
        enter(number);
        game()->noHud = 1;
    }
    oBreakout& controller() { return *first<oBreakout>(); }
    oBreakout_ufo& paddle() { return *first<oBreakout_ufo>(); }
    // A pointer, since there is no ball left after the last life is lost.
    oBreakout_ball* ball() { return first<oBreakout_ball>(); }
    // Built anew at each call, so an index names another brick once an earlier one is destroyed.
    std::vector<oBreakout_brick*> bricks() {
        std::vector<oBreakout_brick*> out;
        for (oBreakout_brick* b : with<oBreakout_brick>())
            out.push_back(b);
        std::reverse(out.begin(), out.end()); // oldest first: in the order placed
        return out;
    }
    // The ball set flying from (x, y): the paddle no longer holds it.
    oBreakout_ball& fly(float x, float y, double direction, double speed) {
        // Must be cleared, or the paddle would go on carrying the ball. A ball has to exist, as it
        // is used without a check.
        paddle().start = 0;
        oBreakout_ball& b = *ball();
        b.x = x;
        b.y = y;
        b.direction = direction;
        b.speed = speed;
        return b;
    }
};

TEST_F(BreakoutTest, ThePaddleSpeedsUpHeldAndCoastsToAStopInTwentySteps) {
    field(170, 10, 0);
    // The first step gives 1 and each further one adds 0.8; the fifth would reach 4.2 and is held
    // at 4.
    const double held[] = {1, 1.8, 2.6, 3.4, 4, 4};
    hold(kRight);
    for (double v : held) {
        steps(1);
        EXPECT_NEAR(paddle().xspeed, v, 1e-9);
    }
    let_go(kRight);
    // Coasting takes 0.2 off a step: 4 - 19 * 0.2 leaves 0.2, and the twentieth step brings 0.
    steps(19);
    EXPECT_NEAR(paddle().xspeed, 0.2, 1e-9);
    steps(1);
    EXPECT_NEAR(paddle().xspeed, 0, 1e-9);
    const float rest = paddle().x;
    steps(5);
    EXPECT_EQ(paddle().x, rest);
}

TEST_F(BreakoutTest, TheStickWinsOverTheKeysAndBothKeysCancel) {
    struct Case {
        bool left, right;
        double stick;
        double movx;
    };
    // Only the sign of the stick counts, so 0.6 gives 1 and -0.4 gives -1. The keys are heard when
    // the stick is at 0, where left and right together give 0.
    const Case cases[] = {{false, true, -1, -1},
                          {true, false, 0.6, 1},
                          {true, true, 0, 0},
                          {false, true, 0.5, 1},
                          {true, false, -0.4, -1}};
    for (const Case& c : cases) {
        field(170, 10, 0);
        input().pad_connect(0);
        input().axis(0, 32785, c.stick);
        if (c.left) hold(kLeft);
        if (c.right) hold(kRight);
        steps(1);
        EXPECT_EQ(paddle().movx, c.movx) << c.left << c.right << " " << c.stick;
        // Keys and stick are let go by hand so that no case hands its input to the next.
        let_go(kLeft);
        let_go(kRight);
        input().axis(0, 32785, 0);
    }
}

TEST_F(BreakoutTest, ThePaddleStopsAtTheFieldsEdgesKeepingItsSpeed) {
    for (int key : {kLeft, kRight}) {
        field(170, 10, 0);
        hold(key);
        // Enough to arrive: the way to an edge is 144 pixels, of which the first four steps cover
        // 8.8 and the rest goes at 4 a step, about 38 steps in all.
        steps(60);
        EXPECT_EQ(paddle().x, key == kLeft ? 16 : 304);
        EXPECT_NEAR(std::abs(paddle().xspeed), 4, 1e-9);
        EXPECT_EQ(ball()->x, paddle().x); // the held ball goes along
        let_go(key);
    }
}

TEST_F(BreakoutTest, AJumpInTheFirstStepClearsThePromptAndReleasesTheBall) {
    field(170, 10, 0);
    tap(kJump);
    EXPECT_EQ(controller().start, 0);
    EXPECT_EQ(paddle().start, 0);
    // Directions are in degrees with 0 to the right and 90 up, so the ball leaves upwards and a
    // little to the right.
    EXPECT_NEAR(ball()->direction, 80, 1e-4);
    EXPECT_NEAR(ball()->speed, 3, 1e-6);
}

TEST_F(BreakoutTest, TheWideViewShowsTheFieldInItsMiddle) {
    for (double wide : {1.0, 0.0}) {
        // The first entry starts the game and resets the globals, so the ratio is set after it and
        // a second room is entered to use it.
        field(170, 10, 0);
        global.aspectratio = wide;
        field(171, 10, 0);
        steps(1);
        // At -80 the wide view begins 80 pixels left of the field; the narrow one begins at its
        // edge.
        EXPECT_EQ(camera_get_view_x(view_camera0), wide == 1 ? -80 : 0) << wide;
        EXPECT_EQ(camera_get_view_y(view_camera0), 0) << wide;
    }
    global.aspectratio = 1;
}

TEST_F(BreakoutTest, TheWallsTurnTheBallAndNeverLetItFlySideways) {
    struct Case {
        float x, y;
        double direction;
        double after;
    };
    // A side wall mirrors to 180 minus the direction, so 150 gives 30, and the top to 360 minus
    // it, so 60 gives 300. A level flight would stay level for good, so it is tilted 10 degrees
    // downwards: 180 gives 350 and 0 gives 190.
    const Case cases[] = {{7, 100, 180, 350},
                          {313, 100, 0, 190},
                          {7, 100, 150, 30},
                          {313, 100, 20, 160},
                          {100, 7, 60, 300}};
    for (const Case& c : cases) {
        field(170, 10, 0);
        fly(c.x, c.y, c.direction, 3);
        // Reading the count empties it, so the check below sees only the plays of the one step.
        new_plays(127);
        steps(1);
        EXPECT_NEAR(ball()->direction, c.after, 1e-3) << c.x << " " << c.y << " " << c.direction;
        EXPECT_EQ(new_plays(127), 1);
    }
}

TEST_F(BreakoutTest, StraightUpMeetsTheTopWallTwice) {
    field(170, 10, 0);
    fly(100, 7, 90, 3);
    new_plays(127);
    steps(1);
    // The first meeting only tilts 90 to 80, which still goes up; the second mirrors 80 to 280.
    // Each makes its sound.
    EXPECT_NEAR(ball()->direction, 80, 1e-3);
    steps(1);
    EXPECT_NEAR(ball()->direction, 280, 1e-3);
    EXPECT_EQ(new_plays(127), 2);
}

TEST_F(BreakoutTest, ThePaddleSendsTheBallByWhereItMeetsIt) {
    struct Case {
        float dx;
        double after;
    };
    // The new direction is 90 minus the offset from the paddle's middle: 20 to the right gives 70,
    // 31 to the left gives 121.
    const Case cases[] = {{0, 90}, {20, 70}, {-20, 110}, {30, 60}, {-31, 121}};
    for (const Case& c : cases) {
        field(170, 10, 0);
        fly(160 + c.dx, 212, 270, 0.5);
        new_plays(126);
        steps(1);
        EXPECT_NEAR(ball()->direction, c.after, 1e-3) << c.dx;
        EXPECT_EQ(paddle().yoff, 4);
        // The contact lasts on: one sound only.
        ball()->direction = 270;
        // The ball was turned down again by hand and still touches the paddle, so a sound per step
        // instead of per contact would be counted here.
        steps(1);
        EXPECT_EQ(new_plays(126), 1) << c.dx;
    }
}

TEST_F(BreakoutTest, EachBrickFrameDoesWhatItsTypeSays) {
    struct Case {
        double frame;
        bool destroyed;
        double frame_after;
        double left_after; // from 5
        int sound;
        double yoff;
    };
    // Only frame 0 lowers `left` when it breaks; frame 6 is destroyed too but leaves the count at
    // 5. Frames 1, 2 and 5 go down one frame a hit, and 8 becomes 9 and uses up a switch.
    const Case cases[] = {
        {0, true, 0, 4, 165, 0}, {1, false, 0, 5, 127, 2},  {2, false, 1, 5, 127, 2},
        {3, false, 3, 5, 45, 3}, {4, false, 4, 5, 135, 3},  {5, false, 4, 5, 127, 2},
        {6, true, 6, 5, 26, 0},  {7, false, 7, 5, 119, 3},  {8, false, 9, 5, 27, 3},
        {9, false, 9, 5, 45, 3}, {10, false, 10, 5, 45, 3},
    };
    for (const Case& c : cases) {
        field(170, 5, 2, {{160, 60, c.frame}});
        oBreakout_ball& b = fly(160, 120, 90, 3);
        oBreakout_brick* brick = bricks()[0];
        new_plays(c.sound);
        // The hit is called directly, so the ball need not fly the 60 pixels up to the brick.
        b.on_brick(*brick);
        EXPECT_EQ(new_plays(c.sound), 1) << c.frame;
        EXPECT_EQ(controller().left, c.left_after) << c.frame;
        steps(1);
        // Fatal on purpose: the lines below read the first brick, which must not be done on an
        // empty list.
        ASSERT_EQ(bricks().empty(), c.destroyed) << c.frame;
        if (!c.destroyed) {
            EXPECT_EQ(bricks()[0]->image_index, c.frame_after) << c.frame;
            EXPECT_EQ(bricks()[0]->yoff, c.yoff - 1) << c.frame; // counted back a pixel a step
        }
        EXPECT_EQ(w().snapshot(kind_of<oBreakout_ting>()).size(), c.frame == 6 ? 1u : 0u)
            << c.frame;
        EXPECT_EQ(w().snapshot(kind_of<oEffect_ting>()).size(), c.frame == 6 ? 10u : 0u) << c.frame;
        EXPECT_EQ(controller().switches, c.frame == 8 ? 1 : 2) << c.frame;
    }
}

TEST_F(BreakoutTest, SpeedBricksCapTheSpeedAtFourButStillTurnTheBall) {
    field(170, 5, 0, {{160, 60, 4}});
    // 3.5 is near enough to the top speed for one hit to reach the cap; the second hit shows that
    // it holds.
    oBreakout_ball& b = fly(160, 120, 90, 3.5);
    b.on_brick(*bricks()[0]);
    EXPECT_NEAR(b.speed, 4, 1e-6);
    b.on_brick(*bricks()[0]);
    EXPECT_NEAR(b.speed, 4, 1e-6);
    EXPECT_LE(std::abs(b.direction - 90), 20 + 1e-3);
}

// From the top speed the ball slows by 0.01 a step back to the cruise speed in 100 steps and
// keeps it: the sums of the single-precision speed land a hair above 3, which counts as 3.
TEST_F(BreakoutTest, ASpeedUpWearsOffToTheCruiseSpeedAndStaysThere) {
    // The brick stands far to the side of the ball's path. The ball's own step is then called
    // alone, so no other part of a game step takes a share in its speed.
    field(170, 5, 0, {{280, 60, 1}});
    oBreakout_ball& b = fly(40, 120, 90, 4);
    for (int i = 0; i < 99; ++i)
        b.step();
    // 4 - 99 * 0.01 = 3.01, one step short of the cruise speed.
    EXPECT_NEAR(b.speed, 3.01, 1e-4);
    b.step();
    EXPECT_NEAR(b.speed, 3, 1e-5);
    for (int i = 0; i < 50; ++i)
        b.step();
    EXPECT_NEAR(b.speed, 3, 1e-5) << "not worn off below the cruise speed";
}

TEST_F(BreakoutTest, HardeningRaisesTheBricksBelowFrameTwo) {
    field(170, 5, 0, {{40, 60, 7}, {80, 60, 0}, {120, 60, 1}, {160, 60, 2}, {200, 60, 3}});
    oBreakout_ball& b = fly(160, 120, 90, 3);
    b.on_brick(*bricks()[0]);
    std::vector<double> frames;
    for (oBreakout_brick* brick : bricks())
        frames.push_back(brick->image_index);
    // Frames 0 and 1 rise by one; 2, 3 and the struck 7 stay. The brick raised from 0 stops at 1,
    // so one hit raises no brick twice.
    EXPECT_EQ(frames, (std::vector<double>{7, 1, 2, 2, 3}));
}

TEST_F(BreakoutTest, TheSecondSwitchOpensTheLockedBricks) {
    field(170, 5, 2, {{40, 60, 8}, {80, 60, 8}, {120, 40, 10}, {160, 40, 10}});
    oBreakout_ball& b = fly(160, 120, 90, 3);
    b.on_brick(*bricks()[0]);
    EXPECT_EQ(bricks()[2]->image_index, 10);
    // The first hit turned this switch to frame 9, so the count stays at 1 and the locked bricks
    // need the other switch.
    b.on_brick(*bricks()[0]); // a used switch does nothing more
    EXPECT_EQ(controller().switches, 1);
    b.on_brick(*bricks()[1]);
    EXPECT_EQ(controller().switches, 0);
    EXPECT_EQ(bricks()[2]->image_index, 1);
    EXPECT_EQ(bricks()[3]->image_index, 1);
    EXPECT_EQ(bricks()[1]->image_index, 9);
}

TEST_F(BreakoutTest, TheWallSinksTwoPixelsASecondDownToThirtyTwo) {
    struct Case {
        std::vector<Brick> bricks;
        int seconds_to_bottom;
    };
    // The way is 32 pixels, from 40 to 72. One brick of frame 5 sinks the wall by 2 a second and
    // needs 16 seconds; two of them sink it by 4 and need 8.
    const Case cases[] = {{{{100, 40, 5}, {140, 40, 0}}, 16},
                          {{{100, 40, 5}, {140, 40, 5}, {180, 40, 0}}, 8}};
    for (const Case& c : cases) {
        field(170, 5, 0, c.bricks);
        // At 60 steps a second this stops one step before the last move: 959 steps for 16 seconds,
        // 479 for 8.
        steps_undrawn(60 * (c.seconds_to_bottom - 1) + 59);
        EXPECT_LT(bricks().back()->y, 72) << c.seconds_to_bottom;
        steps_undrawn(1);
        for (oBreakout_brick* b : bricks())
            EXPECT_EQ(b->y, 72) << c.seconds_to_bottom;
        // Five more seconds, in which the wall would sink further if nothing held it.
        steps_undrawn(300);
        for (oBreakout_brick* b : bricks())
            EXPECT_EQ(b->y, 72) << c.seconds_to_bottom;
    }
}

TEST_F(BreakoutTest, ACaughtTingGivesABallAndAMissedOneGoesBelowTheRoom) {
    field(170, 5, 0);
    global.breakoutLives = 2;
    // Caught: falling straight back onto the saucer.
    make<oBreakout_ting>(160, 200)->hspeed = 0;
    new_plays(28);
    steps_undrawn(60);
    EXPECT_EQ(global.breakoutLives, 3);
    EXPECT_EQ(new_plays(28), 1);
    EXPECT_TRUE(w().snapshot(kind_of<oBreakout_ting>()).empty());
    // Missed: far from the saucer, gone once 64 pixels below the room.
    auto* missed = make<oBreakout_ting>(40, 100);
    missed->hspeed = 0;
    // The number is kept because the pointer must not be used once the instance is gone.
    const int id = missed->id;
    steps_undrawn(80);
    // Leaving the view is not yet the end: at 80 steps the ting is below 240 but still exists, and
    // ten steps later it is past the 64 pixels.
    ASSERT_TRUE(instance_exists(id));
    EXPECT_GT(instance_find<oBreakout_ting>(id)->y, 240);
    steps_undrawn(10);
    EXPECT_FALSE(instance_exists(id));
    EXPECT_EQ(global.breakoutLives, 3);
}

TEST_F(BreakoutTest, TheFirstRoomGivesFiveBallsAndTheLastOneLostEndsTheGame) {
    field(170, 5, 0); // the game's start, which gives every global its default
    // Zero, so that the 4 below must come from entering room 167. The count is of spare balls,
    // which with the one in play makes five.
    global.breakoutLives = 0;
    field(167, 5, 0);
    EXPECT_EQ(global.breakoutLives, 4);
    // Each pass puts the ball below the 240 pixels of the field and loses it. The spares run 3, 2,
    // 1, 0, each time with a held ball back on the paddle; only the loss after 0 ends the game.
    for (double lives = 3; lives >= 0; --lives) {
        fly(100, 241, 270, 3);
        steps(1);
        EXPECT_EQ(global.breakoutLives, lives);
        ASSERT_NE(ball(), nullptr);
        EXPECT_EQ(ball()->y, kBallY);
        EXPECT_EQ(ball()->x, paddle().x);
        EXPECT_EQ(paddle().start, 1);
        EXPECT_EQ(controller().death, 0);
    }
    fly(100, 241, 270, 3);
    steps(1);
    EXPECT_EQ(ball(), nullptr);
    EXPECT_EQ(controller().death, 1);
    EXPECT_EQ(controller().alarm[2], 200);
    EXPECT_TRUE(audio_is_playing(snd_breakout_game_over));
    steps(199);
    EXPECT_EQ(destination(), -1);
    steps(1);
    EXPECT_EQ(destination(), 3);
}

TEST_F(BreakoutTest, LivesCarryIntoTheNextRooms) {
    field(170, 5, 0);
    field(167, 5, 0);
    EXPECT_EQ(global.breakoutLives, 4);
    // A number that is neither the first room's 4 nor the 0 of an ended game, so keeping it cannot
    // be mistaken for a reset.
    global.breakoutLives = 2;
    field(168, 5, 0);
    EXPECT_EQ(global.breakoutLives, 2);
}

TEST_F(BreakoutTest, AWonRoomGoesOnAndTheLastOneEarnsItsAchievement) {
    struct Case {
        int room;
        double next;
        bool earns;
    };
    const Case cases[] = {{173, 168, false}, {174, 168, true}};
    for (const Case& c : cases) {
        global.achievement = {};
        // `left` is 1 and the one brick has frame 0, so a single hit brings the count to 0 and
        // wins the room.
        field(c.room, 1, 0, {{160, 60, 0}});
        oBreakout_ball& b = fly(160, 120, 90, 3);
        b.on_brick(*bricks()[0]);
        steps(1);
        EXPECT_EQ(controller().win, 1);
        EXPECT_EQ(ball()->win, 1);
        EXPECT_EQ(global.achievement[35] == 2, c.earns) << c.room;
        EXPECT_TRUE(audio_is_playing(snd_breakout_won));
        // The won ball slows and is lost for nothing.
        ball()->y = 241;
        const double lives = global.breakoutLives;
        // The lost-ball check would take a life in one of these steps if the win did not stop it.
        // The way on opens 200 steps after the step of the win.
        steps(199);
        EXPECT_EQ(global.breakoutLives, lives);
        EXPECT_EQ(destination(), -1);
        steps(1);
        EXPECT_EQ(destination(), c.next) << c.room;
    }
}

TEST_F(BreakoutTest, ARoomWithNoBricksToBreakIsWonInItsFirstStep) {
    field(170, 0, 0);
    steps(1);
    EXPECT_EQ(controller().win, 1);
}

TEST_F(BreakoutTest, TheDigitTwoKeySkipsToTheNextRoomInAnyState) {
    for (bool over : {false, true}) {
        field(170, 5, 0);
        // Set by hand to stand for a game that is over, where the key must still work.
        if (over) controller().death = 1;
        tap('2');
        EXPECT_EQ(destination(), 168) << over;
    }
}

TEST_F(BreakoutTest, ABallBouncedOffASolidBrickNeverStaysInside) {
    struct Case {
        float x, y;
        double direction;
        const char* what;
    };
    const Case cases[] = {{160, 90, 90, "from below"},
                          {120, 60, 0, "from the side"},
                          {136, 84, 45, "at a corner"},
                          {160, 40, 270, "from above"}};
    for (const Case& c : cases) {
        // Frame 3 is neither destroyed nor changed by a hit, so the brick's box can be taken once
        // and compared with the ball's in every step.
        field(170, 5, 0, {{160, 60, 3}});
        fly(c.x, c.y, c.direction, 3);
        const Box brick = box_at(*bricks()[0], bricks()[0]->x, bricks()[0]->y);
        for (int i = 0; i < 30; ++i) {
            steps_undrawn(1);
            const Box ball_box = box_at(*ball(), ball()->x, ball()->y);
            EXPECT_FALSE(overlap(ball_box, brick)) << c.what << " step " << i;
        }
        // Without this a ball that missed the brick would pass too, since it never overlaps it.
        EXPECT_NE(ball()->direction, c.direction) << c.what; // it came off
    }
}

} // namespace
} // namespace kv
