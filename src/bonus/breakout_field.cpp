// The breakout ball, the bricks and the falling tings.
#include "bonus/breakout.h"

#include "core/globals.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {

constexpr int kSndWall = snd_wall, kSndLost = snd_breakout_lost, kSndPaddle = snd_paddle,
              kSndGameOver = snd_breakout_game_over;
constexpr int kSndBreak = snd_magic, kSndWear = snd_wall, kSndSolid = snd_fist_bounce,
              kSndSpeed = snd_cloud_bounce, kSndTings = snd_fist_powerups_pickup;
constexpr int kSndHarden = snd_secret_attacks_volley, kSndSwitch = snd_health_powerups_power,
              kSndCatch = snd_confirm;
constexpr int kSprWear = spr_fx_hit_puff, kSprLost = spr_fx_poof;
constexpr double kEffectDepth = -11;
constexpr double kTop = 8, kLeftWall = 8, kRightWall = 312, kBottom = 240;
// Only speed above kCruise wears off, 0.01 a step, so a boost from 3 to 4 is gone after about 100
// steps.
constexpr double kCruise = 3, kWearOff = 0.01, kMaxSpeed = 4;
constexpr int kGameOverWait = 200;
constexpr double kLoopContacts = 50; // brick contacts without the paddle before the ball is nudged
constexpr int kSinkEvery = 60;
constexpr double kSinkStep = 2, kSinkDepth = 32;
constexpr int kSparkles = 10;

// Brick frames.
constexpr double kLastHit = 0, kSolid = 3, kSpeedUp = 4, kTings = 6, kHarden = 7, kSwitch = 8,
                 kSwitchUsed = 9, kLocked = 10, kSinking = 5;

void sound(int snd, int priority = 1) {
    audio_play_sound(snd, priority, false);
}

// A side wall: the ball goes back the other way, never exactly sideways.
void side_wall(oBreakout_ball& ball, double wall) {
    sound(kSndWall);
    // Back on the limit itself, the ball fails the strict wall test until it crosses again, so one
    // contact turns it once.
    ball.x = static_cast<float>(wall);
    // Mirrors the sideways part of the heading: 30 becomes 150. A result of exactly 0 or 180 would
    // run level between the walls for good, so it is tilted 10 degrees downwards.
    ball.direction = 180 - ball.direction;
    if (real_eq(ball.direction, 0))
        ball.direction = 350;
    else if (real_eq(ball.direction, 180))
        ball.direction = 190;
}

} // namespace

void oBreakout_ball::step() {
    if (real_eq(win, 1))
        speed = lerp(speed, 0, 0.1);
    else if (real_gt(speed, kCruise))
        speed -= kWearOff;
    if (y < kTop) {
        sound(kSndWall);
        y = static_cast<float>(kTop);
        // Straight up turns to 280 and, negated, to 80: one more step up and the wall again.
        if (real_eq(direction, 90)) direction = 280;
        // Negating the angle flips the vertical part alone: 60 becomes -60, the same heading as
        // 300.
        direction = -direction;
    }
    if (x < kLeftWall) side_wall(*this, kLeftWall);
    if (x > kRightWall) side_wall(*this, kRightWall);
    oBreakout_ufo* paddle = first<oBreakout_ufo>();
    // Once win is 1 a ball below the field costs nothing. Otherwise it goes back to its starting
    // height over the paddle and stands still there with speed 0.
    if (y > kBottom && real_eq(win, 0)) {
        sound(kSndLost);
        effect(x, y, kSprLost, kEffectDepth, 1);
        y = ystart;
        if (paddle) {
            x = paddle->x;
            paddle->start = 1;
        }
        speed = 0;
        direction = 0;
        // The count holds the spare balls: losing one at 1 leaves 0 and play goes on, and only the
        // next loss ends the game.
        if (!real_eq(global.breakoutLives, 0)) {
            global.breakoutLives -= 1;
        } else {
            for (oBreakout* c : with<oBreakout>()) {
                c->death = 1;
                c->alarm[2] = kGameOverWait;
            }
            instance_destroy();
            stop_all_music();
            sound(kSndGameOver);
            // The ball is destroyed by now, so the paddle test below must not run for it.
            return;
        }
    }
    if (oBreakout_ufo* hit = instance_place<oBreakout_ufo>(x, y)) {
        // One sound per contact, however many steps it lasts.
        if (real_eq(hit->yoff, 0)) {
            sound(kSndPaddle);
            hit->yoff = 4;
        }
        noPad = 0;
        // The rebound depends only on where the ball meets the paddle, not on how it came in: at
        // the paddle's x it goes straight up, 20 pixels to the right gives 70, 20 to the left
        // gives 110.
        direction = 90 - (x - hit->x);
    }
}

void oBreakout_ball::draw() {
    draw_sprite(sprite_index, 0, x, y);
}

// A brick's image_index is its kind as well as its picture, so the frame decides what a contact
// does. Frames 3, 9 and 10 only bounce the ball, and the last branch handles the frames not named
// before it by lowering them by one: a brick at 2 goes to 1, then 0, and breaks on the third hit.
void oBreakout_ball::on_brick(oBreakout_brick& brick) {
    move_bounce_all(*this);
    noPad += 1;
    // Counted since the last paddle contact. From the 50th brick on, each contact turns the ball
    // by up to 10 degrees either way, which breaks a path that would repeat between solid bricks.
    if (noPad >= kLoopContacts) direction += irandom_range(-10, 10);
    const double frame = brick.image_index;
    const auto is = [&](double f) { return real_eq(frame, f); };
    if (is(kSolid) || is(kLocked) || is(kSwitchUsed)) {
        sound(kSndSolid);
        brick.yoff = 3;
    } else if (is(kSpeedUp)) {
        sound(kSndSpeed);
        // The cap matters when boosts follow closely: 3.5 would become 4.5 and is held at 4.
        speed = clamp(speed + 1, 0, kMaxSpeed);
        direction += irandom_range(-10, 10);
        brick.yoff = 3;
    } else if (is(kTings)) {
        sound(kSndTings, 10);
        effect(brick.x, brick.y, spr_fx_burst, kEffectDepth, 1);
        for (int i = 0; i < kSparkles; ++i)
            instance_create_layer<oEffect_ting>(brick.x, brick.y, "Instances");
        // This is the one to catch for a life; the ten made above are effects. The brick goes
        // without lowering left, which this handler does only for a brick broken at frame 0.
        instance_create_layer<oBreakout_ting>(brick.x, brick.y, "Instances");
        brick.instance_destroy();
    } else if (is(kHarden)) {
        sound(kSndHarden);
        brick.yoff = 3;
        // Plain bricks at 0 and 1 need one hit more, while those at 2 stay, since one step further
        // would make them solid. The hardening brick itself remains and works again at the next
        // contact.
        for (oBreakout_brick* b : with<oBreakout_brick>())
            if (real_lt(b->image_index, 2)) b->image_index += 1;
    } else if (is(kSwitch)) {
        sound(kSndSwitch);
        brick.yoff = 3;
        // The used frame counts as solid from the next contact on, so each switch lowers the count
        // once.
        brick.image_index = static_cast<float>(kSwitchUsed);
        for (oBreakout* c : with<oBreakout>()) {
            // With the last switch the locked bricks turn to frame 1 and can then be broken in two
            // hits.
            c->switches -= 1;
            if (real_eq(c->switches, 0))
                for (oBreakout_brick* b : with<oBreakout_brick>())
                    if (real_eq(b->image_index, kLocked)) b->image_index = 1;
        }
    } else if (is(kLastHit)) {
        sound(kSndBreak);
        effect(brick.x, brick.y, spr_fx_burst, kEffectDepth, 1);
        brick.instance_destroy();
        for (oBreakout* c : with<oBreakout>())
            c->left -= 1;
    } else {
        sound(kSndWear);
        // A sinking brick, frame 5, comes here too and turns into the speed-up kind, frame 4.
        brick.image_index -= 1;
        effect(brick.x, brick.y, kSprWear, kEffectDepth, 1);
        brick.yoff = 2;
    }
}

void oBreakout_brick::create() {
    // The frame is the brick's kind, so it must not advance as an animation.
    image_speed = 0;
}

void oBreakout_brick::room_start() {
    if (real_eq(image_index, kSinking)) alarm[0] = kSinkEvery;
}

void oBreakout_brick::alarm0() {
    // The whole wall sinks while this brick is less than 32 pixels below its start; the alarm
    // stays armed after a hit changed the brick's frame.
    if (real_lt(y, ystart + kSinkDepth))
        for (oBreakout_brick* b : with<oBreakout_brick>())
            b->y = static_cast<float>(b->y + kSinkStep);
    // With one such brick the wall takes 16 moves of 2 pixels, 960 steps, to sink its 32 pixels.
    alarm[0] = kSinkEvery;
}

void oBreakout_brick::step() {
    // A hit sets yoff to 2 or 3 and it runs out one pixel a step. Only draw adds it, so the jolt
    // leaves y alone.
    if (yoff > 0) yoff -= 1;
}

void oBreakout_brick::draw() {
    draw_sprite(sprite_index, static_cast<int>(image_index), x, static_cast<float>(y + yoff));
}

void oBreakout_ting::create() {
    image_index = static_cast<float>(irandom(image_number()));
    gravity = 0.1f;
    hspeed = random_range(-1, 1);
    // Against a gravity of 0.1 it rises for about 20 steps before it starts to fall.
    vspeed = -2;
}

void oBreakout_ting::step() {
    if (y > room_height() + 64) instance_destroy();
}

void oBreakout_ting::on_paddle(oBreakout_ufo&) {
    effect(x, y, spr_fx_burst, kEffectDepth, 1);
    global.breakoutLives += 1;
    sound(kSndCatch);
    instance_destroy();
}

static KindRegistration<oBreakout_ball>
    reg_ball("oBreakout_ball", [](KindBuilder<oBreakout_ball>& k) {
        k.var("win", &oBreakout_ball::win).var("noPad", &oBreakout_ball::noPad);
        k.collision<oBreakout_brick>(&oBreakout_ball::on_brick);
        k.makes<oEffect_ting, oBreakout_ting>(); // out of a brick of tings
    });
static KindRegistration<oBreakout_brick> reg_brick("oBreakout_brick",
                                                   [](KindBuilder<oBreakout_brick>& k) {
                                                       k.var("yoff", &oBreakout_brick::yoff);
                                                   });
static KindRegistration<oBreakout_ting>
    reg_ting("oBreakout_ting", [](KindBuilder<oBreakout_ting>& k) {
        k.collision<oBreakout_ufo>(&oBreakout_ting::on_paddle);
    });

} // namespace kv
