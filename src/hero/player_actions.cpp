// What other kinds do to the hero: the springs and bouncers that throw him up, and whatever
// ends his hover.
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "terrain/tiles.h"

namespace kv {

void HeroLook::end_hover() {
    heli = 0;
    if (audio_is_playing(snd_heli)) audio_stop_sound(snd_heli);
}

void oPlayer::throw_up(double speed) {
    if (flag(heli)) end_hover();
    justJumped = 0;
    yspeed = speed;
    edgeJumpTimer = 0;
}

} // namespace kv
