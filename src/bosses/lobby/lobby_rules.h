// What the boss-lobby fights share: the difficulty, plain sounds, the bar, the spark at the fist,
// the music slot 3 and the hand-back to the lobby in a boss rush.
#pragma once

#include "core/globals.h"
#include "engine/core/value.h"
#include "ids/sounds.h"

namespace kv {

class oFist;

namespace lobby {

constexpr int kSndHit = snd_hit, kSndBounce = snd_fist_bounce;
constexpr int kMusicFight = mus_boss_fight, kMusicVictory = mus_after_fight;

// A sound at priority 1, once.
void sound(int snd);
// A new bar of `hp` points showing face `face`.
void make_bar(double hp, double face, double nofreeze = 0);
// Every bar destroyed.
void destroy_bars();
// The music slot 3 of every controller set to `track` and played from the first at priority 10.
void play_slot3(int track, bool loop);

} // namespace lobby
} // namespace kv
