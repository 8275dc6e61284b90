// The tentacle man's fight: the starter, his speeds over the hits, what each throw sends by the
// health left, the fist on and off his head rectangle in each state, the slow last volley and
// the beaten boss's shaking, and the victory in a level and in a boss rush.
//
// Alarm numbers as the runtime counts them: an alarm armed in an animation end fires one step
// before its count, so the victory (alarm 1 = 60, armed at the end of the last throw) comes 59
// steps after the defeat.
#include <tuple>

#include "bosses/boss_steps.h"
#include "enemies/trailwardens/trailwardens.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/oneup.h"
#include "lobby_fixture.h"
#include "story/transition.h"

namespace kv::test {
namespace {

constexpr int kWalk = spr_tentacle_move, kThrow = spr_tentacle_shoot, kHurt = spr_tentacle_hurt;
constexpr float kBossX = 400;

class TentaclemanTest : public LobbyTest {
  protected:
    oTentacleman* t = nullptr;

    // The floor with the hero at `hero_x`, far enough from the boss that he does not throw, and
    // the boss at kBossX; with `bar` the fight is on (a bar of 6 and the boss walking).
    void begin(bool bar = true, float hero_x = 60, double difficulty = 0) {
        level(lobby_arena(), std::pair<float, float>{hero_x, kLobbyFloor});
        global.bossdifficulty = difficulty; // after the game's start, which sets the default
        audio_stop_all();
        harmless();
        t = make<oTentacleman>(kBossX, kLobbyFloor);
        if (bar && difficulty == 0) {
            make<oTentacleman_starter>(hero()->x, hero()->y);
            steps(1);
        }
    }
    // A fist standing on his head rectangle: the hit of the next step.
    oFist* fist_on_head() { return fist_at(t->x, t->y - 108, 1); }
    // Back to walking, as the end of the hurt animation leaves him.
    void walk_again() {
        for (oFist* f : with<oFist>())
            f->instance_destroy();
        t->attack = 0;
        t->sprite_index = kWalk;
        t->image_index = 0;
    }
    // A throw at its frame 4 in the next step.
    void throw_now() {
        t->attack = 1;
        t->sprite_index = kThrow;
        t->image_index = 3;
        steps(1);
    }
    struct Thrown {
        bool big;
        float dy;
        double dirx;
    };
    std::vector<Thrown> thrown() {
        std::vector<std::tuple<int, Thrown>> v;
        for (auto* b : with<oTrailwardenBig>())
            v.push_back({b->id, {true, b->y - t->y, b->dirx}});
        for (auto* s : with<oTrailwardenSmall>())
            v.push_back({s->id, {false, s->y - t->y, s->dirx}});
        std::sort(v.begin(), v.end(),
                  [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
        std::vector<Thrown> out;
        for (auto& [id, th] : v)
            out.push_back(th);
        return out;
    }
};

TEST_F(TentaclemanTest, TheStarterBeginsTheFightOnceAndKeepsClearOfABarAlreadyStanding) {
    begin(false);
    EXPECT_EQ(t->sprite_index, kWalk);
    EXPECT_DOUBLE_EQ(t->moving, 0);
    EXPECT_DOUBLE_EQ(t->partSet, 254);
    make<oTentacleman_starter>(hero()->x, hero()->y);
    steps(1);
    EXPECT_EQ(instance_number<oTentacleman_starter>(), 0);
    ASSERT_EQ(instance_number<oBossStats>(), 1);
    const oBossStats* bar = first<oBossStats>();
    EXPECT_EQ(std::make_tuple(bar->hp, bar->hpmax, bar->face, bar->nofreeze),
              std::make_tuple(6.0, 6.0, 2.0, 1.0));
    EXPECT_DOUBLE_EQ(t->moving, 1);
    EXPECT_DOUBLE_EQ(slot3(), 269);
    EXPECT_EQ(voices(mus_boss_fight), 1);

    // The harder rush starts him by his Create; a starter touched then only goes.
    begin(false, 60, 1);
    EXPECT_DOUBLE_EQ(t->moving, 1);
    EXPECT_DOUBLE_EQ(t->partSet, 255);
    ASSERT_EQ(instance_number<oBossStats>(), 1);
    controller()->music[3] = 0;
    make<oTentacleman_starter>(hero()->x, hero()->y);
    steps(1);
    EXPECT_EQ(instance_number<oTentacleman_starter>(), 0);
    EXPECT_EQ(instance_number<oBossStats>(), 1);
    EXPECT_DOUBLE_EQ(slot3(), 0);
}

TEST_F(TentaclemanTest, EachHitSpeedsHisWalk) {
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        begin(true, 60, difficulty);
        const double gain = difficulty == 1 ? 0.2 : 0.1;
        for (int hits = 1; hits <= 5; ++hits) {
            fist_on_head();
            steps(1);
            EXPECT_NEAR(t->movespeed, 0.25 + gain * hits, 1e-9) << hits;
            EXPECT_NEAR(bar_hp(), 6 - hits, 1e-9);
            walk_again();
            steps(1);
            EXPECT_NEAR(std::abs(t->xspeed), t->movespeed, 1e-9);
        }
    }
}

TEST_F(TentaclemanTest, TheThrowAtFrameFourSendsWhatTheHealthLeftCallsFor) {
    struct Case {
        double hp;
        int sound;
        std::vector<Thrown> sent; // with the boss facing left
    };
    const Case cases[] = {
        {6, 54, {{true, -130, -1}}},
        {4, 54, {{true, -130, -1}}},
        {3, 54, {{false, -130, -1}}},
        {2, 54, {{false, -130, -1}}},
        {1, 54, {{false, -130, -1}, {true, -130, 1}}},
        {0, 104, {{false, -130, -1}, {true, -130, 1}, {false, -150, 1}, {true, -150, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        begin();
        set_bar_hp(c.hp);
        t->dirx = -1;
        throw_now();
        const std::vector<Thrown> got = thrown();
        ASSERT_EQ(got.size(), c.sent.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].big, c.sent[i].big) << i;
            EXPECT_FLOAT_EQ(got[i].dy, c.sent[i].dy) << i;
            EXPECT_DOUBLE_EQ(got[i].dirx, c.sent[i].dirx) << i;
        }
        EXPECT_EQ(voices(c.sound), 1);
        EXPECT_EQ(global.screenShake != 0, c.hp == 0);
        steps(1); // frame 5: nothing more
        EXPECT_EQ(thrown().size(), c.sent.size());
    }
}

TEST_F(TentaclemanTest, BeforeHisFightHeStillThrowsAtAHeroWhoComesCloseAndHurtsOnContact) {
    begin(false, 60);
    global.cheat[kCheatInvincible] = 0;
    hero()->x = kBossX - 150; // 126 px from his box's left edge
    steps(1);
    EXPECT_EQ(t->sprite_index, kThrow);
    EXPECT_EQ(until([&] { return !thrown().empty(); }), 4);
    ASSERT_EQ(thrown().size(), 1u);
    EXPECT_TRUE(thrown()[0].big);
    hero()->x = t->x;
    // The throw's animation makes no difference to the contact; the hurt's does.
    steps(1);
    EXPECT_TRUE(hurt());
}

TEST_F(TentaclemanTest, OnlyAFistOnHisHeadWhileHeWalksCounts) {
    struct Case {
        const char* what;
        int sprite;
        double attack;
        float dy;
        double used;
        bool counts, bounces;
    };
    const Case cases[] = {
        {"head, walking", kWalk, 0, -108, 0, true, false},
        {"body, walking", kWalk, 0, -40, 0, false, true},
        {"head, throwing", kThrow, 1, -108, 0, false, true},
        {"head, hurt", kHurt, 1, -108, 0, false, false},
        {"body, hurt", kHurt, 1, -40, 0, false, false},
        {"body, a fist that hit already", kWalk, 0, -40, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        t->sprite_index = c.sprite;
        t->attack = c.attack;
        oFist* f = fist_at(t->x, t->y + c.dy, 1);
        f->used = c.used;
        const int id = f->id;
        steps(1);
        EXPECT_DOUBLE_EQ(bar_hp(), c.counts ? 5 : 6);
        EXPECT_EQ(voices(snd_hit) == 1 && voices(snd_badcake_volley) == 1, c.counts);
        EXPECT_EQ(voices(snd_fist_bounce), c.bounces ? 1 : 0);
        EXPECT_EQ(effects(1073), c.counts || c.bounces ? 1 : 0);
        oFist* after = instance_find<oFist>(id);
        ASSERT_NE(after, nullptr);
        EXPECT_DOUBLE_EQ(after->returning, c.counts || c.bounces ? 1 : 0);
        if (c.counts) {
            EXPECT_EQ(t->sprite_index, kThrow);
        }
    }
}

TEST_F(TentaclemanTest, TheSixthHitThrowsTheLastVolleySlowlyAndLeavesHimShaking) {
    begin();
    set_bar_hp(1);
    fist_on_head();
    steps(1);
    EXPECT_DOUBLE_EQ(bar_hp(), 0);
    EXPECT_FLOAT_EQ(t->image_speed, 0.5);
    EXPECT_FALSE(hero()->freeze > 0);                       // no freeze at 0 (nofreeze)
    EXPECT_EQ(until([&] { return !thrown().empty(); }), 8); // frame 4 at half speed
    EXPECT_EQ(thrown().size(), 4u);

    ASSERT_GT(until([&] { return t->sprite_index == kHurt; }), 0);
    EXPECT_DOUBLE_EQ(t->dead, 1);
    EXPECT_EQ(instance_number<oBossStats>(), 0);
    EXPECT_DOUBLE_EQ(slot3(), 275);
    EXPECT_EQ(voices(mus_after_fight), 1);
    EXPECT_FALSE(hero()->freeze > 0); // outside a rush the hero goes on

    // Frames 2 to 14 of the hurt over and over (at the last throw's half speed, so the highest
    // seen after a step is 13.5: at 14 the step turns it back); 59 steps after the defeat the
    // one-up.
    float highest = 0;
    const int victory = until([&] {
        highest = std::max<float>(highest, t->image_index);
        return instance_number<oOneup>() > 0;
    });
    EXPECT_EQ(victory, 59);
    EXPECT_EQ(t->sprite_index, kHurt);
    EXPECT_FLOAT_EQ(highest, 13.5);
    const oOneup* up = first<oOneup>();
    EXPECT_FLOAT_EQ(up->x, t->x);
    EXPECT_FLOAT_EQ(up->y, t->y - 96);
    EXPECT_DOUBLE_EQ(global.gendoor, 1);
    EXPECT_EQ(voices(snd_victory), 1);
    EXPECT_EQ(effects(1074), 1);
    steps(120);
    EXPECT_EQ(t->sprite_index, kHurt);
    EXPECT_GE(t->image_index, 2);
    EXPECT_LE(t->image_index, 14);
}

TEST_F(TentaclemanTest, InABossRushTheDefeatFreezesTheHeroAndLeadsBackToTheLobby) {
    begin();
    auto* rush = make<oBossrushController>(0, 0);
    set_bar_hp(1);
    fist_on_head();
    ASSERT_GT(until([&] { return t->dead > 0; }), 0);
    EXPECT_DOUBLE_EQ(hero()->freeze, 1);
    EXPECT_DOUBLE_EQ(hero()->xspeed, 0);
    EXPECT_EQ(until([&] { return instance_exists<oTransitionIn>(); }), 59);
    EXPECT_DOUBLE_EQ(first<oTransitionIn>()->destination, 155);
    EXPECT_DOUBLE_EQ(rush->currentBoss, 1); // its alarm 1, set before its turn, fired at once
    EXPECT_EQ(instance_number<oOneup>(), 0);
    EXPECT_DOUBLE_EQ(global.gendoor, 0);
}

} // namespace
} // namespace kv::test
