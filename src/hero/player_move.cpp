// The first stretch of the hero's step: the input of this step, the speeds for the hero's size,
// and from them xspeed and yspeed: walking, running, ice, gravity, climbing, the jumps and the
// helicopter hover. Nothing moves here; the collision pass corrects the speeds next.
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/hero_collision.h"
#include "hero/hero_input.h"
#include "hero/player.h"
#include "hero/ring_swing.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {

using namespace hero_input;

constexpr double kWalkSpeed = 2, kDuckSpeed = 1, kRunSpeed = 3, kJumpSpeed = 7.5;
constexpr double kWalkSpeedSmall = 1, kDuckSpeedSmall = 0.5, kRunSpeedSmall = 1.5,
                 kJumpSpeedSmall = 6.5;
constexpr double kIceFriction = 0.01; // lost per step on ice without input
constexpr double kIceStill = 0.05;    // an ice speed this small stops
constexpr double kLowGravity = 0.1;
constexpr double kFallLimit = 4;
constexpr double kSuperHeliSink = 0.05, kSuperHeliRise = 0.2, kSuperHeliTop = 2;
constexpr double kJumpBuffer = 10;
constexpr double kJumpCut = 3.5; // an early release of the jump key cuts the rise to this
constexpr double kDebugFlySpeed = 5;
constexpr int kSprSpark = 1072;
constexpr int kVineRegrab = 20, kLedgeRegrab = 10;

// D-pad buttons.
constexpr int kPadUp = gp_padu, kPadDown = gp_padd, kPadLeft = gp_padl, kPadRight = gp_padr;

double b(bool v) {
    return v ? 1 : 0;
}

} // namespace

void oPlayer::step_input_and_speeds() {
    // 1. Input.
    key_left = b(key_held(global.key_left) || button_held(kPadLeft));
    key_right = b(key_held(global.key_right) || button_held(kPadRight));
    key_jump = b(jump_pressed());
    key_up = b(key_held(global.key_up) || button_held(kPadUp));
    key_down = b(key_held(global.key_down) || button_held(kPadDown));
    key_left_crouch = b(held(global.key_crouch_left, global.joystick_crouch_left));
    key_right_crouch = b(held(global.key_crouch_right, global.joystick_crouch_right));

    // 2. The huge-parts code.
    cheatscale = global.cheat[0] == 1 ? 2 : 1;

    // 3. Rainbow mode: colour cycling and a sparkle every step.
    if (flag(supermode)) {
        hue = hue >= 255 ? 0 : hue + 1;
        image_blend = make_colour_hsv(hue, 255, 255);
        double sx = x + random_range(-16, 16);
        double sy = y + random_range(-64, 16);
        effect(sx, sy, kSprSpark, -12, 1);
    }

    // 4. Speeds for the size; a recent hit halves the walking speed.
    if (tiny == 1) {
        movespeed = flag(duck) ? kDuckSpeed : kWalkSpeed;
        runspeed = kRunSpeed;
        jumpspeed = kJumpSpeed;
    } else {
        movespeed = flag(duck) ? kDuckSpeedSmall : kWalkSpeedSmall;
        runspeed = kRunSpeedSmall;
        jumpspeed = kJumpSpeedSmall;
    }
    movespeed /= hurtspeed;

    // 5. Horizontal input: the stick wins beyond half way; the crouch keys crawl.
    if (flag(loadingFist) || flag(ring) || flag(freeze) || flag(onPan)) {
        movx = 0;
    } else {
        double ax = axis(gp_axislh);
        if (ax > kStickThreshold) {
            movx = 1;
        } else if (ax < -kStickThreshold) {
            movx = -1;
        } else {
            movx = key_right - key_left;
            if (flag(duck)) movx = clamp(movx + key_right_crouch - key_left_crouch, -1, 1);
        }
    }

    // 6. Vertical input.
    double ay = axis(gp_axislv);
    if (ay > kStickThreshold)
        movy = 1;
    else if (ay < -kStickThreshold)
        movy = -1;
    else
        movy = key_down - key_up;

    // 7. The curse reverses the controls or forces a walk to the right.
    if (global.curse == 0)
        movx = -movx;
    else if (global.curse == 1)
        movx = 1;

    // 8. Facing; turning on the ground ends the throw pose.
    if (movx != 0 && !flag(ledge) && !flag(ring)) {
        dirx = movx;
        if (flag(fistThrown) && flag(onGround)) fistThrown = 0;
    }

    // 9. Horizontal speed. The frying pan drives the hero: while riding, the speed the pan gave
    // is kept (without input it would be set to 0 here before the hero moves).
    if (!flag(onVine) && !flag(ledge) && !flag(ring) && !flag(freeze) && !flag(plant) &&
        !flag(onPan)) {
        if (!flag(onIce)) {
            xspeed = movx * (flag(running) ? runspeed : movespeed);
        } else {
            double top = flag(running) ? runspeed : movespeed;
            double accel = flag(running) ? icespeedrun : icespeed;
            if ((xspeed < top && movx == 1) || (xspeed > -top && movx == -1))
                xspeed += movx * accel;
            if (movx == 0 && !flag(onSlope)) {
                if (real_gt(xspeed, 0)) xspeed -= kIceFriction;
                if (real_lt(xspeed, 0)) xspeed += kIceFriction;
                if (real_ge(xspeed, -kIceStill) && real_le(xspeed, kIceStill)) xspeed = 0;
            }
        }
    }

    // 10. Vertical speed: climbing, hovering or gravity.
    if (flag(onVine)) {
        if (!flag(loadingFist) && !flag(fistThrown)) yspeed = movy * vinespeed;
    } else if (!flag(onGround) && !flag(ledge) && !flag(ring)) {
        if (flag(heli) && !flag(global.superheli)) {
            yspeed = helispeed;
        } else if (flag(heli)) {
            if (real_le(yspeed, kFallLimit) && !jump_held()) yspeed += kSuperHeliSink;
        } else {
            if (global.cheat[4] == 1) grav = kLowGravity;
            // At exactly the limit one more step of gravity is taken (4.3), then it is set back.
            if (real_le(yspeed, kFallLimit))
                yspeed += grav;
            else
                yspeed = kFallLimit;
        }
    }

    // 11. Debug flight.
    if (flag(debugFly)) {
        xspeed = movx * kDebugFlySpeed;
        yspeed = movy * kDebugFlySpeed;
    }

    // 12. The jump buffer runs down.
    if (fallJumpTimer > 0) fallJumpTimer -= 1;

    // 13. Jumping.
    if (!flag(freeze) && !flag(plant)) {
        bool jump = flag(key_jump);
        if (jump && !flag(onGround) && !flag(heli)) fallJumpTimer = kJumpBuffer;
        bool jumps =
            (jump && (flag(onGround) || edgeJumpTimer > 0) && !flag(duck) && !flag(loadingFist)) ||
            (jump && flag(onVine) && !flag(loadingFist)) ||
            (jump && flag(ledge) && !flag(loadingFist)) || (jump && flag(ring)) ||
            (flag(onGround) && fallJumpTimer > 0);
        if (jumps) {
            edgeJumpTimer = 0;
            justJumped = 1;
            canHeli = 0;
            fistThrown = 0;
            if (flag(ring)) {
                ring = 0;
                if (RingSwing* r = ring_swing(ringId)) {
                    double speed = abs(r->tp);
                    if (r->ring_kind == RingSwing::Kind::full) {
                        onIce = 1;
                        xspeed = lengthdir_x(speed * 1.5, r->launchdir);
                        yspeed = lengthdir_y(speed * 2.25, r->launchdir);
                    } else {
                        if (r->t >= -40 && r->t <= 40) {
                            onIce = 1;
                            xspeed = lengthdir_x(speed * 1.5, r->launchdir);
                        }
                        yspeed = clamp(-3 + lengthdir_y(speed * 2.5, r->launchdir), -10, 0);
                    }
                }
                audio_play_sound(snd_ring_release, 1, false);
                image_angle = 0;
            } else if (flag(ledge)) {
                ledge = 0;
                yspeed = -(jumpspeed / 1.1);
                alarm[4] = kLedgeRegrab;
            } else if (flag(onVine)) {
                yspeed = -(jumpspeed / 1.5);
                onVine = 0;
                alarm[0] = kVineRegrab;
            } else if (flag(onIce) && flag(onSlope)) {
                icejump(*this);
            } else {
                yspeed = -jumpspeed;
            }
        }
    }

    // 14. Letting go of the jump key allows the next hover.
    if (jump_released() && !flag(canHeli)) canHeli = 1;

    // 15. Variable jump height.
    if (real_lt(yspeed, -kJumpCut) && !jump_held() && flag(justJumped)) {
        justJumped = 0;
        yspeed = -kJumpCut;
    }

    // 16. The hover.
    if (!flag(onVine) && !flag(onPan) && global.curse != 1) player_heli();

    // 17. The super helicopter rises while the key is held.
    if (flag(global.superheli) && flag(heli) && jump_held()) {
        if (real_le(yspeed, -kSuperHeliTop))
            yspeed = -kSuperHeliTop;
        else
            yspeed -= kSuperHeliRise;
    }

    // 18. Hover bookkeeping: the sound repeats for as long as the hover lasts.
    if (flag(heli)) {
        canHeli = 0;
        if (!audio_is_playing(snd_heli)) audio_play_sound(snd_heli, 1, false);
    } else {
        if (global.style_heli == 1 && !flag(global.superheli)) canHeli = 1;
        if (global.superheli == 1 && real_gt(yspeed, 0)) canHeli = 1;
    }
}

void oPlayer::player_heli() {
    auto start = [this] {
        hurt = 0;
        heli = 1;
        airTime = 0;
        fistThrown = 0;
        if (flag(global.superheli)) {
            // The super helicopter drifts with the inertia of ice.
            onIce = 1;
            running = 0;
        }
    };
    auto end = [this] {
        if (flag(heli) && !flag(global.superheli)) {
            heli = 0;
            sprite_set_framed(*this, spr_player_heli_stop, 0);
            if (audio_is_playing(snd_heli)) audio_stop_sound(snd_heli);
        }
    };
    // Knocked upwards by a hit: no hover change.
    if (flag(hurt) && real_lt(yspeed, 0)) return;
    bool airborne =
        !flag(onGround) && !flag(onVine) && !flag(ledge) && !flag(ring) && !flag(freeze);

    if (global.style_heli == 0 || global.superheli == 1) {
        // Hold style: the hover lasts while the jump key is held.
        if (jump_held() && airborne) {
            if (flag(canHeli)) start();
        } else {
            end();
        }
    } else if (global.style_heli == 1) {
        // Toggle style: a press starts the hover, a second press ends it.
        if (airborne) {
            if (jump_pressed()) {
                if (!flag(heli) && flag(canHeli))
                    start();
                else
                    end();
            }
        } else {
            end();
        }
    }
}

} // namespace kv
