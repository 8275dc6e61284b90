/*
 * Drifts briefly, then homes in on the hero's middle, then slowly loses its turning and flies
 * straight on. Alarm 0 opens the homing phase and sets alarm 1, which re-arms itself each step
 * while it wears rotspeed down. The step steers through image_angle alone, which it copies to
 * direction, so an angle set by the spike's maker decides its course.
 */
#include <algorithm>
#include <cmath>

#include "core/scripts.h"
#include "enemies/shots.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kLaunchTime = 20;
constexpr int kHomingTime = 100;
constexpr double kRotWane = 0.1;
constexpr double kHeroMiddle = 24; // the hero's middle above his origin
constexpr double kViewMargin = 32;
} // namespace

void oSpiderspike::create() {
    vspeed = 1;
    image_angle = 270;
    alarm[0] = kLaunchTime;
}

void oSpiderspike::alarm0() {
    point = 1;
    alarm[1] = kHomingTime;
}

void oSpiderspike::alarm1() {
    if (real_le(rotspeed, 0)) {
        point = 0;
        return;
    }
    rotspeed -= kRotWane;
    alarm[1] = 1;
}

void oSpiderspike::step() {
    if (instance_exists<oPlayer>()) {
        oPlayer* p = first<oPlayer>();
        if (flag(point)) {
            double t = point_direction(x, y, p->x, p->y - kHeroMiddle);
            double d = angle_difference(image_angle, t);
            // Takes the smaller of the gap and rotspeed so that it never overshoots: with rotspeed
            // 2 and 1.5 degrees left, it turns 1.5.
            image_angle -= static_cast<float>(std::min(std::abs(d), rotspeed) * sign(d));
        }
        if (place_meeting<oPlayer>(x, y) && p->inviTimer == 0) hurtplayer();
    }
    if (!in_view(*this, kViewMargin)) {
        instance_destroy();
        return;
    }
    direction = image_angle;
    speed = 1;
}

void oSpiderspike::outside_room() {
    instance_destroy();
}

static KindRegistration<oSpiderspike> reg("oSpiderspike", [](KindBuilder<oSpiderspike>& k) {
    k.var("point", &oSpiderspike::point);
    k.var("rotspeed", &oSpiderspike::rotspeed);
});

} // namespace kv
