// Keyboard and gamepad input.
//
// A backend (the window) or an input script changes the raw state between steps: keys going
// down and up by engine key code, typed characters, gamepads connecting and disconnecting,
// buttons going down and up, stick axes moving. At the start of each step the world calls
// input_poll(), which latches that state; every query then gives the same answer until the
// next poll, however often it is asked.
//
// The press rule: a key (or button) counts as pressed in a step when it went down at least
// once since the previous poll, and as released when it went up at least once. So a key that
// is pressed and let go again between two polls is pressed once and released once, both in
// the same step, and not held in it; a key let go and pressed again between two polls is
// released and pressed in that step and still held.
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Engine key codes.
constexpr int vk_anykey = 1;
constexpr int vk_backspace = 8;
constexpr int vk_tab = 9;
constexpr int vk_enter = 13;
constexpr int vk_shift = 16;   // either Shift key held; never sent as a raw key
constexpr int vk_control = 17; // either Control key held; never sent as a raw key
constexpr int vk_alt = 18;     // either Alt key held; never sent as a raw key
constexpr int vk_escape = 27;
constexpr int vk_space = 32;
constexpr int vk_pageup = 33;
constexpr int vk_pagedown = 34;
constexpr int vk_end = 35;
constexpr int vk_home = 36;
constexpr int vk_left = 37;
constexpr int vk_up = 38;
constexpr int vk_right = 39;
constexpr int vk_down = 40;
constexpr int vk_insert = 45;
constexpr int vk_delete = 46;
constexpr int kKeyDigit0 = 48;  // the digit keys "0" to "9" are 48 to 57
constexpr int kKeyLetterA = 65; // the letter keys "A" to "Z" are 65 to 90, their capitals' codes
constexpr int vk_numpad0 = 96;  // number-pad digits 0 to 9 are 96 to 105
constexpr int vk_multiply = 106;
constexpr int vk_add = 107;
constexpr int vk_subtract = 109;
constexpr int vk_decimal = 110;
constexpr int vk_divide = 111;
constexpr int vk_f1 = 112; // F1 to F12 are 112 to 123
constexpr int vk_lshift = 160;
constexpr int vk_rshift = 161;
constexpr int vk_lcontrol = 162;
constexpr int vk_rcontrol = 163;
constexpr int vk_lalt = 164;
constexpr int vk_ralt = 165;
constexpr int kKeyCodes = 256; // key codes run from 0 to 255
// The key code of a letter key, by its capital ('A' to 'Z').
constexpr int letter_key(char capital) {
    return kKeyLetterA + (capital - 'A');
}

// Engine gamepad button and axis codes.
constexpr int gp_face1 = 32769;
constexpr int gp_face2 = 32770;
constexpr int gp_face3 = 32771;
constexpr int gp_face4 = 32772;
constexpr int gp_shoulderl = 32773;
constexpr int gp_shoulderr = 32774;
constexpr int gp_shoulderlb = 32775; // left trigger
constexpr int gp_shoulderrb = 32776; // right trigger
constexpr int gp_select = 32777;
constexpr int gp_start = 32778;
constexpr int gp_stickl = 32779;
constexpr int gp_stickr = 32780;
constexpr int gp_padu = 32781;
constexpr int gp_padd = 32782;
constexpr int gp_padl = 32783;
constexpr int gp_padr = 32784;
constexpr int gp_axislh = 32785;
constexpr int gp_axislv = 32786;
constexpr int gp_axisrh = 32787;
constexpr int gp_axisrv = 32788;
constexpr int kFirstButton = gp_face1;
constexpr int kButtonCount = gp_padr - gp_face1 + 1;
constexpr int kFirstAxis = gp_axislh;
constexpr int kAxisCount = gp_axisrv - gp_axislh + 1;
constexpr int kMaxPads = 12; // gamepad slots 0 to 11

inline bool is_key_code(int code) {
    return code >= 0 && code < kKeyCodes;
}
inline bool is_button_code(int code) {
    return code >= kFirstButton && code < kFirstButton + kButtonCount;
}
inline bool is_axis_code(int code) {
    return code >= kFirstAxis && code < kFirstAxis + kAxisCount;
}
inline bool is_pad_index(int pad) {
    return pad >= 0 && pad < kMaxPads;
}
// Whether a code can be sent as a raw key: not the any-key code and not the plain Shift,
// Control and Alt codes, which only answer for their left and right keys.
bool is_raw_key(int code);

// Names of key, button and axis codes as input scripts write them: the engine constant
// without its prefix ("left", "z", "f1", "lshift", "digit2", "face1", "padl", "axislh").
// Names compare without regard to case. A code without a name gives "", an unknown name -1.
std::string key_code_name(int code);
int key_code_from_name(std::string_view name);
std::string pad_code_name(int code); // buttons and axes
int pad_code_from_name(std::string_view name);

// One raw change, as a backend or a script delivers it. `step` is the step whose poll
// latches it; steps count from 1, one poll each, as the world counts them.
struct InputChange {
    enum class Kind { KeyDown, KeyUp, Char, PadConnect, PadDisconnect, ButtonDown, ButtonUp, Axis };
    int step = 0;
    Kind kind = Kind::KeyDown;
    int pad = 0;      // pad events
    int code = 0;     // key, button or axis code; the character's code point for Char
    double value = 0; // axis position, -1 to 1
};

// What the world hands to the async system event as its async_load map.
struct AsyncSystemEvent {
    std::string event_type; // "gamepad discovered" or "gamepad lost"
    int pad_index = 0;
};

class Input {
  public:
    // Raw changes between steps. Changes that change nothing (a key that is already down,
    // an unknown code, a button of an absent pad) are ignored.
    void change(const InputChange& c);
    void key_down(int key) { change({0, InputChange::Kind::KeyDown, 0, key, 0}); }
    void key_up(int key) { change({0, InputChange::Kind::KeyUp, 0, key, 0}); }
    void char_typed(char32_t ch) {
        change({0, InputChange::Kind::Char, 0, static_cast<int>(ch), 0});
    }
    void pad_connect(int pad) { change({0, InputChange::Kind::PadConnect, pad, 0, 0}); }
    void pad_disconnect(int pad) { change({0, InputChange::Kind::PadDisconnect, pad, 0, 0}); }
    void button_down(int pad, int b) { change({0, InputChange::Kind::ButtonDown, pad, b, 0}); }
    void button_up(int pad, int b) { change({0, InputChange::Kind::ButtonUp, pad, b, 0}); }
    void axis(int pad, int a, double v) { change({0, InputChange::Kind::Axis, pad, a, v}); }

    // Latches the raw state for the coming step.
    void poll();
    // The step the last poll latched: 0 before the first poll, then 1, 2, ...
    int step() const { return step_; }

    bool keyboard_check(int key) const;
    bool keyboard_check_pressed(int key) const;
    bool keyboard_check_released(int key) const;
    // The code of the last key that went down, kept until another one does (0 before any).
    int keyboard_lastkey() const { return lastkey_; }
    // The last character typed, kept until another is typed or code sets it.
    const std::string& keyboard_lastchar() const { return lastchar_; }
    void keyboard_lastchar_set(std::string s) { lastchar_ = std::move(s); }

    bool gamepad_is_connected(int pad) const;
    double gamepad_button_check(int pad, int button) const;
    double gamepad_button_check_pressed(int pad, int button) const;
    double gamepad_button_check_released(int pad, int button) const;
    double gamepad_axis_value(int pad, int axis) const;

    // The gamepad events latched so far and not yet taken, oldest first.
    std::vector<AsyncSystemEvent> take_async_events();

    // From now on every accepted raw change is kept, tagged with the step that latches it.
    void start_recording() { recording_ = true; }
    const std::vector<InputChange>& recorded() const { return recorded_; }

  private:
    // Keys or buttons: the raw state, what happened to it since the last poll, and the copy
    // latched at the last poll that the queries read.
    template <size_t N> struct Switches {
        std::bitset<N> raw, went_down, went_up;
        std::bitset<N> held, pressed, released;
        bool set(size_t i, bool down);
        void latch();
        void release_all();
    };
    struct Pad {
        bool raw_connected = false, connected = false;
        Switches<kButtonCount> buttons;
        std::array<double, kAxisCount> raw_axes{}, axes{};
    };

    bool accept(const InputChange& c);
    void set_key(int key, bool down);
    const Pad* live_pad(int pad) const;

    Switches<kKeyCodes> keys_;
    std::array<Pad, kMaxPads> pads_;
    int lastkey_ = 0, raw_lastkey_ = 0;
    std::string lastchar_;
    char32_t raw_lastchar_ = 0; // 0: nothing typed since the last poll
    std::vector<AsyncSystemEvent> raw_events_, events_;
    int step_ = 0;
    bool recording_ = false;
    std::vector<InputChange> recorded_;
};

// The runtime's input, which the engine functions below read and the backend feeds.
Input& input();

void input_poll();
std::vector<AsyncSystemEvent> input_take_async_events();
bool keyboard_check(int key);
bool keyboard_check_pressed(int key);
bool keyboard_check_released(int key);
int keyboard_lastkey();
const std::string& keyboard_lastchar();
void keyboard_lastchar_set(std::string s);
bool gamepad_is_connected(int pad);
double gamepad_button_check(int pad, int button);
double gamepad_button_check_pressed(int pad, int button);
double gamepad_button_check_released(int pad, int button);
double gamepad_axis_value(int pad, int axis);

} // namespace kv
