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
#include "core/palette_shader.h"
#include "engine/core/maths.h"
#include "engine/core/whole_number.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "frontend/pause.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr float kWideShift = 80; // the 320-pixel layout centred in the 480-pixel view

// Sprites of the menu.
constexpr int kCursor = spr_fist_skin0;
constexpr int kVolumeSlider = spr_pause_volume_slider;
constexpr int kCameraSlider = spr_pause_camera_slider;
constexpr int kPadIcons = spr_pause_pad_icons;            // gamepads 0 to 3
constexpr int kOtherPadIcons = spr_pause_other_pad_icons; // any other gamepad
constexpr int kCompletedIcon = spr_map_text_completed;
constexpr int kCheckMark = spr_badge;
constexpr int kCageIcon = spr_medallion;
constexpr int kTokenIcon = spr_map_text_token;
constexpr int kPresentIcon = spr_map_text_present;
constexpr int kFirstWorldPresents = spr_medallion_piece_jungle; // worlds 1 to 7, one after another
constexpr int kFinalPresents = spr_medallion_piece_final;
constexpr int kCageTotalIcon = spr_pause_cage_total;
constexpr int kSeparator = spr_pause_separator;
constexpr int kArrow = spr_prompt;
constexpr int kLockedPicture = spr_pause_locked_picture;
constexpr int kCheckpointPictures = spr_savepoint_post;
constexpr int kAchievementPicture = spr_pause_achievement_picture;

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

// The page being drawn: the menu, where its layout stands in the room and what it shows.
struct Page {
    const oPause& m;
    float xx, yy;
    int p;             // the page's number, -1 for none
    int entry;         // the entry shown in page 9's list
    bool achievements; // page 9 shows the achievements

    void palette(double row) const {
        shader_set_uniform_f(m.v_offset, static_cast<float>(row / 256));
    }
    void text(float dx, float dy, const std::string& s) const { draw_text(xx + dx, yy + dy, s); }
    // A settings page's value on row `row`, right-aligned.
    void value(int row, const std::string& s) const {
        text(288, 44 + 16 * static_cast<float>(row), s);
    }
    template <size_t N> void choices(const Choice (&table)[N]) const {
        for (const Choice& c : table)
            value(c.row, is(global.*c.option, 0) ? c.off : c.on);
    }
};

// The settings pages list their rows on the left and their values on the right.
bool is_settings(int p) {
    return p == 2 || p == 3 || p == 4 || p == 5 || p == 7;
}

// The backdrop, the emblem and the title; leaves the palette shader on and the small font set.
void draw_backdrop_and_title(const Page& g, const std::vector<std::string>& items) {
    draw_set_colour(c_white);
    draw_sprite(spr_backdrop, 0, g.xx - kWideShift, g.yy);
    draw_sprite_ext(spr_emblem, 0, g.xx + 160, g.yy + 135, 1.1f, 1.1f,
                    static_cast<float>(g.m.rotate), c_white, 1);
    palette_shader_set(g.m);
    g.palette(kPlain);
    draw_set_font(global.font_medium);
    draw_set_halign(fa_center);
    g.text(160, 8, g.achievements ? "ACHIEVEMENTS" : (items.empty() ? "" : items[0]));
    draw_set_font(global.font_small);
}

// Page 6: what leaving costs.
void draw_exit_warning(const Page& g) {
    if (flag(g.m.map)) {
        g.palette(kWarning);
        g.text(160, 184, "ALL UNSAVED PROGRESS WILL BE LOST!");
        g.palette(kGood);
        g.text(160, 200, "DON'T FORGET TO SAVE!");
    } else {
        g.palette(kGood);
        g.text(160, 184, "YOU WILL STILL KEEP ALL UNLOCKED CAGES\nAND FOUND COLLECTIBLES.");
    }
}

// Page 0: the name of the level paused in.
void draw_level_name(const Page& g) {
    if (global.currentlevel < 0 ||
        global.currentlevel >= static_cast<double>(global.levelname.size()))
        return;
    const auto level = static_cast<size_t>(global.currentlevel);
    g.palette(global.levelcolour[level]);
    g.text(160, 176, global.levelname[level]);
}

// Page 9: the entry's name (and an achievement's description), then "CONFIRM".
void draw_list_entry(const Page& g) {
    const oPause& m = g.m;
    g.palette(kSkinList);
    const std::string n = std::to_string(g.entry + 1) + ". ";
    const auto e = static_cast<size_t>(g.entry);
    if (g.achievements) {
        const double state = global.achievement[e];
        if (!above(state, 0)) {
            g.palette(kWarning);
            g.text(160, 120, n + "???");
            g.palette(kHint);
            g.text(160, 136, "PLAY THE GAME TO FIND OUT\nHOW TO UNLOCK THIS ACHIEVEMENT.");
        } else {
            g.palette(is(state, 1) ? kWarning : kGood);
            g.text(160, 120, n + global.achi[e]);
            g.palette(kPrompt);
            g.text(160, 136, m.achi_des[e]);
        }
    } else if (is(m.skinmenu, 0)) {
        g.text(160, 144, n + (is(global.unlock_skin[e], 1) ? m.skinname[e] : "???"));
    } else if (is(m.skinmenu, 1)) {
        g.text(160, 144, n + (is(global.unlock_gnatrix[e], 1) ? m.skinname_vimbo[e] : "???"));
    } else if (is(m.skinmenu, 2)) {
        g.text(160, 144, n + (is(global.unlock_checkpoint[e], 1) ? m.skinname_save[e] : "???"));
    }
    g.palette(kPlain);
    g.text(160, 176, "CONFIRM");
}

// Page 10: the code's places, the one being filled blinking its offered character, and the
// result of the last check.
void draw_code(const Page& g) {
    const oPause& m = g.m;
    draw_set_font(global.font_medium);
    for (size_t i = 0; i < m.code.size(); ++i) {
        const float x = 48 + 32 * static_cast<float>(i);
        if (is(m.codeindex, static_cast<double>(i)) && flag(m.cancode)) {
            g.palette(kPrompt);
            if (flag(m.flash)) g.text(x, 120, text_at(m.letter, m.letterindex));
        } else {
            g.palette(kPlain);
            g.text(x, 120, m.code[i]);
        }
    }
    g.palette(is(global.gamemode, 2) ? kDemise : flag(m.codecorrect) ? kGood : kWarning);
    draw_set_font(global.font_small);
    g.text(160, 152, m.coderesult);
}

// The texts of a page of choices: its rows centred, then what the page adds below them.
void draw_menu_texts(const Page& g, const std::vector<std::string>& items) {
    for (size_t i = 1; i < items.size(); ++i) {
        g.palette(items[i] == "SAVE GAME" ? kSaveItem : items[i] == "GAME SAVED" ? kGood : kPlain);
        g.text(160, 44 + 24 * static_cast<float>(i - 1), items[i]);
    }
    if (g.p == 6) draw_exit_warning(g);
    if (g.p == 0) draw_level_name(g);
    if (g.p == 9) draw_list_entry(g);
    if (g.p == 10) draw_code(g);
}

// Page 2: each key's name, or the prompt on the row waiting for a new key.
void draw_key_values(const Page& g) {
    for (int k = 0; k < static_cast<int>(std::size(kKeyRows)); ++k) {
        const bool asking = flag(g.m.selecting) && g.m.row_is(k);
        g.palette(asking ? kPrompt : kValue);
        g.value(k, asking ? kKeyRows[k].prompt : keycode_get_name(global.*kKeyRows[k].key));
    }
}

// Page 3: the prompt on the row waiting for a new button (the buttons are icons, drawn later).
void draw_button_prompts(const Page& g) {
    g.palette(kPrompt);
    for (int k = 0; k < static_cast<int>(std::size(kButtonRows)); ++k)
        if (flag(g.m.selecting) && g.m.row_is(kFirstButtonRow + k))
            g.value(kFirstButtonRow + k, kButtonRows[k].prompt);
}

// Page 5: the view's choices, the window size and, on the aspect ratio's row, a notice.
void draw_view_values(const Page& g) {
    g.palette(kValue);
    g.choices(kViewChoices);
    g.palette(kPrompt);
    const int ratio = is(global.aspectratio, 0) ? 0 : 1;
    for (int size = 0; size < 4; ++size)
        if (is(global.screensize, size)) g.value(3, kResolutions[ratio][size]);
    if (g.m.row_is(2)) {
        draw_set_halign(fa_center);
        g.palette(kNotice);
        g.text(160, 192, "YOU MUST RESTART THE GAME FOR\nASPECT RATIO CHANGES TO TAKE EFFECT.");
    }
}

// The texts of a settings page: its rows on the left, their values on the right.
void draw_settings_texts(const Page& g, const std::vector<std::string>& items) {
    draw_set_halign(fa_left);
    for (size_t i = 1; i < items.size(); ++i)
        g.text(32, 44 + 16 * static_cast<float>(i - 1), items[i]);
    draw_set_halign(fa_right);
    if (g.p == 2) {
        draw_key_values(g);
    } else if (g.p == 3) {
        draw_button_prompts(g);
    } else if (g.p == 4) {
        g.palette(kValue);
        g.value(2, text_at(g.m.ting_sound, global.ting_sound));
        g.value(3, text_at(g.m.talk_sound, global.talk_sounds));
        g.choices(kSoundChoices);
    } else if (g.p == 5) {
        draw_view_values(g);
    } else if (g.p == 7) {
        g.palette(kValue);
        g.choices(kOtherChoices);
        g.value(7, string(global.timer_decimals));
    }
}

// The cursor, in the fist's colours: beside the row, or at "CONFIRM" on page 9; page 10 has none.
void draw_cursor(const Page& g) {
    const double fist = std::trunc(global.fistType);
    if (g.p == 9)
        sprite(kCursor, fist, g.xx + 110, g.yy + 184);
    else if (is_settings(g.p))
        sprite(kCursor, fist, g.xx + 16, g.yy + 52 + 16 * static_cast<float>(g.m.menupos));
    else if (g.p != 10)
        sprite(kCursor, fist, g.xx + 93, g.yy + 52 + 24 * static_cast<float>(g.m.menupos));
}

// Page 3: the fixed buttons' icons, then the icon of each rebindable row's button (none on the
// row waiting for a new one).
void draw_pad_icons(const Page& g) {
    const int sheet = below(global.gamepad_index, 4) ? kPadIcons : kOtherPadIcons;
    for (int k = 0; k < 4; ++k) {
        const float y = g.yy + 52 + 16 * static_cast<float>(k);
        sprite(sheet, 8 + k, g.xx + 288, y);
        sprite(sheet, 12 + k, g.xx + 256, y);
    }
    for (int k = 0; k < static_cast<int>(std::size(kButtonRows)); ++k)
        if (!(flag(g.m.selecting) && g.m.row_is(kFirstButtonRow + k)))
            sprite(sheet, gamepad_get_name(global.*kButtonRows[k].button), g.xx + 288,
                   g.yy + kButtonRows[k].y);
}

// Page 0 in a level: what of it is done, with the collectibles it lacks faded.
void draw_level_panel(const Page& g, int l) {
    const float xx = g.xx, yy = g.yy;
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
}

// Page 0 outside a level: the presents found in each world, and the cages and tokens in all.
void draw_world_summary(const Page& g) {
    const float xx = g.xx, yy = g.yy;
    for (int w = 0; w < kWorlds; ++w) {
        double found = 0;
        for (int i = 0; i < 4; ++i)
            found += global.present[static_cast<size_t>(4 * w + i)];
        sprite(kFirstWorldPresents + w, found, xx + 48 + 32 * static_cast<float>(w), yy + 216);
    }
    sprite(kFinalPresents, global.present[kFinalArea] + global.present[kLastBonus], xx + 272,
           yy + 216);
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

// Page 9: the arrows either side, and the entry's picture (a lock while it is not unlocked).
void draw_list_preview(const Page& g) {
    const oPause& m = g.m;
    const float xx = g.xx, yy = g.yy;
    sprite_alpha(kArrow, 0, xx + 64 - static_cast<float>(m.cooldown), yy + 96, 1);
    sprite_alpha(kArrow, 0, xx + 256 + static_cast<float>(m.cooldown), yy + 96, 1, -1);
    const auto e = static_cast<size_t>(g.entry);
    auto figure = [&](int sheet, const auto& parts, float y) {
        for (const Part& part : parts)
            sprite_alpha(sheet, part.frame, xx + 160 + part.dx, yy + y + part.dy, 1);
    };
    auto locked = [&] { sprite(kLockedPicture, 0, xx + 160, yy + 100); };
    if (is(m.skinmenu, 0)) {
        if (is(global.unlock_skin[e], 1))
            figure(global.skins[e], kHeroParts, 120);
        else
            locked();
    } else if (is(m.skinmenu, 1)) {
        if (is(global.unlock_gnatrix[e], 1))
            figure(global.skinsgnat[e], kRideParts, 100);
        else
            locked();
    } else if (is(m.skinmenu, 2)) {
        if (is(global.unlock_checkpoint[e], 1))
            sprite_alpha(kCheckpointPictures, g.entry, xx + 160, yy + 120, 1);
        else
            locked();
    } else if (is(m.skinmenu, 3)) {
        sprite(kAchievementPicture, 0, xx + 160, yy + 76);
        if (below(global.achievement[e], 2)) sprite(kAchievementPicture, 1, xx + 160, yy + 76);
    }
}

// The sprites a page adds to its cursor.
void draw_page_sprites(const Page& g) {
    if (g.p == 4) {
        sprite(kVolumeSlider, round(global.volume_music * 20), g.xx + 288, g.yy + 54);
        sprite(kVolumeSlider, round(global.volume_effects * 20), g.xx + 288, g.yy + 70);
    } else if (g.p == 5) {
        sprite(kCameraSlider, round(global.camera_speed * 100), g.xx + 288, g.yy + 54);
    } else if (g.p == 3) {
        draw_pad_icons(g);
    } else if (g.p == 0) {
        const double level = global.currentlevel;
        if (level >= 0 && level < static_cast<double>(global.levelname.size()))
            draw_level_panel(g, static_cast<int>(level));
        else
            draw_world_summary(g);
    } else if (g.p == 9) {
        draw_list_preview(g);
    }
}

} // namespace

void oPause::draw() {
    const int p = page();
    const Page g{*this,
                 camera_get_view_x(view_camera0) + (is(global.aspectratio, 1) ? kWideShift : 0),
                 camera_get_view_y(view_camera0),
                 p,
                 list_entry(),
                 p == 9 && is(skinmenu, 3)};
    const std::vector<std::string> none;
    const std::vector<std::string>& items = p >= 0 ? menu[static_cast<size_t>(p)] : none;

    // The texts, through the palette swap.
    draw_backdrop_and_title(g, items);
    if (is_settings(p))
        draw_settings_texts(g, items);
    else
        draw_menu_texts(g, items);

    // The sprite layer, without it.
    shader_reset();
    draw_cursor(g);
    draw_page_sprites(g);
}

} // namespace kv
