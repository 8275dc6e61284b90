/*
 * Patrols sideways between marker tiles while bobbing about its starting height. While
 * sleepOutsideView is 1 it stands still; coming near the view clears the flag, and nothing here
 * sets it again.
 */
#include "core/scripts.h"
#include "enemies/grumblets/grumblets.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kWakeMargin = 64;
constexpr double kPull = 0.2;
constexpr double kMaxSpeed = 3;
constexpr double kAhead = 8;
} // namespace

void oGrumbletFly::create() {
    sprite_index = spr_grumblet_fly;
}

void oGrumbletFly::step() {
    if (sleepOutsideView == 1) {
        xspeed = yspeed = 0;
    } else {
        xspeed = dirx * movespeed;
        // The pull always points to ystart, so the speed overshoots and the bobbing goes on. 1
        // pixel below ystart, a yspeed of 3 becomes 2.8.
        yspeed = clamp(yspeed + kPull * sign(ystart - y), -kMaxSpeed, kMaxSpeed);
    }
    if (sleepOutsideView == 1 && in_view(*this, kWakeMargin)) {
        sleepOutsideView = 0;
        // This push starts the bobbing: at exactly ystart sign gives 0, and a yspeed of 0 would
        // stay 0. It comes after the speeds are set, so the waking step moves only downwards.
        yspeed = kMaxSpeed;
    }
    // The marker beyond the next position turns it; this step's move still goes by the xspeed
    // set before the turn.
    if (tile_at(*this, x + xspeed + kAhead * dirx, y, tile_marker)) dirx = -dirx;
    grumblet::hero_contact(*this, dirx);
    // Only the move is rounded; yspeed keeps its fraction, so steps of 0.2 still add up.
    x += static_cast<float>(round(xspeed));
    y += static_cast<float>(round(yspeed));
}

void oGrumbletFly::on_fist(oFist& fist) {
    if (fist.used != 0) return;
    xspeed = 0;
    grumblet::fist_hit(*this, fist, dirx);
}

void oGrumbletFly::room_start() {
    grumblet::make(*this, "anim_grumblet_fly", dirx);
}

void oGrumbletFly::draw() {
    grumblet::draw(*this, "anim_grumblet_fly", dirx);
}

static KindRegistration<oGrumbletFly, oEnemy> reg("oGrumbletFly", [](KindBuilder<oGrumbletFly>& k) {
    grumblet::declare_pictures(k);
    k.var("sleepOutsideView", &oGrumbletFly::sleepOutsideView);
    k.var("movespeed", &oGrumbletFly::movespeed);
    k.var("yspeed", &oGrumbletFly::yspeed);
    k.var("xspeed", &oGrumbletFly::xspeed);
    k.var("dirx", &oGrumbletFly::dirx);
    k.collision<oFist>(&oGrumbletFly::on_fist);
});

} // namespace kv
