/*
 * Follows toy keys from pick-up to door, and the master key that needs no hero to carry it. A toy
 * key rises, joins the four-entry queue in global.toykey, trails the hero or the key ahead, and
 * leaves the queue when it flies to a locked door of its type. The queue holds instance ids, so an
 * entry can outlive its key. Most tests skip pick-up and rise by building a carried key directly,
 * then step the game and compare queue, depth and door state.
 */
#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "items/items_fixture.h"
#include "items/keys.h"
#include "level/devices/door.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;
constexpr float kKeyY = kFloorY - 32;

class KeysTest : public ItemsTest {
  protected:
    // A key that has been picked up and has finished its rise, in queue entry `entry`.
    oToyKey& carried(float x, float y, int entry, double type = 0) {
        auto* k = make<oToyKey>(x, y);
        k->collected = 1;
        k->spin = 1;
        k->canopen = 1;
        k->type = type;
        // Depth follows the queue place, from -9 in entry 0 to -6 in entry 3, and must agree with
        // the entry written below.
        k->depth = -9 + entry;
        global.toykey[static_cast<size_t>(entry)] = k->id;
        return *k;
    }
    oDoor& door(float x, float y, double type = 0) {
        auto* d = make<oDoor>(x, y);
        d->type = type;
        return *d;
    }
    // Returned by value, so a result does not change with later steps.
    static std::array<double, 4> queue() { return global.toykey; }
};

TEST_F(KeysTest, PickUpsFillTheQueueInOrderAndAFifthKeyStaysOnTheGround) {
    std::vector<PlacedInstance> keys;
    for (int i = 0; i < 5; ++i)
        keys.push_back(placed("oToyKey", kHeroX, kKeyY));
    floor_with_hero(kHeroX, keys);
    std::vector<oToyKey*> k;
    // Inserting at the front reverses the order of with, which makes k[0] the key expected in
    // entry 0.
    for (oToyKey* key : with<oToyKey>())
        k.insert(k.begin(), key);
    steps(1);
    const std::array<double, 4> expected = {double(k[0]->id), double(k[1]->id), double(k[2]->id),
                                            double(k[3]->id)};
    EXPECT_EQ(queue(), expected);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(k[n]->depth, -9 + n);
        EXPECT_EQ(k[n]->collected, 1);
    }
    EXPECT_EQ(k[4]->collected, 0);
    EXPECT_EQ(playing(snd_golden), 4);
    // The rise: 40 steps from -2, then the keys follow.
    steps(39);
    // The pick-up step and these 39 make 40, and the key is still rising; the next step sets spin
    // and canopen together.
    EXPECT_EQ(k[0]->spin, 0);
    steps(1);
    EXPECT_EQ(k[0]->spin, 1);
    EXPECT_EQ(k[0]->canopen, 1);
    EXPECT_EQ(k[4]->x, kHeroX);
    EXPECT_EQ(k[4]->y, kKeyY);
}

TEST_F(KeysTest, KeysMoveUpOnePlaceAStepAndFollowTheNearestKeyAhead) {
    oPlayer& h = floor_with_hero(kHeroX);
    // Two neighbouring entries freed in one step, as when two keys leave for a door together.
    oToyKey& c = carried(kHeroX - 40, kKeyY - 30, 2);
    oToyKey& d = carried(kHeroX - 60, kKeyY - 30, 3);
    const double cid = c.id, did = d.id;
    steps(1);
    // Both keys move in the same step, c from entry 2 to 1 and d from 3 to 2, without either
    // overwriting the other. Each gets the depth of its new place.
    EXPECT_EQ(queue(), (std::array<double, 4>{-1, cid, did, -1}));
    EXPECT_EQ(c.depth, -8);
    EXPECT_EQ(d.depth, -7);
    // Nothing ahead of the first key but free places: it follows the hero, 16 behind and 24 up.
    const double goal_x = h.x - h.dirx * 16, goal_y = h.y - 24;
    // The key has already moved when the step returns, so its course is worked out from the
    // previous position. With the hero facing right, the goal is 24 right of and 38 below the key,
    // about 45 away, which gives a speed of about 5.6.
    EXPECT_NEAR(c.direction, point_direction(c.xprevious, c.yprevious, goal_x, goal_y), 1e-3);
    EXPECT_NEAR(c.speed, point_distance(c.xprevious, c.yprevious, goal_x, goal_y) / 8, 1e-3);
    steps(1);
    EXPECT_EQ(queue(), (std::array<double, 4>{cid, did, -1, -1}));
    EXPECT_EQ(c.depth, -9);
    EXPECT_EQ(d.depth, -8);
    // With the front reached, a further step must change nothing.
    steps(1);
    EXPECT_EQ(queue(), (std::array<double, 4>{cid, did, -1, -1}));
}

TEST_F(KeysTest, AnEntryWhoseKeyIsGoneCountsAsFreeForAPickUp) {
    floor_with_hero(kHeroX);
    const double dead = carried(kHeroX + 200, kKeyY, 0).id;
    instance_destroy(static_cast<int>(dead));
    steps(1);
    // The queue is not cleared when a key is destroyed; a pick-up has to check whether the id
    // still exists and may then take the entry.
    EXPECT_EQ(queue()[0], dead); // entries keep their ids until the next room entry
    auto* fresh_key = make<oToyKey>(kHeroX, kKeyY);
    steps(1);
    EXPECT_EQ(queue()[0], fresh_key->id);
    EXPECT_EQ(fresh_key->depth, -9);
}

TEST_F(KeysTest, ARisingKeyDoesNotFlyToTheDoorUntilItsRiseEnds) {
    floor_with_hero(kHeroX);
    oDoor& dr = door(kHeroX + 60, kKeyY);
    auto* key = make<oToyKey>(kHeroX, kKeyY);
    const int key_id = key->id;
    steps(39);
    // The locked door is only 60 away and of the right type, so the unfinished rise is all that
    // holds the key back.
    EXPECT_EQ(key->canopen, 0);
    EXPECT_EQ(key->door, -1);
    EXPECT_EQ(dr.locked, 1);
    // The limit of 100 steps makes a key that never arrives fail the checks below rather than hang
    // the test.
    for (int i = 0; i < 100 && dr.locked == 1; ++i)
        steps(1);
    EXPECT_TRUE(gone(key_id));
    EXPECT_EQ(dr.locked, 0);
    EXPECT_EQ(playing(snd_magic), 1);
    EXPECT_EQ(level_effects(1078).size(), 1u);
}

TEST_F(KeysTest, AKeyFollowsOnPastADoorOfAnotherTypeOrAnOpenOne) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "open door of its type" : "locked door of another type");
        fresh();
        floor_with_hero(kHeroX);
        // The key has type 1. The locked door gets type 0 and the open one type 1, so each case
        // has one reason to be passed by.
        oDoor& dr = door(kHeroX + 30, kKeyY, open ? 1 : 0);
        if (open) dr.locked = 0;
        oToyKey& k = carried(kHeroX - 16, kKeyY, 0, 1);
        steps(20);
        EXPECT_EQ(k.spin, 1);
        EXPECT_EQ(k.door, -1);
        EXPECT_EQ(queue()[0], k.id);
    }
}

TEST_F(KeysTest, SeveralKeysAreUsedOnOneDoorAndALateOneStillArrivesWhenItHasOpened) {
    floor_with_hero(kHeroX);
    oDoor& dr = door(400, kKeyY);
    // Only 2 from the door, this key arrives in the first step, while the other has 70 to cover
    // and is still flying when the door opens.
    const int first_key = carried(398, kKeyY, 0).id;
    oToyKey& late = carried(330, kKeyY, 1);
    const int late_id = late.id;
    steps(1);
    EXPECT_EQ(late.spin, 0);
    EXPECT_EQ(late.door, dr.id);
    // Both entries are freed on leaving for the door, not on arrival.
    EXPECT_EQ(queue(), (std::array<double, 4>{-1, -1, -1, -1}));
    EXPECT_TRUE(gone(first_key));
    EXPECT_EQ(dr.alarm[0], 10);
    // The alarm stood at 10 after the first step, so 11 more are enough to unlock the door.
    steps(11);
    EXPECT_EQ(dr.locked, 0);
    ASSERT_FALSE(gone(late_id)); // still on its way when the door opened
    for (int i = 0; i < 20 && !gone(late_id); ++i)
        steps(1);
    EXPECT_TRUE(gone(late_id));
    EXPECT_EQ(instance_number<oToyKey>(), 0);
    EXPECT_EQ(level_effects(1078).size(), 1u); // the door opened once
}

TEST_F(KeysTest, AKeyWhoseDoorIsGoneVanishes) {
    floor_with_hero(kHeroX);
    oDoor& dr = door(400, kKeyY);
    oToyKey& k = carried(330, kKeyY, 0);
    const int key_id = k.id;
    steps(1);
    ASSERT_EQ(k.door, dr.id);
    // Destroyed only after the key has chosen it, so the key is left holding the id of a missing
    // door.
    dr.instance_destroy();
    steps(1);
    EXPECT_TRUE(gone(key_id));
    const auto sparkle = level_effects(1074);
    ASSERT_EQ(sparkle.size(), 1u);
    EXPECT_EQ(sparkle[0]->depth, -11);
}

TEST_F(KeysTest, EveryToyKeyVanishesWhileNoHeroExists) {
    floor_with_hero(kHeroX);
    carried(kHeroX - 16, kKeyY, 0);
    make<oToyKey>(300, kKeyY); // lying on the ground
    remove_hero();
    steps(1);
    EXPECT_EQ(instance_number<oToyKey>(), 0);
    // One sparkle for each key, the carried one and the one on the ground.
    EXPECT_EQ(level_effects(1074).size(), 2u);
}

TEST_F(KeysTest, TheMasterKeyHoversOverTheVictoryPoseOrOpensTheNearestDoor) {
    // Over the victory pose, once risen.
    floor_with_hero(kHeroX);
    remove_hero();
    make<oPlayerWin>(200, kFloorY);
    auto* key = make<oMasterKey>(100, 60);
    EXPECT_EQ(key->image_index, 4);
    EXPECT_EQ(playing(snd_golden), 1);
    EXPECT_EQ(level_effects(1074).size(), 1u);
    steps(39);
    EXPECT_EQ(key->spin, 0);
    // The first step moves 1.95 and the 39th 0.05, an average of 1, so the key has risen 39.
    EXPECT_NEAR(key->y, 60 - 39, 1); // 2 a step, 0.05 slower each step
    steps(150);
    EXPECT_NEAR(key->x, 200, 1);
    EXPECT_NEAR(key->y, kFloorY - 64, 1);

    // The nearest door, whatever its type and state, far or not, comes first.
    oDoor& open_door = door(600, 60, 3);
    // About 400 from the key against 800 for the locked door, so an unlocked door of another type
    // is still the one chosen.
    open_door.locked = 0;
    door(1000, 60, 0);
    const int key_id = key->id;
    for (int i = 0; i < 200 && !gone(key_id); ++i)
        steps(1);
    EXPECT_TRUE(gone(key_id));
    EXPECT_EQ(open_door.locked, 0);

    // With neither a pose nor a door it stays where its rise ended.
    fresh();
    floor_with_hero(kHeroX);
    auto* alone = make<oMasterKey>(300, 60);
    // Past the 40-step rise. The ordinary hero is present, yet the key does not follow it.
    steps(45);
    const float x = alone->x, y = alone->y;
    steps(30);
    EXPECT_EQ(alone->x, x);
    EXPECT_EQ(alone->y, y);
}

} // namespace
} // namespace kv::test
