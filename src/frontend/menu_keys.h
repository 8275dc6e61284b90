// The menus' confirm and back presses, on the keyboard, the gamepad in use or the bound jump
// and fist keys.
#pragma once

namespace kv {

// Space, Enter, face button 1, start or select, or the jump key pressed in this step, and the
// left Alt key not held (Alt with Enter is the full-screen key, not a confirmation).
bool key_menu_accept();
// Escape, face button 2 or the fist key pressed in this step.
bool key_menu_escape();

}  // namespace kv
