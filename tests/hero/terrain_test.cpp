// The hero against the terrain: slopes, ice, walls and ceilings, blocks, ledges, vines, ducking,
// teetering and the bouncy tiles.
#include <array>

#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/sound/audio.h"
#include "hero_fixture.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "platforms/planted_lily.h"
#include "platforms/vine.h"
#include "terrain/blocks.h"

namespace kv::test {
namespace {

class Terrain : public HeroTest {
  protected:
    // Solid ground two cells deep under an open room, the hero placed at (x, y).
    oPlayer& flat_room(float x, float y) {
        return level(
            {
                "..............................",
                "..............................",
                "..............................",
                "..............................",
                "..............................",
                "..............................",
                "..............................",
                "..............................",
                "##############################",
                "##############################",
            },
            x, y);
    }

    // A floor of ice over solid ground, the hero standing on it at `x`.
    oPlayer& ice_room(double x) {
        return level(
            {
                "..............................",
                "..............................",
                "..............................",
                "..............................",
                "..............................",
                "..............................",
                "..............................",
                "..............................",
                "IIIIIIIIIIIIIIIIIIIIIIIIIIIIII",
                "##############################",
            },
            x, kFloorY);
    }

    // A wall of four cells beside the hero.
    oPlayer& wall_room() {
        return level(
            {
                "..............................",
                "..............................",
                "..............................",
                "..............................",
                "...............###############",
                "...............###############",
                "...............###############",
                "...............###############",
                "##############################",
                "##############################",
            },
            226, kFloorY);
    }

    // The wall of wall_room jumped at straight up: he hangs from its top.
    oPlayer& hang_on_wall() {
        oPlayer& p = wall_room();
        steps(2);
        hold(kJump);
        while (p.ledge < 0.5 && p.yspeed <= 0)
            steps(1);
        let_go(kJump);
        return p;
    }
};

bool playing(int snd) {
    return audio_is_playing(snd);
}

TEST_F(Terrain, WalksUpASlopeOntoTheHigherFloor) {
    oPlayer& p = level(
        {
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "............./################",
            "............/#################",
            "##############################",
            "##############################",
        },
        100, kFloorY);
    steps(2);
    hold(kRight);
    bool sloped = false;
    for (int i = 0; i < 120; ++i) {
        steps(1);
        sloped = sloped || p.onSlope > 0.5;
    }
    EXPECT_TRUE(sloped);
    EXPECT_GT(p.x, 260);
    EXPECT_FLOAT_EQ(p.y, 95); // on the floor along row 6
    EXPECT_EQ(p.onGround, 1);
}

TEST_F(Terrain, IceSpeedsUpAndCoastsByItsSmallSteps) {
    oPlayer& p = ice_room(100);
    steps(2);
    EXPECT_EQ(p.onIce, 1);
    hold(kRight);
    steps(5);
    EXPECT_NEAR(p.xspeed, 0.75, 1e-9); // 0.15 a step
    steps(15);
    EXPECT_NEAR(p.xspeed, 2.1, 1e-9); // the last step of 0.15 starts below the walking speed 2
    let_go(kRight);
    steps(10);
    EXPECT_NEAR(p.xspeed, 2.0, 1e-9);           // coasting loses 0.01 a step
    EXPECT_EQ(p.sprite_index, spr_player_idle); // no skid on ice
    // It comes to rest in the step its speed is within 0.05 of 0, the sum of its steps counted
    // within the tolerance: 205 steps after the release. Then it stands still.
    EXPECT_EQ(step_until(
                  w(), [&] { return p.xspeed == 0; }, 400),
              195);
    const float x = p.x;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        ASSERT_EQ(p.xspeed, 0) << i;
    }
    EXPECT_EQ(p.x, x);
}

// Running on ice either way, the pushes of 0.15 stop at the run speed: twenty of them sum to
// 2.999999999999999, which counts as 3 (the small hero's ten as his 1.5), so no 21st is added.
TEST_F(Terrain, RunningOnIceTopsOutAtTheRunSpeed) {
    struct Case {
        double tiny, top;
        int key;
    };
    for (const Case& k :
         {Case{1, 3, kRight}, Case{1, 3, kLeft}, Case{2, 1.5, kRight}, Case{2, 1.5, kLeft}}) {
        SCOPED_TRACE(testing::Message() << "tiny " << k.tiny << " key " << k.key);
        oPlayer& p = ice_room(240);
        p.tiny = k.tiny;
        p.xspeed = 0; // the hero is carried over from the case before
        steps(2);
        hold(kRun);
        hold(k.key);
        steps(40);
        ASSERT_EQ(p.running, 1);
        const double sign = k.key == kRight ? 1 : -1;
        EXPECT_NEAR(p.xspeed, sign * k.top, 1e-9);
        let_go(k.key);
        let_go(kRun);
    }
}

// Coasting on ice loses the same small steps whichever way the hero slides: to the left he slows
// and comes to rest as he does to the right, in the same step and after the same distance.
TEST_F(Terrain, IceCoastsToRestAlikeToTheLeftAndToTheRight) {
    std::array<int, 2> rest{};
    std::array<float, 2> slid{};
    for (const int side : {0, 1}) {
        SCOPED_TRACE(side == 0 ? "right" : "left");
        const int way = side == 0 ? 1 : -1;
        oPlayer& p = ice_room(side == 0 ? 100 : 380);
        steps(2);
        ASSERT_EQ(p.onIce, 1);
        hold_for(side == 0 ? kRight : kLeft, 5);
        EXPECT_NEAR(p.xspeed, way * 0.75, 1e-9);
        const float from = p.x;
        steps(10);
        EXPECT_NEAR(p.xspeed, way * 0.65, 1e-9); // 0.01 a step
        rest[side] = step_until(
            w(), [&] { return p.xspeed == 0; }, 200);
        EXPECT_GT(rest[side], 0);
        slid[side] = (p.x - from) * way;
        steps(10);
        EXPECT_EQ(p.xspeed, 0);
    }
    EXPECT_EQ(rest[0], rest[1]);
    EXPECT_NEAR(slid[0], slid[1], 1e-3);
    EXPECT_GT(slid[0], 20);
}

TEST_F(Terrain, AWallStopsTheHeroBesideIt) {
    oPlayer& p = level(
        {
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "...............#..............",
            "...............#..............",
            "##############################",
            "##############################",
        },
        100, kFloorY);
    steps(2);
    hold(kRight);
    steps(80);
    EXPECT_EQ(p.xspeed, 0);
    EXPECT_EQ(p.bbox_right(), 239); // against the wall at x 240
}

TEST_F(Terrain, ACeilingStopsTheRise) {
    oPlayer& p = level(
        {
            "..............................",
            "..............................",
            "########################......",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "##############################",
            "##############################",
        },
        100, kFloorY);
    steps(2);
    hold(kJump);
    int top = p.bbox_top();
    for (int i = 0; i < 40; ++i) {
        steps(1);
        top = std::min(top, p.bbox_top());
    }
    EXPECT_GE(top, 48); // never into the ceiling along row 2
    EXPECT_LE(top, 56); // but right under it: the rise was stopped, not lower
}

// Jump-through tiles are ground to stand on: the hero lands on them, stands, walks along them
// and jumps off them, and from below he jumps up through them.
TEST_F(Terrain, StandsWalksAndJumpsOnJumpThroughTiles) {
    oPlayer& p = level(
        {
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..........==========..........",
            "..............................",
            "..............................",
            "..............................",
            "##############################",
            "##############################",
        },
        200, 20);
    constexpr float kPlatformFeet = 4 * 16 - 1;
    ASSERT_TRUE(land());
    EXPECT_FLOAT_EQ(p.y, kPlatformFeet);
    steps(10);
    EXPECT_EQ(p.onGround, 1);
    EXPECT_FLOAT_EQ(p.y, kPlatformFeet);
    hold_for(kRight, 20);
    EXPECT_GT(p.x, 210);
    EXPECT_FLOAT_EQ(p.y, kPlatformFeet) << "walking along it";
    hold_for(kJump, 10);
    EXPECT_LT(p.y, kPlatformFeet - 30) << "jumped off it";
    ASSERT_TRUE(land());
    EXPECT_FLOAT_EQ(p.y, kPlatformFeet);

    // Standing on the floor under it, he jumps up through it and lands on it.
    p.x = 250;
    p.y = kFloorY;
    ASSERT_TRUE(land());
    EXPECT_FLOAT_EQ(p.y, kFloorY);
    hold_for(kJump, 24);
    ASSERT_TRUE(land());
    EXPECT_FLOAT_EQ(p.y, kPlatformFeet);
}

TEST_F(Terrain, LandsOnASolidBlock) {
    oPlayer& p = flat_room(100, 20);
    auto* b = instance_create_layer<oBlock>(80, 80, "Instances");
    b->mask_index = spr_debris_a; // any 32 by 32 sprite box will do
    b->image_xscale = 2;
    ASSERT_TRUE(land());
    EXPECT_EQ(p.bbox_bottom() + 1, b->bbox_top());
    EXPECT_EQ(p.previousPlat, 0); // no platform under the landing: the plain landing sound
}

TEST_F(Terrain, LandingOnAPlatformPlaysItsKindsSoundOnce) {
    oPlayer& p = flat_room(100, 20);
    auto* lily = instance_create_layer<oPlantedLily>(80, 80, "Instances"); // 48 by 16
    ASSERT_TRUE(land());
    EXPECT_EQ(p.previousPlat, lily->id);
    EXPECT_TRUE(playing(snd_land_lily)); // the lily's landing sound
    audio_stop_all();
    steps(5);
    EXPECT_FALSE(playing(snd_land_lily)); // standing on the same platform sounds nothing more
}

// Landing on a platform sounds its kind's landing sound and no other: every kind of the table the
// hero lands on as a platform of its own (the clouds, the lilies and the flower, the cymbals, the
// bongos and the monk's platforms, the void platform), two that sound nothing, and a plain block's
// ordinary sound. The table's bouncy blocks are left out: the hero never lands on one as a
// platform, it throws him up.
struct LandingCase {
    const char* kind;
    int sound; // -1: none
};

class LandingSound : public Terrain, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingSound, LandingOnAPlatformSoundsItsKindsSoundAlone) {
    const LandingCase& c = GetParam();
    oPlayer& p = flat_room(100, 20);
    const int kind = KindRegistry::get().find(c.kind)->number;
    Instance* plat = instance_create_layer(0, 0, "Instances", kind);
    // Its box's top middle under the hero, well above the floor; there too the start that a
    // swinging platform moves about.
    plat->x += 100 - static_cast<float>(plat->bbox_left() + plat->bbox_right() + 1) / 2;
    plat->y += 80 - static_cast<float>(plat->bbox_top());
    plat->xstart = plat->x;
    plat->ystart = plat->y;
    audio_stop_all();
    ASSERT_TRUE(land());
    ASSERT_EQ(p.previousPlat, plat->id);
    const int sounds[] = {snd_land,
                          snd_land_pan,
                          snd_land_cymbal,
                          snd_land_lily,
                          snd_land_bongo_left,
                          snd_land_bongo_middle,
                          snd_land_bongo_right,
                          snd_void_plat};
    for (int snd : sounds)
        EXPECT_EQ(playing(snd), snd == c.sound) << "sound " << snd;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LandingSound,
    ::testing::Values(
        LandingCase{"oBlockHalf", snd_land}, LandingCase{"oMovingCloud", snd_land_pan},
        LandingCase{"oCloudPath", snd_land_pan}, LandingCase{"oCloudBounce", snd_land_pan},
        LandingCase{"oCloudDisappear", snd_land_pan}, LandingCase{"oFallLily", snd_land_lily},
        LandingCase{"oMovingLily", snd_land_lily}, LandingCase{"oPlantedLily", snd_land_lily},
        LandingCase{"oFlowerPlatform2", snd_land_lily}, LandingCase{"oEraser", -1},
        LandingCase{"oPenbouncy", -1}, LandingCase{"oCymbalPlat", snd_land_cymbal},
        LandingCase{"oCymbalPlat2", snd_land_cymbal}, LandingCase{"oCymbalTrap", snd_land_cymbal},
        LandingCase{"oBongo_left", snd_land_bongo_left},
        LandingCase{"oMonk_plat", snd_land_bongo_left},
        LandingCase{"oBongo_middle", snd_land_bongo_middle},
        LandingCase{"oBongo_right", snd_land_bongo_right}, LandingCase{"oVoidPlat", snd_void_plat}),
    [](const ::testing::TestParamInfo<LandingCase>& info) { return std::string(info.param.kind); });

// Walking from one platform onto the next while standing sounds the new one's landing sound
// once, and remembers it; in room 103 the change makes no sound and is not remembered.
class PlatformChange : public HeroTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlatformChange, SteppingOntoAnotherPlatformSoundsItOnceExceptInRoom103) {
    const int number = GetParam();
    const std::vector<std::string> pit(10, std::string(30, '.'));
    oPlayer& p = level(pit, 100, 20,
                       {placed("oPlantedLily", 80, 80), placed("oPlantedLily", 128, 80)}, number);
    std::vector<int> lilies;
    for (auto* l : with<oPlantedLily>())
        lilies.insert(lilies.begin(), l->id); // oldest first
    ASSERT_EQ(lilies.size(), 2u);
    ASSERT_TRUE(land());
    ASSERT_EQ(p.previousPlat, lilies[0]);
    audio_stop_all();
    hold(kRight);
    int sounded = 0;
    for (int i = 0; i < 30; ++i) {
        steps(1);
        ASSERT_EQ(p.onGround, 1) << i; // standing all the way across
        if (playing(snd_land_lily)) {
            ++sounded;
            audio_stop_all();
        }
    }
    let_go(kRight);
    ASSERT_GT(p.bbox_left(), 128); // wholly on the second lily
    EXPECT_EQ(sounded, number == 103 ? 0 : 1);
    EXPECT_EQ(p.previousPlat, number == 103 ? lilies[0] : lilies[1]);
}

INSTANTIATE_TEST_SUITE_P(Rooms, PlatformChange, ::testing::Values(10, 103));

TEST_F(Terrain, TeetersAtATileEdgeAndSaysWoahOnce) {
    oPlayer& p = level(
        {
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "##########....................",
            "##########....................",
        },
        165, kFloorY);
    ASSERT_TRUE(land());
    steps(20);                                        // the landing plays out
    EXPECT_EQ(p.edgeAnimation, 1);                    // ground only under the left end
    EXPECT_EQ(p.sprite_index, spr_player_edge_right); // facing the drop on its right
    int woahs = 0;
    for (int i = 0; i < 40; ++i) {
        steps(1);
        if (playing(snd_woah) && p.edgeWoahTimer == 20) ++woahs;
    }
    EXPECT_EQ(woahs, 1);
    EXPECT_EQ(p.edgeWoahTimer, 21);
}

TEST_F(Terrain, DucksAndCrawlsWithTheSmallMaskAndStaysDuckedUnderALowCeiling) {
    oPlayer& p = level(
        {
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "...................########...",
            "..............................",
            "..............................",
            "##############################",
            "##############################",
        },
        100, kFloorY);
    steps(2);
    hold(kDown);
    steps(1);
    EXPECT_EQ(p.duck, 1);
    EXPECT_EQ(p.mask_index, mask_player_small);
    EXPECT_EQ(p.sprite_index, spr_player_duck_start); // ducking down
    hold(kRight);
    steps(10);
    EXPECT_DOUBLE_EQ(p.xspeed, 1); // crawling
    EXPECT_EQ(p.sprite_index, spr_player_duck_move);
    while (p.x < 340)
        steps(1); // under the low ceiling
    let_go(kDown);
    let_go(kRight);
    steps(3);
    EXPECT_EQ(p.duck, 1); // no room to stand
    EXPECT_EQ(p.mask_index, mask_player_small);
}

TEST_F(Terrain, StandsUpFromADuckWhereThereIsRoom) {
    oPlayer& p = flat_room(100, kFloorY);
    steps(2);
    hold_for(kDown, 5);
    steps(1);
    EXPECT_EQ(p.duck, 0);
    EXPECT_EQ(p.mask_index, mask_player);
    EXPECT_EQ(p.sprite_index, spr_player_duck_stop); // standing up
}

TEST_F(Terrain, GrabsALedgeAndClimbsOntoItByJumping) {
    oPlayer& p = wall_room();
    steps(2);
    hold(kJump);
    bool hung = false;
    for (int i = 0; i < 40 && !hung; ++i) {
        steps(1);
        hung = p.ledge > 0.5;
    }
    let_go(kJump);
    ASSERT_TRUE(hung);
    EXPECT_EQ(p.yspeed, 0);
    EXPECT_EQ(p.ledgex, 240);
    EXPECT_EQ(p.ledgey, 64);
    EXPECT_EQ(p.dirx, 1);
    steps(3);
    EXPECT_EQ(p.ledge, 1); // hangs without gravity
    EXPECT_EQ(p.sprite_index, spr_player_ledge);
    hold(kRight);
    hold(kJump);
    steps(1);
    EXPECT_EQ(p.ledge, 0);
    EXPECT_NEAR(p.yspeed, -7.5 / 1.1, 1e-9);
    EXPECT_EQ(p.alarm[4], 10);
    steps(20);
    let_go(kJump);
    ASSERT_TRUE(land());
    EXPECT_FLOAT_EQ(p.y, 63); // on top of the ledge
    EXPECT_GT(p.bbox_left(), 240);
}

// A push on a hanging hero (a flame's, a shove's xspeed) leaves him on his ledge: carried along
// its wall he would pass through the solid ground beside it.
TEST_F(Terrain, APushDoesNotCarryAHangingHeroOffHisLedge) {
    oPlayer& p = hang_on_wall();
    ASSERT_EQ(p.ledge, 1);
    const float x = p.x;
    for (const double push : {3.0, -3.0}) {
        p.xspeed = push;
        p.onIce = 1;
        steps(5);
        EXPECT_EQ(p.ledge, 1);
        EXPECT_FLOAT_EQ(p.x, x);
    }
}

TEST_F(Terrain, DownLetsGoOfALedgeAndItIsNotGrabbedAgainAtOnce) {
    oPlayer& p = hang_on_wall();
    ASSERT_EQ(p.ledge, 1);
    hold(kDown);
    steps(1);
    let_go(kDown);
    EXPECT_EQ(p.ledge, 0);
    EXPECT_EQ(p.alarm[4], 10);
    steps(3);
    EXPECT_EQ(p.ledge, 0); // the ledge just left is remembered
    ASSERT_TRUE(land());
}

// A vine: a 16 by 64 climbable area.
Instance& vine(float x, float y) {
    auto* v = instance_create_layer<oBlockVine>(x, y, "Instances");
    v->mask_index = spr_debris_a; // a 32 by 32 box from the origin; scaled to 16 by 96
    v->image_xscale = 0.5f;
    v->image_yscale = 3;
    return *v;
}

TEST_F(Terrain, GrabsAVineByTouchingItClimbsAndCannotRegrabForTwentySteps) {
    oPlayer& p = flat_room(100, 60);
    Instance& v = vine(120, 16);
    const float vx = v.x + static_cast<float>(v.sprite_xoffset());
    hold(kRight);
    bool grabbed = false;
    for (int i = 0; i < 40 && !grabbed; ++i) {
        steps(1);
        grabbed = p.onVine > 0.5;
    }
    let_go(kRight);
    ASSERT_TRUE(grabbed);
    EXPECT_FLOAT_EQ(p.x, vx + 8);
    EXPECT_EQ(p.canVine, 0);
    EXPECT_EQ(p.xspeed, 0);
    float y0 = p.y;
    hold(kUp);
    steps(5);
    EXPECT_NEAR(p.yspeed, -1.2, 1e-9);
    EXPECT_FLOAT_EQ(p.y, y0 - 5); // -1.2 rounds to -1
    let_go(kUp);
    hold(kJump);
    steps(1);
    let_go(kJump);
    EXPECT_EQ(p.onVine, 0);
    EXPECT_NEAR(p.yspeed, -5, 1e-9); // jumpspeed / 1.5
    EXPECT_EQ(p.alarm[0], 20);
    steps(5);
    EXPECT_EQ(p.onVine, 0); // still touching, but no regrab yet
}

TEST_F(Terrain, WithoutAVineInTheRoomTheHeroNeverClimbs) {
    oPlayer& p = flat_room(100, 60);
    hold(kUp);
    for (int i = 0; i < 60; ++i) {
        steps(1);
        ASSERT_EQ(p.onVine, 0) << i;
    }
    let_go(kUp);
}

TEST_F(Terrain, AClimbEndsInTheFirstStepInWhichTheHeroNoLongerMeetsAVine) {
    oPlayer& q = flat_room(100, 60);
    Instance& v = vine(120, 16);
    hold(kRight);
    for (int i = 0; i < 40 && q.onVine < 0.5; ++i)
        steps(1);
    let_go(kRight);
    ASSERT_EQ(q.onVine, 1);
    steps(10);
    ASSERT_EQ(q.onVine, 1); // hanging on
    v.x += 100;             // the vine no longer meets the hero's mask
    steps(1);
    EXPECT_EQ(q.onVine, 0);
    EXPECT_EQ(q.alarm[0], 20);
}

TEST_F(Terrain, ABouncyTileLaunchesAFallingHero) {
    oPlayer& p = level(
        {
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            "##############################",
        },
        100, 60);
    double lowest = 0;
    for (int i = 0; i < 40; ++i) {
        steps(1);
        lowest = std::min(lowest, p.yspeed);
    }
    EXPECT_LE(lowest, -6.7);                    // launched at -7, then gravity
    EXPECT_GE(instance_number<oFlyPart>(), 10); // the burst of debris
}

} // namespace
} // namespace kv::test
