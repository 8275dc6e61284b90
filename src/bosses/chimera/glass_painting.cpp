/*
 * Runs a painting's light through a chain of alarms. The free functions set an alarm in the
 * paintings concerned: alarm 0 re-arms itself through a flicker, while alarm 1 hands over to 2,
 * and 2 to 3, for a glow. Both write `light`, so a starting glow cancels the flicker, and drawing
 * only reads the result.
 */
#include "bosses/chimera/glass_painting.h"

#include "core/boss_difficulty.h"
#include "core/globals.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"

namespace kv {

namespace {

constexpr int kFirstPicture = spr_glasspainting_first,
              kLastPicture = spr_glasspainting_last; // the normal pictures, every other number
constexpr double kFlickerToggles = 10;
constexpr double kGlowStep = 0.05;
constexpr int kGlowHold = 30;
constexpr int kPanes = 4, kLeadLayer = 4, kGlowLayer = 5;
constexpr double kShardGravity = 0.1, kShardSpin = 5;

KindRegistration<oGlasspainting> reg("oGlasspainting", [](KindBuilder<oGlasspainting>& k) {
    k.var("light", &oGlasspainting::light);
    k.var("flashtimer", &oGlasspainting::flashtimer);
    k.var("col", &oGlasspainting::col);
});

// Hard twins sit at odd offsets from the first picture, so offset 2 passes and offset 3 does not;
// this keeps a painting already switched from moving on to the next picture.
bool is_picture(int sprite) {
    return sprite >= kFirstPicture && sprite <= kLastPicture && (sprite - kFirstPicture) % 2 == 0;
}

} // namespace

void oGlasspainting::create() {
    col = c_white;
    flashtimer = kFlickerToggles;
}

void oGlasspainting::room_start() {
    if (harder_fight() && is_picture(sprite_index)) sprite_index = sprite_index + 1;
}

// A glow under way is neither lit nor dark, so a flicker leaves it alone until its own end.
void oGlasspainting::alarm0() {
    if (real_eq(light, 0))
        light = 1;
    else if (real_eq(light, 1))
        light = 0;
    // Started dark with 10 on the timer, ten runs two steps apart switch the light on and off; the
    // eleventh restores the timer and forces the light to 0, whatever the toggle above left.
    if (flashtimer > 0) {
        alarm[0] = 2;
        flashtimer -= 1;
    } else {
        flashtimer = kFlickerToggles;
        light = 0;
    }
}

void oGlasspainting::alarm1() {
    alarm[0] = alarm[2] = alarm[3] = -1;
    light = 0;
    flashtimer = kFlickerToggles;
    alarm[2] = 1;
}

void oGlasspainting::alarm2() {
    // From 0 the rise takes 20 steps of 0.05; then 1 is set exactly and held for 30 steps before
    // the fall.
    if (real_lt(light, 1)) {
        light += kGlowStep;
        alarm[2] = 1;
    } else {
        light = 1;
        alarm[3] = kGlowHold;
    }
}

void oGlasspainting::alarm3() {
    if (real_gt(light, 0)) {
        light -= kGlowStep;
        alarm[3] = 1;
    }
}

void oGlasspainting::alarm4() {
    for (int i = 0; i < kPanes; ++i) {
        auto* shard = instance_create_layer<oFlyPart>(x, y, "Instances");
        shard->sprite_index = sprite_index;
        shard->image_index = static_cast<float>(i);
        shard->image_speed = 0;
        shard->gravity = static_cast<float>(kShardGravity);
        // Takes the sideways speed the shard already has once made, so faster shards turn faster:
        // 2 gives 10, and -2 gives -10.
        shard->rotate = shard->hspeed * kShardSpin;
    }
    instance_destroy();
}

void oGlasspainting::draw() {
    for (int sub = 0; sub <= kLeadLayer; ++sub)
        draw_sprite_ext(sprite_index, sub, x, y, 1, 1, 0, col, 1);
    draw_sprite_ext(sprite_index, kGlowLayer, x, y, 1, 1, 0, col, light);
}

void paintings_flicker(std::span<const PaintingPair> pairs) {
    for (oGlasspainting* p : with<oGlasspainting>())
        for (const PaintingPair& pair : pairs)
            if (pair.holds(p->sprite_index)) p->alarm[0] = 1;
}

void paintings_light(std::span<const PaintingPair> pairs) {
    for (oGlasspainting* p : with<oGlasspainting>())
        for (const PaintingPair& pair : pairs)
            if (pair.holds(p->sprite_index)) p->alarm[1] = 1;
}

void paintings_glow_all() {
    for (oGlasspainting* p : with<oGlasspainting>()) {
        p->light = 0;
        p->alarm[1] = 1;
    }
}

} // namespace kv
