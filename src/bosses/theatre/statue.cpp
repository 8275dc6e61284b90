// The statue of Romama's last stretch: it hangs over the stage, drifts after the hero, shakes
// and drops when above him, crushes a hoplite it falls onto, and rises back to wait again.
#include <algorithm>

#include "bosses/theatre/theatre_bosses.h"
#include "bosses/theatre/theatre_rules.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"

namespace kv {

using namespace theatre;

namespace {

constexpr double kCatch = 16, kPull = 0.1, kMaxSpeed = 4, kShake = 2, kFallGravity = 0.2;
constexpr double kFloor = 224, kRise = -2, kCrushAbove = 32;
constexpr int kShakeSteps = 30, kRest = 60, kCooldown = 60;
constexpr int kDust = spr_fx_dust_back, kSplash = spr_fx_dust_front, kCrushPuff = spr_fx_poof;

KindRegistration<oStatue> reg("oStatue", [](KindBuilder<oStatue>& k) {
    k.var("xspeed", &oStatue::xspeed);
    k.var("shake", &oStatue::shake);
    k.var("drop", &oStatue::drop);
    k.var("up", &oStatue::up);
    k.var("cooldown", &oStatue::cooldown);
    k.var("dead", &oStatue::dead);
    k.var("hit", &oStatue::hit);
    k.var("hit2", &oStatue::hit2);
    k.collision<oFist>(&oStatue::on_fist);
    k.collision<oHiplite>(&oStatue::on_hiplite);
    k.collision<oHiplite_hard>(&oStatue::on_hiplite_hard);
});
} // namespace

void oStatue::step() {
    // Returning early skips the hunt, the landing and the sideways drift. Setting vspeed anew each
    // step also overrides a fall that was under way.
    if (!real_eq(dead, 0)) {
        vspeed = static_cast<float>(kRise);
        return;
    }
    if (real_gt(cooldown, 0)) cooldown -= 1;
    if (const oPlayer* hero = first<oPlayer>()) {
        // With the hero at x 200 the statue must be strictly between 184 and 216. drop is set at
        // once, so the shake cannot be started again before the statue is back up.
        if (real_gt(x, hero->x - kCatch) && real_lt(x, hero->x + kCatch) && real_le(cooldown, 0) &&
            real_eq(drop, 0)) {
            xspeed = 0;
            drop = 1;
            shake = -kShake;
            alarm[1] = 2;
            alarm[2] = kShakeSteps;
        }
        if (real_eq(drop, 0)) {
            // The pull changes the speed, not the position, so the statue swings past the hero
            // before turning back. From rest it takes 40 steps to reach the limit of 4.
            xspeed += real_lt(hero->x, x) ? -kPull : kPull;
            xspeed = std::clamp(xspeed, -kMaxSpeed, kMaxSpeed);
        }
        if (place_meeting<oPlayer>(x, y) && real_eq(hero->inviTimer, 0)) hurtplayer();
    }
    // Snapping y to exactly 224 makes this test fail on the next step, so the landing runs once
    // and alarm 3 is not pushed back.
    if (real_gt(y, kFloor) && !real_eq(drop, 0) && real_eq(up, 0)) {
        y = static_cast<float>(kFloor);
        sound(kSndLand);
        effect(x, y - 8, kDust, 6, 1);
        effect(x, y + 8, kSplash, kEffectDepth, 1);
        speed = 0;
        gravity = 0;
        alarm[3] = kRest;
    }
    // up must be tested too: during the shake drop is already 1 while y is still at ystart, and
    // the drop would end before it began.
    if (!real_eq(drop, 0) && !real_eq(up, 0) && real_le(y, ystart)) {
        up = drop = 0;
        speed = 0;
        y = ystart;
        cooldown = kCooldown;
        hit = hit2 = 0;
    }
    x += static_cast<float>(xspeed);
}

void oStatue::alarm1() {
    shake = -shake;
    alarm[1] = 1;
}

void oStatue::alarm2() {
    shake = 0;
    // alarm1 sets itself again each time, so it has to be cancelled here for the shaking to end.
    alarm[1] = -1;
    gravity = static_cast<float>(kFallGravity);
}

void oStatue::alarm3() {
    // From the floor at 224 to a starting height of 80 the rise takes 72 steps.
    vspeed = static_cast<float>(kRise);
    up = 1;
}

void oStatue::on_fist(oFist& fist) {
    if (!fist.strike_once()) return;
    sound(kSndFistOff);
}

// Works only while falling and more than 32 pixels above the hoplite: for one at y 200, the statue
// must be above 168. flag is hit or hit2 by hoplite kind and is cleared back at ystart. The statue
// stops where it struck and rises from there after 60 steps.
void oStatue::crush(Hoplite& h, double& flag) {
    if (!real_gt(vspeed, 0) || !real_lt(y, h.y - kCrushAbove) || !real_eq(flag, 0)) return;
    flag = 1;
    sound(kSndOuch);
    sound(kSndHit);
    effect(x, y, kCrushPuff, 6, 1);
    speed = 0;
    gravity = 0;
    alarm[3] = kRest;
    sprite_set_framed(h, spr_hoplite_landing, 0);
    h.xspeed = 0;
    h.hp -= 1;
    h.alarm[3] = kRest;
}

void oStatue::on_hiplite(oHiplite& h) {
    crush(h, hit);
}
void oStatue::on_hiplite_hard(oHiplite_hard& h) {
    crush(h, hit2);
}

void oStatue::outside_room() {
    // Only the top edge removes it, which is where the rise after Romama's defeat takes it.
    if (real_lt(y, 0)) instance_destroy();
}

void oStatue::draw() {
    // The shake shifts the picture alone; y, which the collision and height tests use, stays put.
    draw_sprite_ext(sprite_index, 0, x, static_cast<float>(y + shake), 1, 1, 0, 16777215, 1);
}

} // namespace kv
