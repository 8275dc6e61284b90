// The pest mama: the flight's bounces and the wall stick, the pots, the beam, the launch, the
// fist by state, the hurt fall and its defeat. The runtime's alarm numbers: the create's alarm 0
// counts n (the first jump in the 60th step); alarm 1 = 60, set at the end of the shot, leaps 59
// steps later; alarm 2 = 10 and alarm 0 = 30, set in the step, count n.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/chimera_fixture.h"
#include "bosses/theatre/theatre_bosses.h"
#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/scenery/foreground.h"

namespace kv::test {
namespace {

constexpr int kIdle = 744, kJump = 745, kWalled = 746, kShoot = 747, kLeap = 748, kHurt = 749,
              kBall = 750;
constexpr double kCovered = 0.6; // of her box, near what is drawn

class Pestmama : public ChimeraFightTest {
  protected:
    oPestmama* mama(float x = 160, float y = 224) { return make<oPestmama>(x, y); }
    // Steps until it jumps: the number of steps.
    int run_until_jump(oPestmama& m) {
        for (int s = 1; s <= 100; ++s) {
            steps(1);
            if (m.sprite_index == kJump) return s;
        }
        return -1;
    }
    // A flight under way at (x, y) with the given speeds.
    oPestmama* flying(float x, float y, float h, float v) {
        auto* m = mama(x, y);
        m->alarm[0] = -1;
        m->sprite_index = kBall;
        m->subPhase = 1;
        m->hspeed = h;
        m->vspeed = v;
        return m;
    }
};

// The ball bounces off the rows 16 and 208 and sticks to the wall past x 4 or 316.
TEST_F(Pestmama, BouncesAndSticksToAWall) {
    struct Case {
        float x, y, h, v;
        float wall;
        double dirx;
    };
    for (const Case& c : {Case{100, 200, -3, 4, 4, 1}, Case{220, 30, 3, -4, 316, -1}}) {
        SCOPED_TRACE(c.wall);
        arena(-1);
        auto* m = flying(c.x, c.y, c.h, c.v);
        bool bounced = false;
        for (int s = 0; s < 200 && m->subPhase == 1; ++s) {
            const float v = m->vspeed;
            steps(1);
            if (m->subPhase == 1 && m->vspeed == -v) {
                bounced = true;
                EXPECT_TRUE(m->y - m->vspeed == 208 || m->y - m->vspeed == 16) << m->y;
            }
            EXPECT_GE(m->y, 16 - 4);
            EXPECT_LE(m->y, 208 + 4);
        }
        EXPECT_TRUE(bounced);
        EXPECT_EQ(m->x, c.wall);
        EXPECT_EQ(m->dirx, c.dirx);
        EXPECT_EQ(m->speed, 0);
        EXPECT_EQ(m->sprite_index, kWalled);
        EXPECT_EQ(m->subPhase, 0);
        EXPECT_EQ(m->pot, 1);
        EXPECT_EQ(m->alarm[2], 10);
        EXPECT_EQ(m->mask_index, mask_pest_ball)
            << "the step's mask came first, while it was a ball";
        steps(1);
        EXPECT_EQ(m->mask_index, mask_enemy);
    }
}

// One drop a flight, when it comes within 16 px of the hero: one pot, or two with difficulty 1.
TEST_F(Pestmama, DropsItsPotsOnceAFlight) {
    struct Case {
        int difficulty;
        std::vector<float> angles;
    };
    for (const Case& c : {Case{0, {0}}, Case{1, {45, -45}}}) {
        SCOPED_TRACE(c.difficulty);
        arena(150);
        global.bossdifficulty = c.difficulty;
        auto* m = flying(120, 120, 3, 0);
        int drop = -1;
        std::vector<float> angles;
        std::set<int> pots;
        for (int s = 1; s <= 100 && m->subPhase == 1; ++s) {
            steps(1);
            for (oSpacepot* p : with<oSpacepot>())
                pots.insert(p->id);
            if (drop >= 0 || count<oSpacepot>() == 0) continue;
            drop = s;
            for (oSpacepot* p : with<oSpacepot>()) {
                angles.push_back(p->image_angle);
                EXPECT_TRUE(p->visible);
                EXPECT_TRUE(audio_is_playing(static_cast<int>(p->snd)));
                EXPECT_EQ(p->y, 120 - 8);
                EXPECT_EQ(p->alarm[1], 60);
            }
            EXPECT_EQ(effects(1074), static_cast<int>(c.angles.size()));
        }
        EXPECT_EQ(drop, 6) << "first at x 135, 15 px from the hero";
        std::sort(angles.begin(), angles.end());
        std::vector<float> want = c.angles;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(angles, want);
        EXPECT_EQ(pots.size(), want.size()) << "no second drop on the way";
        EXPECT_EQ(m->pot, 1) << "armed again at the wall";
    }
}

TEST_F(Pestmama, NoHeroNoPots) {
    arena(-1);
    auto* m = flying(120, 120, 6, 0);
    steps(40);
    EXPECT_EQ(count<oSpacepot>(), 0);
    EXPECT_EQ(m->sprite_index, kWalled) << "it still reaches the wall";
}

// On the wall: the shot 10 steps later, one beam at frame 10, the leap 59 steps after the shot.
TEST_F(Pestmama, FiresOneBeamAShotFromTheWall) {
    arena(-1);
    auto* m = flying(8, 120, -6, 0);
    steps(2);
    ASSERT_EQ(m->sprite_index, kWalled);
    EXPECT_EQ(m->x, 4);
    int shoot = -1, beam = -1, shot_end = -1, leap = -1, beams = 0;
    for (int s = 1; s <= 200 && leap < 0; ++s) {
        steps(1);
        if (shoot < 0 && m->sprite_index == kShoot) shoot = s;
        for (oSpaceray* ray : with<oSpaceray>()) { // made in this step
            ++beams;
            beam = s;
            EXPECT_EQ(ray->image_xscale, 1);
            EXPECT_EQ(ray->spd, 5);
            EXPECT_EQ(ray->y, 120 - 10);
            ray->instance_destroy();
        }
        if (shoot > 0 && shot_end < 0 && m->sprite_index == kWalled) shot_end = s;
        if (m->sprite_index == kLeap) leap = s;
    }
    EXPECT_EQ(shoot, 10);
    EXPECT_EQ(beams, 1) << "one beam a shot";
    EXPECT_EQ(beam, shoot + 10);
    EXPECT_EQ(shot_end, shoot + 20);
    EXPECT_EQ(leap, shot_end + 59);
}

// The fist hurts only on the wall (not shooting) and leaping off it; elsewhere it bounces.
TEST_F(Pestmama, TheFistHurtsOnlyOnTheWallOrLeapingOff) {
    struct Case {
        int sprite;
        bool hits;
    };
    const Case cases[] = {{kIdle, false},  {kJump, false}, {kBall, false}, {kWalled, true},
                          {kShoot, false}, {kLeap, true},  {kHurt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        arena(160);
        audio_stop_all();
        for (int p : {902, 904, 906, 896})
            make<oGlasspainting>(40, 80)->sprite_index = p;
        make<oDarkChimera>(300, 40)->active = 0;
        auto* m = mama(4, 120);
        m->sprite_index = c.sprite;
        m->dirx = 1;
        for (int a = 0; a < 3; ++a)
            m->alarm[a] = 20;
        oFist* f = fist_at(20, 110, -1);
        m->on_fist(*f);
        EXPECT_EQ(f->used, 1);
        EXPECT_EQ(effects(1073), 1);
        EXPECT_EQ(m->hp, c.hits ? 3 : 4);
        EXPECT_EQ(bar_hp(), c.hits ? 23 : 24);
        EXPECT_EQ(voices(snd_fist_bounce), c.hits ? 0 : 1);
        if (c.hits) {
            EXPECT_EQ(m->sprite_index, kHurt);
            EXPECT_EQ(m->subPhase, 2);
            EXPECT_EQ(m->gravity, 0.2f);
            EXPECT_EQ(m->hspeed, 1) << "drifting into the room";
            for (int a = 0; a < 4; ++a)
                EXPECT_EQ(m->alarm[a], -1) << a;
            int flickered = 0;
            for (oGlasspainting* p : with<oGlasspainting>())
                flickered += p->alarm[0] == 1;
            EXPECT_EQ(flickered, 3);
        }
        // A spent fist is ignored.
        oFist* spent = fist_at(20, 110, -1);
        spent->used = 1;
        m->on_fist(*spent);
        EXPECT_EQ(effects(1073), 1);
    }
}

// Hurt, it falls holding its last frame, lands on 224, rests 30 steps facing the hero and jumps.
TEST_F(Pestmama, FallsRestsAndJumpsAgain) {
    arena(250);
    auto* m = mama(4, 120);
    m->alarm[0] = -1;
    m->sprite_index = kWalled;
    m->dirx = 1;
    m->on_fist(*fist_at(20, 110, -1));
    for (oFist* f : with<oFist>())
        f->instance_destroy();
    int landed = -1;
    for (int s = 1; s <= 200 && landed < 0; ++s) {
        steps(1);
        if (m->sprite_index == kHurt && s > 8) {
            EXPECT_EQ(m->image_index, 7) << "its last frame held";
        }
        if (m->sprite_index == kIdle) landed = s;
    }
    ASSERT_GT(landed, 0);
    EXPECT_EQ(m->y, 224);
    EXPECT_EQ(m->speed, 0);
    EXPECT_EQ(m->gravity, 0);
    EXPECT_EQ(m->dirx, 1) << "faces the hero on the right";
    hero()->x = 20;
    steps(1);
    EXPECT_EQ(m->dirx, -1);
    EXPECT_EQ(run_until_jump(*m), 29);
}

// The launch: a dive at the hero's chest only when he is more than 16 px ahead on its side, else
// a straight roll; at exactly x 160 it turns left with a hero, right without one.
TEST_F(Pestmama, LaunchesAtTheHeroOrRollsStraight) {
    struct Case {
        float x;
        float hero_x; // negative: no hero
        double dirx;
        bool dive;
    };
    const Case cases[] = {
        {100, 200, 1, true},   {100, 116, 1, false}, {100, 40, 1, false}, {220, 100, -1, true},
        {220, 204, -1, false}, {160, 100, -1, true}, {160, -1, 1, false}, {161, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.hero_x));
        arena(c.hero_x);
        auto* m = mama(c.x, 224);
        m->sprite_index = kJump;
        m->animation_end();
        EXPECT_EQ(m->y, 224 - 32);
        EXPECT_EQ(m->sprite_index, kBall);
        EXPECT_EQ(m->subPhase, 1);
        EXPECT_EQ(m->dirx, c.dirx);
        EXPECT_NEAR(m->speed, 6, 1e-4);
        if (c.dive) {
            const double want = point_direction(c.x, 224 - 32, hero()->x, hero()->y - 24);
            EXPECT_NEAR(m->direction, want, 1e-3);
            EXPECT_NE(m->vspeed, 0);
        } else {
            EXPECT_EQ(m->hspeed, 6 * c.dirx);
            EXPECT_EQ(m->vspeed, 0);
        }
    }
}

// The ball turns 30 degrees a step against its way and starts again at a full turn.
TEST_F(Pestmama, TheBallsTurnWraps) {
    arena(-1);
    auto* m = flying(160, 100, 0, 0);
    m->dirx = -1;
    std::vector<double> ts;
    for (int s = 0; s < 13; ++s) {
        steps(1);
        ts.push_back(m->t);
    }
    EXPECT_EQ(ts, (std::vector<double>{30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 0, 30}));
    m->dirx = 1;
    m->t = -330;
    steps(1);
    EXPECT_EQ(m->t, 0);
}

// Drawn by state: the ball as sprite spr_pestmama_ball (frame by difficulty, mirrored, turned), the
// rest as animations mirrored by `dirx`.
TEST_F(Pestmama, DrawsTheBallAsItsSprite) {
    for (int hard : {0, 1}) {
        arena(-1);
        global.bossdifficulty = hard;
        auto* m = flying(160, 100, 0, 0);
        m->dirx = 1;
        m->t = 60;
        const std::vector<DrawCall> calls = drawn(*m);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].function, "draw_sprite_ext");
        // sprite, frame, x, y, xscale, yscale, angle, colour, alpha
        EXPECT_EQ(calls[0].args, (std::vector<double>{750, static_cast<double>(hard), 160, 100, -1,
                                                      1, 60, 16777215, 1}));
        m->sprite_index = kWalled;
        EXPECT_FALSE(drawn(*m).empty());
        m->sprite_index = spr_player_landing;
        EXPECT_TRUE(drawn(*m).empty());
    }
}

// An invincible hero inside it takes nothing, but the sound starts again whenever it stops.
TEST_F(Pestmama, TouchRestartsItsSoundWhileTheHeroIsInvincible) {
    arena(160);
    global.cheat[kCheatInvincible] = 0;
    hero()->inviTimer = 60;
    auto* m = mama(160, 224);
    m->alarm[0] = -1;
    steps(1);
    EXPECT_EQ(global.healthCurrent, 3);
    EXPECT_EQ(voices(snd_pestmama_touch), 1);
    audio_stop_all();
    steps(1);
    EXPECT_EQ(voices(snd_pestmama_touch), 1);
    steps(1);
    EXPECT_EQ(voices(snd_pestmama_touch), 1) << "not doubled while it plays";
}

TEST_F(Pestmama, ItsFourthHitHandsTheFightBackAtOnce) {
    arena(160);
    auto* fg = make<oForeground>(0, 0);
    auto* c = make<oDarkChimera>(300, 40);
    c->active = 0;
    c->speed = 0;
    auto* m = mama(316, 150);
    m->sprite_index = kLeap;
    m->hp = 1;
    set_bar_hp(1);
    m->on_fist(*fist_at(300, 140, 1));
    EXPECT_EQ(bar_hp(), 0);
    EXPECT_EQ(c->x, 316);
    EXPECT_EQ(c->y, 150 - 24);
    EXPECT_EQ(c->alarm[2], 1);
    EXPECT_EQ(c->dead, 0);
    EXPECT_EQ(fg->alarm[5], 1);
    EXPECT_EQ(effects(639), 30);
    steps(1);
    EXPECT_EQ(count<oPestmama>(), 0);
}

TEST_F(Pestmama, FightsAloneWithoutABarOrAChimera) {
    arena(40);
    auto* m = mama();
    steps(100);
    for (int i = 0; i < 4; ++i) {
        m->sprite_index = kWalled;
        m->on_fist(*fist_at(m->x, m->y, 1));
    }
    steps(1);
    EXPECT_EQ(count<oPestmama>(), 0);
}

// Springing from the floor into her flight, she is drawn over the box that hurts: in every frame
// of her jump most of her box lies within 3 px of what is drawn, also as its last frames spring
// her off the ground, where she once stood 60 px over an empty box.
TEST_F(Pestmama, SheIsDrawnOverHerBoxAsSheJumps) {
    arena(-1);
    auto* m = mama();
    m->alarm[0] = -1;
    m->sprite_index = kJump;
    for (int frame = 0; frame < sprite_get_number(kJump); ++frame) {
        m->image_index = static_cast<float>(frame);
        EXPECT_GE(box_covered(*m), kCovered) << "frame " << frame;
    }
}

} // namespace
} // namespace kv::test
