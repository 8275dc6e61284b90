/*
 * Gives the pirate mama on the ground and the ship with her aboard one way to spend a fist, change
 * the boss bar and end the play. The mama lowers the bar by a point a hit, while the ship counts
 * its own hits and empties the bar at its defeat. Either defeat then goes through victory().
 */
#include "bosses/pirates/pirate_rules.h"

#include <cstddef>

#include "bosses/boss_stats.h"
#include "bosses/boss_steps.h"
#include "bosses/pirates/pirates.h"
#include "core/controller.h"
#include "core/sound.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "save/best_times.h"

namespace kv::pirates {

namespace {
constexpr int kKnockedOff = kMamaJump1;
constexpr float kKnockUp = -7, kKnockAway = 4;
constexpr int kMusicPriority = 10;
constexpr size_t kBossMusicSlot = 3;
constexpr size_t kLeaveAlarm = 2;
} // namespace

void sound(int snd) {
    audio_play_sound(snd, 1, false);
}

void spend_fist(const oFist& fist) {
    oFist::strike_all(fist);
}

void bar_set(double hp) {
    for (oBossStats* b : with<oBossStats>())
        b->hp = hp;
}

void bar_lose_point() {
    boss_hp_lower(1);
}

double bar_hp() {
    return boss_hp().value_or(1);
}

void victory(double fx, double fy, int ship_sound) {
    stop_all_music();
    for (GameController* g : with<GameController>()) {
        g->music[kBossMusicSlot] = kVictoryMusic;
        audio_play_sound(g->music[kBossMusicSlot], kMusicPriority, true);
    }
    if (ship_sound >= 0) sound(ship_sound);
    if (oPlayer* hero = first<oPlayer>()) hero->bossVictory = 1;
    for (GameController* g : with<GameController>())
        g->alarm[kLeaveAlarm] = static_cast<int>(kLeaveSteps);
    auto* figure = instance_create_layer<oPirate1_fall>(static_cast<float>(fx),
                                                        static_cast<float>(fy), "Instances");
    // These follow creation because oPirate1_fall::create() sets an hspeed of its own. Its gravity
    // of 0.2 uses up the -7 in 35 steps, so she rises about 120 pixels before she falls.
    figure->sprite_index = kKnockedOff;
    figure->image_xscale = -1;
    figure->vspeed = kKnockUp;
    figure->hspeed = kKnockAway;
    global.levelcompleted[kLevel] = 1;
    save_leveltime(kLevel);
}

} // namespace kv::pirates
