/*
 * Runs a sideways strip of pictures with a two-row menu below it. strip_create() resets the state
 * and has to come first, as it looks up the shader handles the text methods use. strip_step() then
 * turns held directions into moves of selected and eases the instance's x after it, and the
 * screens place their pictures relative to that x. The push a move gives to arrow is shown by
 * strip_draw_arrows(), and texts go between strip_text_begin() and the caller's shader_reset().
 */
#include "shops/strip_menu.h"

#include <cmath>

#include "core/globals.h"
#include "core/menu_keys.h"
#include "core/palette_shader.h"
#include "engine/art/sprite_art.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/hero_input.h"
#include "ids/sprites.h"
#include "story/transition.h"

namespace kv {

namespace {

constexpr int kSprArrow = spr_prompt;
constexpr double kRepeatFirst = 15, kRepeatStep = 5, kRepeatLast = 5, kArrowPush = 10;
constexpr double kGlide = 0.1, kEntryStep = 50;
constexpr double kPeakScale = 1.2, kScaleReach = 125;
constexpr float kRowY = 160, kRowStep = 24;

using namespace hero_input;

bool left_held() {
    return key_held(global.key_left) || button_held(gp_padl) || axis(gp_axislh) < -kStickThreshold;
}
bool right_held() {
    return key_held(global.key_right) || button_held(gp_padr) || axis(gp_axislh) > kStickThreshold;
}
// The stick counts as pressed in every step it is tilted.
bool up_pressed() {
    return key_pressed(global.key_up) || button_pressed(gp_padu) || stick_up();
}
bool down_pressed() {
    return key_pressed(global.key_down) || button_pressed(gp_padd) || stick_down();
}

void menu_sound(int snd) {
    audio_play_sound(snd, 1, false);
}

} // namespace

void StripMenu::strip_create(Instance& self, const StripLayout& layout) {
    sprite_art_make_frame(kSprArrow, 0); // the side arrows, made with the room
    self.image_speed = 0;
    self.depth = -90;
    selected = 0;
    selectedVer = 0;
    active = 0;
    dirx = 1;
    cooldown = 0;
    cooldownAmount = kRepeatFirst;
    arrow = 0;
    palette_shader_look_up(*this);
    if (real_eq(global.aspectratio, 1)) camera_set_view_pos(view_camera0, layout.view_x, 0);
}

bool StripMenu::strip_step(Instance& self, int entries) {
    if (cooldown > 0) cooldown -= 1;
    if (arrow > 0) arrow -= 1;
    if (!(active > 0.5)) return false;

    // One move in direction d (-1 or 1): a turn restarts the delays, then each move shortens
    // the next delay down to its least.
    auto move = [&](double d) {
        if (!real_eq(dirx, d)) {
            cooldown = 0;
            cooldownAmount = kRepeatFirst;
            dirx = d;
        }
        selected += d;
        // From rest, a direction held down moves at steps 0, 15, 25, 30 and 35: the delay goes 15,
        // 10, 5 and stays at 5.
        cooldown = cooldownAmount;
        arrow = kArrowPush;
        if (cooldownAmount > kRepeatLast) cooldownAmount -= kRepeatStep;
        menu_sound(kSndMenuMove);
    };
    const bool ready = real_eq(cooldown, 0);
    if (left_held()) {
        // A turn does not wait for the cooldown. The cursor stops at the ends and does not wrap
        // round.
        if (selected > 0 && (ready || real_eq(dirx, 1))) move(-1);
    } else if (right_held()) {
        if (selected < entries - 1 && (ready || real_eq(dirx, -1))) move(1);
    } else {
        // Letting go clears the delay, so the next tap moves at once.
        cooldownAmount = kRepeatFirst;
        cooldown = 0;
    }

    // The row test keeps a tilted stick, which counts as pressed in every step, from repeating the
    // sound.
    if (up_pressed() && real_eq(selectedVer, 1)) {
        selectedVer = 0;
        menu_sound(kSndMenuMove);
    }
    if (down_pressed() && real_eq(selectedVer, 0)) {
        selectedVer = 1;
        menu_sound(kSndMenuMove);
    }

    // Covers a tenth of the remaining way per step: from 0 towards -50 the first two steps reach
    // -5 and -9.5.
    self.x = static_cast<float>(lerp(self.x, self.xstart - kEntryStep * selected, kGlide));
    return key_menu_accept() && !instance_exists<oTransitionIn>();
}

void StripMenu::strip_draw_arrows(const Instance& self, const StripLayout& layout) const {
    const float a = static_cast<float>(arrow);
    draw_sprite_ext(kSprArrow, 0, static_cast<float>(layout.arrow_left) - a, self.y, 1, 1, 0,
                    c_white, 1);
    draw_sprite_ext(kSprArrow, 0, static_cast<float>(layout.arrow_right) + a, self.y, -1, 1, 0,
                    c_white, 1);
}

void StripMenu::strip_draw_cursor(const StripLayout& layout) const {
    // Row 0 puts the cursor at y 160, row 1 at 184.
    if (active > 0.5)
        draw_sprite(spr_fist_skin0, 0, static_cast<float>(layout.cursor_x),
                    kRowY + kRowStep * static_cast<float>(selectedVer));
}

void StripMenu::strip_text_begin() const {
    palette_shader_set(*this);
    shader_set_uniform_f(v_offset, 0);
    draw_set_halign(fa_center);
}

void StripMenu::strip_text(double row, float x, float y, const std::string& s) const {
    // Row 7 becomes 7 / 256, about 0.027.
    shader_set_uniform_f(v_offset, static_cast<float>(row / 256));
    draw_text(x, y, s);
}

double strip_scale(double px, double centre) {
    // At 50 pixels from the centre this gives 1.2 * (1 - 0.4) = 0.72. Without the clamp a picture
    // beyond the reach would get a negative scale and be drawn mirrored.
    return kPeakScale * clamp(1 - std::abs(px - centre) / kScaleReach, 0, 1);
}

void strip_picture(int spr, int frame, float x, float y, double s) {
    const float f = static_cast<float>(s);
    draw_sprite_ext(spr, frame, x, y, f, f, 0, c_white, 1);
    draw_sprite_ext(spr, 0, x, y, f, f, 0, c_white, 1);
}

void strip_make_picture(int spr, int frame) {
    sprite_art_make_frame(spr, frame);
    sprite_art_make_frame(spr, 0);
}

} // namespace kv
