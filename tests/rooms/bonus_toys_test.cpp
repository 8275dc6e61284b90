// Two promises of the Toys bonus rooms' layouts: no locked door of DOOR TO DOOR lets a hero
// without its key past, walking or jumping, and the pit of THE SHORT TRIP is crossed only on the
// swing, whatever jump the hero tries.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "hero/player.h"
#include "level/devices/door.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

constexpr int kCountdown = 130; // the controller holds the hero still until then

class BonusToys : public test::LevelRoomsTest {
  protected:
    oPlayer& hero() { return *first<oPlayer>(); }
    void enter_and_wait(const std::string& room) {
        enter_room(room);
        steps(kCountdown);
        ASSERT_DOUBLE_EQ(hero().freeze, 0);
    }
    void put_hero(float x, float feet) {
        hero().x = x;
        hero().y = feet;
        hero().xspeed = hero().yspeed = 0;
        steps(2);
    }
    void press(double key) { input().key_down(static_cast<int>(key)); }
    void release(double key) { input().key_up(static_cast<int>(key)); }
};

// Each door, approached from the side the way comes from (the ground floor's from the left, the
// upper floor's from the right), holds the hero back however he runs and jumps at it.
TEST_F(BonusToys, NoDoorOfDoorToDoorLetsAHeroWithoutItsKeyPast) {
    enter_and_wait("BonusToys3");
    const auto doors = with<oDoor>();
    ASSERT_EQ(doors.size(), 7u);
    for (oDoor* door : doors) {
        const float feet = door->bbox_bottom();
        const bool from_left = door->y > 400;
        const double toward = from_left ? global.key_right : global.key_left;
        put_hero(door->x + (from_left ? -48.f : 48.f), feet);
        press(global.key_action);
        press(toward);
        steps(30);
        for (int jump_steps : {4, 14}) {
            press(global.key_jump);
            steps(jump_steps);
            release(global.key_jump);
            steps(50);
        }
        release(toward);
        release(global.key_action);
        ASSERT_NE(first<oPlayer>(), nullptr);
        if (from_left)
            EXPECT_LT(hero().x, door->bbox_left())
                << "past the door at " << door->x << ", " << door->y;
        else
            EXPECT_GT(hero().x, door->bbox_right())
                << "past the door at " << door->x << ", " << door->y;
        EXPECT_DOUBLE_EQ(door->locked, 1);
    }
}

// From the near bank, a running jump, held or with the hover after it, never lands on the far
// bank: the block hanging over the pit stops him and he falls in.
TEST_F(BonusToys, TheShortTripsPitIsCrossedOnlyOnTheSwing) {
    const float bank = 28 * 16 - 1, far_bank = 53 * 16;
    for (bool hover : {false, true}) {
        SCOPED_TRACE(hover ? "with the hover" : "a jump held");
        enter_and_wait("BonusToys1");
        put_hero(600, bank);
        press(global.key_action);
        press(global.key_right);
        steps(15);
        press(global.key_jump);
        steps(20);
        release(global.key_jump);
        if (hover) {
            steps(2);
            press(global.key_jump);
        }
        bool landed_far = false;
        for (int n = 0; n < 200 && first<oPlayer>(); ++n) {
            steps(1);
            if (const oPlayer* p = first<oPlayer>())
                landed_far = landed_far || (p->x > far_bank && p->y <= bank && p->onGround != 0);
        }
        release(global.key_jump);
        release(global.key_right);
        release(global.key_action);
        EXPECT_FALSE(landed_far);
    }
}

} // namespace
} // namespace kv
