// The exit sign: the ground and base-line rule, completion on any touch, the victory pose, the
// time trials, the bonus-level results, the ride and a bonus room without its controller.
#include <gtest/gtest.h>

#include "bonus/bonus.h"
#include "core/globals.h"
#include "engine/art/sprite_art.h"
#include "ids/sprites.h"
#include "level/devices/exit_sign.h"
#include "level_fixture.h"
#include "rides/mosquito_ride.h"
#include "story/transition.h"

namespace kv {
namespace {

using namespace test;

constexpr float kSignX = 300;

class ExitSignTest : public LevelTest {
  protected:
    // Looked up anew on each call, because the tests build a new room per case and an earlier
    // pointer would belong to the old one.
    oSignExit* sign() { return first<oSignExit>(); }
    // `completed` is the slot of global.levelcompleted that a touch marks, and -1 marks none. The
    // destination is fixed at 7, which the transition and read-ahead tests expect.
    PlacedInstance sign_placed(double completed) {
        PlacedInstance p = placed("oSignExit", kSignX, kFloorY);
        p.settings = {{"completed", Value(completed)}, {"next", Value(7)}};
        return p;
    }
};

TEST_F(ExitSignTest, OnlyAHeroStandingAtTheBaseLineEndsTheRoom) {
    struct Case {
        double onGround;
        float above; // pixels above the sign's base line
        bool ends;
    };
    // The tolerance is 2 pixels: a hero 2 above the base line ends the room and one 3 above does
    // not. Off the ground, even the exact height is refused.
    const Case cases[] = {{1, 0, true}, {1, 2, true}, {1, 3, false}, {0, 0, false}, {0, 10, false}};
    for (const Case& c : cases) {
        oPlayer& hero = flat_room(10, kSignX, kFloorY, {sign_placed(2)});
        global.levelTimer = 500;
        hero.onGround = c.onGround;
        hero.y = kFloorY - c.above;
        // Calling the handler directly keeps the onGround and y just written; a room step could
        // work them out again first.
        sign()->on_player(hero);
        EXPECT_EQ(instance_exists<oPlayerWin>(), c.ends) << c.onGround << " " << c.above;
        // 250 is the sign's countdown to leaving the room; -1 is an alarm that is not running.
        EXPECT_EQ(sign()->alarm[0], c.ends ? 250 : -1);
        // Any touch marks the level and stops its timer.
        EXPECT_EQ(global.levelcompleted[2], 1);
        EXPECT_EQ(global.levelTime[2], 500);
        EXPECT_EQ(global.stopTimer, 1);
    }
}

TEST_F(ExitSignTest, TheVictoryPoseFacesAgainstTheHero) {
    for (double dirx : {1.0, -1.0}) {
        oPlayer& hero = flat_room(10, kSignX, kFloorY, {sign_placed(-1)});
        hero.onGround = 1;
        hero.dirx = dirx;
        sign()->on_player(hero);
        ASSERT_TRUE(instance_exists<oPlayerWin>());
        // A hero facing right (dirx 1) gives a pose with scale -1. The pose replaces the hero, so
        // from here on the pose is what can be inspected.
        EXPECT_EQ(first<oPlayerWin>()->image_xscale, -dirx);
        EXPECT_FALSE(instance_exists<oPlayer>());
        EXPECT_EQ(global.victory, 1);
    }
}

TEST_F(ExitSignTest, TheSignsAlarmTakesPlayToNext) {
    oPlayer& hero = flat_room(10, kSignX, kFloorY, {sign_placed(-1)});
    hero.onGround = 1;
    // Globals carry over from room to room, so marks left by earlier rooms must go before the
    // table is checked for zeros.
    global.levelcompleted = {};
    sign()->on_player(hero);
    // The alarm was set to 250 outside a step, so 249 steps leave it pending and the next one
    // fires it.
    steps(249);
    EXPECT_FALSE(instance_exists<oTransitionIn>());
    steps(1);
    ASSERT_TRUE(instance_exists<oTransitionIn>());
    EXPECT_EQ(first<oTransitionIn>()->destination, 7);
    for (double v : global.levelcompleted)
        EXPECT_EQ(v, 0);
}

TEST_F(ExitSignTest, TimeTrialsEarnAtTheirExactLimits) {
    struct Case {
        int room;
        double steps;
        int achievement;
        bool earns;
    };
    // The limit itself still earns: 10800 steps in room 31 count and 10801 do not. The last case
    // is far quicker but in room 30, which does not give achievement 26.
    const Case cases[] = {{31, 10800, 26, true},
                          {31, 10801, 26, false},
                          {97, 12600, 27, true},
                          {97, 12601, 27, false},
                          {30, 100, 26, false}};
    for (const Case& c : cases) {
        oPlayer& hero = flat_room(c.room, kSignX, kFloorY, {sign_placed(-1)});
        // Cleared for each case, or an achievement earned by the previous one would make the next
        // look earned too. The value 2 is what the check takes as earned.
        global.achievement = {};
        global.levelTimer = c.steps;
        hero.onGround = 1;
        sign()->on_player(hero);
        EXPECT_EQ(global.achievement[c.achievement] == 2, c.earns) << c.room << " " << c.steps;
    }
}

TEST_F(ExitSignTest, ABonusClearTimeIsANewBestOnlyWhenLower) {
    struct Case {
        double best, clear;
        bool new_best;
    };
    // An equal time is no improvement, so 600 against 600 keeps the old best. A best of 0 stands
    // for no time yet, which is why 5000 still counts as new.
    const Case cases[] = {{600, 600, false}, {600, 599, true}, {0, 5000, true}, {600, 700, false}};
    for (const Case& c : cases) {
        PlacedInstance bonus = placed("oBonus", 0, 0);
        bonus.settings = {{"bonusId", Value(4)}};
        oPlayer& hero = flat_room(10, kSignX, kFloorY, {bonus, sign_placed(-1)});
        // The controller is placed together with the sign, so the sign knows from the start that
        // it is in a bonus room.
        EXPECT_EQ(sign()->inbonus, 1);
        EXPECT_EQ(sign()->image_index, 1);
        global.magicianTime[4] = c.best;
        first<oBonus>()->cleartime = c.clear;
        hero.onGround = 1;
        sign()->on_player(hero);
        oBonus* b = first<oBonus>();
        EXPECT_EQ(b->over, 1);
        EXPECT_EQ(b->alarm[4], 30);
        EXPECT_EQ(b->newBestTime, c.new_best ? 1 : 0) << c.best << " " << c.clear;
        // With a best of 600, a clear in 599 is stored while 700 leaves 600 in place. The bonus is
        // marked 2 in either case.
        EXPECT_EQ(global.magicianTime[4], c.new_best ? c.clear : c.best);
        EXPECT_EQ(global.magician[4], 2);
        EXPECT_EQ(sign()->alarm[0], -1); // the controller leaves the room itself
    }
}

TEST_F(ExitSignTest, ABonusRoomWhoseControllerCameLateIsARegularRoom) {
    oPlayer& hero = flat_room(10, kSignX, kFloorY, {sign_placed(-1)});
    // Made after the room was built, when the sign has already settled inbonus as 0. The touch
    // therefore takes the regular path with the 250-step alarm and leaves the controller alone.
    make<oBonus>(0, 0);
    hero.onGround = 1;
    sign()->on_player(hero);
    EXPECT_EQ(sign()->inbonus, 0);
    EXPECT_EQ(sign()->alarm[0], 250);
    EXPECT_EQ(first<oBonus>()->over, 0);
}

// The room the sign leads to, not the one it stands in, is read ahead as the hero reaches it, by
// the hero and by the rider alike; a bonus room's sign leaves it to the bonus's results.
TEST_F(ExitSignTest, TheRoomReadAheadIsTheSignsNext) {
    // Remembered so that the setting can be put back at the end and does not leak into other
    // tests.
    const bool was_ahead = sprite_art_makes_ahead();
    sprite_art_make_ahead(true);
    const struct {
        const char* what;
        bool rider;
        double inbonus;
        std::vector<int> asked;
    } cases[] = {
        {"the hero", false, 0, {7}},
        {"the rider", true, 0, {7}},
        {"the hero in a bonus room", false, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        oPlayer& hero = flat_room(10, kSignX, kFloorY, {sign_placed(-1)});
        std::vector<int> asked;
        // The hook notes each requested room and returns an empty future, so nothing is really
        // loaded. It holds a reference to this pass's `asked`, so it must be taken out before the
        // pass ends.
        w().hooks.room_ahead.set([&asked](int room) {
            asked.push_back(room);
            return std::shared_future<RoomDesc>();
        });
        // Set by hand, so the bonus case needs no controller in the room.
        sign()->inbonus = c.inbonus;
        hero.onGround = 1;
        sign()->on_player(c.rider ? *make<oPlayer_vimbo>(kSignX, 50) : hero);
        EXPECT_EQ(asked, c.asked);
        w().hooks.room_ahead.replace(nullptr);
    }
    sprite_art_make_ahead(was_ahead);
}

TEST_F(ExitSignTest, TheRidersSignNeedsNoGround) {
    flat_room(10, 40, kFloorY, {sign_placed(31)});
    auto* rider = make<oPlayer_vimbo>(kSignX, 50);
    rider->onGround = 0;
    // The touch destroys the rider, so its id is kept to ask about it afterwards without using the
    // pointer.
    const int rider_id = rider->id;
    sign()->on_player(*rider);
    ASSERT_TRUE(instance_exists<oPlayerWin>());
    EXPECT_EQ(first<oPlayerWin>()->sprite_index, spr_kavgnat_win);
    EXPECT_FALSE(instance_exists(rider_id));
    // The rider's ending lasts 300 steps, against 250 for the hero on foot.
    EXPECT_EQ(sign()->alarm[0], 300);
    EXPECT_EQ(global.levelcompleted[31], 1);
}

TEST_F(ExitSignTest, IndicesOutsideTheirTablesRecordNothingAndTheRoomStillEnds) {
    struct Case {
        double completed, bonusId;
    };
    // The pairs try indices past the end, below zero and between two slots. A value of 2.5 must
    // not be rounded into slot 2 or 3.
    const Case cases[] = {{37, 30}, {-1, 24}, {2.5, -3}};
    for (const Case& c : cases) {
        PlacedInstance bonus = placed("oBonus", 0, 0);
        bonus.settings = {{"bonusId", Value(c.bonusId)}};
        oPlayer& hero = flat_room(10, kSignX, kFloorY, {bonus, sign_placed(c.completed)});
        global.levelcompleted = {};
        global.magician = {};
        global.magicianTime = {};
        debug_log_clear();
        // A time other than 0 is needed: if it were wrongly stored, the zero check on magicianTime
        // would notice.
        first<oBonus>()->cleartime = 100;
        hero.onGround = 1;
        sign()->on_player(hero);
        EXPECT_TRUE(instance_exists<oPlayerWin>());
        EXPECT_EQ(first<oBonus>()->over, 1);
        EXPECT_TRUE(logged("outside the table")) << c.completed << " " << c.bonusId;
        for (double v : global.levelcompleted)
            EXPECT_EQ(v, 0);
        for (double v : global.magician)
            EXPECT_EQ(v, 0);
        for (double v : global.magicianTime)
            EXPECT_EQ(v, 0);
    }
}

} // namespace
} // namespace kv
