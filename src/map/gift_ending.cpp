/*
 * Plays the ending as a chain of alarms: a stage re-arms its own alarm each step until its value
 * reaches a limit, then arms what follows. Alarm 0 hands over to alarms 1 and 2, which run side by
 * side, one closing the disc and one fading the picture; alarm 2 then starts the fireworks on
 * alarm 3 and the countdown to black on alarm 4. step() and draw() work from the values the alarms
 * leave behind. The progress globals are written in create(), so they do not wait for the
 * sequence.
 */
#include "map/gift_ending.h"

#include "core/globals.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "map/map_land.h"
#include "save/best_times.h"
#include "story/transition.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

// At 0.1 a step, 600 steps bring the disc to a radius of about 60 before its growth slows.
constexpr int kGiftTime = 600;
constexpr double kGrowth = 0.1, kGrowthSlowing = 0.01;
constexpr double kClosing = 0.1, kClosingFastest = -2;
constexpr int kClosingDelay = 60;
constexpr float kFadeStep = 0.002f;
constexpr int kFireworkInterval = 15;
constexpr int kFireworksTime = 850;
constexpr double kBlackStep = 0.01;
constexpr int kCliffLevel = 28, kFinalLevel = 29;
constexpr size_t kSavedWorldMilestone = 8;
constexpr double kMapX = 55, kMapY = 119; // where the map hero stands on the next visit
// Paired by index with kLaunchY: entry 0 is the point (72, 229).
constexpr std::array<double, 7> kLaunchX = {72, 168, 200, 301, 334, 410, 332};
constexpr std::array<double, 7> kLaunchY = {229, 192, 123, 165, 241, 83, 84};
constexpr int kSprSparkle = spr_spark;
constexpr double kSparkleDepth = -7;

constexpr double kRocketRise = -3, kRocketSlowing = 0.05;
constexpr int kSprBurst = spr_fx_sparkle;
constexpr double kBurstDepth = 1;
constexpr int kBurstParticles = 8;
constexpr double kBurstSpeed = 2;

} // namespace

void oMap_gift_ending::create() {
    image_speed = 0;
    image_index = 1;
    growspeed = kGrowth;
    // Looped, so it sounds until alarm 0 stops it.
    audio_play_sound(snd_rumble, 1, true);
    alarm[0] = kGiftTime;
    back_id = layer_background_get_id(layer_get_id("Background2"));
    // The room shows the map's picture and its dark twin, whose land is painted for the map
    // room's nodes; this room holds none of them.
    make_map_land_as_the_map_room_lays_it();

    // The game is won; the slot's file gets it with the next save.
    global.levelcompleted[kCliffLevel] = 1;
    global.levelcompleted[kFinalLevel] = 1;
    save_leveltime(kFinalLevel);
    if (real_eq(global.milestone[kSavedWorldMilestone], 0))
        global.milestone[kSavedWorldMilestone] = 1;
    // The map room tests gamecompleted before chaosevent, so the next visit sets up neither the
    // villain nor the dark map.
    global.chaosevent = kLastChaosEvent;
    global.gamecompleted = 1;
    global.mapx = kMapX;
    global.mapy = kMapY;

    fx = kLaunchX;
    fy = kLaunchY;
}

void oMap_gift_ending::step() {
    circlesize += growspeed;
    // growspeed stays negative once the disc has closed, so the radius drops below 0 again on each
    // later step; it is put back to 0 each time, and the flag keeps the sound to one playing.
    if (real_lt(circlesize, 0)) {
        circlesize = 0;
        if (!flag(sound)) {
            sound = 1;
            audio_play_sound(snd_ting0, 1, false);
        }
    }
    if (flag(show)) {
        auto* e = instance_create_layer<oEffect>(x, y, "Instances");
        e->sprite_index = kSprSparkle;
        e->depth = kSparkleDepth;
        e->direction = static_cast<float>(random_range(0, 360));
        e->speed = static_cast<float>(random_range(2, 3));
    }
}

void oMap_gift_ending::alarm0() {
    // From 0.1 down by 0.01 a step: ten steps until the growth counts as 0 and the disc stands
    // still.
    if (real_gt(growspeed, 0)) {
        growspeed -= kGrowthSlowing;
        alarm[0] = 1;
        return;
    }
    show = 0;
    audio_stop_sound(snd_rumble);
    // The disc holds its size for 60 steps, while the picture's fade starts on the next one.
    alarm[1] = kClosingDelay;
    alarm[2] = 1;
}

void oMap_gift_ending::alarm1() {
    // Twenty steps take the speed from 0 to -2; after that the alarm rests and step() goes on
    // shrinking the disc by 2 a step.
    if (real_gt(growspeed, kClosingFastest)) {
        growspeed -= kClosing;
        alarm[1] = 1;
    }
}

// A missing "Background2" reads as transparent: straight to the music and the fireworks.
void oMap_gift_ending::alarm2() {
    const int element = static_cast<int>(back_id);
    const float a = layer_background_get_alpha(element);
    if (real_le(a, 0)) {
        audio_play_sound(snd_gift_ending_fireworks, 1, false);
        alarm[3] = 1;
        alarm[4] = kFireworksTime;
        return;
    }
    // From full opacity the fade takes about 500 steps.
    layer_background_alpha(element, a - kFadeStep);
    alarm[2] = 1;
}

void oMap_gift_ending::alarm3() {
    // An index from 0 to 6, one for each launch point.
    const size_t i = static_cast<size_t>(irandom(6));
    instance_create_layer<oMap_firework>(static_cast<float>(fx[i]), static_cast<float>(fy[i]),
                                         "Instances");
    // Nothing here stops this alarm, so rockets still rise during the final fade.
    alarm[3] = kFireworkInterval;
}

void oMap_gift_ending::alarm4() {
    // A hundred steps of 0.01; the alarm is then left unset, so the transition is asked for once.
    if (real_lt(blackAlpha, 1)) {
        blackAlpha += kBlackStep;
        alarm[4] = 1;
        return;
    }
    transition_in(rooms::Ending2);
}

void oMap_gift_ending::draw() {
    draw_set_colour(c_white);
    // The order matters: the disc must cover the gift, and the final black must cover both.
    if (flag(show)) draw_self();
    draw_set_colour(0);
    draw_circle(x, y, static_cast<float>(circlesize), false);
    draw_set_alpha(static_cast<float>(blackAlpha));
    draw_rectangle(0, 0, static_cast<float>(room_width()), static_cast<float>(room_height()),
                   false);
    // The alpha is drawing state that outlasts this call; left at blackAlpha, it would fade what
    // is drawn next.
    draw_set_alpha(1);
}

void oMap_firework::create() {
    image_speed = 0;
    image_index = 0;
    // Slowing by 0.05 a step from 3, the rocket climbs about 90 pixels before it bursts.
    vspeed = static_cast<float>(kRocketRise);
    hspeed = static_cast<float>(random_range(-1, 1));
    col = choose<double>(
        {255, 65535, 16776960, 65280, 16711935}); // red, yellow, cyan, green, magenta
}

// The rocket's speed is single precision: after 60 additions it lies about 2e-6 from 0, which
// counts as 0, so it bursts on its 60th step.
void oMap_firework::step() {
    vspeed += static_cast<float>(kRocketSlowing);
    if (!real_eq(vspeed, 0)) return;
    for (int i = 0; i < kBurstParticles; ++i) {
        auto* e = instance_create_layer<oEffect>(x, y, "Instances");
        e->sprite_index = kSprBurst;
        e->depth = kBurstDepth;
        // Eight steps of 45 degrees, 0 to 315, spread the particles evenly round the circle.
        e->direction = static_cast<float>(i * 45);
        e->speed = static_cast<float>(kBurstSpeed);
        e->image_blend = static_cast<int>(col);
    }
    instance_destroy();
}

static KindRegistration<oMap_gift_ending>
    reg_gift("oMap_gift_ending", [](KindBuilder<oMap_gift_ending>& k) {
        k.makes<oMap_firework>();
        k.var("show", &oMap_gift_ending::show)
            .var("circlesize", &oMap_gift_ending::circlesize)
            .var("growspeed", &oMap_gift_ending::growspeed)
            .var("sound", &oMap_gift_ending::sound)
            .var("blackAlpha", &oMap_gift_ending::blackAlpha)
            .var("back_id", &oMap_gift_ending::back_id);
    });

static KindRegistration<oMap_firework> reg_firework("oMap_firework",
                                                    [](KindBuilder<oMap_firework>& k) {
                                                        k.var("col", &oMap_firework::col);
                                                    });

} // namespace kv
