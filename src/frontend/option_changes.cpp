// Left and right on the option pages and on the lists of page 9.
#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/drawing/font.h"
#include "engine/runner/window.h"
#include "engine/sound/audio.h"
#include "frontend/menu_scripts.h"
#include "frontend/options.h"
#include "frontend/pause.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {

// A row with kNoSound plays nothing of its own; its effect makes the sound instead.
constexpr int kSndStep = snd_fist_powerups_pickup, kSndSwitch = snd_confirm, kNoSound = -1;
constexpr int kFirstTingSound = snd_ting0; // the ting of style n is snd_ting0 + n
constexpr int kEffectsGroup = 0, kMusicGroup = 1;
// The small font of each font style: glyph sprite, first character, proportional, separation.
constexpr int kSmallFontSprite = spr_font_small, kSmallFontAltSprite = spr_font_small_alt,
              kFontFirst = 33, kFontSeparation = -4;

// Step moves by a fixed amount and stops at the ends of its range, Cycle wraps round, and Switch
// flips between 0 and 1 whichever direction is pressed.
enum class Change { Step, Cycle, Switch };
// What has to happen at once besides storing the value; None suits settings that are simply read
// from the globals.
enum class Effect { None, MusicGain, EffectsGain, TingSample, WindowSize, FullScreen, SmallFont };

// One settings row. `value` is a member pointer, so the constant table can name a field that is
// looked up in `global` only when the row is used.
struct Item {
    int page, row;
    double Globals::*value;
    Change change;
    double step, lo, hi; // Step: the step and range; Cycle: hi is the top value
    int sound;
    Effect effect;
};

// Each page and row pair appears once, as the search stops at the first match. The reset and back
// rows have no entry, which is why left and right do nothing there. Switch rows leave the step and
// range at 0 because they never read them.
constexpr Item kItems[] = {
    {4, 0, &Globals::volume_music, Change::Step, 0.05, 0, 1, kSndStep, Effect::MusicGain},
    {4, 1, &Globals::volume_effects, Change::Step, 0.05, 0, 1, kSndStep, Effect::EffectsGain},
    {4, 2, &Globals::ting_sound, Change::Cycle, 0, 0, 4, kNoSound, Effect::TingSample},
    {4, 3, &Globals::talk_sounds, Change::Cycle, 0, 0, 2, kSndStep, Effect::None},
    {4, 4, &Globals::win_sound, Change::Switch, 0, 0, 0, kSndStep, Effect::None},
    {4, 5, &Globals::fist_sound, Change::Switch, 0, 0, 0, kSndStep, Effect::None},
    {4, 6, &Globals::skid_sound, Change::Switch, 0, 0, 0, kSndStep, Effect::None},
    {5, 0, &Globals::camera_speed, Change::Step, 0.01, 0.01, 0.1, kSndStep, Effect::None},
    {5, 1, &Globals::camera_type, Change::Switch, 0, 0, 0, kSndSwitch, Effect::None},
    // The ratio in force changes only at the next start.
    {5, 2, &Globals::aspectratio_OPTIONS, Change::Switch, 0, 0, 0, kSndSwitch, Effect::None},
    {5, 3, &Globals::screensize, Change::Step, 1, 0, 3, kSndStep, Effect::WindowSize},
    {5, 4, &Globals::fullscreen, Change::Switch, 0, 0, 0, kSndSwitch, Effect::FullScreen},
    {5, 5, &Globals::viewbob, Change::Switch, 0, 0, 0, kSndSwitch, Effect::None},
    {7, 0, &Globals::style_heli, Change::Switch, 0, 0, 0, kSndSwitch, Effect::None},
    {7, 1, &Globals::style_run, Change::Switch, 0, 0, 0, kSndSwitch, Effect::None},
    {7, 2, &Globals::font_style, Change::Switch, 0, 0, 0, kSndSwitch, Effect::SmallFont},
    {7, 3, &Globals::quick_respawn, Change::Switch, 0, 0, 0, kSndSwitch, Effect::None},
    {7, 4, &Globals::autosave, Change::Switch, 0, 0, 0, kSndSwitch, Effect::None},
    {7, 5, &Globals::skin_effects, Change::Switch, 0, 0, 0, kSndSwitch, Effect::None},
    {7, 6, &Globals::timer_mode, Change::Switch, 0, 0, 0, kSndSwitch, Effect::None},
    {7, 7, &Globals::timer_decimals, Change::Step, 1, 0, 2, kSndStep, Effect::None},
    {7, 8, &Globals::animated_menus, Change::Switch, 0, 0, 0, kSndSwitch, Effect::None},
    {7, 9, &Globals::shop_bonuses, Change::Switch, 0, 0, 0, kSndSwitch, Effect::None},
};

void play(int snd) {
    audio_play_sound(snd, 1, false);
}

double changed(const Item& item, double value, double d) {
    switch (item.change) {
    case Change::Step:
        // With a step of 0.05 and a top of 1, a volume of 0.98 moved right gives 1 and not 1.03.
        return clamp(value + item.step * d, item.lo, item.hi);
    case Change::Cycle: {
        const double v = value + d;
        // For a top value of 4, left from 0 gives -1 and wraps to 4, and right from 4 gives 5 and
        // wraps to 0.
        if (real_le(v, -1)) return item.hi;
        if (v > item.hi + 1 || real_eq(v, item.hi + 1)) return 0;
        return v;
    }
    case Change::Switch:
        // Any value other than 0 turns to 0, and `d` plays no part.
        return real_eq(value, 0) ? 1 : 0;
    }
    return value;
}

// Runs after the new value is stored: the window and font effects read the globals again, not just
// `value`.
void apply(Effect effect, double value) {
    switch (effect) {
    case Effect::None:
        break;
    case Effect::MusicGain:
        audio_group_set_gain(kMusicGroup, value, 0);
        break;
    case Effect::EffectsGain:
        audio_group_set_gain(kEffectsGroup, value, 0);
        break;
    case Effect::TingSample:
        // Plays the style just chosen as a sample, so style 3 plays snd_ting0 + 3.
        play(kFirstTingSound + static_cast<int>(value));
        break;
    case Effect::WindowSize:
        // The player's choice replaces the command line's scale.
        options_fix_window_scale(0);
        // Must follow the call above, since a fixed scale other than 0 wins over `screensize`.
        window_set_size_correctly();
        break;
    case Effect::FullScreen:
        window_set_fullscreen(value > 0.5);
        // The mode is switched first because the sizing asks whether the window is full screen to
        // choose the application surface's size.
        window_set_size_correctly();
        break;
    case Effect::SmallFont:
        global.font_small = small_font();
        break;
    }
}

} // namespace

int small_font() {
    return font_add_sprite(real_eq(global.font_style, 0) ? kSmallFontSprite : kSmallFontAltSprite,
                           kFontFirst, true, kFontSeparation);
}

void menu_options_leftright(oPause& self, double d) {
    const int page = self.page();
    if (page == 9) {
        const int length = skin_list_length(self.skinmenu);
        // An empty list leaves before the sound, and before the clamp would get an upper end of
        // -1.
        if (length == 0) return;
        play(kSndStep);
        // The selection stops at both ends: in a list of 12 it stays within 0 to 11.
        self.skinselection = clamp(self.skinselection + d, 0, length - 1);
        return;
    }
    for (const Item& item : kItems) {
        if (item.page != page || !self.row_is(item.row)) continue;
        // The sound plays even when the value is already at the end of its range and stays as it
        // is.
        if (item.sound != kNoSound) play(item.sound);
        // A reference into `global`, so the assignment below changes the live setting; the options
        // file is not touched here.
        double& value = global.*item.value;
        value = changed(item, value, d);
        apply(item.effect, value);
        return;
    }
}

} // namespace kv
