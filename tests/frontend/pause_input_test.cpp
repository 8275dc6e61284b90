// The pause menu's step: held directions and their pacing, the cursor's wrap, captures of new
// bindings, left and right under a closing iris, the code page's characters and page 9's choice.
#include "ids/sounds.h"
#include "pause_fixture.h"
#include "story/transition.h"

namespace kv {
namespace {

using test::PauseTest;

class PauseInputTest : public PauseTest {
  protected:
    // Types character `c` with its key, for one step; the sounds of that step.
    std::vector<int> type(char c, int key) {
        return sounds_of([&] {
            input().char_typed(static_cast<char32_t>(c));
            input().key_down(key);
            steps(1);
            input().key_up(key);
        });
    }
    std::vector<int> tap_sounds(int key) {
        return sounds_of([&] { tap(key); });
    }
    std::vector<int> button_sounds(int button) {
        return sounds_of([&] {
            input().button_down(0, button);
            steps(1);
            input().button_up(0, button);
        });
    }
    void connect_pad() {
        input().pad_connect(0);
        steps(1);
        global.gamepad_index = 0;
    }
    void at(int page, int row) {
        menu()->menutype = page;
        menu()->menupos = row;
    }
};

TEST_F(PauseInputTest, HeldDirectionMovesAtOnceThenEveryTenStepsAndWraps) {
    open_in();
    steps(1);
    input().key_down(vk_down);
    std::vector<double> rows;
    for (int i = 0; i < 31; ++i) {
        steps(1);
        rows.push_back(menu()->menupos);
    }
    input().key_up(vk_down);
    // Moves in the first step and then every tenth: rows 1, 2, 3 and back to 0.
    EXPECT_DOUBLE_EQ(rows[0], 1);
    EXPECT_DOUBLE_EQ(rows[9], 1);
    EXPECT_DOUBLE_EQ(rows[10], 2);
    EXPECT_DOUBLE_EQ(rows[20], 3);
    EXPECT_DOUBLE_EQ(rows[29], 3);
    EXPECT_DOUBLE_EQ(rows[30], 0);
    steps(10);

    EXPECT_EQ(tap_sounds(vk_up), std::vector<int>{snd_vine});
    EXPECT_DOUBLE_EQ(menu()->menupos, 3) << "up from the first row wraps to the last";
    steps(10);
    // Up and down together: both apply, with two sounds.
    auto both = sounds_of([&] {
        input().key_down(vk_up);
        input().key_down(vk_down);
        steps(1);
        input().key_up(vk_up);
        input().key_up(vk_down);
    });
    EXPECT_EQ(both, (std::vector<int>{10, 10}));
    EXPECT_DOUBLE_EQ(menu()->menupos, 3);
}

TEST_F(PauseInputTest, EveryDirectionInput) {
    open_in();
    connect_pad();
    global.key_down = 'S';
    at(1, 2);
    press('S');
    EXPECT_DOUBLE_EQ(menu()->menupos, 3) << "the bound key";
    input().button_down(0, gp_padu);
    steps(1);
    input().button_up(0, gp_padu);
    steps(10);
    EXPECT_DOUBLE_EQ(menu()->menupos, 2) << "the pad";
    // The stick counts beyond half way, strictly.
    input().axis(0, gp_axislv, 0.5);
    steps(11);
    EXPECT_DOUBLE_EQ(menu()->menupos, 2);
    input().axis(0, gp_axislv, 0.50001);
    steps(1);
    EXPECT_DOUBLE_EQ(menu()->menupos, 2) << "within the tolerance of the threshold";
    input().axis(0, gp_axislv, 0.6);
    steps(1);
    input().axis(0, gp_axislv, 0);
    steps(10);
    EXPECT_DOUBLE_EQ(menu()->menupos, 3);
    // Left and right on the stick change a value.
    at(4, 3);
    global.talk_sounds = 0;
    input().axis(0, gp_axislh, -0.7);
    steps(1);
    input().axis(0, gp_axislh, 0);
    EXPECT_DOUBLE_EQ(global.talk_sounds, 2);
    steps(10);
    press(vk_right);
    EXPECT_DOUBLE_EQ(global.talk_sounds, 0);
}

TEST_F(PauseInputTest, ListPageMovesTheRowOfTheExtrasPage) {
    open_in();
    steps(1);
    at(9, 2);
    press(vk_up);
    EXPECT_DOUBLE_EQ(menu()->menupos, 1);
    press(vk_up);
    press(vk_up);
    EXPECT_DOUBLE_EQ(menu()->menupos, -1);
    press(vk_down);
    EXPECT_DOUBLE_EQ(menu()->menupos, 0);
}

TEST_F(PauseInputTest, KeyboardCaptureTakesAnyKeyOrIsAbandonedWithEscape) {
    open_in();
    steps(1);
    at(2, 4); // "JUMP"
    EXPECT_EQ(tap_sounds(vk_enter), std::vector<int>{snd_fist_powerups_pickup});
    EXPECT_DOUBLE_EQ(menu()->selecting, 1);
    // Nothing else runs meanwhile: not the cursor, not left and right.
    input().key_down(vk_down);
    steps(1);
    EXPECT_DOUBLE_EQ(menu()->menupos, 4);
    EXPECT_DOUBLE_EQ(menu()->selecting, 0) << "the arrow key was taken";
    EXPECT_DOUBLE_EQ(global.key_jump, vk_down);
    input().key_up(vk_down);
    steps(10);

    // Enter, or a key bound to another action, is taken too.
    tap(vk_space);
    EXPECT_EQ(tap_sounds(vk_enter), std::vector<int>{snd_health_powerups_power});
    EXPECT_DOUBLE_EQ(global.key_jump, vk_enter);
    steps(5);
    at(2, 0);
    tap(vk_space);
    EXPECT_EQ(tap_sounds('X'), std::vector<int>{snd_health_powerups_power});
    EXPECT_DOUBLE_EQ(global.key_left, 'X');
    EXPECT_DOUBLE_EQ(menu()->menutype, 2) << "the fist key did not go back";

    steps(5);
    tap(vk_space);
    EXPECT_EQ(tap_sounds(vk_escape), std::vector<int>{snd_hit});
    EXPECT_DOUBLE_EQ(menu()->selecting, 0);
    EXPECT_DOUBLE_EQ(global.key_left, 'X');
    EXPECT_DOUBLE_EQ(menu()->menutype, 2);
    EXPECT_TRUE(instance_exists<oPause>());
    // A confirmation on a binding row during a capture starts nothing more.
    at(2, 10);
    EXPECT_TRUE(tap_sounds(vk_space) == std::vector<int>{snd_knock})
        << "the reset row still resets";
}

TEST_F(PauseInputTest, GamepadCaptureTakesAnyButtonFaceTwoIncluded) {
    open_in();
    connect_pad();
    at(3, 5); // "FIST"
    EXPECT_EQ(button_sounds(gp_face1), std::vector<int>{snd_fist_powerups_pickup});
    EXPECT_DOUBLE_EQ(menu()->selecting, 1);
    // Keys and the buttons that do not count leave it waiting.
    tap('Q');
    input().button_down(0, gp_start);
    steps(1);
    input().button_up(0, gp_start);
    EXPECT_DOUBLE_EQ(menu()->selecting, 1);
    EXPECT_EQ(button_sounds(gp_face2), std::vector<int>{snd_health_powerups_power});
    EXPECT_DOUBLE_EQ(global.joystick_fist, gp_face2);
    EXPECT_DOUBLE_EQ(menu()->menutype, 3) << "face button 2 did not go back";

    at(3, 9);
    button_sounds(gp_face1);
    EXPECT_EQ(button_sounds(gp_shoulderlb), std::vector<int>{snd_health_powerups_power});
    EXPECT_DOUBLE_EQ(global.joystick_crouch_right, gp_shoulderlb);

    at(3, 2); // "UP" has no gamepad binding
    EXPECT_TRUE(button_sounds(gp_face1).empty());
    EXPECT_DOUBLE_EQ(menu()->selecting, 0);

    at(3, 4);
    button_sounds(gp_face1);
    EXPECT_EQ(tap_sounds(vk_escape), std::vector<int>{snd_hit});
    EXPECT_DOUBLE_EQ(global.joystick_jump, gp_face1);
    EXPECT_DOUBLE_EQ(menu()->selecting, 0);
}

TEST_F(PauseInputTest, WhileAnIrisClosesOnlyLeftAndRightAreTaken) {
    open_in();
    steps(1);
    at(4, 3);
    global.talk_sounds = 0;
    transition_in(kLevel);
    press(vk_right);
    EXPECT_DOUBLE_EQ(global.talk_sounds, 1);
    press(vk_down);
    EXPECT_DOUBLE_EQ(menu()->menupos, 3);
    tap(vk_enter);
    tap(vk_escape);
    EXPECT_DOUBLE_EQ(menu()->menutype, 4);
    EXPECT_DOUBLE_EQ(menu()->menupos, 3);
}

TEST_F(PauseInputTest, TypedCodeWithItsResultAndTheBlink) {
    open_in();
    steps(1);
    at(8, 4);
    tap(vk_enter);
    ASSERT_DOUBLE_EQ(menu()->menutype, 10);
    const std::pair<char, int> keys[] = {{'Q', 'Q'}, {'o', 'O'}, {'M', 'M'}, {'B', 'B'},
                                         {'U', 'U'}, {'T', 'T'}, {'E', 'E'}};
    for (const auto& [c, key] : keys)
        EXPECT_EQ(type(c, key), std::vector<int>{snd_fist_powerups_pickup}) << c;
    EXPECT_EQ(menu()->code, (std::array<std::string, 8>{"Q", "O", "M", "B", "U", "T", "E", "-"}));
    EXPECT_DOUBLE_EQ(menu()->codeindex, 7);
    // A key that types nothing new enters the last character typed, when there is one.
    EXPECT_TRUE(tap_sounds(vk_home).empty()) << "the last character was taken";
    steps(20);
    // The fist key types its letter; the eighth character checks the code.
    global.lives = 3;
    EXPECT_EQ(type('x', 'X'), (std::vector<int>{26, 25}));
    EXPECT_DOUBLE_EQ(global.lives, 99);
    EXPECT_DOUBLE_EQ(menu()->menutype, 10);
    EXPECT_EQ(menu()->coderesult, "99 LIVES ACQUIRED!");
    EXPECT_DOUBLE_EQ(menu()->cancode, 0);
    EXPECT_DOUBLE_EQ(menu()->codeindex, 0);

    // The place shows for ten steps, then blinks 20 hidden, 20 shown, until the result ends.
    std::vector<double> flash;
    for (int i = 0; i < 100; ++i) {
        flash.push_back(menu()->flash);
        steps(1);
    }
    EXPECT_DOUBLE_EQ(flash[9], 1);
    EXPECT_DOUBLE_EQ(flash[10], 0);
    EXPECT_DOUBLE_EQ(flash[29], 0);
    EXPECT_DOUBLE_EQ(flash[30], 1);
    EXPECT_DOUBLE_EQ(flash[49], 1);
    EXPECT_DOUBLE_EQ(flash[50], 0);
    // Back and typing do nothing while the result shows; after 100 steps the extras page returns.
    EXPECT_DOUBLE_EQ(menu()->menutype, 8);
    EXPECT_DOUBLE_EQ(menu()->menupos, 4);
    EXPECT_EQ(menu()->code, (std::array<std::string, 8>{"-", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(menu()->coderesult, "");
    EXPECT_DOUBLE_EQ(menu()->codecorrect, 0);
    EXPECT_EQ(menu()->alarm[2], -1);
}

TEST_F(PauseInputTest, ResultShowsForExactlyAHundredSteps) {
    open_in();
    steps(1);
    input().char_typed('a'); // typed before the code page opened
    at(8, 4);
    tap(vk_enter);
    EXPECT_EQ(tap_sounds(vk_home), std::vector<int>{snd_fist_powerups_pickup})
        << "a key that types nothing enters it";
    EXPECT_EQ(menu()->code[0], "A");
    for (int i = 0; i < 6; ++i)
        type('A', 'A');
    EXPECT_EQ(type('A', 'A'), (std::vector<int>{26, 4}));
    EXPECT_EQ(menu()->coderesult, "CODE WRONG!");
    steps(97);
    type('B', 'B');
    tap(vk_escape);
    EXPECT_DOUBLE_EQ(menu()->menutype, 10) << "99 steps on";
    steps(1);
    EXPECT_DOUBLE_EQ(menu()->menutype, 8) << "left by the alarm alone";
    EXPECT_EQ(menu()->code[0], "-");
}

TEST_F(PauseInputTest, PadOffersAndEntersCharacters) {
    open_in();
    connect_pad();
    at(8, 4);
    button_sounds(gp_face1);
    ASSERT_DOUBLE_EQ(menu()->menutype, 10);
    keyboard_lastchar_set("");
    EXPECT_EQ(button_sounds(gp_padd), std::vector<int>{snd_vine});
    EXPECT_DOUBLE_EQ(menu()->letterindex, 37) << "down from A offers !";
    steps(10);
    button_sounds(gp_padu);
    EXPECT_DOUBLE_EQ(menu()->letterindex, 0) << "up from ! offers A";
    steps(10);
    button_sounds(gp_padu);
    steps(10);
    EXPECT_EQ(button_sounds(gp_face1), std::vector<int>{snd_fist_powerups_pickup});
    EXPECT_EQ(menu()->code[0], "B");
    EXPECT_DOUBLE_EQ(menu()->letterindex, 0);
    // Back does nothing on the code page.
    button_sounds(gp_face2);
    EXPECT_DOUBLE_EQ(menu()->menutype, 10);
}

TEST_F(PauseInputTest, ListPageChoosesUnlockedSkinsAndClampsADamagedIndex) {
    open_in();
    steps(1);
    global.skin = 57; // from a damaged save
    global.unlock_skin.fill(0);
    at(8, 0);
    tap(vk_enter);
    ASSERT_DOUBLE_EQ(menu()->menutype, 9);
    EXPECT_DOUBLE_EQ(menu()->skinselection, 23);
    EXPECT_EQ(tap_sounds(vk_enter), std::vector<int>{snd_hit}) << "locked";
    EXPECT_DOUBLE_EQ(menu()->menutype, 9);
    EXPECT_DOUBLE_EQ(global.skin, 57);
    global.unlock_skin[23] = 1;
    EXPECT_EQ(tap_sounds(vk_enter), std::vector<int>{snd_confirm});
    EXPECT_DOUBLE_EQ(global.skin, 23);
    EXPECT_DOUBLE_EQ(menu()->menutype, 8);

    global.unlock_gnatrix = {1, 0, 1, 0, 0};
    at(8, 1);
    tap(vk_enter);
    press(vk_right);
    EXPECT_EQ(tap_sounds(vk_enter), std::vector<int>{snd_hit});
    press(vk_right);
    tap(vk_enter);
    EXPECT_DOUBLE_EQ(global.skingnat, 2);

    at(8, 3); // the achievements: accept and back both return
    tap(vk_enter);
    EXPECT_DOUBLE_EQ(menu()->skinmenu, 3);
    EXPECT_EQ(tap_sounds(vk_enter), std::vector<int>{snd_confirm});
    EXPECT_DOUBLE_EQ(menu()->menutype, 8);
    at(8, 2);
    tap(vk_enter);
    EXPECT_EQ(tap_sounds(vk_escape), std::vector<int>{snd_confirm});
    EXPECT_DOUBLE_EQ(menu()->menutype, 8);
    EXPECT_DOUBLE_EQ(menu()->menupos, 2);
}

TEST_F(PauseInputTest, BackdropTurnsUnlessMenusAreStill) {
    open_in();
    steps(1);
    EXPECT_DOUBLE_EQ(menu()->rotate, -0.5);
    menu()->rotate = -359.5;
    steps(1);
    EXPECT_DOUBLE_EQ(menu()->rotate, 0);
    global.animated_menus = 0;
    menu()->rotate = -40;
    steps(1);
    EXPECT_DOUBLE_EQ(menu()->rotate, 0);
}

} // namespace
} // namespace kv
