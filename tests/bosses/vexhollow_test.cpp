// The villain's first fight: its course through the six phases on both difficulties, the fist
// on the ball and off it, the attacks' frames, the ball's box and the floor band. Alarms armed
// in an animation end or by a lower alarm fire a step before their count (the runtime's rule).
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "bosses/gloomkin/darkball.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/drawing/sprite.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "vexhollow_fixture.h"

namespace kv::test {
namespace {

constexpr int kBall = 638, kIdle = 650, kShoot = 651, kThrow = 653, kHurt = 654, kTake = 655,
              kHold = 656;
constexpr int kAttack = spr_vexhollow_corelit_attack;

// What one phase of the fight did.
struct PhaseLog {
    std::vector<int> states; // subPhase, at each change
    int shields = 0;         // pieces standing when the ball formed
    double ballHp = -9;      // at the ball's start
    int flames = 0;          // dark flames of the throw
    int drops = 0;           // falling flames of the volley
    int thunderLoops = 0;
    int swayPairs = 0;
};

class Vex : public VexTest {
  protected:
    oVexhollow* v = nullptr;
    void begin(float hero_x = 40) {
        arena(hero_x);
        v = make<oVexhollow>(160, 134);
    }

    // Plays the whole fight: each ball is punched until it is beaten, each orb in his hand is
    // punched out at the lower post and sent flying into him at the upper post. The hurt and
    // the way home count to the phase that ended.
    std::map<int, PhaseLog> play_fight(bool& defeated) {
        std::map<int, PhaseLog> log;
        double last = -1, lastShoot = 0, lastThunder = 0;
        const int vid = v->id;
        defeated = false;
        for (int n = 0; n < 40000; ++n) {
            v = instance_find<oVexhollow>(vid);
            if (!v) {
                defeated = instance_exists<oVexhollow_dead>();
                break;
            }
            const bool afterDamage = real_eq(v->subPhase, 5) || real_eq(v->subPhase, 6);
            PhaseLog& p = log[static_cast<int>(v->phase) - (afterDamage ? 1 : 0)];
            if (!real_eq(v->subPhase, last)) {
                p.states.push_back(static_cast<int>(v->subPhase));
                if (real_eq(v->subPhase, 4)) {
                    p.ballHp = v->ballHp;
                    p.shields = instance_number<oVexhollowShield>();
                }
                if (real_eq(v->subPhase, 3)) p.flames = instance_number<oDarkballFlame>();
                last = v->subPhase;
            }
            if (real_eq(v->subPhase, 3) && v->shootTimes < lastShoot) p.drops += 1;
            if (real_eq(v->subPhase, 7) && v->thunder < lastThunder) p.thunderLoops += 1;
            lastShoot = v->shootTimes;
            lastThunder = v->thunder;
            if (real_eq(v->subPhase, 4)) {
                punch(v->x, v->y);
            } else if (real_eq(v->subPhase, 14) && v->sprite_index == kAttack) {
                punch(v->x - 50, v->y - 74);
            } else {
                if (real_eq(v->subPhase, 17))
                    for (oCorelit* c : with<oCorelit>()) {
                        c->x = v->x;
                        c->y = v->y - 40;
                        c->bounce = 1;
                    }
                steps(1);
            }
            if (instance_number<oSwaybullet>() > 0) p.swayPairs += 1;
            for (oSwaybullet* b : with<oSwaybullet>())
                b->instance_destroy();
        }
        return log;
    }
};

} // namespace

TEST_F(Vex, CreateSetsUpTheBarTheMusicAndThePartSheet) {
    for (double difficulty : {0.0, 1.0, 2.0}) {
        global.bossdifficulty = difficulty;
        begin();
        EXPECT_DOUBLE_EQ(bar_hp(), 6);
        EXPECT_DOUBLE_EQ(first<oBossStats>()->hpmax, 6);
        EXPECT_DOUBLE_EQ(first<oBossStats>()->face, 17);
        EXPECT_EQ(first<GameController>()->music[2], mus_villain_fight);
        EXPECT_EQ(voices(mus_villain_fight), 1);
        EXPECT_DOUBLE_EQ(v->partSet, difficulty == 1 ? 648 : 647) << difficulty;
        EXPECT_DOUBLE_EQ(v->laserAngle, 272);
        EXPECT_EQ(v->sprite_index, kShoot);
        EXPECT_FLOAT_EQ(v->image_xscale, -1);
    }
}

TEST_F(Vex, TheFightRunsItsPhasesInOrderOnBothDifficulties) {
    struct Expected {
        std::vector<int> states;
        int shields;
        double ballHp;
        int flames, drops, thunderLoops, swayPairs;
    };
    const std::vector<Expected> normal{
        {{0, 1, 2, 3, 4, 5, 6}, 2, 2, 1, 10, 0, 0},
        {{0, 1, 2, 7, 3, 4, 5, 6}, 3, 3, 2, 15, 9, 0},
        {{0, 1, 2, 7, 8, 9, 10, 2, 7, 3, 4, 5, 6}, 4, 4, 3, 20, 18, 3},
        {{0, 1, 2, 8, 9, 10, 2, 7, 3, 4, 5, 6}, 4, 4, 2, 25, 9, 6},
        {{0, 11, 12, 13, 14, 15, 16, 17, 5, 6}, 0, -9, 0, 0, 0, 0},
        {{0, 11, 12, 13, 14, 15, 16, 17}, 0, -9, 0, 0, 0, 0},
    };
    for (double difficulty : {0.0, 1.0}) {
        global.bossdifficulty = difficulty;
        begin();
        bool defeated = false;
        const auto log = play_fight(defeated);
        EXPECT_TRUE(defeated) << difficulty;
        ASSERT_EQ(log.size(), 6u);
        for (int phase = 0; phase < 6; ++phase) {
            const PhaseLog& got = log.at(phase);
            const Expected& want = normal[static_cast<size_t>(phase)];
            const bool ballPhase = phase < 4;
            EXPECT_EQ(got.states, want.states) << "phase " << phase << " difficulty " << difficulty;
            EXPECT_EQ(got.shields, ballPhase && difficulty == 1 ? 4 : want.shields) << phase;
            EXPECT_DOUBLE_EQ(got.ballHp, ballPhase && difficulty == 1 ? 4 : want.ballHp) << phase;
            EXPECT_EQ(got.flames, want.flames) << phase;
            EXPECT_EQ(got.drops, want.drops) << phase;
            EXPECT_EQ(got.thunderLoops, want.thunderLoops) << phase;
            EXPECT_EQ(got.swayPairs, want.swayPairs) << phase;
        }
        EXPECT_DOUBLE_EQ(bar_hp(), 0);
        // The defeat object stands where he was beaten: the upper post.
        const oVexhollow_dead* dead = first<oVexhollow_dead>();
        ASSERT_NE(dead, nullptr);
        EXPECT_FLOAT_EQ(dead->x, 272);
        EXPECT_FLOAT_EQ(dead->y, 112);
    }
}

// The alarms an animation end arms fire a step before their count: the runtime serves the end
// before the alarms of the same step.
TEST_F(Vex, AlarmsArmedByAnAnimationEndFireAStepBeforeTheirCount) {
    struct Case {
        const char* what;
        double subPhase, phase;
        int ending; // the sprite whose end arms the alarm
        float x, y;
        int after; // steps from the end's step to the alarm's effect
    };
    for (const Case& c : {Case{"shields done, to the post", 0, 0, kShoot, 160, 134, 9},
                          Case{"flames thrown, the next attack", 2, 0, kShoot, 272, 112, 9},
                          Case{"flames thrown in phase 3", 2, 3, kShoot, 272, 112, 239},
                          Case{"the next sway pair", 9, 2, kShoot, 288, 224, 29},
                          Case{"the next dark ball in phase 4", 17, 4, kShoot, 272, 112, 51},
                          Case{"the orb taken, the first sweep", 0, 4, kTake, 20, 200, 29}}) {
        begin(-1);
        v->x = c.x;
        v->y = c.y;
        v->subPhase = c.subPhase;
        v->phase = c.phase;
        v->swayTimes = 2;
        v->sprite_index = c.ending;
        v->image_index = static_cast<float>(sprite_get_number(c.ending) - 1);
        steps(1);
        ASSERT_NE(v->sprite_index, c.ending) << c.what;
        const int sprite = v->sprite_index;
        const double sub = v->subPhase;
        EXPECT_EQ(
            step_until(
                w(), [&] { return v->sprite_index != sprite || !real_eq(v->subPhase, sub); }, 400),
            c.after)
            << c.what;
    }
}

TEST_F(Vex, BallHitsPopShieldsFromTheTopIndexThenTheLastOneIsADamagePoint) {
    begin(280); // the hero right of the ball
    ASSERT_GT(step_until(
                  w(), [&] { return real_eq(v->subPhase, 4); }, 3000),
              0);
    ASSERT_DOUBLE_EQ(v->ballHp, 2);
    const std::array<int, 4> ids = v->shield;
    v->motion_set(300, 4); // down and right, towards the hero
    punch(v->x, v->y);
    EXPECT_DOUBLE_EQ(v->ballHp, 1);
    EXPECT_EQ(instance_find(ids[1]), nullptr);
    EXPECT_NE(instance_find(ids[0]), nullptr);
    // Sped up by one and sent away from the hero: both writes hold.
    EXPECT_NEAR(v->speed, 5, 1e-4);
    EXPECT_LT(v->hspeed, 0);
    EXPECT_NEAR(v->vspeed, lengthdir_y(5, 300), 1e-3);
    punch(v->x, v->y);
    EXPECT_EQ(instance_find(ids[0]), nullptr);
    EXPECT_DOUBLE_EQ(bar_hp(), 6);
    punch(v->x, v->y);
    EXPECT_DOUBLE_EQ(bar_hp(), 5);
    EXPECT_DOUBLE_EQ(v->phase, 1);
    EXPECT_DOUBLE_EQ(v->attackPhase, 1);
    EXPECT_DOUBLE_EQ(v->subPhase, 5);
    EXPECT_EQ(v->sprite_index, kHurt);
    EXPECT_FLOAT_EQ(v->speed, 0);
}

TEST_F(Vex, AFistOffTheBallBouncesAUsedFistIsIgnoredAndAReturningFistKnocksTheOrbOut) {
    begin();
    oFist* f = fist_at(v->x, v->y - 40, -1);
    steps(1);
    EXPECT_DOUBLE_EQ(f->used, 1);
    EXPECT_DOUBLE_EQ(f->returning, 1);
    EXPECT_EQ(voices(snd_fist_bounce), 1);
    EXPECT_DOUBLE_EQ(bar_hp(), 6);
    EXPECT_DOUBLE_EQ(v->subPhase, 0);

    // A used fist on the ball: nothing.
    v->subPhase = 4;
    v->ballHp = 2;
    f->instance_destroy();
    oFist* used = fist_at(v->x, v->y - 40, -1);
    used->used = 1;
    steps(1);
    EXPECT_DOUBLE_EQ(v->ballHp, 2);

    // The orb in his hand at the lower post: the used, returning fist still knocks it out.
    v->subPhase = 14;
    v->sprite_index = kAttack;
    v->alarm[4] = 30;
    used->returning = 1;
    used->x = v->x - 50;
    used->y = v->y - 74;
    steps(1);
    EXPECT_EQ(instance_number<oCorelit>(), 1);
    EXPECT_DOUBLE_EQ(v->subPhase, 15);
    EXPECT_EQ(v->sprite_index, kThrow);
    EXPECT_EQ(v->alarm[4], -1);
}

TEST_F(Vex, OnlyAFlyingOrbHurtsHimAndThePendingThrowIsCancelled) {
    begin();
    v->x = 272;
    v->y = 112;
    v->subPhase = 17;
    v->phase = 4;
    v->sprite_index = kIdle;
    v->alarm[1] = 30;
    oCorelit* orb = make<oCorelit>(272, 80);
    steps(1);
    EXPECT_DOUBLE_EQ(v->subPhase, 17); // drifting: nothing
    EXPECT_DOUBLE_EQ(bar_hp(), 6);
    orb->x = 272;
    orb->y = 80;
    orb->bounce = 1;
    steps(1);
    EXPECT_DOUBLE_EQ(v->subPhase, 5);
    EXPECT_DOUBLE_EQ(v->phase, 5);
    EXPECT_DOUBLE_EQ(bar_hp(), 5);
    EXPECT_DOUBLE_EQ(orb->used, 1);
    EXPECT_FLOAT_EQ(orb->hspeed, -5);
    EXPECT_EQ(v->alarm[1], -1);
}

TEST_F(Vex, WithoutAHealthBarHeIsNotBeatenAndOneLineIsLogged) {
    begin();
    for (oBossStats* b : with<oBossStats>())
        b->instance_destroy();
    steps(3);
    EXPECT_NE(first<oVexhollow>(), nullptr);
    const auto lines = debug_log_lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("no oBossStats") != std::string::npos;
                            }),
              1);
}

TEST_F(Vex, ShieldsRiseExactlyAtTheirFramesUnderTheirConditions) {
    // (phase, difficulty): the frames at which pieces appear.
    for (const auto& [phase, difficulty, frames] :
         {std::tuple{0.0, 0.0, std::vector<int>{11, 16}},
          std::tuple{1.0, 0.0, std::vector<int>{11, 16, 21}},
          std::tuple{2.0, 0.0, std::vector<int>{11, 16, 21, 26}},
          std::tuple{0.0, 1.0, std::vector<int>{11, 16, 21, 26}}}) {
        global.bossdifficulty = difficulty;
        begin();
        v->phase = phase;
        std::vector<int> at;
        int pieces = 0;
        while (v->sprite_index == kShoot) {
            steps(1);
            if (instance_number<oVexhollowShield>() > pieces) {
                at.push_back(static_cast<int>(v->image_index));
                pieces = instance_number<oVexhollowShield>();
            }
        }
        EXPECT_EQ(at, frames) << phase << " " << difficulty;
    }
    // The top piece: 8 above him, starting on the top quarter.
    const oVexhollowShield* s = instance_find<oVexhollowShield>(v->shield[0]);
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->yy, -8);
    EXPECT_DOUBLE_EQ(s->dir, 0);
}

TEST_F(Vex, ALaserSweepFiresThirteenShotsFiveDegreesApart) {
    begin();
    v->x = 272;
    v->y = 112;
    v->subPhase = 12;
    v->sprite_index = kHold;
    v->alarm[4] = 1;
    std::vector<double> dirs;
    ASSERT_GT(step_until(
                  w(),
                  [&] {
                      for (oCorelitShot* s : with<oCorelitShot>()) {
                          if (std::find(dirs.begin(), dirs.end(), s->direction) == dirs.end())
                              dirs.push_back(s->direction);
                      }
                      return real_eq(v->subPhase, 13);
                  },
                  400),
              0);
    ASSERT_EQ(dirs.size(), 13u);
    for (size_t i = 0; i < dirs.size(); ++i)
        EXPECT_NEAR(dirs[i], 272 - 5.0 * static_cast<double>(i), 1e-3);
    // With no shots left the attack animation fires none.
    for (oCorelitShot* s : with<oCorelitShot>())
        s->instance_destroy();
    v->sprite_index = kAttack;
    v->image_index = 0;
    v->shootTimes = 0;
    steps(20);
    EXPECT_EQ(instance_number<oCorelitShot>(), 0);
}

TEST_F(Vex, TheBallReboundsOnlyStrictlyBeyondItsBox) {
    begin(-1);
    v->subPhase = 4;
    v->sprite_index = kBall;
    // (x, y, hspeed, vspeed) before the step's section, and what the section leaves.
    struct Case {
        float x, y, hs, vs;
        float x2, y2, hs2, vs2;
    };
    for (const Case& c :
         {Case{15.5f, 100, -2, 1, 16, 100, 2, 1}, Case{16, 100, -2, 1, 16, 100, -2, 1},
          Case{304.5f, 100, 2, 1, 304, 100, -2, 1}, Case{100, 15, 1, -3, 100, 16, 1, 3},
          Case{100, 224.5f, 1, 3, 100, 224, 1, -3}, Case{100, 224, 1, 3, 100, 224, 1, 3}}) {
        v->x = c.x;
        v->y = c.y;
        v->hspeed = c.hs;
        v->vspeed = c.vs;
        // The step's sections only, by hand: motion would move it on.
        v->step();
        EXPECT_FLOAT_EQ(v->x, c.x2) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(v->y, c.y2) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(v->hspeed, c.hs2) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(v->vspeed, c.vs2) << c.x << "," << c.y;
    }
}

TEST_F(Vex, TheThunderHurtsAHeroInTheFloorBandOnly) {
    for (const auto& [hero_y, hurt_expected] : {std::pair{239.f, true}, std::pair{200.f, false}}) {
        begin(100);
        global.cheat[kCheatInvincible] = 0;
        hero()->y = hero_y;
        v->thunderhurt = 1;
        v->step();
        EXPECT_EQ(hurt(), hurt_expected) << hero_y;
    }
    begin(-1); // no hero: the floor hurts nobody
    v->thunderhurt = 1;
    v->step();
    EXPECT_EQ(effects(660), 3);
}

} // namespace kv::test
