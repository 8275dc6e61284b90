// The hoplite's flung shield and the platform a punch turns it into.
#include <algorithm>

#include "bosses/theatre/theatre_bosses.h"
#include "bosses/theatre/theatre_rules.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "terrain/blocks.h"

namespace kv {

using namespace theatre;

namespace {

// Losing 0.1 a step, the rise of -3 is spent in about 30 steps and some 45 px. A sideways throw of
// 5 lasts about 50 steps and some 120 px.
constexpr double kRise = -3, kFade = 0.1, kSpin = 10;
constexpr double kReturnSpeed = 3, kArrival = 8, kArmDx = 32, kArmDy = -32;
constexpr double kStageLeft = 0, kStageRight = 320, kBelowRoom = 64;
constexpr int kSndPunch = snd_magic;

KindRegistration<oHoplite_shield> reg_shield("oHoplite_shield",
                                             [](KindBuilder<oHoplite_shield>& k) {
                                                 k.makes<oHoplite_shieldplat>();
                                                 k.var("dirx", &oHoplite_shield::dirx);
                                                 k.var("unpunch", &oHoplite_shield::unpunch);
                                                 k.var("move", &oHoplite_shield::move);
                                                 k.collision<oFist>(&oHoplite_shield::on_fist);
                                             });
// The platform stands under oBlockHalf, so that the hero lands on it.
KindRegistration<oHoplite_shieldplat, oBlockHalf>
    reg_plat("oHoplite_shieldplat", [](KindBuilder<oHoplite_shieldplat>& k) {
        k.var("twang", &oHoplite_shieldplat::twang);
    });
} // namespace

void oHoplite_shield::create() {
    vspeed = static_cast<float>(kRise);
}

void oHoplite_shield::step() {
    if (real_lt(vspeed, 0)) vspeed += static_cast<float>(kFade);
    if (real_lt(hspeed, 0)) hspeed += static_cast<float>(kFade);
    if (real_gt(hspeed, 0)) hspeed -= static_cast<float>(kFade);
    image_angle += static_cast<float>(kSpin * dirx);
    // Two flags must be set before it flies home: the plain hoplite sets unpunch when he starts to
    // pull his sword out, and move once that pose has ended.
    if (!real_eq(move, 0) && !real_eq(unpunch, 0)) {
        if (const oHiplite* h = first<oHiplite>()) {
            // The goal is his shield arm, worked out anew each step: at x 200 with dirx -1 it is x
            // 168, 32 px above his y. move_towards_point replaces the faded speeds, so the return
            // keeps a steady 3 px a step.
            const double tx = h->x + kArmDx * h->dirx, ty = h->y + kArmDy;
            move_towards_point(tx, ty, kReturnSpeed);
            if (real_lt(point_distance(x, y, tx, ty), kArrival)) {
                // This gives the flag back that walk_and_swing needs before a plain hoplite may
                // swing again.
                for (oHiplite* each : with<oHiplite>())
                    each->shield = 1;
                instance_destroy();
            }
        }
    }
    x = static_cast<float>(std::clamp<double>(x, kStageLeft, kStageRight));
}

void oHoplite_shield::on_fist(oFist& fist) {
    // A fist that has already struck something is ignored, so one punch cannot count twice.
    if (!real_eq(fist.used, 0)) return;
    sound(kSndFistOff);
    sound(kSndPunch);
    fist.strike();
    // Once unpunch is set the punch is still used up, but the shield stays a shield and can return
    // to its owner.
    if (real_eq(unpunch, 0)) {
        instance_create_layer<oHoplite_shieldplat>(x, y, "Instances");
        instance_destroy();
    }
}

void oHoplite_shield::outside_room() {
    if (real_gt(y, room_height() + kBelowRoom)) instance_destroy();
}

// The parent oBlockHalf has no create or step of its own to run first.
void oHoplite_shieldplat::create() {
    image_xscale = -1;
}

void oHoplite_shieldplat::step() {
    // twang is both timer and tilt: set to 10, it gives angles of -9, -8 and so on to 0, one
    // degree a step.
    if (real_gt(twang, 0)) {
        twang -= 1;
        image_angle = static_cast<float>(-twang);
    } else {
        image_angle = 0;
    }
}

} // namespace kv
