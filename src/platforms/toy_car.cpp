// oToycar: waits for the hero, drives off with engine sound and exhaust, stops at a marker and
// is replaced by a waiting car at its start once out of view or out of the room.
#include "platforms/toy_car.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kDriveSpeed = 3;
constexpr float kWaitingImageSpeed = 0.5f;
constexpr int kStartSound = snd_dash;
constexpr int kExhaust = spr_fx_wisp;
constexpr int kPuff = spr_fx_burst;
constexpr int kExhaustEvery = 10;
constexpr double kExhaustBehind = 32;
constexpr double kReplaceMargin = 256;
} // namespace

static KindRegistration<oToycar, oMovingParent> reg("oToycar", [](KindBuilder<oToycar>& k) {
    k.var<std::vector<double>>("ydiff", &oToycar::ydiff);
    k.var("emi", &oToycar::emi);
    k.var("snd", &oToycar::snd);
});

void oToycar::create() {
    oMovingParent::create();
    movespeed = kDriveSpeed;
    moveOnContact = 1;
    stopMoveOnBlock = 1;
    dirx = -1;
    image_speed = kWaitingImageSpeed;
    ydiff = {0, 1, 0, 1, 0, 1};
    emi = emitter_init(*this);
}

void oToycar::step() {
    audio_emitter_position(emi, x, y, 0);
    frame = image_index;
    const bool driving = !flag(moveOnContact) && movespeed != 0;
    if (driving) {
        if (!audio_is_playing(snd)) snd = audio_play_sound_on(emi, snd_toy_car_engine, false, 1);
    } else if (audio_is_playing(snd)) {
        audio_stop_sound(snd);
    }
    if (instance_exists<oPlayer>() && hero_rides() && flag(moveOnContact)) {
        moveOnContact = 0;
        audio_play_sound(kStartSound, 1, false);
        image_speed = 1;
        alarm[0] = 1;
    }
    oMovingParent::step();
    if (!in_view(*this, kReplaceMargin) && !flag(moveOnContact)) replace();
}

// A fresh waiting car at the start, heading the same way.
void oToycar::replace() {
    if (auto* car = instance_create_layer<oToycar>(xstart, ystart, "Instances")) car->dirx = dirx;
    effect(xstart, ystart, kPuff, -10, 1);
    instance_destroy();
}

void oToycar::alarm0() {
    if (movespeed == 0) return;
    alarm[0] = kExhaustEvery;
    effect(x - kExhaustBehind * dirx, y, kExhaust, -7, 1);
}

void oToycar::outside_room() {
    replace();
}

void oToycar::room_end() {
    audio_emitter_free(emi);
}

void oToycar::destroy() {
    audio_emitter_free(emi);
}

void oToycar::draw() {
    draw_sprite_ext(sprite_index, static_cast<int>(image_index), x, y, static_cast<float>(-dirx), 1,
                    0, c_white, 1);
}

} // namespace kv
