// What a confirmed row does on each page of the pause menu, and the back press through it.
#include <initializer_list>

#include "core/globals.h"
#include "core/menu_keys.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/readers/files.h"
#include "engine/readers/ini.h"
#include "engine/runner/window.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "frontend/menu_scripts.h"
#include "frontend/options.h"
#include "frontend/pause.h"
#include "frontend/title_menu.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "save/save.h"
#include "story/transition.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kSndConfirm = snd_confirm, kSndReset = snd_knock,
              kSndCapture = snd_fist_powerups_pickup;
constexpr int kFirstTingSound = snd_ting0;
constexpr int kTingStyles = 5;
constexpr int kEffectsGroup = 0, kMusicGroup = 1;
constexpr double kResetGain = 0.5;

void play(int snd) {
    audio_play_sound(snd, 1, false);
}

void go(oPause& self, int page, int row) {
    self.menupos = row;
    self.menutype = page;
}

// The keys of the "options" section each settings page writes when it is left, in the order
// written; a reset puts the same globals back to their defaults.
const std::initializer_list<OptionKey> kSoundKeys = {
    {"volume_music", &Globals::volume_music}, {"volume_effects", &Globals::volume_effects},
    {"ting_sound", &Globals::ting_sound},     {"talk_sounds", &Globals::talk_sounds},
    {"win_sound", &Globals::win_sound},       {"fist_sound", &Globals::fist_sound},
    {"skid_sound", &Globals::skid_sound},
};
// The ratio chosen on the page is stored, not the ratio in force.
const std::initializer_list<OptionKey> kViewKeys = {
    {"camera_speed", &Globals::camera_speed}, {"camera_type", &Globals::camera_type},
    {"fullscreen", &Globals::fullscreen},     {"aspectratio", &Globals::aspectratio_OPTIONS},
    {"screensize", &Globals::screensize},     {"viewbob", &Globals::viewbob},
};
const std::initializer_list<OptionKey> kOtherKeys = {
    {"style_run", &Globals::style_run},           {"style_heli", &Globals::style_heli},
    {"font_style", &Globals::font_style},         {"quick_respawn", &Globals::quick_respawn},
    {"timer_decimals", &Globals::timer_decimals}, {"autosave", &Globals::autosave},
    {"skin_effects", &Globals::skin_effects},     {"timer_mode", &Globals::timer_mode},
    {"animated_menus", &Globals::animated_menus}, {"shop_bonuses", &Globals::shop_bonuses},
};

template <class Keys> void write_section(const char* section, const Keys& keys) {
    ini_open(working_directory() + kOptionsFile);
    for (const OptionKey& k : keys)
        ini_write_string(section, k.key, global.*k.global);
    ini_close();
}

template <class Keys> void reset(const Keys& keys) {
    static const Globals defaults;
    for (const OptionKey& k : keys)
        global.*k.global = defaults.*k.global;
}

// Rows 0 to 9 of the keyboard page, or rows `first` to 9 of the gamepad page, start waiting for
// a new key or button.
void start_capture(oPause& self, int first) {
    for (int row = first; row <= 9; ++row) {
        if (self.row_is(row) && real_eq(self.selecting, 0) && key_menu_accept()) {
            play(kSndCapture);
            self.selecting = 1;
        }
    }
}

} // namespace

void menu_pause(oPause& self) {
    if (self.row_is(0)) {
        play(kSndConfirm);
        instance_activate_all();
        self.instance_destroy();
    } else if (self.row_is(1)) {
        play(kSndConfirm);
        go(self, 1, 0);
    } else if (self.row_is(2)) {
        play(kSndConfirm);
        go(self, 8, 0);
    } else if (self.row_is(3) && flag(self.map)) {
        if (flag(self.saved)) return;
        if (!save_current_slot()) return;
        play(kSndConfirm);
        self.saved = 1;
        self.menu[0][4] = "GAME SAVED";
    } else if (self.row_is(3) || (self.row_is(4) && flag(self.map))) {
        play(kSndConfirm);
        go(self, 6, 0);
    }
}

void menu_options(oPause& self) {
    constexpr struct {
        int row, page, cursor;
    } kPages[] = {{0, 2, 11}, {1, 3, 11}, {2, 4, 8}, {3, 5, 7}, {4, 7, 11}};
    for (const auto& p : kPages) {
        if (!self.row_is(p.row)) continue;
        play(kSndConfirm);
        go(self, p.page, p.cursor);
        return;
    }
    if (!self.row_is(5)) return;
    play(kSndConfirm);
    if (real_eq(room(), rooms::Menu)) {
        // Opened from the title menu: back to it, its backdrop going on from this angle.
        instance_activate_all();
        for (oMenu* title : with<oMenu>())
            title->rotate = self.rotate;
        self.instance_destroy();
    } else {
        go(self, 0, 1);
    }
}

void menu_exittomap(oPause& self) {
    if (self.row_is(0)) {
        play(kSndConfirm);
        go(self, 0, flag(self.map) ? 4 : 3);
    } else if (self.row_is(1) && flag(self.map)) {
        // Back to the start: what was not saved is lost.
        audio_stop_all();
        draw_texture_flush();
        game_restart();
    } else if (self.row_is(1)) {
        play(kSndConfirm);
        // The menu and the frozen room stay while the iris closes.
        transition_in(flag(global.inbonus) ? rooms::BonusShop : rooms::Map);
    }
}

void menu_other(oPause& self) {
    if (self.row_is(10)) {
        play(kSndReset);
        reset(kOtherKeys);
        global.font_small = small_font();
    } else if (self.row_is(11)) {
        play(kSndConfirm);
        go(self, 1, 4);
        write_section("options", kOtherKeys);
    }
}

void menu_extras(oPause& self) {
    constexpr int kLists = 4;
    for (int list = 0; list < kLists; ++list) {
        if (!self.row_is(list)) continue;
        play(kSndConfirm);
        self.menutype = 9;
        const double selection[kLists] = {global.skin, global.skingnat, global.skincheckpoint, 0};
        self.open_list(list, selection[list]);
        return;
    }
    if (self.row_is(4)) {
        play(kSndConfirm);
        go(self, 10, 4);
        self.cancode = 1;
        self.alarm[2] = 10;
        self.flash = 1;
    } else if (self.row_is(5)) {
        play(kSndConfirm);
        go(self, 0, 2);
    }
}

void menu_keyboard(oPause& self) {
    if (self.row_is(10)) {
        play(kSndReset);
        reset(kControlKeys);
    }
    if (self.row_is(11)) {
        play(kSndConfirm);
        go(self, 1, 0);
        write_section("controls", kControlKeys);
    } else {
        start_capture(self, 0);
    }
}

void menu_joystick(oPause& self) {
    if (self.row_is(10)) {
        play(kSndReset);
        reset(kJoystickKeys);
    }
    if (self.row_is(11)) {
        play(kSndConfirm);
        go(self, 1, 1);
        write_section("joystick", kJoystickKeys);
    } else {
        start_capture(self, 4); // the gamepad's directions cannot be rebound
    }
}

void menu_sounds(oPause& self) {
    if (self.row_is(7)) {
        play(kSndReset);
        reset(kSoundKeys);
        audio_group_set_gain(kEffectsGroup, kResetGain, 0);
        audio_group_set_gain(kMusicGroup, kResetGain, 0);
    } else if (self.row_is(8)) {
        play(kSndConfirm);
        go(self, 1, 2);
        write_section("options", kSoundKeys);
        // The ting of a collected ting follows the style only from here.
        for (int style = 0; style < kTingStyles; ++style)
            if (real_eq(global.ting_sound, style)) global.tingSoundIndex = kFirstTingSound + style;
    }
}

void menu_camera(oPause& self) {
    if (self.row_is(6)) {
        play(kSndReset);
        reset(kViewKeys);
        window_set_fullscreen(global.fullscreen > 0.5);
        window_set_size_correctly();
    } else if (self.row_is(7)) {
        play(kSndConfirm);
        go(self, 1, 3);
        write_section("options", kViewKeys);
    }
}

} // namespace kv
