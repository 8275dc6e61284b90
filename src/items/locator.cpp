/*
 * Each step measures the direction and distance from the hero's head to a point just above the
 * target and stores them with a frame number; drawing then places the arrow from those stored
 * values around the hero's current position. Without a hero neither does so, and the arrow waits.
 */
#include "items/locator.h"

#include "core/globals.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"

namespace kv {

namespace {
constexpr double kHead = 24, kTargetAbove = 16;
constexpr double kRadius = 48;
constexpr double kBand = 240; // each 240 pixels farther is one frame less, down to 0
constexpr int kNearest = 4;
} // namespace

void oLocator::step() {
    visible = global.shop_bonuses != 0;
    const oPlayer* h = first<oPlayer>();
    if (!h) return;
    // The target is looked up by id each step, so no pointer outlives it.
    const Instance* t = instance_find(target);
    if (!t) {
        instance_destroy();
        return;
    }
    const double hx = h->x, hy = h->y - kHead, tx = t->x, ty = t->y - kTargetAbove;
    cageAngle = point_direction(hx, hy, tx, ty);
    cageLen = point_distance(hx, hy, tx, ty);
    cageImage = 0;
    // Tries the nearest band first: at distance 500 the limits 240 and 480 fail and 720 holds,
    // giving frame 2. Exactly 240 already gives frame 3, and 960 or more keeps 0.
    for (int band = kNearest; band > 0; --band)
        if (cageLen < kBand * (kNearest + 1 - band)) {
            cageImage = band;
            break;
        }
}

void oLocator::draw() {
    const oPlayer* h = first<oPlayer>();
    if (!h) return;
    // Within 48 pixels the radius shrinks to the distance itself, so the arrow sits on the
    // measured point instead of overshooting it.
    const double r = clamp(cageLen, 0, kRadius);
    draw_sprite_ext(sprite_index, static_cast<int>(cageImage),
                    static_cast<float>(h->x + lengthdir_x(r, cageAngle)),
                    static_cast<float>(h->y - kHead + lengthdir_y(r, cageAngle)), image_xscale,
                    image_yscale, static_cast<float>(cageAngle), c_white, 1);
}

static KindRegistration<oLocator> reg("oLocator", [](KindBuilder<oLocator>& k) {
    k.var("target", &oLocator::target)
        .var("cageAngle", &oLocator::cageAngle)
        .var("cageLen", &oLocator::cageLen)
        .var("cageImage", &oLocator::cageImage);
});

} // namespace kv
