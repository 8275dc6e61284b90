/*
 * Stateless helpers that hazards call from their own step and draw code. Emitter and sound handles
 * stay with the caller, which passes them in again on each call.
 */
#include "hazards/rules.h"

#include "core/scripts.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "terrain/tiles.h"

namespace kv {

void hurt_on_contact(const Instance& self) {
    if (instance_exists<oPlayer>() && self.place_meeting<oPlayer>(self.x, self.y)) hurtplayer();
}

// `sndL` is a reference, so a restarted loop's new handle reaches the caller and is tested next
// time.
void loop_on_emitter(const Instance& self, double emi, double& sndL, int snd) {
    audio_emitter_position(static_cast<int>(emi), self.x, self.y, 0);
    if (!audio_is_playing(static_cast<int>(sndL)))
        sndL = audio_play_sound_on(static_cast<int>(emi), snd, true, 1);
}

void free_emitter(double emi) {
    audio_emitter_free(static_cast<int>(emi));
}

double pupil_x(double cx, double r, double dir) {
    return kv::round(cx + lengthdir_x(r, dir));
}
double pupil_y(double cy, double r, double dir) {
    return kv::round(cy + lengthdir_y(r, dir));
}

// Needs a living hero: callers test instance_exists first, as oPrickly::step does.
double hero_chest_x() {
    return first<oPlayer>()->x;
}
double hero_chest_y() {
    return first<oPlayer>()->y - kChest;
}

} // namespace kv
