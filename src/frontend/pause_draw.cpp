// The pause menu's draw event. It paints the page over the frozen room in two halves: first the
// backdrop, the emblem and every text through the palette-swap shader (each text in a palette
// row of its own), then, with the shader off, the sprites: the cursor, the sliders, the gamepad
// icons, the level panel or world summary of the pause page and page 9's arrows and previews.
// It only reads the menu's state and the globals.
//
// The layout is 320 pixels wide; in 16:9 its origin moves 80 pixels right to centre it in the
// 480-pixel view.
#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "core/globals.h"
#include "core/menu_keys.h"
#include "engine/core/maths.h"
#include "engine/core/whole_number.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "frontend/pause.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kPaletteShader = 0;
constexpr float kWideShift = 80; // the 320-pixel layout centred in the 480-pixel view

// Sprites of the menu.
constexpr int kBackdrop = 1123;
constexpr int kEmblem = 1127;
constexpr int kCursor = 59;
constexpr int kVolumeSlider = 1063;
constexpr int kCameraSlider = 1064;
constexpr int kPadIcons = 1061;      // gamepads 0 to 3
constexpr int kOtherPadIcons = 1062; // any other gamepad
constexpr int kCompletedIcon = 1065;
constexpr int kCheckMark = 1035;
constexpr int kCageIcon = 1175;
constexpr int kTokenIcon = 1010;
constexpr int kPresentIcon = 1016;
constexpr int kFirstWorldPresents = 1020; // worlds 1 to 7: 1020 to 1026
constexpr int kFinalPresents = 1027;
constexpr int kCageTotalIcon = 1068;
constexpr int kSeparator = 1069;
constexpr int kArrow = 1034;
constexpr int kLockedPicture = 1036;
constexpr int kCheckpointPictures = 965;
constexpr int kAchievementPicture = 1071;

constexpr float kFaded = 0.2f;

// Palette rows of the texts.
enum Row : int {
    kPlain = 0,
    kWarning = 2,
    kSkinList = 4,
    kSaveItem = 5,
    kGood = 7,
    kNotice = 9,
    kPrompt = 10,
    kValue = 12,
    kDemise = 14,
    kHint = 16,
};

bool is(double v, double n) {
    return real_eq(v, n);
}
bool above(double v, double n) {
    return v > n && !real_eq(v, n);
}
bool below(double v, double n) {
    return v < n && !real_eq(v, n);
}

// Entry `i` of a table of names, or "" for an index outside it (the styles come from the
// options file, the letters from the code page's state).
template <size_t N> const std::string& text_at(const std::array<std::string, N>& a, double i) {
    static const std::string none;
    return i >= 0 && i < static_cast<double>(N) ? a[static_cast<size_t>(i)] : none;
}

struct Choice {
    int row;
    double Globals::*option;
    const char* off; // shown for 0
    const char* on;  // shown for any other value
};

constexpr Choice kSoundChoices[] = {
    {4, &Globals::win_sound, "NEW", "CLASSIC"},
    {5, &Globals::fist_sound, "NEW", "CLASSIC"},
    {6, &Globals::skid_sound, "OFF", "ON"},
};
constexpr Choice kViewChoices[] = {
    {1, &Globals::camera_type, "NEW", "CLASSIC"},
    {2, &Globals::aspectratio_OPTIONS, "4:3", "16:9"},
    {4, &Globals::fullscreen, "OFF", "ON"},
    {5, &Globals::viewbob, "OFF", "ON"},
};
constexpr Choice kOtherChoices[] = {
    {0, &Globals::style_heli, "HOLD", "TOGGLE"},   {1, &Globals::style_run, "HOLD", "TOGGLE"},
    {2, &Globals::font_style, "CLASSIC", "CLEAR"}, {3, &Globals::quick_respawn, "OFF", "ON"},
    {4, &Globals::autosave, "OFF", "ON"},          {5, &Globals::skin_effects, "OFF", "ON"},
    {6, &Globals::timer_mode, "OFF", "ON"},        {8, &Globals::animated_menus, "OFF", "ON"},
    {9, &Globals::shop_bonuses, "OFF", "ON"},
};

struct KeyRow {
    double Globals::*key;
    const char* prompt;
};
constexpr KeyRow kKeyRows[] = {
    {&Globals::key_left, "PRESS NEW LEFT KEY"},
    {&Globals::key_right, "PRESS NEW RIGHT KEY"},
    {&Globals::key_up, "PRESS NEW UP KEY"},
    {&Globals::key_down, "PRESS NEW DOWN KEY"},
    {&Globals::key_jump, "PRESS NEW JUMP KEY"},
    {&Globals::key_fist, "PRESS NEW FIST KEY"},
    {&Globals::key_action, "PRESS NEW RUN KEY"},
    {&Globals::key_special, "PRESS NEW ACTION KEY"},
    {&Globals::key_crouch_left, "PRESS NEW CROUCH LEFT KEY"},
    {&Globals::key_crouch_right, "PRESS NEW CROUCH RIGHT KEY"},
};

// The gamepad page's rebindable rows, 4 to 9: binding, prompt and the icon's y.
struct ButtonRow {
    double Globals::*button;
    const char* prompt;
    float y;
};
constexpr int kFirstButtonRow = 4;
constexpr ButtonRow kButtonRows[] = {
    {&Globals::joystick_jump, "PRESS NEW JUMP BUTTON", 117},
    {&Globals::joystick_fist, "PRESS NEW FIST BUTTON", 133},
    {&Globals::joystick_action, "PRESS NEW RUN BUTTON", 149},
    {&Globals::joystick_special, "PRESS NEW ACTION BUTTON", 165},
    {&Globals::joystick_crouch_left, "PRESS NEW CROUCH LEFT BUTTON", 181},
    {&Globals::joystick_crouch_right, "PRESS NEW CROUCH RIGHT BUTTON", 197},
};

constexpr const char* kResolutions[2][4] = {
    {"320X240", "640X480", "960X720", "1280X960"},
    {"480X270", "960X540", "1440X810", "1920X1080"},
};

// A picture put together from frames of a part sheet: frame and offset from the anchor.
struct Part {
    int frame;
    float dx, dy;
};
constexpr Part kHeroParts[] = {
    {86, -2, -19}, {65, -6, -9},  {2, -10, -36},  {23, -3, -52},
    {45, -7, -61}, {81, -14, -7}, {90, -15, -18},
};
constexpr Part kRideParts[] = {
    {33, 18, 3},  {49, -24, -10}, {1, -21, -28}, {11, -35, 1},   {58, 1, -15},
    {76, 20, 11}, {75, 14, 8},    {74, 7, 1},    {57, -14, -10}, {31, -22, 10},
};

// Levels without cages (above the regular ones), without a token (the lonely cliff) and
// without a present (the lonely cliff and the ride levels).
constexpr int kNoTokenLevel = 28;
bool has_present(int level) {
    return level != 28 && !(level >= 30 && level <= 35);
}

// Present counters on the world summary: worlds of four levels each, then the final area and
// the last bonus level.
constexpr int kWorlds = 7;
constexpr int kFinalArea = 29;
constexpr int kLastBonus = 36;

// A frame given as a real (progress counts read from a slot among them) is clamped, not cast.
void sprite(int spr, double frame, float x, float y) {
    draw_sprite(spr, clamped_whole_number<int>(frame), x, y);
}
void sprite_alpha(int spr, double frame, float x, float y, float alpha, float xscale = 1) {
    draw_sprite_ext(spr, clamped_whole_number<int>(frame), x, y, xscale, 1, 0, c_white, alpha);
}

} // namespace

void oPause::draw() {
    const float xx = camera_get_view_x(view_camera0) + (is(global.aspectratio, 1) ? kWideShift : 0);
    const float yy = camera_get_view_y(view_camera0);
    const int p = page();
    const std::vector<std::string> none;
    const std::vector<std::string>& items = p >= 0 ? menu[static_cast<size_t>(p)] : none;
    auto palette = [this](double row) {
        shader_set_uniform_f(v_offset, static_cast<float>(row / 256));
    };
    auto text = [&](float dx, float dy, const std::string& s) { draw_text(xx + dx, yy + dy, s); };

    // The backdrop, the emblem and the title.
    draw_set_colour(c_white);
    draw_sprite(kBackdrop, 0, xx - kWideShift, yy);
    draw_sprite_ext(kEmblem, 0, xx + 160, yy + 135, 1.1f, 1.1f, static_cast<float>(rotate), c_white,
                    1);
    shader_set(kPaletteShader);
    texture_set_stage(palette_swap_sampler, texture_palette);
    palette(kPlain);
    draw_set_font(global.font_medium);
    draw_set_halign(fa_center);
    const bool achievements = p == 9 && is(skinmenu, 3);
    text(160, 8, achievements ? "ACHIEVEMENTS" : (items.empty() ? "" : items[0]));
    draw_set_font(global.font_small);

    const bool settings = p == 2 || p == 3 || p == 4 || p == 5 || p == 7;
    const int entry = list_entry();
    if (!settings) {
        for (size_t i = 1; i < items.size(); ++i) {
            palette(items[i] == "SAVE GAME"    ? kSaveItem
                    : items[i] == "GAME SAVED" ? kGood
                                               : kPlain);
            text(160, 44 + 24 * static_cast<float>(i - 1), items[i]);
        }
        if (p == 6) {
            if (flag(map)) {
                palette(kWarning);
                text(160, 184, "ALL UNSAVED PROGRESS WILL BE LOST!");
                palette(kGood);
                text(160, 200, "DON'T FORGET TO SAVE!");
            } else {
                palette(kGood);
                text(160, 184, "YOU WILL STILL KEEP ALL UNLOCKED CAGES\nAND FOUND COLLECTIBLES.");
            }
        }
        if (p == 0 && global.currentlevel >= 0 &&
            global.currentlevel < static_cast<double>(global.levelname.size())) {
            const auto level = static_cast<size_t>(global.currentlevel);
            palette(global.levelcolour[level]);
            text(160, 176, global.levelname[level]);
        }
        if (p == 9) {
            palette(kSkinList);
            const std::string n = std::to_string(entry + 1) + ". ";
            const auto e = static_cast<size_t>(entry);
            if (achievements) {
                const double state = global.achievement[e];
                if (!above(state, 0)) {
                    palette(kWarning);
                    text(160, 120, n + "???");
                    palette(kHint);
                    text(160, 136, "PLAY THE GAME TO FIND OUT\nHOW TO UNLOCK THIS ACHIEVEMENT.");
                } else {
                    palette(is(state, 1) ? kWarning : kGood);
                    text(160, 120, n + global.achi[e]);
                    palette(kPrompt);
                    text(160, 136, achi_des[e]);
                }
            } else if (is(skinmenu, 0)) {
                text(160, 144, n + (is(global.unlock_skin[e], 1) ? skinname[e] : "???"));
            } else if (is(skinmenu, 1)) {
                text(160, 144, n + (is(global.unlock_gnatrix[e], 1) ? skinname_vimbo[e] : "???"));
            } else if (is(skinmenu, 2)) {
                text(160, 144, n + (is(global.unlock_checkpoint[e], 1) ? skinname_save[e] : "???"));
            }
            palette(kPlain);
            text(160, 176, "CONFIRM");
        }
        if (p == 10) {
            draw_set_font(global.font_medium);
            for (size_t i = 0; i < code.size(); ++i) {
                const float x = 48 + 32 * static_cast<float>(i);
                if (is(codeindex, static_cast<double>(i)) && flag(cancode)) {
                    palette(kPrompt);
                    if (flag(flash)) text(x, 120, text_at(letter, letterindex));
                } else {
                    palette(kPlain);
                    text(x, 120, code[i]);
                }
            }
            palette(is(global.gamemode, 2) ? kDemise : flag(codecorrect) ? kGood : kWarning);
            draw_set_font(global.font_small);
            text(160, 152, coderesult);
        }
    } else {
        draw_set_halign(fa_left);
        for (size_t i = 1; i < items.size(); ++i)
            text(32, 44 + 16 * static_cast<float>(i - 1), items[i]);
        draw_set_halign(fa_right);
        auto value = [&](int row, const std::string& s) {
            text(288, 44 + 16 * static_cast<float>(row), s);
        };
        auto choices = [&](const auto& table) {
            for (const Choice& c : table)
                value(c.row, is(global.*c.option, 0) ? c.off : c.on);
        };
        const bool waiting = flag(selecting);
        if (p == 2) {
            for (int k = 0; k < static_cast<int>(std::size(kKeyRows)); ++k) {
                const bool asking = waiting && row_is(k);
                palette(asking ? kPrompt : kValue);
                value(k, asking ? kKeyRows[k].prompt : keycode_get_name(global.*kKeyRows[k].key));
            }
        } else if (p == 3) {
            palette(kPrompt);
            for (int k = 0; k < static_cast<int>(std::size(kButtonRows)); ++k)
                if (waiting && row_is(kFirstButtonRow + k))
                    value(kFirstButtonRow + k, kButtonRows[k].prompt);
        } else if (p == 4) {
            palette(kValue);
            value(2, text_at(ting_sound, global.ting_sound));
            value(3, text_at(talk_sound, global.talk_sounds));
            choices(kSoundChoices);
        } else if (p == 5) {
            palette(kValue);
            choices(kViewChoices);
            palette(kPrompt);
            const int ratio = is(global.aspectratio, 0) ? 0 : 1;
            for (int size = 0; size < 4; ++size)
                if (is(global.screensize, size)) value(3, kResolutions[ratio][size]);
            if (row_is(2)) {
                draw_set_halign(fa_center);
                palette(kNotice);
                text(160, 192,
                     "YOU MUST RESTART THE GAME FOR\nASPECT RATIO CHANGES TO TAKE EFFECT.");
            }
        } else if (p == 7) {
            palette(kValue);
            choices(kOtherChoices);
            value(7, string(global.timer_decimals));
        }
    }

    // The sprite layer, without the palette swap.
    shader_reset();
    const double fist = std::trunc(global.fistType);
    if (p == 9)
        sprite(kCursor, fist, xx + 110, yy + 184);
    else if (settings)
        sprite(kCursor, fist, xx + 16, yy + 52 + 16 * static_cast<float>(menupos));
    else if (p != 10)
        sprite(kCursor, fist, xx + 93, yy + 52 + 24 * static_cast<float>(menupos));

    if (p == 4) {
        sprite(kVolumeSlider, round(global.volume_music * 20), xx + 288, yy + 54);
        sprite(kVolumeSlider, round(global.volume_effects * 20), xx + 288, yy + 70);
    } else if (p == 5) {
        sprite(kCameraSlider, round(global.camera_speed * 100), xx + 288, yy + 54);
    } else if (p == 3) {
        const int sheet = below(global.gamepad_index, 4) ? kPadIcons : kOtherPadIcons;
        for (int k = 0; k < 4; ++k) {
            const float y = yy + 52 + 16 * static_cast<float>(k);
            sprite(sheet, 8 + k, xx + 288, y);
            sprite(sheet, 12 + k, xx + 256, y);
        }
        for (int k = 0; k < static_cast<int>(std::size(kButtonRows)); ++k)
            if (!(flag(selecting) && row_is(kFirstButtonRow + k)))
                sprite(sheet, gamepad_get_name(global.*kButtonRows[k].button), xx + 288,
                       yy + kButtonRows[k].y);
    } else if (p == 0) {
        const double level = global.currentlevel;
        if (level >= 0 && level < static_cast<double>(global.levelname.size())) {
            const int l = static_cast<int>(level);
            const auto L = static_cast<size_t>(l);
            sprite(kCompletedIcon, 0, xx + 88, yy + 216);
            sprite(kCheckMark, global.levelcompleted[L], xx + 96, yy + 224);
            if (l < kRegularLevels) {
                double cages = 0;
                for (double c : global.cage[L])
                    cages += c;
                sprite(kCageIcon, cages, xx + 136, yy + 216);
                sprite(kCheckMark, is(cages, kCagesPerLevel) ? 1 : 0, xx + 144, yy + 224);
            } else {
                sprite_alpha(kCageIcon, 0, xx + 136, yy + 216, kFaded);
            }
            if (l != kNoTokenLevel) {
                sprite(kTokenIcon, 0, xx + 184, yy + 216);
                sprite(kCheckMark, global.token[L], xx + 192, yy + 224);
            } else {
                sprite_alpha(kTokenIcon, 0, xx + 184, yy + 216, kFaded);
            }
            if (has_present(l)) {
                sprite(kPresentIcon, 0, xx + 232, yy + 226);
                sprite(kCheckMark, global.present[L], xx + 240, yy + 224);
            } else {
                sprite_alpha(kPresentIcon, 0, xx + 232, yy + 226, kFaded);
            }
        } else {
            for (int w = 0; w < kWorlds; ++w) {
                double found = 0;
                for (int i = 0; i < 4; ++i)
                    found += global.present[static_cast<size_t>(4 * w + i)];
                sprite(kFirstWorldPresents + w, found, xx + 48 + 32 * static_cast<float>(w),
                       yy + 216);
            }
            sprite(kFinalPresents, global.present[kFinalArea] + global.present[kLastBonus],
                   xx + 272, yy + 216);
            sprite(kCageTotalIcon, 0, xx + 72, yy + 184);
            sprite(kTokenIcon, 0, xx + 200, yy + 184);
            sprite(kSeparator, 0, xx + 96, yy + 184);
            sprite(kSeparator, 0, xx + 224, yy + 184);
            double cages = 0, tokens = 0;
            for (const auto& level_cages : global.cage)
                for (double c : level_cages)
                    cages += c;
            for (size_t t = 0; t < global.token.size(); ++t)
                if (t != kNoTokenLevel) tokens += global.token[t];
            draw_set_halign(fa_left);
            draw_set_font(global.font_hud);
            draw_text(xx + 106, yy + 172, string(cages));
            draw_text(xx + 234, yy + 172, string(tokens));
        }
    } else if (p == 9) {
        sprite_alpha(kArrow, 0, xx + 64 - static_cast<float>(cooldown), yy + 96, 1);
        sprite_alpha(kArrow, 0, xx + 256 + static_cast<float>(cooldown), yy + 96, 1, -1);
        const auto e = static_cast<size_t>(entry);
        auto figure = [&](int sheet, const auto& parts, float y) {
            for (const Part& part : parts)
                sprite_alpha(sheet, part.frame, xx + 160 + part.dx, yy + y + part.dy, 1);
        };
        auto locked = [&] { sprite(kLockedPicture, 0, xx + 160, yy + 100); };
        if (is(skinmenu, 0)) {
            if (is(global.unlock_skin[e], 1))
                figure(global.skins[e], kHeroParts, 120);
            else
                locked();
        } else if (is(skinmenu, 1)) {
            if (is(global.unlock_gnatrix[e], 1))
                figure(global.skinsgnat[e], kRideParts, 100);
            else
                locked();
        } else if (is(skinmenu, 2)) {
            if (is(global.unlock_checkpoint[e], 1))
                sprite_alpha(kCheckpointPictures, entry, xx + 160, yy + 120, 1);
            else
                locked();
        } else if (is(skinmenu, 3)) {
            sprite(kAchievementPicture, 0, xx + 160, yy + 76);
            if (below(global.achievement[e], 2)) sprite(kAchievementPicture, 1, xx + 160, yy + 76);
        }
    }
}

} // namespace kv
