// Set pieces of Choco Chambers as their files lay them out: Cake2_2's first door, which no jump
// clears and which only the key of its own colour opens; its trigger 1, which wakes nothing but
// the three ting spawners over the hall's bump; and Cake2_4's ten chocolate platforms, which
// wait through the bad cake fight and stand still where their spawners were once it is won.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/globals.h"
#include "hero/player.h"
#include "items/health_powerups.h"
#include "items/keys.h"
#include "items/oneup.h"
#include "items/tings.h"
#include "level/devices/door.h"
#include "platforms/moving_platforms.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class CakeLevel25 : public test::LevelRoomsTest {
  protected:
    oPlayer& hero() { return *first<oPlayer>(); }
    void put_hero(float x, float feet) {
        hero().x = x;
        hero().y = feet;
        hero().xspeed = hero().yspeed = 0;
        steps(2);
    }
    void hold(double key, int n) {
        input().key_down(static_cast<int>(key));
        steps(n);
        input().key_up(static_cast<int>(key));
    }
    void hold2(double a, double b, int n) {
        input().key_down(static_cast<int>(a));
        input().key_down(static_cast<int>(b));
        steps(n);
        input().key_up(static_cast<int>(a));
        input().key_up(static_cast<int>(b));
    }
    template <class K> K* at(float x, float y) {
        for (K* k : with<K>())
            if (k->x == x && k->y == y) return k;
        return nullptr;
    }
    int spawners_of(double gen) {
        int n = 0;
        for (oAppear_common* s : with<oAppear_common>())
            if (real_eq(s->gen, gen)) ++n;
        return n;
    }
    // Walks and jumps right at the first door from the hall beside it.
    void try_the_first_door() {
        put_hero(850, 28 * 16 - 1);
        hold(global.key_right, 60);
        hold2(global.key_right, global.key_jump, 30);
        hold(global.key_right, 40);
    }
};

// The low doorway leaves no jump over the locked door; the second key, of the other colour,
// carried to it leaves it shut; the first key opens it and the hero walks through.
TEST_F(CakeLevel25, TheFirstDoorOpensOnlyToItsOwnKey) {
    enter_room("Cake2_2");
    oDoor* door = at<oDoor>(896, 416);
    ASSERT_NE(door, nullptr);
    try_the_first_door();
    EXPECT_LT(hero().x, door->bbox_left()) << "the hero got past the locked door";

    oToyKey* other = at<oToyKey>(1232, 200);
    ASSERT_NE(other, nullptr);
    put_hero(1232, 13 * 16 - 1); // on the tower's shelf, touching the second key
    steps(60);
    ASSERT_DOUBLE_EQ(other->collected, 1);
    try_the_first_door();
    steps(60);
    EXPECT_DOUBLE_EQ(door->locked, 1) << "a key of the other colour opened the door";
    EXPECT_LT(hero().x, door->bbox_left());

    oToyKey* own = at<oToyKey>(200, 224);
    ASSERT_NE(own, nullptr);
    put_hero(200, 15 * 16 - 1); // on the gallery, touching the first key
    steps(60);
    ASSERT_DOUBLE_EQ(own->collected, 1);
    try_the_first_door();
    steps(60);
    EXPECT_DOUBLE_EQ(door->locked, 0) << "the door's own key did not open it";
    hold(global.key_right, 40);
    EXPECT_GT(hero().x, door->bbox_right()) << "the hero did not get through the open door";
}

// Trigger 1 makes the three tings over the bump and nothing else; the spawners of triggers 2
// to 4 still wait for theirs.
TEST_F(CakeLevel25, TriggerOneWakesOnlyItsTingSpawners) {
    enter_room("Cake2_2");
    ASSERT_EQ(spawners_of(1), 3);
    touch_trigger(1);
    EXPECT_EQ(spawners_of(1), 0);
    for (auto [x, y] : std::vector<std::pair<float, float>>{{200, 392}, {224, 376}, {248, 392}})
        EXPECT_NE(at<oTing_normal>(x, y), nullptr) << "no ting at " << x << ", " << y;
    EXPECT_EQ(spawners_of(2) + spawners_of(3) + spawners_of(4), 3);
    EXPECT_FALSE(instance_exists<oTing_rainbow>());
    EXPECT_FALSE(instance_exists<oOneup>());
    EXPECT_FALSE(instance_exists<oBigpower>());
}

// Through the fight's opening, while the cake lives and sinks the platforms it found, the ten
// spawners wait; its defeat (gendoor 1) makes ten platforms where they stood, which stay there.
TEST_F(CakeLevel25, TheChocolatePlatformsComeOnlyWithTheDefeatAndStandStill) {
    enter_room("Cake2_4");
    std::vector<std::pair<float, float>> places;
    for (oAppear_common* s : with<oAppear_common>())
        places.emplace_back(s->x, s->y);
    ASSERT_EQ(places.size(), 10u);
    steps(400);
    EXPECT_EQ(spawners_of(1), 10) << "platforms appeared while the cake lived";

    global.gendoor = 1;
    steps(2);
    EXPECT_EQ(spawners_of(1), 0);
    steps(200);
    for (auto [x, y] : places) {
        oChocoPlat* p = at<oChocoPlat>(x, y);
        ASSERT_NE(p, nullptr) << "no platform standing at " << x << ", " << y;
        EXPECT_DOUBLE_EQ(p->movespeed, 0);
    }
}

} // namespace
} // namespace kv
