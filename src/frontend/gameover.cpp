/*
 * Two objects share this screen: one handles the music, text and key press, the other is a small
 * state machine whose state is its sprite. The hero walks in, stops and idles by himself, changing
 * sprite at set frames and at animation ends. The press then forces him into the turn from
 * outside, and from there his own animation ends carry him off while an alarm counts down to the
 * map.
 */
#include "frontend/gameover.h"

#include "animation/animation.h"
#include "core/globals.h"
#include "core/menu_keys.h"
#include "core/palette_shader.h"
#include "core/scripts.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/draw_player.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "story/transition.h"

namespace kv {

namespace {

constexpr int kPriority = 1;
constexpr int kBackAfter = 400;
constexpr double kLives = 10;
constexpr int kAnyKey = 1;
constexpr float kTitleRow = 2;

constexpr int sprWalk = spr_go_walk, sprStop = spr_go_idle1, sprIdle = spr_go_idle2,
              sprTurn = spr_go_turn, sprRotate = spr_go_rotate1, sprWalkOff = spr_go_rotate2;
constexpr double kTurnFrame = 5;
constexpr int kWalkCut = 29, kWalkCycles = 3, kStopFrame = 4, kLeaveFrame = 58;
constexpr float kLeaveSpeed = 0.5f;

// Ties a sprite to the animation drawn for it, with a sideways shift in pixels for the poses that
// need one.
struct Pose {
    int sprite;
    const char* animation;
    float dx;
};
constexpr Pose kPoses[] = {
    {sprWalk, "anim_go_walk", 0},        {sprStop, "anim_go_idle1", 0},
    {sprIdle, "anim_go_idle2", 0},       {sprTurn, "anim_go_turn", 0},
    {sprRotate, "anim_go_rotate1", -12}, {sprWalkOff, "anim_go_rotate2", -12},
};

} // namespace

void oGameover::create() {
    palette_shader_look_up(*this);
    if (real_eq(global.aspectratio, 1)) camera_set_view_pos(view_camera0, -80, 0);
    audio_play_sound(mus_game_over, kPriority, true);
}

void oGameover::step() {
    const bool press = keyboard_check_pressed(kAnyKey) || gamepad_button_anykey() > 0.5;
    // pressed latches the first press; without it, later presses would restart the sound, the turn
    // and the 400-step wait.
    if (!press || pressed > 0.5) return;
    pressed = 1;
    for (oGameoverKavlin* k : with<oGameoverKavlin>()) {
        // Whatever he is doing, the press cuts in here, and his speed is cleared because he may
        // still be walking.
        sprite_set_framed(*k, sprTurn, kTurnFrame);
        k->hspeed = 0;
    }
    audio_stop_sound(mus_game_over);
    audio_play_sound(snd_gameover_pressed, kPriority, false);
    alarm[0] = kBackAfter;
}

void oGameover::alarm0() {
    audio_stop_sound(mus_game_over);
    // The press sound is stopped as well, in case it is still playing after the wait.
    audio_stop_sound(snd_gameover_pressed);
    global.lives = kLives;
    transition_in(rooms::Map);
}

void oGameover::draw() {
    palette_shader_set(*this);
    shader_set_uniform_f(v_offset, kTitleRow / 256);
    draw_set_halign(fa_center);
    draw_set_font(global.font_small);
    draw_text(160, 184, "GAME OVER");
    // Back to row 0, or the prompt would take the title's colours.
    shader_set_uniform_f(v_offset, 0);
    if (real_eq(pressed, 0)) draw_text(160, 208, "PRESS ANY KEY TO CONTINUE...");
    shader_reset();
}

void oGameoverKavlin::create() {
    // Enters leftwards, in line with dirx starting at -1.
    hspeed = -1;
}

// His skin's whole sheet: he walks, stops and idles from the first step.
void oGameoverKavlin::room_start() {
    sprite_art_make(hero_part_sheet());
}

void oGameoverKavlin::step() {
    // The cut comes inside a walk cycle: animation_end has counted 3 whole cycles, and the fourth
    // is left at frame 29. Both tests are for equality, so the walk must land on that frame.
    if (sprite_index == sprWalk && real_eq(image_index, kWalkCut) &&
        real_eq(walkTimes, kWalkCycles))
        sprite_index = sprStop;
    // He keeps sliding through the first frames of the stop and stands still from frame 4.
    if (sprite_index == sprStop && real_eq(image_index, kStopFrame)) hspeed = 0;
    // The rotation plays on the spot until frame 58, then he starts moving right at half a pixel a
    // step.
    if (sprite_index == sprRotate && real_eq(image_index, kLeaveFrame)) hspeed = kLeaveSpeed;
}

void oGameoverKavlin::animation_end() {
    if (sprite_index == sprWalk) {
        walkTimes += 1;
    } else if (sprite_index == sprStop) {
        sprite_index = sprIdle;
    } else if (sprite_index == sprTurn) {
        sprite_index = sprRotate;
        // The drawing direction flips exactly where the turn's last frame gives way to the
        // rotation.
        dirx = 1;
    } else if (sprite_index == sprRotate) {
        sprite_index = sprWalkOff;
    }
}

void oGameoverKavlin::draw() {
    for (const Pose& l : kPoses) {
        // A sprite without a row in kPoses draws nothing, so a new pose needs a row there.
        if (l.sprite != sprite_index) continue;
        anim_draw_at(l.animation, *this, hero_part_sheet(), x + l.dx, y, dirx);
        return;
    }
}

static KindRegistration<oGameover> reg_gameover("oGameover", [](KindBuilder<oGameover>& k) {
    k.var("pressed", &oGameover::pressed);
});
static KindRegistration<oGameoverKavlin>
    reg_kavlin("oGameoverKavlin", [](KindBuilder<oGameoverKavlin>& k) {
        k.var("dirx", &oGameoverKavlin::dirx);
        k.var("walkTimes", &oGameoverKavlin::walkTimes);
    });

} // namespace kv
