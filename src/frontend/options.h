// The options file, options.ini: the keyboard and gamepad bindings and every option of the
// option pages, and the window size that follows from the aspect ratio and size options.
#pragma once

#include <span>

#include "core/globals.h"

namespace kv {

// An ini key and the global it holds.
struct OptionKey {
    const char* key;
    double Globals::*global;
};

// The keys of the sections "controls" (the keyboard bindings) and "joystick" (the gamepad
// bindings), in the order they are read and written.
extern const std::span<const OptionKey> kControlKeys;
extern const std::span<const OptionKey> kJoystickKeys;

// The file name in the working directory.
inline const char* const kOptionsFile = "options.ini";

// Reads every binding and option from options.ini into the globals and sets the effects and
// music audio groups to the two volumes. A missing file or key gives the default. A binding
// must be a whole key or gamepad code and an option a number; any other value gives the default
// with a log line. An option outside its range is clamped into it, with a log line.
void options_read_ini();

// Sizes the window, the application surface and view 0's camera from `aspectratio` and
// `screensize` (or the scale fixed for the run), the window brought down to the largest scale
// of the view that fits the display.
void window_set_size_correctly();

// Fixes the window's scale for the run, winning over `screensize` (the command line's scale);
// 0 gives the choice back to `screensize`.
void options_fix_window_scale(int scale);

} // namespace kv
