// The washing machine of the theatre's last play: it swings in on path 4 and lets Orbwidow out;
// after her eighth hit it fights alone, and four punches send it off on path 5.
#include <algorithm>

#include "animation/animation.h"
#include "bosses/theatre/theatre_bosses.h"
#include "bosses/theatre/theatre_rules.h"
#include "core/boss_difficulty.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/background.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

using namespace theatre;

namespace {

constexpr int kSndComeOut = snd_come_out, kSndDash = snd_vexhollow2_shots_laser,
              kSndTurn = snd_glim_totem_wake, kSndGone1 = snd_explosion, kSndGone2 = snd_thud,
              kSndPot = snd_pot;
constexpr int kDust = spr_fx_dust_back, kSplash = spr_fx_dust_front, kOpenPuff = spr_fx_poof;
constexpr int kEntryPath = 4, kExitPath = 5;
constexpr float kPathSpeed = 2;
// Degrees of tilt past which the swing is pulled back, and the change of the turn rate per step.
constexpr double kSwingLimit = 10, kSwingPull = 0.05;
constexpr double kHoverTop = 100, kHoverBottom = 120, kHoverPull = 0.05, kHoverMax = 2;
constexpr double kSlideLeft = 120, kSlideRight = 200, kFriction = 0.05;
constexpr double kOrbwidowDx = -36, kOrbwidowDy = 35;
constexpr double kShake = 4;

// What it turns to after its swing in: the coming out with Orbwidow's figure on the sheet of the
// fight at hand, the dash, Orbwidow herself and the pots it throws.
void fight_pictures() {
    for (const int spr : {spr_washingmachine_comeout, spr_washingmachine_dash, sheet()})
        sprite_art_make(spr);
}

KindRegistration<oWashingmachine> reg("oWashingmachine", [](KindBuilder<oWashingmachine>& k) {
    k.pictures(fight_pictures);
    k.makes<oOrbwidow, oSpacepot>();
    k.var("moving", &oWashingmachine::moving);
    k.var("angle", &oWashingmachine::angle);
    k.var("phase", &oWashingmachine::phase);
    k.var("spin", &oWashingmachine::spin);
    k.var("canhit", &oWashingmachine::canhit);
    k.var("sidetoside", &oWashingmachine::sidetoside);
    k.var("hp", &oWashingmachine::hp);
    k.var("partSet", &oWashingmachine::partSet, SpriteSort::part_sheet);
    k.collision<oFist>(&oWashingmachine::on_fist);
});

// The landing puffs, at its foot.
void land_effects(const Instance& self) {
    effect(self.x, self.y + 48, kDust, 6, 1);
    effect(self.x, self.y + 56, kSplash, kEffectDepth, 1);
}
} // namespace

void oWashingmachine::create() {
    image_speed = 0;
    image_index = 0;
    partSet = sheet();
}

void oWashingmachine::swing() {
    if (real_gt(image_angle, kSwingLimit)) angle = std::clamp(angle - kSwingPull, -1.0, 1.0);
    if (real_lt(image_angle, -kSwingLimit)) angle = std::clamp(angle + kSwingPull, -1.0, 1.0);
}

// The turn is added in double precision and stored once, so that the rocking keeps its swing.
void oWashingmachine::turn_by_angle() {
    image_angle = static_cast<float>(image_angle + angle);
}

void oWashingmachine::step() {
    const bool beaten = real_le(hp, 0);
    // The beaten machine whirls faster each step and speeds up from path speed 2 to 4 in 20 steps.
    // Contact damage, hover and slide sit in the other branch, so they end with its last hp.
    if (beaten) {
        angle += image_xscale;
        turn_by_angle();
        path_speed += 0.1f;
    } else {
        const bool fighting = real_eq(moving, 1) || real_eq(phase, 1);
        const oPlayer* hero = first<oPlayer>();
        if (hero && fighting && place_meeting<oPlayer>(x, y) && real_eq(hero->inviTimer, 0))
            hurtplayer();
        if (real_eq(moving, 1)) {
            swing();
            turn_by_angle();
            // The end of the entry path is the landing. Clearing `moving` makes it happen once.
            if (real_eq(path_position, 1)) {
                moving = 0;
                image_angle = 0;
                land_effects(*this);
                sound(kSndLand);
                alarm[1] = 30;
            }
        }
        if (real_eq(phase, 1)) {
            // While it spins the rate grows without limit; swing would clamp it to 1.
            if (real_eq(spin, 1))
                angle += 0.5 * image_xscale;
            else
                swing();
            turn_by_angle();
            // At 100 or higher up it gains downward speed, at 120 or lower down upward speed;
            // between the two the speed is kept, so it bobs.
            if (real_le(y, kHoverTop))
                vspeed = static_cast<float>(std::clamp(vspeed + kHoverPull, -kHoverMax, kHoverMax));
            if (real_ge(y, kHoverBottom))
                vspeed = static_cast<float>(std::clamp(vspeed - kHoverPull, -kHoverMax, kHoverMax));
            // After a punch it backs away from the side it faces until it reaches that end of the
            // slide, then turns round and arms the next spin.
            if (real_eq(sidetoside, 1)) {
                hspeed = -image_xscale;
                const bool left_end = real_eq(image_xscale, 1) && real_le(x, kSlideLeft);
                const bool right_end = real_eq(image_xscale, -1) && real_ge(x, kSlideRight);
                if (left_end || right_end) {
                    sidetoside = 0;
                    image_xscale = left_end ? -1 : 1;
                    alarm[2] = 120;
                    alarm[7] = 70;
                }
            }
            // Wears the dash speed of 2 down in about 40 steps. The slide sets its speed anew each
            // step, so it is hardly slowed.
            if (real_gt(hspeed, 0)) hspeed -= static_cast<float>(kFriction);
            if (real_lt(hspeed, 0)) hspeed += static_cast<float>(kFriction);
        }
    }
    if (sprite_index == spr_washingmachine_shake) {
        const oBackground* bg = first<oBackground>();
        // The shake is renewed when the first background's has died down to 0, not on every step.
        if (bg && real_eq(bg->shake, 0)) {
            for (oBackground* b : with<oBackground>()) {
                b->shake = kShake;
                b->alarm[0] = 1;
            }
        }
    }
    // The speed of -1 tells the backward run from the forward one, which alarm1 also starts at
    // frame 0; without it the fight would begin at once.
    if (sprite_index == spr_washingmachine_comeout && at_frame(*this, 0) &&
        real_eq(image_speed, -1)) {
        // She is back inside: the machine takes over before the backward run wraps.
        sprite_index = spr_washingmachine;
        image_speed = 0;
        image_index = 0;
        image_angle = 0;
        land_effects(*this);
        phase = 1;
        alarm[2] = 120;
        alarm[7] = 70;
    }
}

void oWashingmachine::alarm0() {
    path_start(kEntryPath, kPathSpeed, path_action_stop, false);
}

void oWashingmachine::alarm1() {
    sprite_set_framed(*this, spr_washingmachine_comeout, 0);
    image_speed = 1;
    sound(kSndComeOut);
}

// A round runs through alarms 2 to 5: 100 steps of spin, 30 of rest, then the dash, and 140 steps
// later the opening, 270 after the spin began.
void oWashingmachine::alarm2() {
    spin = 1;
    alarm[3] = 100;
}

void oWashingmachine::alarm3() {
    spin = 0;
    // From rate 0 the spin adds up to about 2525 degrees, which swing could only undo at 1 degree
    // a step, so the tilt restarts at 0. The rate of 20 gives a single jolt: the next step finds
    // the tilt past 10 and clamps the rate to 1.
    image_angle = 0;
    angle = 20;
    image_index = 1;
    alarm[4] = 30;
}

void oWashingmachine::alarm4() {
    sprite_index = spr_washingmachine_shake;
    image_speed = 1;
    sound(kSndDash);
    hspeed = static_cast<float>(2 * image_xscale);
    alarm[5] = 140;
}

// Opens the machine to punches, then rearms itself for a puff every 30 steps. It stays open until
// a punch lands, as nothing here closes it by time.
void oWashingmachine::alarm5() {
    sprite_index = spr_washingmachine;
    image_speed = 0;
    canhit = 1;
    image_index = 1;
    effect(x, y, kOpenPuff, -10, 1);
    alarm[5] = 30;
}

void oWashingmachine::alarm6() {
    effect(x, y, kBurst, -10, 1);
    sound(kSndLand);
    alarm[6] = 30;
}

// Armed together with alarm2 but at 70 instead of 120, so the sound warns of the spin 50 steps
// ahead.
void oWashingmachine::alarm7() {
    sound(kSndTurn);
}

void oWashingmachine::throw_pot(double tilt) {
    auto* pot = instance_create_layer<oSpacepot>(x, y, "Instances");
    pot->image_angle = static_cast<float>(tilt);
    spacepot_show(*pot);
    pot->alarm[1] = 60;
}

// In the harder fight the two pots come 60 and 120 steps after a punch that leaves it hp, tilted
// opposite ways.
void oWashingmachine::alarm8() {
    throw_pot(45);
    alarm[9] = 60;
}

void oWashingmachine::alarm9() {
    throw_pot(-45);
}

// A used fist, or one that comes while the machine neither swings in nor fights, is ignored. A
// closed machine bounces the fist; an open one loses 1 hp and closes at once, so each opening
// costs it one hp at most.
void oWashingmachine::on_fist(oFist& fist) {
    if (!(real_eq(moving, 1) || real_eq(phase, 1)) || !real_eq(fist.used, 0)) return;
    if (!real_eq(canhit, 1)) {
        fist_bounces_off(fist);
        return;
    }
    sound(kSndHit);
    sound(kSndOuch);
    fist.strike();
    canhit = 0;
    // Stops the puffs of the opening, which would otherwise set `canhit` again.
    alarm[5] = -1;
    image_index = 0;
    sidetoside = 1;
    hp -= 1;
    if (!real_eq(hp, 0)) {
        if (harder_fight()) alarm[8] = 60;
    } else {
        path_start(kExitPath, kPathSpeed, path_action_stop, false);
        alarm[6] = 1;
    }
}

// Leaving the room counts only once it is beaten. Each Orbwidow present is then marked `final` and
// given 120 steps on her alarm 1.
void oWashingmachine::outside_room() {
    if (!real_le(hp, 0)) return;
    sound(kSndGone1);
    sound(kSndGone2);
    for (oOrbwidow* o : with<oOrbwidow>()) {
        o->final = 1;
        o->alarm[1] = 120;
    }
    instance_destroy();
}

// The forward run ends here: the closed picture returns and Orbwidow appears beside it, at (124,
// 145) for a machine at (160, 110).
void oWashingmachine::animation_end() {
    if (sprite_index != spr_washingmachine_comeout) return;
    sprite_index = spr_washingmachine;
    image_speed = 0;
    image_index = 0;
    instance_create_layer<oOrbwidow>(static_cast<float>(x + kOrbwidowDx),
                                     static_cast<float>(y + kOrbwidowDy), "Instances");
}

// The shake sprite serves as a state and is never drawn itself; the dash sprite takes its place at
// the same frame. Orbwidow's figure goes on top of the coming out.
void oWashingmachine::draw() {
    if (sprite_index == spr_washingmachine_shake)
        draw_sprite_ext(spr_washingmachine_dash, static_cast<int>(image_index), x, y, image_xscale,
                        image_yscale, image_angle, image_blend, image_alpha);
    else
        draw_self();
    if (sprite_index == spr_washingmachine_comeout)
        anim_draw_self("anim_orbwidow_comeout", *this, static_cast<int>(partSet), image_xscale);
}

} // namespace kv
