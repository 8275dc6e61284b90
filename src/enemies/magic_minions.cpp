/*
 * Runs two minions that share a part sheet and a table of looks. The walker's sprite and hurt flag
 * decide whether it patrols, turns or is pushed, and animation_end releases it from the last two.
 * The flyer has no such states: it sleeps with zero speed, wakes near the view and from then on is
 * steered by its start height and the markers. Each moves near the end of its step, after its
 * speeds are settled.
 */
#include "enemies/magic_minions.h"

#include <algorithm>

#include "animation/animation.h"
#include "core/scripts.h"
#include "enemies/enemy_dead.h"
#include "enemies/walker.h"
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
constexpr int kPartSheet = spr_minion_parts;
constexpr int kHitSound = snd_hit, kDeathSound = snd_enemy_death;
constexpr double kWakeMargin = 64;
constexpr double kDive = 3, kBobPull = 0.2, kBobLimit = 3;
constexpr double kTurnProbe = 8;
constexpr Look kLooks[] = {{spr_minion_walk, "anim_minion_walk"},
                           {spr_minion_hurt, "anim_minion_hurt"},
                           {spr_minion_turn, "anim_minion_turn"},
                           {spr_minion_fly, "anim_minion_fly"}};

// The spark at the fist, which is spent and sent back; false for a spent fist, which passes.
bool spend_fist(oFist& fist) {
    // Tested first, so that a fist already used on something else cannot kill the flyer in
    // passing.
    if (flag(fist.used)) return false;
    fist.strike();
    return true;
}
} // namespace

// ---- the walking minion ----

// It faces back at the start of the turn and stands still until the turn ends.
void oMagicMinionWalk::start_turn() {
    // The turn may be asked for again while it plays; without this test dirx would flip back each
    // time.
    if (sprite_index != spr_minion_turn) {
        sprite_index = spr_minion_turn;
        image_index = 0;
        dirx = -dirx;
    }
    xspeed = 0;
}

void oMagicMinionWalk::step() {
    // Walking would overwrite xspeed, which holds the push of a hit or the standstill of a turn.
    if (!flag(hurt) && sprite_index != spr_minion_turn) walk();
    fall_and_land(grav);
    // In the air a wall faces it about and this step's xspeed stays.
    turn_at_ledge_or_wall({.ledge = !flag(hurt), .wall = !flag(hurt), .wall_stops = flag(hurt)},
                          [this] { start_turn(); });
    move_by_speeds();
    if (first<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
    // In the air it wears the hurt sprite without being hurt, so the sprite alone does not tell
    // the two apart; animation_end tests the flag too.
    if (sprite_index != spr_minion_turn && !flag(hurt))
        sprite_set_framed(*this, flag(onGround) ? spr_minion_walk : spr_minion_hurt, 0);
}

void oMagicMinionWalk::on_fist(oFist& fist) {
    if (!enemy_take_hit(hp, fist, kHitSound)) return;
    hurt = 1;
    sprite_index = spr_minion_hurt;
    image_index = 0;
    // With the fist at x 90 and the minion at 100 this gives 1, a push to the right.
    xspeed = sign(x - fist.x); // pushed away from the fist, not at all when level with it
    if (hp <= 0) enemy_die(*this, spr_minion_hurt, kPartSheet, dirx, kDeathSound);
}

void oMagicMinionWalk::animation_end() {
    if (sprite_index == spr_minion_turn)
        sprite_set_framed(*this, spr_minion_walk, 0);
    else if (sprite_index == spr_minion_hurt && flag(hurt))
        hurt = 0;
}

void oMagicMinionWalk::outside_room() {
    instance_destroy();
}

void oMagicMinionWalk::draw() {
    draw_look(*this, kLooks, kPartSheet, dirx);
}

static KindRegistration<oMagicMinionWalk, oEnemy>
    reg_walk("oMagicMinionWalk", [](KindBuilder<oMagicMinionWalk>& k) {
        register_walker(k);
        k.var("hurt", &oMagicMinionWalk::hurt);
        k.var("hp", &oMagicMinionWalk::hp);
        k.collision<oFist>(&oMagicMinionWalk::on_fist);
    });

// ---- the flying minion ----

void oMagicMinionFly::create() {
    sprite_index = spr_minion_fly;
}

// It crosses terrain; only the fence marker turns it, asleep or awake.
void oMagicMinionFly::step() {
    if (flag(sleepOutsideView)) {
        xspeed = yspeed = 0;
    } else {
        xspeed = dirx * movespeed;
        // The pull is 0.2 a step towards the start height. Below it with yspeed 3, the next is 3 -
        // 0.2 = 2.8, and so on through 0 until it climbs; the limit of 3 either way bounds the
        // swing.
        yspeed = std::clamp(yspeed + kBobPull * sign(ystart - y), -kBobLimit, kBobLimit);
    }
    // Comes after the speeds are set, so the waking step moves 3 px down and not yet sideways.
    if (flag(sleepOutsideView) && in_view(*this, kWakeMargin)) {
        sleepOutsideView = 0;
        yspeed = kDive;
    }
    // Looks 8 px beyond this step's move: at x 100 with xspeed -1 it probes 91. xspeed is not
    // changed, so the move below still goes the old way and the turn shows from the next step.
    if (tile_at(*this, x + xspeed + kTurnProbe * dirx, y, tile_marker)) dirx = -dirx;
    if (first<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
    // The position moves by whole pixels while yspeed keeps its fraction, so the small pulls still
    // add up.
    x += static_cast<float>(round(xspeed));
    y += static_cast<float>(round(yspeed));
}

void oMagicMinionFly::on_fist(oFist& fist) {
    // No hp is counted here: one unspent fist is enough to kill.
    if (!spend_fist(fist)) return;
    xspeed = 0;
    enemy_die(*this, spr_minion_hurt, kPartSheet, dirx, kDeathSound);
}

void oMagicMinionFly::draw() {
    draw_look(*this, kLooks, kPartSheet, dirx);
}

static KindRegistration<oMagicMinionFly>
    reg_fly("oMagicMinionFly", [](KindBuilder<oMagicMinionFly>& k) {
        k.var("sleepOutsideView", &oMagicMinionFly::sleepOutsideView);
        k.var("movespeed", &oMagicMinionFly::movespeed);
        k.var("dirx", &oMagicMinionFly::dirx);
        k.var("xspeed", &oMagicMinionFly::xspeed);
        k.var("yspeed", &oMagicMinionFly::yspeed);
        k.collision<oFist>(&oMagicMinionFly::on_fist);
    });

} // namespace kv
