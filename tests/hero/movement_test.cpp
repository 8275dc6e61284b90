// Walking, running, jumping and hovering, step by step against the game's numbers.
#include "core/globals.h"
#include "engine/sound/audio.h"
#include "hero_fixture.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

// A ledge of floor ending at x 160 above a drop to a lower floor.
const std::vector<std::string> kEdge = {
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "##########....................", "##########....................",
    "..............................", "..............................",
    "..............................", "..............................",
    "##############################",
};

using Movement = HeroTest;

TEST_F(Movement, StandsOnTheFloorAtRest) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    steps(5);
    EXPECT_EQ(p.onGround, 1);
    EXPECT_FLOAT_EQ(p.y, kFloorY);
    EXPECT_EQ(p.yspeed, 0);
    EXPECT_EQ(p.sprite_index, spr_player_idle); // idle
    EXPECT_EQ(p.mask_index, mask_player);
}

struct SpeedCase {
    const char* name;
    double tiny;
    bool run;
    double speed;
};

class Speeds : public HeroTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(Speeds, WalksAndRunsAtTheSpeedsOfItsSize) {
    const SpeedCase& c = GetParam();
    oPlayer& p = level(kFlat, 100, kFloorY);
    p.tiny = c.tiny;
    steps(2);
    if (c.run) hold(kRun);
    hold(kRight);
    steps(3);
    float x0 = p.x;
    steps(10);
    EXPECT_DOUBLE_EQ(p.xspeed, c.speed);
    EXPECT_NEAR(p.x - x0, 10 * c.speed, 1e-3);
    EXPECT_EQ(p.running, c.run ? 1 : 0);
    EXPECT_EQ(p.sprite_index, c.run ? spr_player_run : spr_player_walk); // run or walk
    let_go(kRight);
    let_go(kRun);
    steps(1);
    EXPECT_EQ(p.xspeed, 0);
    EXPECT_EQ(p.running, 0); // run style 0: letting go ends running
}

INSTANTIATE_TEST_SUITE_P(Sizes, Speeds,
                         ::testing::Values(SpeedCase{"walk", 1, false, 2},
                                           SpeedCase{"run", 1, true, 3},
                                           SpeedCase{"small_walk", 2, false, 1},
                                           SpeedCase{"small_run", 2, true, 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Movement, StoppingARunSkidsWithItsSound) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    hold(kRun);
    hold(kRight);
    steps(10);
    let_go(kRight);
    steps(1);
    EXPECT_EQ(p.sprite_index, spr_player_run_stop); // the skid stop
    bool skid = false;
    for (const AudioVoiceState& v : audio_debug_playing())
        skid = skid || v.sound == snd_player_anim_skid;
    EXPECT_TRUE(skid);
}

TEST_F(Movement, AJumpRisesNinetyNinePixelsAndTakesTheGameGravity) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    steps(2);
    hold(kJump);
    steps(1);
    EXPECT_DOUBLE_EQ(p.yspeed, -7.5);
    EXPECT_FLOAT_EQ(p.y, kFloorY - 8); // -7.5 rounds to the even -8
    EXPECT_EQ(p.sprite_index, spr_player_jump);
    float top = p.y;
    while (p.yspeed < 0) {
        steps(1);
        top = std::min<float>(top, p.y);
    }
    EXPECT_FLOAT_EQ(kFloorY - top, 99);
    // Falling: the speed is held at 4, taking one more step of gravity at exactly 4.
    while (p.yspeed < 4)
        steps(1);
    steps(1);
    double a = p.yspeed;
    steps(1);
    double b = p.yspeed;
    EXPECT_NEAR(std::max(a, b), 4.3, 1e-9);
    EXPECT_NEAR(std::min(a, b), 4, 1e-9);
    ASSERT_TRUE(land());
    EXPECT_FLOAT_EQ(p.y, kFloorY);
    EXPECT_EQ(p.edgeJumpTimer, 10);
    EXPECT_EQ(p.sprite_index, spr_player_landing); // landing
}

// The low-gravity code's slot of the cheats alone makes the hero fall slower, 0.1 a step for the
// game's 0.3; any other code's slot leaves the gravity as it is.
TEST_F(Movement, TheLowGravityCodeAloneMakesTheHeroFallSlower) {
    // Nothing gives the game's gravity back once the low gravity is taken: its slot comes last.
    std::vector<int> slots = {-1};
    for (int slot = 0; slot < kCheatCount; ++slot)
        if (slot != kCheatLowGravity) slots.push_back(slot);
    slots.push_back(kCheatLowGravity);
    for (const int slot : slots) {
        SCOPED_TRACE(slot);
        global.cheat.fill(0);
        oPlayer& p = level(kFlat, 100, kFloorY - 100); // in the air
        if (slot >= 0) global.cheat[static_cast<size_t>(slot)] = 1;
        p.yspeed = 0; // falling from rest
        steps(1);
        EXPECT_EQ(p.onGround, 0);
        EXPECT_NEAR(p.yspeed, slot == kCheatLowGravity ? 0.1 : 0.3, 1e-9);
    }
}

TEST_F(Movement, LettingGoOfJumpEarlyCutsTheRiseOnce) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    steps(2);
    hold_for(kJump, 3); // yspeed -7.5, -7.2, -6.9
    steps(1);
    EXPECT_DOUBLE_EQ(p.yspeed, -3.5);
    EXPECT_EQ(p.justJumped, 0);
    steps(1);
    EXPECT_NEAR(p.yspeed, -3.2, 1e-9); // not cut again
}

// The steps after the last step on the ground in which the jump is pressed.
class EdgeJump : public HeroTest, public ::testing::WithParamInterface<int> {};

TEST_P(EdgeJump, WalkingOffAnEdgeStillJumpsForNineSteps) {
    const int late = GetParam();
    oPlayer& p = level(kEdge, 150, kFloorY);
    steps(2);
    hold(kRight);
    while (p.onGround > 0.5)
        steps(1);
    let_go(kRight);
    EXPECT_EQ(p.edgeJumpTimer, 9); // 10 on the ground, 1 less per step in the air
    steps(late - 1);
    hold(kJump);
    steps(1);
    let_go(kJump);
    if (late <= 9) {
        EXPECT_DOUBLE_EQ(p.yspeed, -7.5);
    } else {
        EXPECT_GT(p.yspeed, 0);
        EXPECT_EQ(p.fallJumpTimer, 10); // remembered for the landing instead
    }
}

INSTANTIATE_TEST_SUITE_P(Late, EdgeJump, ::testing::Values(9, 10));

// A jump tapped in the air (down and up between two steps, so no hover starts) is carried out
// in the first step that starts on the ground while the buffer, 1 less per step, is above 0.
class BufferedJump : public HeroTest, public ::testing::WithParamInterface<int> {};

TEST_P(BufferedJump, AJumpTappedBeforeLandingHappensOnLanding) {
    const int before = GetParam();
    constexpr int kLandingStep = 30; // from this height (measured: the fall is deterministic)
    oPlayer& p = level(kFlat, 100, kFloorY - 96);
    steps(kLandingStep + 1 - before - 1);
    input().key_down(kJump);
    input().key_up(kJump);
    steps(1);
    EXPECT_EQ(p.fallJumpTimer, 10);
    EXPECT_EQ(p.heli, 0);
    steps(before - 1);
    ASSERT_EQ(p.onGround, 1); // the landing step
    steps(1);
    // The key is up by then, so the jump's rise is cut at once.
    if (before <= 9)
        EXPECT_DOUBLE_EQ(p.yspeed, -3.5);
    else
        EXPECT_EQ(p.yspeed, 0);
}

INSTANTIATE_TEST_SUITE_P(Before, BufferedJump, ::testing::Values(9, 10));

TEST_F(Movement, HoversAtOnePixelAStepWithItsSoundUntilTheKeyIsLetGo) {
    oPlayer& p = level(kFlat, 100, kFloorY - 96);
    steps(3); // falling
    hold(kJump);
    steps(2);
    EXPECT_EQ(p.heli, 1);
    EXPECT_EQ(p.canHeli, 0);
    EXPECT_EQ(p.sprite_index, spr_player_heli);
    float y0 = p.y;
    steps(5);
    EXPECT_FLOAT_EQ(p.y - y0, 5);
    EXPECT_EQ(p.yspeed, 1);
    EXPECT_TRUE(audio_is_playing(snd_heli));
    let_go(kJump);
    steps(1);
    EXPECT_EQ(p.heli, 0);
    EXPECT_EQ(p.sprite_index, spr_player_heli_stop); // the hover's end
    EXPECT_FALSE(audio_is_playing(snd_heli));
}

TEST_F(Movement, TheJumpKeyThatJumpedDoesNotAlsoHover) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    steps(2);
    hold(kJump);
    steps(30); // held through the rise and into the fall
    EXPECT_EQ(p.heli, 0);
    let_go(kJump);
    steps(1);
    hold(kJump);
    steps(1);
    EXPECT_EQ(p.heli, 1); // a second press in the air hovers
}

TEST_F(Movement, CursedControlsAreReversedOrForcedRight) {
    oPlayer& p = level(kFlat, 200, kFloorY);
    steps(2);
    global.curse = 0;
    hold(kRight);
    steps(2);
    EXPECT_EQ(p.movx, -1);
    EXPECT_EQ(p.dirx, -1);
    let_go(kRight);
    global.curse = 1;
    steps(2);
    EXPECT_EQ(p.movx, 1);
    EXPECT_EQ(p.running, 1); // the forced walk runs
}

TEST_F(Movement, TheStickWinsOverTheKeysBeyondHalfWay) {
    oPlayer& p = level(kFlat, 200, kFloorY);
    input().change({0, InputChange::Kind::PadConnect, 0, 0, 0});
    steps(2);
    hold(kLeft);
    input().change({0, InputChange::Kind::Axis, 0, gp_axislh, 0.8});
    steps(1);
    EXPECT_EQ(p.movx, 1);
    input().change({0, InputChange::Kind::Axis, 0, gp_axislh, 0.4});
    steps(1);
    EXPECT_EQ(p.movx, -1);
}

// The toggle style: a press in the air starts the hover, which lasts with the key up, and a
// second press ends it.
TEST_F(Movement, InTheToggleStyleAPressStartsTheHoverAndASecondEndsIt) {
    oPlayer& p = level(kFlat, 100, kFloorY - 96);
    global.style_heli = 1;
    steps(3); // falling
    hold(kJump);
    steps(1);
    EXPECT_EQ(p.heli, 1);
    EXPECT_EQ(p.sprite_index, spr_player_heli);
    for (int i = 0; i < 3; ++i) { // holding the key changes nothing
        steps(1);
        EXPECT_EQ(p.heli, 1) << i;
    }
    let_go(kJump);
    float y0 = p.y;
    steps(5); // the key up all along
    EXPECT_EQ(p.heli, 1);
    EXPECT_EQ(p.yspeed, 1);
    EXPECT_FLOAT_EQ(p.y - y0, 5);
    EXPECT_TRUE(audio_is_playing(snd_heli));
    tap(kJump);
    EXPECT_EQ(p.heli, 0);
    EXPECT_EQ(p.sprite_index, spr_player_heli_stop); // the hover's end
    EXPECT_FALSE(audio_is_playing(snd_heli));
    EXPECT_EQ(p.canHeli, 1); // set again in every step without a hover
    steps(1);
    tap(kJump);
    EXPECT_EQ(p.heli, 1); // and a third press hovers again
}

// Run style 1 keeps running after the run key is let go, until the hero stops; run style 0
// ends it with the key.
class RunStyle : public HeroTest, public ::testing::WithParamInterface<int> {};

TEST_P(RunStyle, RunningEndsWithTheKeyOrOnlyWhenTheHeroStops) {
    const int style = GetParam();
    oPlayer& p = level(kFlat, 100, kFloorY);
    global.style_run = style;
    steps(2);
    hold(kRun);
    hold(kRight);
    steps(5);
    ASSERT_EQ(p.running, 1);
    let_go(kRun);
    steps(3);
    EXPECT_EQ(p.running, style == 1 ? 1 : 0);
    EXPECT_DOUBLE_EQ(p.xspeed, style == 1 ? 3 : 2);
    let_go(kRight);
    steps(1);
    EXPECT_EQ(p.running, 0);
}

INSTANTIATE_TEST_SUITE_P(Styles, RunStyle, ::testing::Values(0, 1));

// The super helicopter: held, it rises by 0.2 a step up to 2 a step; let go, it sinks by 0.05
// a step and goes on hovering, drifting like on ice, until it lands, which ends the hover.
TEST_F(Movement, TheSuperHelicopterRisesWhileHeldSinksWhenLetGoAndEndsOnLanding) {
    oPlayer& p = level(kFlat, 100, kFloorY - 64);
    global.superheli = 1;
    global.style_heli = 1; // the super helicopter is held whatever the style
    steps(3);              // falling
    ASSERT_GT(p.yspeed, 0);
    hold(kJump);
    steps(1);
    ASSERT_EQ(p.heli, 1);
    EXPECT_EQ(p.onIce, 1);
    double before = p.yspeed;
    steps(1);
    EXPECT_NEAR(p.yspeed, before - 0.2, 1e-6);
    steps(30);
    EXPECT_DOUBLE_EQ(p.yspeed, -2); // the rise is held at 2 a step
    let_go(kJump);
    steps(1);
    EXPECT_EQ(p.heli, 1); // letting go does not end it
    EXPECT_NEAR(p.yspeed, -1.95, 1e-6);
    steps(1);
    EXPECT_NEAR(p.yspeed, -1.9, 1e-6);
    hold(kRight);
    steps(5);
    EXPECT_GT(p.xspeed, 0);
    EXPECT_LT(p.xspeed, 2); // picks up speed as on ice
    let_go(kRight);
    ASSERT_TRUE(land(1000));
    EXPECT_EQ(p.heli, 0);
    EXPECT_FALSE(audio_is_playing(snd_heli));
}

// On the frying pan the hero takes no horizontal input and has no hover control.
TEST_F(Movement, OnThePanNoInputMovesItAndNoHoverStarts) {
    oPlayer& p = level(kFlat, 100, kFloorY - 96);
    steps(3); // falling, able to hover
    ASSERT_EQ(p.canHeli, 1);
    p.onPan = 1;
    hold(kRight);
    hold(kJump);
    steps(3);
    EXPECT_EQ(p.movx, 0);
    EXPECT_EQ(p.dirx, 1);
    EXPECT_EQ(p.heli, 0);
    EXPECT_GT(p.yspeed, 1); // still falling under gravity
    let_go(kRight);
    let_go(kJump);
    p.onPan = 0;
    hold(kLeft);
    hold(kJump);
    steps(1);
    EXPECT_EQ(p.movx, -1);
    EXPECT_EQ(p.heli, 1); // off the pan the same keys do both
}

} // namespace
} // namespace kv::test
