/*
 * Puts the hero on a pan and follows the ride: touching it sets the hero's heading and speed, the
 * hero's own movement then carries both along, and an obstacle ends it with a flying piece. The
 * mounting and breaking tests run whole steps, since hero and pan must take turns. The tilt and
 * drive tables mark a pan as used by hand and call its step() alone, so each row's inputs reach it
 * unchanged.
 */
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/items_fixture.h"
#include "items/pan.h"
#include "rides/cue_marker.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;

class PanTest : public ItemsTest {};

TEST_F(PanTest, MountingTurnsTheHeroAndDrivesItOnPlainGround) {
    oPlayer& h = floor_with_hero(kHeroX);
    // Both flags start opposite to what mounting must leave, so the checks below cannot pass by
    // default.
    h.heli = 1;
    h.canHeli = 0;
    auto* pan = make<oPan>(kHeroX, kFloorY);
    pan->dirx = -1;
    steps(1);
    EXPECT_EQ(pan->used, 1);
    EXPECT_EQ(h.onPan, 1);
    EXPECT_EQ(h.dirx, -1);
    EXPECT_EQ(h.xspeed, -2);
    EXPECT_EQ(h.heli, 0);
    EXPECT_EQ(h.canHeli, 1);
    // With no input of its own the hero keeps the pan's speed and moves; the pan follows.
    const float start = h.x;
    steps(10);
    // Ten steps at -2 make 20 pixels; the tolerance is one step's travel.
    EXPECT_NEAR(h.x, start - 20, 2);
    EXPECT_EQ(pan->x, h.x);
    EXPECT_EQ(pan->y, h.y);
}

TEST_F(PanTest, ASecondPanStaysFreeWhileTheHeroRides) {
    floor_with_hero(kHeroX);
    auto* ridden = make<oPan>(kHeroX, kFloorY);
    auto* second = make<oPan>(kHeroX + 30, kFloorY);
    // At 2 a step the ride covers about 40 pixels, past the second pan 30 away, so the two do
    // meet.
    steps(20);
    EXPECT_EQ(ridden->used, 1);
    EXPECT_EQ(second->used, 0);
    EXPECT_EQ(second->x, kHeroX + 30);
}

struct TiltCase {
    double onSlope, slopdir, hero_dirx, onGround, yspeed;
    float before, after;
};

TEST_F(PanTest, TheTiltFrameFollowsSlopesAndJumps) {
    // Frame 1 means that slopdir matches the heading or the hero falls, 2 that they are opposed or
    // it rises, 0 level ground. Except where the frame must stay, before differs from after.
    const TiltCase cases[] = {
        {1, 1, 1, 1, 0, 0, 1},
        {1, -1, -1, 1, 0, 0, 1},
        {1, -1, 1, 1, 0, 0, 2},
        {1, 1, -1, 1, 0, 0, 2},
        {1, 0, 1, 1, 0, 2, 2}, // no slope direction: the frame stays
        {0, 0, 1, 1, 0, 2, 0},
        {0, 0, 1, 0, -1, 0, 2},
        {0, 0, 1, 0, 1, 0, 1},
        // At the top of a full jump the sums leave a speed a hair below 0: no longer rising.
        {0, 0, 1, 0, -3.0e-15, 2, 1},
    };
    oPlayer& h = floor_with_hero(kHeroX);
    auto* pan = make<oPan>(kHeroX + 200, kFloorY);
    pan->used = 1;
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "slope " << c.onSlope << " slopdir " << c.slopdir << " dirx " << c.hero_dirx
                     << " ground " << c.onGround << " yspeed " << c.yspeed);
        h.onSlope = c.onSlope;
        h.slopdir = c.slopdir;
        h.dirx = c.hero_dirx;
        h.onGround = c.onGround;
        h.yspeed = c.yspeed;
        pan->image_index = c.before;
        pan->step();
        EXPECT_EQ(pan->image_index, c.after);
    }
}

struct DriveCase {
    double pan_dirx, before, after;
};

TEST_F(PanTest, TheDriveKeepsAtLeastOneInTheRidingDirection) {
    // For a pan facing right, 0.5 and -3 both become 1 while 3 is kept; facing left is the mirror
    // image.
    const DriveCase cases[] = {{1, 0.5, 1},    {1, -3, 1},  {1, 1, 1},   {1, 3, 3},
                               {-1, -0.5, -1}, {-1, 2, -1}, {-1, -3, -3}};
    oPlayer& h = floor_with_hero(kHeroX);
    auto* pan = make<oPan>(kHeroX + 200, kFloorY);
    pan->used = 1;
    for (const DriveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pan " << c.pan_dirx << " speed " << c.before);
        pan->dirx = c.pan_dirx;
        h.xspeed = c.before;
        pan->step();
        EXPECT_EQ(h.xspeed, c.after);
    }
}

TEST_F(PanTest, ARiddenPanBreaksOnTheObstacleAndAFreeOneIgnoresIt) {
    oPlayer& h = floor_with_hero(kHeroX);
    auto* free_pan = make<oPan>(300, kFloorY);
    const int free_id = free_pan->id;
    // This marker stands 4 pixels from the free pan, so being unridden is what spares that pan.
    make<oCueMarker>(296, kFloorY - 8);
    const int ridden = make<oPan>(kHeroX, kFloorY)->id;
    make<oCueMarker>(kHeroX + 40, kFloorY - 16);
    steps(1);
    ASSERT_EQ(h.onPan, 1);
    // Riding right at 2 a step: the pan meets the obstacle at the hero's position.
    int breaks_at = 0;
    // 40 steps reach 80 pixels, twice the distance to the marker, so a pan that does not break
    // ends the loop and fails the assert.
    for (int i = 1; i <= 40 && !gone(ridden); ++i) {
        steps(1);
        breaks_at = i;
    }
    ASSERT_TRUE(gone(ridden));
    EXPECT_GT(breaks_at, 1);
    EXPECT_EQ(h.onPan, 0);
    EXPECT_EQ(playing(snd_leave), 1);
    auto* piece = first<oFlyPart>();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->sprite_index, spr_piece);
    EXPECT_EQ(piece->hspeed, 2); // the hero's speeds
    EXPECT_EQ(piece->vspeed, 0);
    EXPECT_EQ(piece->rotate, -10);
    EXPECT_EQ(h.xspeed, 2); // the hero keeps its speed; its own step takes over from the next
    steps(1);
    EXPECT_EQ(h.xspeed, 0);
    EXPECT_FALSE(gone(free_id));
    EXPECT_EQ(free_pan->used, 0);
}

} // namespace
} // namespace kv::test
