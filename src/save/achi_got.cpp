#include "save/achi_got.h"

#include "core/globals.h"
#include "core/palette_shader.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"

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

void oAchiGot::draw() {
    const float cx = camera_get_view_x(view_camera0);
    const float cy = camera_get_view_y(view_camera0);
    const float cw = camera_get_view_width(view_camera0);
    const float bottom = cy + static_cast<float>(yoff);
    draw_set_font(global.font_small);
    draw_set_colour(c_black);
    draw_set_alpha(kPanelAlpha);
    draw_rectangle(cx + cw - kPanelWidth, cy - 1, cx + cw, bottom, false);
    draw_set_alpha(1);

    palette_shader_set(*this);
    draw_set_colour(c_white);
    draw_set_halign(fa_center);
    const float centre = cx + cw - kPanelWidth / 2;
    shader_set_uniform_f(v_offset, kHeadingRow / 256);
    draw_text(centre, bottom - kHeadingAbove, heading);
    // The number is set by code only, but can be set by name too: an unknown one shows no title.
    if (!text.empty()) {
        shader_set_uniform_f(v_offset, kTitleRow / 256);
        draw_text(centre, bottom - kTitleAbove, text);
    } else if (whichAchi >= 0 && whichAchi < kAchievementCount) {
        shader_set_uniform_f(v_offset, kTitleRow / 256);
        draw_text(centre, bottom - kTitleAbove, global.achi[static_cast<size_t>(whichAchi)]);
    }
    shader_reset();
}

static KindRegistration<oAchiGot> reg("oAchiGot", [](KindBuilder<oAchiGot>& k) {
    k.var("whichAchi", &oAchiGot::whichAchi)
        .var("limit", &oAchiGot::limit)
        .var("yoff", &oAchiGot::yoff)
        .var("done", &oAchiGot::done);
});

} // namespace kv
