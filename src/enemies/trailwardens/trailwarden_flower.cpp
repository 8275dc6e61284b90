/*
 * Runs a walking enemy that alternates between walks and idle pauses and is pushed back by the
 * fist. alarm[0] times the walk and sets `idle`; the end of the idle animation clears it and
 * starts the alarm again through trailwarden::rest_ended. A hit sets `hurt` and stops the alarm,
 * so the end of the hurt animation resumes the cycle. step picks the sprite from these flags, and
 * animation_end and draw then go by that sprite.
 */
#include "core/scripts.h"
#include "enemies/enemy_dead.h"
#include "enemies/trailwardens/trailwardens.h"
#include "enemies/walker.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr int kIdleWait = 200;
constexpr int kDeathSound = snd_enemy_death;
constexpr int kPartSheet = spr_twbig_parts;
} // namespace

void oTrailwardenFlower::create() {
    alarm[0] = kIdleWait;
}

// It turns at once, in every state, without an animation.
void oTrailwardenFlower::step() {
    if (!flag(hurt) && !flag(idle)) walk();
    fall_and_land(grav);
    // A turn changes only dirx: this step still moves by the old xspeed, and the next walk() takes
    // the new direction.
    turn_at_ledge_or_wall({.wall_stops = flag(hurt)});
    // The yspeed test keeps a walker that is already rising, but still within reach of the tile,
    // from being launched again.
    if (on_bounce_tile() && real_ge(yspeed, 0)) {
        yspeed = kTileBounce;
        alarm[0] = kIdleWait;
        idle = 0;
        image_index = 0;
        bounce_debris();
    }
    move_by_speeds();
    trailwarden::hero_contact(*this);
    sprite_set_framed(*this,
                      flag(hurt) || !flag(onGround) ? spr_twflower_hurt
                      : flag(idle)                  ? spr_twflower_idle
                                                    : spr_twflower_walk,
                      0);
}

void oTrailwardenFlower::alarm0() {
    idle = 1;
    xspeed = 0;
}

void oTrailwardenFlower::animation_end() {
    trailwarden::rest_ended(*this, spr_twflower_idle, spr_twflower_hurt, kIdleWait);
}

// Unlike its family it sets no sprite and keeps its facing: the next step's pose shows the hurt
// animation, so a hit while that animation runs does not restart it.
void oTrailwardenFlower::on_fist(oFist& fist) {
    if (!trailwarden::take_hit(hp, fist)) return;
    hurt = 1;
    xspeed = 0;
    idle = 0;
    // A running alarm would set `idle` and stop the push in the middle of the hurt animation;
    // rest_ended starts it again.
    alarm[0] = -1;
    xspeed = sign(x - fist.x);
    if (hp <= 0) enemy_die(*this, spr_twflower_hurt, kPartSheet, dirx, kDeathSound);
}

void oTrailwardenFlower::outside_room() {
    instance_destroy();
}

void oTrailwardenFlower::draw() {
    const char* anim = sprite_index == spr_twflower_walk   ? "anim_twflower_walk"
                       : sprite_index == spr_twflower_idle ? "anim_twflower_idle"
                       : sprite_index == spr_twflower_hurt ? "anim_twflower_hurt"
                                                           : nullptr;
    trailwarden::draw(*this, anim, 0, dirx);
}

static KindRegistration<oTrailwardenFlower, oEnemy>
    reg("oTrailwardenFlower", [](KindBuilder<oTrailwardenFlower>& k) {
        register_walker(k);
        k.var("hurt", &oTrailwardenFlower::hurt);
        k.var("idle", &oTrailwardenFlower::idle);
        k.var("hp", &oTrailwardenFlower::hp);
        k.collision<oFist>(&oTrailwardenFlower::on_fist);
    });

} // namespace kv
