// Romama: the ride, the turn to the stage middle, the head hit, the volleys, the statue and the
// defeat.
//
// Alarm numbers as the runtime counts them: the volley's alarm 1 = 60 and the horse's
// alarm 2 = 30 are set in her animation ends and fire 59 and 29 steps later; the latch's
// alarm 2 = 5 is set in the step and counts in full.
#include <gtest/gtest.h>

#include <map>

#include "core/controller.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "romama_fixture.h"

namespace kv::test {
namespace {

constexpr int kIdle = spr_romama_idle, kTurn = spr_romama_turn, kHurt = spr_romama_hurt,
              kShoot = spr_romama_shoot, kPullOut = spr_hoplite_stuck2;
constexpr int kHurtSteps = 14, kShootSteps = 23;

class Romama : public RomamaStage {
  protected:
    oWoodhorse* horse = nullptr;
    oRomama* r = nullptr;

    // The horse with Romama on it, at the stage middle unless told; the bar made when `bar`.
    void begin(float horse_x = 168, bool bar = true, double difficulty = 0) {
        stage(60, difficulty);
        horse = make<oWoodhorse>(horse_x, kHorseY);
        r = make<oRomama>(horse_x - 8, kHorseY - 31);
        r->sprite_index = kIdle;
        if (bar) {
            auto* b = make<oBossStats>(0, 0);
            b->hp = b->hpmax = 6;
        }
    }
    // A fresh fist at (dx, dy) from her origin, met in the next step; then gone.
    oFist* punch(double dx = 0, double dy = -76) {
        oFist* f = fist_at(r->x + dx, r->y + dy, 1);
        steps(1);
        return f;
    }
    void hit() { punch()->instance_destroy(); }
    // The fire boys made from now until her shoot ends and the horse is told to move on: by
    // id, their type and fireheight as she set them.
    std::map<int, std::pair<double, double>> volley(int limit = 1500) {
        std::map<int, std::pair<double, double>> boys;
        for (int i = 0; i < limit && horse->alarm[2] < 0; ++i) {
            steps(1);
            for (oFireBoy* b : with<oFireBoy>())
                if (!boys.count(b->id)) boys[b->id] = {b->type, b->fireheight};
        }
        return boys;
    }
};

TEST_F(Romama, RidesTheHorseUntilBeaten) {
    begin(100);
    horse->alarm[2] = 1;
    steps(40);
    EXPECT_FLOAT_EQ(r->x, horse->x - 8);
    EXPECT_FLOAT_EQ(r->y, horse->y - 31);
    r->dead = 1;
    const float x = r->x;
    steps(10);
    EXPECT_FLOAT_EQ(r->x, x);
}

// Facing away from x 160 she turns, in any state, and faces the other way when the turn ends;
// at exactly 160 she does not turn.
TEST_F(Romama, TurnsToFaceTheMiddle) {
    struct Case {
        float horse_x;
        float xscale;
        int sprite;
        bool turns;
    };
    const Case cases[] = {
        {260, -1, kIdle, true}, {260, 1, kIdle, false}, {60, 1, kShoot, true},
        {60, -1, kIdle, false}, {168, 1, kHurt, false}, {168, -1, kIdle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horse_x);
        begin(c.horse_x);
        r->image_xscale = c.xscale;
        r->sprite_index = c.sprite;
        steps(1);
        EXPECT_EQ(r->sprite_index == kTurn, c.turns);
        if (!c.turns) continue;
        EXPECT_EQ(until([&] { return r->sprite_index == kIdle; }), 8);
        EXPECT_FLOAT_EQ(r->image_xscale, -c.xscale);
    }
}

// Only a fresh fist inside her head box counts; elsewhere it passes, neither counted nor sent
// back; and before the horse has made the bar a hit does nothing at all.
TEST_F(Romama, TheHeadHit) {
    struct Case {
        double dx, dy;
        bool bar;
        bool counts;
    };
    const Case cases[] = {
        {0, -76, true, true},  {15, -61, true, true},  {-15, -91, true, true},
        {0, -40, true, false}, {0, -76, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        begin(168, c.bar);
        oFist* f = punch(c.dx, c.dy);
        EXPECT_DOUBLE_EQ(f->used, c.counts ? 1 : 0);
        EXPECT_DOUBLE_EQ(f->returning, c.counts ? 1 : 0);
        EXPECT_DOUBLE_EQ(r->phase, c.counts ? 1 : 0);
        EXPECT_EQ(voices(snd_vimbomama_ouch), c.counts ? 1 : 0);
        if (c.bar) {
            EXPECT_DOUBLE_EQ(bar_hp(), c.counts ? 5 : 6);
        } else {
            EXPECT_FALSE(instance_exists<oBossStats>());
        }
        if (!c.counts) continue;
        EXPECT_DOUBLE_EQ(r->subPhase, 2);
        EXPECT_EQ(r->sprite_index, kHurt);
        EXPECT_EQ(voices(snd_hit), 1);
    }
    // A used fist passes.
    begin();
    oFist* f = fist_at(r->x, r->y - 76, 1);
    f->used = 1;
    steps(1);
    EXPECT_DOUBLE_EQ(r->phase, 0);
}

// Hits 1 to 4 bring volleys of 2, 4, 6 and 8, one boy per pass of the shoot, 59 steps after the
// hurt ends; the third hops throughout, the fourth on every boy sent at fireheight 1.
TEST_F(Romama, VolleysGrowWithTheHits) {
    begin();
    for (int hits = 1; hits <= 4; ++hits) {
        SCOPED_TRACE(hits);
        hit();
        EXPECT_EQ(until([&] { return r->sprite_index == kShoot; }), kHurtSteps + 59);
        auto boys = volley();
        ASSERT_EQ(boys.size(), static_cast<size_t>(2 * hits));
        double height = 1;
        for (const auto& [id, b] : boys) {
            const double type = hits == 3 || (hits == 4 && height == 1) ? 1 : 0;
            EXPECT_DOUBLE_EQ(b.first, type);
            EXPECT_DOUBLE_EQ(b.second, height);
            height = -height;
        }
        EXPECT_EQ(r->sprite_index, kIdle);
        EXPECT_DOUBLE_EQ(r->subPhase, 0);
        EXPECT_EQ(until([&] { return real_eq(horse->move, 1); }), 29);
        for (oFireBoy* b : with<oFireBoy>())
            b->instance_destroy();
        horse->alarm[2] = -1;
        horse->move = 0;
        horse->hspeed = 0;
        horse->x = 168;
        steps(1);
    }
}

// A volley whose count has gone below 0 still ends, and tells the log.
TEST_F(Romama, AnOvershotVolleyEnds) {
    begin();
    r->sprite_index = kShoot;
    r->image_index = kShootSteps - 1;
    r->subPhase = -1;
    steps(1);
    EXPECT_EQ(r->sprite_index, kIdle);
    EXPECT_EQ(horse->alarm[2], 29);
}

// A hit during a volley ends it; the next has the new count.
TEST_F(Romama, AHitDuringAVolleyEndsIt) {
    begin();
    hit();
    until([&] { return instance_number<oFireBoy>() == 1; });
    first<oFireBoy>()->instance_destroy();
    hit();
    EXPECT_EQ(r->sprite_index, kHurt);
    EXPECT_DOUBLE_EQ(r->subPhase, 4);
    EXPECT_EQ(volley().size(), 4u);
}

// A hit during a turn is counted, but the turn starts over and that hit brings no volley.
TEST_F(Romama, AHitDuringATurnBringsNoVolley) {
    begin(260);
    steps(1);
    ASSERT_EQ(r->sprite_index, kTurn);
    hit();
    EXPECT_DOUBLE_EQ(r->phase, 1);
    steps(1);
    EXPECT_EQ(r->sprite_index, kTurn);
    steps(200);
    EXPECT_EQ(instance_number<oFireBoy>(), 0);
    EXPECT_EQ(r->alarm[1], -1);
}

// Crossing the middle while her hurt plays: the turn replaces it, and that hit brings no volley.
TEST_F(Romama, ATurnThatReplacesTheHurtBringsNoVolley) {
    begin(170);
    r->image_xscale = 1; // facing the middle from its right
    horse->side = -1;
    horse->alarm[2] = 1; // crossing left at 0.5 a step: she passes x 160 within her hurt
    hit();
    EXPECT_LT(until([&] { return r->sprite_index == kTurn; }), kHurtSteps);
    steps(200);
    EXPECT_EQ(instance_number<oFireBoy>(), 0);
    EXPECT_EQ(r->alarm[1], -1);
}

// A hit on a stuck plain hoplite skips its alarm 0: its fresh shield keeps unpunch 0 and never
// comes back, and the shield-less hoplite, walking again, turns at no edge and leaves the stage.
TEST_F(Romama, AHitOnAStuckHopliteLeavesItsShieldBehind) {
    begin();
    auto* h = standing<oHiplite>(200, 1, 456);
    h->stuck = 1;
    h->shield = 0;
    h->canAttack = 0;
    h->alarm[0] = 200;
    auto* s = make<oHoplite_shield>(120, 144);
    s->vspeed = 0;
    hit();
    EXPECT_EQ(h->sprite_index, kPullOut);
    EXPECT_EQ(until([&] { return real_eq(s->move, 1); }), 14);
    EXPECT_DOUBLE_EQ(s->unpunch, 0);
    EXPECT_GT(until([&] { return h->sprite_index == spr_hoplite_walk; }), 0);
    steps(200);
    EXPECT_DOUBLE_EQ(h->shield, 0);
    EXPECT_FLOAT_EQ(s->x, 120);
    EXPECT_GT(h->x, 320);
}

// A hit while the next volley is pending: the shoot starts over the hurt with the new count.
TEST_F(Romama, AHitWhileAVolleyIsPending) {
    begin();
    hit();
    until([&] { return r->sprite_index == kIdle; });
    steps(50);
    hit();
    EXPECT_EQ(until([&] { return r->sprite_index == kShoot; }), 59 - 50 - 1);
    EXPECT_DOUBLE_EQ(r->subPhase, 4);
    EXPECT_EQ(volley().size(), 4u);
    EXPECT_EQ(r->alarm[1], -1);
}

// Hit 5 brings the statue at (352, 80) when the hurt ends, and no volley.
TEST_F(Romama, TheFifthHitBringsTheStatue) {
    begin();
    r->phase = 4;
    hit();
    EXPECT_EQ(instance_number<oStatue>(), 0);
    EXPECT_EQ(until([] { return instance_number<oStatue>() == 1; }), kHurtSteps);
    EXPECT_FLOAT_EQ(first<oStatue>()->xstart, 352);
    EXPECT_FLOAT_EQ(first<oStatue>()->ystart, 80);
    EXPECT_EQ(r->alarm[1], -1);
}

// A head hit pulls every stuck plain hoplite's sword out, withdraws their leave to attack, and
// turns a shield platform back into a returning shield.
TEST_F(Romama, AHitActsOnTheHoplitesAndThePlatform) {
    begin();
    auto* stuck = standing<oHiplite>(40, -1, 456);
    stuck->stuck = 1;
    stuck->alarm[0] = 200;
    auto* walking = standing<oHiplite>(280, -1, 458);
    walking->alarm[1] = 100;
    make<oHoplite_shieldplat>(60, 140);
    make<oHoplite_shieldplat>(250, 130);
    hit();
    EXPECT_EQ(stuck->sprite_index, kPullOut);
    EXPECT_EQ(stuck->alarm[0], -1);
    EXPECT_EQ(stuck->alarm[1], -1);
    EXPECT_EQ(walking->sprite_index, spr_hoplite_walk);
    EXPECT_EQ(walking->alarm[1], -1);
    EXPECT_EQ(instance_number<oHoplite_shieldplat>(), 0);
    ASSERT_EQ(instance_number<oHoplite_shield>(), 1);
    const oHoplite_shield* s = first<oHoplite_shield>();
    EXPECT_FLOAT_EQ(s->x, 60);
    EXPECT_DOUBLE_EQ(s->unpunch, 1);
    EXPECT_DOUBLE_EQ(s->dirx, 1);
    EXPECT_FLOAT_EQ(s->gravity, 0);
}

// The defeat: the victory tune, the hero's pose, the return in 600 steps, the level by
// mamaUnlockWhich, the statue sent off, and her flight out of the top.
TEST_F(Romama, TheDefeatCompletesTheLevelThatLedHere) {
    struct Case {
        double which;
        int level; // -1: none
    };
    for (const Case c : {Case{1, 13}, Case{2, 14}, Case{0, -1}}) {
        SCOPED_TRACE(c.which);
        begin();
        global.mamaUnlockWhich = c.which;
        global.levelcompleted[13] = global.levelcompleted[14] = 0;
        global.levelTime[13] = global.levelTime[14] = 0;
        global.levelTimer = 900;
        make<oStatue>(352, 80);
        make<oHoplite_shieldplat>(60, 140);
        set_bar_hp(1);
        hit();
        steps(1); // her step finds the bar empty
        EXPECT_DOUBLE_EQ(r->dead, 1);
        EXPECT_DOUBLE_EQ(bar_hp(), 0);
        EXPECT_FLOAT_EQ(first<oHoplite_shield>()->gravity, 0.1f);
        EXPECT_EQ(first<GameController>()->music[3], mus_after_fight);
        EXPECT_EQ(first<GameController>()->alarm[2], 600);
        EXPECT_TRUE(audio_is_playing(mus_after_fight));
        EXPECT_EQ(voices(snd_big_defeat), 1);
        EXPECT_DOUBLE_EQ(hero()->bossVictory, 1);
        EXPECT_DOUBLE_EQ(first<oStatue>()->dead, 1);
        EXPECT_FLOAT_EQ(r->vspeed, -8);
        for (int level : {13, 14}) {
            EXPECT_DOUBLE_EQ(global.levelcompleted[level], level == c.level ? 1 : 0);
            EXPECT_EQ(global.levelTime[level] > 0, level == c.level);
        }
        // A later fist does nothing; she holds her last hurt frame and leaves by the top.
        oFist* f = punch();
        EXPECT_DOUBLE_EQ(f->used, 0);
        steps(kHurtSteps);
        EXPECT_EQ(r->sprite_index, kHurt);
        EXPECT_FLOAT_EQ(r->image_index, kHurtSteps - 1);
        const int id = r->id;
        const int gone = until([&] { return !instance_exists(id); }, 100);
        EXPECT_GT(gone, 0);
        EXPECT_EQ(first<GameController>()->alarm[2],
                  600 - 1 - kHurtSteps - gone); // beaten once, not again
    }
    global.mamaUnlockWhich = 0;
}

} // namespace
} // namespace kv::test
