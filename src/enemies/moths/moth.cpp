/*
 * Drives the moth that patrols and leaps at a charging hero. step() only puts on the jump sprite;
 * moth::leap_and_wings() reads that sprite, holds the moth still and takes off at the leap frame,
 * and animation_end() passes it on to flying. moth::ground_test() ends the wing loop on landing.
 * The loop plays on an emitter that the moth owns from create() until destroy() or room_end().
 */
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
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
constexpr int kFresh = spr_moth_idle, kWalk = spr_moth_walk, kHurt = spr_moth_hurt,
              kJump = moth::kJumpSprite, kFly = moth::kFlySprite, kHurtInAir = spr_moth_hurtinair,
              kTurn = spr_moth_turn;
constexpr double kSightReach = 128, kSightAbove = 48;
constexpr double kLeapPower = 5; // the least charge that makes it leap
constexpr double kLeapSpeed = -5;
constexpr int kHitSound = snd_bug_hit, kDeathSound = snd_enemy_death;
constexpr int kPartSheet = spr_moth_parts;
} // namespace

void oMoth::create() {
    emi = emitter_init(*this);
}

// The emitter is freed on both ways out, by destruction and by the end of the room; a new way out
// would need the same.
void oMoth::destroy() {
    audio_emitter_free(static_cast<int>(emi));
}
void oMoth::room_end() {
    audio_emitter_free(static_cast<int>(emi));
}

// Stands and plays the turn; the facing changes when it ends.
void oMoth::turn() {
    sprite_set_framed(*this, kTurn, 0);
    xspeed = 0;
}

void oMoth::step() {
    // Carries the emitter along, so the wing loop is heard from where the moth is now.
    audio_emitter_position(static_cast<int>(emi), x, y, 0);
    // Gives 1 on the ground and 2 in the air, and must come before walk(), which follows.
    movespeed = 2 - onGround;
    if (!flag(hurt) && sprite_index != kTurn) walk();
    fall(grav);
    collision_down_tile(*this, TileCategory::onground);
    collision_up_tile(*this, TileCategory::solid);
    collision_slope_tile_enemy(*this);
    moth::ground_test(*this);

    // In the air a wall faces it about at once, without the animation.
    turn_at_ledge_or_wall({.ledge = !flag(hurt), .wall = !flag(hurt)}, [this] { turn(); });

    if (oPlayer* hero = first<oPlayer>()) {
        // Looks 128 px ahead and 48 px up from the origin. A charge of 3 leaves the moth walking,
        // a charge of 5 makes it crouch. A running turn is no obstacle: the jump replaces its
        // sprite, and the facing is then not reversed.
        if (collision_rectangle<oPlayer>(x, y - kSightAbove, x + kSightReach * dirx, y, this) &&
            flag(onGround) && !flag(hurt) && flag(hero->loadingFist) &&
            real_ge(hero->fistPower, kLeapPower))
            sprite_set_framed(*this, kJump, 0);
    }

    if (on_bounce_tile() && real_ge(yspeed, 0)) {
        yspeed = kTileBounce;
        image_index = 0;
        bounce_debris();
    }

    // Comes after the sight test and before the movement, so a crouch begun in this step stops the
    // moth at once.
    moth::leap_and_wings(*this, kLeapSpeed);

    move_by_speeds();
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
    // Turn and jump are left to finish; a moth that lands while flying returns to walking here.
    if (!flag(hurt) && flag(onGround) && sprite_index != kTurn && sprite_index != kJump)
        sprite_set_framed(*this, kWalk, 0);
}

void oMoth::animation_end() {
    if (sprite_index == kTurn) {
        dirx = -dirx;
        sprite_set_framed(*this, kWalk, 0);
    } else if (sprite_index == kJump) {
        sprite_set_framed(*this, kFly, 0);
    } else if (sprite_index == kHurt && flag(hurt)) {
        hurt = 0;
        sprite_set_framed(*this, kJump, 0); // a leap at the hero it now faces
    } else if (sprite_index == kHurtInAir && flag(hurt)) {
        hurt = 0;
        sprite_set_framed(*this, kFly, 0);
    }
}

void oMoth::on_fist(oFist& fist) {
    // A fist that does not count as a hit changes nothing.
    if (!enemy_take_hit(hp, fist, kHitSound)) return;
    hurt = 1;
    if (flag(onGround)) {
        sprite_index = kHurt;
    } else {
        sprite_index = kHurtInAir;
        // A moth already falling keeps its speed and its wing loop until it lands.
        if (real_lt(yspeed, 0)) { // still rising: it stops and falls
            audio_stop_sound(static_cast<int>(sndFly));
            yspeed = 0;
        }
    }
    xspeed = 0;
    image_index = 0;
    if (instance_exists<oPlayer>()) dirx = first<oPlayer>()->x >= x ? 1 : -1;
    if (hp <= 0) enemy_die(*this, kHurtInAir, kPartSheet, dirx, kDeathSound);
}

void oMoth::draw() {
    // The idle sprite stays undrawn. Nothing in this code puts it on, and the first step that ends
    // on the ground replaces it with the walk.
    if (sprite_index != kFresh) moth::draw(*this, kPartSheet, dirx);
}

static KindRegistration<oMoth, oEnemy> reg("oMoth", [](KindBuilder<oMoth>& k) {
    // Its figure's every part, whichever pose it turns to.
    k.pictures([] { sprite_art_make(kPartSheet); });
    register_walker(k);
    k.var("hurt", &oMoth::hurt);
    k.var("hp", &oMoth::hp);
    k.var("sndFly", &oMoth::sndFly);
    k.var("emi", &oMoth::emi);
    k.collision<oFist>(&oMoth::on_fist);
});

} // namespace kv
