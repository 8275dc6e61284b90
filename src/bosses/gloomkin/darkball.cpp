#include "bosses/gloomkin/darkball.h"

#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kTrailEvery = 3;
constexpr int kBurst = spr_fx_blast;

void burst(Instance& ball) {
    effect(ball.x, ball.y, kBurst, -10, 1);
    audio_play_sound(snd_burst, 1, false);
    ball.instance_destroy();
}

KindRegistration<oDarkball> reg("oDarkball", [](KindBuilder<oDarkball>&) {});
} // namespace

void oDarkball::create() {
    image_speed = 1;
    image_index = 0;
    alarm[0] = kTrailEvery;
}

void oDarkball::alarm0() {
    effect(x, y, spr_fx_trail, -11, 1);
    alarm[0] = kTrailEvery;
}

// Both tests run every step, also after the first has destroyed the ball (a destroyed
// instance still finishes its step): a ball that meets the hero over a solid tile hurts him
// once and bursts twice, two puffs and two sounds.
void oDarkball::step() {
    const oPlayer* hero = first<oPlayer>();
    if (hero && place_meeting<oPlayer>(x, y) && hero->inviTimer == 0) {
        hurtplayer();
        burst(*this);
    }
    if (tile_at(x, y, TileCategory::solid)) burst(*this);
}

void oDarkball::outside_room() {
    instance_destroy();
}

} // namespace kv
