// The secret boss: shots on its balls, the eye's guard and its hits, the core's pulse, the
// defeat's timeline, each phase's attack schedule, the spike rows and the Glimmet.
// Alarm numbers pinned by the runtime (an alarm set before its own turn in a step's alarm
// stage fires n − 1 steps later): alarm 0's salvo or volley alarm (10) fires after 9; alarm 8
// after a salvo (30) after 29; alarm 6's alarm 7 (160) after 159; spikes made in the alarm
// stage are not served in it, so their alarm 0 counts the full 20.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bonus/bonus.h"
#include "bosses/gloomkin/darkball.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/scenery/foreground.h"
#include "secret_fixture.h"

namespace kv::test {
namespace {

constexpr float kBossX = 400, kBossY = 135;

class Secret : public SecretTest {
  protected:
    // The boss alone (no rider), held still at its start so that its balls stay where the test
    // works them out; its first attack put off.
    oSecretBoss& still_boss(std::vector<PlacedInstance> others = {}) {
        others.insert(others.begin(), placed("oSecretBoss", kBossX, kBossY));
        arena(std::move(others));
        oSecretBoss& b = *first<oSecretBoss>();
        b.y = b.ystart;
        b.vspeed = 0;
        b.alarm[0] = -1;
        return b;
    }
    // Where ball i stands in the boss's next step.
    static std::pair<double, double> ball_next(const oSecretBoss& b, int i) {
        return {b.x + 40 * dsin(b.t + 45 * i), b.y + 40 * dcos(b.t + 45 * i)};
    }
    // A shot on the eye (the core's box, clear of the balls) that strikes in the next step.
    oVimbo_shot* eye_shot(const oSecretBoss& b) { return shot_at(b.x, b.y - 60); }
    static std::vector<DrawCall> sprites(Instance& self, int sprite) {
        std::vector<DrawCall> out;
        for (const DrawCall& c : drawn(self))
            if (c.function == "draw_sprite_ext" && static_cast<int>(c.args[0]) == sprite)
                out.push_back(c);
        return out;
    }
};

TEST_F(Secret, OneShotOnTwoBallsWearsDownOnlyTheFirstByIndex) {
    oSecretBoss& b = still_boss();
    auto [x0, y0] = ball_next(b, 0);
    auto [x1, y1] = ball_next(b, 1);
    const int id = shot_at((x0 + x1) / 2, (y0 + y1) / 2)->id;
    run(1);
    EXPECT_DOUBLE_EQ(b.ballhp[0], 15);
    EXPECT_DOUBLE_EQ(b.ballhp[1], 0);
    // Marked in the boss's step, the shot ends in its own step after it, showing its hit.
    EXPECT_EQ(instance_find<oVimbo_shot>(id), nullptr);
    EXPECT_EQ(starts(127), 1);
    EXPECT_DOUBLE_EQ(b.subPhase, 0);
}

// A ball at 255 still stands: drawn pure red and hit again, which breaks it.
TEST_F(Secret, ABallAt255IsDrawnRedAndTheNextShotBreaksIt) {
    oSecretBoss& b = still_boss();
    b.ballhp[2] = 255;
    std::vector<DrawCall> balls = sprites(b, spr_secret_boss_ball);
    ASSERT_EQ(balls.size(), 8u);
    EXPECT_EQ(static_cast<int>(balls[2].args[7]), make_colour_rgb(255, 0, 0));
    EXPECT_EQ(static_cast<int>(balls[3].args[7]), make_colour_rgb(255, 255, 255));
    auto [bx, by] = ball_next(b, 2);
    shot_at(bx, by);
    run(1);
    EXPECT_DOUBLE_EQ(b.ballhp[2], 270);
    EXPECT_DOUBLE_EQ(b.subPhase, 2);
    EXPECT_EQ(starts(150), 1);
    EXPECT_EQ(effects(1074), 1);
    EXPECT_EQ(sprites(b, spr_secret_boss_ball).size(), 7u);
}

// The core's tint: white at 0, the green and blue channels falling with the damage.
TEST_F(Secret, TheCoreReddensWithItsDamageAndTheFadeCoversTheRoom) {
    oSecretBoss& b = still_boss();
    b.ballColour = 100;
    b.finalAlpha = 0.5;
    const std::vector<DrawCall> calls = drawn(b);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(static_cast<int>(calls[0].args[0]), 691); // the eye first, then the core
    EXPECT_EQ(static_cast<int>(calls[1].args[0]), 690);
    EXPECT_EQ(static_cast<int>(calls[1].args[7]), make_colour_rgb(255, 155, 155));
    const auto rect = std::find_if(calls.begin(), calls.end(), [](const DrawCall& c) {
        return c.function == "draw_rectangle";
    });
    ASSERT_NE(rect, calls.end());
    EXPECT_EQ(rect->args, (std::vector<double>{0, 0, 480, 270, 0}));
}

// While every ball stands (opening, guarded) the eye lets the shot fly on untouched.
TEST_F(Secret, TheGuardedEyeNeitherCountsNorMarksTheShot) {
    for (double guard : {0.0, 3.0}) {
        SCOPED_TRACE(guard);
        fresh();
        oSecretBoss& b = still_boss();
        b.subPhase = guard;
        oVimbo_shot* s = eye_shot(b);
        const int id = s->id;
        run(2);
        ASSERT_NE(instance_find(id), nullptr);
        EXPECT_DOUBLE_EQ(s->used, 0);
        EXPECT_DOUBLE_EQ(s->returning, 0);
        EXPECT_DOUBLE_EQ(b.ballColour, 0);
        EXPECT_EQ(starts(110), 0);
    }
}

// The first eye hit after a ball broke stops the attacks, breaks the others and flashes; a
// counted hit that reaches a threshold then, in the same event, brings the balls back and the
// next phase's attack 60 steps later.
TEST_F(Secret, AThresholdHitWhileBreachedOpensTheEyeAndStartsTheNextPhase) {
    oSecretBoss& b = still_boss({placed_with("oForeground", 0, 0, {{"foreId", Value(19.0)}})});
    b.ballColour = 45;
    b.subPhase = 2;
    b.ballhp[4] = 270;
    b.alarm[1] = 40;
    b.alarm[3] = 50;
    oVimbo_shot* s = eye_shot(b);
    run(1);
    EXPECT_DOUBLE_EQ(b.ballColour, 50);
    EXPECT_DOUBLE_EQ(b.phase, 1);
    EXPECT_DOUBLE_EQ(b.subPhase, 3);
    EXPECT_DOUBLE_EQ(b.spinSpeed, 5);
    EXPECT_DOUBLE_EQ(b.eyeindex, 2);
    EXPECT_EQ(b.alarm[0], 60);
    EXPECT_EQ(b.alarm[8], 30);
    for (int a = 1; a <= 4; ++a)
        EXPECT_EQ(b.alarm[a], -1) << a;
    for (double hp : b.ballhp)
        EXPECT_DOUBLE_EQ(hp, 0);
    EXPECT_EQ(effects(1074), 16); // eight broken, eight back
    EXPECT_EQ(first<oForeground>()->alarm[5], 1);
    EXPECT_DOUBLE_EQ(s->used, 1);
    EXPECT_EQ(starts(110), 1);
}

// An ordinary counted hit while open: the core swells by 1 and shrinks back by 0.1 a step,
// stopping when it compares equal to 0; the eye rests again 10 steps later.
TEST_F(Secret, AnEyeHitSwellsTheCoreForTenStepsAndTheBonusStopsAtZero) {
    oSecretBoss& b = still_boss();
    b.subPhase = 1;
    b.spinSpeed = 20;
    eye_shot(b);
    run(1);
    EXPECT_DOUBLE_EQ(b.ballColour, 5);
    EXPECT_DOUBLE_EQ(b.ballSizeBonus, 1);
    EXPECT_DOUBLE_EQ(b.eyeindex, 3);
    EXPECT_DOUBLE_EQ(b.spinSpeed, 20);
    run(9);
    EXPECT_DOUBLE_EQ(b.eyeindex, 3);
    run(1);
    EXPECT_DOUBLE_EQ(b.eyeindex, 0);
    EXPECT_NEAR(b.ballSizeBonus, 0, 1e-5);
    run(5);
    EXPECT_NEAR(b.ballSizeBonus, 0, 1e-5);
}

// The 51st counted hit: pulses every 40 steps from the next step, the white fade from step
// 300 for 100 steps, and 159 steps after it is full the run ends in the lobby; without a
// controller the screen stays white.
TEST_F(Secret, TheKillingHitFadesToWhiteAndEndsTheRunOnlyWithAController) {
    for (bool rush : {true, false}) {
        SCOPED_TRACE(rush);
        fresh();
        std::vector<PlacedInstance> others;
        if (rush) others.push_back(placed("oBossrushController", 0, 0));
        oSecretBoss& b = still_boss(others);
        b.ballColour = 250;
        b.subPhase = 1;
        eye_shot(b);
        run(1);
        EXPECT_DOUBLE_EQ(b.dead, 1);
        EXPECT_DOUBLE_EQ(b.spinSpeed, 30);
        EXPECT_EQ(b.alarm[6], 300);
        mark();
        // Further shots bounce off.
        oVimbo_shot* late = eye_shot(b);
        run(1);
        EXPECT_DOUBLE_EQ(late->used, 1);
        EXPECT_DOUBLE_EQ(b.ballColour, 255);
        run(298);
        EXPECT_NEAR(b.finalAlpha, 0, 1e-9);
        EXPECT_EQ(starts(110), 8); // steps 1, 41, ..., 281
        run(1);
        EXPECT_NEAR(b.finalAlpha, 0.01, 1e-9);
        run(99);
        EXPECT_NEAR(b.finalAlpha, 1, 1e-9);
        run(1);
        EXPECT_EQ(b.alarm[7], 159); // set to 160 before its turn in the same stage
        EXPECT_EQ(starts(110), 8);
        run(158);
        EXPECT_EQ(instance_number<oTransitionIn>(), 0);
        run(1);
        if (rush) {
            EXPECT_DOUBLE_EQ(iris_destination(), 155);
            run(1);
            EXPECT_DOUBLE_EQ(first<oBossrushController>()->completed, 1);
        } else {
            run(600);
            EXPECT_EQ(instance_number<oTransitionIn>(), 0);
            EXPECT_NEAR(b.finalAlpha, 1, 1e-9);
        }
    }
}

// Each phase's schedule from its alarm 0: the special salvos (what each makes, how many, how
// far apart, the side of the first two), then the volleys 80 apart, dir 1's first. Laser
// salvos leave dir alone; spike salvos and volleys flip it, so every phase's first volley is
// dir 1's.
struct Salvo {
    std::vector<double> lasers; // angles, in creation order
    std::vector<double> rows;   // spike rows' y
};
struct VolleyShape {
    std::vector<double> balls; // directions
    std::vector<double> sway;  // the bullets' vspeed
};
struct Schedule {
    double phase, subPhase;
    int salvos, spacing, lead_to_volley;
    Salvo first, second;
    VolleyShape volley1, volley2;
};

const Schedule kSchedules[] = {
    {0, 0, 0, 0, 0, {}, {}, {{180, 135, 225}, {}}, {{157.5, 112.5, 202.5, 247.5}, {}}},
    {1,
     3,
     6,
     130,
     150,
     {{270}, {}},
     {{270}, {}},
     {{180, 157.5, 202.5}, {}},
     {{135, 112.5, 225, 247.5}, {}}},
    {2,
     3,
     6,
     100,
     120,
     {{}, {144, 176, 208, 240}},
     {{}, {0, 32, 64, 96}},
     {{}, {-6, 6}},
     {{}, {-4, 4}}},
    {3,
     3,
     6,
     130,
     150,
     {{270, 225, 315}, {}},
     {{270, 225, 315}, {}},
     {{180}, {-6, 6}},
     {{135, 225}, {-4, 4}}},
    {4,
     3,
     8,
     80,
     80,
     {{250}, {112, 144, 176, 208, 240}},
     {{290}, {0, 32, 64, 96, 128}},
     {{180, 135, 225, 157.5, 112.5, 202.5, 247.5}, {}},
     {{180, 135, 225, 157.5, 112.5, 202.5, 247.5}, {}}},
};

TEST_F(Secret, EachPhaseFiresItsSalvosThenAlternatingVolleys) {
    for (const Schedule& c : kSchedules) {
        SCOPED_TRACE(c.phase);
        fresh();
        oSecretBoss& b = still_boss();
        b.phase = c.phase;
        b.subPhase = c.subPhase;
        b.alarm[0] = 1;
        std::vector<int> salvo_steps, volley_steps;
        std::vector<Salvo> salvos;
        std::vector<VolleyShape> volleys;
        std::vector<int> laser_sounds;
        int eye_rest = -1;
        for (int step = 1; step <= 1200 && volleys.size() < 2; ++step) {
            mark();
            run(1);
            Salvo s;
            for (auto* l : made<oVexhollow2_laser>()) {
                s.lasers.push_back(l->image_angle);
                laser_sounds.push_back(static_cast<int>(l->sound));
                EXPECT_FLOAT_EQ(l->image_yscale, 3);
            }
            for (auto* r : made<oSecretBoss_spikes>()) {
                s.rows.push_back(r->y);
                EXPECT_FLOAT_EQ(r->x, kBossX - 16);
                EXPECT_EQ(r->alarm[0], 20);
            }
            VolleyShape v;
            for (auto* d : made<oSwaybullet>()) {
                v.sway.push_back(d->vspeed);
                EXPECT_FLOAT_EQ(d->hspeed, -3);
            }
            for (auto* d : made<oDarkball>()) {
                v.balls.push_back(d->direction);
                EXPECT_FLOAT_EQ(d->speed, 3);
            }
            if (!s.lasers.empty() || !s.rows.empty()) {
                salvo_steps.push_back(step);
                salvos.push_back(s);
                if (salvos.size() == 1) {
                    EXPECT_DOUBLE_EQ(b.eyeindex, 1);
                }
            }
            if (!v.balls.empty() || !v.sway.empty()) {
                volley_steps.push_back(step);
                volleys.push_back(v);
            }
            if (salvo_steps.size() == 1 && eye_rest < 0 && real_eq(b.eyeindex, 0))
                eye_rest = step - salvo_steps[0];
        }
        ASSERT_EQ(static_cast<int>(salvo_steps.size()), c.salvos);
        ASSERT_EQ(volleys.size(), 2u);
        const int start = c.salvos ? salvo_steps[0] : volley_steps[0];
        EXPECT_EQ(start, 1 + 9); // alarm 0 fires in step 1
        for (size_t i = 1; i < salvo_steps.size(); ++i)
            EXPECT_EQ(salvo_steps[i] - salvo_steps[i - 1], c.spacing);
        if (c.salvos) {
            EXPECT_EQ(eye_rest, 29);
            EXPECT_EQ(volley_steps[0] - salvo_steps.back(), c.lead_to_volley);
            EXPECT_EQ(salvos[0].lasers, c.first.lasers);
            EXPECT_EQ(salvos[0].rows, c.first.rows);
            EXPECT_EQ(salvos[1].lasers, c.second.lasers);
            EXPECT_EQ(salvos[1].rows, c.second.rows);
            EXPECT_DOUBLE_EQ(b.projectiles, c.salvos);
        }
        EXPECT_EQ(volley_steps[1] - volley_steps[0], 80);
        EXPECT_EQ(volleys[0].balls, c.volley1.balls);
        EXPECT_EQ(volleys[0].sway, c.volley1.sway);
        EXPECT_EQ(volleys[1].balls, c.volley2.balls);
        EXPECT_EQ(volleys[1].sway, c.volley2.sway);
        if (c.phase == 3) {
            ASSERT_GE(laser_sounds.size(), 3u);
            EXPECT_EQ(laser_sounds[0], 1);
            EXPECT_EQ(laser_sounds[1], 0);
            EXPECT_EQ(laser_sounds[2], 0);
        }
    }
}

// A ball broken before the first alarm 0 (breached already): nothing starts, and phase 0 has no
// volleys at all.
TEST_F(Secret, ABallBrokenBeforeTheFirstAttackLeavesPhaseZeroWithoutVolleys) {
    oSecretBoss& b = still_boss();
    b.subPhase = 2;
    b.alarm[0] = 1;
    run(400);
    EXPECT_EQ(starts(122), 1);
    for (int a = 1; a <= 4; ++a)
        EXPECT_EQ(b.alarm[a], -1) << a;
    EXPECT_EQ(instance_number<oDarkball>(), 0);
}

// The boss bobs about its start; the Glimmet aims at where the boss stands each step, at 4 a
// step, and goes with an effect once it starts a step within 4 px; one placed on the boss goes
// in its first step.
TEST_F(Secret, TheGlimmetFollowsTheBobbingBossIntoIt) {
    arena({placed("oSecretBoss", kBossX, kBossY), placed("oSecretGlimmet", 40, 40)});
    oSecretBoss& b = *first<oSecretBoss>();
    auto* g = first<oSecretGlimmet>();
    const int id = g->id;
    EXPECT_EQ(g->depth, -20);
    int steps_taken = 0;
    while (instance_find(id) && steps_taken < 400) {
        const double gx = g->x, gy = g->y, bx = b.x, by = b.y;
        run(1);
        ++steps_taken;
        if (!instance_find(id)) {
            EXPECT_LE(point_distance(gx, gy, bx, by), 4);
            break;
        }
        EXPECT_NEAR(g->direction, point_direction(gx, gy, bx, by), 1e-3);
        EXPECT_NEAR(g->speed, 4, 1e-5);
    }
    EXPECT_FALSE(instance_find(id));
    EXPECT_GT(steps_taken, 80);
    EXPECT_EQ(effects(1072), 1);

    fresh();
    arena({placed("oSecretBoss", kBossX, kBossY), placed("oSecretGlimmet", kBossX + 3, kBossY)});
    EXPECT_EQ(instance_number<oSecretGlimmet>(), 0);
}

// A spike row: 20 steps of warning at half opacity (the slide starts in the twentieth), then:
// opacity up by 0.1 a step and the trail from the sixth sliding step, 0.2 a step faster up to 3.5,
// the sound kept going; the stop at -64 or past it puts it at -63, and the eleventh fade step
// removes it and frees its emitter.
TEST_F(Secret, ASpikeRowWarnsSlidesStopsAndFadesAway) {
    arena({});
    auto* s = make<oSecretBoss_spikes>(384, 144);
    const int id = s->id;
    const int emi = static_cast<int>(s->emi);
    EXPECT_FLOAT_EQ(s->image_xscale, -1);
    run(19);
    EXPECT_FLOAT_EQ(s->x, 384);
    EXPECT_FLOAT_EQ(s->image_alpha, 0.5);
    EXPECT_DOUBLE_EQ(s->slide, 0);
    for (int k = 1; k <= 6; ++k) { // the first sliding step is the one of alarm 0
        run(1);
        EXPECT_DOUBLE_EQ(s->slide, 1);
        EXPECT_NEAR(s->hspeed, -0.2 * k, 1e-5) << k;
        EXPECT_EQ(effects(687) > 0, k == 6) << k;
    }
    EXPECT_EQ(voices(snd_rumble), 1);
    audio_stop_sound(static_cast<int>(s->snd));
    run(1);
    EXPECT_EQ(voices(snd_rumble), 1); // started again
    run(20);
    EXPECT_FLOAT_EQ(s->hspeed, -3.5);
    ASSERT_GT(step_until(
                  w(), [&] { return !(s->slide > 0.5); }, 400),
              0);
    EXPECT_FLOAT_EQ(s->x, -63);
    EXPECT_FLOAT_EQ(s->hspeed, 0);
    EXPECT_EQ(voices(snd_rumble), 0);
    for (int k = 1; k <= 10; ++k) {
        run(1);
        EXPECT_NEAR(s->image_alpha, 1 - 0.1 * k, 1e-5) << k;
    }
    EXPECT_TRUE(audio_emitter_exists(emi));
    run(1);
    EXPECT_FALSE(instance_find(id));
    EXPECT_FALSE(audio_emitter_exists(emi));
}

// The touch hurts (once per invincibility) and shoves the rider left on ice in every state,
// the warning and the fade included; the room's end frees the emitter.
TEST_F(Secret, ASpikeRowShovesTheRiderInEveryState) {
    struct Case {
        const char* state;
        double slide;
        int fade;
    };
    const Case cases[] = {{"warning", 0, -1}, {"sliding", 1, -1}, {"fading", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        fresh();
        arena({}, 200, 150);
        auto* s = make<oSecretBoss_spikes>(230, 140);
        s->slide = c.slide;
        s->alarm[1] = c.fade;
        if (c.fade > 0) s->image_alpha = 0.2f;
        oPlayer* r = hero();
        r->inviTimer = 30; // invincible: the shove comes all the same
        s->step();
        EXPECT_DOUBLE_EQ(r->onIce, 1);
        EXPECT_DOUBLE_EQ(r->xspeed, -3);
        EXPECT_DOUBLE_EQ(r->inviTimer, 30);
        r->inviTimer = 0;
        s->step();
        EXPECT_GT(r->inviTimer, 0);
        const int emi = static_cast<int>(s->emi);
        s->room_end();
        EXPECT_FALSE(audio_emitter_exists(emi));
    }
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

// A slanted laser of the fans hurts along its beam only, not in the whole box about it: a rider
// inside that box but away from the beam can escape it.
TEST_F(Secret, ASlantedLaserHurtsOnlyAlongItsBeam) {
    struct Case {
        float rx, ry;
        bool hurt;
    };
    const Case cases[] = {{300, 240, true}, {120, 160, false}, {200, 250, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rx);
        fresh();
        arena({}, c.rx, c.ry);
        auto* l = make<oVexhollow2_laser>(400, 135);
        l->image_angle = 315; // down and to the left
        l->image_yscale = 3;
        run(21);
        ASSERT_DOUBLE_EQ(l->hurt, 1);
        EXPECT_EQ(hero()->inviTimer > 0, c.hurt);
    }
}

} // namespace
} // namespace kv::test
