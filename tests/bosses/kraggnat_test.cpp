// Kraggnat: its shooting runs, the back-out, the three dashes and the return to a post, the
// blue-ball and fist hits, and its defeat. The runtime's alarm numbers: alarms of the create count
// n (the first run in the 100th step); the next run, set at the shooting animation's end, comes 59
// steps later and the back-out 9 after a run or a hurt; alarm 3 set by alarm 2 ends a dash 99
// steps after it starts and alarm 4 set by alarm 3 ends the return glide after 79, so that the
// post is at x 62 or 258; an alarm 3 = 1 set in the step fires in the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/chimera_fixture.h"
#include "bosses/kragg/kragg.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/scenery/foreground.h"

namespace kv::test {
namespace {

constexpr int kDash = spr_kraggnat_dash, kHurt = spr_kraggnat_hurt, kIdle = spr_kraggnat_idle,
              kShoot = spr_kraggnat_shoot;

class Kraggnat : public ChimeraFightTest {
  protected:
    oKraggnat* kraggnat(float x = 64, float y = 32) { return make<oKraggnat>(x, y); }
    // Steps until `done` or `limit` steps; the number of steps taken.
    template <class F> int run_until(F done, int limit) {
        for (int s = 1; s <= limit; ++s) {
            steps(1);
            if (done()) return s;
        }
        return -1;
    }
    // The pictures flickered, as their alarm 0 shows.
    static std::vector<int> flickered() {
        std::vector<int> out;
        for (oGlasspainting* p : with<oGlasspainting>())
            if (p->alarm[0] == 1) out.push_back(p->sprite_index);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Kraggnat in the middle of a dash at (160, 176), facing `xs`.
    oKraggnat* dashing(double xs) {
        auto* k = kraggnat(160, 32);
        k->y = 176;
        k->alarm[0] = -1;
        k->sprite_index = kDash;
        k->mask_index = mask_kraggnat_dash;
        k->image_xscale = static_cast<float>(xs);
        k->hspeed = static_cast<float>(8 * xs);
        k->alarm[3] = 50;
        return k;
    }
};

// The runs at the post: the steps at which balls leave, where they leave, and the back-out.
TEST_F(Kraggnat, ShootsFourRunsThenBacksOut) {
    struct Case {
        int difficulty;
        std::vector<int> balls; // steps from the creation
    };
    const Case cases[] = {
        {0, {114, 196, 278, 360}},
        {1, {114, 118, 122, 126, 208, 212, 216, 220, 302, 306, 310, 314, 396, 400, 404, 408}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        arena(-1);
        global.bossdifficulty = c.difficulty;
        auto* k = kraggnat();
        EXPECT_EQ(k->partSet, c.difficulty == 1 ? 713 : 712);
        EXPECT_EQ(k->repeatshot, c.difficulty == 1 ? 3 : 0);
        EXPECT_EQ(k->depth, -10);
        std::vector<int> balls;
        int backout = -1;
        for (int s = 1; s <= 500 && backout < 0; ++s) {
            steps(1);
            if (s == 100) {
                EXPECT_EQ(k->sprite_index, kShoot) << "the first run";
            }
            for (oBlueball* b : with<oBlueball>()) { // made in this step; then out of the way
                balls.push_back(s);
                EXPECT_EQ(b->xstart, 64 + 66);
                EXPECT_EQ(b->ystart, 32 + 114);
                b->instance_destroy();
            }
            if (k->moveout == 1) backout = s;
        }
        EXPECT_EQ(balls, c.balls);
        const int last_end = c.balls.back() + (23 - 14);
        EXPECT_EQ(backout, last_end + 9);
        EXPECT_EQ(k->hspeed, -2) << "backwards, away from its facing";
        EXPECT_EQ(k->shootTimes, 0);
    }
}

// From either post it backs out, dashes three times entering from the side where it is (each
// dash 99 steps long after 40 of creeping), then glides back from the other side to the post.
TEST_F(Kraggnat, DashesThreeTimesAndReturnsToAPost) {
    struct Case {
        float x, xs;
        std::vector<float> entries; // the x of each dash's entry, then the return's
        float post;
    };
    const Case cases[] = {
        {64, 1, {-112, 432, -112, 416}, 258},
        {258, -1, {432, -112, 432, -96}, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        arena(-1);
        auto* k = kraggnat(c.x, 32);
        k->image_xscale = c.xs;
        k->alarm[0] = -1;
        k->alarm[1] = 1;
        std::vector<float> entries;
        std::vector<int> dash_lengths;
        int dash_start = -1, arrived = -1;
        for (int s = 1; s <= 1200 && arrived < 0; ++s) {
            const double dashes_before = k->dashcount;
            const int mask_before = k->mask_index;
            const float speed_before = std::abs(k->hspeed);
            steps(1);
            const float speed_now = std::abs(k->hspeed);
            if (k->dashcount > dashes_before) { // a dash's entry, its first creeping step made
                entries.push_back(k->x - k->hspeed);
                EXPECT_TRUE(k->y == 176 || k->y == 208) << k->y;
                EXPECT_EQ(k->sprite_index, kDash);
                EXPECT_EQ(k->mask_index, mask_kraggnat_dash);
            }
            if (mask_before == 736 && k->mask_index == mask_kraggnat_return) { // the return
                entries.push_back(k->x - k->hspeed);
                EXPECT_EQ(k->y, 32) << "back at its own height";
                EXPECT_EQ(k->sprite_index, kIdle);
                EXPECT_EQ(k->shootTimes, 4);
                EXPECT_EQ(k->dashcount, 0);
            }
            if (speed_before < 1 && speed_now == 8) dash_start = s;
            if (speed_before == 8 && speed_now != 8) dash_lengths.push_back(s - dash_start);
            if (entries.size() == 4 && k->hspeed == 0) arrived = s;
        }
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(dash_lengths, (std::vector<int>{99, 99, 99}));
        EXPECT_EQ(k->x, c.post);
        EXPECT_EQ(k->alarm[0], 20) << "the next shooting phase";
    }
}

TEST_F(Kraggnat, ABallInItsRectangleHurtsItOnceUntilItBacksOut) {
    arena(-1);
    for (int s : {896, 898, 904})
        make<oGlasspainting>(40, 80)->sprite_index = s;
    make<oDarkChimera>(160, 96)->active = 0;
    auto* k = kraggnat(160, 100);
    k->alarm[0] = 50;
    k->alarm[1] = 40;
    auto* ball = make<oBlueball>(170, 100);
    const int ball_id = ball->id;
    k->on_ball(*ball);
    EXPECT_EQ(k->sprite_index, kHurt);
    EXPECT_EQ(k->hp, 3);
    EXPECT_EQ(bar_hp(), 23);
    EXPECT_EQ(k->hurt, 1);
    EXPECT_EQ(k->alarm[0], -1) << "the pending run is dropped";
    EXPECT_EQ(k->alarm[1], -1) << "and the pending back-out";
    EXPECT_EQ(flickered(), (std::vector<int>{896, 904}));
    EXPECT_FALSE(instance_find(ball_id));
    EXPECT_EQ(effects(1080), 1);
    EXPECT_EQ(voices(snd_burst), 1);
    EXPECT_EQ(voices(snd_kragg_hit), 1);
    // A second ball while hurt bursts and does nothing more.
    auto* second = make<oBlueball>(170, 100);
    k->on_ball(*second);
    EXPECT_EQ(k->hp, 3);
    EXPECT_EQ(effects(1080), 2);
    // The hurt animation ends after 12 steps; the back-out comes 9 later and clears `hurt`.
    const int end = run_until([&] { return k->sprite_index == kIdle; }, 20);
    EXPECT_EQ(end, 12);
    EXPECT_EQ(run_until([&] { return k->moveout == 1; }, 20), 9);
    EXPECT_EQ(k->hurt, 0);
}

// Only the ball that touches it is measured against the rectangle: an older ball inside the
// rectangle does not make a ball outside it count. Every ball that touches it bursts.
TEST_F(Kraggnat, ABallOutsideTheRectangleOnlyBursts) {
    arena(-1);
    make<oDarkChimera>(160, 96)->active = 0;
    auto* k = kraggnat(160, 100);
    struct Case {
        float bx, by;
        bool hits;
    };
    const Case cases[] = {
        {160 - 40, 100, false}, // in the mask, left of x - 32 (the rectangle is not mirrored)
        {160 + 40, 100, true},  // right of the origin
        {160 - 20, 140, false}, // below y + 32
        {160 - 28, 70, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bx);
        k->hurt = 0;
        k->hp = 4;
        k->image_xscale = -1;
        auto* older = make<oBlueball>(170, 100); // inside, but not the one that touches
        auto* ball = make<oBlueball>(c.bx, c.by);
        const int older_id = older->id;
        k->on_ball(*ball);
        EXPECT_EQ(k->hp, c.hits ? 3 : 4);
        EXPECT_TRUE(instance_find(older_id)) << "the other ball stays";
        older->instance_destroy();
        steps(1);
        EXPECT_EQ(count<oBlueball>(), 0);
    }
}

// The fist hits only in a dash and in front of it, spent or not; else an unspent one bounces.
TEST_F(Kraggnat, TheFistHitsOnlyInFrontInADash) {
    struct Case {
        const char* what;
        int sprite;
        double xs, dx; // the fist's offset from Kraggnat
        double used;
        bool hits, bounces;
    };
    const Case cases[] = {
        {"in front, facing right", kDash, 1, 20, 0, true, false},
        {"in front, facing left", kDash, -1, -20, 0, true, false},
        {"behind", kDash, 1, -20, 0, false, true},
        {"ahead beyond 128", kDash, 1, 150, 0, false, true},
        {"returning and spent", kDash, 1, 20, 1, true, false},
        {"hovering", kIdle, 1, 20, 0, false, true},
        {"shooting", kShoot, 1, 20, 0, false, true},
        {"hurt", kHurt, 1, 20, 0, false, true},
        {"spent, not in a dash", kIdle, 1, 20, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arena(40);
        audio_stop_all();
        for (int s : {896, 904})
            make<oGlasspainting>(40, 80)->sprite_index = s;
        make<oDarkChimera>(300, 40)->active = 0;
        auto* k = dashing(c.xs);
        k->sprite_index = c.sprite;
        oFist* f = fist_at(k->x + c.dx, k->y, c.xs);
        f->used = c.used;
        f->returning = c.used;
        k->on_fist(*f);
        EXPECT_EQ(k->hp, c.hits ? 3 : 4);
        EXPECT_EQ(bar_hp(), c.hits ? 23 : 24);
        EXPECT_EQ(f->used, c.hits || c.bounces || c.used ? 1 : 0);
        EXPECT_EQ(voices(snd_fist_bounce), c.bounces ? 1 : 0);
        if (c.hits) {
            EXPECT_EQ(k->sprite_index, kHurt);
            EXPECT_EQ(k->out, 1);
            EXPECT_EQ(k->hspeed, 0);
            EXPECT_EQ(k->alarm[3], -1) << "the next dash is dropped";
            EXPECT_EQ(voices(snd_enemy_hit), 1);
            EXPECT_EQ(flickered().size(), 2u);
        }
    }
}

// Hit in a dash, it flies up out of the room and returns to a post, the dashes left undone.
TEST_F(Kraggnat, AFistHitSendsItUpAndBackToAPost) {
    arena(40);
    auto* k = dashing(1);
    k->dashcount = 1;
    k->on_fist(*fist_at(k->x + 20, k->y, 1));
    for (oFist* f : with<oFist>())
        f->instance_destroy();
    EXPECT_EQ(run_until([&] { return k->sprite_index == kIdle; }, 20), 12);
    EXPECT_EQ(k->vspeed, -3);
    ASSERT_GT(run_until([&] { return k->out == 0; }, 200), 0) << "above y -128";
    EXPECT_LT(k->y, -128);
    steps(1); // its alarm 3, set in the step
    EXPECT_EQ(k->y, 32);
    EXPECT_EQ(k->x + 2, 416) << "the return from the right, its first glide step made";
    EXPECT_EQ(k->dashcount, 0);
    EXPECT_EQ(k->shootTimes, 4);
    EXPECT_EQ(k->out, 0);
}

TEST_F(Kraggnat, ItsFourthHitHandsTheFightBack) {
    arena(-1);
    for (int s : {896, 904})
        make<oGlasspainting>(40, 80)->sprite_index = s;
    auto* fg = make<oForeground>(0, 0);
    auto* c = make<oDarkChimera>(300, 40);
    c->active = 0;
    c->speed = 0;
    auto* k = kraggnat(150, 120);
    k->hp = 1;
    set_bar_hp(1);
    k->on_ball(*make<oBlueball>(160, 120));
    EXPECT_EQ(count<oKraggnat>(), 1) << "beaten in its own next step";
    steps(1);
    EXPECT_EQ(count<oKraggnat>(), 0);
    EXPECT_EQ(bar_hp(), 0);
    EXPECT_EQ(c->x, 150);
    EXPECT_EQ(c->y, 120);
    EXPECT_EQ(c->dead, 0);
    EXPECT_EQ(c->alarm[2], 1);
    EXPECT_EQ(fg->alarm[5], 1);
    EXPECT_EQ(effects(639), 30);
}

// With no bar, no chimera and no hero: it shoots, is hit, is beaten, and nothing breaks.
TEST_F(Kraggnat, FightsAloneWithoutABarOrAChimera) {
    arena(-1);
    auto* k = kraggnat(160, 100);
    steps(120);
    for (int i = 0; i < 4; ++i) {
        k->hurt = 0;
        k->on_ball(*make<oBlueball>(170, 100));
    }
    EXPECT_EQ(k->hp, 0);
    steps(1);
    EXPECT_EQ(count<oKraggnat>(), 0);
}

TEST_F(Kraggnat, TouchingItHurtsTheHero) {
    arena(160);
    global.cheat[kCheatInvincible] = 0;
    kraggnat(160, 200)->alarm[0] = -1;
    steps(1);
    EXPECT_TRUE(hurt());
}

} // namespace
} // namespace kv::test
