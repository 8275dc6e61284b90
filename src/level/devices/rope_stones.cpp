/*
 * A hero hovering under a rope wears its hp down until it snaps, and each snap raises `stop` on
 * the flat stones. While `stop` is below 2, a flat stone sinks and moves every rope stone by the
 * same amount, so the cutting zones go down with it. From 2 on it stays where it is and gives the
 * water a downward speed instead.
 */
#include "level/devices/rope_stones.h"

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/liquids/liquids.h"

namespace kv {

namespace {
constexpr int kSprFibres = spr_fx_wisp;
constexpr int kSndGrind = snd_rumble;
constexpr double kCutStep = 0.2;
constexpr double kZoneTop = 48, kZoneBottom = 110, kZoneHalf = 16, kHeroReach = 48;
constexpr double kSinkGain = 0.01, kSinkMax = 0.6;
constexpr double kRopesToStop = 2;
constexpr int kSparkSteps = 20;
constexpr double kSparkReach = 117, kSparkLast = 3, kSparkStep = 0.5;
constexpr double kSqueezeBelow = 52, kUnderside = 4;
} // namespace

void oRopestone::create() {
    image_speed = 0;
    image_index = 0;
}

void oRopestone::step() {
    const oPlayer* p = first<oPlayer>();
    if (!p || cut > 0.5) return;
    // The point tested lies 48 above the hero's y. For a rope at y 100 it must be between 148 and
    // 210, so the hero's y between 196 and 258.
    const double h = p->y - kHeroReach;
    if (!(h >= y + kZoneTop && h <= y + kZoneBottom && p->x >= x - kZoneHalf &&
          p->x <= x + kZoneHalf && p->heli > 0.5))
        return;
    // Fibres fly every other tenth of a second.
    if (static_cast<long long>(round(current_time() / 100)) % 2 == 0)
        effect(p->x + random_range(-16, 16), h, kSprFibres, -10, 1);
    if (!audio_is_playing(snd_rope_stones_fray)) audio_play_sound(snd_rope_stones_fray, 1, false);
    // At 0.2 a step the marks 75, 50, 30 and 0 come after 125, 250, 350 and 500 steps of cutting.
    // Steps of 0.2 are not exact in binary, so a plain == could miss them. Leaving the zone keeps
    // the hp reached.
    if (real_gt(hp, 0)) hp -= kCutStep;
    if (real_eq(hp, 75)) image_index = 1;
    if (real_eq(hp, 50)) image_index = 2;
    if (real_eq(hp, 30)) image_speed = 1;
    if (real_le(hp, 0)) {
        sprite_index = spr_rope_stones_stub;
        image_speed = 0;
        image_index = 0;
        // From now on step returns at its top, so the snap happens once.
        cut = 1;
        instance_create_layer<oRopestoneDone>(x, y, "Instances");
        global.gendoor = gen;
        if (const oFlatstoneFlood* first_stone = first<oFlatstoneFlood>()) {
            // The new count is read once and then written to every flat stone, so they all agree.
            const double counted = first_stone->stop + 1;
            for (oFlatstoneFlood* f : with<oFlatstoneFlood>())
                f->stop = counted;
        }
    }
}

void oRopestone::animation_end() {
    image_speed = 0;
    // Holds the last frame, counted from 0, once the animation started at hp 30 has run through.
    image_index = static_cast<float>(image_number() - 1);
}

void oRopestone::room_start() {
    sprite_art_make(spr_rope_parts);
}

void oRopestone::draw() {
    const char* anim = sprite_index == spr_rope_stones_rope   ? "anim_rope"
                       : sprite_index == spr_rope_stones_stub ? "anim_rope_stub"
                                                              : nullptr;
    if (!anim) return;
    anim_draw_self(anim, *this, spr_rope_parts, 1);
}

void oFlatstoneFlood::create() {
    alarm[0] = kSparkSteps;
}

void oFlatstoneFlood::alarm0() {
    // The alarm is not set again after the second cut, which ends the fibres for good.
    if (stop >= kRopesToStop) return;
    alarm[0] = kSparkSteps;
    effect(x - kSparkReach, y, kSprFibres, -14, 1);
    effect(x + kSparkReach, y + 10, kSprFibres, -14, 1);
}

void oFlatstoneFlood::step() {
    const bool sinking = stop < kRopesToStop;
    if (sinking) {
        // The stone takes about 60 steps to reach its full speed of 0.6.
        if (real_lt(yspeed, kSinkMax)) yspeed += kSinkGain;
        y += static_cast<float>(yspeed);
        for (oRopestone* r : with<oRopestone>())
            r->y += static_cast<float>(yspeed);
    } else {
        for (oWater* w : with<oWater>())
            w->yspeed = 1;
        if (audio_is_playing(kSndGrind)) audio_stop_sound(kSndGrind);
    }
    if (sinking && !audio_is_playing(kSndGrind)) audio_play_sound(kSndGrind, 1, false);
    // A hero come up against the underside is pushed below it and loses its ledge.
    if (oPlayer* h = first<oPlayer>();
        h && h->y - 48 < y + kUnderside && h->x > bbox_left() && h->x < bbox_right()) {
        for (oPlayer* p : with<oPlayer>()) {
            // The test above amounts to hero y < stone y + 52, and this puts the hero exactly on
            // that limit: with the stone at 200, a hero at 251 moves to 252.
            p->y = static_cast<float>(y + kSqueezeBelow);
            p->yspeed = 1;
        }
        if (h->ledge > 0.5) {
            h->ledge = 0;
            h->alarm[4] = 10;
        }
    }
    // Halves are exact, so the counter meets 3 and wraps. The cast in draw shows frames 0, 1 and 2
    // for two steps each and 3 for one.
    if (real_eq(sparkframe, kSparkLast))
        sparkframe = 0;
    else
        sparkframe += kSparkStep;
}

void oFlatstoneFlood::draw() {
    draw_self();
    draw_sprite_ext(spr_holder, 1, x - 51, y - 14, -1, 1, 0, c_white, 1);
    draw_sprite(spr_holder, 1, x + 61, y - 3);
    if (stop < kRopesToStop) {
        draw_sprite_ext(spr_fx_sparks, static_cast<int>(sparkframe),
                        static_cast<float>(x - kSparkReach), y, 1, 1, 0, c_white, 1);
        draw_sprite_ext(spr_fx_sparks, static_cast<int>(sparkframe),
                        static_cast<float>(x + kSparkReach), y + 10, -1, 1, 0, c_white, 1);
    }
}

static KindRegistration<oRopestone> reg_rope("oRopestone", [](KindBuilder<oRopestone>& k) {
    k.var("hp", &oRopestone::hp).var("cut", &oRopestone::cut).var("gen", &oRopestone::gen);
});
static KindRegistration<oFlatstoneFlood>
    reg_flat("oFlatstoneFlood", [](KindBuilder<oFlatstoneFlood>& k) {
        k.var("yspeed", &oFlatstoneFlood::yspeed)
            .var("stop", &oFlatstoneFlood::stop)
            .var("sparkframe", &oFlatstoneFlood::sparkframe);
    });

} // namespace kv
