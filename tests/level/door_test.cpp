/*
 * Drives one door through blocking, unlocking, bouncing a fist and drawing a talking face.
 * door_with_hero builds a floor room with the hero and the door, and the tests then write fields
 * such as locked, talking or alarm[0] by hand. Where a single reaction matters, its handler is
 * called directly; where timing matters, the whole room runs through steps. Loops over cases call
 * fresh() first and fetch the door and hero again.
 */
#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/devices/door.h"
#include "level/devices_fixture.h"
#include "level/scenery/scenery_props.h"

namespace kv::test {
namespace {

// With the floor at 127 the door stands at 95, so a box reaching 31 below that ends at 126, one
// pixel above the hero's feet.
constexpr float kDoorX = 160, kDoorY = kFloorY - 32;

class DoorTest : public DevicesTest {
  protected:
    oDoor& door_with_hero(float hero_x, double type = 1) {
        floor_with_hero(hero_x, {placed_with("oDoor", kDoorX, kDoorY, {{"type", Value(type)}})});
        return *first<oDoor>();
    }
};

TEST_F(DoorTest, ALockedDoorPutsBackOnlyAHeroWalkingIntoItWithinItsHeightBand) {
    struct Case {
        const char* what;
        float hero_x, hero_y;
        double xspeed;
        float expected_x;
    };
    // The door's box runs from x - 16 to x + 15 and from y - 32 to y + 31.
    const float left = kDoorX - 16, right = kDoorX + 15, bottom = kDoorY + 31, top = kDoorY - 32;
    // The hero's box spans x - 7 to x + 5. At left - 2 = 142 its right edge is 147, inside a door
    // that starts at 144; put back to 136, it ends at 141. From the right, 179 becomes 183, whose
    // left edge 176 is just past the door's 175.
    const Case cases[] = {
        {"walking in from the left", left - 2, kFloorY, 1, left - 8},
        {"walking away on the left", left - 2, kFloorY, -1, left - 2},
        {"standing on the left", left - 2, kFloorY, 0, left - 2},
        {"a speed within the tolerance of none", left - 2, kFloorY, 0.000004, left - 2},
        {"the same on the right", right + 4, kFloorY, -0.000004, right + 4},
        {"walking in from the right", right + 4, kFloorY, -1, right + 8},
        {"walking away on the right", right + 4, kFloorY, 1, right + 4},
        {"at the top of the box", left - 2, top, 1, left - 2},
        {"just below the top", left - 2, top + 1, 1, left - 8},
        {"8 below the bottom", left - 2, bottom + 8, 1, left - 2},
        {"7 below the bottom", left - 2, bottom + 7, 1, left - 8},
    };
    for (const Case& c : cases) {
        fresh();
        oDoor& d = door_with_hero(c.hero_x);
        steps(1);
        oPlayer& h = *hero();
        // Written after the room's step and followed by the door's step alone, so the hero's own
        // movement cannot change them before the check.
        h.x = c.hero_x;
        h.y = c.hero_y;
        h.xspeed = c.xspeed;
        d.step();
        EXPECT_EQ(h.x, c.expected_x) << c.what;
        if (c.hero_x > kDoorX)
            EXPECT_EQ(d.depth, -15) << c.what;
        else
            EXPECT_EQ(d.depth, 10) << c.what;
    }
    // An open door blocks nothing.
    fresh();
    oDoor& d = door_with_hero(left - 2);
    steps(1);
    d.locked = 0;
    hero()->xspeed = 1;
    d.step();
    EXPECT_EQ(hero()->x, left - 2);
}

TEST_F(DoorTest, TheKeyOpensOnceThenTheLeafSwingsOpenAndAFrameStandsInFront) {
    oDoor& d = door_with_hero(60, 2);
    steps(2);
    const oDoorframe* f = first<oDoorframe>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->image_index, 7);
    EXPECT_EQ(f->depth, -16);
    // Takes the key's place: the alarm runs out in the tenth step and unlocks the door.
    d.alarm[0] = 10;
    steps(10);
    EXPECT_EQ(d.locked, 0);
    EXPECT_EQ(level_effects(1078).size(), 1u);
    EXPECT_EQ(playing(snd_magic), 1);
    steps(5);
    EXPECT_EQ(d.doorFrame, 5);
    steps(5);
    EXPECT_EQ(d.doorFrame, 5);
    // A second key on the open door: no effect, no sound.
    steps(20);
    // The first sound and effect must be gone, or the zero counts below would pick them up.
    audio_stop_all();
    ASSERT_TRUE(level_effects(1078).empty());
    d.alarm[0] = 10;
    steps(10);
    EXPECT_TRUE(level_effects(1078).empty());
    EXPECT_EQ(playing(snd_magic), 0);
    EXPECT_EQ(d.locked, 0);
}

TEST_F(DoorTest, TheFistBouncesOffALockedDoorOnlyWhileItsHitIsUnused) {
    struct Case {
        double locked, used;
        bool bounces;
    };
    for (const Case c : {Case{1, 0, true}, Case{1, 1, false}, Case{0, 0, false}}) {
        fresh();
        oDoor& d = door_with_hero(60);
        d.locked = c.locked;
        auto* f = make<oFist>(kDoorX, kDoorY);
        f->used = c.used;
        d.collide_fist(*f);
        EXPECT_EQ(f->returning, c.bounces ? 1 : 0);
        // A bounce uses up the hit; otherwise the flag keeps the value the case gave it.
        EXPECT_EQ(f->used, c.bounces ? 1 : c.used);
        EXPECT_EQ(level_effects(1073).size(), c.bounces ? 1u : 0u);
        EXPECT_EQ(playing(snd_fist_bounce), c.bounces ? 1 : 0);
    }
}

TEST_F(DoorTest, TheMasterDoorTalksWithItsMouthAndThePupilsWatchTheHead) {
    oDoor& d = door_with_hero(60, 4);
    d.talking = 1;
    // The mouth advances 0.2 a step, so 21 steps make 4.2 and 10 more after the wrap make 2.
    steps(21);
    EXPECT_NEAR(d.masterFrame, 0, 1e-9); // 4.2 wraps to 0
    steps(10);
    EXPECT_NEAR(d.masterFrame, 2, 1e-9);
    const std::vector<DrawCall> mouth = drawn("draw_sprite", spr_door_mouth);
    ASSERT_EQ(mouth.size(), 1u);
    EXPECT_EQ(mouth[0].args[1], 2);
    d.talking = 0;
    const std::vector<DrawCall> body = drawn("draw_sprite", spr_door_body);
    ASSERT_EQ(body.size(), 3u); // the body and two pupils, no face on the master door
    EXPECT_EQ(drawn("draw_sprite", spr_door_mouth)[0].args[1], 0);
    // The hero stands low on the left: the pupils look 2 pixels that way, rounded.
    const double dir = point_direction(kDoorX, kDoorY, hero()->x, hero()->y - 24);
    // Both pupils use the same direction, taken from the door's centre; their resting points
    // differ, 8 left and 2 right of the door's x.
    EXPECT_EQ(body[1].args[2], round(kDoorX - 8 + lengthdir_x(2, dir)));
    EXPECT_EQ(body[1].args[3], round(kDoorY - 9 + lengthdir_y(2, dir)));
    EXPECT_EQ(body[2].args[2], round(kDoorX + 2 + lengthdir_x(2, dir)));
}

} // namespace
} // namespace kv::test
