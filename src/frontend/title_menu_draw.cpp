// The title menu's drawing: the page's background and sunburst, and once the opening is over
// its texts through the palette shader, the slot lines, the name being entered, the help of the
// highlighted mode, the version and the cursor. It also shows the whole logo on the main page
// only.
#include "core/globals.h"
#include "core/palette_shader.h"
#include "engine/art/sprite_art.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "frontend/title_logo.h"
#include "frontend/title_menu.h"
#include "ids/sprites.h"

namespace kv {

namespace {

constexpr int kBackSheet =
    spr_backdrop; // 0 the main page; 1 and 2 the back and front of the others
constexpr int kMainRays = spr_emblem;
constexpr int kEraseCursor = spr_fist_skin15;
constexpr float kBackX = -80, kRaysX = 160, kRaysY = 135, kCentre = 160;
constexpr const char* kVersion = "1.1.4.0";

constexpr float kEditorRow = 4, kOfferedRow = 10;
constexpr float kPathMargin = 4; // around the level editor's path, when shown
struct ModeHelp {
    float row;
    const char* text;
};
constexpr ModeHelp kModeHelp[] = {
    {9,
     "IN CASUAL MODE YOU HAVE INFINITE\nLIVES AND CAN'T GET A GAME OVER.\n1UP-STATUES GRANT TINGS\n"
     "INSTEAD OF LIVES."},
    {11, "IN CLASSIC MODE LIVES ARE LIMITED\nAND YOU CAN GET A GAME OVER.\n1UP-STATUES GRANT LIVES "
         "AS USUAL."},
    {14, "1UP-STATUES AND BIG POWERS ARE RIGGED,\nCHECKPOINTS ARE GONE AND\nYOU START WITH LESS "
         "HEALTH.\n"
         "ONLY PLAY THIS MODE IF\nYOU'RE LOOKING FOR A CHALLENGE."},
};

// The level editor's page as lines that each fit `width` in the current font, broken after a
// slash where the whole path does not fit; a part longer than the width stands alone.
std::string wrapped_path(const std::string& path, double width) {
    std::string out, line;
    size_t from = 0;
    while (from < path.size()) {
        const size_t slash = path.find('/', from + 1);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        const std::string part = path.substr(from, end - from);
        if (!line.empty() && string_width(line + part) > width) {
            out += line + "\n";
            line.clear();
        }
        line += part;
        from = end;
    }
    return out + line;
}

void show_logo(bool on) {
    for (oMenu_logo_full* l : with<oMenu_logo_full>())
        l->visible = on;
}

} // namespace

void oMenu::make_pictures() const {
    for (int spr : {kBackSheet, kMainRays, spr_other_rays})
        sprite_art_make(spr);
    for (int cursor : {spr_fist_skin0, kEraseCursor})
        sprite_art_make_frame(cursor, 0);
}

void oMenu::draw() {
    const float vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    const float vh = camera_get_view_height(view_camera0);
    const auto ray = static_cast<float>(rayscale), angle = static_cast<float>(rotate);
    const bool main_page = real_eq(menutype, 0);
    if (main_page) {
        draw_sprite_ext(kBackSheet, 0, kBackX, 0, 1, 1, 0, c_white, 1);
        draw_sprite_ext(kMainRays, 0, kRaysX, kRaysY, ray, ray, angle, c_white, 1);
    } else if (real_eq(menutype, 1) || real_eq(menutype, 2)) {
        draw_sprite_ext(kBackSheet, 1, kBackX, 0, 1, 1, 0, c_white, 1);
        draw_sprite_ext(spr_other_rays, 0, kRaysX, kRaysY, ray, ray, angle, c_white, 1);
        draw_sprite_ext(kBackSheet, 2, kBackX, 0, 1, 1, 0, c_white, 1);
    }
    if (real_eq(drawStart, 0)) return;

    palette_shader_set(*this);
    shader_set_uniform_f(v_offset, 0);
    draw_set_colour(c_white);
    draw_set_font(global.font_small);
    if (main_page) {
        draw_set_halign(fa_left);
        draw_text(vx + 1, vy + vh - 17, "V" + std::string(kVersion).substr(0, 5));
    }
    shader_set_uniform_f(v_offset, 0);
    draw_set_halign(fa_center);
    const size_t page = main_page ? 0 : (real_eq(menutype, 1) ? 1 : (real_eq(menutype, 2) ? 2 : 3));
    if (page == 1) {
        show_logo(false);
        draw_set_font(global.font_medium);
        draw_text(kCentre, 8, menu[1][0]);
        draw_set_font(global.font_small);
        draw_set_halign(fa_left);
        for (size_t k = 1; k < menu[1].size(); ++k)
            draw_text(32, static_cast<float>(44 + 32 * (k - 1)), menu[1][k]);
        for (size_t i = 0; i < savedetails.size(); ++i) {
            const auto row = static_cast<float>(44 + 32 * i);
            if (naming > 0.5 && real_eq(static_cast<double>(i), menupos)) {
                draw_text(96, row, "-  " + actualname[0] + actualname[1] + actualname[2]);
                shader_set_uniform_f(v_offset, kOfferedRow / 256);
                if (actualindex <= kNameLength - 1 && flash > 0.5) {
                    const auto at = static_cast<size_t>(clamp(letterindex, 0, kNameLetters - 1));
                    draw_text(static_cast<float>(120 + 8 * actualindex), row, letter[at]);
                }
            } else {
                shader_set_uniform_f(v_offset, 0);
                draw_text(96, row, savedetails[i]);
            }
        }
    } else if (page == 2) {
        show_logo(false);
        draw_set_font(global.font_medium);
        draw_text(kCentre, 8, menu[2][0]);
        draw_set_font(global.font_small);
        draw_set_halign(fa_center);
        for (size_t k = 1; k < menu[2].size(); ++k)
            draw_text(kCentre, static_cast<float>(44 + 24 * (k - 1)), menu[2][k]);
        const int pos = static_cast<int>(menupos);
        if (pos >= 0 && pos <= 2) {
            shader_set_uniform_f(v_offset, kModeHelp[pos].row / 256);
            draw_text(kCentre, 128, kModeHelp[pos].text);
        }
    } else if (page == 0) {
        show_logo(true);
        draw_set_halign(fa_center);
        for (size_t k = 1; k < menu[0].size(); ++k) {
            shader_set_uniform_f(v_offset, k == 4 ? kEditorRow / 256 : 0);
            draw_text(kCentre, static_cast<float>(148 + 24 * (k - 1)), menu[0][k]);
        }
        if (!editorPath.empty()) {
            // Along the top of the view, above the logo, in the colour of its entry.
            const float vw = camera_get_view_width(view_camera0);
            shader_set_uniform_f(v_offset, kEditorRow / 256);
            draw_text(vx + vw / 2, vy + kPathMargin,
                      wrapped_path(editorPath, vw - 2 * kPathMargin));
        }
    }
    shader_reset();

    if (page == 1) {
        draw_sprite(eraser > 0.5 ? kEraseCursor : spr_fist_skin0, 0, 16,
                    static_cast<float>(52 + 32 * menupos));
    } else if (page == 2) {
        draw_sprite(spr_fist_skin0, 0, 102, static_cast<float>(52 + 24 * menupos));
    } else if (page == 0) {
        draw_sprite(spr_fist_skin0, 0, 102, static_cast<float>(156 + 24 * menupos));
    }
}

} // namespace kv
