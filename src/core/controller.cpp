#include "core/controller.h"

#include "engine/sound/audio.h"

namespace kv {

void GameController::stop_music() {
    alarm[0] = -1;
    // An empty slot holds 0, which is also a sound's number (the landing sound): it is skipped
    // so that silencing the music never cuts that sound.
    for (int track : music)
        if (track != 0 && audio_is_playing(track)) audio_stop_sound(track);
}

} // namespace kv
