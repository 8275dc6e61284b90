// The achievement tracker: the watch of each type, the level end of each watched level's last
// room, a break carried into a later room, the boss rush, and `win` whether or not it earns.
#include <gtest/gtest.h>

#include "bonus/achi_tracker.h"
#include "bonus_fixture.h"
#include "core/globals.h"
#include "effects/effect.h"
#include "hero/player.h"

namespace kv {
namespace {

using namespace test;

class AchiTrackerTest : public BonusTest {
  protected:
    oAchiTracker& tracker_room(int number, double type, bool rush = false) {
        PlacedInstance t = placed("oAchiTracker", 16, 16);
        t.settings = {{"type", Value(type)}};
        std::vector<PlacedInstance> others = {t};
        if (rush) others.push_back(placed("oBossrushController", 0, 0));
        flat_room(number, 40, kFloorY, others);
        return *first<oAchiTracker>();
    }
    // The level's end as the last room sees it: the victory pose, or the hero's boss victory in
    // room 49.
    void end_level(int number) {
        ASSERT_NE(hero(), nullptr);
        if (number == 49) {
            hero()->bossVictory = 1;
        } else {
            make<oPlayerWin>(hero()->x, hero()->y);
            hero()->instance_destroy();
        }
    }
};

TEST_F(AchiTrackerTest, TheLastRoomEarnsOnlyAnUnbrokenRunOfItsOwnType) {
    enum Break { kNone, kTing, kHit, kHitEarlier };
    struct Case {
        int room;
        double type;
        Break spoil;
        bool rush;
        int earned; // -1 none
    };
    const Case cases[] = {
        {22, 0, kNone, false, 24}, {22, 0, kTing, false, -1},  {22, 1, kNone, false, -1},
        {49, 1, kNone, false, 25}, {49, 1, kHit, false, -1},   {49, 1, kHitEarlier, false, -1},
        {49, 1, kNone, true, -1},  {49, 0, kNone, false, -1},  {166, 1, kNone, false, 34},
        {166, 1, kHit, false, -1}, {166, 2, kNone, false, -1}, {21, 0, kNone, false, -1},
    };
    for (const Case& c : cases) {
        global.achievement = {};
        global.achiTracker = 0;
        global.healthCurrent = 5; // a hit hurts but does not kill
        if (c.spoil == kHitEarlier) {
            // Hurt in an earlier room of the level, then a death and a restart of the last one.
            tracker_room(45, 1);
            hurtplayer();
            steps(1);
        }
        oAchiTracker& t = tracker_room(c.room, c.type, c.rush);
        if (c.spoil == kTing) make<oEffect_ting>(100, 100);
        if (c.spoil == kHit) hurtplayer();
        steps(1);
        end_level(c.room);
        steps(2);
        const std::string what = std::to_string(c.room) + " type " + std::to_string(c.type) +
                                 " break " + std::to_string(c.spoil) + (c.rush ? " rush" : "");
        for (int a : {24, 25, 34})
            EXPECT_EQ(global.achievement[a] == 2, a == c.earned) << what << ": " << a;
        const bool last_room = c.room == 22 || c.room == 49 || c.room == 166;
        EXPECT_EQ(t.win, last_room && !c.rush ? 1 : 0) << what;
        EXPECT_EQ(global.achiTracker, c.spoil != kNone ? 1 : 0) << what;
        for (auto* r : with<oBossrushController>())
            r->instance_destroy();
    }
}

TEST_F(AchiTrackerTest, ATrackerOfAnotherTypeNeverBreaksTheFlag) {
    for (double type : {2.0, -1.0}) {
        global.achiTracker = 0;
        global.healthCurrent = 5;
        tracker_room(17, type);
        make<oEffect_ting>(100, 100);
        hurtplayer();
        steps(2);
        EXPECT_EQ(global.achiTracker, 0) << type;
    }
}

} // namespace
} // namespace kv
