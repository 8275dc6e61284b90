// The boss rush controller: its two orders and the settings of each fight, the lobby's
// power-ups through a run, the teleporter's start, the end with its reward, a death, and a
// count raised past the last row.
#include <gtest/gtest.h>

#include "bonus_fixture.h"
#include "core/globals.h"
#include "effects/background.h"
#include "engine/art/sprite_art.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "items/health_powerups.h"
#include "items/item_skin.h"
#include "items/token_bell.h"
#include "level/devices/teleport.h"

namespace kv {
namespace {

using namespace test;

constexpr int kLobby = 155;

class BossRushTest : public BonusTest {
  protected:
    // The base set-up has to run first; the lobby's list built here is then entered by every
    // `lobby()` call, so a second visit places the same three things again.
    void SetUp() override {
        BonusTest::SetUp();
        // A fatal assertion in the base returns only from the base's function, so the failure has
        // to be asked for before going on.
        if (HasFatalFailure()) return;
        PlacedInstance back = placed("oBackground", 0, 0);
        back.settings = {{"backId", Value(5)}};
        lobby_ = {placed("oBossrushController", 0, 0), placed("oTeleport", 400, kFloorY + 1), back};
    }
    // Enters the lobby, the hero at the left; the controller comes along from an earlier visit.
    oBossrushController& lobby() {
        // The entry must come before the look-up: the reference is to the controller that stands
        // once the room has been entered, and it holds only until that instance is destroyed.
        flat_room(kLobby, 40, kFloorY, lobby_);
        return *first<oBossrushController>();
    }
    int count(int kind) { return static_cast<int>(w().snapshot(kind).size()); }
    template <class T> int count() { return count(kind_of<T>()); }
    // Takes away the transition that `alarm0` started, so that the next fight of the loop is read
    // from a new one and the lobby is not left.
    void end_irises() {
        for (oTransitionIn* t : with<oTransitionIn>())
            t->instance_destroy();
    }

  private:
    std::vector<PlacedInstance> lobby_;
};

// `currentBoss` counts rows from 0 and the text counts from 1: row 0 of the shorter order shows
// "BOSS 1 OF 9", the last row of the longer one "BOSS 21 OF 21".
TEST_F(BossRushTest, BothOrdersCountTheirFightsAndSendEachWithItsSettings) {
    struct Fight {
        int portrait, room;
    };
    // A room number alone does not name a fight: portraits 15 and 16 both go to room 119, and only
    // `skipPhase`, 1 against 2, tells them apart.
    const std::vector<Fight> order1 = {{7, 21},   {8, 38},   {9, 49},   {12, 69}, {13, 89},
                                       {14, 103}, {15, 119}, {16, 119}, {17, 126}};
    // Portrait 6 stands in this order three times, for rooms 9, 52 and 84, so rows must be found
    // by index and not by portrait.
    const std::vector<Fight> order2 = {
        {18, 156}, {6, 9},    {2, 157}, {7, 21},   {8, 38},   {3, 158},  {9, 49},
        {6, 52},   {10, 58},  {11, 65}, {12, 69},  {6, 84},   {20, 159}, {13, 89},
        {4, 160},  {14, 103}, {5, 111}, {15, 119}, {16, 119}, {19, 122}, {17, 126}};
    for (double difficulty : {0.0, 1.0}) {
        global.bossdifficulty = difficulty;
        const std::vector<Fight>& order = difficulty == 1 ? order2 : order1;
        oBossrushController& rush = lobby();
        game()->noHud = 1;
        for (size_t i = 0; i < order.size(); ++i) {
            const Fight& f = order[i];
            rush.currentBoss = static_cast<double>(i);
            const std::string shown =
                "BOSS " + std::to_string(i + 1) + " OF " + std::to_string(order.size());
            const std::vector<std::string> texts = drawn_texts();
            EXPECT_EQ(texts, std::vector<std::string>{shown});
            std::vector<double> frames;
            // Keeps the frame argument of the portrait sprite's draws in the order drawn: frames 0
            // and 1 come first, then the fight's own portrait on top.
            for (const DrawCall& c : draw_record())
                if (c.function == "draw_sprite" && c.args[0] == spr_boss_rush_portraits)
                    frames.push_back(c.args[1]);
            EXPECT_EQ(frames, (std::vector<double>{0, 1, static_cast<double>(f.portrait)}))
                << shown;
            // Every fight first clears skipPhase, then sets what its boss needs.
            global.skipPhase = 5;
            // Set back by hand for each row, so the 12 expected at portrait 8 must come from this
            // row's `alarm0` and is not carried into the next row.
            global.saxHp = 0;
            rush.alarm0();
            EXPECT_EQ(destination(), f.room) << shown;
            const int p = f.portrait;
            // The 5 put in above is no value expected here, so a row that left `skipPhase` alone
            // would fail, also where 0 is expected.
            const double skip = p == 16 ? 2
                                : (p == 6 || p == 10 || p == 11 || p == 12 || p == 15 || p == 17)
                                    ? 1
                                    : 0;
            EXPECT_EQ(global.skipPhase, skip) << shown;
            EXPECT_EQ(global.saxHp, p == 8 ? 12 : 0) << shown;
            end_irises();
            steps(1);
        }
        // The controller outlives a room change, so the first order's one must go before the lobby
        // is entered for the second.
        rush.instance_destroy();
    }
    global.bossdifficulty = 0;
}

TEST_F(BossRushTest, EachRoomStartMakesThePicturesItsDrawShowsThere) {
    global.bossdifficulty = 0;
    // Pictures are kept for the whole program: forget those earlier tests made, so that what is
    // made below is the room start's doing. The room's controller makes its fonts' glyphs again.
    sprite_art_clear();
    // Frame 7 belongs to the first row at difficulty 0. Both checks make sure the pictures are
    // really forgotten, without which the later ones would prove nothing.
    ASSERT_FALSE(sprite_frame_made(1041, 7));
    ASSERT_FALSE(sprite_frame_made(1039, 3));
    oBossrushController& rush = lobby(); // no step drawn yet
    for (int sub : {0, 1, 7})
        EXPECT_TRUE(sprite_frame_made(1041, sub)) << sub; // the first fight's portrait
    // The lobby makes only what it shows itself; the other picture waits for the start of a
    // fight's room.
    EXPECT_FALSE(sprite_frame_made(1039, 3));
    enter(21);
    EXPECT_TRUE(sprite_frame_made(1039, 3)); // the marker of the fights
    rush.instance_destroy();
}

TEST_F(BossRushTest, PowerUpsTakenStayGoneForTheRunAndThoseLeftComeBack) {
    global.bossdifficulty = 0;
    global.achievement = {};
    lobby();
    EXPECT_EQ(global.achievement[31], 1); // shown on every lobby entry
    ASSERT_EQ(count<oSuperpower>(), 1);
    ASSERT_EQ(count<oBigpower>(), 2);
    EXPECT_EQ(first<oSuperpower>()->x, 240);
    EXPECT_EQ(first<oSuperpower>()->y, 160);
    std::vector<float> xs;
    for (Instance* b : w().snapshot(kind_of<oBigpower>()))
        xs.push_back(b->x);
    // Sorted so that the check does not hang on the order of the snapshot; the two stand 48 pixels
    // to either side of 240.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{192, 288}));
    first<oSuperpower>()->instance_destroy();
    // The controller notes a taken power-up in a step, not at the moment the instance goes.
    steps(1);
    EXPECT_EQ(first<oBossrushController>()->item_collected[0], 1);
    enter(21); // a fight, and back
    ASSERT_EQ(count<oBossrushController>(), 1);
    // Cleared by hand, so the 1 expected below can only come from the second entry.
    global.achievement[31] = 0;
    oBossrushController& rush = lobby();
    // The lobby's list places a controller on this visit too, yet only one may be left, and it
    // must be the one that remembers what was taken.
    EXPECT_EQ(count<oBossrushController>(), 1);
    EXPECT_EQ(global.achievement[31], 1);
    EXPECT_EQ(count<oSuperpower>(), 0);
    EXPECT_EQ(count<oBigpower>(), 2);
    EXPECT_EQ(rush.item[0], -1);
    rush.instance_destroy();
}

TEST_F(BossRushTest, TheTeleporterSendsTheHeroTenStepsLater) {
    global.bossdifficulty = 0;
    oBossrushController& rush = lobby();
    // The second row: portrait 8 in room 38, the fight that also sets `saxHp` to 12.
    rush.currentBoss = 1;
    hero()->x = 400;
    steps(1);
    EXPECT_EQ(hero()->freeze, 1);
    // The touching step sets the alarm to 10; nine more steps bring no destination and the tenth
    // does.
    EXPECT_EQ(rush.alarm[0], 10);
    steps(9);
    EXPECT_EQ(destination(), -1);
    steps(1);
    EXPECT_EQ(destination(), 38);
    EXPECT_EQ(global.saxHp, 12);
    ASSERT_TRUE(run_until_room_entered());
    EXPECT_EQ(room(), 38);
    EXPECT_EQ(count<oBossrushController>(), 1);
    rush.instance_destroy();
}

TEST_F(BossRushTest, AfterTheLastFightTheRewardMustBeTakenBeforeTheGameLeaves) {
    struct Case {
        double difficulty;
        int achievement, board, background;
    };
    // The lobby is placed with background 5, so the first case expects it untouched and the second
    // expects it changed to 41.
    const Case cases[] = {{0, 31, 22, 5}, {1, 32, 23, 41}};
    for (const Case& c : cases) {
        global.bossdifficulty = c.difficulty;
        global.achievement = {};
        global.magician = {};
        lobby().alarm2(); // the last boss is beaten
        EXPECT_EQ(global.magician[c.board], 2);
        // The reward is checked on a new entry to the lobby, so the run goes out to a fight's room
        // and back.
        enter(21);
        oBossrushController& rush = lobby();
        EXPECT_EQ(first<oTeleport>()->image_speed, 0);
        EXPECT_EQ(global.achievement[c.achievement], 2);
        EXPECT_EQ(first<oBackground>()->backId, c.background);
        EXPECT_EQ(count<oSuperpower>() + count<oBigpower>(), 0);
        // The cast gives both branches the common base type, which the conditional needs since the
        // two rewards are different classes.
        Instance* reward = c.difficulty == 1 ? static_cast<Instance*>(first<oItemSkin>())
                                             : first<oMagicianToken>();
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->x, 240);
        EXPECT_EQ(reward->y, 192);
        if (c.difficulty == 1) {
            EXPECT_EQ(first<oItemSkin>()->image_index, 1);
        } else {
            EXPECT_EQ(first<oMagicianToken>()->tokenId, 40);
        }
        // With the reward still standing nothing may end, however long the hero waits; only its
        // removal brings the win.
        steps(5);
        EXPECT_FALSE(instance_exists<oPlayerWin>());
        reward->instance_destroy();
        steps(1);
        EXPECT_TRUE(instance_exists<oPlayerWin>());
        EXPECT_FALSE(instance_exists<oPlayer>());
        EXPECT_EQ(rush.alarm[3], 250);
        steps(249);
        EXPECT_EQ(destination(), -1);
        steps(1);
        EXPECT_EQ(destination(), 128);
        rush.instance_destroy();
        steps(1);
    }
    global.bossdifficulty = 0;
}

TEST_F(BossRushTest, ADeathAnywhereEndsTheRun) {
    global.bossdifficulty = 0;
    lobby();
    enter(21);
    // Called directly in place of playing out a death; the controller must be gone a step later,
    // so that no old count reaches a new run.
    game()->alarm1(); // the hero's respawn wait is over
    EXPECT_EQ(destination(), 128);
    steps(1);
    EXPECT_EQ(count<oBossrushController>(), 0);
}

TEST_F(BossRushTest, ABossBeatenPastTheLastRowKeepsTheLastRow) {
    global.bossdifficulty = 0;
    oBossrushController& rush = lobby();
    // Row 7 is the last but one of nine. The first win moves to row 8 without a log line, the
    // second stays on 8 and logs.
    rush.currentBoss = 7;
    rush.alarm1();
    EXPECT_EQ(rush.currentBoss, 8);
    EXPECT_FALSE(logged("past the last"));
    rush.alarm1();
    EXPECT_EQ(rush.currentBoss, 8);
    EXPECT_TRUE(logged("past the last"));
    // The kept row is still a usable one: the start goes to room 126, the last row's room.
    rush.alarm0();
    EXPECT_EQ(destination(), 126);
    rush.instance_destroy();
}

} // namespace
} // namespace kv
