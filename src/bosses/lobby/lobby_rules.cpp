/*
 * Helpers that make and remove the boss bar and play sounds and music, reaching bars and
 * controllers by looking them up in the world.
 */
#include "bosses/lobby/lobby_rules.h"

#include "bosses/boss_stats.h"
#include "core/controller.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"

namespace kv::lobby {

namespace {
constexpr size_t kBossSlot = 3;
constexpr int kMusicPriority = 10;
} // namespace

void sound(int snd) {
    audio_play_sound(snd, 1, false);
}

void make_bar(double hp, double face, double nofreeze) {
    auto* bar = instance_create_layer<oBossStats>(0, 0, "Instances");
    bar->hp = hp;
    // Current and maximum are equal, so the bar starts full.
    bar->hpmax = hp;
    bar->face = face;
    bar->nofreeze = nofreeze;
}

void destroy_bars() {
    for (oBossStats* bar : with<oBossStats>())
        bar->instance_destroy();
}

void play_slot3(int track, bool loop) {
    for (GameController* g : with<GameController>())
        g->music[kBossSlot] = track;
    // Played through one controller only, so several don't layer the track; with none, nothing
    // plays.
    if (GameController* g = first<GameController>())
        audio_play_sound(g->music[kBossSlot], kMusicPriority, loop);
}

} // namespace kv::lobby
