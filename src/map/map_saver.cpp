/*
 * Saves the slot when its alarm 1 fires and draws the notice and the milestone panel over the
 * view. Whether the panel shows is read from the controller at each draw, while the message is
 * kept here. A request to skip the save waits outside the instance until the next one is created.
 */
#include "map/map_saver.h"

#include "core/globals.h"
#include "core/palette_shader.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"
#include "map/map_controller.h"
#include "save/save.h"

namespace kv {

namespace {

constexpr int kNoticeSteps = 120;
constexpr float kNoticeRow = 7.0f / 256;
constexpr float kVeilAlpha = 0.75f;
constexpr int c_black = 0;

// Kept outside the instance because it is set before the saver of the next visit exists; create()
// takes it over and clears it, so it holds for one visit only.
bool keep_slot_next = false;

} // namespace

void keep_slot_on_next_map_visit(bool keep) {
    keep_slot_next = keep;
}

void oMapSaver::create() {
    palette_shader_look_up(*this);
    milestoneText.clear();
    keep_slot = keep_slot_next;
    keep_slot_next = false;
}

// The tests run in order: the slot is written only when both settings allow it, and the notice
// follows only a save that reports success.
void oMapSaver::alarm1() {
    // A game without a chosen slot saves nothing, and says nothing of a save.
    if (keep_slot || !real_eq(global.autosave, 1) || !save_current_slot()) return;
    showsave = 1;
    alarm[0] = kNoticeSteps;
}

void oMapSaver::alarm0() {
    showsave = 0;
}

void oMapSaver::draw() {
    const float cx = camera_get_view_x(view_camera0), cy = camera_get_view_y(view_camera0);
    const float cw = camera_get_view_width(view_camera0), ch = camera_get_view_height(view_camera0);
    const oMapController* controller = first<oMapController>();
    const bool panel = controller && controller->showMilestone > 0.5;
    // Drawn before the palette shader is set, so the veil stays plain black; the alpha goes back
    // to 1 or the texts would be drawn faint too.
    if (panel) {
        draw_set_colour(c_black);
        draw_set_alpha(kVeilAlpha);
        draw_rectangle(cx, cy, cx + cw, cy + ch, false);
        draw_set_alpha(1);
        draw_set_colour(c_white);
    }
    draw_set_colour(c_white);
    draw_set_halign(fa_right);
    palette_shader_set(*this);
    shader_set_uniform_f(v_offset, kNoticeRow);
    draw_set_font(global.font_small);
    if (showsave > 0.5) draw_text(cx + cw - 4, cy + ch - 18, "GAME AUTOSAVED");
    if (panel) {
        shader_set_uniform_f(v_offset, 0);
        draw_set_halign(fa_center);
        draw_text(cx + cw / 2, cy + ch / 2 - 16, milestoneText);
    }
    shader_reset();
}

static KindRegistration<oMapSaver> reg("oMapSaver", [](KindBuilder<oMapSaver>& k) {
    k.var("showsave", &oMapSaver::showsave).var("milestoneText", &oMapSaver::milestoneText);
});

} // namespace kv
