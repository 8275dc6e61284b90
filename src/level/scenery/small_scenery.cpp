/*
 * Drives small decorations through the engine's events, mostly with alarms as clocks. The pipe
 * drips ink that falls until it leaves the room or the view, and the blower sends out puffs of
 * bubbles that rise, slow down and pop. The eyes work out their pupils afresh at each draw from
 * the hero's position, and the house light reverses its fade at either end.
 */
#include "level/scenery/small_scenery.h"

#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr int kDripPeriod = 180;
constexpr double kBubbleFrame = 31;
constexpr int kPuff = 10, kBubbleGap = 2;
constexpr int kPupilFrame = 3;
constexpr int kSprGlint = spr_fx_wisp, kGlintPeriod = 60;
constexpr double kFade = 0.05;

void random_frame(Instance& self) {
    self.image_index = static_cast<float>(irandom(self.image_number()));
}
} // namespace

void oScenInkpipe::create() {
    image_speed = 0;
    // A random first wait keeps pipes created together from dripping in step; the later waits are
    // fixed.
    alarm[0] = static_cast<int>(irandom_range(1, 100));
}

void oScenInkpipe::alarm0() {
    instance_create_layer<oScenInkdrop>(x, y, "Instances");
    alarm[0] = kDripPeriod;
}

void oScenInkdrop::create() {
    gravity = 0.2f;
}

void oScenInkdrop::outside_room() {
    instance_destroy();
}
void oScenInkdrop::outside_view() {
    instance_destroy();
}

void oBubbleblower::create() {
    random_frame(*this);
    bubbles = kPuff;
}

void oBubbleblower::step() {
    // The animation frame starts the puff. Should the frame come round during a puff, the next
    // bubble is only hurried, since the count left is not touched.
    if (real_eq(image_index, kBubbleFrame)) alarm[0] = 1;
}

void oBubbleblower::alarm0() {
    if (bubbles > 0) {
        bubbles -= 1;
        instance_create_layer<oScenBubbles>(x, y, "Instances")->hspeed =
            static_cast<float>(random_range(-3, -1));
        alarm[0] = kBubbleGap;
    } else {
        // The eleventh ring lands here: it refills the count and leaves the alarm unset, so the
        // blower rests until its frame returns.
        bubbles = kPuff;
    }
}

void oScenBubbles::create() {
    random_frame(*this);
    image_speed = 0;
    // Negative gravity makes the bubble rise.
    gravity = static_cast<float>(random_range(-0.01, -0.1));
    alarm[0] = static_cast<int>(random_range(125, 200));
}

void oScenBubbles::step() {
    // Past half a pixel per step the rise snaps to 1 and is held there, so gravity cannot speed it
    // up further.
    if (real_lt(vspeed, -0.5)) vspeed = -1;
    // The sideways push dies away: an hspeed of -2 is used up in about 40 steps.
    if (real_lt(hspeed, 0)) hspeed += 0.05f;
}

void oScenBubbles::alarm0() {
    sprite_set_framed(*this, spr_fx_pop, 0);
    image_speed = 1;
}

void oScenBubbles::animation_end() {
    // Only the end of the pop removes the bubble, not that of its floating sprite.
    if (sprite_index == spr_fx_pop) instance_destroy();
}

void oScenEyes::create() {
    image_speed = 0;
    image_index = 0;
}

void oScenEyes::draw() {
    draw_sprite(sprite_index, static_cast<int>(image_index), x, y);
    const oPlayer* hero = first<oPlayer>();
    auto pupil = [](double px, double py) {
        draw_sprite(spr_pupil, kPupilFrame, static_cast<float>(round(px)),
                    static_cast<float>(round(py)));
    };
    if (real_eq(image_index, 0)) {
        if (hero) {
            const double d = point_direction(x - 12, y, hero->x, hero->y - 24);
            // The pupil sits on a circle of radius 7 around x - 19. With the hero level on the
            // right, d is 0 and it lands at x - 12, its place when there is no hero.
            pupil(x - 19 + lengthdir_x(7, d), y - 1 + lengthdir_y(7, d));
        } else {
            pupil(x - 12, y - 1);
        }
    }
    if (real_eq(image_index, 0) || real_eq(image_index, 1)) {
        if (hero) {
            const double d = point_direction(x + 13, y, hero->x, hero->y - 24);
            pupil(x + 13 + lengthdir_x(8, d), y + lengthdir_y(8, d));
        } else {
            pupil(x + 13, y);
        }
    }
}

void oScenHouselights::create() {
    alarm[0] = kGlintPeriod;
    change = -kFade;
}

void oScenHouselights::alarm0() {
    effect(x, y - 8, kSprGlint, 5, 1);
    alarm[0] = kGlintPeriod;
}

void oScenHouselights::step() {
    image_alpha = static_cast<float>(image_alpha + change);
    // The sign turns only at the ends, so a fade from 1 to 0 at 0.05 a step takes about 20 steps.
    if (real_le(image_alpha, 0)) change = kFade;
    if (real_ge(image_alpha, 1)) change = -kFade;
}

namespace {
KindRegistration<oScenInkpipe> reg_pipe("oScenInkpipe");
KindRegistration<oScenInkdrop> reg_drop("oScenInkdrop");
KindRegistration<oBubbleblower> reg_blower("oBubbleblower", [](KindBuilder<oBubbleblower>& k) {
    k.var("bubbles", &oBubbleblower::bubbles);
});
KindRegistration<oScenBubbles> reg_bubbles("oScenBubbles");
KindRegistration<oScenEyes> reg_eyes("oScenEyes");
KindRegistration<oScenHouselights> reg_lights("oScenHouselights",
                                              [](KindBuilder<oScenHouselights>& k) {
                                                  k.var("change", &oScenHouselights::change);
                                              });
} // namespace

} // namespace kv
