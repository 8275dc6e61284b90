// The villain's final form: the six patterns played through by phase (attacks in order, the
// side pose's side, what each attack makes), the sixth hit's defeat in its step, the fist on
// the strip, the box and the body, contact, the floor band and the hard sprites. Alarms armed
// by a lower alarm or in an animation end fire a step before their count (the runtime's rule):
// alarm 0's alarm 1 after 59, alarm 1's alarms 2 and 4 after 29, the next fist after 59.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "enemies/grumblets/grumblets.h"
#include "engine/core/maths.h"
#include "engine/drawing/sprite.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "save/achievements.h"
#include "vexhollow2_fixture.h"

namespace kv::test {
namespace {

// What one phase of the fight did, from the boss's arrival home to the hit that ended it.
struct PhaseLog {
    std::vector<int> attacks; // the attack states entered from home, in order
    float sideX = -1, sideScale = 0;
    int lasers = 0, flames = 0, balls = 0, strikes = 0, peas = 0;
    std::vector<float> fistFrom; // where each fist wall was made
    std::vector<int> pairAt;     // steps from the side pose's start to each pea pair
    std::set<float> peaHspeed;   // the pea shots' sideways speeds
    int sideSteps = 0;
};

template <class T> int fresh(std::set<int>& seen) {
    int n = 0;
    for (T* i : with<T>())
        n += seen.insert(i->id).second;
    return n;
}

class Vex2 : public Vex2Test {
  protected:
    oVexhollow2* v = nullptr;
    void begin(float hero_x = 100) {
        final_arena_at(hero_x);
        v = make<oVexhollow2>(160, 85);
    }
};

TEST_F(Vex2, TheSixPatternsRunInTheirOrderAndTheSixthHitBeatsHim) {
    begin();
    std::map<int, PhaseLog> log;
    std::set<int> lasers, flames, balls, walls, peas;
    const int vid = v->id;
    double lastState = 0, lastHurt = 0;
    int vanishedAt = -1, hits = 0, mostSweeping = 0;
    for (int n = 0; n < 60000 && vanishedAt < 0; ++n) {
        v = instance_find<oVexhollow2>(vid);
        PhaseLog& p = log[static_cast<int>(v->phase)];
        if (real_eq(lastState, 0) && !real_eq(v->subPhase, 0))
            p.attacks.push_back(static_cast<int>(v->subPhase));
        lastState = v->subPhase;
        if (real_eq(v->subPhase, 4)) {
            p.sideX = v->x;
            p.sideScale = v->image_xscale;
            if (p.peas >= 4) { // two pairs out: strike the box
                const int id = fist_at(v->x, v->y + 10, -1)->id;
                steps(1);
                hits += 1;
                if (Instance* f = instance_find(id)) f->instance_destroy();
                if (!instance_find<oVexhollow2>(vid)) vanishedAt = hits;
                continue;
            }
        }
        steps(1);
        if (!instance_find<oVexhollow2>(vid)) break;
        p.lasers += fresh<oVexhollow2_laser>(lasers);
        p.flames += fresh<oFlamefall>(flames);
        p.balls += fresh<oVexhollow2_grumbletball>(balls);
        const int newPeas = fresh<oVexhollow2_peashot>(peas);
        p.peas += newPeas;
        if (real_eq(v->subPhase, 4)) p.sideSteps += 1;
        if (newPeas > 0) {
            p.pairAt.push_back(p.sideSteps);
            for (oVexhollow2_peashot* pea : with<oVexhollow2_peashot>())
                p.peaHspeed.insert(pea->hspeed);
        }
        int sweeping = 0;
        for (oVexhollow2_fist* w : with<oVexhollow2_fist>()) {
            if (walls.insert(w->id).second) p.fistFrom.push_back(w->x);
            sweeping += w->slide > 0.5;
        }
        mostSweeping = std::max(mostSweeping, sweeping);
        if (v->thunderhurt > 0.5 && !(lastHurt > 0.5)) p.strikes += 1;
        lastHurt = v->thunderhurt;
        // The fist walls and the Grumblets keep off the hero: he is proof against harm.
    }
    ASSERT_EQ(vanishedAt, 6);
    // A wall stops before the next one sweeps, so that the hero can run ahead of it from the
    // strip the last wall left free to the other one.
    EXPECT_EQ(mostSweeping, 1);
    struct Expect {
        std::vector<int> attacks;
        float sideX, sideScale;
        int lasers, flames, balls, strikes, fists;
    };
    const std::map<int, Expect> expect = {
        {0, {{1}, 272, 1, 4, 0, 0, 0, 0}},
        {1, {{7, 6, 7, 1}, 48, -1, 4, 9, 0, 2, 0}},
        {2, {{6, 9, 6}, 272, 1, 0, 18, 2, 0, 0}},
        {3, {{8, 7, 6, 1}, 48, -1, 4, 9, 0, 1, 4}},
        {4, {{8, 9, 8, 1}, 272, 1, 4, 0, 2, 0, 8}},
        {5, {{9, 1, 8, 7, 7, 7, 7}, 48, -1, 4, 0, 2, 4, 4}},
    };
    for (const auto& [phase, e] : expect) {
        const PhaseLog& p = log[phase];
        SCOPED_TRACE(phase);
        EXPECT_EQ(p.attacks, e.attacks);
        EXPECT_FLOAT_EQ(p.sideX, e.sideX);
        EXPECT_FLOAT_EQ(p.sideScale, e.sideScale);
        EXPECT_EQ(p.lasers, e.lasers);
        EXPECT_EQ(p.flames, e.flames);
        EXPECT_EQ(p.balls, e.balls);
        EXPECT_EQ(p.strikes, e.strikes);
        ASSERT_EQ(p.fistFrom.size(), static_cast<size_t>(e.fists));
        for (size_t i = 0; i < p.fistFrom.size(); ++i)
            EXPECT_FLOAT_EQ(p.fistFrom[i], i % 2 == 0 ? 320 : 0) << i;
        // A pair at the first loop's end, 12 frames after the arrival step (counted as 1), then
        // every fifth loop from frame 4 (8 frames a loop), towards the arena's middle.
        EXPECT_EQ(p.pairAt, (std::vector<int>{13, 53}));
        EXPECT_EQ(p.peaHspeed, (std::set<float>{-3 * e.sideScale}));
    }
    // The sixth hit: gone in its step with the bar and the pea shots, the defeat in his place.
    EXPECT_FALSE(instance_exists<oBossStats>());
    EXPECT_EQ(instance_number<oVexhollow2_peashot>(), 0);
    EXPECT_EQ(instance_number<oGrumbletChomp>(), 0);
    EXPECT_DOUBLE_EQ(global.achievement[16], 2);
    ASSERT_EQ(instance_number<oVexhollow2_dead>(), 1);
    EXPECT_FLOAT_EQ(first<oVexhollow2_dead>()->x, 48);
    EXPECT_FLOAT_EQ(first<oVexhollow2_dead>()->y, 192);
}

TEST_F(Vex2, TheFirstChargeAndChoiceCountByTheAlarmRule) {
    begin();
    EXPECT_EQ(v->sprite_index, spr_vexhollow2_idle);
    EXPECT_EQ(step_until(w(), [&] { return v->sprite_index == spr_vexhollow2_spawn; }), 60);
    EXPECT_EQ(voices(snd_vexhollow2_charge), 1);
    EXPECT_EQ(step_until(w(), [&] { return real_eq(v->subPhase, 1); }), 59);
    EXPECT_DOUBLE_EQ(v->hue, 200);
    EXPECT_DOUBLE_EQ(v->hueLock, 1);
    EXPECT_DOUBLE_EQ(v->huescale, 0.5);
    EXPECT_DOUBLE_EQ(v->laserx, 100);
    EXPECT_DOUBLE_EQ(v->attack_current, 1);
}

TEST_F(Vex2, TheHardSetTakesOverAtCreation) {
    final_arena_at();
    global.bossdifficulty = 1;
    v = make<oVexhollow2>(160, 85);
    EXPECT_EQ(v->sprite_index, spr_vexhollow2_idle_hard);
    const std::vector<double> got{v->sprVexhollow2_idle,  v->sprVexhollow2_spawn,
                                  v->sprVexhollow2_shoot, v->sprVexhollow2_sideshoot,
                                  v->sprVexhollow2_hurt,  v->sprVexhollow2_fist};
    EXPECT_EQ(got, (std::vector<double>{666, 669, 672, 675, 678, 681}));
    // The overlay is the same for both sets.
    v->sprite_index = spr_vexhollow2_sideshoot_hard;
    bool overlay = false;
    for (const DrawCall& c : drawn(*v))
        overlay |= c.function == "draw_sprite_ext" && c.args[0] == spr_vexhollow2_sideshoot_overlay;
    EXPECT_TRUE(overlay);
}

// The strip sends a fresh fist back in every pose; the box counts only in the side pose, even
// with the strip in the same step; a used fist does nothing.
TEST_F(Vex2, TheFistOnTheStripTheBoxAndTheBody) {
    struct Case {
        int sprite;
        double dx, dy, used;
        bool returned, hit;
    };
    const Case cases[] = {
        {665, 0, -36, 0, true, false},   // the strip over the idle pose
        {674, -70, -36, 0, true, false}, // the strip's left end, in the side pose too
        {665, 0, 0, 0, false, false},    // the body outside the side pose
        {680, 0, 0, 0, false, false},    {674, 0, 0, 0, true, true}, // the box in the side pose
        {674, 0, -20, 0, true, true},                                // strip and box in one step
        {674, 0, 0, 1, false, false},                                // a used fist
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sprite << " " << c.dx << " " << c.dy << " " << c.used);
        begin();
        v->sprite_index = c.sprite;
        v->image_speed = 0;
        oFist* f = fist_at(v->x + c.dx, v->y + c.dy, -1);
        f->used = c.used;
        f->returning = 0;
        steps(1);
        EXPECT_EQ(f->returning > 0.5, c.returned);
        EXPECT_DOUBLE_EQ(v->phase, c.hit ? 1 : 0);
        EXPECT_DOUBLE_EQ(bar_hp(), c.hit ? 5 : 6);
        if (c.hit) {
            EXPECT_DOUBLE_EQ(v->subPhase, 5);
            EXPECT_EQ(v->sprite_index, spr_vexhollow2_hurt);
            EXPECT_EQ(v->attack, (std::array<double, 10>{3, 2, 3, 1, 0, 0, 0, 0, 0, 0}));
            EXPECT_EQ(voices(snd_boss_hurt), 1);
        }
        f->instance_destroy();
    }
}

TEST_F(Vex2, ContactHurtsWithinItsRectangleInEveryState) {
    // The hero's box placed by its edge against the rectangle (x - 48, y - 48)-(x + 48, y + 24).
    struct Case {
        const char* edge;
        double at;
        bool hurts;
    };
    const Case cases[] = {{"right", -46, true}, {"right", -50, false}, {"left", 46, true},
                          {"left", 50, false},  {"top", 22, true},     {"top", 26, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edge << " " << c.at);
        global.healthCurrent = 3;
        begin();
        global.cheat[kCheatInvincible] = 0;
        v->subPhase = 12;
        oPlayer* h = hero();
        const std::string edge = c.edge;
        h->y = v->y + 20;
        if (edge == "right")
            h->x = static_cast<float>(h->x + (v->x + c.at - h->bbox_right()));
        else if (edge == "left")
            h->x = static_cast<float>(h->x + (v->x + c.at - h->bbox_left()));
        else {
            h->x = v->x;
            h->y = static_cast<float>(h->y + (v->y + c.at - h->bbox_top()));
        }
        v->step();
        EXPECT_EQ(hurt(), c.hurts);
    }
}

TEST_F(Vex2, APatternIndexPastItsTenEntriesReadsAsItsEnd) {
    begin();
    v->attack_current = 10;
    v->subPhase = 5;
    v->step();
    EXPECT_DOUBLE_EQ(v->subPhase, 12);
    EXPECT_EQ(v->alarm[5], 30);
}

// The volley: he holds his x while a laser lives and glides on once it is gone; without a hero
// the first laser is fired at his home x.
TEST_F(Vex2, TheVolleyWaitsForEachLaserAndWithoutAHeroAimsAtHome) {
    begin(60);
    ASSERT_GT(step_until(
                  w(), [&] { return instance_exists<oVexhollow2_laser>(); }, 400),
              0);
    EXPECT_FLOAT_EQ(v->x, 60);
    hero()->x = 250;
    ASSERT_GT(step_until(
                  w(), [&] { return real_eq(v->subPhase, 1); }, 100),
              0);
    EXPECT_DOUBLE_EQ(v->laserx, 250);
    while (instance_exists<oVexhollow2_laser>()) {
        EXPECT_FLOAT_EQ(v->x, 60);
        steps(1);
    }
    steps(1);
    EXPECT_GT(v->x, 60);
    final_arena_at(-1);
    v = make<oVexhollow2>(160, 85);
    ASSERT_GT(step_until(
                  w(), [&] { return instance_exists<oVexhollow2_laser>(); }, 400),
              0);
    EXPECT_FLOAT_EQ(first<oVexhollow2_laser>()->x, 160);
}

// A strike electrifies the band (0, 246)-(320, 270) for 80 steps: a hero standing on the floor
// is hurt, one held above the band is not.
TEST_F(Vex2, TheStrikeElectrifiesTheFloorFor80Steps) {
    for (bool raised : {false, true}) {
        SCOPED_TRACE(raised);
        begin(100);
        global.cheat[kCheatInvincible] = 0;
        hero()->inviTimer = 1000; // kept safe until the strike
        v->sprite_index = v->sprVexhollow2_shoot;
        v->subPhase = 7;
        v->image_index = 8;
        v->image_speed = 0;
        steps(1);
        EXPECT_DOUBLE_EQ(v->thunderhurt, 1);
        v->image_index = 9;
        hero()->inviTimer = 0;
        if (raised) hero()->y = 240 - (hero()->bbox_bottom() - hero()->y) - 1;
        v->step();
        EXPECT_EQ(hurt(), !raised);
        // Alarm 3 is set in the step: it counts its full 80.
        EXPECT_EQ(step_until(
                      w(), [&] { return !(v->thunderhurt > 0.5); }, 200),
                  80);
    }
}

} // namespace
} // namespace kv::test
