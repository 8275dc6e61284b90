// The later stretches of the hero's step: charging and throwing the fist, the throw from the
// air, planting a seed, the grimace sound, falling out of the room, and the death by health.
#include "core/controller.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/hero_input.h"
#include "hero/player.h"
#include "ids/kinds.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

using namespace hero_input;

constexpr double kChargeStep = 0.5, kFullCharge = 20;
constexpr double kChargeSoundFrom = 7;
constexpr double kFistFrameLast = 2, kFistFrameStep = 0.5;
constexpr int kThrowPose = 22, kThrowCooldown = 10;
constexpr double kAirThrowPower = 10;
constexpr double kFallOutDepth = 48; // below the room's bottom, divided by the size
constexpr int kRespawnQuick = 60, kRespawnSlow = 250;
constexpr int kSndCharge = snd_fist_charge, kSndThrow = snd_fist_throw,
              kSndThrowAlt = snd_fist_throw_alt, kSndSeed = snd_super_seed_plant,
              kSndGrimace = snd_grimace, kSndGrimaceAlt = snd_orbwidow_shoot, kSndFall = snd_woah,
              kSndDeath = snd_player_death, kSndDeathSmall = snd_magic;
constexpr int kSprPuff = spr_fx_burst;

void throw_sound() {
    audio_play_sound(global.fist_sound == 0 ? kSndThrow : kSndThrowAlt, 10, false);
}

} // namespace

void oPlayer::step_fist_plant_fall() {
    // 1. Charging: on the ground, or hanging on a vine or a ledge.
    bool placed =
        (flag(onGround) && !flag(onVine)) || (!flag(onGround) && (flag(onVine) || flag(ledge)));
    if ((fist_held() || loadingFist == 1) && !instance_exists<oFist>() && global.curse != 1 &&
        placed && !flag(ring) && !flag(freeze) && !flag(duck) && !flag(plant) &&
        !flag(fistThrown) && !flag(fistCooldown)) {
        if (!flag(onIce)) xspeed = 0; // on ice the hero slides on while it charges
        yspeed = 0;
        loadingFist = 1;
        if (fistPower < kFullCharge)
            fistPower += kChargeStep;
        else
            fistframe = fistframe == kFistFrameLast ? 0 : fistframe + kFistFrameStep;
        if (!audio_is_playing(kSndCharge) && fistPower >= kChargeSoundFrom)
            audio_play_sound(kSndCharge, 10, false);
    }

    // 2. The release. A charge of one step (a tap) is thrown in the same step.
    if (fistCooldown == 0 && loadingFist == 1 &&
        (fist_released() || global.curse == 1 || flag(hurt) ||
         (!flag(onGround) && !flag(ledge) && !flag(onVine)) || !fist_held())) {
        loadingFist = 0;
        fistThrown = 1;
        fistCooldown = 1;
        alarm[1] = kThrowPose;
        alarm[5] = kThrowCooldown;
        throw_fist(*this, fistPower, dirx);
        fistPower = 0;
        if (audio_is_playing(kSndCharge)) audio_stop_sound(kSndCharge);
        throw_sound();
    }

    // 3. The throw from the air.
    if (fist_pressed() && !instance_exists<oFist>() && global.curse != 1 && !flag(onGround) &&
        !flag(onVine) && !flag(fistThrown) && !flag(ledge) && !flag(ring) && !flag(freeze) &&
        !flag(plant) && !flag(fistCooldown)) {
        hurt = 0;
        fistThrown = 1;
        fistCooldown = 1;
        alarm[1] = kThrowPose;
        alarm[5] = kThrowCooldown;
        throw_fist(*this, kAirThrowPower, dirx);
        throw_sound();
        if (flag(heli)) {
            end_hover();
            canHeli = global.style_heli != 0 ? 1 : 0;
            sprite_set_framed(*this, spr_player_heli_stop, 0);
        }
    }

    // 4. Planting; without the super seeds the hero only grimaces.
    if (special_pressed() && plant == 0 && flag(onGround) && !flag(loadingFist) &&
        !flag(fistThrown) && !flag(duck) && !flag(freeze)) {
        xspeed = 0;
        running = 0;
        plant = 1;
        if (flag(global.superseeds)) {
            audio_play_sound(kSndSeed, 1, false);
            if (tile_at(x, y - 8, tile_lily_ground) || tile_at(x, y - 24, tile_lily_ground))
                instance_create_layer(x, y - 82, "Instances", kinds::oPlantedLily);
        }
    }

    // 5. The grimace sound.
    if (sprite_index == spr_player_grimace && real_eq(image_index, 7))
        audio_play_sound(global.cheat[kCheatGrimace] == 1 ? kSndGrimaceAlt : kSndGrimace, 1, false);

    // 6. Falling out of the room (or into a deadly drop).
    if ((y > room_height() + kFallOutDepth / tiny || tile_at(x, y, tile_deadly_drop)) &&
        bossVictory == 0) {
        if (flag(freeze)) {
            yspeed = 0;
        } else {
            audio_play_sound(kSndFall, 1, false);
            if (auto* body = instance_create_layer<oPlayerDeathfall>(x, y, "Instances")) {
                body->image_xscale = static_cast<float>(dirx);
                body->vspeed = static_cast<float>(yspeed);
                if (tiny == 2) {
                    body->image_xscale /= 2;
                    body->image_yscale = 0.5f;
                }
            }
            // Destroying does not end the step: the move and the counters still run.
            instance_destroy();
        }
    }
}

void oPlayer::step_death_by_health() {
    if (global.healthCurrent > 0 || flag(global.dead) || bossVictory != 0) return;
    global.dead = 1;
    int delay = global.quick_respawn != 0 ? kRespawnQuick : kRespawnSlow;
    for (GameController* g : with<GameController>())
        g->alarm[1] = delay;
    stop_all_music();
    if (global.quick_respawn == 0) audio_play_sound(kSndDeath, 1, false);
    if (auto* body = instance_create_layer<oPlayerDeath>(x, y, "Instances")) {
        body->dirx = dirx;
        if (flag(drown)) body->sprite_index = spr_player_drown;
    }
    if (tiny == 2) {
        audio_play_sound(kSndDeathSmall, 1, false);
        effect(x, y - 24, kSprPuff, -15, 1);
    }
    instance_destroy();
}

} // namespace kv
