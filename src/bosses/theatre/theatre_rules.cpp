/*
 * Plays theatre sounds once at priority 1 and sends back a fist that is still unused.
 */
#include "bosses/theatre/theatre_rules.h"

#include "engine/sound/audio.h"
#include "hero/player.h"

namespace kv::theatre {

void sound(int snd) {
    audio_play_sound(snd, 1, false);
}

void fist_bounces_off(oFist& fist) {
    if (!real_eq(fist.used, 0)) return;
    sound(kSndFistOff);
    fist.strike();
}

} // namespace kv::theatre
