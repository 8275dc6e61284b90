/*
 * Steers the bat by moving a target point round the hero and gliding towards it, while the
 * circle's radius shrinks. Once set, moving is not cleared here, so leaving the view does not stop
 * the bat. A fist's strike replaces it with a flying body and a pair of eyes.
 */
#include "enemies/bat.h"

#include <algorithm>

#include "core/scripts.h"
#include "enemies/enemy_dead.h"
#include "enemies/grumblets/grumblet_eyes.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kViewMargin = 32;
constexpr double kContactRadius = 120, kClosestRadius = 50, kClosing = 0.1;
constexpr double kAboveHero = 24;
constexpr double kGlideShare = 5, kGlideCap = 4;
constexpr int kHitSound = snd_knock;
constexpr double kBodySpeed = 10, kEyesAbove = 8;
} // namespace

void oBat::create() {
    t = irandom_range(1, 360);
}

void oBat::step() {
    // Keeps t within 1 to 360, one full turn in 360 steps.
    t = real_eq(t, 360) ? 1 : t + 1;
    oPlayer* hero = first<oPlayer>();
    if (!hero) return; // the last glide goes on in a straight line
    if (!flag(moving) && in_view(*this, kViewMargin)) moving = 1;
    image_xscale = hero->x < x ? -1 : 1;
    if (!flag(moving)) return;
    // The radius starts at 128 and loses 0.1 a step, so the parent's step first runs about 80
    // steps into the circling.
    if (real_lt(dis, kContactRadius)) oBlockHurt::step();
    xx = hero->x + dis * dsin(t);
    yy = hero->y - kAboveHero + dis * dcos(t);
    dispo = point_distance(x, y, xx, yy);
    // A fifth of the distance, at most 4: 10 px away it moves at 2, from 20 px on at 4, so it
    // slows down near the point instead of overshooting.
    move_towards_point(xx, yy, std::clamp(dispo / kGlideShare, 0.0, kGlideCap));
    if (real_gt(dis, kClosestRadius)) dis -= kClosing;
}

void oBat::on_fist(oFist& fist) {
    if (!fist.strike_once()) return;
    audio_play_sound(kHitSound, 10, false);
    // The body and the eyes fly the way of the first fist there is.
    if (oFist* f = first<oFist>()) {
        auto* body = instance_create_layer<oEnemyDead>(x, y, "Instances");
        body->sprite_index = spr_bat_body;
        body->hspeed = static_cast<float>(kBodySpeed * f->dir);
        body->image_xscale = static_cast<float>(f->dir);
        auto* eyes = instance_create_layer<oGrumbletEyes>(x, static_cast<float>(y - kEyesAbove),
                                                          "Instances");
        eyes->sprite_index = spr_bat_eyes;
        eyes->image_xscale = image_xscale;
        eyes->dirx = f->dir;
    }
    // Outside the test above, so the bat goes even when no fist is found to give the pieces a
    // direction.
    instance_destroy();
}

static KindRegistration<oBat, oBlockHurt> reg("oBat", [](KindBuilder<oBat>& k) {
    k.var("dirx", &oBat::dirx);
    k.var("moving", &oBat::moving);
    k.var("t", &oBat::t);
    k.var("xx", &oBat::xx);
    k.var("yy", &oBat::yy);
    k.var("dis", &oBat::dis);
    k.var("dispo", &oBat::dispo);
    k.collision<oFist>(&oBat::on_fist);
});

} // namespace kv
