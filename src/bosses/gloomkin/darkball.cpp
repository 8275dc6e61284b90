#include "bosses/gloomkin/darkball.h"

#include "engine/sound/audio.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "hero/player.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kTrailEvery = 3;
constexpr int kTrail = 191, kBurst = 1077;
constexpr int kSndBurst = 150;

void burst(Instance& ball) {
    effect(ball.x, ball.y, kBurst, -10, 1);
    audio_play_sound(kSndBurst, 1, false);
    ball.instance_destroy();
}

KindRegistration<oDarkball> reg("oDarkball", [](KindBuilder<oDarkball>&) {});
}  // namespace

void oDarkball::create() {
    image_speed = 1;
    image_index = 0;
    depth = -11;
    alarm[0] = kTrailEvery;
}

void oDarkball::alarm0() {
    effect(x, y, kTrail, -11, 1);
    alarm[0] = kTrailEvery;
}

// A ball that bursts on the hero is gone: the ground test is not run for it, so one ball
// bursts once even when it meets the hero over a solid tile.
void oDarkball::step() {
    const oPlayer* hero = first<oPlayer>();
    if (hero && place_meeting<oPlayer>(x, y) && hero->inviTimer == 0) {
        hurtplayer();
        burst(*this);
        return;
    }
    if (tile_at(x, y, "solid")) burst(*this);
}

void oDarkball::outside_room() { instance_destroy(); }

}  // namespace kv
