/*
 * Waits for the hero to reach x 1040, then starts the sound and the flight once, with `active` as
 * the latch that keeps both from repeating.
 */
#include "frontend/morvil.h"

#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"

namespace kv {

namespace {
constexpr float kStartAt = 1040, kRestAt = -128, kSpeed = -6;
constexpr int kPriority = 1;
} // namespace

void oMorvil::step() {
    const oPlayer* hero = first<oPlayer>();
    if (hero && hero->x >= kStartAt && active < 0.5) {
        active = 1;
        hspeed = kSpeed;
        audio_play_sound(snd_morvil, kPriority, false);
    }
    // Steps of 6 can pass -128 without landing on it, hence the comparison by range.
    if (active > 0.5 && x <= kRestAt) hspeed = 0;
}

static KindRegistration<oMorvil> reg("oMorvil", [](KindBuilder<oMorvil>& k) {
    k.var("active", &oMorvil::active);
});

} // namespace kv
