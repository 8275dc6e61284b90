// The menus' input scripts: key names, button icon frames, confirm and back presses, the first
// button pressed.
#include "core/menu_keys.h"
#include "game/game_world.h"

namespace kv {
namespace {

using test::GameWorldTest;

// Fixture for the menu input scripts. Since they answer about presses in the current step, the
// tests control exactly in which step a key or button goes down.
class MenuKeysTest : public GameWorldTest {
  protected:
    // The base fixture has to be set up first, since start needs the world it makes.
    void SetUp() override {
        GameWorldTest::SetUp();
        start(3);
    }
    // Whether accept and escape answer in a step where `down` went down, `held` already down.
    std::pair<bool, bool> press(std::vector<int> down, std::vector<int> held = {}) {
        // Held keys go down one step ahead, so that in the step under test they are down but no
        // longer newly pressed.
        for (int k : held)
            input().key_down(k);
        steps(1);
        for (int k : down)
            input().key_down(k);
        steps(1);
        // The answers are read before the keys come up, while the step of the press is still the
        // current one.
        std::pair<bool, bool> answer = {key_menu_accept(), key_menu_escape()};
        for (int k : down)
            input().key_up(k);
        for (int k : held)
            input().key_up(k);
        // A step after the release lets the next call with the same key count as a new press.
        steps(1);
        return answer;
    }
};

TEST_F(MenuKeysTest, ConfirmAndBackKeys) {
    EXPECT_EQ(press({vk_space}), std::make_pair(true, false));
    EXPECT_EQ(press({vk_enter}), std::make_pair(true, false));
    EXPECT_EQ(press({'Z'}), std::make_pair(true, false)); // the jump key
    EXPECT_EQ(press({vk_escape}), std::make_pair(false, true));
    EXPECT_EQ(press({'X'}), std::make_pair(false, true)); // the fist key
    EXPECT_EQ(press({'Q'}), std::make_pair(false, false));
    // The left Alt key held turns a confirmation off; the right one does not.
    EXPECT_EQ(press({vk_enter}, {vk_lalt}), std::make_pair(false, false));
    EXPECT_EQ(press({vk_space}, {vk_ralt}), std::make_pair(true, false));
    // Jump bound to Escape: both answer.
    global.key_jump = vk_escape;
    EXPECT_EQ(press({vk_escape}), std::make_pair(true, true));
}

// Connects two pads and puts the second in use, so that a button on the first shows whether the
// index is respected.
TEST_F(MenuKeysTest, GamepadOfTheIndexInUse) {
    input().pad_connect(0);
    input().pad_connect(1);
    steps(1);
    global.gamepad_index = 1;
    // Works like press above for one button of one pad: down, a step, the answers, up, and a step
    // to clear the release.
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
    // Pad 0 is connected as well, but its confirm button is ignored while the index is 1.
    EXPECT_EQ(buttons(0, gp_face1), std::make_pair(false, false));
}

TEST(KeyNames, NamedCodesAndEverythingElse) {
    const std::pair<double, const char*> cases[] = {
        {8, "BACKSPACE"},
        {9, "TAB"},
        {13, "ENTER"},
        {16, "SHIFT"},
        {32, "SPACE"},
        {33, "PAGEUP"},
        {34, "PAGEDOWN"},
        {35, "END"},
        {36, "HOME"},
        {37, "LEFT ARROW"},
        {38, "UP ARROW"},
        {39, "RIGHT ARROW"},
        {40, "DOWN ARROW"},
        {45, "INSERT"},
        {46, "DELETE"},
        {48, "0"},
        {57, "9"},
        {65, "A"},
        {77, "M"},
        {90, "Z"},
        {96, "NUM0"},
        {105, "NUM9"},
        {106, "MULTIPLY"},
        {107, "ADD"},
        {109, "SUBSTRACT"},
        {110, "DECIMAL"},
        {111, "DIVIDE"},
        {112, "F1"},
        {123, "F12"},
        {162, "LEFT CTRL"},
        {163, "RIGHT CTRL"},
        {164, "LEFT ALT"},
        {165, "RIGHT ALT"},
        // Neighbours of the named runs, the plain modifier codes, Escape and fractions.
        {7, "???"},
        {17, "???"},
        {18, "???"},
        {27, "???"},
        {47, "???"},
        {58, "???"},
        {64, "???"},
        {91, "???"},
        {95, "???"},
        {108, "???"},
        {124, "???"},
        {160, "???"},
        {161, "???"},
        {166, "???"},
        {0, "???"},
        {-1, "???"},
        {37.5, "???"},
        {65.000001, "A"},
        {65.0001, "???"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(keycode_get_name(code), name) << code;
    // Every code of the runs has its name.
    for (int c = 0; c <= 9; ++c) {
        // Digits run from 48 and the number pad from 96, so for c = 7 the codes are 55 for "7" and
        // 103 for "NUM7".
        EXPECT_EQ(keycode_get_name(48 + c), std::to_string(c));
        EXPECT_EQ(keycode_get_name(96 + c), "NUM" + std::to_string(c));
    }
    for (int c = 0; c < 26; ++c)
        EXPECT_EQ(keycode_get_name(65 + c), std::string(1, static_cast<char>('A' + c)));
    // The function keys start at 112, hence 111 + c with c counted from 1: F5 is 116.
    for (int c = 1; c <= 12; ++c)
        EXPECT_EQ(keycode_get_name(111 + c), "F" + std::to_string(c));
}

TEST(ButtonIcons, FramesOfTheBoundButtons) {
    // Buttons without an icon of their own give frame 0, the same as gp_face1, so a result of 0
    // does not tell the two apart. A code between two buttons, such as 32774.5, gives 0 as well.
    const std::pair<double, double> cases[] = {
        {gp_face1, 0},     {gp_face2, 1},      {gp_face3, 2},     {gp_face4, 3},
        {gp_shoulderl, 4}, {gp_shoulderlb, 5}, {gp_shoulderr, 6}, {gp_shoulderrb, 7},
        {gp_select, 0},    {gp_start, 0},      {gp_padu, 0},      {65, 0},
        {32774.5, 0},
    };
    for (const auto& [button, frame] : cases)
        EXPECT_DOUBLE_EQ(gamepad_get_name(button), frame) << button;
}

// Several buttons may go down in one step, yet one value is returned. The cases pin the order in
// which the buttons are tried, and which of them are not tried.
TEST_F(MenuKeysTest, AnyButtonTakesTheFirstInItsOrder) {
    EXPECT_EQ(gamepad_button_anykey(), -1) << "no pad";
    input().pad_connect(0);
    steps(1);
    global.gamepad_index = 0;
    // Buttons pressed together in one step, and the one taken.
    const std::pair<std::vector<int>, int> cases[] = {
        {{gp_face1, gp_face2}, gp_face1},
        {{gp_face4, gp_face3}, gp_face3},
        {{gp_shoulderr, gp_shoulderlb}, gp_shoulderlb},
        {{gp_shoulderrb, gp_shoulderr}, gp_shoulderr},
        {{gp_shoulderrb}, gp_shoulderrb},
        {{gp_face2}, gp_face2},
        {{gp_select, gp_start, gp_stickl, gp_stickr, gp_padu, gp_padd, gp_padl, gp_padr}, -1},
    };
    // Some pairs are listed with the expected button second: the answer follows the script's own
    // order and not the order in which the buttons were set down. Start, select, the sticks and
    // the d-pad together still give -1.
    for (const auto& [buttons, expected] : cases) {
        for (int b : buttons)
            input().button_down(0, b);
        steps(1);
        EXPECT_EQ(gamepad_button_anykey(), expected);
        // Asking does not use the press up, so two callers in the same step get the same button.
        EXPECT_EQ(gamepad_button_anykey(), expected) << "the same answer within a step";
        // The buttons stay down for another step, in which they are no longer new and the answer
        // falls back to -1.
        steps(1);
        EXPECT_EQ(gamepad_button_anykey(), -1) << "held, not pressed";
        for (int b : buttons)
            input().button_up(0, b);
        // The release needs a step of its own, or a button used again in the next case would not
        // count as newly pressed.
        steps(1);
    }
    // The pad in use is another one.
    input().button_down(0, gp_face1);
    // The index is moved before the step, so the press on pad 0 takes place while pad 3, which is
    // not connected, is the one in use.
    global.gamepad_index = 3;
    steps(1);
    EXPECT_EQ(gamepad_button_anykey(), -1);
}

} // namespace
} // namespace kv
