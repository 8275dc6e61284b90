/*
 * Runs a standing gunman as a chain of sprites. step starts an attack on sight and applies the
 * body and muzzle contacts, while animation_end carries the attack from aim to shot to rest.
 * on_fist breaks into any of these states, so it clears their flags and stops their sounds itself.
 */
#include "enemies/hunter.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "enemies/enemy_dead.h"
#include "enemies/shots.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr double kCleanFrame = 35;
constexpr double kRestFrame = 20;
constexpr double kLiveShotFrame = 10;
constexpr double kSoundAbove = 24;
constexpr int kHurtSound = snd_hit, kDeathSound = snd_enemy_death, kCleanSound = snd_hunter_clean,
              kLaughSound = snd_lose, kShotSound = snd_hunter_shot, kDeflectSound = snd_fist_bounce;
constexpr double kDrawMargin = 128;

void stop_if_playing(double snd) {
    if (audio_is_playing(static_cast<int>(snd))) audio_stop_sound(static_cast<int>(snd));
}
} // namespace

// The whole aim counts as live, but the shot just from frame 10: its first frames, right after the
// bullet leaves, neither hurt by the muzzle nor stop a fist.
bool oHunter::gun_live() const {
    return sprite_index == spr_hunter_aim ||
           (sprite_index == spr_hunter_shoot && real_ge(image_index, kLiveShotFrame));
}

// The muzzle box in front of the gun, by the facing.
Instance* oHunter::in_muzzle(int kind) const {
    // With x 100 and facing left (dirx -1) the box runs from 55 to 70, and facing right from 130
    // to 145.
    return collision_rectangle(x + 45 * dirx, y - 36, x + 30 * dirx, y - 24, kind, this);
}

void oHunter::step() {
    if (sprite_index == spr_hunter_idle && real_eq(image_index, kCleanFrame))
        sndClean = sound_here(kCleanSound, x, y - kSoundAbove, false, 1);
    if (instance_exists<oPlayer>()) {
        // The box reaches 220 px ahead and 200 px behind, so a hero at his back is seen too and he
        // turns to him. At x 500 facing left it spans 280 to 700.
        const bool seen =
            collision_rectangle<oPlayer>(x - 200 * dirx, y - 64, x + 220 * dirx, y + 32, this);
        // All three flags must be 0: this keeps a running attack from starting over and holds him
        // back while he rests or is hurt.
        if (seen && attack == 0 && cooldown == 0 && hurt == 0) {
            dirx = first<oPlayer>()->x < x ? -1 : 1;
            attack = 1;
            sprite_set_framed(*this, spr_hunter_aim, 0);
            sndLaugh = sound_here(kLaughSound, x, y - kSoundAbove, false, 1);
            stop_if_playing(sndClean);
        }
        if (place_meeting<oPlayer>(x, y)) hurtplayer();
        // Comes after the sighting, so a hero already at the muzzle is hurt in the very step the
        // aim begins.
        if (in_muzzle(kind_of<oPlayer>()) && gun_live()) hurtplayer();
    }
    // A fist meeting the live gun is spent here, before the collision with the body.
    if (instance_exists<oFist>() && gun_live()) {
        auto* fist = static_cast<oFist*>(in_muzzle(kind_of<oFist>()));
        if (fist && fist->used == 0) {
            sound_here(kDeflectSound, x, y - kSoundAbove, false, 1);
            fist->strike();
        }
    }
    // Covers the end of a hurt animation, where animation_end clears the flag and leaves the
    // sprite to this line.
    if (hurt == 0 && attack == 0) sprite_set_framed(*this, spr_hunter_idle, 0);
}

void oHunter::animation_end() {
    if (sprite_index == spr_hunter_aim) {
        sprite_set_framed(*this, spr_hunter_shoot, 0);
        sound_here(kShotSound, x, y - kSoundAbove, false, 1);
        // The bullet is made once, as the aim ends, 51 px ahead of him and so beyond the muzzle
        // box.
        auto* bullet =
            instance_create_layer<oBullet>(static_cast<float>(x + 51 * dirx), y - 30, "Instances");
        bullet->dirx = dirx;
    } else if (sprite_index == spr_hunter_shoot) {
        attack = 0;
        cooldown = 1;
        // The rest starts at frame 20 of the idle animation, so it lasts for the remainder of that
        // run and not a full one.
        sprite_set_framed(*this, spr_hunter_idle, kRestFrame);
    } else if (sprite_index == spr_hunter_idle && cooldown == 1) {
        cooldown = 0;
    } else if (sprite_index == spr_hunter_hurt && hurt == 1) {
        hurt = 0;
    }
}

void oHunter::on_fist(oFist& fist) {
    if (!fist.strike_once()) return;
    hp -= fist_damage(fist);
    if (hp > 0) sound_here(kHurtSound, x, y - kSoundAbove, false, 1);
    // Set directly, not through the framed setter: every hit restarts the hurt animation.
    hurt = 1;
    // A hit cancels the rest as well as the attack, so he may attack again as soon as hurt is
    // cleared.
    cooldown = attack = 0;
    sprite_index = spr_hunter_hurt;
    image_index = 0;
    stop_if_playing(sndLaugh);
    stop_if_playing(sndClean);
    // He turns to the hero, even when struck from behind; without a hero he keeps his facing.
    if (instance_exists<oPlayer>()) dirx = first<oPlayer>()->x >= x ? 1 : -1;
    if (hp <= 0) enemy_die(*this, spr_hunter_hurt, spr_hunter_parts, -dirx, kDeathSound);
}

void oHunter::draw() {
    if (!in_view(*this, kDrawMargin)) return;
    const char* anim = nullptr;
    switch (static_cast<int>(sprite_index)) {
    case spr_hunter_idle:
        anim = "anim_hunter_idle";
        break;
    case spr_hunter_hurt:
        anim = "anim_hunter_hurt";
        break;
    case spr_hunter_aim:
        anim = "anim_hunter_aim";
        break;
    case spr_hunter_shoot:
        anim = "anim_hunter_shoot";
        break;
    default:
        return;
    }
    // The art faces left, so the scale is the facing negated: dirx -1 draws it unflipped.
    anim_draw_self(anim, *this, spr_hunter_parts, -dirx);
}

static KindRegistration<oHunter, oEnemy> reg("oHunter", [](KindBuilder<oHunter>& k) {
    k.var("hp", &oHunter::hp);
    k.var("dirx", &oHunter::dirx);
    k.var("attack", &oHunter::attack);
    k.var("hurt", &oHunter::hurt);
    k.var("cooldown", &oHunter::cooldown);
    k.var("sndClean", &oHunter::sndClean);
    k.var("sndLaugh", &oHunter::sndLaugh);
    k.collision<oFist>(&oHunter::on_fist);
    k.makes<oBullet>();
});

} // namespace kv
