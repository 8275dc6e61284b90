/*
 * Plays sounds through the engine's audio calls and gives positional sounds and emitters one
 * shared falloff. The running ting scale keeps its note and direction in globals, so successive
 * calls continue one scale whoever makes them.
 */
#include "core/sound.h"

#include "core/controller.h"
#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"

namespace kv {

namespace {
constexpr int kTingPriority = 10;
constexpr double kTingTopNote = 11; // semitones above the ting's own pitch
constexpr double kRunningScale = -1;
} // namespace

int sound_here(int snd, double x, double y, bool loop, int priority) {
    return audio_play_sound_at(snd, x, y, 0, kFalloffRef, kFalloffMax, kFalloffFactor, loop,
                               priority);
}

int emitter_init(const Instance& self) {
    int emitter = audio_emitter_create();
    audio_emitter_position(emitter, self.x, self.y, 0);
    audio_emitter_falloff(emitter, kFalloffRef, kFalloffMax, kFalloffFactor);
    return emitter;
}

void stop_all_music() {
    for (GameController* game : with<GameController>())
        game->stop_music();
}

void ting_sounds(double step) {
    int s = audio_play_sound(static_cast<int>(global.tingSoundIndex), kTingPriority, false);
    if (!real_eq(step, kRunningScale)) {
        // Twelve semitones double the pitch: a step of 12 gives a factor of 2, and 0 leaves it
        // unchanged.
        audio_sound_pitch(s, power(2, step / 12));
        return;
    }
    // The note is played before the scale moves on, so each end note sounds once.
    audio_sound_pitch(s, power(2, global.tingSound / 12));
    // At note 10 with direction 1, this call plays 10, then stores 11 and direction -1; the next
    // plays 11 and stores 10.
    global.tingSound += global.tingSoundDir;
    if (real_ge(global.tingSound, kTingTopNote))
        global.tingSoundDir = -1;
    else if (real_le(global.tingSound, 0))
        global.tingSoundDir = 1;
}

} // namespace kv
