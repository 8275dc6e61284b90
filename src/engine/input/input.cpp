/*
 * Turns raw key, character and gamepad changes into a snapshot that stays fixed from one poll to
 * the next. change() hands a change to accept(), which checks it against the raw state, stores it
 * and tells whether it counted. poll() copies the raw state into the latched fields, and the query
 * methods read those copies, so a change made after a poll shows at the next one. The name tables
 * translate codes to the words used in scripts and back. The free functions at the end forward to
 * one shared Input.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kv {

namespace {

struct CodeName {
    int code;
    std::string name;
};

// A plain modifier code and the two keys it stands for.
struct Modifier {
    int plain, left, right;
};
constexpr Modifier kModifiers[] = {
    {vk_shift, vk_lshift, vk_rshift},
    {vk_control, vk_lcontrol, vk_rcontrol},
    {vk_alt, vk_lalt, vk_ralt},
};

// Gives null for a plain modifier code as well as for an ordinary key, since just the two side
// columns are compared.
const Modifier* modifier_of_side(int key) {
    for (const auto& m : kModifiers)
        if (key == m.left || key == m.right) return &m;
    return nullptr;
}

// Names must be lower case here, because code_of lowers what it is given before comparing. The
// any-key code has no entry, so it has no name.
std::vector<CodeName> make_key_names() {
    std::vector<CodeName> names = {
        {vk_backspace, "backspace"},
        {vk_tab, "tab"},
        {vk_enter, "enter"},
        {vk_shift, "shift"},
        {vk_control, "control"},
        {vk_alt, "alt"},
        {vk_escape, "escape"},
        {vk_space, "space"},
        {vk_pageup, "pageup"},
        {vk_pagedown, "pagedown"},
        {vk_end, "end"},
        {vk_home, "home"},
        {vk_left, "left"},
        {vk_up, "up"},
        {vk_right, "right"},
        {vk_down, "down"},
        {vk_insert, "insert"},
        {vk_delete, "delete"},
        {vk_multiply, "multiply"},
        {vk_add, "add"},
        {vk_subtract, "subtract"},
        {vk_decimal, "decimal"},
        {vk_divide, "divide"},
        {vk_lshift, "lshift"},
        {vk_rshift, "rshift"},
        {vk_lcontrol, "lcontrol"},
        {vk_rcontrol, "rcontrol"},
        {vk_lalt, "lalt"},
        {vk_ralt, "ralt"},
    };
    // For i = 3 this adds "digit3" as code 51 and "numpad3" as code 99.
    for (int i = 0; i < 10; ++i) {
        names.push_back({kKeyDigit0 + i, "digit" + std::to_string(i)});
        names.push_back({vk_numpad0 + i, "numpad" + std::to_string(i)});
    }
    for (int i = 0; i < 26; ++i)
        names.push_back({kKeyLetterA + i, std::string(1, char('a' + i))});
    for (int i = 0; i < 12; ++i)
        names.push_back({vk_f1 + i, "f" + std::to_string(i + 1)});
    return names;
}

const std::vector<CodeName>& key_names() {
    static const std::vector<CodeName> names = make_key_names();
    return names;
}

const std::vector<CodeName>& pad_names() {
    static const std::vector<CodeName> names = {
        {gp_face1, "face1"},
        {gp_face2, "face2"},
        {gp_face3, "face3"},
        {gp_face4, "face4"},
        {gp_shoulderl, "shoulderl"},
        {gp_shoulderr, "shoulderr"},
        {gp_shoulderlb, "shoulderlb"},
        {gp_shoulderrb, "shoulderrb"},
        {gp_select, "select"},
        {gp_start, "start"},
        {gp_stickl, "stickl"},
        {gp_stickr, "stickr"},
        {gp_padu, "padu"},
        {gp_padd, "padd"},
        {gp_padl, "padl"},
        {gp_padr, "padr"},
        {gp_axislh, "axislh"},
        {gp_axislv, "axislv"},
        {gp_axisrh, "axisrh"},
        {gp_axisrv, "axisrv"},
    };
    return names;
}

std::string name_of(const std::vector<CodeName>& table, int code) {
    for (const auto& n : table)
        if (n.code == code) return n.name;
    return "";
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values. The
// -1 for an unknown name lies outside the key, button and axis ranges, so the later range checks
// refuse it.
int code_of(const std::vector<CodeName>& table, std::string_view name) {
    std::string lower(name);
    for (char& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const auto& n : table)
        if (n.name == lower) return n.code;
    return -1;
}

// Zero is refused because raw_lastchar_ uses it for "nothing typed". Surrogates and values above
// 0x10FFFF have no UTF-8 form. A negative code becomes a huge unsigned value and fails too.
bool is_character(char32_t ch) {
    return ch > 0 && ch <= 0x10FFFF && !(ch >= 0xD800 && ch <= 0xDFFF);
}

// Expects a code point that is_character accepted. For example, U+20AC takes the three-byte branch
// and gives E2 82 AC.
std::string utf8_encode(char32_t ch) {
    std::string s;
    if (ch < 0x80) {
        s += static_cast<char>(ch);
    } else if (ch < 0x800) {
        s += static_cast<char>(0xC0 | (ch >> 6));
        s += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        s += static_cast<char>(0xE0 | (ch >> 12));
        s += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (ch >> 18));
        s += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return s;
}

} // namespace

// The plain modifier codes are derived from their sides in set_key; taken as raw keys they could
// disagree with the sides.
bool is_raw_key(int code) {
    return code > vk_anykey && code < kKeyCodes && code != vk_shift && code != vk_control &&
           code != vk_alt;
}

std::string key_code_name(int code) {
    return name_of(key_names(), code);
}
int key_code_from_name(std::string_view name) {
    return code_of(key_names(), name);
}
std::string pad_code_name(int code) {
    return name_of(pad_names(), code);
}
int pad_code_from_name(std::string_view name) {
    return code_of(pad_names(), name);
}

// Returns false when nothing changes, so a repeated "down" for a held key makes no second press.
// `i` must be below N, as the bitset index is unchecked.
template <size_t N> bool Input::Switches<N>::set(size_t i, bool down) {
    if (raw[i] == down) return false;
    raw[i] = down;
    (down ? went_down : went_up)[i] = true;
    return true;
}

// The raw state is kept, so a held key stays held over later polls, while the edge flags are
// cleared so that a press shows in one step.
template <size_t N> void Input::Switches<N>::latch() {
    held = raw;
    pressed = went_down;
    released = went_up;
    went_down.reset();
    went_up.reset();
}

// Drops pending edges and records no release. The latched copies stay as they are until the next
// latch().
template <size_t N> void Input::Switches<N>::release_all() {
    raw.reset();
    went_down.reset();
    went_up.reset();
}

// accept() must come first in the test, because it also applies the change when nothing is being
// recorded. The tag is step_ + 1 because poll() raises step_ afterwards: a change before the first
// poll gets step 1.
void Input::change(const InputChange& c) {
    if (!accept(c) || !recording_) return;
    InputChange tagged = c;
    tagged.step = step_ + 1;
    recorded_.push_back(tagged);
}

bool Input::accept(const InputChange& c) {
    using Kind = InputChange::Kind;
    switch (c.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: {
        bool down = c.kind == Kind::KeyDown;
        // The code check must precede the index into the raw bits.
        if (!is_raw_key(c.code) || keys_.raw[c.code] == down) return false;
        set_key(c.code, down);
        if (down) {
            // Shift reports its plain code while Control and Alt report their sides, as the
            // game's binding page expects: it names Shift and the four side codes of Control
            // and Alt, and a Shift binding then answers for either Shift key.
            const Modifier* m = modifier_of_side(c.code);
            raw_lastkey_ = (m && m->plain == vk_shift) ? vk_shift : c.code;
        }
        return true;
    }
    case Kind::Char:
        // The same character typed twice is accepted twice. Of several typed between two polls,
        // the last one stays.
        if (!is_character(static_cast<char32_t>(c.code))) return false;
        raw_lastchar_ = static_cast<char32_t>(c.code);
        return true;
    case Kind::PadConnect:
    case Kind::PadDisconnect: {
        bool connect = c.kind == Kind::PadConnect;
        if (!is_pad_index(c.pad) || pads_[c.pad].raw_connected == connect) return false;
        Pad& p = pads_[c.pad];
        p.raw_connected = connect;
        // A pad comes and goes with nothing held, so a lost pad leaves no button stuck down.
        p.buttons.release_all();
        p.raw_axes = {};
        // Queued apart from the connected flag, so a pad that comes and goes between two polls
        // still gives both events.
        raw_events_.push_back({connect ? "gamepad discovered" : "gamepad lost", c.pad});
        return true;
    }
    case Kind::ButtonDown:
    case Kind::ButtonUp:
        if (!is_pad_index(c.pad) || !pads_[c.pad].raw_connected || !is_button_code(c.code))
            return false;
        return pads_[c.pad].buttons.set(c.code - kFirstButton, c.kind == Kind::ButtonDown);
    case Kind::Axis: {
        // NaN has to be refused here: std::clamp would let it through, and it would never equal
        // the stored value.
        if (!is_pad_index(c.pad) || !pads_[c.pad].raw_connected || !is_axis_code(c.code) ||
            !std::isfinite(c.value))
            return false;
        double& a = pads_[c.pad].raw_axes[c.code - kFirstAxis];
        double v = std::clamp(c.value, -1.0, 1.0);
        if (a == v) return false;
        a = v;
        return true;
    }
    }
    return false;
}

// The side key is set first because the plain code is worked out from the raw sides. With both
// Shift keys down, letting the left one go leaves vk_shift held until the right one goes up.
void Input::set_key(int key, bool down) {
    keys_.set(key, down);
    // The plain modifier code is held while either of its keys is, and is pressed or released
    // only when that changes: the second Shift key going down while the first is held is no
    // new Shift press.
    if (const Modifier* m = modifier_of_side(key))
        keys_.set(m->plain, keys_.raw[m->left] || keys_.raw[m->right]);
}

void Input::poll() {
    keys_.latch();
    for (Pad& p : pads_) {
        p.connected = p.raw_connected;
        p.buttons.latch();
        p.axes = p.raw_axes;
    }
    // Zero means nothing new arrived, so the older key or character stays, including one set by
    // keyboard_lastchar_set.
    if (raw_lastkey_ != 0) lastkey_ = raw_lastkey_;
    if (raw_lastchar_ != 0) lastchar_ = utf8_encode(raw_lastchar_);
    raw_lastkey_ = 0;
    raw_lastchar_ = 0;
    // Appended rather than replaced, so events not yet taken survive further polls.
    events_.insert(events_.end(), raw_events_.begin(), raw_events_.end());
    raw_events_.clear();
    ++step_;
}

bool Input::keyboard_check(int key) const {
    if (key == vk_anykey) return keys_.held.any();
    return is_key_code(key) && keys_.held[key];
}

bool Input::keyboard_check_pressed(int key) const {
    if (key == vk_anykey) return keys_.pressed.any();
    return is_key_code(key) && keys_.pressed[key];
}

// With vk_anykey this is true when some key went up, even if others are still held.
bool Input::keyboard_check_released(int key) const {
    if (key == vk_anykey) return keys_.released.any();
    return is_key_code(key) && keys_.released[key];
}

// Tests the latched flag, so a newly connected pad is absent to the queries until the next poll.
// Null also covers an index out of range.
const Input::Pad* Input::live_pad(int pad) const {
    return is_pad_index(pad) && pads_[pad].connected ? &pads_[pad] : nullptr;
}

bool Input::gamepad_is_connected(int pad) const {
    return live_pad(pad) != nullptr;
}

double Input::gamepad_button_check(int pad, int button) const {
    const Pad* p = live_pad(pad);
    return p && is_button_code(button) && p->buttons.held[button - kFirstButton] ? 1 : 0;
}

double Input::gamepad_button_check_pressed(int pad, int button) const {
    const Pad* p = live_pad(pad);
    return p && is_button_code(button) && p->buttons.pressed[button - kFirstButton] ? 1 : 0;
}

// A lost pad gives 0 here even for buttons that were held, since live_pad is null from the poll
// that latches the loss.
double Input::gamepad_button_check_released(int pad, int button) const {
    const Pad* p = live_pad(pad);
    return p && is_button_code(button) && p->buttons.released[button - kFirstButton] ? 1 : 0;
}

// An absent pad reads 0, the same as a centred stick.
double Input::gamepad_axis_value(int pad, int axis) const {
    const Pad* p = live_pad(pad);
    return p && is_axis_code(axis) ? p->axes[axis - kFirstAxis] : 0;
}

// The swap empties the queue, so an event is handed out once.
std::vector<AsyncSystemEvent> Input::take_async_events() {
    std::vector<AsyncSystemEvent> taken;
    taken.swap(events_);
    return taken;
}

// Built on first use. Input takes no lock, so callers on different threads must synchronise
// themselves.
Input& input() {
    static Input in;
    return in;
}

void input_poll() {
    input().poll();
}
std::vector<AsyncSystemEvent> input_take_async_events() {
    return input().take_async_events();
}
bool keyboard_check(int key) {
    return input().keyboard_check(key);
}
bool keyboard_check_pressed(int key) {
    return input().keyboard_check_pressed(key);
}
bool keyboard_check_released(int key) {
    return input().keyboard_check_released(key);
}
int keyboard_lastkey() {
    return input().keyboard_lastkey();
}
// The reference is to the stored string, whose text can change at the next poll or set; copy it to
// keep it.
const std::string& keyboard_lastchar() {
    return input().keyboard_lastchar();
}
void keyboard_lastchar_set(std::string s) {
    input().keyboard_lastchar_set(std::move(s));
}
bool gamepad_is_connected(int pad) {
    return input().gamepad_is_connected(pad);
}
double gamepad_button_check(int pad, int b) {
    return input().gamepad_button_check(pad, b);
}
double gamepad_button_check_pressed(int pad, int b) {
    return input().gamepad_button_check_pressed(pad, b);
}
double gamepad_button_check_released(int pad, int b) {
    return input().gamepad_button_check_released(pad, b);
}
double gamepad_axis_value(int pad, int axis) {
    return input().gamepad_axis_value(pad, axis);
}

} // namespace kv
