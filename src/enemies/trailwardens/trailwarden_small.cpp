/*
 * Runs a walking enemy that pauses, watches the hero, ducks under the fist and strikes at close
 * range. step keeps a fixed order: walk, fall, turn, decide by sight, test the strike, move, then
 * choose the sprite from the flags. animation_end closes a state when its sprite has run out and
 * restarts alarm[0], which leads to the next idle pause. The duck lowers mask_index; a bounce, a
 * hit or the end of getting up puts it back.
 */
#include "core/scripts.h"
#include "enemies/enemy_dead.h"
#include "enemies/frame_table.h"
#include "enemies/trailwardens/trailwardens.h"
#include "enemies/walker.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr int kWalk = spr_twsmall_walk, kWalkAlert = spr_twsmall_walk_alert,
              kIdle = spr_twsmall_idle, kTurn = spr_twsmall_turn, kHurt = spr_twsmall_hurt,
              kAttack = spr_twsmall_attack, kDodge = spr_twsmall_dodge,
              kDodgeOut = spr_twsmall_dodge_out;
constexpr int kFirstIdleWait = 400, kIdleWait = 300;
constexpr double kSightBelow = 32; // a hero this far below its origin or more is not seen
constexpr double kStrikeAbove = 24, kStrikeRadius = 3;
constexpr double kDodgeLoopFrame = 3;
constexpr int kDeathSound = snd_enemy_death;
constexpr int kPartSheet = spr_twbig_parts;

// The strike's reach for each frame of the attack: still for the wind-up, out to 73 and back.
std::vector<double> strike_reach() {
    // Fifteen zeros and 27 values cover frames 0 to 41: frame 14 reaches 0, frame 15 reaches 20
    // and frame 23 the full 73.
    std::vector<double> t(15, 0);
    for (double v : {20, 40, 45, 50, 55, 60, 65, 70, 73, 72, 71, 70, 65, 60,
                     55, 50, 45, 40, 35, 30, 25, 20, 15, 10, 5,  0,  0})
        t.push_back(v);
    return t;
}

struct Pose {
    int sprite;
    const char* anim;
};
// draw looks the current sprite up here, so a sprite without an entry is not drawn.
constexpr Pose kPoses[] = {
    {kWalk, "anim_twsmall_walk"},   {kWalkAlert, "anim_twsmall_walk_alert"},
    {kIdle, "anim_twsmall_idle"},   {kTurn, "anim_twsmall_turn"},
    {kHurt, "anim_twsmall_hurt"},   {kAttack, "anim_twsmall_attack"},
    {kDodge, "anim_twsmall_dodge"}, {kDodgeOut, "anim_twsmall_dodge_out"},
};
} // namespace

void oTrailwardenSmall::create() {
    attackX = strike_reach();
    alarm[0] = kFirstIdleWait;
}

// True when no state holds it in place. `alert` is left out, so it walks on after seeing the hero;
// the turning animation has no flag, so step tests that sprite itself.
bool oTrailwardenSmall::free() const {
    return !flag(hurt) && !flag(idle) && !flag(attack) && !flag(dodge) && !flag(dodgeOut);
}

// Every turn reverses the facing, also one that finds the turning animation running.
void oTrailwardenSmall::turn() {
    sprite_set_framed(*this, kTurn, 0);
    dirx = -dirx;
    // With xspeed 0 the wall probe looks in the walker's own column, so the wall just met does not
    // turn it again while the animation runs.
    xspeed = 0;
    // Keeps alarm0 from starting a pause during the turn; the end of the animation sets the alarm
    // again.
    alarm[0] = -1;
}

// The strike's point, at the reach of the current frame (whatever the sprite).
HurtCircle oTrailwardenSmall::strike_zone() const {
    // With x 200, dirx -1 and frame 23 the point lies at x 127.
    return {x + frame_entry(attackX, image_index, "oTrailwardenSmall attackX") * dirx,
            y - kStrikeAbove, kStrikeRadius};
}

void oTrailwardenSmall::step() {
    if (free() && sprite_index != kTurn) walk();
    fall_and_land(grav);
    // A strike, a duck or a pause keeps its facing at ledges and walls; while hurt, a wall only
    // ends the push.
    turn_at_ledge_or_wall({.ledge = free(), .wall = free(), .wall_stops = flag(hurt)},
                          [this] { turn(); });
    if (on_bounce_tile() && real_ge(yspeed, 0)) {
        yspeed = kTileBounce;
        alarm[0] = kIdleWait;
        attack = dodge = dodgeOut = 0;
        // The duck's flags were just cleared, so its low mask has to go too.
        mask_index = mask_enemy;
        idle = 0;
        image_index = 0;
        bounce_debris();
    }

    oPlayer* hero = first<oPlayer>();
    // While it is hurt, airborne or turning, `alert` and the duck keep their last values.
    if (hero && !flag(hurt) && flag(onGround) && sprite_index != kTurn) {
        // A hero at exactly the same x counts as ahead for either facing.
        const bool ahead = dirx == 1 ? hero->x >= x : hero->x <= x;
        if (distance_to_point(hero->x, hero->y) <= alertRange && hero->y < y + kSightBelow && ahead)
            alert = 1;
        else if (!flag(dodge))
            alert = 0; // a ducking one stays alert

        // Taken again in each step while a fist is loading or out; the first step without one
        // falls to the branch below and starts getting up. A strike already begun is not broken
        // off for a duck.
        if ((flag(hero->loadingFist) || instance_exists<oFist>()) && flag(alert) && !flag(attack)) {
            dodge = 1;
            mask_index = mask_enemy_low;
            xspeed = 0;
            idle = 0;
            alarm[0] = -1;
        } else if (flag(dodge)) {
            // The mask stays low here, until the getting-up animation ends.
            dodge = 0;
            dodgeOut = 1;
        }

        // With x 200, y 100, dirx 1 and the default sizes the box spans x 201 to 264 and y 68 to
        // 100.
        if (collision_rectangle<oPlayer>(x + dirx, y - attackBoxH, x + attackBoxW * dirx, y,
                                         this) &&
            flag(alert) && !flag(attack) && !flag(dodge) && !flag(idle) && !flag(dodgeOut)) {
            attack = 1;
            xspeed = 0;
            idle = 0;
            alarm[0] = -1;
            sprite_set_framed(*this, kAttack, 0);
        }
    }

    // Taken before the move. During the wind-up the reach is 0, so the circle sits 24 px above its
    // own origin.
    const HurtCircle strike = strike_zone();
    if (flag(attack) && instance_exists<oPlayer>() && collision_circle<oPlayer>(strike, this))
        hurtplayer();
    trailwarden::hero_contact(*this);
    if (flag(attack) && instance_exists<oFist>()) {
        oFist* f = collision_circle<oFist>(strike, this);
        if (f && !flag(f->used)) {
            audio_play_sound(snd_fist_bounce, 1, false);
            f->strike();
        }
    }
    move_by_speeds();

    // The turn exists only as this sprite, so choosing a pose now would cut it short.
    if (sprite_index != kTurn) {
        // The order of the tests matters: a duck resumed while getting up has both flags set and
        // shows kDodge.
        int pose = kHurt; // hurt, and any time in the air
        if (!flag(hurt) && flag(onGround))
            pose = flag(attack)     ? kAttack
                   : flag(idle)     ? kIdle
                   : flag(dodge)    ? kDodge
                   : flag(dodgeOut) ? kDodgeOut
                   : flag(alert)    ? kWalkAlert
                                    : kWalk;
        sprite_set_framed(*this, pose, 0);
    }
}

void oTrailwardenSmall::alarm0() {
    idle = 1;
    xspeed = 0;
}

void oTrailwardenSmall::animation_end() {
    if (trailwarden::rest_ended(*this, kIdle, kHurt, kIdleWait)) return;
    switch (static_cast<int>(sprite_index)) {
    case kTurn:
        // Leaving kTurn is what ends the turn: step walks and chooses poses again from here on.
        sprite_set_framed(*this, kWalk, 0);
        alarm[0] = kIdleWait;
        break;
    case kAttack:
        attack = 0;
        alarm[0] = kIdleWait;
        break;
    case kDodge:
        image_index = kDodgeLoopFrame;
        break; // the duck repeats from frame 3
    case kDodgeOut:
        dodgeOut = 0;
        mask_index = mask_enemy;
        alarm[0] = kIdleWait;
        break;
    default:
        break;
    }
}

void oTrailwardenSmall::on_fist(oFist& fist) {
    if (!trailwarden::take_hit(hp, fist)) return;
    hurt = 1;
    xspeed = 0;
    attack = dodge = dodgeOut = 0;
    mask_index = mask_enemy;
    idle = 0;
    alarm[0] = -1;
    sprite_index = kHurt;
    image_index = 0;
    // The facing goes by the hero and the push by the fist, so the two need not be opposite.
    if (instance_exists<oPlayer>()) dirx = first<oPlayer>()->x >= x ? 1 : -1;
    xspeed = sign(x - fist.x); // pushed away from the fist while hurt
    if (hp <= 0) enemy_die(*this, kHurt, kPartSheet, dirx, kDeathSound);
}

void oTrailwardenSmall::draw() {
    // turn() has already reversed dirx when its animation starts, so the turn is drawn from the
    // old facing.
    for (const Pose& p : kPoses)
        if (sprite_index == p.sprite)
            trailwarden::draw(*this, p.anim, 0, p.sprite == kTurn ? -dirx : dirx);
}

static KindRegistration<oTrailwardenSmall, oEnemy>
    reg("oTrailwardenSmall", [](KindBuilder<oTrailwardenSmall>& k) {
        register_walker(k);
        k.var("hurt", &oTrailwardenSmall::hurt);
        k.var("idle", &oTrailwardenSmall::idle);
        k.var("attack", &oTrailwardenSmall::attack);
        k.var("dodge", &oTrailwardenSmall::dodge);
        k.var("dodgeOut", &oTrailwardenSmall::dodgeOut);
        k.var("alert", &oTrailwardenSmall::alert);
        k.var("alertRange", &oTrailwardenSmall::alertRange);
        k.var("attackBoxH", &oTrailwardenSmall::attackBoxH);
        k.var("attackBoxW", &oTrailwardenSmall::attackBoxW);
        k.template var<std::vector<double>>("attackX", &oTrailwardenSmall::attackX);
        k.var("hp", &oTrailwardenSmall::hp);
        k.collision<oFist>(&oTrailwardenSmall::on_fist);
    });

} // namespace kv
