// Levels 13 and 14 of Canvasburg share the theatre of room 65: whichever of the two is entered
// first from its node on the world map claims it, ends in the horse play and is completed there;
// the other is completed at its own exit. Both orders are played here from the real map, every
// room by its walkthrough, each counted from the step its room was entered and the globals
// carried over, as the chains play them; and the claim survives a save and its reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "map/map_player.h"
#include "map/medallion.h"
#include "rooms/level_rooms.h"
#include "save/save.h"

namespace kv {
namespace {

constexpr int kMap = 3, kTheatre = 65;
const std::vector<std::string> kLevel13 = {"Canvasburg2_1", "Canvasburg2_2", "Canvasburg2_3"};
const std::vector<std::string> kLevel14 = {"Canvasburg3_1", "Canvasburg3_2", "Canvasburg3_3"};

class CanvasburgClaim : public test::LevelRoomsTest {
  protected:
    void SetUp() override {
        test::LevelRoomsTest::SetUp();
        for (const auto* level : {&kLevel13, &kLevel14})
            for (const std::string& n : *level)
                ASSERT_GE(load_room_file(n), 0) << n;
        ASSERT_EQ(load_room_file("Canvasburg3_4"), kTheatre);
        ASSERT_EQ(load_room_file("Map"), kMap);
        connect_walkthroughs();
        w().hooks.instance_code.set(
            run_instance_code); // the claimed exits' code, as the game runs it
        w().rng.seed_with(1);
        start(kMap); // the game's start sets a new game's globals: the progress comes after it
        global.levelcompleted[12] = 1;
    }

    // On the map, walks to `level`'s node and confirms it, then waits for its first room.
    void enter_from_node(int level) {
        ASSERT_EQ(w().room(), kMap);
        steps(2); // the map's nodes read the progress as the room starts
        oMapMedallion* node = nullptr;
        for (oMapMedallion* m : with<oMapMedallion>())
            if (real_eq(m->lvlId, level)) node = m;
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(flag(node->unlocked))
            << "level " << level << "'s node should be open after level 12";
        oMapPlayer* walker = first<oMapPlayer>();
        ASSERT_NE(walker, nullptr);
        walker->x = node->x;
        walker->y = node->y;
        walker->moving = 1;
        walker->cooldown = 0;
        steps(5);
        tap(vk_enter);
        ASSERT_TRUE(run_until_room_entered(3000));
    }

    void expect_cages(int level) {
        for (size_t c = 0; c < 6; ++c)
            EXPECT_EQ(global.cage[static_cast<size_t>(level)][c], 1) << "cage " << c;
    }
};

// Level 13 first: its node claims the theatre; its rooms take every cage without a hit and end at
// the claimed exit, which leads to the theatre and leaves the level open; the horse play won
// there completes level 13, not 14, and leads back to the map; level 14, entered next, is
// completed at its own exit.
TEST_F(CanvasburgClaim, LevelThirteenFirstEndsInTheTheatreAndLevelFourteenAtItsExit) {
    EXPECT_EQ(global.mamaUnlockWhich, 0);
    enter_from_node(13);
    EXPECT_EQ(global.mamaUnlockWhich, 1) << "the node should claim the theatre for level 13";
    const double health = global.healthCurrent;
    play_walkthroughs(kLevel13, kTheatre);
    EXPECT_EQ(global.healthCurrent, health) << "a hit was taken in the level's rooms";
    EXPECT_EQ(global.levelcompleted[13], 0)
        << "the level is completed in the theatre, not at the exit";
    expect_cages(13);
    play_walkthroughs({"Canvasburg3_4"}, kMap);
    EXPECT_EQ(global.mamaUnlockWhich, 1);
    EXPECT_EQ(global.levelcompleted[13], 1) << "the horse play should complete level 13";
    EXPECT_EQ(global.levelcompleted[14], 0);

    enter_from_node(14);
    EXPECT_EQ(global.mamaUnlockWhich, 1) << "a claim once made stays";
    play_walkthroughs(kLevel14, kMap);
    EXPECT_EQ(global.levelcompleted[14], 1) << "level 14's own exit should complete it";
    expect_cages(14);
}

// Level 14 first: its node claims the theatre for it, a save written then and read back keeps
// the claim, level 14 ends in the theatre and is completed there; level 13, entered next, keeps
// the claim as it was and is completed at its own exit, which leads to the map.
TEST_F(CanvasburgClaim, LevelFourteenFirstTakesTheTheatreAndLevelThirteenEndsAtItsExit) {
    enter_from_node(14);
    EXPECT_EQ(global.mamaUnlockWhich, 2) << "the node should claim the theatre for level 14";
    save_game(slot_file(0));
    global.mamaUnlockWhich = 0;
    load_game(slot_file(0));
    EXPECT_EQ(global.mamaUnlockWhich, 2) << "the reloaded save should keep the claim";

    play_walkthroughs(kLevel14, kTheatre);
    EXPECT_EQ(global.levelcompleted[14], 0)
        << "the level is completed in the theatre, not at the exit";
    expect_cages(14);
    play_walkthroughs({"Canvasburg3_4"}, kMap);
    EXPECT_EQ(global.levelcompleted[14], 1) << "the horse play should complete level 14";
    EXPECT_EQ(global.levelcompleted[13], 0);

    enter_from_node(13);
    EXPECT_EQ(global.mamaUnlockWhich, 2) << "a claim once made stays";
    play_walkthroughs(kLevel13, kMap);
    EXPECT_EQ(global.levelcompleted[13], 1) << "level 13's own exit should complete it";
    expect_cages(13);
}

} // namespace
} // namespace kv
