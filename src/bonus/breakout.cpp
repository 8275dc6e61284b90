// The breakout controller and the paddle.
#include "bonus/breakout.h"

#include "core/globals.h"
#include "core/palette_shader.h"
#include "core/sound.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/achievements.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "save/achievements.h"
#include "story/transition.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kFirstRoom = rooms::Breakout1, kLastRoom = rooms::Breakout8;
constexpr double kStartLives = 4;
constexpr int kWait = 200;
constexpr int kSkipKey = 50; // the digit 2
constexpr int kPadLeft = 32783, kPadRight = 32784, kStickX = 32785;
// The paddle's x keeps 16 pixels from either side of the 320 pixels wide field.
constexpr double kFriction = 0.2, kMaxSpeed = 4, kLeftEdge = 16, kRightEdge = 304;
// In degrees, with 90 straight up: at speed 3 the ball leaves almost 3 pixels up and about 0.5 to
// the right a step.
constexpr double kReleaseDirection = 80, kReleaseSpeed = 3;
constexpr float kMessageX = 160, kMessageY = 120;

// True only in the step of the press. The controller and the paddle each test it for their own
// `start`, so one press both hides the prompt and releases the ball.
bool jump_pressed() {
    return keyboard_check_pressed(static_cast<int>(global.key_jump)) ||
           gamepad_button_check_pressed(static_cast<int>(global.gamepad_index),
                                        static_cast<int>(global.joystick_jump)) > 0.5;
}

bool held(double key, int button) {
    return keyboard_check(static_cast<int>(key)) ||
           gamepad_button_check(static_cast<int>(global.gamepad_index), button) > 0.5;
}

} // namespace

void oBreakout::create() {
    next = rooms::Map;
    // Only the first room refills the lives; the other rooms carry on with what is left.
    if (room() == kFirstRoom) global.breakoutLives = kStartLives;
    open_achievement(achis::PlumsForDays);
    palette_shader_look_up(*this);
    sprite_art_make(spr_breakout_lives); // drawn without an instance of its own
}

void oBreakout::step() {
    if (real_eq(start, 1) && jump_pressed()) start = 0;
    // `left` begins at 0, so the bricks must be counted into it before the first step, or the room
    // is won at once. `win` keeps the sound, the alarms and the achievement to a single time.
    if (real_eq(win, 0) && real_le(left, 0)) {
        win = 1;
        for (oBreakout_ball* b : with<oBreakout_ball>())
            b->win = 1;
        stop_all_music();
        audio_play_sound(snd_breakout_won, 1, false);
        alarm[0] = kWait;
        alarm[1] = 1;
        if (room() == kLastRoom) unlock_achievement(achis::PlumsForDays);
    }
    // A skip to the next room, in any state of the room.
    if (keyboard_check_pressed(kSkipKey)) transition_in(static_cast<int>(next));
}

void oBreakout::alarm0() {
    transition_in(static_cast<int>(next));
}

// All 16 rows pass in 16 steps, which makes about 12 rounds in the 200 steps before alarm 0 goes
// off.
void oBreakout::alarm1() {
    winColour = real_eq(winColour, 15) ? 0 : winColour + 1;
    alarm[1] = 1;
}

void oBreakout::alarm2() {
    transition_in(rooms::Map);
}

// The messages share one spot at fixed room coordinates, each with its palette row set before it
// as row / 256. The life count follows the camera instead: with the view at x -80 its icon is
// drawn at -75, left of the field.
void oBreakout::draw() {
    draw_set_colour(c_white);
    draw_set_font(global.font_small);
    draw_set_halign(fa_center);
    palette_shader_set(*this);
    shader_set_uniform_f(v_offset, 0);
    if (real_eq(start, 1)) {
        shader_set_uniform_f(v_offset, 0);
        draw_text(kMessageX, kMessageY, "PRESS JUMP TO RELEASE THE BALL");
    }
    if (real_eq(win, 1)) {
        draw_set_font(global.font_medium);
        shader_set_uniform_f(v_offset, static_cast<float>(winColour / 256));
        draw_text(kMessageX, kMessageY, "LEVEL COMPLETED!");
    }
    if (real_eq(death, 1)) {
        draw_set_font(global.font_medium);
        shader_set_uniform_f(v_offset, 2.0f / 256);
        draw_text(kMessageX, kMessageY, "GAME OVER!");
    }
    shader_reset();
    draw_set_font(global.font_hud);
    draw_set_halign(fa_left);
    const float cx = camera_get_view_x(view_camera0), cy = camera_get_view_y(view_camera0);
    const float ch = camera_get_view_height(view_camera0);
    draw_sprite(spr_breakout_lives, 0, cx + 5, cy + ch - 23);
    draw_text(cx + 38, cy + ch - 26, string(global.breakoutLives));
}

void oBreakout_ufo::create() {
    // The animation stands still because draw picks the frames itself: 0 for the body, 1 and 2 for
    // the eyes.
    image_speed = 0;
    image_index = 0;
    // The 320 pixels wide field in the middle of the wide view.
    if (real_eq(global.aspectratio, 1)) camera_set_view_pos(view_camera0, -80, 0);
}

void oBreakout_ufo::step() {
    if (yoff > 0) yoff -= 1;
    key_left = held(global.key_left, kPadLeft) ? 1 : 0;
    key_right = held(global.key_right, kPadRight) ? 1 : 0;
    // The stick pushed past half way wins over the keys.
    const double a = gamepad_axis_value(static_cast<int>(global.gamepad_index), kStickX);
    // Both keys held together cancel out, 1 - 1 = 0.
    movx = a > 0.5 ? 1 : a < -0.5 ? -1 : key_right - key_left;
    // Friction before the input: a speed run down to about 0 stays there.
    if (real_gt(xspeed, 0))
        xspeed -= kFriction;
    else if (real_lt(xspeed, 0))
        xspeed += kFriction;
    // From rest with a key held the speed goes 1, 1.8, 2.6, 3.4 and then 4, as 4.2 is cut. Once
    // let go, it loses 0.2 a step and coasts for about 20 steps.
    xspeed = clamp(xspeed + movx, -kMaxSpeed, kMaxSpeed);
    x = static_cast<float>(clamp(x + xspeed, kLeftEdge, kRightEdge));
    // Done after the move, so that the held ball sits at the paddle's new x; its y is left alone.
    // Without a ball `start` stays 1 and a jump press releases nothing.
    if (real_eq(start, 1) && instance_exists<oBreakout_ball>()) {
        for (oBreakout_ball* b : with<oBreakout_ball>())
            b->x = x;
        if (jump_pressed()) {
            start = 0;
            for (oBreakout_ball* b : with<oBreakout_ball>()) {
                b->direction = kReleaseDirection;
                b->speed = kReleaseSpeed;
            }
        }
    }
    // The eyes follow the first ball only and keep their last angles when there is none. The
    // offsets must match those in draw.
    if (const oBreakout_ball* b = first<oBreakout_ball>()) {
        dirLeft = point_direction(x - 20, y - 14, b->x, b->y);
        dirRight = point_direction(x + 20, y - 15, b->x, b->y);
    }
}

// The dip `yoff` moves the body alone. Each eye is shifted 2 pixels from its centre towards the
// ball: with the ball straight above, direction 90, the left one is drawn at y - 16.
void oBreakout_ufo::draw() {
    draw_sprite(sprite_index, 0, x, static_cast<float>(y + yoff));
    draw_sprite(sprite_index, 1, static_cast<float>(x - 20 + lengthdir_x(2, dirLeft)),
                static_cast<float>(y - 14 + lengthdir_y(2, dirLeft)));
    draw_sprite(sprite_index, 2, static_cast<float>(x + 20 + lengthdir_x(2, dirRight)),
                static_cast<float>(y - 15 + lengthdir_y(2, dirRight)));
}

static KindRegistration<oBreakout> reg_breakout("oBreakout", [](KindBuilder<oBreakout>& k) {
    k.var("start", &oBreakout::start)
        .var("win", &oBreakout::win)
        .var("winColour", &oBreakout::winColour);
    k.var("death", &oBreakout::death)
        .var("switches", &oBreakout::switches)
        .var("left", &oBreakout::left);
    k.var("next", &oBreakout::next, SettingName::room);
    k.var("v_offset", &oBreakout::v_offset)
        .var("palette_swap_sampler", &oBreakout::palette_swap_sampler)
        .var("texture_palette", &oBreakout::texture_palette);
});
static KindRegistration<oBreakout_ufo> reg_ufo("oBreakout_ufo", [](KindBuilder<oBreakout_ufo>& k) {
    k.var("yoff", &oBreakout_ufo::yoff).var("xspeed", &oBreakout_ufo::xspeed);
    k.var("dirLeft", &oBreakout_ufo::dirLeft).var("dirRight", &oBreakout_ufo::dirRight);
    k.var("start", &oBreakout_ufo::start).var("key_left", &oBreakout_ufo::key_left);
    k.var("key_right", &oBreakout_ufo::key_right).var("movx", &oBreakout_ufo::movx);
});

} // namespace kv
