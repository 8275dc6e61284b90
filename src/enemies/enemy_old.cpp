/*
 * Runs a walking enemy as a set of flags (hurt, idle, attack, dodge, dodgeOut) that step() reads
 * and that the alarms clear again. Each step settles speed and block contact first, then facing,
 * then the reaction to the hero, and moves last. Alarm 0 ends the hurt state, 1 switches between
 * walking and standing, 2 ends an attack and 3 ends the recovery from a dodge. A state that
 * interrupts the walk cancels alarm 1, and the alarm that ends it starts the walking time afresh.
 * Hits come in through on_fist, which hands over to defeat() when the hit points run out.
 */
#include "enemies/enemy_old.h"

#include "core/globals.h"
#include "core/scripts.h"
#include "enemies/enemy_dead.h"
#include "enemies/grumblets/grumblet_eyes.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/kinds.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/block_collision.h"
#include "terrain/blocks.h"

namespace kv {

namespace {
constexpr double kHalfWidth = 8;     // the feet's half width for the block scripts
constexpr double kSameRowReach = 32; // the hero is noticed only above y + this
constexpr int kKnockSound = snd_knock;
constexpr float kPopSpeed = -8;
constexpr float kKnockSpeed = 10;
constexpr double kEyesRise = 8;
constexpr int kDebugColour = 255;

} // namespace

// Kept because a dodge swaps the mask for the low one; alarm3 puts this one back.
void oEnemyOLD::create() {
    maskorig = mask_index;
}

// In the flagged states walk() is skipped, so `xspeed` keeps what the state gave it: 0 for a
// stand, or the push of a hit.
void oEnemyOLD::step() {
    if (flag(moving) && !flag(hurt) && !flag(idle) && !flag(attack) && !flag(dodge) &&
        !flag(dodgeOut))
        walk();
    fall(grav);
    // Side collision is left out on a slope, where collision_slope below deals with the ground.
    if (xspeed != 0 && !flag(onSlope)) collision_horizontal(*this, kind_of<oBlock>());
    collision_down(*this, kHalfWidth, kind_of<oBlock>());
    collision_down(*this, kHalfWidth, kind_of<oBlockHalf>());
    collision_down(*this, kHalfWidth, kind_of<oBlockIce>());
    // Ceilings are tested only while the enemy is not falling.
    if (real_le(yspeed, 0)) collision_up(*this, kHalfWidth, kind_of<oBlock>());
    collision_slope(*this);
    const bool grounded = onground(*this, kHalfWidth, kind_of<oBlock>(), 0) ||
                          onground(*this, kHalfWidth, kind_of<oBlockHalf>(), 0) || flag(onSlope);
    land(grounded);
    turn_at_ledges_and_walls();
    // An `alertRange` of 0 switches off dodging and attacking too, since both are decided in
    // watch_hero.
    if (instance_exists<oPlayer>() && real_gt(alertRange, 0)) watch_hero();
    move_by_speeds();
}

void oEnemyOLD::turn_at_ledges_and_walls() {
    // Ledge: no block under the strip just ahead of the feet. The strip starts (xspeed + 8)
    // pixels ahead with the signed speed: 9 walking right, 7 walking left at speed 1.
    const double ax = x + (xspeed + 8) * dirx, bx = x + (xspeed + 9) * dirx;
    auto ground_ahead = [&](int kind) {
        return collision_rectangle(ax, y + 1, bx, y + 8, kind, this) != nullptr;
    };
    if (!ground_ahead(kind_of<oBlock>()) && !ground_ahead(kind_of<oBlockHalf>()) &&
        !ground_ahead(kind_of<oBlockSlopeParent>()) && flag(onGround))
        dirx = -dirx;
    // The probe uses `dirx` as the ledge test has just left it, so it looks towards the new side
    // after a turn. Magic blocks are met 7 pixels further out than ordinary ones.
    const bool wall =
        place_meeting(static_cast<float>(x + (xspeed + 8) * dirx), y, kinds::oBlockMagic) ||
        place_meeting<oBlock>(static_cast<float>(x + (xspeed + 1) * dirx), y);
    if (wall && flag(onGround) && !flag(onSlope) && !flag(idle)) dirx = -dirx;
}

void oEnemyOLD::watch_hero() {
    oPlayer* p = first<oPlayer>();
    // A hero at exactly the same x counts as in front, whichever way the enemy faces.
    const bool facing = dirx == 1 ? p->x >= x : p->x <= x;
    // With the enemy at y 100, a hero at y 131 can be noticed and one at 132 cannot. During a
    // dodge `alert` is held even if the hero moves out of range, so the dodge lasts until the fist
    // is gone.
    if (real_le(distance_to_point(p->x, p->y), alertRange) && p->y < y + kSameRowReach &&
        (facing || flag(freeRange)))
        alert = 1;
    else if (!flag(dodge))
        alert = 0;

    // Taken again on each step of the threat, which keeps the enemy low and still. The first step
    // without it falls to the branch below, which starts the recovery of `dodgeOutTime` steps.
    if ((flag(p->loadingFist) || instance_exists<oFist>()) && flag(alert) && flag(willDodge) &&
        flag(onGround) && !flag(attack)) {
        dodge = 1;
        mask_index = mask_enemy_low;
        xspeed = 0;
        idle = 0;
        // Stops the pause timer, which would otherwise set `idle` in the middle of the dodge.
        alarm[1] = -1;
    } else if (flag(dodge)) {
        dodge = 0;
        dodgeOut = 1;
        alarm[3] = static_cast<int>(dodgeOutTime);
    }

    // The box starts one pixel ahead and is mirrored by `dirx`: at x 100 facing left with
    // `attackBoxW` 40 it spans 99 to 60.
    const bool in_box = collision_rectangle(x + dirx, y - attackBoxH, x + attackBoxW * dirx, y,
                                            kind_of<oPlayer>(), nullptr) != nullptr;
    // Since `alert` is required, a hero inside the box but outside `alertRange` sets off no
    // attack.
    if (in_box && !flag(attack) && real_gt(attackTime, 0) && flag(alert) && flag(willAttack) &&
        !flag(dodge) && !flag(idle)) {
        attack = 1;
        xspeed = 0;
        alarm[2] = static_cast<int>(attackTime);
        idle = 0;
        alarm[1] = -1;
    }
}

// on_fist cancelled the pause timer, so it is started again here, but only for an enemy that has
// pauses at all.
void oEnemyOLD::alarm0() {
    hurt = 0;
    if (real_gt(idleTime, 0)) alarm[1] = static_cast<int>(idleTime);
}

// Re-arms itself both ways: with `idleTime` 120 and `idleWait` 40 the enemy walks 120 steps,
// stands 40, and so on. Standing needs `xspeed` cleared by hand because walk() no longer runs.
void oEnemyOLD::alarm1() {
    if (flag(idle)) {
        idle = 0;
        alarm[1] = static_cast<int>(idleTime);
    } else {
        idle = 1;
        xspeed = 0;
        alarm[1] = static_cast<int>(idleWait);
    }
}

void oEnemyOLD::alarm2() {
    attack = 0;
    if (real_gt(idleTime, 0)) alarm[1] = static_cast<int>(idleTime);
}

// The low mask lasts through the recovery as well and is only exchanged here.
void oEnemyOLD::alarm3() {
    dodgeOut = 0;
    mask_index = static_cast<int>(maskorig);
    if (real_gt(idleTime, 0)) alarm[1] = static_cast<int>(idleTime);
}

// Starts the first walking stretch of the pause cycle; with `idleTime` 0 the alarm stays off.
void oEnemyOLD::room_start() {
    if (real_gt(idleTime, 0)) alarm[1] = static_cast<int>(idleTime);
}

void oEnemyOLD::on_fist(oFist& fist) {
    if (flag(attack) && !flag(fist.used)) {
        // An attacking enemy sends the fist back untouched.
        audio_play_sound(snd_fist_bounce, 1, false);
        fist.strike();
        return;
    }
    // While the enemy is still hurt a further fist passes through unspent, so one blow counts per
    // `hurtTime` steps.
    if (flag(hurt) || flag(fist.used) || flag(attack)) return;
    fist.strike();
    // Every blow costs the fist's damage, as with every other kind that has hit points.
    hp -= fist_damage(fist);
    // The last blow skips this sound, as defeat() chooses its own.
    if (real_gt(hp, 0)) audio_play_sound(static_cast<int>(hurtSound), 10, false);
    dodge = dodgeOut = 0; // the dodge mask stays
    hurt = 1;
    xspeed = 0;
    alarm[0] = static_cast<int>(hurtTime);
    idle = 0;
    alarm[1] = -1;
    if (flag(turnWhenHurt) && instance_exists<oPlayer>()) dirx = first<oPlayer>()->x >= x ? 1 : -1;
    // Pushes one pixel per step away from the fist, or not at all when both share the same x. It
    // has to follow the reset of `xspeed` above, and it lasts because `hurt` keeps walk() from
    // running.
    if (flag(moving)) xspeed = sign(x - fist.x);
    if (real_le(hp, 0)) defeat(fist);
}

// A `bodyType` other than 0 or 1 leaves a body with no speed or sound from here. The enemy
// destroys itself last, after its position and facing have been passed on.
void oEnemyOLD::defeat(oFist& fist) {
    auto* body = instance_create_layer<oEnemyDead>(x, y, "Instances");
    body->sprite_index = static_cast<int>(bodySprite);
    // The sound belongs to this enemy and would otherwise play on after it is gone.
    if (audio_is_playing(static_cast<int>(snd))) audio_stop_sound(static_cast<int>(snd));
    if (bodyType == 0) {
        audio_play_sound(snd_enemy_death, 10, false);
        body->vspeed = kPopSpeed;
        body->image_xscale = static_cast<float>(dirx);
    } else if (bodyType == 1 && instance_exists<oFist>()) {
        audio_play_sound(kKnockSound, 10, false);
        body->hspeed = static_cast<float>(kKnockSpeed * fist.dir);
        body->image_xscale = static_cast<float>(fist.dir);
        // The eyes keep their dirx 0 and hop where they land: they take no direction from here.
        auto* eyes =
            instance_create_layer<oGrumbletEyes>(x, static_cast<float>(y - kEyesRise), "Instances");
        eyes->image_xscale = static_cast<float>(dirx);
    }
    instance_destroy();
}

// Leaving the room bypasses defeat(), so the owned sound is stopped here as well.
void oEnemyOLD::outside_room() {
    if (audio_is_playing(static_cast<int>(snd))) audio_stop_sound(static_cast<int>(snd));
    instance_destroy();
}

// `dirx` serves as the horizontal scale, so -1 mirrors the sprite.
void oEnemyOLD::draw() {
    draw_sprite_ext(sprite_index, static_cast<int>(image_index), x, y, static_cast<float>(dirx),
                    image_yscale, image_angle, c_white, image_alpha);
    if (!flag(global.debug)) return;
    draw_set_colour(kDebugColour);
    auto box = [](double x1, double y1, double x2, double y2) {
        draw_rectangle(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                       static_cast<float>(y2), false);
    };
    // Same corners as the attack test in watch_hero; change both together or the debug picture
    // misleads.
    box(x + dirx, y - attackBoxH, x + attackBoxW * dirx, y);
    box(x + (xspeed + 8) * dirx, y + 1, x + (xspeed + 9) * dirx, y + 4);
}

// The collision entry at the end is what brings a touching fist to on_fist; no other method here
// calls it.
static KindRegistration<oEnemyOLD> reg("oEnemyOLD", [](KindBuilder<oEnemyOLD>& k) {
    register_walker(k);
    k.var("moving", &oEnemyOLD::moving);
    k.var("idleTime", &oEnemyOLD::idleTime);
    k.var("idleWait", &oEnemyOLD::idleWait);
    k.var("alertRange", &oEnemyOLD::alertRange);
    k.var("freeRange", &oEnemyOLD::freeRange);
    k.var("willAttack", &oEnemyOLD::willAttack);
    k.var("attackBoxW", &oEnemyOLD::attackBoxW);
    k.var("attackBoxH", &oEnemyOLD::attackBoxH);
    k.var("attackTime", &oEnemyOLD::attackTime);
    k.var("willDodge", &oEnemyOLD::willDodge);
    k.var("dodgeOutTime", &oEnemyOLD::dodgeOutTime);
    k.var("turnWhenHurt", &oEnemyOLD::turnWhenHurt);
    k.var("hurtTime", &oEnemyOLD::hurtTime);
    k.var("hurtSound", &oEnemyOLD::hurtSound, SettingName::sound);
    k.var("hp", &oEnemyOLD::hp);
    k.var("bodySprite", &oEnemyOLD::bodySprite, SettingName::sprite);
    k.var("bodyType", &oEnemyOLD::bodyType);
    k.var("snd", &oEnemyOLD::snd);
    k.var("hurt", &oEnemyOLD::hurt);
    k.var("idle", &oEnemyOLD::idle);
    k.var("attack", &oEnemyOLD::attack);
    k.var("alert", &oEnemyOLD::alert);
    k.var("dodge", &oEnemyOLD::dodge);
    k.var("dodgeOut", &oEnemyOLD::dodgeOut);
    k.var("ring", &oEnemyOLD::ring);
    k.var("maskorig", &oEnemyOLD::maskorig, SettingName::sprite);
    k.collision<oFist>(&oEnemyOLD::on_fist);
});

} // namespace kv
