/*
 * Moves a ground Grumblet one step at a time and hands its fist reaction, hero contact and drawing
 * to the shared grumblet functions. A step settles speeds, landing and turns first, then moves,
 * and tests the hero at the place moved to. The sprite chosen last from onGround decides which
 * animation draw shows.
 */
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/grumblets/grumblets.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/enemy_tile_collision.h"
#include "terrain/tile_collision.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kBounce = -3.5;
} // namespace

void oGrumbletWalk::create() {
    sprite_index = spr_grumblet_walk;
}

void oGrumbletWalk::step() {
    walk();
    fall_and_land(grav);
    // A ledge or room side ahead on the ground, then a wall beside the foot cell in the direction
    // this step began with: a ledge turn and a wall turn in one step cancel.
    turn_at_ledge_or_wall({.feet_only = true});

    // Tested after landing and just while not rising, so a take-off at -3.5 is not started again
    // on the way up.
    if (on_bounce_tile() && real_ge(yspeed, 0)) {
        yspeed = kBounce;
        sound_here(snd_bounce, x, y, false, 1);
        spill_debris();
    }

    move_by_speeds();
    grumblet::hero_contact(*this, dirx);
    sprite_set_framed(*this, flag(onGround) ? spr_grumblet_walk : spr_grumblet_fly, 0);
}

void oGrumbletWalk::on_fist(oFist& fist) {
    // Tested here as well as in fist_hit, so that a spent fist passes without clearing xspeed.
    if (fist.used != 0) return;
    xspeed = 0;
    grumblet::fist_hit(*this, fist, dirx);
}

void oGrumbletWalk::outside_room() {
    instance_destroy();
}

const char* oGrumbletWalk::animation() const {
    // Any sprite but the flying one falls back to the walk, so this never returns null.
    return sprite_index == spr_grumblet_fly ? "anim_grumblet_fly" : "anim_grumblet_walk";
}

void oGrumbletWalk::room_start() {
    grumblet::make(*this, animation(), dirx);
}

void oGrumbletWalk::draw() {
    grumblet::draw(*this, animation(), dirx);
}

static KindRegistration<oGrumbletWalk, oEnemy> reg("oGrumbletWalk",
                                                   [](KindBuilder<oGrumbletWalk>& k) {
                                                       grumblet::declare_pictures(k);
                                                       register_walker(k);
                                                       k.collision<oFist>(&oGrumbletWalk::on_fist);
                                                   });

} // namespace kv
