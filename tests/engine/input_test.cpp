/*
 * Drives an Input by hand or from a text script and checks what it answers after each poll.
 * Changes such as key_down or pad_connect wait until poll() latches them, and the queries then
 * give the same answers until the next poll. A script parses into a list of changes sorted by
 * step, and apply() feeds one step's changes in just before that step's poll. The recording test
 * closes the loop: a live session is saved as script text, loaded, and replayed into a fresh Input
 * with its states compared step by step. The last test uses the shared input() and the free
 * functions instead of its own object, so it resets that object before and after.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_script.h"

namespace kv {
namespace {

// Parses text that a test expects to be valid. The message after << is evaluated only when the
// check fails, so errors.front() is never reached with an empty list.
InputScript script(const std::string& text) {
    std::vector<std::string> errors;
    InputScript s = InputScript::parse(text, "test.txt", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return s;
}

// One step as the world runs it: the script's changes, then the poll.
void run_step(Input& in, const InputScript& s, int step) {
    // Applying first matters: a change fed in after the poll would show up one step late.
    s.apply(step, in);
    in.poll();
}

// The three answers are independent, since a key can be pressed and released within one step
// without being held at its end. The defaulted comparison lets EXPECT_EQ check all three at once.
struct KeyState {
    bool held, pressed, released;
    bool operator==(const KeyState&) const = default;
};

KeyState key_state(const Input& in, int key) {
    return {in.keyboard_check(key), in.keyboard_check_pressed(key),
            in.keyboard_check_released(key)};
}

TEST(Input, KeyHeldThreeStepsIsPressedOnceHeldEachStepReleasedOnce) {
    Input in;
    InputScript s = script("10 down right\n13 up right\n");
    const std::vector<KeyState> expected = {
        {false, false, false}, // step 9
        {true, true, false},   // 10
        {true, false, false},  // 11
        {true, false, false},  // 12
        {false, false, true},  // 13
        {false, false, false}, // 14
    };
    // Steps 1 to 8 are polled with no change due, so step 9 also shows that the script's change at
    // 10 does not come early.
    for (int step = 1; step < 9; ++step)
        run_step(in, s, step);
    for (int step = 9; step < 15; ++step) {
        run_step(in, s, step);
        // The table starts at step 9, so step 10 reads expected[1] and step 14 reads expected[5].
        EXPECT_EQ(key_state(in, vk_right), expected[step - 9]) << "step " << step;
    }
}

TEST(Input, ChangesAfterThePollWaitForTheNextStep) {
    Input in;
    in.poll();
    in.key_down(vk_space);
    in.pad_connect(0);
    EXPECT_FALSE(in.keyboard_check(vk_space));
    EXPECT_FALSE(in.keyboard_check_pressed(vk_space));
    EXPECT_FALSE(in.gamepad_is_connected(0));
    // The pad's event waits for the poll just as its connected state does.
    EXPECT_TRUE(in.take_async_events().empty());
    in.poll();
    EXPECT_TRUE(in.keyboard_check_pressed(vk_space));
    EXPECT_TRUE(in.gamepad_is_connected(0));
}

TEST(Input, TapBetweenTwoPollsIsPressedAndReleasedOnceButNotHeld) {
    Input in;
    InputScript s = script("5 down z\n5 up z\n");
    for (int step = 1; step <= 5; ++step)
        run_step(in, s, step);
    // The script's lower-case z is the key code 'Z'. Both changes fall on step 5, so one poll has
    // to report both edges although the key ends up.
    EXPECT_EQ(key_state(in, 'Z'), (KeyState{false, true, true}));
    // The edges last for one poll: with nothing new at step 6, all three answers go back to false.
    run_step(in, s, 6);
    EXPECT_EQ(key_state(in, 'Z'), (KeyState{false, false, false}));
}

// The key is held at both polls, so comparing the held state alone would show no change. The edges
// have to come from the changes that arrived in between.
TEST(Input, LetGoAndPressedAgainBetweenPollsIsReleasedAndPressedAndHeld) {
    Input in;
    in.key_down('X');
    in.poll();
    in.key_up('X');
    in.key_down('X');
    in.poll();
    EXPECT_EQ(key_state(in, 'X'), (KeyState{true, true, true}));
}

TEST(Input, AnyKeyIsPressedForEachNewKeyAndHeldWhileOneIs) {
    Input in;
    in.key_down('Z');
    in.poll();
    EXPECT_EQ(key_state(in, vk_anykey), (KeyState{true, true, false}));
    in.poll();
    EXPECT_EQ(key_state(in, vk_anykey), (KeyState{true, false, false}));
    in.key_down('X'); // a second key while the first is held is a new press
    in.poll();
    EXPECT_EQ(key_state(in, vk_anykey), (KeyState{true, true, false}));
    in.key_up('Z');
    in.poll();
    // X is still down, so the any-key code is held and released at once. It reports each key's
    // release, not only the last one's.
    EXPECT_EQ(key_state(in, vk_anykey), (KeyState{true, false, true}));
    in.key_up('X');
    in.poll();
    EXPECT_EQ(key_state(in, vk_anykey), (KeyState{false, false, true}));
}

// Unlike vk_anykey, a plain modifier acts as one key: it is pressed when the first side goes down
// and released when the last side comes up. The side codes keep their own edges throughout.
TEST(Input, PlainModifierAnswersForEitherSideAndSidesStayApart) {
    struct Case {
        int plain, left, right;
    };
    for (Case c : {Case{vk_shift, vk_lshift, vk_rshift}, Case{vk_control, vk_lcontrol, vk_rcontrol},
                   Case{vk_alt, vk_lalt, vk_ralt}}) {
        SCOPED_TRACE(c.plain);
        Input in;
        in.key_down(c.left);
        in.poll();
        EXPECT_EQ(key_state(in, c.plain), (KeyState{true, true, false}));
        EXPECT_TRUE(in.keyboard_check(c.left));
        EXPECT_FALSE(in.keyboard_check(c.right));
        in.key_down(c.right); // both held: no new press of the plain code
        in.poll();
        EXPECT_EQ(key_state(in, c.plain), (KeyState{true, false, false}));
        EXPECT_TRUE(in.keyboard_check_pressed(c.right));
        in.key_up(c.left); // the right one still holds it
        in.poll();
        EXPECT_EQ(key_state(in, c.plain), (KeyState{true, false, false}));
        EXPECT_TRUE(in.keyboard_check_released(c.left));
        in.key_up(c.right);
        in.poll();
        EXPECT_EQ(key_state(in, c.plain), (KeyState{false, false, true}));
        // The plain code is no key of its own.
        in.key_down(c.plain);
        in.poll();
        // Feeding in the plain code leaves it unheld, so its state comes only from the left and
        // right keys.
        EXPECT_FALSE(in.keyboard_check(c.plain));
    }
}

TEST(Input, LastKeyAndLastCharStayUntilReplaced) {
    Input in;
    EXPECT_EQ(in.keyboard_lastkey(), 0);
    in.key_down('Q');
    in.char_typed('q');
    in.poll();
    in.key_up('Q');
    in.poll();
    EXPECT_EQ(in.keyboard_lastkey(), 'Q');
    EXPECT_EQ(in.keyboard_lastchar(), "q");
    // Q was let go two polls after its character was typed and both values still stood. Clearing
    // the character must likewise survive a poll that brings no new one.
    in.keyboard_lastchar_set("");
    in.poll();
    EXPECT_EQ(in.keyboard_lastchar(), ""); // a cleared character stays cleared
    in.char_typed(U'\u00e9');
    in.key_down(vk_lshift);
    in.poll();
    // The character is kept as UTF-8: U+00E9 becomes the two bytes C3 A9.
    EXPECT_EQ(in.keyboard_lastchar(), "\xc3\xa9");
    EXPECT_EQ(in.keyboard_lastkey(), vk_shift); // either Shift key reports the plain code
    in.key_down(vk_rcontrol);
    in.poll();
    EXPECT_EQ(in.keyboard_lastkey(), vk_rcontrol); // Control and Alt report their side
}

TEST(Input, AbsentPadGivesZeroEverywhere) {
    Input in;
    in.button_down(0, gp_face1); // no pad yet: ignored
    in.pad_connect(0);
    in.poll();
    // The press made before the pad was connected must not be kept and delivered once it is.
    EXPECT_EQ(in.gamepad_button_check(0, gp_face1), 0);
    in.button_down(0, gp_face1);
    in.axis(0, gp_axislh, -1);
    in.poll();
    EXPECT_EQ(in.gamepad_button_check(0, gp_face1), 1);
    EXPECT_EQ(in.gamepad_button_check_pressed(0, gp_face1), 1);
    EXPECT_EQ(in.gamepad_axis_value(0, gp_axislh), -1);
    // Pad 1 is a usable index with nothing connected, while -1 and 1000 are no pad at all. All of
    // them must answer zero in the same way.
    for (int pad : {1, -1, kMaxPads, 1000}) {
        EXPECT_FALSE(in.gamepad_is_connected(pad));
        EXPECT_EQ(in.gamepad_button_check(pad, gp_face1), 0);
        EXPECT_EQ(in.gamepad_button_check_pressed(pad, gp_face1), 0);
        EXPECT_EQ(in.gamepad_axis_value(pad, gp_axislh), 0);
    }
    // Lost while held: nothing answers, and nothing is stuck down when it comes back.
    in.pad_disconnect(0);
    in.poll();
    EXPECT_FALSE(in.gamepad_is_connected(0));
    EXPECT_EQ(in.gamepad_button_check(0, gp_face1), 0);
    // Losing the pad is not a release: the button was held at the last poll, yet no released edge
    // is given.
    EXPECT_EQ(in.gamepad_button_check_released(0, gp_face1), 0);
    EXPECT_EQ(in.gamepad_axis_value(0, gp_axislh), 0);
    in.pad_connect(0);
    in.poll();
    EXPECT_EQ(in.gamepad_button_check(0, gp_face1), 0);
    // The axis stood at -1 when the pad went, so a zero here shows that reconnecting starts from a
    // neutral state.
    EXPECT_EQ(in.gamepad_axis_value(0, gp_axislh), 0);
}

TEST(Input, PadEventsQueueAtThePollInOrder) {
    Input in;
    in.pad_connect(2);
    in.pad_connect(2); // already there: no second event
    in.poll();
    in.pad_disconnect(2);
    in.poll();
    // The events of both polls are still queued, because polling adds to the queue and only taking
    // empties it. The second take below finds nothing.
    auto events = in.take_async_events();
    // An ASSERT rather than an EXPECT, since the lines below index into the list.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event_type, "gamepad discovered");
    EXPECT_EQ(events[0].pad_index, 2);
    EXPECT_EQ(events[1].event_type, "gamepad lost");
    EXPECT_EQ(events[1].pad_index, 2);
    EXPECT_TRUE(in.take_async_events().empty());
}

// Small values are not flattened to zero, and 0.5 and 0.5001 stay distinct, so a caller testing
// for more than 0.5 gets the answer it expects.
TEST(Input, AxisValuesReachTheCallerUnroundedSoThresholdsAreItsOwn) {
    Input in;
    in.pad_connect(0);
    for (double v : {0.5, 0.5001, -0.5, -0.25}) {
        in.axis(0, gp_axislv, v);
        in.poll();
        EXPECT_EQ(in.gamepad_axis_value(0, gp_axislv), v);
    }
    // Only the range is enforced: 3 is brought down to 1.
    in.axis(0, gp_axislv, 3);
    in.poll();
    EXPECT_EQ(in.gamepad_axis_value(0, gp_axislv), 1);
    EXPECT_EQ(in.gamepad_button_check(0, gp_axislv), 0); // an axis is no button
}

TEST(InputScript, NamesAndCodesReadTheSame) {
    InputScript s = script("# comment line\n"
                           "  1 down Z   # trailing comment\n"
                           "1 down 90\n"
                           "2 up escape\n"
                           "3 down digit2\n"
                           "4 char a\n"
                           "4 char U+0020\n"
                           "5 pad 1 connect\n"
                           "6 button 1 face1 down\n"
                           "6 button 1 32778 up\n"
                           "7 axis 1 axislh -0.75\n"
                           "8 pad 1 disconnect\n");
    using K = InputChange::Kind;
    // One expected change. Fields that a kind does not use are zero, so a key change has pad 0 and
    // value 0, and a pad change has code 0.
    struct Want {
        int step;
        K kind;
        int pad, code;
        double value;
    };
    // Names and numbers must meet in the same codes: Z and 90 are both 90, escape is 27, digit2 is
    // 50, the character '2', and button 32778 is gp_start.
    const std::vector<Want> want = {
        {1, K::KeyDown, 0, 90, 0},        {1, K::KeyDown, 0, 90, 0},
        {2, K::KeyUp, 0, 27, 0},          {3, K::KeyDown, 0, 50, 0},
        {4, K::Char, 0, 'a', 0},          {4, K::Char, 0, ' ', 0},
        {5, K::PadConnect, 1, 0, 0},      {6, K::ButtonDown, 1, gp_face1, 0},
        {6, K::ButtonUp, 1, gp_start, 0}, {7, K::Axis, 1, gp_axislh, -0.75},
        {8, K::PadDisconnect, 1, 0, 0},
    };
    ASSERT_EQ(s.changes().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const InputChange& c = s.changes()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(c.step, want[i].step);
        EXPECT_EQ(c.kind, want[i].kind);
        EXPECT_EQ(c.pad, want[i].pad);
        EXPECT_EQ(c.code, want[i].code);
        EXPECT_EQ(c.value, want[i].value);
    }
}

// The sort by step has to be stable. The four lines come out as 10 down z, 10 up x, 20 down x, 20
// up z; swapping lines within a step could turn a press followed by a release into the reverse.
TEST(InputScript, LinesOutOfStepOrderApplyAtTheirStepInFileOrder) {
    InputScript s = script("20 down x\n10 down z\n20 up z\n10 up x\n");
    ASSERT_EQ(s.changes().size(), 4u);
    EXPECT_EQ(s.changes()[0].step, 10);
    EXPECT_EQ(s.changes()[0].code, 'Z');
    EXPECT_EQ(s.changes()[1].code, 'X'); // "10 up x" keeps its place after "10 down z"
    EXPECT_EQ(s.changes()[2].step, 20);
    EXPECT_EQ(s.changes()[2].code, 'X');
}

TEST(InputScript, ABadLineIsAnErrorNamingItsLineAndRefusesTheScript) {
    struct Case {
        std::string line, message;
    };
    // Some cases sit on particular edges. A step of 0 reads as a number but is too early, while -3
    // is not accepted as a number at all. U+D800 is a surrogate, not a character. nan compares
    // false with both limits, so it needs more than a test for being too small or too large. A
    // script's 1.5 is refused, although Input itself limits an axis value.
    const std::vector<Case> cases = {
        {"x down z", "the step must be a whole number"},
        {"0 down z", "the first step is 1"},
        {"-3 down z", "the step must be a whole number"},
        {"4", "a step needs a change after it"},
        {"4 press z", "unknown change 'press'"},
        {"4 down", "expected '<step> down|up <key>'"},
        {"4 down z x", "expected '<step> down|up <key>'"},
        {"4 down nokey", "unknown key 'nokey'"},
        {"4 down 1", "unknown key '1'"},
        {"4 down 300", "unknown key '300'"},
        {"4 down shift", "name the key itself"},
        {"4 char ab", "a character is one visible ASCII character"},
        {"4 char U+D800", "a character is one visible ASCII character"},
        {"4 pad 12 connect", "the gamepad must be 0 to 11"},
        {"4 pad 0 plug", "a pad is 'connect' or 'disconnect'"},
        {"4 button 0 axislh down", "unknown button 'axislh'"},
        {"4 button 0 face1 pressed", "a button goes 'down' or 'up'"},
        {"4 axis 0 face1 0.5", "unknown axis 'face1'"},
        {"4 axis 0 axislh 1.5", "an axis position must be a number from -1 to 1"},
        {"4 axis 0 axislh nan", "an axis position must be a number from -1 to 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> errors;
        // Reading stops at the first bad line: the second is not reported.
        InputScript s = InputScript::parse(
            "# header\n1 down z\n" + c.line + "\n5 up z\n" + c.line + "\n", "run.txt", errors);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("run.txt:3: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_TRUE(s.changes().empty());
    }
}

TEST(InputScript, AFileThatCannotBeReadIsAnErrorAndAnEmptyScript) {
    // /dev/zero can be opened but has no end, so it must be refused by its file type and not by
    // reading it through.
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/dir/input.txt", "/nonexistent/dir/input.txt: cannot be read"},
        {"/tmp", "/tmp: is not a regular file"},
        {"/dev/zero", "/dev/zero: is not a regular file"},
    };
    for (const auto& [path, message] : cases) {
        std::vector<std::string> errors;
        InputScript s = InputScript::load(path, errors);
        ASSERT_EQ(errors.size(), 1u) << path;
        // Only the start of the message is compared, which leaves room for further detail after
        // it.
        EXPECT_EQ(errors[0].rfind(message, 0), 0u) << errors[0];
        EXPECT_TRUE(s.changes().empty());
    }
}

// Everything a step can ask of the input, as text.
std::string snapshot(const Input& in) {
    std::string out;
    // The list mixes keys the session uses with vk_left, which it never touches, and includes the
    // combined codes whose edges depend on several keys.
    for (int key :
         {vk_anykey, vk_shift, vk_lshift, vk_rshift, vk_left, vk_right, int('Z'), int('X')}) {
        KeyState k = key_state(in, key);
        out +=
            std::to_string(k.held) + std::to_string(k.pressed) + std::to_string(k.released) + " ";
    }
    out += std::to_string(in.keyboard_lastkey()) + " '" + in.keyboard_lastchar() + "' ";
    // These are the two pads the recorded session connects.
    for (int pad : {0, 1}) {
        out += std::to_string(in.gamepad_is_connected(pad));
        for (int b : {gp_face1, gp_start})
            out += " " + std::to_string(in.gamepad_button_check(pad, b)) +
                   std::to_string(in.gamepad_button_check_pressed(pad, b)) +
                   std::to_string(in.gamepad_button_check_released(pad, b));
        // std::to_string writes six decimals, so 0.1 + 0.2 appears as 0.300000.
        out += " " + std::to_string(in.gamepad_axis_value(pad, gp_axislh)) + " ";
    }
    return out;
}

TEST(InputScript, RecordingReplaysToTheSameStatesStepByStep) {
    // The last change comes at step 9, so the steps after it check that the replay also stays
    // quiet.
    constexpr int kSteps = 12;
    // What arrives before each step's poll in the live session.
    auto feed = [](Input& in, int step) {
        switch (step) {
        case 1:
            in.key_down(vk_lshift);
            in.key_down('Z');
            in.char_typed('Z');
            break;
        case 2:
            in.key_down(vk_rshift);
            in.pad_connect(1);
            break;
        case 3:
            in.key_up(vk_lshift);
            in.button_down(1, gp_face1);
            // This sum is not exactly 0.3 in binary, which gives the recording a value with a long
            // decimal form.
            in.axis(1, gp_axislh, 0.1 + 0.2);
            break;
        case 4:
            in.key_down(vk_right);
            in.key_up(vk_right);
            // A space separates words in a script and # begins a comment, so both characters must
            // be written in a form that reads back as a character.
            in.char_typed(' ');
            in.char_typed('#');
            break;
        case 5:
            // Release and press fall in the same step, so their order must survive the recording:
            // reversed, Z would end up not held.
            in.key_up('Z');
            in.key_down('Z');
            in.button_up(1, gp_face1);
            in.button_down(1, gp_start);
            break;
        case 7:
            in.pad_connect(0);
            in.axis(1, gp_axislh, -1);
            in.char_typed(U'\u00e9');
            break;
        case 9:
            // gp_start is still down here, so the replay must also lose a pad with a button held.
            in.pad_disconnect(1);
            in.key_up(vk_rshift);
            in.key_up('Z');
            break;
        default:
            break;
        }
    };
    Input live;
    // Recording starts before the first change, so the script holds the whole session from step 1.
    live.start_recording();
    std::vector<std::string> live_states;
    for (int step = 1; step <= kSteps; ++step) {
        feed(live, step);
        live.poll();
        live_states.push_back(snapshot(live));
        // The recorder has to file this change under step 7. Filed under 6, it would be applied
        // before the sixth poll and the replay would show X one step early.
        if (step == 6) live.key_down('X'); // arrives during step 6: latched by step 7's poll
    }

    // The process id keeps test runs going on at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() /
               ("kavlin_input_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "recording.txt").string();
    std::string error;
    ASSERT_TRUE(InputScript(live.recorded()).save(path, error)) << error;
    // Saving must leave no temporary file beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    std::vector<std::string> errors;
    InputScript replay = InputScript::load(path, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    Input again;
    for (int step = 1; step <= kSteps; ++step) {
        run_step(again, replay, step);
        // Steps count from 1 and the saved states from 0, hence the offset.
        EXPECT_EQ(snapshot(again), live_states[step - 1]) << "step " << step;
    }
    // The text must also survive the round trip, so saving a loaded recording again changes
    // nothing.
    EXPECT_EQ(replay.text(), InputScript(live.recorded()).text());
    std::filesystem::remove_all(dir);
}

TEST(Input, KeyBindingIsAnEngineKeyCode) {
    // The binding is held as a double, and 90 is the code of Z, the key the script presses.
    const double key_jump = 90; // the default jump binding, as the options hold it
    // input() is shared by the whole process, so keys left down by other code would otherwise show
    // here.
    input() = Input{};
    InputScript s = script("2 down Z\n");
    for (int step = 1; step <= 3; ++step) {
        s.apply(step, input());
        input_poll();
        // Z is never let go, so step 3 shows that a held key does not count as pressed again.
        EXPECT_EQ(keyboard_check_pressed(key_jump), step == 2) << "step " << step;
    }
    input() = Input{};
}

} // namespace
} // namespace kv
