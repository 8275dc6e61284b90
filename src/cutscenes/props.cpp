/*
 * Moves a carried prop through three stages: the rise, the trailing behind the hero and the flight
 * home. Both props call rise_and_follow first and home second in their step; the order matters
 * because both set the speed and the later call wins. The field spin carries the state between
 * them: the end of the rise sets it, coming within the owner's reach clears it. On arrival the
 * prop destroys itself and gives the owner a new pose and an alarm.
 */
#include "cutscenes/props.h"

#include "core/scripts.h"
#include "cutscenes/clown_painter_jester.h"
#include "cutscenes/monk_musician.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/devices/boulder.h"

namespace kv {

namespace {

constexpr double kRiseSlowing = 0.05;
constexpr double kBehind = 16, kAbove = 24; // the trailing point from the hero
constexpr double kEase = 8;                 // an eighth of the gap each step
constexpr double kReach = 96, kHomeSpeed = 4, kArrived = 4;
constexpr int kOwnerWait = 10;
constexpr double kGuitarAbove = 43, kGearAbove = 16;
constexpr int kSprSparkle = spr_fx_burst;
constexpr int kSndPickup = snd_golden;

KindRegistration<oCS_guitar> reg_guitar("oCS_guitar", [](KindBuilder<oCS_guitar>& k) {
    // The member belongs to CarriedProp, so its pointer is cast to the class being registered.
    k.var("spin", static_cast<double oCS_guitar::*>(&oCS_guitar::spin));
});
KindRegistration<oCS_paintgear> reg_gear("oCS_paintgear", [](KindBuilder<oCS_paintgear>& k) {
    k.var("collected", &oCS_paintgear::collected);
    k.var("spin", static_cast<double oCS_paintgear::*>(&oCS_paintgear::spin));
    k.collision<oPlayer>(&oCS_paintgear::on_player);
});

} // namespace

void CarriedProp::rise_and_follow() {
    // Only a rise ends in trailing: an untouched gear at rest stays where it is.
    if (real_lt(vspeed, 0)) {
        // From the guitar's -3 the rise takes 60 steps, from the gear's -2 it takes 40.
        vspeed = static_cast<float>(vspeed + kRiseSlowing);
        if (real_eq(vspeed, 0)) spin = 1;
    }
    oPlayer* hero = first<oPlayer>();
    if (!hero || !(spin > 0.5)) return;
    const double tx = hero->x - hero->dirx * kBehind, ty = hero->y - kAbove;
    // The speed is an eighth of the distance left: 80 pixels away the prop moves 10, and it slows
    // as it closes in.
    move_towards_point(tx, ty, point_distance(x, y, tx, ty) / kEase);
}

template <class Owner> bool CarriedProp::home(double dy) {
    Owner* owner = first<Owner>();
    if (!owner) return false;
    const double tx = owner->x, ty = owner->y - dy;
    // Measured from the bounding box, strictly below the reach.
    if (distance_to_point(owner->x, owner->y) < kReach) {
        move_towards_point(tx, ty, kHomeSpeed);
        spin = 0;
    }
    // The arrival radius equals the homing speed of 4 pixels a step, so the prop cannot jump over
    // the point.
    return point_distance(x, y, tx, ty) <= kArrived;
}

namespace {
void release_guitar_prop(float x, float y) {
    instance_create_layer<oCS_guitar>(x, y, "Instances");
}
const HookSetting set_release_guitar(release_guitar, release_guitar_prop);
} // namespace

void oCS_guitar::create() {
    vspeed = -3;
}

void oCS_guitar::step() {
    rise_and_follow();
    if (!home<oCS_musician>(kGuitarAbove)) return;
    instance_destroy();
    for (oCS_musician* m : with<oCS_musician>()) {
        sprite_set_framed(*m, spr_musician_gotguitar, 0);
        m->alarm[0] = kOwnerWait;
    }
}

void oCS_paintgear::create() {
    image_speed = 0;
}

void oCS_paintgear::step() {
    rise_and_follow();
    // Unlike the guitar, the gear bursts and disappears when there is no hero left to follow.
    if (!instance_exists<oPlayer>()) {
        effect(x, y, kSprSparkle, -10, 1);
        instance_destroy();
    }
    if (!home<oCS_painter>(kGearAbove)) return;
    for (oCS_painter* p : with<oCS_painter>()) {
        sprite_set_framed(*p, spr_painter_joy, 0);
        p->alarm[0] = kOwnerWait;
    }
    instance_destroy();
}

void oCS_paintgear::on_player(oPlayer&) {
    // An overlap can last many steps; the flag keeps the rise and its sound from starting again.
    if (collected > 0.5) return;
    collected = 1;
    vspeed = -2;
    audio_play_sound(kSndPickup, 10, false);
    effect(x, y, kSprSparkle, -11, 1);
}

} // namespace kv
