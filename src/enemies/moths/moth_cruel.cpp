/*
 * Drives the cruel moth, which faces the hero in every step and picks its move from his position
 * and actions. step() lets the moves override one another in a fixed order: ducking beats jumping,
 * and both beat the headbutt. The flags hurt, dodge and attack hold a move until animation_end()
 * clears them, or until on_fist() breaks it off. Kick and headbutt hurt through a circle whose
 * centre is looked up by animation frame. Take-off, wing loop and drawing come from the functions
 * in kv::moth.
 */
#include "core/scripts.h"
#include "core/sound.h"
#include "enemies/enemy_dead.h"
#include "enemies/frame_table.h"
#include "enemies/moths/moths.h"
#include "enemies/walker.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr int kIdle = spr_moth_idle, kWalk = spr_moth_walk, kDuck = spr_moth_duck,
              kDuckStop = spr_moth_duck_stop, kHurt = spr_moth_hurt, kJump = moth::kJumpSprite,
              kFly = moth::kFlySprite, kHurtInAir = spr_moth_hurtinair, kKick = spr_moth_kick,
              kHeadbutt = spr_moth_headbutt;
constexpr int kMask = mask_enemy, kDuckMask = mask_enemy_low;
constexpr double kBoxReach = 256, kBoxAbove = 128;
// Up to entry 14 of kHeadX the head is level or drawn back; from entry 15 on it swings forward.
constexpr double kCommitFrame = 14; // past this frame a headbutt runs to its end
constexpr double kDrift = 2;
constexpr double kKickRadius = 6, kHeadRadius = 10;
constexpr double kHeadAhead = 16, kHeadAbove = 16;
constexpr double kHeadbuttRange = 64, kKickRange = 128;
constexpr double kLeapSpeed = -3;
constexpr double kDuckLoopFrame = 7;
constexpr int kHitSound = snd_bug_hit;
constexpr int kPartSheet = spr_moth_parts2;
constexpr float kBodyRise = -8;

// One entry per animation frame, measured from the origin for a moth facing right: 13 for the
// kick, 28 for the headbutt. A change to either animation's frames needs a matching change here.
// An entry of 0 does not switch the circle off, it only leaves out the offset.
const std::vector<double> kKickX = {21, 34, 49, 64, 71, 69, 52, 30, 18, 0, 0, 0, 0};
const std::vector<double> kKickY = {-10, -3, 5, 16, 21, 19, 6, -7, -20, 0, 0, 0, 0};
const std::vector<double> kHeadX = {0,   0, 0,  0,  0,  -1, -2, -11, -13, -14, -16, -17, -16, -15,
                                    -15, 8, 22, 34, 51, 53, 54, 54,  41,  33,  25,  19,  10,  0};
} // namespace

void oMothCruel::create() {
    emi = emitter_init(*this);
    kickX = kKickX;
    kickY = kKickY;
    headX = kHeadX;
}

void oMothCruel::destroy() {
    audio_emitter_free(static_cast<int>(emi));
}
void oMothCruel::room_end() {
    audio_emitter_free(static_cast<int>(emi));
}
void oMothCruel::outside_room() {
    instance_destroy();
}

// Only the x offset is mirrored. In frame 4, at x 100 and y 50 facing left, the centre is 100 - 71
// = 29 and 50 + 21 = 71.
HurtCircle oMothCruel::kick_zone() const {
    const double f = image_index;
    return {x + frame_entry(kickX, f, "oMothCruel kickX") * dirx,
            y + frame_entry(kickY, f, "oMothCruel kickY"), kKickRadius};
}

// The furthest reach is in frame 20: 54 + 16 = 70 px ahead of the origin, 16 px above it.
HurtCircle oMothCruel::headbutt_zone() const {
    return {x + (frame_entry(headX, image_index, "oMothCruel headX") + kHeadAhead) * dirx,
            y - kHeadAbove, kHeadRadius};
}

// The kick's or the headbutt's circle: it hurts the hero, and knocks a fresh fist back without
// damage to the moth.
void oMothCruel::strike(const HurtCircle& zone) {
    if (collision_circle<oPlayer>(zone, this)) hurtplayer();
    oFist* fist = first<oFist>();
    // A fist already used is passed over, so it is not knocked back a second time.
    if (!fist || !collision_circle<oFist>(zone, this) || fist->used != 0) return;
    audio_play_sound(snd_fist_bounce, 1, false);
    oFist::strike_all(*fist);
}

void oMothCruel::step() {
    audio_emitter_position(static_cast<int>(emi), x, y, 0);
    if (oPlayer* hero = first<oPlayer>()) {
        dirx = hero->x >= x ? 1 : -1;
        // A headbutt can still be dropped for a jump or a duck up to the commit frame.
        const bool uncommitted = !flag(attack) || real_le(image_index, kCommitFrame);
        // Outside this box the hero is neither mirrored nor dodged, xspeed keeps its last value,
        // and a moth that is ducking stays down.
        if (collision_rectangle<oPlayer>(x, y - kBoxAbove, x + kBoxReach * dirx, y, this)) {
            // The hero's speed mirrored: facing each other they close in and part together.
            if (!flag(dodge) && !flag(hurt) && !flag(attack) && real_le(hero->y, ystart))
                xspeed = -round(hero->xspeed);
            if (place_meeting<oPlayer>(x, y)) hurtplayer();
            if (!flag(hero->onGround) && flag(onGround) && !flag(dodge) && !flag(hurt) &&
                uncommitted) {
                // Only puts on the crouch; moth::leap_and_wings() does the take-off once its frame
                // is reached.
                attack = 0;
                sprite_set_framed(*this, kJump, 0);
            }
            // In the air it homes in on the hero at 2 px a step instead of mirroring him.
            if (!flag(onGround)) xspeed = hero->x < x ? -kDrift : kDrift;
            if (sprite_index == kKick) strike(kick_zone());
            // Tests the flags again instead of using uncommitted, since the jump above may have
            // just cleared attack. Coming after the jump, a duck replaces its sprite.
            if (flag(onGround) && !flag(hurt) &&
                (!flag(attack) || real_le(image_index, kCommitFrame))) {
                // Drops an uncommitted headbutt in every step; the range test below takes it up
                // again while the hero is near. If he gets 64 px away before the commit frame, the
                // flag stays down and the moth walks or stands again.
                attack = 0;
                if (flag(hero->loadingFist) || instance_exists<oFist>()) {
                    xspeed = 0;
                    dodge = 1;
                    sprite_set_framed(*this, kDuck, 0);
                } else if (flag(dodge)) {
                    // dodge stays set while it gets up, which keeps the low mask and holds back
                    // other moves until animation_end().
                    sprite_set_framed(*this, kDuckStop, 0);
                }
            }
        }
        // Stands before the start of a headbutt, so a new one first strikes in the following step.
        if (sprite_index == kHeadbutt) strike(headbutt_zone());
        if (distance_to_object<oPlayer>() < kHeadbuttRange && flag(onGround) && !flag(dodge) &&
            !flag(hurt) && sprite_index != kJump && sprite_index != kFly) {
            xspeed = 0;
            attack = 1;
            sprite_set_framed(*this, kHeadbutt, 0);
        }
    } else {
        xspeed = 0;
    }

    // Set before the tile tests, so they already work with the low box of a duck.
    mask_index = flag(dodge) ? kDuckMask : kMask;
    fall(grav);
    collision_horizontal_tile(*this, TileCategory::solid);
    collision_down_tile(*this, TileCategory::onground);
    collision_up_tile(*this, TileCategory::solid);
    collision_slope_tile_enemy(*this);
    moth::ground_test(*this);

    moth::leap_and_wings(*this, kLeapSpeed);

    move_by_speeds();
    // Back to forward play in each step; otherwise the -1 of walking backwards would carry over to
    // other animations.
    image_speed = 1;

    if (!flag(hurt) && !flag(dodge) && !flag(attack)) {
        if (flag(onGround)) {
            if (sprite_index != kJump) {
                if (xspeed != 0) {
                    sprite_set_framed(*this, kWalk, 0);
                    // Backing away it walks backwards.
                    if ((dirx == 1 && xspeed < 0) || (dirx == -1 && xspeed > 0)) image_speed = -1;
                } else {
                    sprite_set_framed(*this, kIdle, 0);
                }
            }
        } else if (sprite_index != kJump && sprite_index != kKick) {
            // The sprite changes after moth::leap_and_wings() has run, so the wings are started
            // here too and do not wait for the next step.
            sprite_set_framed(*this, kFly, 0);
            if (!audio_is_playing(static_cast<int>(sndFly))) sndFly = moth::play_wings(emi);
        }
    }
}

void oMothCruel::animation_end() {
    switch (static_cast<int>(sprite_index)) {
    case kJump:
        // Without a hero nothing changes: the jump starts over.
        if (instance_exists<oPlayer>())
            sprite_set_framed(*this, distance_to_object<oPlayer>() < kKickRange ? kKick : kFly, 0);
        break;
    case kKick:
        sprite_set_framed(*this, kFly, 0);
        break;
    case kHurt:
        if (flag(hurt)) {
            hurt = 0;
            sprite_set_framed(*this, kJump, 0);
        }
        break;
    case kHurtInAir:
        if (flag(hurt)) {
            hurt = 0;
            // Answers a hit taken in the air with a kick; the wings start again only if it has not
            // landed meanwhile.
            sprite_set_framed(*this, kKick, 0);
            if (!flag(onGround)) sndFly = moth::play_wings(emi);
        }
        break;
    case kDuck:
        // Loops the held part of the duck from frame 7, skipping the way down, until step() puts
        // on the getting-up sprite.
        image_index = kDuckLoopFrame;
        break;
    case kDuckStop:
        dodge = 0;
        break;
    case kHeadbutt:
        attack = 0;
        break;
    default:
        break;
    }
}

void oMothCruel::on_fist(oFist& fist) {
    if (!enemy_take_hit(hp, fist, kHitSound)) return;
    hurt = 1;
    // Both flags are normally cleared at the end of the duck or headbutt sprites. The hurt sprite
    // replaces those, so without these lines the flags would stay set.
    dodge = 0;
    attack = 0;
    if (flag(onGround)) {
        sprite_index = kHurt;
    } else {
        sprite_index = kHurtInAir;
        audio_stop_sound(static_cast<int>(sndFly));
    }
    xspeed = 0;
    image_index = 0;
    if (instance_exists<oPlayer>()) dirx = first<oPlayer>()->x >= x ? 1 : -1;
    if (hp <= 0) {
        // The body takes over the part sheet and the facing just turned to the hero, and starts
        // upwards at 8 px a step.
        auto* body = instance_create_layer<oEnemyDead>(x, y, "Instances");
        body->sprite_index = kHurtInAir;
        body->partset = kPartSheet;
        body->vspeed = kBodyRise;
        body->dirx = dirx;
        audio_play_sound(snd_enemy_death, 10, false);
        instance_destroy();
    }
}

void oMothCruel::draw() {
    moth::draw(*this, kPartSheet, dirx);
}

static KindRegistration<oMothCruel, oEnemy> reg("oMothCruel", [](KindBuilder<oMothCruel>& k) {
    // Its figure's every part, whichever pose it turns to.
    k.pictures([] { sprite_art_make(kPartSheet); });
    register_walker(k);
    k.var("hurt", &oMothCruel::hurt);
    k.var("attack", &oMothCruel::attack);
    k.var("dodge", &oMothCruel::dodge);
    k.var("hp", &oMothCruel::hp);
    k.var("sndFly", &oMothCruel::sndFly);
    k.var("emi", &oMothCruel::emi);
    k.template var<std::vector<double>>("kickX", &oMothCruel::kickX);
    k.template var<std::vector<double>>("kickY", &oMothCruel::kickY);
    k.template var<std::vector<double>>("headX", &oMothCruel::headX);
    k.collision<oFist>(&oMothCruel::on_fist);
});

} // namespace kv
