// The stone man's parts and the boss fragment: thrown up, one bounce on solid ground, then
// rest and the flight back, or the fall through the floor and out of the room.
#include "effects/effect.h"
#include "enemies/fragments.h"
#include "enemy_fixture.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

// A floor with a pit at columns 10 and 11 and a wall at column 20.
const std::vector<std::string> kPitAndWall = {
    "..............................", "..............................",
    "..............................", "..............................",
    "....................#.........", "....................#.........",
    "....................#.........", "....................#.........",
    "##########..################..", "##########..################..",
};

using Fragments = EnemyTest;

TEST_F(Fragments, AStonePartBouncesOnceWithItsSoundThenRests) {
    level(kPitAndWall);
    auto* p = make<oStonemanparts>(100, 100);
    p->hspeed = -0.8f;
    int guard = 0;
    while (p->col == 0 && guard++ < 200)
        steps(1);
    ASSERT_EQ(p->col, 1);
    EXPECT_TRUE(audio_is_playing(snd_small_land));
    EXPECT_NEAR(p->y, 112, 2); // on solid ground 16 below its origin, then moved up a little
    EXPECT_NEAR(p->hspeed, -0.4, 1e-6);
    steps(60);
    const float x = p->x, y = p->y;
    steps(30);
    EXPECT_EQ(p->x, x);
    EXPECT_EQ(p->y, y);
    EXPECT_EQ(p->gravity, 0);
    EXPECT_EQ(p->hspeed, 0);
}

TEST_F(Fragments, APartInAPitStopsBelowTheRoomAndStillFliesBackExactlyToItsStart) {
    level(kPitAndWall);
    auto* p = make<oStonemanparts>(168, 100);
    const int back_at = p->alarm[0];
    EXPECT_GE(back_at, 350);
    EXPECT_LE(back_at, 400);
    steps(200);
    EXPECT_GT(p->y, 160 + 16);
    EXPECT_LT(p->y, 160 + 16 + 4);
    EXPECT_EQ(p->speed, 0);
    EXPECT_EQ(p->gravity, 0);
    steps(back_at - 200);
    EXPECT_EQ(p->moving, 1);
    int guard = 0;
    while (p->done == 0 && guard++ < 200)
        steps(1);
    EXPECT_EQ(p->done, 1);
    EXPECT_EQ(p->x, 168);
    EXPECT_EQ(p->y, 100);
    steps(10);
    EXPECT_EQ(p->x, 168);
    EXPECT_EQ(p->y, 100);
}

TEST_F(Fragments, APartThatStartsItsReturnAtItsStartIsDoneInThatStep) {
    level(kPitAndWall);
    auto* p = make<oStonemanparts>(100, 60);
    p->vspeed = 0;
    p->gravity = 0;
    p->alarm[0] = 1;
    steps(1);
    EXPECT_EQ(p->done, 1);
    EXPECT_EQ(p->x, 100);
    EXPECT_EQ(p->y, 60);
}

TEST_F(Fragments, APartStoppedByAWallFallsStraightAndStopsSpinning) {
    level(kPitAndWall);
    auto* p = make<oStonemanparts>(318, 80); // just left of the wall at x 320
    p->hspeed = 3;
    steps(1);
    EXPECT_NEAR(p->hspeed, 0, 1e-9);
    const float x = p->x, angle = p->image_angle;
    steps(10);
    EXPECT_EQ(p->x, x);
    EXPECT_EQ(p->image_angle, angle);
}

TEST_F(Fragments,
       ABossFragmentInTheGroundBouncesAtOnceWithItsEffectsThenFallsOutAndIsRemovedFarBelow) {
    level(kPitAndWall);
    auto* f = make<oBosspart>(100, 136);
    steps(1);
    EXPECT_EQ(f->col, 1);
    EXPECT_TRUE(audio_is_playing(snd_small_land));
    int back = 0, front = 0;
    for (oEffect* e : with<oEffect>()) {
        back += e->sprite_index == spr_fx_dust_back && e->depth == 6;
        front += e->sprite_index == spr_fx_dust_front && e->depth == -11;
    }
    EXPECT_EQ(back, 1);
    EXPECT_EQ(front, 1);
    // It falls through the floor, no longer bouncing, and goes once more than 320 below the room.
    const int id = f->id;
    float before = f->y, last = f->y;
    while (instance_find(id)) {
        before = last;
        last = f->y;
        steps(1);
    }
    EXPECT_LE(before, 160 + 320);
    EXPECT_GT(last, 160 + 320); // removed in the first step that found it there
}

TEST_F(Fragments, ABossFragmentThatMeetsNoGroundFallsOutSilently) {
    level({"....", "....", "...."});
    make<oBosspart>(30, 20);
    steps(120);
    EXPECT_FALSE(instance_exists<oBosspart>());
    EXPECT_FALSE(audio_is_playing(snd_small_land));
}

} // namespace
} // namespace kv::test
