/*
 * Adds one to a global count each step and, when the option asks for it, draws that count as a
 * time at the view's bottom right. Counting doesn't depend on drawing, so the time runs on while
 * hidden. The palette shader handles are looked up at creation, before draw uses them.
 */
#include "bonus/level_timer.h"

#include "core/globals.h"
#include "core/palette_shader.h"
#include "core/time_text.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "ids/kinds.h"
#include "ids/sprites.h"

namespace kv {

namespace {

constexpr float kBossBarLift = 32; // the texts sit higher while a boss's health bar is shown

} // namespace

void oLevelTimer::create() {
    palette_shader_look_up(*this);
}

void oLevelTimer::step() {
    if (!(global.stopTimer > 0.5)) global.levelTimer += 1;
}

void oLevelTimer::draw() {
    if (!real_eq(global.timer_mode, 1)) return;
    // Positions are taken from the camera, so the texts keep their corner as the view scrolls.
    const float vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    const float vw = camera_get_view_width(view_camera0), vh = camera_get_view_height(view_camera0);
    const float lift = instance_exists(kinds::oBossStats) ? kBossBarLift : 0;
    draw_set_colour(c_white);
    draw_set_halign(fa_center);
    palette_shader_set(*this);
    shader_set_uniform_f(v_offset, 0);
    draw_set_font(global.font_small);
    draw_text(vx + vw - 20, vy + vh - 42 - lift, "TIME");
    // Reset before the digits, so that only the caption goes through the palette shader.
    shader_reset();
    draw_set_font(global.font_hud);
    draw_set_halign(fa_right);
    draw_text(vx + vw - 4, vy + vh - 26 - lift,
              time_text(global.levelTimer, global.timer_decimals).value_or(""));
}

static KindRegistration<oLevelTimer> reg("oLevelTimer", [](KindBuilder<oLevelTimer>& k) {
    k.var("v_offset", &oLevelTimer::v_offset)
        .var("palette_swap_sampler", &oLevelTimer::palette_swap_sampler)
        .var("texture_palette", &oLevelTimer::texture_palette);
});

} // namespace kv
