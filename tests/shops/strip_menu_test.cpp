// The browsing screens' shared menu: the held-direction repeat, the ends, the rows, the idle
// screen before the greeting ends, no confirm during the iris, and the 16:9 and 4:3 views.
#include "cutscenes/cutscene_fixture.h"
#include "engine/core/kind.h"
#include "ids/sprites.h"
#include "shops/shop_fixture.h"
#include "shops/shop_screens.h"
#include "story/transition.h"

namespace kv::test {
namespace {

struct Screen {
    const char* kind;
    float x;
    int entries;
    float view_x; // in 16:9
    Instance& (*screen)();
    StripMenu& menu() const { return dynamic_cast<StripMenu&>(screen()); }
};
template <class T> Instance& screen_of() {
    return *first<T>();
}

const Screen kScreens[] = {
    {"oPictureShop", 160, 34, -80, screen_of<oPictureShop>},
    {"oPictureMagician", 160, 24, -80, screen_of<oPictureMagician>},
    {"oPictureQuilbo", 240, 2, 0, screen_of<oPictureQuilbo>},
};

class StripMenuTest : public ShopTest {
  protected:
    StripMenu& awake(const Screen& s) {
        shop_room({placed(s.kind, s.x, 48)});
        s.menu().active = 1;
        return s.menu();
    }
    // The steps, counted from the first held one, in which `selected` changed while `key` was
    // held for `n` steps.
    std::vector<int> moves_while_held(StripMenu& m, int key, int n) {
        std::vector<int> at;
        hold(key);
        for (int i = 0; i < n; ++i) {
            const double before = m.selected;
            steps(1);
            if (m.selected != before) at.push_back(i);
        }
        let_go(key);
        return at;
    }
};

TEST_F(StripMenuTest, HeldRightRepeatsAfter15Then10ThenEvery5AndStopsAtTheEnd) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.kind);
        fresh();
        StripMenu& m = awake(s);
        const std::vector<int> expected =
            s.entries > 5 ? std::vector<int>{0, 15, 25, 30, 35} : std::vector<int>{0};
        EXPECT_EQ(moves_while_held(m, kRight, 36), expected);
        // At the far end a held right moves nothing, plays nothing and keeps its delays.
        m.selected = s.entries - 1;
        hold(kRight);
        steps(1);
        const double delay = m.cooldownAmount;
        quiet();
        steps(20);
        let_go(kRight);
        EXPECT_DOUBLE_EQ(m.selected, s.entries - 1);
        EXPECT_DOUBLE_EQ(m.cooldownAmount, delay);
        EXPECT_FALSE(played(kSndMenuMove));
        // Releasing resets the delays.
        steps(1);
        EXPECT_DOUBLE_EQ(m.cooldownAmount, 15);
        EXPECT_DOUBLE_EQ(m.cooldown, 0);
    }
}

TEST_F(StripMenuTest, ATurnMovesAtOnceAndLeftWinsOverRight) {
    StripMenu& m = awake(kScreens[0]);
    m.selected = 10;
    hold(kRight);
    steps(3); // moved right at once, waiting now
    EXPECT_DOUBLE_EQ(m.selected, 11);
    hold(kLeft); // both held: left, a turn, at once
    steps(1);
    EXPECT_DOUBLE_EQ(m.selected, 10);
    EXPECT_DOUBLE_EQ(m.dirx, -1);
    let_go(kLeft); // right alone again: another turn, at once, then 15 steps
    EXPECT_EQ(moves_while_held(m, kRight, 16), (std::vector<int>{0, 15}));
    let_go(kRight);
}

TEST_F(StripMenuTest, RowsChangeOnceAndUpOnTopOrDownAtTheBottomAreSilent) {
    StripMenu& m = awake(kScreens[1]);
    quiet();
    tap(kUp);
    EXPECT_DOUBLE_EQ(m.selectedVer, 0);
    EXPECT_FALSE(played(kSndMenuMove));
    tap(kDown);
    EXPECT_DOUBLE_EQ(m.selectedVer, 1);
    EXPECT_TRUE(played(kSndMenuMove));
    quiet();
    tap(kDown);
    EXPECT_FALSE(played(kSndMenuMove));
    // The stick counts as pressed every step it is tilted; the row still changes once.
    input().pad_connect(0);
    input().axis(0, gp_axislv, -1);
    steps(5);
    input().axis(0, gp_axislv, 0);
    EXPECT_DOUBLE_EQ(m.selectedVer, 0);
}

TEST_F(StripMenuTest, IdleBeforeTheGreetingEndsWithoutInputOrCursor) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.kind);
        fresh();
        shop_room({placed(s.kind, s.x, 48)});
        StripMenu& m = s.menu();
        hold(kRight);
        bool cursor = false;
        for (const DrawCall& c : drawn_frame())
            cursor = cursor || (c.function == "draw_sprite" && c.args[0] == spr_fist_skin0);
        steps(5);
        let_go(kRight);
        EXPECT_DOUBLE_EQ(m.selected, 0);
        EXPECT_FALSE(cursor);
        EXPECT_FLOAT_EQ(s.screen().x, s.x); // no glide either
    }
}

// The greeting's last press closes the box; the screen wakes a step later and does not take it,
// though its entry is open (the board) or on sale with tings enough (the shops).
TEST_F(StripMenuTest, TheGreetingsClosingPressDoesNotAct) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.kind);
        fresh();
        shop_room({box_at(kHeroX - 16, kFloorY - 16, {{"SHOPKEEPER", "HELLO."}}, 12),
                   placed(s.kind, s.x, 48)});
        for (auto* i : with<oTransitionOut>())
            i->instance_destroy();
        global.shop_item[0] = 1;
        global.gamemode = 1;
        global.magician[0] = 1;
        global.tings = 5000;
        const double lives = global.lives;
        for (int i = 0; i < 40 && instance_number<oCS_Text>() > 0; ++i) {
            tap(vk_space);
            steps(5);
        }
        ASSERT_EQ(instance_number<oCS_Text>(), 0);
        EXPECT_DOUBLE_EQ(s.menu().active, 1);
        EXPECT_DOUBLE_EQ(global.tings, 5000);
        EXPECT_DOUBLE_EQ(global.lives, lives);
        EXPECT_EQ(instance_number<oTransitionIn>(), 0);
    }
}

TEST_F(StripMenuTest, NoConfirmWhileTheIrisCloses) {
    StripMenu& m = awake(kScreens[0]);
    m.selectedVer = 1;
    instance_create_layer<oTransitionIn>(0, 0, "Instances");
    quiet();
    tap(vk_space);
    EXPECT_EQ(instance_number<oTransitionIn>(), 1);
    EXPECT_FALSE(played(kSndMenuChoose));
}

TEST_F(StripMenuTest, The169ViewCentresTheLayoutAnd43LeavesTheView) {
    for (const Screen& s : kScreens) {
        for (double ratio : {1.0, 0.0}) {
            SCOPED_TRACE(std::string(s.kind) + (ratio > 0 ? " 16:9" : " 4:3"));
            fresh();
            shop_room({});
            global.aspectratio = ratio;
            camera_set_view_pos(view_camera0, 33, 0);
            instance_create_layer(s.x, 48, "Instances", KindRegistry::get().find(s.kind)->number);
            EXPECT_FLOAT_EQ(camera_get_view_x(view_camera0), ratio > 0 ? s.view_x : 33);
        }
    }
}

} // namespace
} // namespace kv::test
