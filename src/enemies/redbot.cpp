#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "enemies/enemy.h"
#include "enemies/enemy_dead.h"
#include "enemies/spike_ball.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kThrowFrame = 11;
constexpr double kGuardHoldFrame = 5;
constexpr int kPartSheet = spr_redrobot_parts;
// The box in which the hero sets a throw off, from the origin.
constexpr double kBoxSide = 192, kBoxAbove = 96, kBoxBelow = 32;
constexpr double kBallAhead = 48;
constexpr double kBallRise = 44;
constexpr float kThrowSpeed = 12;
constexpr double kThrowSoundRise = 48;
constexpr int kThrowSound = snd_throw, kHitSound = snd_hit, kDeathSound = snd_enemy_death;
constexpr Look kLooks[] = {{spr_redrobot_idle, "anim_redrobot_idle"},
                           {spr_redrobot_attack, "anim_redrobot_attack"},
                           {spr_redrobot_hurt, "anim_redrobot_hurt"},
                           {spr_redrobot_guard, "anim_redrobot_guard"}};
} // namespace

void oRedbot::step() {
    if (oPlayer* hero = first<oPlayer>()) {
        if (sprite_index != spr_redrobot_attack) dirx = hero->x < x ? -1 : 1;
        if (collision_rectangle<oPlayer>(x - kBoxSide, y - kBoxAbove, x + kBoxSide, y + kBoxBelow,
                                         this) &&
            !flag(hurt) && sprite_index != spr_redrobot_guard &&
            sprite_index != spr_redrobot_attack) {
            thrown = 0;
            sprite_set_framed(*this, spr_redrobot_attack, 0);
            launchdir = dirx == 1 ? 0 : 180;
        }
    }
    if (sprite_index == spr_redrobot_attack && real_eq(image_index, kThrowFrame) && !flag(thrown)) {
        thrown = 1;
        sound_here(kThrowSound, x, y - kThrowSoundRise, false, 1);
        image_speed = 0;
        image_index = static_cast<float>(kThrowFrame);
        auto* ball = instance_create_layer<oRedrobotSpikeball>(
            static_cast<float>(x + kBallAhead * dirx), static_cast<float>(y - kBallRise),
            "instances");
        ball->speed = kThrowSpeed;
        ball->direction = static_cast<float>(launchdir);
        ball->robot = id;
    }
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
    // The guard goes up in the very step a fist appears, breaking off a throw not yet made; it is
    // set directly, so that it starts again from frame 0 whatever the robot was showing.
    if (!flag(hurt) && instance_exists<oFist>() && !flag(thrown)) {
        if (sprite_index == spr_redrobot_guard) {
            image_speed = 1;
        } else {
            sprite_index = spr_redrobot_guard;
            image_index = 0;
        }
    }
    // The guard played back down to its first frame: standing again.
    if (real_eq(image_speed, -1) && sprite_index == spr_redrobot_guard && real_eq(image_index, 0)) {
        image_speed = 1;
        sprite_set_framed(*this, spr_redrobot_idle, 0);
    }
}

// Only the throwing and the hurt poses take damage; standing or guarding, the fist bounces off.
void oRedbot::on_fist(oFist& fist) {
    if (flag(fist.used)) return;
    if (sprite_index != spr_redrobot_attack && sprite_index != spr_redrobot_hurt) {
        fist.strike();
        audio_play_sound(snd_fist_bounce, 1, false);
        return;
    }
    enemy_take_hit(hp, fist, kHitSound);
    hurt = 1;
    image_speed = 1;
    sprite_index = spr_redrobot_hurt;
    image_index = 0;
    if (oPlayer* hero = first<oPlayer>()) dirx = hero->x >= x ? 1 : -1;
    if (hp <= 0) enemy_die(*this, spr_redrobot_hurt, kPartSheet, dirx, kDeathSound);
}

void oRedbot::animation_end() {
    if (sprite_index == spr_redrobot_attack) {
        sprite_set_framed(*this, spr_redrobot_idle, 0);
        hurt = 0;
    } else if (sprite_index == spr_redrobot_hurt && flag(hurt)) {
        hurt = 0;
    } else if (sprite_index == spr_redrobot_guard) {
        // Held at its top while a fist is out, repeating frames 5 and 6; otherwise lowered.
        image_index = static_cast<float>(kGuardHoldFrame);
        if (!instance_exists<oFist>()) image_speed = -1;
    }
}

void oRedbot::draw() {
    draw_look(*this, kLooks, kPartSheet, dirx);
}

static KindRegistration<oRedbot, oEnemy> reg("oRedbot", [](KindBuilder<oRedbot>& k) {
    k.var("hp", &oRedbot::hp);
    k.var("thrown", &oRedbot::thrown);
    k.var("hurt", &oRedbot::hurt);
    k.var("dirx", &oRedbot::dirx);
    k.var("launchdir", &oRedbot::launchdir);
    k.collision<oFist>(&oRedbot::on_fist);
});

} // namespace kv
