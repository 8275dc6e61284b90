// The view following the hero: its start at the room start, the look-ahead and easing, the
// bounds of the room, looking up and down, the two vertical styles and the screen shake.
#include <string>

#include "core/globals.h"
#include "hero_fixture.h"
#include "level/rings/furniture.h"
#include "rides/mosquito_ride.h"

namespace kv::test {
namespace {

// A 1600 by 640 room with a floor along row 25: the hero's feet at y 399, the view free to
// move above and below.
std::vector<std::string> big_room() {
    std::vector<std::string> rows(40, std::string(100, '.'));
    rows[25] = rows[26] = std::string(100, '#');
    return rows;
}
constexpr float kLowFloorY = 399;
// The view's position keeps to multiples of 0.1 by taking off the remainder, which in binary
// reals can be just under 0.1 for a whole number: allow for it.
constexpr double kGrain = 0.11;

class Camera : public HeroTest {
  protected:
    float vx() { return camera_get_view_x(view_camera0); }
    float vy() { return camera_get_view_y(view_camera0); }
};

TEST_F(Camera, TheRoomStartPlacesTheViewAheadOfAndAboveTheHero) {
    oPlayer& p = level(big_room(), 600, kLowFloorY);
    EXPECT_FLOAT_EQ(vx(), 600 - 240 + 64);
    EXPECT_FLOAT_EQ(vy(), kLowFloorY - 135 - 24);
    EXPECT_EQ(p.camx, 64);
    EXPECT_EQ(p.camxpos, 64);
    EXPECT_FLOAT_EQ(p.camy, kLowFloorY - 24);
    EXPECT_EQ(global.savepos[0], 600); // the first respawn point of the room
    EXPECT_EQ(global.savepos[1], kLowFloorY);
}

TEST_F(Camera, AStoredCheckpointIsKept) {
    oPlayer& p = level(big_room(), 600, kLowFloorY);
    global.savepos = {40, 50};
    p.room_start();
    EXPECT_EQ(global.savepos[0], 40);
    EXPECT_EQ(global.savepos[1], 50);
}

TEST_F(Camera, FollowsAWalkingHeroWithItsLookAhead) {
    oPlayer& p = level(big_room(), 300, kLowFloorY);
    hold(kRight);
    steps(200);
    EXPECT_DOUBLE_EQ(p.camx, 64);
    EXPECT_NEAR(p.camxpos, 64, 1e-3);
    // The view's centre trails the point 64 ahead of the hero by the easing's lag.
    EXPECT_NEAR(vx() + 240, p.x + 64, 5);
    EXPECT_LT(vx() + 240, p.x + 64);
    let_go(kRight);
    hold(kLeft);
    steps(1);
    EXPECT_DOUBLE_EQ(p.camx, -64); // turns with the direction of motion
}

TEST_F(Camera, StaysInsideTheRoom) {
    oPlayer& p = level(big_room(), 30, kLowFloorY);
    hold(kLeft);
    steps(60);
    EXPECT_FLOAT_EQ(vx(), 0);
    let_go(kLeft);
    p.x = 1590;
    steps(120);
    EXPECT_NEAR(vx(), 1600 - 480, kGrain);
    EXPECT_LE(vx(), 1600 - 480);
    EXPECT_LE(vy(), 640 - 270);
    EXPECT_GE(vy(), 0);
}

TEST_F(Camera, ASmallRoomIsCentredAndKeepsTheTopAtZero) {
    level(
        {
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "####################",
        },
        100, 95);
    steps(30);
    EXPECT_NEAR(vx(), 160 - 240, kGrain);
    EXPECT_FLOAT_EQ(vy(), 0);
}

TEST_F(Camera, LooksUpWhileStandingAndDownWhileDucking) {
    oPlayer& p = level(big_room(), 600, kLowFloorY);
    steps(200);
    const float rest = vy();
    EXPECT_NEAR(rest, kLowFloorY - 42 - 135, 2 * kGrain);
    hold(kUp);
    steps(200);
    EXPECT_NEAR(vy(), rest - 48, 2 * kGrain);
    let_go(kUp);
    hold(kDown);
    steps(200);
    EXPECT_EQ(p.duck, 1);
    // Easing onto a target in steps of at least 0.1 stops within a pixel of it.
    EXPECT_NEAR(vy(), rest + 32, 1);
}

TEST_F(Camera, TheShakeDecaysEveryTwoStepsAndMovesTheViewVertically) {
    level(big_room(), 600, kLowFloorY);
    steps(200);
    const float rest = vy();
    screenshake(4);
    std::vector<double> seen;
    for (int i = 0; i < 10; ++i) {
        steps(1);
        seen.push_back(global.screenShake);
        if (i == 0) {
            EXPECT_NEAR(vy() - rest, 4 * 0.1 + 4 / 2.0, kGrain); // eased aim + half
        }
    }
    EXPECT_EQ(seen, (std::vector<double>{4, -3, -3, 2, 2, -1, -1, 0, 0, 0}));
}

TEST_F(Camera, StyleOneKeepsItsAimThroughAJumpUntilFocused) {
    oPlayer& p = level(big_room(), 600, kLowFloorY);
    global.camera_type = 1;
    steps(100);
    const double aim = p.camydes;
    EXPECT_DOUBLE_EQ(aim, kLowFloorY - 42);
    hold(kJump);
    steps(10);
    EXPECT_DOUBLE_EQ(p.camydes, aim); // a jump does not move the aim by itself
    focus_camera(p);
    EXPECT_DOUBLE_EQ(p.camydes, p.y - 42);
}

TEST_F(Camera, OnARingTheLookAheadFollowsTheSwingsSide) {
    oPlayer& p = level(big_room(), 600, 200); // hanging in the air
    auto* r = instance_create_layer<oPinkring>(600, 150, "Instances");
    r->dir = 0; // the ring keeps each angle given: no swing of its own
    p.ring = 1;
    p.ringId = r->id;
    p.dirx = 1;
    const std::pair<double, double> swings[] = {{-10, -48}, {25, 48}, {0, 0}};
    for (const auto& [t, camx] : swings) {
        r->t = t;
        steps(1);
        ASSERT_EQ(p.ring, 1);
        EXPECT_EQ(p.camx, camx) << t;
    }
    p.ringId = -1; // its ring gone: the ordinary look-ahead
    steps(1);
    EXPECT_EQ(p.camx, 64);
}

TEST_F(Camera, TheViewBobsWithThePlatformOnlyWhenAskedAndNotAtMinus320) {
    oPlayer& p = level(big_room(), 600, kLowFloorY);
    steps(200);
    const float rest = vy();
    // Moved by the easing's tenth of the offset in one end step.
    const std::pair<double, double> cases[] = {{0, 0}, {1, 1}};
    for (const auto& [bob, moved] : cases) {
        global.viewbob = bob;
        p.platydiff = 10;
        p.end_step();
        EXPECT_NEAR(vy() - rest, moved, kGrain) << bob;
        camera_set_view_pos(view_camera0, vx(), rest);
    }
    global.viewbob = 1;
    p.platydiff = -320;
    p.end_step();
    EXPECT_NEAR(vy(), rest, kGrain);
}

TEST_F(Camera, TheScrollingCameraLeavesTheViewAlone) {
    oPlayer& p = level(big_room(), 600, kLowFloorY, {placed("oMovingcamera", 0, 0)});
    hold(kRight);
    steps(30);
    const float x0 = vx(), y0 = vy();
    p.x += 200;
    p.end_step();
    EXPECT_FLOAT_EQ(vx(), x0);
    EXPECT_FLOAT_EQ(vy(), y0);
    EXPECT_EQ(p.camxpos, 64);
}

} // namespace
} // namespace kv::test
