// The villain's curse in a level and the cure. The cast's frame 22 of sprite spr_vexhollow_shoot
// and the flight are driven through the kind's own events, so that each case sets only what it
// tests.
#include <gtest/gtest.h>

#include "bosses/chimera_fixture.h"
#include "enemies/dark_kavlin.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

using namespace villain_pose;

class Curse : public ChimeraFightTest {
  protected:
    static constexpr float kX = 160, kY = 160; // the villain, in the air over the arena

    oVexhollow_curse* villain(double type = 0) {
        auto* c = make<oVexhollow_curse>(kX, kY);
        c->type = type;
        return c;
    }
    // The villain at the cast's frame, stepped once by his own step event.
    static void cast(oVexhollow_curse& c) {
        c.sprite_index = shooting;
        c.image_index = 22;
        c.step();
    }
};

TEST_F(Curse, StartsWaitingFacingLeftWithItsEmitter) {
    arena();
    auto* c = villain();
    EXPECT_EQ(c->sprite_index, standing);
    EXPECT_EQ(c->image_xscale, -1);
    EXPECT_EQ(c->depth, -12);
    EXPECT_EQ(c->feet, 1);
    EXPECT_EQ(c->active, 0);
    EXPECT_TRUE(audio_emitter_exists(c->emi));
}

// The hero's box runs from x - 7 to x + 5 and from y - 63 to y; the reach from the villain's x
// to 240 px on the side he turned to, from 246 above him to 32 below.
TEST_F(Curse, TheReachCoversTheSideTheHeroIsOn) {
    struct Case {
        const char* what;
        float hx, hy;
        bool reached;
        float facing;
    };
    const Case cases[] = {
        {"right, level with him", kX + 100, kY, true, 1},
        {"left, level with him", kX - 100, kY, true, -1},
        {"at his x: counts as right", kX, kY, true, 1},
        {"right edge: box starts 240 ahead", kX + 240 + 7, kY, true, 1},
        {"one past the right edge", kX + 241 + 7, kY, false, 1},
        {"left edge: box ends 240 ahead", kX - 240 - 5, kY, true, -1},
        {"one past the left edge", kX - 241 - 5, kY, false, -1},
        {"feet 246 above him", kX + 50, kY - 246, true, 1},
        {"feet 247 above him", kX + 50, kY - 247, false, 1},
        {"head 32 below him", kX + 50, kY + 32 + 63, true, 1},
        {"head 33 below him", kX + 50, kY + 33 + 63, false, 1},
    };
    arena();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto* c = villain();
        hero()->x = k.hx;
        hero()->y = k.hy;
        c->step();
        EXPECT_EQ(c->image_xscale, k.facing);
        EXPECT_EQ(c->active, k.reached ? 1 : 0);
        EXPECT_EQ(c->sprite_index, k.reached ? shooting : standing);
        c->instance_destroy();
    }
}

TEST_F(Curse, TheReachFiresOnceAndTheCastComesAtFrame22) {
    arena(kX + 60);
    auto* c = villain();
    steps(1);
    ASSERT_EQ(c->sprite_index, shooting);
    EXPECT_EQ(c->image_xscale, 1);
    // Still in reach on the next steps: the animation runs on rather than starting over.
    steps(21);
    EXPECT_EQ(c->image_index, 21);
    EXPECT_EQ(global.curse, -1);
    EXPECT_EQ(voices(snd_cast), 0);
    steps(1);
    EXPECT_EQ(global.curse, 0);
    EXPECT_EQ(voices(snd_cast), 1);
    EXPECT_EQ(effects(1074), 1);
    EXPECT_EQ(hero()->alarm[7], 1);
    steps(1);
    EXPECT_EQ(voices(snd_cast), 1) << "cast once a pass";
    EXPECT_EQ(effects(1074), 1);
    // The hero walking off and back does not start him again.
    hero()->x = kX - 60;
    steps(12);
    EXPECT_EQ(c->sprite_index, leaving);
    EXPECT_EQ(c->image_xscale, -1) << "he turns to the hero in every phase";
}

TEST_F(Curse, OnlyTheHoverCurseEndsAHover) {
    for (double type : {0.0, 1.0}) {
        SCOPED_TRACE(type);
        arena();
        const int hover = audio_play_sound(snd_heli, 1, true);
        hero()->heli = 1;
        auto* c = villain(type);
        cast(*c);
        EXPECT_EQ(global.curse, type);
        EXPECT_EQ(hero()->heli, type == 1 ? 0 : 1);
        EXPECT_EQ(audio_is_playing(hover), type == 0);
        audio_stop_sound(hover);
    }
}

TEST_F(Curse, TheCurseFallsEvenWithNoHero) {
    arena(-1);
    auto* c = villain(1);
    cast(*c);
    EXPECT_EQ(global.curse, 1);
    EXPECT_EQ(voices(snd_cast), 1);
    EXPECT_EQ(effects(1074), 0);
}

TEST_F(Curse, HeLeavesInFlamesTrailingSparksAndFreesHisEmitter) {
    arena(-1);
    auto* c = villain();
    const int emi = c->emi;
    c->sprite_index = shooting;
    c->animation_end();
    EXPECT_EQ(c->sprite_index, leaving);
    EXPECT_EQ(voices(snd_leave), 0);
    c->animation_end();
    EXPECT_EQ(c->sprite_index, flames);
    EXPECT_EQ(c->vspeed, -6);
    EXPECT_EQ(voices(snd_leave), 1);
    EXPECT_EQ(voices(snd_flames), 1);
    steps(1);
    ASSERT_EQ(effects(639), 1);
    const oEffect* spark = first<oEffect>();
    EXPECT_LE(std::abs(spark->x - c->x), 8);
    EXPECT_LE(std::abs(spark->y - (c->y + 6)), 8) << "made before this step's rise";
    EXPECT_EQ(spark->depth, -11);
    // 160 px up at 6 a step, and past his box's bottom: gone, the flames with his emitter.
    const int id = c->id;
    steps(60);
    EXPECT_EQ(instance_find(id), nullptr);
    EXPECT_FALSE(audio_emitter_exists(emi));
    EXPECT_EQ(voices(snd_flames), 0);
}

TEST_F(Curse, TheRoomsEndFreesHisEmitter) {
    arena(-1);
    const int emi = villain()->emi;
    enter(kRoom);
    EXPECT_FALSE(audio_emitter_exists(emi));
}

TEST_F(Curse, TheDrawingFollowsThePose) {
    arena(-1);
    auto* c = villain();
    c->sprite_index = flames;
    auto calls = drawn(*c);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], flames);
    EXPECT_EQ(calls[0].args[1], 0);
    c->sprite_index = spr_player_walk; // no pose of his
    EXPECT_TRUE(drawn(*c).empty());
    c->sprite_index = shooting;
    EXPECT_FALSE(drawn(*c).empty());
}

class Cure : public ChimeraFightTest {
  protected:
    oAnticurse* cure_at_hero() { return make<oAnticurse>(hero()->x, hero()->y - 20); }
};

TEST_F(Cure, ALongCursedContactLiftsTheCurseOnce) {
    arena();
    global.curse = 0;
    cure_at_hero();
    steps(1);
    EXPECT_EQ(global.curse, -1);
    EXPECT_EQ(voices(snd_magic), 1);
    EXPECT_EQ(effects(1074), 1);
    steps(10);
    EXPECT_EQ(voices(snd_magic), 1);
    EXPECT_EQ(effects(1074), 1);
}

// The double is checked at every step of contact, cursed or not; only a chasing double ends.
TEST_F(Cure, EndsOnlyADoubleThatHasStartedItsChase) {
    for (double start : {0.0, 1.0}) {
        SCOPED_TRACE(start);
        arena();
        auto* dbl = make<oDarkKavlin>(200, kArenaFloor);
        auto* other = make<oDarkKavlin>(220, kArenaFloor);
        dbl->start = start;
        auto* cure = cure_at_hero();
        cure->on_player(*hero());
        EXPECT_EQ(dbl->die, start);
        EXPECT_EQ(other->die, start) << "written to every double";
        EXPECT_EQ(voices(snd_magic), 0) << "an uncursed hero gets no sound";
        EXPECT_EQ(effects(1074), 0);
        EXPECT_EQ(global.curse, -1);
    }
}

} // namespace
} // namespace kv::test
