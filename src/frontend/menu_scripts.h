// The pause menu's page scripts. Each runs as the menu `self` and acts on its cursor row: the
// step calls a page's script when a row is confirmed, and the back press first puts the cursor
// on the page's way out and then calls the same script. A settings page writes its section of
// options.ini only when it is left through "BACK"; changes in between live in the globals.
#pragma once

#include <string>

namespace kv {

class oPause;

// Left (-1) or right (+1) on the selected item of the sound, view and other-settings pages
// (step, cycle or switch the value, with its sound and its immediate effect), and on page 9
// (the entry shown). Nothing, and no sound, anywhere else.
void menu_options_leftright(oPause& self, double d);

void menu_pause(oPause& self);     // page 0: resume, options, extras, save (map), exit
void menu_options(oPause& self);   // page 1: the settings pages, back
void menu_exittomap(oPause& self); // page 6: no, yes
void menu_other(oPause& self);     // page 7: reset, back
void menu_extras(oPause& self);    // page 8: the lists, the code page, back
void menu_keyboard(oPause& self);  // page 2: reset, back, start a capture
void menu_joystick(oPause& self);  // page 3: reset, back, start a capture
void menu_sounds(oPause& self);    // page 4: reset, back
void menu_camera(oPause& self);    // page 5: reset, back

// A new small sprite font for the font style in force (`font_style`).
int small_font();

// Compares an entered code with the code table: on a match sets `coderesult` to its message and
// applies its effect; otherwise "CODE WRONG!" and `codecorrect` 0. Refuses every code in game
// mode 2.
void check_codes(oPause& self, const std::string& entry);

} // namespace kv
