#include "enemies/trailwardens/trailwarden_plum.h"

#include "enemies/frame_table.h"
#include "enemies/trailwardens/trailwardens.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"

namespace kv {

namespace {
// The rider's drawing offset for each frame of the carrier's animations with the plum.
const std::vector<double> kBob = {0, 1, 1, 1, 1,  0,  -1, -2, -2, -2, -1,
                                  0, 1, 0, 0, -1, -2, -3, -3, -2, -1};
constexpr double kAhead = 12; // the station ahead of the carrier's origin
constexpr double kAbove = 62; // the plum's y above the carrier's
} // namespace

void oTrailwardenPlum::create() {
    oMovingParent::create();
    ydiff = kBob;
}

void oTrailwardenPlum::step() {
    if (auto* carrier = instance_find<oTrailwardenBig>(static_cast<int>(twarden))) {
        // The parent hands the rider the bob at the whole part of `frame`.
        frame = bounded_frame(carrier->image_index, ydiff.size(), "oTrailwardenPlum ydiff");
        const double target = carrier->x + kAhead * carrier->dirx;
        dirx = carrier->dirx;
        movespeed = 1;
        if ((dirx == 1 && x > target) || (dirx == -1 && x < target)) movespeed = 0;
        y = static_cast<float>(carrier->y - kAbove);
    } else {
        instance_destroy();
    }
    oMovingParent::step();
}

static KindRegistration<oTrailwardenPlum, oMovingParent>
    reg("oTrailwardenPlum", [](KindBuilder<oTrailwardenPlum>& k) {
        k.var("twarden", &oTrailwardenPlum::twarden);
        k.var("ice", &oTrailwardenPlum::ice);
        k.template var<std::vector<double>>("ydiff", &oTrailwardenPlum::ydiff);
    });

} // namespace kv
