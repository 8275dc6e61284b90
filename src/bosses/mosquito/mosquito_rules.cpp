/*
 * Steps and tests shared by the mosquitoes, with no state kept between calls. The shot, the sting
 * and the poke's sound go by the sprite and frame shown at the moment of the call, so a boss has
 * to ask again in each step in which they may apply.
 */
#include "bosses/mosquito/mosquito_rules.h"

#include "bosses/boss_steps.h"
#include "core/globals.h"
#include "core/sound.h"
#include "enemies/shots.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"

namespace kv::mosquito {

namespace {
constexpr int kAfterFightMusic = mus_after_fight;
constexpr double kShotFrame = 7;
constexpr float kShotSpeed = 6, kShotDrop = 48;
} // namespace

void play_defeat_music() {
    stop_all_music();
    play_boss_music(kAfterFightMusic);
}

double hp() {
    return boss_hp().value_or(0);
}

void sparkle_shot(Instance& self) {
    self.speed = 0;
    // This is an equality test: a step that jumps past frame 7 drops nothing, and a second step on
    // it drops a second shot.
    if (!real_eq(self.image_index, kShotFrame)) return;
    audio_play_sound(kSndShot, 1, false);
    auto* shot = instance_create_layer<oSparkleshot>(self.x, self.y + kShotDrop, "Instances");
    shot->image_angle = -90;
    shot->dirx = 0;
    shot->diry = 1;
    shot->movespeed = kShotSpeed;
}

bool sting_reaches_hero(const Instance& self) {
    if (self.sprite_index != kPoke ||
        !(real_gt(self.image_index, 20) && real_lt(self.image_index, 28)))
        return false;
    // With image_xscale 1 the line ends 76 right of the origin and 64 below it; with -1 it ends 76
    // to the left.
    return collision_line<oPlayer>(self.x, self.y, self.x + kPokeReach * self.image_xscale,
                                   self.y + kPokeDrop, &self) != nullptr;
}

void poke_sound(const Instance& self) {
    if (self.sprite_index == kPoke && real_eq(self.image_index, kPokeFrame) &&
        !audio_is_playing(kSndPoke))
        audio_play_sound(kSndPoke, 1, false);
}

} // namespace kv::mosquito
