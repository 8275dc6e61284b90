// The spider master's fight: the appearance and descent, the stamps by the hits taken, the
// warning and the lunge, the head hurt only while it pulls back, the legs (their stamp, the
// fist bouncing off them, the kick a homing leg shrugs off), the defeat and climb in a level and
// in a boss rush, and a fight without a bar.
//
// Alarm numbers as the runtime counts them: an alarm set by a lower alarm fires one step before
// its count, so the warning's tremble (alarm 3 = 2, set in alarm 1) starts 1 step later and its
// lunge (alarm 4 = 30) 29 steps later; a leg's fall (its alarm 1 = 30, set in its alarm 0) comes
// 29 steps after its stamp starts. A leg's alarm 0, set by the body's alarm 1 after the alarm 0
// turn of every kind, counts in full: the leading leg stamps the next step, the others 3 and 5
// steps after the body's alarm.
#include <set>

#include "bosses/boss_steps.h"
#include "effects/effect.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "lobby_fixture.h"
#include "story/transition.h"

namespace kv::test {
namespace {

constexpr float kBodyX = 240, kBodyY = 300;
constexpr float kFloor = 591; // the floor's top at 592

class SpidermasterTest : public LobbyTest {
  protected:
    oSpidermaster* s = nullptr;

    // The 480 by 640 arena with the hero at `hero_x` on its floor and the spider made at
    // (240, 300), its descent over when `settled`.
    void begin(float hero_x = 60, bool settled = true, double difficulty = 0) {
        level(lobby_arena(30, 40, 37), std::pair<float, float>{hero_x, kFloor});
        global.bossdifficulty = difficulty; // after the game's start, which sets the default
        global.skipPhase = 0;
        global.gendoor = 0;
        audio_stop_all();
        harmless();
        s = make<oSpidermaster>(kBodyX, kBodyY);
        if (settled) {
            s->vspeed = 0;
            s->alarm[2] = -1;
            s->move = 1;
        }
    }
    oSpidermasterLeg* leg(size_t k) {
        return instance_find<oSpidermasterLeg>(static_cast<int>(s->leg[k]));
    }
    std::set<size_t> stamping() {
        std::set<size_t> v;
        for (size_t k = 0; k < 6; ++k)
            v.insert(leg(k)->attack > 0 ? k : 99);
        v.erase(99);
        return v;
    }
    // The body's attack cycle run now.
    void cycle() {
        s->alarm[1] = 1;
        steps(1);
    }
    // A fist on the head, the only one (the hero has one fist out at a time).
    oFist* fist_on_head() {
        for (oFist* f : with<oFist>())
            f->instance_destroy();
        return fist_at(s->head_x(), s->head_y(), 1);
    }
    // The head at full reach: from the next step it pulls back.
    void at_full_reach() {
        s->attack = 1;
        s->headoffset = 124;
        steps(1);
        ASSERT_DOUBLE_EQ(s->headindex, 2);
    }
};

TEST_F(SpidermasterTest, ItAppearsWithItsBarMusicAndSixLegsAndSinksBeforeTheChase) {
    begin(60, false);
    ASSERT_EQ(instance_number<oBossStats>(), 1);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->hp, 6);
    EXPECT_DOUBLE_EQ(first<oBossStats>()->face, 10);
    EXPECT_DOUBLE_EQ(slot3(), 269);
    EXPECT_EQ(voices(mus_boss_fight), 1);
    EXPECT_EQ(voices(snd_wake), 1);
    struct Leg {
        double xhome, yhome, foot, spdspecial;
    };
    const Leg legs[] = {{-56, -52, 1, 0}, {-72, 0, 2, 1}, {-56, 52, 3, 2},
                        {56, -52, 4, 0},  {72, 0, 5, -1}, {56, 52, 6, -2}};
    for (size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(leg(k), nullptr);
        EXPECT_DOUBLE_EQ(leg(k)->xhome, legs[k].xhome);
        EXPECT_DOUBLE_EQ(leg(k)->yhome, legs[k].yhome);
        EXPECT_FLOAT_EQ(leg(k)->image_index, legs[k].foot);
        EXPECT_DOUBLE_EQ(leg(k)->spdspecial, legs[k].spdspecial);
        EXPECT_EQ(leg(k)->sprite_index, spr_spidermaster_leg);
    }
    const int chase = until([&] { return s->move > 0; });
    EXPECT_GE(chase, 159);
    EXPECT_LE(chase, 161);
    EXPECT_NEAR(s->y - kBodyY, 110, 1.5);
    EXPECT_LT(s->hspeed, 0); // from that step on towards the hero on the left
    // The legs have eased in around it.
    EXPECT_NEAR(leg(1)->x, s->x - 72, 2);
}

TEST_F(SpidermasterTest, TheStampsGrowWithTheHitsTaken) {
    struct Case {
        double phase;
        std::set<size_t> from2, from5; // the legs of one stamp led by leg 2 and by leg 5
    };
    const Case cases[] = {
        {0, {2}, {5}},
        {1, {2}, {5}},
        {2, {1, 2}, {4, 5}},
        {3, {1, 2}, {4, 5}},
        {4, {0, 1, 2}, {3, 4, 5}},
        {5, {0, 1, 2}, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        begin();
        s->phase = c.phase;
        cycle();
        EXPECT_TRUE(stamping().empty());
        steps(1);
        EXPECT_EQ(stamping(), std::set<size_t>{2}); // the leading leg the next step
        steps(4);
        EXPECT_EQ(stamping(), c.from2); // the others 2 and 4 steps after it
        EXPECT_DOUBLE_EQ(s->legindex, 5);
        EXPECT_EQ(s->alarm[1], 160 - 10 * c.phase - 5);
        for (size_t k = 0; k < 6; ++k)
            leg(k)->attack = 0, leg(k)->alarm[1] = -1;
        cycle();
        steps(5);
        EXPECT_EQ(stamping(), c.from5);
        EXPECT_DOUBLE_EQ(s->legindex, 2);

        // phase + 2 stamps, then the warning.
        int stamps = 2;
        s->legindex = 2;
        while (s->headindex == 0 && stamps < 20) {
            cycle();
            if (s->headindex == 0) ++stamps;
        }
        EXPECT_EQ(stamps, c.phase + 2);
    }
}

TEST_F(SpidermasterTest, TheWarningTremblesTheHeadAndLaunchesTheLunge) {
    begin();
    s->subPhase = 2;
    cycle();
    EXPECT_DOUBLE_EQ(s->headindex, 1);
    EXPECT_DOUBLE_EQ(s->shake, 1);
    EXPECT_DOUBLE_EQ(s->subPhase, 0);
    EXPECT_EQ(voices(snd_spidermaster_warn), 1);
    EXPECT_EQ(s->alarm[1], -1);
    steps(1);
    EXPECT_DOUBLE_EQ(s->shake, -1);
    EXPECT_EQ(until([&] { return s->attack > 0; }), 28); // 29 after the warning
    EXPECT_DOUBLE_EQ(s->shake, 0);
    // Out 4 a step to 128 (the head's aim held: 32 steps, the first of them the alarm's), then
    // back 2 a step.
    const double dir = s->headdir;
    EXPECT_DOUBLE_EQ(s->headoffset, 4);
    EXPECT_EQ(until([&] { return s->attack == 0; }), 31);
    EXPECT_DOUBLE_EQ(s->headoffset, 128);
    EXPECT_DOUBLE_EQ(s->headdir, dir);
    EXPECT_DOUBLE_EQ(s->headindex, 2);
    EXPECT_EQ(s->alarm[1], 180);
    EXPECT_EQ(until([&] { return s->headoffset == 0; }), 64);
    EXPECT_DOUBLE_EQ(s->headindex, 0);
}

TEST_F(SpidermasterTest, OnlyAHeadPullingBackIsHurtTwoThrowsCountingInOnePullBack) {
    struct Case {
        const char* what;
        double attack, offset;
        bool counts;
    };
    for (const Case c : {Case{"at rest", 0, 0, false}, Case{"shooting out", 1, 40, false},
                         Case{"pulling back", 0, 60, true}}) {
        SCOPED_TRACE(c.what);
        begin();
        s->attack = c.attack;
        s->headoffset = c.offset;
        const int id = fist_on_head()->id;
        steps(1);
        EXPECT_DOUBLE_EQ(bar_hp(), c.counts ? 5 : 6);
        EXPECT_DOUBLE_EQ(s->phase, c.counts ? 1 : 0);
        EXPECT_EQ(voices(snd_hit) + voices(snd_badcake_hit), c.counts ? 2 : 0);
        EXPECT_EQ(voices(snd_fist_bounce), c.counts ? 0 : 1);
        EXPECT_EQ(effects(1073), 1);
        EXPECT_DOUBLE_EQ(instance_find<oFist>(id)->used, 1);
        if (c.counts) {
            EXPECT_DOUBLE_EQ(s->headindex, 3);
            EXPECT_DOUBLE_EQ(s->subPhase, 0);
        }
    }

    begin();
    at_full_reach();
    fist_on_head();
    steps(10);
    fist_on_head();
    steps(1);
    EXPECT_DOUBLE_EQ(bar_hp(), 4);
    EXPECT_DOUBLE_EQ(s->phase, 2);
}

// The head at rest hangs 32 px under the body, a circle of 24 px about it: the hero's box just
// under it is hurt, a pixel lower it is not.
TEST_F(SpidermasterTest, TheHeadHurtsTheHeroJustUnderItAndNoLower) {
    for (auto [top, hurt] :
         {std::pair{kBodyY + 32 + 24, true}, std::pair{kBodyY + 32 + 25, false}}) {
        SCOPED_TRACE(top);
        begin();
        global.cheat[kCheatInvincible] = 0;
        global.healthCurrent = 3;
        oPlayer& h = *hero();
        h.x = kBodyX;
        h.y += top - static_cast<float>(h.bbox_top());
        h.inviTimer = 0;
        s->step();
        EXPECT_EQ(h.inviTimer > 0, hurt);
    }
}

TEST_F(SpidermasterTest, LegsBounceTheFistSilentlyAndShrugOffAHitsKickWhileHoming) {
    begin(kBodyX); // the hero under it: it stays where it is
    steps(60);     // the legs at home
    oSpidermasterLeg* l = leg(0);
    const float lx = l->x, ly = l->y;
    const int id = fist_at(lx, ly, 1)->id;
    steps(1);
    EXPECT_DOUBLE_EQ(instance_find<oFist>(id)->returning, 1);
    EXPECT_EQ(effects(1073), 1);
    EXPECT_EQ(voices(snd_fist_bounce), 0);
    EXPECT_DOUBLE_EQ(bar_hp(), 6);

    // A hit kicks legs 0 to 4; the homing legs' own step sets their motion home again first.
    at_full_reach();
    steps(1);
    fist_on_head();
    steps(1);
    ASSERT_DOUBLE_EQ(s->phase, 1);
    EXPECT_NEAR(l->x, lx, 0.2);
    EXPECT_NEAR(l->y, ly, 0.2);
}

TEST_F(SpidermasterTest, AStampingLegTremblesFallsLiesOnTheFloorAndGoesHome) {
    begin(kBodyX);
    steps(60);
    cycle();
    steps(1);
    oSpidermasterLeg* l = leg(2);
    ASSERT_DOUBLE_EQ(l->attack, 1);
    const float held = l->x;
    steps(1);
    EXPECT_DOUBLE_EQ(std::abs(l->shake), 1);
    EXPECT_EQ(until([&] { return l->vspeed > 0; }), 28); // 29 after the stamp
    EXPECT_FLOAT_EQ(l->hspeed, 2);
    EXPECT_DOUBLE_EQ(l->shake, 0);
    EXPECT_NEAR(l->x, held + 2,
                0.5); // held still while trembling, then 2 sideways in the fall's first step
    ASSERT_GT(until([&] { return l->vspeed == 0; }), 0);
    EXPECT_FLOAT_EQ(l->y, 591);
    EXPECT_EQ(l->alarm[2], 60);
    EXPECT_EQ(until([&] { return l->attack == 0; }), 60);
    steps(60);
    EXPECT_NEAR(l->y, s->y + 52, 2);
}

TEST_F(SpidermasterTest, TheSixthHitBeatsItItClimbsAwayAndTheWayOnOpens) {
    begin();
    set_bar_hp(1);
    at_full_reach();
    fist_on_head();
    steps(1);
    EXPECT_DOUBLE_EQ(s->dead, 1);
    EXPECT_EQ(instance_number<oBossStats>(), 0);
    EXPECT_DOUBLE_EQ(global.skipPhase, 1);
    EXPECT_DOUBLE_EQ(slot3(), 275);
    EXPECT_EQ(voices(mus_after_fight), 1);
    EXPECT_EQ(voices(mus_boss_fight), 0);
    EXPECT_EQ(s->alarm[1], -1);
    EXPECT_EQ(s->alarm[7], 60);
    EXPECT_EQ(s->alarm[8], 600);
    // The legs still hurt.
    global.cheat[kCheatInvincible] = 0;
    hero()->x = leg(3)->x;
    hero()->y = leg(3)->y + 20;
    steps(1);
    EXPECT_TRUE(hurt());
    EXPECT_EQ(until([&] { return global.gendoor == 2; }), 59);
    EXPECT_EQ(voices(snd_victory), 1);
    // It climbs up to 2 px a step and stops above the room, its box wholly outside.
    ASSERT_GT(until([&] { return s->vspeed == 0 && s->y < 0; }), 0);
    EXPECT_LT(s->bbox_bottom(), 0);
    const float top = s->y;
    steps(30);
    EXPECT_FLOAT_EQ(s->y, top);
}

TEST_F(SpidermasterTest, InABossRushTheGameControllerLeadsBackToTheLobbyAndTheRunGoesOn) {
    begin();
    auto* rush = make<oBossrushController>(0, 0);
    set_bar_hp(1);
    at_full_reach();
    fist_on_head();
    steps(1);
    ASSERT_DOUBLE_EQ(s->dead, 1);
    ASSERT_EQ(until([&] { return controller()->alarm[2] > 0; }), 60);
    steps(1); // the controller's alarm 2
    ASSERT_EQ(instance_number<oTransitionIn>(), 1);
    EXPECT_DOUBLE_EQ(first<oTransitionIn>()->destination, 155);
    steps(1); // the rush's alarm 1, set after its turn
    EXPECT_DOUBLE_EQ(rush->currentBoss, 1);
    EXPECT_DOUBLE_EQ(rush->completed, 0);
    EXPECT_DOUBLE_EQ(global.gendoor, 0);
    EXPECT_EQ(voices(snd_victory), 0);
}

TEST_F(SpidermasterTest, WithoutABarItsHitsCountButCannotBeatIt) {
    begin();
    for (oBossStats* b : with<oBossStats>())
        b->instance_destroy();
    for (int hit = 1; hit <= 7; ++hit) {
        at_full_reach();
        fist_on_head();
        steps(1);
        s->attack = 0;
        s->headoffset = 0;
    }
    EXPECT_DOUBLE_EQ(s->phase, 7);
    EXPECT_DOUBLE_EQ(s->dead, 0);
}

TEST_F(SpidermasterTest, ItsThreadRunsUpToTheViewsTopEdgeInNinePixelSegments) {
    begin();
    const float top = camera_get_view_y(view_camera0);
    s->y = top + 300;
    int segments = 0;
    for (const DrawCall& c : drawn(*s))
        segments += c.function == "draw_sprite" && c.args[0] == spr_spidermaster_thread;
    EXPECT_EQ(segments, 34); // 300 / 9 = 33.3: segments 0 to 33
    s->y = top - 5;
    segments = 0;
    for (const DrawCall& c : drawn(*s))
        segments += c.function == "draw_sprite" && c.args[0] == spr_spidermaster_thread;
    EXPECT_EQ(segments, 0);
}

} // namespace
} // namespace kv::test
