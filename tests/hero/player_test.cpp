// The hero object itself: its start, alarms and debug key, the move of its position and its
// counters, and the choice of its animation state with the animation-end chain.
#include "core/globals.h"
#include "effects/effect.h"
#include "engine/sound/audio.h"
#include "hero_fixture.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/rings/full_ring.h"
#include "level/rings/furniture.h"

namespace kv::test {
namespace {

using Player = HeroTest;

TEST_F(Player, StartsWithTheGameDefaults) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    EXPECT_EQ(p.dirx, 1);
    EXPECT_EQ(p.tiny, 1);
    EXPECT_EQ(p.depth, -10);
    EXPECT_EQ(p.cheatscale, 0); // until the first step
    EXPECT_EQ(p.previousPlat, -1);
    EXPECT_EQ(p.canVine, 1);
    steps(1);
    EXPECT_EQ(p.cheatscale, 1);
}

TEST_F(Player, RoomCreationCodeCanFaceTheHeroLeft) {
    PlacedInstance hero = placed("oPlayer", 300, kFloorY);
    hero.settings = {{"dirx", Value(-1.0)}};
    RoomDesc r = game_room(kRoom, {hero});
    r.layers.push_back(tile_layer_from_text("Collision", kFlat, {{'#', 1}}));
    r.width = 480;
    r.height = 160;
    rooms[kRoom] = r;
    start(kRoom);
    EXPECT_EQ(first<oPlayer>()->camx, -64);
    EXPECT_FLOAT_EQ(camera_get_view_x(view_camera0), 300 - 240 - 64);
}

TEST_F(Player, TheQKeyTogglesDebugFlightOnlyInDebug) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    tap('Q');
    EXPECT_EQ(p.debugFly, 0);
    global.debug = 1;
    tap('Q');
    EXPECT_EQ(p.debugFly, 1);
    hold(kUp);
    steps(3);
    EXPECT_EQ(p.yspeed, -5); // flies through everything, no gravity
    let_go(kUp);
    tap('Q');
    EXPECT_EQ(p.debugFly, 0);
}

TEST_F(Player, TheCurseSmokePuffsOnceWhenTheCurseIsOver) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    global.curse = -1;
    p.alarm[7] = 1;
    steps(1);
    EXPECT_EQ(instance_number<oEffect>(), 2); // the puff and the spark
    EXPECT_LE(p.alarm[7], 0);
    global.curse = 0;
    p.alarm[7] = 1;
    steps(1);
    EXPECT_EQ(p.alarm[7], 30);
}

TEST_F(Player, AlarmFourKeepsTheLedgeRememberedWhileHanging) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    p.ledgexPrev = 64;
    p.ledgeyPrev = 32;
    p.ledge = 1;
    p.alarm4();
    EXPECT_EQ(p.ledgexPrev, 64);
    p.ledge = 0;
    p.alarm4();
    EXPECT_EQ(p.ledgexPrev, 0);
    EXPECT_EQ(p.ledgeyPrev, 0);
}

TEST_F(Player, StaysInsideTheRoomAndMovesInWholePixelsDown) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    steps(2);
    p.x = 0.5f;
    p.xspeed = -1;
    p.step_position();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_EQ(p.xspeed, 0);
    p.x = 479;
    p.xspeed = 10;
    p.step_position();
    EXPECT_FLOAT_EQ(p.x, 479);
    EXPECT_EQ(p.xspeed, 0); // clamped to 8, then stopped at the edge
    p.x = 100;
    p.y = 50;
    p.yspeed = 2.5;
    p.xspeed = 0.25;
    p.step_position();
    EXPECT_FLOAT_EQ(p.y, 52); // half to even
    EXPECT_FLOAT_EQ(p.x, 100.25);
    p.yspeed = 3.5;
    p.step_position();
    EXPECT_FLOAT_EQ(p.y, 56);
    p.y = 3;
    p.yspeed = 0;
    p.step_position();
    EXPECT_FLOAT_EQ(p.y, 4);
    // Within the tolerance of an edge counts as on it.
    p.x = 0.000004f;
    p.xspeed = 0;
    p.step_position();
    EXPECT_FLOAT_EQ(p.x, 1);
    p.y = 4.000004f;
    p.step_position();
    EXPECT_EQ(p.y, 4.0f);
}

// A speed within the tolerance of 0 counts as 0: in the air it neither rises in the jump's pose nor
// counts falling time, and on the floor it lands.
TEST_F(Player, ASpeedWithinAHairOfNoneCountsAsNone) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    steps(2);
    p.onGround = 0;
    p.yspeed = -0.000005;
    p.step_ground();
    EXPECT_EQ(p.onGround, 1) << "lands";
    p.y -= 40;
    p.onGround = 0;
    p.airTime = 3;
    p.yspeed = 0.000005;
    p.step_position();
    EXPECT_EQ(p.airTime, 0);
    p.sprite_index = spr_player_fall;
    p.edgeJumpTimer = 0;
    p.yspeed = -0.000005;
    p.step_animation();
    EXPECT_NE(p.sprite_index, spr_player_jump) << "not the jump's rise";
}

TEST_F(Player, StandingStillSoundsAt120StepsAndStartsASpecialIdleAt180) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    steps(119);
    EXPECT_FALSE(audio_is_playing(snd_idle));
    steps(1);
    EXPECT_EQ(p.idleTime, 120);
    EXPECT_TRUE(audio_is_playing(snd_idle));
    steps(60);
    EXPECT_EQ(p.idleTime, 180);
    EXPECT_TRUE(p.sprite_index == spr_player_idle_special1 ||
                p.sprite_index == spr_player_idle_special2 ||
                p.sprite_index == spr_player_idle_special3)
        << p.sprite_index;
    // The special idle plays to its end, then the count starts again.
    const int idle = p.sprite_index;
    while (p.sprite_index == idle)
        steps(1);
    EXPECT_EQ(p.sprite_index, spr_player_idle);
    EXPECT_LT(p.idleTime, 180);
}

TEST_F(Player, ABossFightMakesTheLongIdleScared) {
    PlacedInstance stats = placed("oBossStats", 0, 0);
    stats.settings = {{"hp", 4}, {"hpmax", 4}}; // a boss still standing: the hero is not held
    oPlayer& p = level(kFlat, 100, kFloorY, {stats});
    steps(180);
    EXPECT_EQ(p.sprite_index, spr_player_idle_scared);
}

// Drops from which the hero counts 54 and 55 steps of falling before it lands.
class Dust : public HeroTest, public ::testing::WithParamInterface<std::pair<int, double>> {};

TEST_P(Dust, ALandingAfterFiftyFiveStepsOfFallingRaisesDust) {
    const auto [drop, counted] = GetParam();
    std::vector<std::string> rows(80, std::string(30, '.'));
    rows[78] = rows[79] = std::string(30, '#');
    oPlayer& p = level(rows, 100, static_cast<float>(1247 - drop));
    double before = 0;
    while (p.onGround < 0.5) {
        before = p.airTime;
        steps(1);
    }
    EXPECT_EQ(before, counted);
    EXPECT_EQ(p.airTime, 0);
    EXPECT_EQ(instance_number<oEffect>(), counted >= 55 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Drops, Dust,
                         ::testing::Values(std::pair{196, 54.0}, std::pair{200, 55.0}));

TEST_F(Player, TheJumpAnimationRunsFromTheJumpToTheLanding) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    steps(2);
    hold(kJump);
    steps(1);
    EXPECT_EQ(p.sprite_index, spr_player_jump); // jump
    while (p.yspeed < 0)
        steps(1);
    steps(1);
    EXPECT_EQ(p.sprite_index, spr_player_tofall); // turning into the fall
    steps(10);
    EXPECT_EQ(p.sprite_index, spr_player_fall); // falling
    ASSERT_TRUE(land());
    steps(1);
    EXPECT_EQ(p.sprite_index, spr_player_landing); // landing
    steps(15);
    EXPECT_EQ(p.sprite_index, spr_player_idle); // idle
}

// The end of each animation state: the state it moves on to and the frame it goes on from
// (the wrap leaves image_index at 0; -1 in `next` keeps the state).
struct EndCase {
    int ended, next;
    double frame;
};

class AnimationEnd : public HeroTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AnimationEnd, MovesTheStateOnOrBackIntoItsTail) {
    const EndCase& c = GetParam();
    oPlayer& p = level(kFlat, 100, kFloorY);
    p.sprite_index = c.ended;
    p.image_index = 0;
    p.plant = 1;
    p.idleTime = 190;
    p.animation_end();
    EXPECT_EQ(p.sprite_index, c.next < 0 ? c.ended : c.next);
    EXPECT_DOUBLE_EQ(p.image_index, c.frame);
    const bool planting = c.ended == 34 || c.ended == 38;
    EXPECT_EQ(p.plant, planting ? 0 : 1);
    const bool special = c.ended >= 39 && c.ended <= 42;
    EXPECT_EQ(p.idleTime, special ? 0 : 190);
}

INSTANTIATE_TEST_SUITE_P(
    Chain, AnimationEnd,
    ::testing::Values(EndCase{3, -1, 8}, EndCase{5, 0, 0}, EndCase{4, 6, 0}, EndCase{7, 8, 0},
                      EndCase{11, -1, 16}, EndCase{12, 6, 0}, EndCase{17, -1, 29},
                      EndCase{21, 17, 29}, EndCase{22, 23, 0}, EndCase{26, 23, 0},
                      EndCase{27, -1, 27}, EndCase{28, -1, 8}, EndCase{29, 0, 0},
                      EndCase{30, 31, 0}, EndCase{34, -1, 0}, EndCase{38, -1, 0}, EndCase{36, 0, 0},
                      EndCase{13, 15, 0}, EndCase{14, 0, 0}, EndCase{39, 0, 0}, EndCase{40, 0, 0},
                      EndCase{41, 0, 0}, EndCase{42, 0, 0},
                      // The looping states start again from their first frame.
                      EndCase{0, -1, 0}, EndCase{2, -1, 0}, EndCase{8, -1, 0}, EndCase{23, -1, 0},
                      EndCase{24, -1, 0}, EndCase{31, -1, 0}, EndCase{37, -1, 0},
                      EndCase{45, -1, 0}),
    [](const auto& info) { return "state" + std::to_string(info.param.ended); });

TEST_F(Player, PlantingWithoutSeedsGrimacesAndEndsWithItsAnimation) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    steps(2);
    tap(kSpecial);
    EXPECT_EQ(p.plant, 1);
    EXPECT_EQ(p.sprite_index, spr_player_grimace);
    steps(25);
    EXPECT_EQ(p.plant, 0);
    EXPECT_NE(p.sprite_index, spr_player_grimace);
}

TEST_F(Player, HoldingARingTakesItsAngleAndItsPose) {
    oPlayer& p = level(kFlat, 100, kFloorY);
    auto* r = instance_create_layer<oFullRing>(100, 40, "Instances");
    steps(2);
    r->t = 30; // set after the ring's free steps, which follow the hero's angle
    p.ring = 1;
    p.ringId = r->id;
    p.onGround = 0;
    steps(1);
    EXPECT_EQ(p.sprite_index, spr_player_jump_spin);
    EXPECT_FLOAT_EQ(p.image_angle, 30);
    r->tp = 4;
    r->launchdir = 90;
    tap(kJump);
    EXPECT_EQ(p.ring, 0);
    EXPECT_EQ(p.onIce, 1);
    EXPECT_NEAR(p.yspeed, -4 * 2.25, 1e-9); // straight up at |tp| x 2.25
    EXPECT_EQ(p.image_angle, 0);
}

// Let go of a swinging ring within 40 degrees of straight below, the hero flies off sideways as
// on ice; an angle within the tolerance of 40 counts as 40.
TEST_F(Player, ARingLetGoAtFortyDegreesWithinAHairLaunchesSideways) {
    for (double angle : {40.000004, -40.000004, 40.0001}) {
        SCOPED_TRACE(angle);
        oPlayer& p = level(kFlat, 100, kFloorY);
        auto* r = instance_create_layer<oPinkring>(100, 40, "Instances");
        steps(2);
        p.ring = 1;
        p.ringId = r->id;
        p.onGround = 0;
        p.onIce = 0;
        r->tp = 0;
        r->t = angle;
        r->launchdir = 0;
        tap(kJump);
        EXPECT_EQ(p.ring, 0);
        EXPECT_EQ(p.onIce, angle < 40.00001 ? 1 : 0);
    }
}

// A throw up by a spring or a bouncer ends a hover with its sound, and leaves no jump to cut
// short and no edge jump; a hero who is not hovering keeps whatever of the hover's sound plays.
TEST_F(Player, AThrowUpEndsTheHoverAndSpendsTheJump) {
    for (const bool hovering : {true, false}) {
        SCOPED_TRACE(hovering);
        oPlayer& p = level(kFlat, 100, kFloorY - 64);
        p.heli = hovering ? 1 : 0;
        p.justJumped = 1;
        p.edgeJumpTimer = 5;
        audio_play_sound(snd_heli, 1, true);
        p.throw_up(-6);
        EXPECT_EQ(p.heli, 0);
        EXPECT_EQ(audio_is_playing(snd_heli), !hovering);
        EXPECT_EQ(p.yspeed, -6);
        EXPECT_EQ(p.justJumped, 0);
        EXPECT_EQ(p.edgeJumpTimer, 0);
        audio_stop_all();
    }
}

} // namespace
} // namespace kv::test
