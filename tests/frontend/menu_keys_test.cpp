// The menus' confirm and back presses.
#include "frontend/menu_keys.h"
#include "game/game_world.h"

namespace kv {
namespace {

using test::GameWorldTest;

class MenuKeysTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        start(3);
    }
    // Whether accept and escape answer in a step where `down` went down, `held` already down.
    std::pair<bool, bool> press(std::vector<int> down, std::vector<int> held = {}) {
        for (int k : held) input().key_down(k);
        steps(1);
        for (int k : down) input().key_down(k);
        steps(1);
        std::pair<bool, bool> answer = {key_menu_accept(), key_menu_escape()};
        for (int k : down) input().key_up(k);
        for (int k : held) input().key_up(k);
        steps(1);
        return answer;
    }
};

TEST_F(MenuKeysTest, ConfirmAndBackKeys) {
    EXPECT_EQ(press({vk_space}), std::make_pair(true, false));
    EXPECT_EQ(press({vk_enter}), std::make_pair(true, false));
    EXPECT_EQ(press({'Z'}), std::make_pair(true, false));  // the jump key
    EXPECT_EQ(press({vk_escape}), std::make_pair(false, true));
    EXPECT_EQ(press({'X'}), std::make_pair(false, true));  // the fist key
    EXPECT_EQ(press({'Q'}), std::make_pair(false, false));
    // The left Alt key held turns a confirmation off; the right one does not.
    EXPECT_EQ(press({vk_enter}, {vk_lalt}), std::make_pair(false, false));
    EXPECT_EQ(press({vk_space}, {vk_ralt}), std::make_pair(true, false));
    // Jump bound to Escape: both answer.
    global.key_jump = vk_escape;
    EXPECT_EQ(press({vk_escape}), std::make_pair(true, true));
}

TEST_F(MenuKeysTest, GamepadOfTheIndexInUse) {
    input().pad_connect(0);
    input().pad_connect(1);
    steps(1);
    global.gamepad_index = 1;
    auto buttons = [this](int pad, int button) {
        input().button_down(pad, button);
        steps(1);
        std::pair<bool, bool> answer = {key_menu_accept(), key_menu_escape()};
        input().button_up(pad, button);
        steps(1);
        return answer;
    };
    EXPECT_EQ(buttons(1, gp_face1), std::make_pair(true, false));
    EXPECT_EQ(buttons(1, gp_start), std::make_pair(true, false));
    EXPECT_EQ(buttons(1, gp_select), std::make_pair(true, false));
    EXPECT_EQ(buttons(1, gp_face2), std::make_pair(false, true));
    EXPECT_EQ(buttons(0, gp_face1), std::make_pair(false, false));
}

}  // namespace
}  // namespace kv
