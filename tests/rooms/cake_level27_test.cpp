// Set pieces of Vexhollow's Dare as their files lay them out: Cake4_2's opening dialogue, which a
// hero running and jumping from the start cannot clear, and which makes the double where he
// stands; and Cake4_3's hidden nook, which the floor of the lift's shaft leads into through a
// wall that is only drawn, to the area of achievement 36 and the nook's one-up.
#include <gtest/gtest.h>

#include <cmath>

#include "core/globals.h"
#include "enemies/dark_kavlin.h"
#include "hero/player.h"
#include "items/oneup.h"
#include "level/cages/achievement_area.h"
#include "rooms/level_rooms.h"
#include "story/dialogue.h"

namespace kv {
namespace {

class CakeLevel27 : public test::LevelRoomsTest {
  protected:
    oPlayer& hero() { return *first<oPlayer>(); }
    void press(double key) {
        input().key_down(static_cast<int>(key));
        steps(1);
        input().key_up(static_cast<int>(key));
    }
};

// Running right with jump after jump from the start, the hero is caught by the dialogue box
// short of its far side; the dialogue, read to its end, leaves the double tracking at (64, 864),
// near where the hero stands, and sets him free.
TEST_F(CakeLevel27, TheOpeningDialogueCannotBeJumpedAndMakesTheDoubleByTheHero) {
    enter_room("Cake4_2");
    const oCS_Text* box = first<oCS_Text>();
    ASSERT_NE(box, nullptr);
    const float far_side = box->bbox_right();
    input().key_down(static_cast<int>(global.key_right));
    input().key_down(static_cast<int>(global.key_action));
    for (int i = 0; i < 6; ++i) {
        input().key_down(static_cast<int>(global.key_jump));
        steps(20);
        input().key_up(static_cast<int>(global.key_jump));
        steps(2);
    }
    input().key_up(static_cast<int>(global.key_right));
    input().key_up(static_cast<int>(global.key_action));
    EXPECT_DOUBLE_EQ(hero().freeze, 1) << "the dialogue did not stop the hero";
    EXPECT_LT(hero().x, far_side) << "the hero cleared the dialogue box";

    for (int i = 0; i < 12 && instance_exists<oCS_Text>(); ++i) {
        steps(40);
        press(global.key_jump);
    }
    ASSERT_FALSE(instance_exists<oCS_Text>()) << "the dialogue did not end";
    steps(1);
    EXPECT_DOUBLE_EQ(hero().freeze, 0);
    const oDarkKavlin* dbl = first<oDarkKavlin>();
    ASSERT_NE(dbl, nullptr);
    EXPECT_DOUBLE_EQ(dbl->xstart, 64);
    EXPECT_DOUBLE_EQ(dbl->ystart, 864);
    EXPECT_DOUBLE_EQ(dbl->track, 1);
    EXPECT_LT(std::abs(hero().x - 64), 96) << "the double is made away from the hero";
    EXPECT_LT(std::abs(hero().y - 864), 32);
}

// From the floor of the lift's shaft the hero walks right into the wall under the top ledge and
// through it: the nook's area earns achievement 36 and its trigger brings out the one-up.
TEST_F(CakeLevel27, TheShaftFloorLeadsThroughTheDrawnWallIntoTheNook) {
    enter_room("Cake4_3");
    global.achievement[36] = 0;
    const oAchiArea* area = first<oAchiArea>();
    ASSERT_NE(area, nullptr);
    hero().x = 347 * 16 + 8;
    hero().y = 34 * 16 - 1;
    hero().xspeed = hero().yspeed = 0;
    steps(2);
    auto nook_spawners = [] {
        int n = 0;
        for (oAppear_common* s : with<oAppear_common>())
            if (real_eq(s->gen, 19) && real_eq(s->obj, 77)) ++n;
        return n;
    };
    ASSERT_EQ(nook_spawners(), 1);
    ASSERT_FALSE(instance_exists<oOneup>());
    input().key_down(static_cast<int>(global.key_right));
    steps(90);
    input().key_up(static_cast<int>(global.key_right));
    steps(5);
    EXPECT_GT(hero().x, area->bbox_left()) << "the wall stopped the hero";
    EXPECT_DOUBLE_EQ(hero().y, 34 * 16 - 1) << "the hero left the nook's floor";
    EXPECT_DOUBLE_EQ(area->touched, 1);
    EXPECT_EQ(global.achievement[36], 2);
    EXPECT_EQ(nook_spawners(), 0) << "the nook's trigger was not touched";
}

} // namespace
} // namespace kv
