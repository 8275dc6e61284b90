/*
 * Raises a spinning piece that grows until alarm 0 clears `up`, then shrinks it ten times as fast
 * until its width is used up and a burst effect takes its place.
 */
#include "items/present_medallion.h"

#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kSprSparkle = spr_fx_burst;
constexpr int kPieceGrowTime = 120;
} // namespace

void oMedallionpiece::create() {
    vspeed = -0.75f;
    image_speed = 0;
    image_index = 1;
    // Sets the peak size: 120 steps of 0.01 add about 1.2, so a piece starting at scale 1 reaches
    // about 2.2 and then needs about 22 steps to shrink away.
    alarm[0] = kPieceGrowTime;
}

void oMedallionpiece::alarm0() {
    up = 0;
}

void oMedallionpiece::step() {
    image_angle += 10;
    if (flag(up)) {
        image_xscale += 0.01f;
        image_yscale += 0.01f;
    } else {
        image_xscale -= 0.1f;
        image_yscale -= 0.1f;
        if (real_le(image_xscale, 0)) {
            effect(x, y, kSprSparkle, -8, 1);
            instance_destroy();
        }
    }
}

static KindRegistration<oMedallionpiece> reg_piece("oMedallionpiece",
                                                   [](KindBuilder<oMedallionpiece>& k) {
                                                       k.var("up", &oMedallionpiece::up);
                                                   });

} // namespace kv
