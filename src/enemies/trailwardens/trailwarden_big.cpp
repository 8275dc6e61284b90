/*
 * Runs a large walking enemy that rests at intervals, catches a loose plum on its head, and flees
 * from a grimacing hero if it carries none. Each step looks for a plum first, then walks, falls,
 * turns and moves, and only then checks the hero, picks the pose and tests for water. The flags
 * hurt, idle, scared and plum choose the behaviour, but turning and taking fright are known by the
 * sprite alone, so animation_end must change that sprite before walking can resume. Alarm 0 starts
 * a rest and alarm 1 delays the fright sound.
 */
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "enemies/trailwardens/trailwarden_plum.h"
#include "enemies/trailwardens/trailwardens.h"
#include "enemies/walker.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/plum.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kWalk = spr_twbig_walk, kIdle = spr_twbig_idle, kTurn = spr_twbig_turn,
              kHurt = spr_twbig_hurt, kWalkPlum = spr_twbig_walk_plum,
              kHurtPlum = spr_twbig_hurt_plum, kTurnPlum = spr_twbig_turn_plum,
              kCatch = spr_twbig_plum, kScared = spr_twbig_scared, kRun = spr_twbig_run;
constexpr int kIdleWait = 300;
constexpr int kFrightSoundWait = 30;
constexpr double kHeadTop = 64, kHeadBottom = 44; // the head box, above the origin
constexpr double kPlumAbove = 62;
constexpr double kFrightReach = 96, kFrightHeight = 64;
// the hero's grimace
constexpr double kTurnDrawAbove = 2;
constexpr int kCatchSound = snd_trailwarden_catch, kFrightSound = snd_trailwarden_fright,
              kFleeSound = snd_trailwarden_flee, kSplashSound = snd_splash,
              kDeathSound = snd_enemy_death;
constexpr int kPartSheet = spr_twbig_parts;
constexpr double kSplashDepth = -10;

struct Pose {
    int sprite;
    const char* anim;
};
// kCatch has no row: step replaces it with another pose in the same step in which catch_plum sets
// it.
constexpr Pose kPoses[] = {
    {kWalk, "anim_twbig_walk"},
    {kIdle, "anim_twbig_idle"},
    {kTurn, "anim_twbig_turn"},
    {kHurt, "anim_twbig_hurt"},
    {kWalkPlum, "anim_twbig_walk_plum"},
    {kHurtPlum, "anim_twbig_hurt_plum"},
    {kTurnPlum, "anim_twbig_turn_plum"},
    {kScared, "anim_twbig_scared"},
    {kRun, "anim_twbig_run"},
};

// These sprites block both walking and the choice of pose in step. kRun is not among them, so a
// fleeing one can move.
bool turning_or_frightened(double s) {
    return s == kTurn || s == kTurnPlum || s == kScared;
}
} // namespace

void oTrailwardenBig::create() {
    alarm[0] = kIdleWait;
}

// Starts the turning animation, reversing the facing, unless it already runs.
void oTrailwardenBig::turn() {
    const int sprite = flag(plum) ? kTurnPlum : kTurn;
    if (sprite_index != sprite) {
        sprite_index = sprite;
        image_index = 0;
        // Reversed only when the animation starts; a repeated call during the turn would otherwise
        // flip the facing back.
        dirx = -dirx;
    }
    xspeed = 0;
    alarm[0] = -1;
}

void oTrailwardenBig::catch_plum() {
    if (!instance_exists<oPlum>()) return;
    oPlum* loose = instance_nearest<oPlum>(x, y);
    // With y at 200 the box spans y 136 to 156 across the body's width, so a plum touching it
    // lower down is not caught. One already carrying a plum takes no second.
    if (flag(plum) || !collision_rectangle(bbox_left(), y - kHeadTop, bbox_right(), y - kHeadBottom,
                                           loose->id, this))
        return;
    loose->instance_destroy();
    // Used here as a pause, not an injury: hp is untouched. The flag keeps it from walking and is
    // cleared when the kHurtPlum animation ends.
    hurt = 1;
    sprite_set_framed(*this, kCatch, 0);
    xspeed = 0;
    plum = 1;
    scared = 0;
    alarm[0] = -1;
    idle = 0;
    audio_play_sound(kCatchSound, 10, false);
    auto* carried =
        instance_create_layer<oTrailwardenPlum>(x, static_cast<float>(y - kPlumAbove), "Instances");
    // Ties the carried plum to this instance by id; the loose one it replaces is already
    // destroyed.
    carried->twarden = id;
}

// catch_plum runs before walk so that a catch stops it in the same step and ends a flight.
void oTrailwardenBig::step() {
    movespeed = flag(scared) ? 2 : 1;
    catch_plum();
    if (!flag(hurt) && !flag(idle) && !turning_or_frightened(sprite_index)) walk();
    fall_and_land(grav);

    // A frightened or hurt one runs or drifts over ledges; at a wall, airborne or frightened, it
    // faces about at once, without the animation. A wall stops the recoil.
    turn_at_ledge_or_wall({.ledge = !flag(hurt) && !flag(idle) && !flag(scared),
                           .wall = !flag(hurt) && !flag(idle),
                           .wall_stops = flag(hurt)},
                          [this] {
                              // Calling turn() here would replace the run with the turning sprite
                              // and halt the flight until that animation ended.
                              if (flag(scared))
                                  dirx = -dirx;
                              else
                                  turn();
                          });
    if (on_bounce_tile() && real_ge(yspeed, 0)) {
        yspeed = kTileBounce;
        // The bounce ends any rest, so the full wait of 300 steps starts again; a carrier gets no
        // new wait.
        if (!flag(plum)) alarm[0] = kIdleWait;
        idle = 0;
        image_index = 0;
        bounce_debris();
    }
    move_by_speeds();

    if (instance_exists<oPlayer>()) {
        trailwarden::hero_contact(*this);
        // At x 300 and dirx -1 the box runs from x 300 to x 204, so a grimace behind its back has
        // no effect. The scared test keeps the fright from restarting while it flees.
        if (collision_rectangle<oPlayer>(x, y - kFrightHeight, x + kFrightReach * dirx, y, this) &&
            first<oPlayer>()->sprite_index == spr_player_grimace && !flag(plum) && !flag(scared)) {
            xspeed = 0;
            scared = 1;
            alarm[0] = -1;
            idle = 0;
            sprite_set_framed(*this, kScared, 0);
            alarm[1] = kFrightSoundWait;
        }
    }

    // The pose; a turning or fright animation runs to its end. In the step of a catch the
    // sprite is the catch's, so the hurt case waits for the next step.
    if (!turning_or_frightened(sprite_index)) {
        int pose;
        // The order sets the priority: hurt comes first, then on the ground resting, carrying,
        // fleeing and plain walking. In the air the hurt pose doubles as the falling pose.
        if (flag(hurt) && sprite_index != kCatch)
            pose = flag(plum) ? kHurtPlum : kHurt;
        else if (flag(onGround))
            pose = flag(idle) ? kIdle : flag(plum) ? kWalkPlum : flag(scared) ? kRun : kWalk;
        else
            pose = flag(plum) ? kHurtPlum : kHurt;
        sprite_set_framed(*this, pose, 0);
    }

    for (auto [tile, splash] : kWaterSplashes) {
        if (tile_at(*this, x, y, tile)) {
            sound_here(kSplashSound, x, y, false, 1);
            effect(x, y, splash, kSplashDepth, 1);
            instance_destroy();
            // Leaves at once, so that a further matching water tile cannot add a second splash
            // after the instance is destroyed.
            return;
        }
    }
}

void oTrailwardenBig::alarm0() {
    // A bounce can set this alarm during a flight, and resting then would stop the run.
    if (flag(scared)) return;
    idle = 1;
    xspeed = 0;
}

void oTrailwardenBig::alarm1() {
    sound_here(kFrightSound, x, y, false, 1);
}

void oTrailwardenBig::animation_end() {
    if (trailwarden::rest_ended(*this, kIdle, kHurt, kIdleWait)) return;
    switch (static_cast<int>(sprite_index)) {
    case kTurn:
    case kTurnPlum:
        // Set even for a carrier: leaving the turning sprite is what frees step to choose, and it
        // then picks kWalkPlum.
        sprite_set_framed(*this, kWalk, 0);
        // turn() switched this alarm off, so the wait for the next rest has to be started again
        // here.
        if (!flag(plum)) alarm[0] = kIdleWait;
        break;
    case kHurtPlum:
        if (flag(hurt)) hurt = 0;
        break;
    case kScared:
        sound_here(kFleeSound, x, y, false, 1);
        sprite_set_framed(*this, kRun, 0);
        // The hero was ahead when the fright began, so reversing now sends it away from where he
        // stood; step then walks it at speed 2 instead of 1.
        dirx = -dirx;
        break;
    default:
        break;
    }
}

void oTrailwardenBig::on_fist(oFist& fist) {
    if (!trailwarden::take_hit(hp, fist)) return;
    hurt = 1;
    idle = 0;
    // Cancels the pending rest, which could otherwise set idle and stop the recoil while it is
    // still hurt.
    alarm[0] = -1;
    const int hurt_sprite = flag(plum) ? kHurtPlum : kHurt;
    // This also cuts short a turn or a fright. A turn that is cut short keeps its new facing, as
    // dirx was reversed at its start.
    sprite_index = hurt_sprite;
    image_index = 0;
    xspeed = sign(x - fist.x);
    if (hp <= 0) enemy_die(*this, hurt_sprite, kPartSheet, dirx, kDeathSound);
}

void oTrailwardenBig::outside_room() {
    instance_destroy();
}

void oTrailwardenBig::draw() {
    for (const Pose& p : kPoses) {
        if (sprite_index != p.sprite) continue;
        // The turn starts after the facing was reversed: it is drawn facing the old way.
        const bool turning = p.sprite == kTurn || p.sprite == kTurnPlum;
        trailwarden::draw(*this, p.anim, turning ? -kTurnDrawAbove : 0, turning ? -dirx : dirx);
    }
}

static KindRegistration<oTrailwardenBig, oEnemy>
    reg("oTrailwardenBig", [](KindBuilder<oTrailwardenBig>& k) {
        register_walker(k);
        k.var("hurt", &oTrailwardenBig::hurt);
        k.var("idle", &oTrailwardenBig::idle);
        k.var("scared", &oTrailwardenBig::scared);
        k.var("plum", &oTrailwardenBig::plum);
        k.var("hp", &oTrailwardenBig::hp);
        k.collision<oFist>(&oTrailwardenBig::on_fist);
        k.makes<oTrailwardenPlum>();
    });

} // namespace kv
