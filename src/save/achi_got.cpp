#include "save/achi_got.h"

#include "core/globals.h"
#include "core/palette_shader.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"

#include <algorithm>

namespace kv {

namespace {

constexpr int kShowSteps = 180;
constexpr int kLeaveSteps = 60;
constexpr double kEase = 0.1;
constexpr double kGoneOffset = -16; // above the view's top edge
constexpr float kPanelWidth = 256;
constexpr float kPanelAlpha = 0.75f;
constexpr float kHeadingAbove = 42; // above the panel's lower edge
constexpr float kTitleAbove = 22;
constexpr float kHeadingRow = 7; // palette rows of the two texts
constexpr float kTitleRow = 10;
constexpr int c_black = 0;

} // namespace

void oAchiGot::create() {
    alarm[0] = kShowSteps;
    palette_shader_look_up(*this);
}

oAchiGot* show_notice(const std::string& heading, const std::string& text) {
    global.achiOffset += oAchiGot::kHeight;
    auto* notice = instance_create_layer<oAchiGot>(0, 0, "Instances");
    if (!notice) return nullptr;
    notice->limit = global.achiOffset;
    notice->heading = string_upper(heading);
    notice->text = string_upper(text);
    return notice;
}

void oAchiGot::step() {
    yoff = lerp(yoff, done > 0.5 ? kGoneOffset : limit, kEase);
}

void oAchiGot::alarm0() {
    done = 1;
    alarm[1] = kLeaveSteps;
}

void oAchiGot::alarm1() {
    instance_destroy();
}

void oAchiGot::destroy() {
    global.achiOffset -= kHeight;
}

void oAchiGot::room_start() {
    top = 0;
}

void oAchiGot::draw() {
    const float cx = camera_get_view_x(view_camera0);
    const float cy = camera_get_view_y(view_camera0);
    const float cw = camera_get_view_width(view_camera0);
    const float bottom = cy + static_cast<float>(top + yoff);
    // The notice's own band of the stack, the 48 rows above its resting lower edge: a panel
    // slides down into its band from behind the one above and covers no other notice's words.
    // The top band begins one row above the stack's top, the others below the band above.
    const bool below = limit > kHeight; // a band below another's
    const float inside = cy + static_cast<float>(top + std::max(limit - kHeight, 0.0)) +
                         (below ? 1.0f : 0.0f); // the band's first row
    const float panel_top = below ? inside : inside - 1;
    draw_set_font(global.font_small);
    draw_set_colour(c_black);
    draw_set_alpha(kPanelAlpha);
    if (bottom > panel_top)
        draw_rectangle(cx + cw - kPanelWidth, panel_top, cx + cw, bottom, false);
    draw_set_alpha(1);

    palette_shader_set(*this);
    draw_set_colour(c_white);
    draw_set_halign(fa_center);
    const float centre = cx + cw - kPanelWidth / 2;
    // A line waits until its panel has slid down far enough to hold it whole, and is gone once
    // the panel slides up past it: never half drawn over what stands above the band.
    auto line = [&](float above, float row, const std::string& words) {
        if (!(bottom - above >= inside)) return;
        shader_set_uniform_f(v_offset, row / 256);
        draw_text(centre, bottom - above, words);
    };
    line(kHeadingAbove, kHeadingRow, heading);
    // The number is set by code only, but can be set by name too: an unknown one shows no title.
    if (!text.empty())
        line(kTitleAbove, kTitleRow, text);
    else if (whichAchi >= 0 && whichAchi < kAchievementCount)
        line(kTitleAbove, kTitleRow, global.achi[static_cast<size_t>(whichAchi)]);
    shader_reset();
}

static KindRegistration<oAchiGot> reg("oAchiGot", [](KindBuilder<oAchiGot>& k) {
    k.var("whichAchi", &oAchiGot::whichAchi)
        .var("limit", &oAchiGot::limit)
        .var("yoff", &oAchiGot::yoff)
        .var("done", &oAchiGot::done)
        .var("top", &oAchiGot::top);
});

} // namespace kv
