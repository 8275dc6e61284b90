// The toy train: it waits until the hero comes into the strip ahead, then runs straight on,
// puffing every 10 steps over its running loop, shoving and hurting the hero, and crashes for
// good at the first wall. The fist bounces off it.
#include <algorithm>
#include <cmath>

#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/toys.h"
#include "enemies/walker.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/enemy_tile_collision.h"
#include "terrain/tile_collision.h"

namespace kv {

namespace {
constexpr double kSpeed = 3;
constexpr int kStartSound = snd_train_start, kLoopSound = snd_train_loop,
              kCrashSounds[] = {snd_dangerous_platforms_crash, snd_vimbomama_ouch},
              kLandSound = snd_small_land, kBounceSound = snd_fist_bounce;
constexpr int kDustBack = spr_fx_dust_back, kDustFront = spr_fx_dust_front,
              kCrashEffect = spr_fx_poof, kPuff = spr_fx_wisp;
constexpr double kDustAhead = 32;
constexpr double kWallAhead = 48, kWallAbove = 16;
constexpr double kStripAhead = 240, kStripAbove = 64;
constexpr double kPuffAhead = 36, kPuffAbove = 71;
constexpr int kPuffEvery = 10;
constexpr double kLedgeRelease = 10; // the hero's alarm 4: the ledge he let go of stays free
constexpr float kCrashFrame = 11;
constexpr double kDrawAbove = 4;

constexpr Look kLooks[] = {{spr_toytrain_move, "anim_toytrain_move"},
                           {spr_toytrain_dead, "anim_toytrain_dead"},
                           {spr_toytrain_idle, "anim_toytrain_idle"}};

// The start sound's length in seconds is the step count of the loop's wait. Rounded up, to one
// step at least: a count truncated to 0 would never fire, and the train would run silent.
int loop_wait() {
    return std::max(1, static_cast<int>(std::ceil(audio_sound_length(kStartSound))));
}
} // namespace

void oToytrain::create() {
    emi = emitter_init(*this);
}

void oToytrain::destroy() {
    audio_emitter_free(static_cast<int>(emi));
}
void oToytrain::room_end() {
    audio_emitter_free(static_cast<int>(emi));
}

void oToytrain::alarm0() {
    cansound = 1;
    sndMove = audio_play_sound_on(static_cast<int>(emi), kLoopSound, true, 1);
}

void oToytrain::alarm1() {
    if (xspeed == 0) return; // the puffs end with the crash
    auto* puff = instance_create_layer<oEffect>(static_cast<float>(x + kPuffAhead * dirx),
                                                static_cast<float>(y - kPuffAbove), "Instances");
    puff->sprite_index = kPuff;
    puff->depth = -10;
    puff->image_xscale = 1;
    puff->vspeed = -1;
    alarm[1] = kPuffEvery;
}

void oToytrain::step() {
    audio_emitter_position(static_cast<int>(emi), x, y, 0);
    // Its gravity looks at the ground flag alone.
    fall(grav, false);
    if (land_long_body()) {
        audio_play_sound(kLandSound, 1, false);
        effect(x + kDustAhead * dirx, y, kDustBack, 6, 1);
        effect(x + kDustAhead * dirx, y + 16, kDustFront, -11, 1);
    }

    if (flag(active) && xspeed != 0) {
        if (!audio_is_playing(static_cast<int>(sndMove)) && flag(cansound))
            sndMove = audio_play_sound_on(static_cast<int>(emi), kLoopSound, true, 1);
        if (tile_at(*this, x + kWallAhead * dirx, y - kWallAbove, TileCategory::solid)) {
            effect(x + kWallAhead * dirx, y, kCrashEffect, 6, 1);
            xspeed = 0;
            audio_stop_sound(static_cast<int>(sndMove));
            for (int snd : kCrashSounds)
                audio_play_sound_on(static_cast<int>(emi), snd, false, 1);
            sprite_set_framed(*this, spr_toytrain_dead, 0);
        }
    }

    if (instance_exists<oPlayer>()) {
        if (place_meeting<oPlayer>(x, y) && xspeed != 0) {
            hurtplayer();
            for (oPlayer* hero : with<oPlayer>()) {
                if (!flag(hero->ledge)) continue;
                hero->ledge = 0; // a hanging hero is knocked off his ledge
                hero->alarm[4] = static_cast<int>(kLedgeRelease);
            }
            for (oPlayer* hero : with<oPlayer>()) { // shoved along the train's way, sliding
                hero->onIce = 1;
                hero->xspeed = xspeed + dirx;
            }
        }
        if (collision_rectangle<oPlayer>(x, y - kStripAbove, x + kStripAhead * dirx, y, this) &&
            !flag(active)) {
            active = 1;
            xspeed = kSpeed * dirx;
            sprite_index = spr_toytrain_move;
            audio_play_sound_on(static_cast<int>(emi), kStartSound, false, 1);
            alarm[0] = loop_wait();
            alarm[1] = 1;
        }
    }

    move_by_speeds();
}

// Only past a side: a train that falls out of the bottom stays.
void oToytrain::outside_room() {
    if (x > room_width() || x < 0) instance_destroy();
}

void oToytrain::animation_end() {
    if (sprite_index != spr_toytrain_dead) return;
    image_speed = 0;
    image_index = kCrashFrame;
}

void oToytrain::on_fist(oFist& fist) {
    if (fist.used != 0) return;
    audio_play_sound(kBounceSound, 1, false);
    fist.strike();
}

void oToytrain::draw() {
    if (!in_view(*this, 128)) return;
    if (const char* anim = look_anim(kLooks, static_cast<int>(sprite_index)))
        anim_draw_at(anim, *this, spr_toytrain_parts, x, y - kDrawAbove, dirx);
}

static KindRegistration<oToytrain, oEnemy> reg("oToytrain", [](KindBuilder<oToytrain>& k) {
    register_walker(k);
    k.var("active", &oToytrain::active);
    k.var("cansound", &oToytrain::cansound);
    k.var("emi", &oToytrain::emi);
    k.var("sndMove", &oToytrain::sndMove);
    k.collision<oFist>(&oToytrain::on_fist);
});

} // namespace kv
