/*
 * Flies a shot in a straight line, hurts the hero on contact and keeps a looping sound on an
 * emitter that follows it. The emitter is made in create and has to be freed on both ways out: by
 * the destroy event and, when the room changes, by room_end.
 */
#include "core/sound.h"
#include "enemies/shots.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"

namespace kv {

namespace {
constexpr int kLoopPriority = 1;
} // namespace

void oSparkleshot::create() {
    emi = emitter_init(*this);
}

void oSparkleshot::step() {
    const int emitter = static_cast<int>(emi);
    audio_emitter_position(emitter, x, y, 0);
    // A zero direction keeps the scale it has, since a scale of 0 would squash the picture to
    // nothing.
    if (dirx != 0) image_xscale = static_cast<float>(dirx);
    if (diry != 0) image_yscale = static_cast<float>(diry);
    x += static_cast<float>(dirx * movespeed);
    y += static_cast<float>(diry * movespeed);
    // Tested every step, so the loop is started again whenever it is found stopped.
    if (!audio_is_playing(static_cast<int>(sndL)))
        sndL = audio_play_sound_on(emitter, snd_sparkle_shot_loop, true, kLoopPriority);
    // The hit does not use the shot up: it flies on through the hero.
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y) &&
        first<oPlayer>()->inviTimer == 0)
        hurtplayer();
}

void oSparkleshot::outside_room() {
    instance_destroy();
}
void oSparkleshot::destroy() {
    audio_emitter_free(static_cast<int>(emi));
}
// A room change removes the shot without its destroy event.
void oSparkleshot::room_end() {
    audio_emitter_free(static_cast<int>(emi));
}

void oSparkleshot::draw() {
    draw_sprite_ext(sprite_index, static_cast<int>(image_index), x, y, image_xscale, image_yscale,
                    image_angle, c_white, 1);
}

static KindRegistration<oSparkleshot> reg("oSparkleshot", [](KindBuilder<oSparkleshot>& k) {
    k.var("dirx", &oSparkleshot::dirx);
    k.var("diry", &oSparkleshot::diry);
    k.var("movespeed", &oSparkleshot::movespeed);
    k.var("emi", &oSparkleshot::emi);
    k.var("sndL", &oSparkleshot::sndL);
});

} // namespace kv
