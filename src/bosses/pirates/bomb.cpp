// The pirates' bomb.
#include <cmath>

#include "bosses/pirates/pirate_rules.h"
#include "bosses/pirates/pirates.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

using namespace pirates;

namespace {
constexpr double kFallTop = 4;
constexpr TileValue kBounceTile = tile_solid; // only the plain solid tile bounces it
constexpr double kBottom = 8;                 // its bottom, below its centre
constexpr double kFriction = 0.25;

KindRegistration<oBomb> reg("oBomb", [](KindBuilder<oBomb>& k) {
    k.var("xspeed", &oBomb::xspeed);
    k.var("yspeed", &oBomb::yspeed);
    k.var("grav", &oBomb::grav);
    k.var("bounceHeight", &oBomb::bounceHeight);
});
} // namespace

void oBomb::explode() {
    effect(x, y, spr_fx_blast, kSparkDepth, 1);
    sound_here(snd_bomb_blast, x, y, false, 1);
}

void oBomb::step() {
    // The limit is tested before adding, so yspeed can end up to one grav above 4.
    if (real_le(yspeed, kFallTop)) yspeed += grav;
    // The test for falling keeps a bomb that has just rebounded from being caught by the same
    // floor again.
    if (tile_at(x, y + kBottom, TileKind(kBounceTile)) && real_ge(yspeed, 0) &&
        real_ge(bounceHeight, 1)) {
        // bounceHeight is both the rebound speed and the number of bounces left. From 3 it
        // rebounds at 3, then 2; the third landing brings it to 0 and the bomb explodes in that
        // same step.
        yspeed = -bounceHeight;
        bounceHeight -= 1;
        if (real_gt(xspeed, 0)) {
            xspeed -= kFriction;
            // Without this stop, a speed smaller than 0.25 would change sign and the bomb would
            // roll back.
            if (real_lt(xspeed, 0)) xspeed = 0;
        }
        if (real_lt(xspeed, 0)) {
            xspeed += kFriction;
            if (real_gt(xspeed, 0)) xspeed = 0;
        }
    }
    // Both tests every step: one bomb may explode on the ground and on the hero at once.
    if (real_eq(bounceHeight, 0)) {
        explode();
        instance_destroy();
    }
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) {
        hurtplayer();
        explode();
        instance_destroy();
    }
    x += static_cast<float>(xspeed);
    // The bomb moves by whole pixels vertically, while yspeed itself keeps its fraction for the
    // next step.
    y += static_cast<float>(round(yspeed));
}

void oBomb::outside_room() {
    instance_destroy();
}

} // namespace kv
