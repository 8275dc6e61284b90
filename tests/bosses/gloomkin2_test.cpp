// The second Gloomkin fight: the volley, the bouncing ball and the dizzy time, the stone trips
// and the defeat. Alarms armed in an animation end or by a lower alarm fire one step before
// their count (the runtime's alarm rule); the figures below are the runtime's.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "gloomkin_fixture.h"
#include "hazards/lava_ball.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "story/dialogue.h"

namespace kv::test {
namespace {

constexpr int kIdle = 180, kShoot = 181, kOut = 182, kIn = 183, kHurt = 184, kTalk = 185,
              kStone = 186;
constexpr int kDizzy = spr_gloomkin_dizzy, kSuper = spr_gloomkin_supershoot,
              kBall = spr_gloomkin_actor_sparks;

class Fight2 : public GloomkinTest {
  protected:
    oGloomkin2* g = nullptr;

    void begin(float gx = 288, float gy = 131, float hero_x = 100) {
        level(arena(), std::pair<float, float>{hero_x, kArenaFloor});
        shots_harmless();
        g = make<oGloomkin2>(gx, gy);
    }
    int until_state(int sprite, int limit = 3000) {
        return step_until(
            w(), [&] { return g->sprite_index == sprite; }, limit);
    }
    int until_sub(double sub, int limit = 3000) {
        return step_until(
            w(), [&] { return g->subPhase == sub; }, limit);
    }
    oFist* punch() { return fist_at(g->x + 10, g->y, -1); }
    // The ball bouncing at (x, y) with the given motion.
    void bouncing(float x, float y, double dir, double spd) {
        g->x = x;
        g->y = y;
        g->subPhase = 3;
        g->sprite_index = kBall;
        g->motion_set(dir, spd);
    }
};

// From the cutscene Gloomkin's landing point the path passes 1.995 pixels from the centre stop.
TEST_F(Fight2, TheBossReachesTheCentreStopFromTheRetryAndTheLandingPoint) {
    for (const auto& [x, y, steps_taken] :
         {std::tuple{288.f, 131.f, 25}, std::tuple{287.f, 134.f, 26}}) {
        begin(x, y);
        EXPECT_EQ(until_state(kOut, 200), steps_taken) << x;
        EXPECT_FLOAT_EQ(g->x, 240);
        EXPECT_FLOAT_EQ(g->y, 48);
        EXPECT_DOUBLE_EQ(g->subPhase, 1);
    }
}

TEST_F(Fight2, AVolleyOfThreeShotsFacesTheHeroThenTheBallAttacksHim) {
    begin();
    ASSERT_GT(until_state(kIdle), 0);
    EXPECT_DOUBLE_EQ(g->immune, 0);
    EXPECT_DOUBLE_EQ(g->shootTimes, 3);
    EXPECT_FLOAT_EQ(g->image_xscale, -1); // the hero stands left of it
    int shots = 0, prev = g->sprite_index;
    ASSERT_GT(step_until(w(),
                         [&] {
                             shots += g->sprite_index == kShoot && prev != kShoot;
                             prev = g->sprite_index;
                             return g->sprite_index == kIn;
                         }),
              0);
    EXPECT_EQ(shots, 3);
    EXPECT_DOUBLE_EQ(g->immune, 1);
    EXPECT_DOUBLE_EQ(g->subPhase, 2);

    ASSERT_GT(until_state(kBall), 0);
    ASSERT_GT(step_until(w(), [&] { return g->subPhase == 3; }), 0);
    EXPECT_NEAR(g->speed, 4, 1e-5);
    EXPECT_NEAR(g->direction, point_direction(240, 48, 100, kArenaFloor - 24), 1e-3);
    EXPECT_DOUBLE_EQ(g->speedDecrease, 0);
    // Full speed for 239 steps after the launch (alarm 4 armed by alarm 2), then the slow-down.
    EXPECT_EQ(step_until(w(), [&] { return g->speedDecrease > 0; }), 239);
    const int slowing = step_until(w(), [&] { return g->sprite_index == kDizzy; });
    EXPECT_GE(slowing, 80);
    EXPECT_LE(slowing, 82);
    EXPECT_DOUBLE_EQ(g->immune, 0);
    EXPECT_DOUBLE_EQ(g->subPhase, 4);
    EXPECT_EQ(g->alarm[6], 200);
    EXPECT_EQ(voices(snd_landing), 1);
}

TEST_F(Fight2, TheBallBouncesOffTheWallsTheCeilingAndTheFloor) {
    struct Case {
        float x, y;
        double dir;
        float hspeed, vspeed; // after the bounce
        float puff_x, puff_y;
    };
    for (const Case c : {Case{465, 100, 0, -4, 0, 473, 100}, Case{15, 100, 180, 4, 0, 7, 100},
                         Case{240, 7, 90, 0, 4, 240, -1}, Case{240, 201, 270, 0, -4, 240, 209}}) {
        begin();
        steps(1);
        bouncing(c.x, c.y, c.dir, 4);
        steps(1);
        EXPECT_NEAR(g->hspeed, c.hspeed, 1e-4) << c.x << "," << c.y;
        EXPECT_NEAR(g->vspeed, c.vspeed, 1e-4) << c.x << "," << c.y;
        EXPECT_EQ(voices(snd_small_land), 1);
        bool puff = false;
        for (oEffect* e : with<oEffect>())
            puff = puff || (e->sprite_index == spr_fx_hit_puff && e->xstart == c.puff_x &&
                            e->ystart == c.puff_y);
        EXPECT_TRUE(puff) << c.x << "," << c.y;
        EXPECT_EQ(instance_number<oSparkleshot>(), c.y > 150 ? 2 : 0); // sparks on the floor only
    }
}

// A bounce in a step of the slow-down still turns the ball.
TEST_F(Fight2, TheSlowingBallStillBounces) {
    begin();
    steps(1);
    bouncing(465, 100, 0, 2);
    g->speedDecrease = 0.05;
    steps(1);
    EXPECT_NEAR(g->hspeed, -1.95, 1e-4);
}

TEST_F(Fight2, TheDizzyBossSinksAndParksOnTheRestPoint) {
    begin();
    steps(1);
    bouncing(240, 120, 0, 0);
    steps(1);
    EXPECT_EQ(g->sprite_index, kDizzy);
    EXPECT_EQ(until_sub(5, 200), 74); // 0.3 a step from 120 until within 2 of 144
    EXPECT_FLOAT_EQ(g->y, 144);
    EXPECT_FLOAT_EQ(g->speed, 0);

    begin();
    steps(1);
    bouncing(100, 120, 0, 0);
    steps(100);
    EXPECT_DOUBLE_EQ(g->subPhase, 4);
    EXPECT_GT(g->y, 144);
    EXPECT_LT(g->y, 145);
    EXPECT_FLOAT_EQ(g->vspeed, 0);
    // The dizzy time's end curls it in, still open to the fist.
    EXPECT_GT(until_state(kIn), 0);
    EXPECT_DOUBLE_EQ(g->immune, 0);
}

// After hits 1, 2 and 3 the boss makes 2, 2 and 3 stone trips, side to side, then returns.
TEST_F(Fight2, EachHitIsFollowedByStoneTripsAndTheReturnToTheCentre) {
    begin(240, 60);
    for (int throws : {2, 2, 3}) {
        ASSERT_GT(until_state(kIdle), 0);
        punch();
        steps(1);
        ASSERT_EQ(g->sprite_index, kHurt);
        EXPECT_DOUBLE_EQ(g->subPhase, 10);
        for (int n = 0; n <= 6; ++n)
            EXPECT_EQ(g->alarm[static_cast<size_t>(n)], -1);
        int stones = 0, trips = 0;
        double last_sub = g->subPhase;
        while (g->subPhase != 1) {
            const int before = instance_number<oLavaball>();
            steps(1);
            if (instance_number<oLavaball>() > before) {
                ++stones;
                EXPECT_EQ(g->sprite_index, kStone);
            }
            if ((g->subPhase == 11 || g->subPhase == 12) && g->subPhase != last_sub) {
                // The first trip from the middle goes right; then they alternate.
                if (trips == 0) {
                    EXPECT_DOUBLE_EQ(g->subPhase, 12);
                }
                ++trips;
            }
            last_sub = g->subPhase;
            ASSERT_LT(trips, 10);
        }
        EXPECT_EQ(stones, throws);
        EXPECT_FLOAT_EQ(g->x, 240);
        EXPECT_FLOAT_EQ(g->y, 48);
    }
}

TEST_F(Fight2, FromTheSecondHitTheVolleyEndsInAFanOfFallingBalls) {
    begin();
    ASSERT_GT(until_state(kIdle), 0);
    g->phase = 3;
    g->shootTimes = 1;
    g->alarm[0] = -1;
    g->alarm0();
    EXPECT_EQ(g->sprite_index, kSuper);
    ASSERT_EQ(step_until(
                  w(), [] { return instance_number<oDarkball>() > 0; }, 40),
              26);
    EXPECT_EQ(instance_number<oDarkball>(), 7);
    std::vector<double> hs;
    for (oDarkball* b : with<oDarkball>()) {
        hs.push_back(std::round(b->hspeed));
        EXPECT_FLOAT_EQ(b->gravity, 0.1f);
        EXPECT_FLOAT_EQ(b->ystart, 8);
    }
    std::sort(hs.begin(), hs.end());
    EXPECT_EQ(hs, (std::vector<double>{-3, -2, -1, 0, 1, 2, 3}));
    EXPECT_EQ(voices(snd_break), 1);
    EXPECT_EQ(until_state(kIdle), 8);
    EXPECT_EQ(g->alarm[3], 59); // the volley's end: 60, counted once in the step it was set
}

TEST_F(Fight2, TheFourthHitBeatsItWithLevelElevenAndTheControllersAlarmFour) {
    begin();
    ASSERT_GT(until_state(kIdle), 0);
    set_bar_hp(1);
    punch();
    ASSERT_GT(until_state(kTalk), 0);
    EXPECT_DOUBLE_EQ(global.levelcompleted[11], 1);
    EXPECT_DOUBLE_EQ(global.stopTimer, 1);
    // Beaten, it no longer hurts on contact.
    release_hero();
    shots_harmless(false);
    hero()->x = g->x;
    hero()->y = g->y + 20;
    steps(1);
    EXPECT_FALSE(hurt());
    ASSERT_GT(step_until(w(), [] { return instance_number<oCS_Text>() == 1; }), 0);
    cutscene_end(*first<oCS_Text>(), 2);
    EXPECT_EQ(game()->alarm[4], 300);
    EXPECT_EQ(game()->alarm[2], -1);
    EXPECT_EQ(until_state(kBall), 11);
    EXPECT_FLOAT_EQ(g->vspeed, -3);
}

// Below 0 the bar does not beat this boss: its test is health exactly 0.
TEST_F(Fight2, AHurtEndingBelowZeroHealthIsNoDefeat) {
    begin();
    ASSERT_GT(until_state(kIdle), 0);
    set_bar_hp(0);
    punch();
    ASSERT_GT(until_state(kIn), 0);
    EXPECT_DOUBLE_EQ(g->done, 0);
    EXPECT_DOUBLE_EQ(global.levelcompleted[11], 0);
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

TEST_F(Fight2, TheHarderBossLaunchesAtSixAndThrowsTwoStones) {
    begin(240, 60);
    global.bossdifficulty = 1;
    ASSERT_GT(until_state(kIdle), 0);
    fist_at(g->x + 10, g->y, -1);
    ASSERT_GT(until_state(kStone), 0);
    const int before = instance_number<oLavaball>();
    ASSERT_GT(until_state(kIn), 0);
    EXPECT_EQ(instance_number<oLavaball>() - before, 2); // frames 23 and 29

    begin();
    global.bossdifficulty = 1;
    steps(1);
    g->subPhase = 2;
    g->spinSpeed = 50;
    g->alarm2();
    EXPECT_DOUBLE_EQ(g->subPhase, 3);
    EXPECT_NEAR(g->speed, 6, 1e-5);
}

} // namespace
} // namespace kv::test
