// The menus' input scripts: the names of key codes and the icon frames of gamepad buttons that
// the binding pages show, the confirm and back presses on the keyboard, the gamepad in use or
// the bound jump and fist keys, and the first gamepad button pressed in a step. All are pure
// queries of the step's input and the bindings.
#pragma once

#include <string>

namespace kv {

// The name of a key code ("LEFT ARROW", "F12", "NUM0", ...); "???" for a code without one,
// and for a fraction that is not within the engine's tolerance of a named code.
std::string keycode_get_name(double code);
// The frame of a gamepad button's icon within the gamepad icon sheets; 0 for any other code.
double gamepad_get_name(double button);

// Space, Enter, face button 1, start or select, or the jump key pressed in this step, and the
// left Alt key not held (Alt with Enter is the full-screen key, not a confirmation).
bool key_menu_accept();
// Escape, face button 2 or the fist key pressed in this step.
bool key_menu_escape();
// The first of face buttons 1 to 4, the left shoulder button and trigger, the right shoulder
// button and trigger (in that order) pressed in this step on the gamepad in use; -1 for none.
// Select, start, the sticks and the directional pad never count.
int gamepad_button_anykey();

} // namespace kv
