// The rooms of level 3, the last Jungle level, as their files lay them out.
#include <gtest/gtest.h>

#include <functional>

#include "core/globals.h"
#include "engine/input/input.h"
#include "hero/player.h"
#include "items/tings.h"
#include "platforms/moving_platforms.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

class JungleLevel3 : public test::LevelRoomsTest {
  protected:
    // The first room's ferry over its first pit, the lily that moves along the pit's floor line.
    oMovingLily* ferry() {
        for (oMovingLily* l : with<oMovingLily>())
            if (real_eq(l->y, kFerryY)) return l;
        return nullptr;
    }
    static constexpr double kFerryY = 320;
    static constexpr double kFarEnd = 1050;  // the ferry turns back a few pixels past this
    static constexpr double kNearEdge = 560; // the near bank ends at 576
};

// A ducking hero rides the ferry from its near end to its far end under the row of tings over
// it and takes none of them, so that BAD TINGS (no ting in the level) is in a careful player's
// reach; standing on it, he takes the whole row. On the near bank a ducking hero passes under
// the rows as well, while walking upright takes them.
TEST_F(JungleLevel3, TheFerrysTingsAreTakenStandingAndPassedDucking) {
    struct Case {
        bool duck;
        double tings;
    };
    for (const Case c : {Case{true, 0}, Case{false, 10}}) {
        SCOPED_TRACE(c.duck ? "ducking" : "standing");
        enter_room("Jungle4_1");
        oMovingLily* lily = ferry();
        ASSERT_NE(lily, nullptr);
        oPlayer* hero = first<oPlayer>();
        ASSERT_NE(hero, nullptr);
        hero->x = lily->x;
        hero->y = lily->y;
        hero->xspeed = hero->yspeed = 0;
        global.tings = 0;
        if (c.duck) input().key_down(static_cast<int>(global.key_down));
        for (int i = 0; i < 600 && first<oPlayer>() && first<oPlayer>()->x < kFarEnd; ++i)
            steps_undrawn(1);
        hero = first<oPlayer>();
        ASSERT_NE(hero, nullptr);
        EXPECT_GE(hero->x, kFarEnd);
        EXPECT_EQ(hero->y, kFerryY);
        EXPECT_EQ(global.tings, c.tings);
        EXPECT_EQ(global.achiTracker, c.tings > 0 ? 1 : 0);
        input() = Input();
    }
}

TEST_F(JungleLevel3, TheNearBanksRowsAreTakenUprightAndPassedDucking) {
    struct Case {
        bool duck;
        double tings;
    };
    // From the start to the pit's edge: the arch over the start hangs above a standing hero, the
    // two tings at the hump and the four before the pit at his chest.
    for (const Case c : {Case{true, 0}, Case{false, 6}}) {
        SCOPED_TRACE(c.duck ? "ducking" : "upright");
        enter_room("Jungle4_1");
        global.tings = 0;
        if (c.duck) input().key_down(static_cast<int>(global.key_down));
        input().key_down(static_cast<int>(global.key_right));
        for (int i = 0; i < 600 && first<oPlayer>() && first<oPlayer>()->x < kNearEdge; ++i)
            steps_undrawn(1);
        input() = Input();
        ASSERT_NE(first<oPlayer>(), nullptr);
        EXPECT_GE(first<oPlayer>()->x, kNearEdge);
        EXPECT_EQ(global.tings, c.tings);
    }
}

// The plateau's row hangs at the hero's height whether he stands or ducks, but with the gap
// where its sixth ting was (that one lies in the cave's nook now) a careful player keeps off it:
// a running hovered jump over its first five into the gap, a step back, and a jump up and on over
// the last one.
TEST_F(JungleLevel3, APlayerKeepsOffThePlateausRow) {
    enter_room("Jungle4_1");
    oPlayer* hero = first<oPlayer>();
    ASSERT_NE(hero, nullptr);
    hero->x = 1640; // on the plateau, past the lift
    hero->y = 159;
    hero->xspeed = hero->yspeed = 0;
    steps_undrawn(2);
    global.tings = 0;
    const auto key = [](double k) { return static_cast<int>(k); };
    const auto x = [this] { return first<oPlayer>() ? first<oPlayer>()->x : -1.0; };
    const auto step_until = [&](const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && first<oPlayer>() && !done(); ++i)
            steps_undrawn(1);
        return first<oPlayer>() && done();
    };
    const auto hold = [this](int key, int n) {
        input().key_down(key);
        steps_undrawn(n);
    };
    // A hovered jump: held for 20 steps, let go for two, held again for `hover`.
    const auto hovered_jump = [&](int hover) {
        hold(key(global.key_jump), 20);
        input().key_up(key(global.key_jump));
        steps_undrawn(2);
        hold(key(global.key_jump), hover);
        input().key_up(key(global.key_jump));
    };
    input().key_down(key(global.key_right));
    input().key_down(key(global.key_action));
    ASSERT_TRUE(step_until([&] { return x() >= 1811; }, 200));
    hovered_jump(49);
    ASSERT_TRUE(step_until([&] { return first<oPlayer>()->y >= 159; }, 200)); // in the gap
    input() = Input();
    input().key_down(key(global.key_left));
    ASSERT_TRUE(step_until([&] { return x() <= 2066; }, 200));
    input() = Input();
    hold(key(global.key_jump), 12); // up first, then on over the last ting
    input().key_down(key(global.key_right));
    steps_undrawn(8);
    input().key_up(key(global.key_jump));
    steps_undrawn(2);
    input().key_down(key(global.key_jump));
    EXPECT_TRUE(step_until([&] { return x() > 2130; }, 200));
    input() = Input();
    EXPECT_EQ(global.tings, 0);
    EXPECT_EQ(global.achiTracker, 0);
}

} // namespace
} // namespace kv
