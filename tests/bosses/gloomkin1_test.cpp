// The first Gloomkin fight: its course from the approach to the escape, the fist, the shots and
// the harder variant. Alarms armed in an animation end fire one step before their count (the
// runtime's alarm rule); the figures below are the runtime's.
#include <algorithm>
#include <cmath>

#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "gloomkin_fixture.h"
#include "ids/sounds.h"
#include "story/dialogue.h"

namespace kv::test {
namespace {

constexpr int kIdle = 180, kShoot = 181, kOut = 182, kIn = 183, kHurt = 184, kTalk = 185,
              kBall = 190;

class Fight1 : public GloomkinTest {
  protected:
    oGloomkin1* g = nullptr;

    // The arena with the hero on the floor right of the middle and the boss at its retry point.
    void begin(float hero_x = 300, double difficulty = 0) {
        level(arena(), std::pair<float, float>{hero_x, kArenaFloor});
        global.bossdifficulty = difficulty;
        g = make<oGloomkin1>(162, 134);
    }
    int until_state(int sprite, int limit = 2000) {
        return step_until(
            w(), [&] { return g->sprite_index == sprite; }, limit);
    }
    // Brings the boss onto the left stop, out and idle, open to the fist.
    void to_idle_on_stop() { ASSERT_GT(until_state(kIdle), 0); }
    // A fist thrown at the boss where it stands.
    oFist* punch() { return fist_at(g->x + 10, g->y, -1); }
    // Hits the idle boss and runs until it flies as the ball.
    void hit_into_ball() {
        punch();
        ASSERT_GT(until_state(kBall), 0);
    }
};

TEST_F(Fight1, TheBossApproachesTheLeftStopComesOutIdlesAndShoots) {
    begin();
    EXPECT_EQ(g->sprite_index, kBall); // its own sprite: the curled-up ball of the cutscene
    EXPECT_EQ(instance_number<oBossStats>(), 1);
    EXPECT_DOUBLE_EQ(bar_hp(), 4);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->hpmax, 4);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->face, 0);
    EXPECT_DOUBLE_EQ(g->partSet, 178);
    EXPECT_DOUBLE_EQ(g->immune, 1);

    // 120.2 pixels at 4 a step: within 2 pixels after 30 moves, seen in the next step.
    EXPECT_EQ(until_state(kOut), 31);
    EXPECT_FLOAT_EQ(g->x, 48);
    EXPECT_FLOAT_EQ(g->y, 96);
    EXPECT_FLOAT_EQ(g->speed, 0);
    EXPECT_FLOAT_EQ(g->image_xscale, 1);
    EXPECT_DOUBLE_EQ(g->bouncemove, 0);
    EXPECT_EQ(voices(snd_landing), 1);

    EXPECT_EQ(until_state(kIdle), 11);
    EXPECT_DOUBLE_EQ(g->immune, 0);
    EXPECT_EQ(until_state(kShoot), 9); // alarm 0 = 10 armed in the animation end

    // Frame 19: one ball from the hand (x + 22, y + 16) at speed 3 toward 24 above the hero.
    EXPECT_EQ(step_until(w(), [] { return instance_number<oDarkball>() == 1; }), 19);
    EXPECT_EQ(voices(snd_throw), 1);
    const oDarkball* ball = first<oDarkball>();
    EXPECT_FLOAT_EQ(ball->xstart, 70);
    EXPECT_FLOAT_EQ(ball->ystart, 112);
    EXPECT_NEAR(ball->speed, 3, 1e-5);
    EXPECT_NEAR(ball->direction, point_direction(70, 112, 300, kArenaFloor - 24), 1e-3);
    EXPECT_EQ(step_until(w(), [] { return instance_number<oDarkball>() == 2; }), 13); // frame 32

    // The shot's end, then the next shot 39 steps later.
    EXPECT_EQ(until_state(kIdle), 8);
    EXPECT_EQ(until_state(kShoot), 39);
}

TEST_F(Fight1, AHitSendsTheBallThroughTheDiveToTheOtherStop) {
    begin();
    to_idle_on_stop();
    oFist* fist = punch();
    steps(1);
    EXPECT_EQ(g->sprite_index, kHurt);
    EXPECT_DOUBLE_EQ(bar_hp(), 3);
    EXPECT_DOUBLE_EQ(g->immune, 1);
    EXPECT_EQ(g->alarm[0], -1); // the pending shot is cleared
    EXPECT_DOUBLE_EQ(fist->used, 1);
    EXPECT_DOUBLE_EQ(fist->returning, 1);
    EXPECT_EQ(voices(snd_hit), 1);
    EXPECT_EQ(effects(1073), 1);

    EXPECT_EQ(until_state(kIn), 12);
    EXPECT_EQ(until_state(kBall), 11);
    EXPECT_DOUBLE_EQ(g->side, -1); // it stood in the left half
    // The spin-up starts in the step the ball forms: 50 firings, one a step, the angle falling
    // while it faces right; the 51st launches the dive.
    EXPECT_DOUBLE_EQ(g->spinSpeed, -1);
    double last_angle = g->angle;
    for (int i = 2; i <= 50; ++i) {
        steps(1);
        EXPECT_DOUBLE_EQ(g->spinSpeed, -i);
        EXPECT_FLOAT_EQ(g->speed, 0);
        if (i < 26) {
            EXPECT_LT(g->angle, last_angle); // until it first wraps past -360
        }
        last_angle = g->angle;
    }
    steps(1);
    EXPECT_NEAR(g->speed, 4, 1e-5);
    EXPECT_GE(effects(1072), 10); // the smoke of the ball, a puff a step

    // The dive of 226.4 pixels ends 1.6 pixels past the floor point after 57 moves (the first
    // made in the launch step).
    const int dive = step_until(w(), [&] { return instance_number<oSparkleshot>() == 2; });
    EXPECT_EQ(dive, 57);
    std::vector<double> dirs;
    for (oSparkleshot* s : with<oSparkleshot>()) {
        dirs.push_back(s->dirx);
        EXPECT_FLOAT_EQ(s->ystart, 208);
    }
    EXPECT_EQ(dirs.size(), 2u);
    EXPECT_DOUBLE_EQ(dirs[0] + dirs[1], 0);
    EXPECT_EQ(voices(snd_small_land), 1);
    EXPECT_EQ(voices(snd_shots), 1);
    EXPECT_DOUBLE_EQ(g->bouncemove, 1);
    EXPECT_EQ(until_state(kOut), 57); // on to the right stop, still turning
    EXPECT_FLOAT_EQ(g->x, 432);
    EXPECT_FLOAT_EQ(g->y, 96);
    EXPECT_FLOAT_EQ(g->image_xscale, -1);
    EXPECT_DOUBLE_EQ(g->spinSpeed, 0);
}

TEST_F(Fight1, TheFourthHitBeatsItAndTheDialogueSendsItAway) {
    begin();
    to_idle_on_stop();
    set_bar_hp(1);
    punch();
    steps(1);
    EXPECT_DOUBLE_EQ(bar_hp(), 0);
    EXPECT_EQ(until_state(kTalk), 12);
    EXPECT_DOUBLE_EQ(global.levelcompleted[0], 1);
    EXPECT_DOUBLE_EQ(global.stopTimer, 1);
    EXPECT_DOUBLE_EQ(g->done, 1);
    EXPECT_DOUBLE_EQ(hero()->freeze, 1); // held by the empty bar

    // The talk repeats from frame 9; the dialogue box comes 49 steps after the talk starts.
    steps(20);
    EXPECT_EQ(g->sprite_index, kTalk);
    EXPECT_FLOAT_EQ(g->image_index, 9);
    EXPECT_EQ(step_until(w(), [] { return instance_number<oCS_Text>() == 1; }), 29);
    oCS_Text* box = first<oCS_Text>();
    EXPECT_FLOAT_EQ(box->x, 300 - 16);
    EXPECT_FLOAT_EQ(box->y, kArenaFloor - 16);
    EXPECT_DOUBLE_EQ(box->rows(), 3);
    EXPECT_EQ(box->row(0, 0), "GLOOMKIN");
    EXPECT_EQ(box->row(2, 1), "YOU'LL NEVER STOP VEXHOLLOW! NYEHEHEHE!");
    EXPECT_DOUBLE_EQ(box->bonus, 2);

    const int id = g->id;
    cutscene_end(*box, 2);
    EXPECT_DOUBLE_EQ(g->escape, 1);
    EXPECT_EQ(g->sprite_index, kIn);
    EXPECT_EQ(game()->alarm[2], 300);
    steps(1);
    EXPECT_EQ(instance_number<oPlayer>(), 0);
    EXPECT_EQ(instance_number<oPlayerWin>(), 1);
    EXPECT_EQ(until_state(kBall), 10);
    EXPECT_FLOAT_EQ(g->vspeed, -3);
    // From y 96 up at 3 a step until its box (28 above its origin) has left the room.
    EXPECT_GT(step_until(
                  w(), [&] { return instance_find<oGloomkin1>(id) == nullptr; }, 60),
              0);
}

TEST_F(Fight1, TheFistBouncesOffWhileImmuneAndAUsedFistIsIgnored) {
    begin();
    steps(5); // on its way: immune
    oFist* fist = punch();
    steps(1);
    EXPECT_DOUBLE_EQ(bar_hp(), 4);
    EXPECT_DOUBLE_EQ(fist->used, 1);
    EXPECT_DOUBLE_EQ(fist->returning, 1);
    EXPECT_EQ(voices(snd_fist_bounce), 1);
    EXPECT_EQ(effects(1073), 1);

    to_idle_on_stop();
    oFist* spent = punch();
    spent->used = 1;
    steps(1);
    EXPECT_EQ(g->sprite_index, kIdle);
    EXPECT_DOUBLE_EQ(bar_hp(), 4);
    EXPECT_DOUBLE_EQ(g->immune, 0);
}

TEST_F(Fight1, AHitDuringTheShotEndsItBeforeItsNextBall) {
    begin();
    ASSERT_GT(until_state(kShoot), 0);
    steps(25); // past the first ball
    ASSERT_EQ(instance_number<oDarkball>(), 1);
    punch();
    steps(30);
    EXPECT_NE(g->sprite_index, kShoot);
    EXPECT_LE(instance_number<oDarkball>(), 1);
}

TEST_F(Fight1, WithoutAHeroNoShotStartsAndNoBallIsThrown) {
    begin();
    ASSERT_GT(until_state(kShoot), 0);
    steps(10);
    hero()->instance_destroy();
    steps(30); // frames 19 and 32 pass
    EXPECT_EQ(instance_number<oDarkball>(), 0);
    ASSERT_GT(until_state(kIdle), 0); // the shot runs on to its end
    steps(100);
    EXPECT_EQ(g->sprite_index, kIdle);
    EXPECT_DOUBLE_EQ(g->immune, 0);
    EXPECT_EQ(g->alarm[0], -1);
}

TEST_F(Fight1, TheBossHurtsOnContactInEveryStateTheTalkIncluded) {
    begin();
    to_idle_on_stop();
    set_bar_hp(1);
    punch();
    ASSERT_GT(until_state(kTalk), 0);
    release_hero();
    hero()->x = g->x;
    hero()->y = g->y + 20;
    steps(1);
    EXPECT_TRUE(hurt());
}

TEST_F(Fight1, TheHarderBossShootsTwoBallsDivesFasterAndFleesWithoutWords) {
    begin(300, 1);
    EXPECT_DOUBLE_EQ(g->partSet, 179);
    EXPECT_EQ(until_state(kOut), 31); // the first approach stays at 4
    ASSERT_GT(step_until(w(), [] { return instance_number<oDarkball>() == 2; }), 0);
    std::vector<double> speeds;
    for (oDarkball* b : with<oDarkball>())
        speeds.push_back(std::round(b->speed));
    std::sort(speeds.begin(), speeds.end());
    EXPECT_EQ(speeds, (std::vector<double>{3, 6}));

    ASSERT_GT(until_state(kIdle), 0);
    hit_into_ball();
    draw_record_enable(true);
    steps(1);
    bool drawn = false;
    for (const DrawCall& c : draw_record())
        if (c.function == "draw_sprite_ext" && c.args[0] == kBall) {
            EXPECT_EQ(c.args[1], 1); // the harder ball's frame
            EXPECT_NEAR(c.args[6], g->angle, 1e-3);
            drawn = true;
        }
    EXPECT_TRUE(drawn);
    draw_record_enable(false);
    ASSERT_GT(step_until(w(), [&] { return g->speed > 0; }), 0);
    EXPECT_NEAR(g->speed, 6, 1e-5);

    ASSERT_GT(until_state(kIdle), 0);
    set_bar_hp(1);
    punch();
    ASSERT_GT(until_state(kIn), 0);
    EXPECT_DOUBLE_EQ(g->escape, 1);
    EXPECT_EQ(game()->alarm[2], 299);
    steps(100);
    EXPECT_DOUBLE_EQ(global.levelcompleted[0], 0);
    EXPECT_EQ(instance_number<oCS_Text>(), 0);
}

} // namespace
} // namespace kv::test
