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
constexpr int kSprHeliStop = spr_player_heli_stop;
constexpr int kSprSpark = spr_fx_sparkle;
constexpr int kVineRegrab = 20, kLedgeRegrab = 10;

// D-pad buttons.
constexpr int kPadUp = gp_padu, kPadDown = gp_padd, kPadLeft = gp_padl, kPadRight = gp_padr;

double b(bool v) {
    return v ? 1 : 0;
}

// Input.
void read_input(oPlayer& self) {
    self.key_left = b(key_held(global.key_left) || button_held(kPadLeft));
    self.key_right = b(key_held(global.key_right) || button_held(kPadRight));
    self.key_jump = b(jump_pressed());
    self.key_up = b(key_held(global.key_up) || button_held(kPadUp));
    self.key_down = b(key_held(global.key_down) || button_held(kPadDown));
    self.key_left_crouch = b(held(global.key_crouch_left, global.joystick_crouch_left));
    self.key_right_crouch = b(held(global.key_crouch_right, global.joystick_crouch_right));
}

// The huge-parts code.
void huge_parts(oPlayer& self) {
    self.cheatscale = global.cheat[kCheatHugeParts] == 1 ? 2 : 1;
}

// Rainbow mode: colour cycling and a sparkle every step.
void rainbow_mode(oPlayer& self) {
    if (flag(self.supermode)) {
        self.hue = self.hue >= 255 ? 0 : self.hue + 1;
        self.image_blend = make_colour_hsv(self.hue, 255, 255);
        double sx = self.x + random_range(-16, 16);
        double sy = self.y + random_range(-64, 16);
        effect(sx, sy, kSprSpark, -12, 1);
    }
}

// Speeds for the size; a recent hit halves the walking speed.
void speeds_for_size(oPlayer& self) {
    if (self.tiny == 1) {
        self.movespeed = flag(self.duck) ? kDuckSpeed : kWalkSpeed;
        self.runspeed = kRunSpeed;
        self.jumpspeed = kJumpSpeed;
    } else {
        self.movespeed = flag(self.duck) ? kDuckSpeedSmall : kWalkSpeedSmall;
        self.runspeed = kRunSpeedSmall;
        self.jumpspeed = kJumpSpeedSmall;
    }
    self.movespeed /= self.hurtspeed;
}

// Horizontal input: the stick wins beyond half way; the crouch keys crawl.
void horizontal_input(oPlayer& self) {
    if (flag(self.loadingFist) || flag(self.ring) || flag(self.freeze) || flag(self.onPan)) {
        self.movx = 0;
    } else {
        double ax = axis(gp_axislh);
        if (ax > kStickThreshold) {
            self.movx = 1;
        } else if (ax < -kStickThreshold) {
            self.movx = -1;
        } else {
            self.movx = self.key_right - self.key_left;
            if (flag(self.duck))
                self.movx = clamp(self.movx + self.key_right_crouch - self.key_left_crouch, -1, 1);
        }
    }
}

// Vertical input.
void vertical_input(oPlayer& self) {
    double ay = axis(gp_axislv);
    if (ay > kStickThreshold)
        self.movy = 1;
    else if (ay < -kStickThreshold)
        self.movy = -1;
    else
        self.movy = self.key_down - self.key_up;
}

// The curse reverses the controls or forces a walk to the right.
void curse_controls(oPlayer& self) {
    if (global.curse == 0)
        self.movx = -self.movx;
    else if (global.curse == 1)
        self.movx = 1;
}

// Facing; turning on the ground ends the throw pose.
void facing(oPlayer& self) {
    if (self.movx != 0 && !flag(self.ledge) && !flag(self.ring)) {
        self.dirx = self.movx;
        if (flag(self.fistThrown) && flag(self.onGround)) self.fistThrown = 0;
    }
}

// Horizontal speed. The frying pan drives the hero: while riding, the speed the pan gave
// is kept (without input it would be set to 0 here before the hero moves).
void horizontal_speed(oPlayer& self) {
    if (!flag(self.onVine) && !flag(self.ledge) && !flag(self.ring) && !flag(self.freeze) &&
        !flag(self.plant) && !flag(self.onPan)) {
        if (!flag(self.onIce)) {
            self.xspeed = self.movx * (flag(self.running) ? self.runspeed : self.movespeed);
        } else {
            double top = flag(self.running) ? self.runspeed : self.movespeed;
            double accel = flag(self.running) ? self.icespeedrun : self.icespeed;
            if ((real_lt(self.xspeed, top) && self.movx == 1) ||
                (real_gt(self.xspeed, -top) && self.movx == -1))
                self.xspeed += self.movx * accel;
            if (self.movx == 0 && !flag(self.onSlope)) {
                if (real_gt(self.xspeed, 0)) self.xspeed -= kIceFriction;
                if (real_lt(self.xspeed, 0)) self.xspeed += kIceFriction;
                if (real_ge(self.xspeed, -kIceStill) && real_le(self.xspeed, kIceStill))
                    self.xspeed = 0;
            }
        }
    }
}

// Vertical speed: climbing, hovering or gravity.
void vertical_speed(oPlayer& self) {
    if (flag(self.onVine)) {
        if (!flag(self.loadingFist) && !flag(self.fistThrown))
            self.yspeed = self.movy * self.vinespeed;
    } else if (!flag(self.onGround) && !flag(self.ledge) && !flag(self.ring)) {
        if (flag(self.heli) && !flag(global.superheli)) {
            self.yspeed = self.helispeed;
        } else if (flag(self.heli)) {
            if (real_le(self.yspeed, kFallLimit) && !jump_held()) self.yspeed += kSuperHeliSink;
        } else {
            if (global.cheat[kCheatLowGravity] == 1) self.grav = kLowGravity;
            // At exactly the limit one more step of gravity is taken (4.3), then it is set back.
            if (real_le(self.yspeed, kFallLimit))
                self.yspeed += self.grav;
            else
                self.yspeed = kFallLimit;
        }
    }
}

// Debug flight.
void debug_flight(oPlayer& self) {
    if (flag(self.debugFly)) {
        self.xspeed = self.movx * kDebugFlySpeed;
        self.yspeed = self.movy * kDebugFlySpeed;
    }
}

// The jump buffer runs down.
void run_down_jump_buffer(oPlayer& self) {
    if (self.fallJumpTimer > 0) self.fallJumpTimer -= 1;
}

// Jumping.
void jumping(oPlayer& self) {
    if (!flag(self.freeze) && !flag(self.plant)) {
        bool jump = flag(self.key_jump);
        if (jump && !flag(self.onGround) && !flag(self.heli)) self.fallJumpTimer = kJumpBuffer;
        bool jumps = (jump && (flag(self.onGround) || self.edgeJumpTimer > 0) && !flag(self.duck) &&
                      !flag(self.loadingFist)) ||
                     (jump && flag(self.onVine) && !flag(self.loadingFist)) ||
                     (jump && flag(self.ledge) && !flag(self.loadingFist)) ||
                     (jump && flag(self.ring)) || (flag(self.onGround) && self.fallJumpTimer > 0);
        if (jumps) {
            self.edgeJumpTimer = 0;
            self.justJumped = 1;
            self.canHeli = 0;
            self.fistThrown = 0;
            if (flag(self.ring)) {
                self.ring = 0;
                if (RingSwing* r = ring_swing(self.ringId)) {
                    double speed = abs(r->tp);
                    if (r->ring_kind == RingSwing::Kind::full) {
                        self.onIce = 1;
                        self.xspeed = lengthdir_x(speed * 1.5, r->launchdir);
                        self.yspeed = lengthdir_y(speed * 2.25, r->launchdir);
                    } else {
                        if (real_ge(r->t, -40) && real_le(r->t, 40)) {
                            self.onIce = 1;
                            self.xspeed = lengthdir_x(speed * 1.5, r->launchdir);
                        }
                        self.yspeed = clamp(-3 + lengthdir_y(speed * 2.5, r->launchdir), -10, 0);
                    }
                }
                audio_play_sound(snd_ring_release, 1, false);
                self.image_angle = 0;
            } else if (flag(self.ledge)) {
                self.ledge = 0;
                self.yspeed = -(self.jumpspeed / 1.1);
                self.alarm[4] = kLedgeRegrab;
            } else if (flag(self.onVine)) {
                self.yspeed = -(self.jumpspeed / 1.5);
                self.onVine = 0;
                self.alarm[0] = kVineRegrab;
            } else if (flag(self.onIce) && flag(self.onSlope)) {
                icejump(self);
            } else {
                self.yspeed = -self.jumpspeed;
            }
        }
    }
}

// Letting go of the jump key allows the next hover.
void allow_next_hover(oPlayer& self) {
    if (jump_released() && !flag(self.canHeli)) self.canHeli = 1;
}

// Variable jump height.
void variable_jump_height(oPlayer& self) {
    if (real_lt(self.yspeed, -kJumpCut) && !jump_held() && flag(self.justJumped)) {
        self.justJumped = 0;
        self.yspeed = -kJumpCut;
    }
}

// The hover.
void hover(oPlayer& self) {
    if (!flag(self.onVine) && !flag(self.onPan) && global.curse != 1) self.player_heli();
}

// The super helicopter rises while the key is held.
void super_heli_rise(oPlayer& self) {
    if (flag(global.superheli) && flag(self.heli) && jump_held()) {
        if (real_le(self.yspeed, -kSuperHeliTop))
            self.yspeed = -kSuperHeliTop;
        else
            self.yspeed -= kSuperHeliRise;
    }
}

// Hover bookkeeping: the sound repeats for as long as the hover lasts.
void hover_bookkeeping(oPlayer& self) {
    if (flag(self.heli)) {
        self.canHeli = 0;
        if (!audio_is_playing(snd_heli)) audio_play_sound(snd_heli, 1, false);
    } else {
        if (global.style_heli == 1 && !flag(global.superheli)) self.canHeli = 1;
        if (global.superheli == 1 && real_gt(self.yspeed, 0)) self.canHeli = 1;
    }
}

} // namespace

void oPlayer::step_input_and_speeds() {
    read_input(*this);
    huge_parts(*this);
    rainbow_mode(*this);
    speeds_for_size(*this);
    horizontal_input(*this);
    vertical_input(*this);
    curse_controls(*this);
    facing(*this);
    horizontal_speed(*this);
    vertical_speed(*this);
    debug_flight(*this);
    run_down_jump_buffer(*this);
    jumping(*this);
    allow_next_hover(*this);
    variable_jump_height(*this);
    hover(*this);
    super_heli_rise(*this);
    hover_bookkeeping(*this);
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
            end_hover();
            sprite_set_framed(*this, kSprHeliStop, 0);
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
