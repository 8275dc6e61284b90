#include "frontend/options.h"

#include "core/globals.h"
#include "core/view_size.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/core/whole_number.h"
#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/readers/files.h"
#include "engine/readers/ini.h"
#include "engine/runner/window.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"

#include <cmath>
#include <optional>
#include <string>

namespace kv {

namespace {

constexpr int kEffectsGroup = 0;
constexpr int kMusicGroup = 1;

// A stored binding must be a key code (controls) or a gamepad code (joystick): a whole number
// from 0 up to below these.
constexpr int kKeyCodeEnd = kKeyCodes;
constexpr int kPadCodeEnd = kFirstButton + kButtonCount;

// Bindings in the order they are read; none is clamped.
constexpr OptionKey kControls[] = {
    {"left", &Globals::key_left},
    {"right", &Globals::key_right},
    {"up", &Globals::key_up},
    {"down", &Globals::key_down},
    {"fist", &Globals::key_fist},
    {"jump", &Globals::key_jump},
    {"run", &Globals::key_action},
    {"special", &Globals::key_special},
    {"crouch_left", &Globals::key_crouch_left},
    {"crouch_right", &Globals::key_crouch_right},
};
constexpr OptionKey kJoystick[] = {
    {"jump", &Globals::joystick_jump},
    {"fist", &Globals::joystick_fist},
    {"run", &Globals::joystick_action},
    {"special", &Globals::joystick_special},
    {"crouch_left", &Globals::joystick_crouch_left},
    {"crouch_right", &Globals::joystick_crouch_right},
};

struct Option {
    const char* key;
    double Globals::*global;
    double lo, hi;
};

// Options in the order they are read, with the range each is clamped into. The key
// "aspectratio" feeds both the ratio in force and the one shown on the options page.
constexpr Option kOptions[] = {
    {"camera_speed", &Globals::camera_speed, 0.01, 0.1},
    {"camera_type", &Globals::camera_type, 0, 1},
    {"fullscreen", &Globals::fullscreen, 0, 1},
    {"aspectratio", &Globals::aspectratio, 0, 1},
    {"aspectratio", &Globals::aspectratio_OPTIONS, 0, 1},
    {"screensize", &Globals::screensize, 0, 3},
    {"viewbob", &Globals::viewbob, 0, 1},
    {"style_run", &Globals::style_run, 0, 1},
    {"style_heli", &Globals::style_heli, 0, 1},
    {"ting_sound", &Globals::ting_sound, 0, 4},
    {"skin_effects", &Globals::skin_effects, 0, 1},
    {"talk_sounds", &Globals::talk_sounds, 0, 2},
    {"font_style", &Globals::font_style, 0, 1},
    {"quick_respawn", &Globals::quick_respawn, 0, 1},
    {"timer_decimals", &Globals::timer_decimals, 0, 2},
    {"autosave", &Globals::autosave, 0, 1},
    {"win_sound", &Globals::win_sound, 0, 1},
    {"timer_mode", &Globals::timer_mode, 0, 1},
    {"animated_menus", &Globals::animated_menus, 0, 1},
    {"shop_bonuses", &Globals::shop_bonuses, 0, 1},
    {"fist_sound", &Globals::fist_sound, 0, 1},
    {"skid_sound", &Globals::skid_sound, 0, 1},
    {"volume_music", &Globals::volume_music, 0, 1},
    {"volume_effects", &Globals::volume_effects, 0, 1},
};

// `screensize` 0 to 3 asks for the window at one to four times the view, for 4:3 and for 16:9.
struct Size {
    int w, h;
};
constexpr int kScreenSizes = 4;
constexpr Size kFallbackSize = {320, 240};
constexpr Size kView43 = {kNarrowViewWidth, kNarrowViewHeight},
               kView169 = {kWideViewWidth, kWideViewHeight};
// In full screen the application surface is four times the view, whatever the window size.
constexpr int kFullscreenScale = 4;

// The command line's window scale for this run; 0: none.
int g_fixed_scale = 0;

// One log line for a stored value that is not what its key holds; `used` is the value taken
// instead.
void report_value(const char* section, const char* key, const std::string& what, double used) {
    show_debug_message(working_directory() + kOptionsFile + ": [" + section + "] " + key + "=\"" +
                       ini_read_string(section, key, "") + "\" " + what + "; " +
                       Value(used).text() + " is used");
}

// The stored number of a key; NaN when the key is missing or holds no number (logged).
double stored_number(const char* section, const char* key, double def) {
    double v = ini_read_real(section, key, std::nan(""));
    if (std::isnan(v) && ini_key_exists(section, key))
        report_value(section, key, "is not a number", def);
    return v;
}

double read_binding(const char* section, const OptionKey& b, double def, int end) {
    double v = stored_number(section, b.key, def);
    if (std::isnan(v)) return def;
    std::optional<int> code = whole_number<int>(v);
    if (!code || *code != v || *code < 0 || *code >= end) {
        report_value(section, b.key, "is not a code from 0 to " + std::to_string(end - 1), def);
        return def;
    }
    return v;
}

double read_option(const Option& o, double def) {
    double v = stored_number("options", o.key, def);
    if (std::isnan(v)) return def;
    double kept = clamp(v, o.lo, o.hi);
    if (kept != v)
        report_value("options", o.key,
                     "is outside " + Value(o.lo).text() + " to " + Value(o.hi).text(), kept);
    return kept;
}

} // namespace

const std::span<const OptionKey> kControlKeys(kControls);
const std::span<const OptionKey> kJoystickKeys(kJoystick);

void options_read_ini() {
    // A missing key keeps the game's default, which is the fresh value of each global.
    static const Globals defaults;
    ini_open(working_directory() + kOptionsFile);
    for (const OptionKey& b : kControls)
        global.*b.global = read_binding("controls", b, defaults.*b.global, kKeyCodeEnd);
    for (const OptionKey& b : kJoystick)
        global.*b.global = read_binding("joystick", b, defaults.*b.global, kPadCodeEnd);
    for (const Option& o : kOptions)
        global.*o.global = read_option(o, defaults.*o.global);
    audio_group_set_gain(kEffectsGroup, global.volume_effects, 0);
    audio_group_set_gain(kMusicGroup, global.volume_music, 0);
    ini_close();
}

void options_fix_window_scale(int scale) {
    g_fixed_scale = scale > 0 ? scale : 0;
}

void window_set_size_correctly() {
    const Size* view = real_eq(global.aspectratio, 0)   ? &kView43
                       : real_eq(global.aspectratio, 1) ? &kView169
                                                        : nullptr;
    int scale = g_fixed_scale;
    for (int i = 0; i < kScreenSizes && scale == 0; ++i)
        if (real_eq(global.screensize, i)) scale = i + 1;
    // Without a ratio or a size step the window is the smallest one, which any display holds.
    if (view && scale > 0)
        window_set_scaled_size(view->w, view->h, scale);
    else
        window_set_size(kFallbackSize.w, kFallbackSize.h);
    if (!window_get_fullscreen())
        surface_resize(application_surface, window_get_width(), window_get_height());
    if (view) {
        camera_set_view_size(view_camera0, view->w, view->h);
        if (window_get_fullscreen())
            surface_resize(application_surface, view->w * kFullscreenScale,
                           view->h * kFullscreenScale);
    }
}

} // namespace kv
