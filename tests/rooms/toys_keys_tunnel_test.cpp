// Two set pieces of the toy world as their files lay them out: Toys1_3's first door, which
// keeps the nook shut to a hero without its key and opens once he carries the key to it, and
// Toys2_1's tunnel, which only the hero shrunk by the fairy gets into, with the secret nook over
// it behind a door that no key of the room opens.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "hero/player.h"
#include "items/keys.h"
#include "level/cages/achievement_area.h"
#include "level/devices/door.h"
#include "level/devices/fairy_keys.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class ToysKeysTunnel : public test::LevelRoomsTest {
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
    oDoor* door_at(float x) {
        for (oDoor* d : with<oDoor>())
            if (d->x == x) return d;
        return nullptr;
    }
};

// Walking or jumping at the nook's door, the hero without a key stays outside (the low roof
// over it leaves no jump over the door); carrying the key from the shelf he opens it and walks
// in to the one-up's trigger.
TEST_F(ToysKeysTunnel, TheFirstDoorOpensOnlyToItsKey) {
    enter_room("Toys1_3");
    oDoor* door = door_at(192);
    ASSERT_NE(door, nullptr);
    const float floor_feet = 42 * 16 - 1;
    put_hero(260, floor_feet);
    hold(global.key_left, 80);
    hold2(global.key_left, global.key_jump, 30);
    hold(global.key_left, 30);
    EXPECT_GT(hero().x, door->bbox_right()) << "the hero got past the locked door";
    EXPECT_DOUBLE_EQ(door->locked, 1);

    oToyKey* key = nullptr;
    for (oToyKey* k : with<oToyKey>())
        if (k->x == 344) key = k;
    ASSERT_NE(key, nullptr);
    put_hero(key->x, 38 * 16 - 1); // on the shelf, touching the key
    steps(60);
    ASSERT_DOUBLE_EQ(key->collected, 1);
    hold(global.key_left, 200);
    EXPECT_DOUBLE_EQ(door->locked, 0) << "the carried key did not open its door";
    EXPECT_LT(hero().x, 96) << "the hero did not get into the nook";
    EXPECT_DOUBLE_EQ(global.gendoor, 6) << "the nook's trigger was not reached";
}

// At full size the hero cannot get into the tunnel's mouth, walking, jumping or crouching; the
// fairy before it shrinks him and he walks in. No toy key of the room opens the nook's door.
TEST_F(ToysKeysTunnel, OnlyTheTinyHeroGetsIntoTheTunnel) {
    enter_room("Toys2_1");
    const float mouth = 132 * 16;
    const float plateau = 13 * 16 - 1;
    put_hero(2080, plateau); // past the fairies' triggers: no fairy comes
    ASSERT_TRUE(with<oFairy>().empty());
    hold(global.key_right, 60);
    hold2(global.key_right, global.key_jump, 25);
    hold(global.key_right, 40);
    hold2(global.key_right, global.key_down, 80);
    EXPECT_LT(hero().bbox_right(), mouth) << "the full-size hero got into the tunnel";

    put_hero(2024, plateau); // on the fairies' triggers
    steps(5);
    ASSERT_FALSE(with<oFairy>().empty());
    hold(global.key_right, 120);
    ASSERT_DOUBLE_EQ(hero().tiny, 2) << "the fairy did not shrink the hero";
    hold2(global.key_right, global.key_jump, 8);
    hold(global.key_right, 60);
    EXPECT_GT(hero().x, mouth + 16) << "the tiny hero did not get into the tunnel";

    EXPECT_TRUE(with<oToyKey>().empty());
    oDoor* door = door_at(2416);
    ASSERT_NE(door, nullptr);
    EXPECT_DOUBLE_EQ(door->type, 2);
}

// Under the chimney in the tunnel's roof the tiny hero jumps up into the nook and earns the
// secret location's achievement there.
TEST_F(ToysKeysTunnel, TheTinyHeroJumpsUpIntoTheSecretNook) {
    enter_room("Toys2_1");
    global.achievement[36] = 0;
    put_hero(2335, 12 * 16 - 1);
    hero().tiny = 2;
    steps(2);
    hold(global.key_jump, 18);
    hold2(global.key_left, global.key_jump, 6);
    hold(global.key_left, 30);
    oAchiArea* area = first<oAchiArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_DOUBLE_EQ(area->touched, 1)
        << "the hero did not reach the nook: at " << hero().x << ", " << hero().y;
}

} // namespace
} // namespace kv
