/*
 * Runs one leaping fish from launch to removal. It climbs at a constant speed, hurting the hero on
 * touch, until it leaves the room or a fist stops it. A struck fish hangs still while its death
 * animation plays; the end of that animation starts the drop, and step() watches the drop for the
 * splash.
 */
#include "enemies/piranha.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr float kRise = -3;
constexpr float kFall = 6;
constexpr float kLastDyingFrame = 18;
constexpr int kFallSound = snd_release;
constexpr int kSplashSprite = spr_fx_splash;
constexpr double kEffectDepth = -11;
constexpr double kDrawMargin = 128;
} // namespace

void oPiranha::create() {
    vspeed = kRise;
}

void oPiranha::step() {
    if (instance_exists<oPlayer>() && canHurt == 1 && place_meeting<oPlayer>(x, y)) hurtplayer();
    // The downward speed marks the drop, since a struck fish first hangs at speed 0. Launched at y
    // 400 and struck at 340, it reaches 400 after ten steps and splashes at 406.
    if (sprite_index == spr_piranha_dead && real_gt(vspeed, 0) && real_gt(y, ystart)) {
        effect(x, y, kSplashSprite, kEffectDepth, 1);
        sound_here(snd_splash, x, y, false, 1);
        instance_destroy();
    }
}

void oPiranha::on_fist(oFist& fist) {
    if (canHurt != 1 || fist.used != 0) return;
    fist.strike();
    audio_play_sound(snd_hit, 10, false);
    vspeed = 0;
    // Ends both roles at once: step() no longer hurts the hero, and later fists pass without being
    // used up.
    canHurt = 0;
    sprite_set_framed(*this, spr_piranha_dead, 0);
}

void oPiranha::animation_end() {
    if (sprite_index != spr_piranha_dead) return;
    sound_here(kFallSound, x, y, false, 1);
    image_speed = 0;
    image_index = kLastDyingFrame;
    vspeed = kFall;
}

void oPiranha::outside_room() {
    instance_destroy();
}

void oPiranha::draw() {
    if (!in_view(*this, kDrawMargin)) return;
    if (sprite_index == spr_piranha)
        anim_draw_self("anim_piranha", *this, spr_piranha_parts, 1);
    else if (sprite_index == spr_piranha_dead)
        anim_draw_self("anim_piranha_dead", *this, spr_piranha_parts, 1);
}

static KindRegistration<oPiranha> reg("oPiranha", [](KindBuilder<oPiranha>& k) {
    k.var("canHurt", &oPiranha::canHurt);
    k.collision<oFist>(&oPiranha::on_fist);
});

} // namespace kv
