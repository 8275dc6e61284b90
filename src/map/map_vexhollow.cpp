/*
 * Runs the scene that turns the world map dark, as a chain of alarms on one instance. The step
 * event flies the figure to its target and, on arrival, hides it but keeps it alive, because its
 * alarms carry the rest. Alarm 0 repeats until the fade is full and then sets alarm 2, while alarm
 * 1 keeps the quake going beside it. Alarm 2 ends the quake and sets alarm 3, which releases the
 * hero. The gifts are shaken and changed from here as well.
 */
#include "map/map_vexhollow.h"

#include "core/controller.h"
#include "core/globals.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "map/map_gift.h"
#include "map/map_player.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr double kDepth = -11;
constexpr double kTargetX = 55, kTargetY = 119;
constexpr double kFlightSpeed = 1;
// Wider than one step of flight, so the figure cannot jump over the target. From (336, 95) the way
// is about 282 pixels, so it arrives after some 281 steps.
constexpr double kArrivalDistance = 2;
// From alpha 0 the fade takes about 500 steps, one rise for each run of alarm 0.
constexpr float kFadeStep = 0.002f;
constexpr float kLayerRest = 48;
constexpr int kQuakeInterval = 2;
constexpr int kAfterFade = 100;  // from the end of the fade to the end of the quake
constexpr int kAfterQuake = 100; // from the end of the quake to the release
constexpr int kGiftSparkleDelay = 10;
constexpr int kDarkMapMusic = mus_dark_map;
constexpr int kDarkMusicSlot = 2;
constexpr int kSprGiftBurst = spr_fx_map_gift_sparkle;
constexpr double kTrailDepth = -12;
constexpr int kQuakeParticles = 4;
constexpr int kGiftBurstParticles = 30;

// A drifting particle at the figure's place.
void particle(const Instance& self, int sprite, double depth, double hspeed, double vspeed) {
    auto* e = instance_create_layer<oEffect>(self.x, self.y, "Instances");
    e->sprite_index = sprite;
    e->depth = depth;
    e->hspeed = static_cast<float>(hspeed);
    e->vspeed = static_cast<float>(vspeed);
}

} // namespace

void oMap_vexhollow::create() {
    move_towards_point(kTargetX, kTargetY, kFlightSpeed);
    back_id = layer_background_get_id(layer_get_id("Background2"));
    map1 = layer_get_id("Background");
    map2 = layer_get_id("Background2");
}

void oMap_vexhollow::step() {
    // The `done` test lets this block run once; without it the hidden figure, resting on the
    // target, would start the looped rumble again in each step.
    if (point_distance(x, y, kTargetX, kTargetY) < kArrivalDistance && !flag(done)) {
        audio_play_sound(snd_rumble, 1, true);
        done = 1;
        visible = false;
        speed = 0;
        x = static_cast<float>(kTargetX);
        y = static_cast<float>(kTargetY);
        alarm[0] = 1;
        shake = 1;
        alarm[1] = kQuakeInterval;
        for (oMap_gift* gift : with<oMap_gift>())
            gift->alarm[0] = kGiftSparkleDelay;
    }
    if (!flag(done))
        particle(*this, spr_trail, kTrailDepth, random_range(0, 1), random_range(-1, 1));
}

void oMap_vexhollow::alarm0() {
    const int element = static_cast<int>(back_id);
    // Without the dark picture the fade could never end, and the map would stay held and
    // unsaved for the whole visit: the fade counts as done.
    const bool missing = element < 0;
    if (missing)
        show_debug_message("The map room has no \"Background2\" background: the dark map's fade "
                           "counts as done");
    // A missing element is not asked for its alpha; the 1 used in its place goes straight past the
    // fade to the music and the lasting state.
    const float a = missing ? 1 : layer_background_get_alpha(element);
    if (real_lt(a, 1)) {
        layer_background_alpha(element, a + kFadeStep);
        alarm[0] = 1;
        return;
    }
    for (GameController* game : with<GameController>()) {
        game->music[kDarkMusicSlot] = kDarkMapMusic;
        audio_play_sound(game->music[kDarkMusicSlot], 1, true);
    }
    global.chaosevent = 2;
    alarm[2] = kAfterFade;
}

void oMap_vexhollow::alarm1() {
    // The sign flips at each run, so from 1 the layers go to 47, then 49, and so on about their
    // rest at 48.
    shake = -shake;
    layer_y(static_cast<int>(map1), kLayerRest + static_cast<float>(shake));
    layer_y(static_cast<int>(map2), kLayerRest + static_cast<float>(shake));
    if (const oMap_gift* first_gift = first<oMap_gift>()) {
        const float rest = first_gift->ystart;
        for (oMap_gift* gift : with<oMap_gift>())
            gift->y = rest + static_cast<float>(shake);
    }
    for (int i = 0; i < kQuakeParticles; ++i)
        particle(*this, spr_trail, kTrailDepth, random_range(-3, 3), random_range(-3, 3));
    alarm[1] = kQuakeInterval;
}

void oMap_vexhollow::alarm2() {
    audio_stop_sound(snd_rumble);
    // Alarm 1 sets itself again each time it runs, so it must be switched off here or the layers
    // would go on shaking after being put back.
    alarm[1] = -1;
    shake = 0;
    layer_y(static_cast<int>(map1), kLayerRest);
    layer_y(static_cast<int>(map2), kLayerRest);
    for (oMap_gift* gift : with<oMap_gift>()) {
        gift->y = gift->ystart;
        gift->image_index = 1;
        gift->alarm[0] = -1;
        for (int i = 0; i < kGiftBurstParticles; ++i)
            particle(*gift, kSprGiftBurst, kDepth, random_range(-2, 2), random_range(-2, 2));
    }
    alarm[3] = kAfterQuake;
}

void oMap_vexhollow::alarm3() {
    // The map's nodes ignore the hero while `chaos` is set, so this is what lets him be stopped
    // and steered again.
    if (oMapPlayer* hero = first<oMapPlayer>()) hero->chaos = 0;
}

// The trail it leaves from its first step, and the sparkles the gift bursts into at the quake's
// end.
static void event_pictures() {
    sprite_art_make(spr_trail);
    sprite_art_make(kSprGiftBurst);
}

static KindRegistration<oMap_vexhollow> reg("oMap_vexhollow", [](KindBuilder<oMap_vexhollow>& k) {
    k.pictures(event_pictures);
    k.var("done", &oMap_vexhollow::done)
        .var("shake", &oMap_vexhollow::shake)
        .var("back_id", &oMap_vexhollow::back_id)
        .var("map1", &oMap_vexhollow::map1)
        .var("map2", &oMap_vexhollow::map2);
});

} // namespace kv
