#include "core/menu_keys.h"

#include <array>

#include "core/globals.h"
#include "engine/core/value.h"
#include "engine/input/input.h"

namespace kv {

namespace {

int pad() {
    return static_cast<int>(global.gamepad_index);
}
bool pad_pressed(int button) {
    return gamepad_button_check_pressed(pad(), button) > 0.5;
}

struct KeyName {
    int code;
    const char* name;
};

// The named keys outside the runs of digits, letters, number-pad digits and function keys.
// "SUBSTRACT" is the spelling the binding page has always shown.
constexpr KeyName kKeyNames[] = {
    {8, "BACKSPACE"},   {9, "TAB"},          {13, "ENTER"},     {16, "SHIFT"},
    {32, "SPACE"},      {33, "PAGEUP"},      {34, "PAGEDOWN"},  {35, "END"},
    {36, "HOME"},       {37, "LEFT ARROW"},  {38, "UP ARROW"},  {39, "RIGHT ARROW"},
    {40, "DOWN ARROW"}, {45, "INSERT"},      {46, "DELETE"},    {106, "MULTIPLY"},
    {107, "ADD"},       {109, "SUBSTRACT"},  {110, "DECIMAL"},  {111, "DIVIDE"},
    {162, "LEFT CTRL"}, {163, "RIGHT CTRL"}, {164, "LEFT ALT"}, {165, "RIGHT ALT"},
};

// Runs of codes named by a prefix and a number: the code minus `first` plus `number`.
struct KeyRun {
    int first, last;
    const char* prefix;
    int number;
};
constexpr KeyRun kKeyRuns[] = {
    {kKeyDigit0, kKeyDigit0 + 9, "", 0},
    {vk_numpad0, vk_numpad0 + 9, "NUM", 0},
    {vk_f1, vk_f1 + 11, "F", 1},
};

// Icon frames: face buttons, then the left shoulder and trigger, then the right ones.
constexpr std::array<std::pair<int, int>, 8> kIconFrames = {{
    {gp_face1, 0},
    {gp_face2, 1},
    {gp_face3, 2},
    {gp_face4, 3},
    {gp_shoulderl, 4},
    {gp_shoulderlb, 5},
    {gp_shoulderr, 6},
    {gp_shoulderrb, 7},
}};

// The buttons a capture or a wait for any button takes, in the order they are tested.
constexpr std::array<int, 8> kAnyButtonOrder = {gp_face1,     gp_face2,     gp_face3,
                                                gp_face4,     gp_shoulderl, gp_shoulderlb,
                                                gp_shoulderr, gp_shoulderrb};

} // namespace

std::string keycode_get_name(double code) {
    for (const KeyName& k : kKeyNames)
        if (real_eq(code, k.code)) return k.name;
    for (const KeyRun& r : kKeyRuns)
        for (int c = r.first; c <= r.last; ++c)
            if (real_eq(code, c)) return r.prefix + std::to_string(c - r.first + r.number);
    for (int c = kKeyLetterA; c < kKeyLetterA + 26; ++c)
        if (real_eq(code, c)) return std::string(1, static_cast<char>(c));
    return "???";
}

double gamepad_get_name(double button) {
    for (const auto& [code, frame] : kIconFrames)
        if (real_eq(button, code)) return frame;
    return 0;
}

bool key_menu_accept() {
    const bool pressed = keyboard_check_pressed(vk_space) || keyboard_check_pressed(vk_enter) ||
                         pad_pressed(gp_face1) || pad_pressed(gp_start) || pad_pressed(gp_select) ||
                         keyboard_check_pressed(static_cast<int>(global.key_jump));
    return pressed && !keyboard_check(vk_lalt);
}

bool key_menu_escape() {
    return keyboard_check_pressed(vk_escape) || pad_pressed(gp_face2) ||
           keyboard_check_pressed(static_cast<int>(global.key_fist));
}

int gamepad_button_anykey() {
    for (int button : kAnyButtonOrder)
        if (pad_pressed(button)) return button;
    return -1;
}

} // namespace kv
