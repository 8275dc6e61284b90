// The hero's reading of the bound controls: keys by their global bindings, gamepad buttons on
// the gamepad in use. Shared by the stretches of the hero's step and its camera.
#pragma once

#include "core/globals.h"
#include "engine/core/whole_number.h"
#include "engine/input/input.h"

namespace kv::hero_input {

inline int pad() {
    return whole_number<int>(global.gamepad_index).value_or(-1);
}
// A binding that is no whole number in range binds nothing (-1 is no key and no button).
inline int code(double binding) {
    return whole_number<int>(binding).value_or(-1);
}

inline bool key_held(double key) {
    return keyboard_check(code(key));
}
inline bool key_pressed(double key) {
    return keyboard_check_pressed(code(key));
}
inline bool key_released(double key) {
    return keyboard_check_released(code(key));
}
inline bool button_held(double button) {
    return gamepad_button_check(pad(), code(button)) > 0.5;
}
inline bool button_pressed(double button) {
    return gamepad_button_check_pressed(pad(), code(button)) > 0.5;
}
inline bool button_released(double button) {
    return gamepad_button_check_released(pad(), code(button)) > 0.5;
}
inline double axis(int which) {
    return gamepad_axis_value(pad(), which);
}

// A control bound to a key and a gamepad button: down when either is.
inline bool held(double key, double button) {
    return key_held(key) || button_held(button);
}
inline bool pressed(double key, double button) {
    return key_pressed(key) || button_pressed(button);
}
inline bool released(double key, double button) {
    return key_released(key) || button_released(button);
}

inline bool jump_held() {
    return held(global.key_jump, global.joystick_jump);
}
inline bool jump_pressed() {
    return pressed(global.key_jump, global.joystick_jump);
}
inline bool jump_released() {
    return released(global.key_jump, global.joystick_jump);
}
inline bool fist_held() {
    return held(global.key_fist, global.joystick_fist);
}
inline bool fist_pressed() {
    return pressed(global.key_fist, global.joystick_fist);
}
inline bool fist_released() {
    return released(global.key_fist, global.joystick_fist);
}
inline bool special_pressed() {
    return pressed(global.key_special, global.joystick_special);
}
inline bool run_held() {
    return held(global.key_action, global.joystick_action);
}

// The left stick pushed beyond half way.
constexpr double kStickThreshold = 0.5;
inline bool stick_down() {
    return axis(gp_axislv) > kStickThreshold;
}
inline bool stick_up() {
    return axis(gp_axislv) < -kStickThreshold;
}

} // namespace kv::hero_input
