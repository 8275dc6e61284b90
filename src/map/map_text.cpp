#include "map/map_text.h"
#include "map/map_land.h"

#include "core/globals.h"
#include "core/palette_shader.h"
#include "core/tables.h"
#include "core/time_text.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/whole_number.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"
#include "map/medallion.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr double kNameStart = -240, kNameStep = 40, kNameGone = 320;
constexpr double kIconsStart = 60, kIconsStep = 10;
constexpr int kSprCage = spr_medallion;
constexpr int kCageFrame = 6;
constexpr int kSprMark = spr_badge;
constexpr float kFaded = 0.2f;
// After the regular levels come the lonely cliff, the final area, then the rides of worlds 2 to 7.
constexpr size_t kLonelyCliff = kRegularLevels, kFinalArea = kLonelyCliff + 1;
constexpr size_t kFirstRide = kFinalArea + 1, kLastRide = kFirstRide + 5;
// The icon row's place below the view's top, and its extent about it: the icons are 32 pixels
// high about their middles, the present's middle 10 pixels lower than the others'.
constexpr float kIconRow = 216;
constexpr float kIconRowTop = kIconRow - 16, kIconRowBottom = kIconRow + 10 + 16;
constexpr float kBottomLine = 26; // the bottom line's top above the view's bottom
constexpr float kLineGap = 2;     // kept clear between the icon row and a line above it
constexpr float kLabelAbove = 16; // "BEST TIME" above the time

// The level id as an index of the level tables, or nothing (no level, or none the tables hold).
std::optional<size_t> level_index(double lvlId) {
    auto i = whole_number<size_t>(lvlId);
    if (!i || *i >= static_cast<size_t>(kLevelCount) || !real_eq(lvlId, static_cast<double>(*i)))
        return std::nullopt;
    return i;
}

int mark(double v) {
    return flag(v) ? 1 : 0;
}

void faded(int spr, int sub, float x, float y) {
    draw_sprite_ext(spr, sub, x, y, 1, 1, 0, c_white, kFaded);
}

bool has_present(size_t level) {
    return level != kLonelyCliff && !(level >= kFirstRide && level <= kLastRide);
}

// The world a level is in, as the levels' table gives it; a place without a level is the hub's.
int world_of_level(std::optional<size_t> level) {
    const GameTables& t = game_tables();
    return level ? t.levelworld[*level] : t.hub_world;
}

} // namespace

float map_bottom_line(float vy, float vh) {
    if (vh - kBottomLine >= kIconRowBottom + kLineGap) return vy + vh - kBottomLine;
    return vy + kIconRowTop - kLineGap - static_cast<float>(sprite_get_height(spr_font_hud));
}

void map_text_make_pictures() {
    for (const int spr :
         {spr_map_text_completed, spr_map_text_token, spr_map_text_present, kSprMark})
        sprite_art_make(spr);
    sprite_art_make_frame(kSprCage, kCageFrame);
}

void oMapText::create() {
    customName.clear();
    difx = kNameStart;
    dify = kIconsStart;
    palette_shader_look_up(*this);
}

void oMapText::step() {
    if (flag(gone)) {
        difx += kNameStep;
        dify += kIconsStep;
        if (dify >= kIconsStart && difx >= kNameGone) instance_destroy();
    } else {
        if (difx < 0) difx += kNameStep;
        if (dify > 0) dify -= kIconsStep;
    }
}

void oMapText::draw() {
    const float vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    const float vw = camera_get_view_width(view_camera0), vh = camera_get_view_height(view_camera0);
    const std::optional<size_t> level = real_eq(lvlId, -1) ? std::nullopt : level_index(lvlId);

    // The name on a plate of its world's colours, drawn before the shader would recolour it.
    const std::string& name = level ? global.levelname[*level] : customName;
    draw_set_halign(fa_center);
    draw_set_font(global.font_small);
    draw_world_plate(world_of_level(level), vx + vw / 2 + static_cast<float>(difx), vy + 28, name);
    palette_shader_set(*this);
    const double row = level ? global.levelcolour[*level] : customColour;
    shader_set_uniform_f(v_offset, static_cast<float>(row / 256));
    draw_set_colour(c_white);
    draw_text(vx + vw / 2 + static_cast<float>(difx), vy + 28, name);
    const bool timer = real_eq(global.timer_mode, 1);
    const float line = map_bottom_line(vy, vh);
    if (level && timer) {
        shader_set_uniform_f(v_offset, 0);
        draw_set_halign(fa_right);
        draw_text(vx + vw - 3, line - kLabelAbove, "BEST TIME");
    }
    shader_reset();
    if (!level) return;

    const size_t l = *level;
    const float bx = vx + vw / 2, by = vy + kIconRow + static_cast<float>(dify);
    draw_sprite(spr_map_text_completed, 0, bx - 72, by);
    draw_sprite(kSprMark, mark(global.levelcompleted[l]), bx - 64, by + 8);
    if (l < static_cast<size_t>(kRegularLevels)) {
        draw_sprite(kSprCage, kCageFrame, bx - 24, by);
        draw_sprite(kSprMark, real_eq(cages_freed(static_cast<double>(l)), 6) ? 1 : 0, bx - 16,
                    by + 8);
    } else {
        faded(kSprCage, kCageFrame, bx - 24, by);
    }
    if (l != kLonelyCliff) {
        draw_sprite(spr_map_text_token, 0, bx + 24, by);
        draw_sprite(kSprMark, mark(global.token[l]), bx + 32, by + 8);
    } else {
        faded(spr_map_text_token, 0, bx + 24, by);
    }
    if (has_present(l)) {
        draw_sprite(spr_map_text_present, 0, bx + 72, by + 10);
        draw_sprite(kSprMark, mark(global.present[l]), bx + 80, by + 8);
    } else {
        faded(spr_map_text_present, 0, bx + 72, by + 10);
    }
    if (timer) {
        if (auto text = time_text(global.levelTime[l], global.timer_decimals)) {
            draw_set_font(global.font_hud);
            draw_set_halign(fa_right);
            draw_text(vx + vw - 4, line, *text);
        }
    }
}

static KindRegistration<oMapText> reg("oMapText", [](KindBuilder<oMapText>& k) {
    k.var("lvlId", &oMapText::lvlId)
        .var("customName", &oMapText::customName)
        .var("customColour", &oMapText::customColour)
        .var("difx", &oMapText::difx)
        .var("dify", &oMapText::dify)
        .var("gone", &oMapText::gone);
});

} // namespace kv
