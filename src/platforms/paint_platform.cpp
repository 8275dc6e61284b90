// oPaintplatform: a blob of paint the paint fist leaves over paint tiles. It holds 360 steps,
// then shrinks away in 10; only the drawing shrinks, the collision mask keeps its size.
#include "platforms/paint_platform.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"

namespace kv {

namespace {
constexpr int kHolds = 360;
constexpr double kShrink = 0.1;
} // namespace

static KindRegistration<oPaintplatform, oBlockHalf> reg("oPaintplatform",
                                                        [](KindBuilder<oPaintplatform>& k) {
                                                            k.var("size", &oPaintplatform::size);
                                                            k.var("col", &oPaintplatform::col);
                                                        });

void oPaintplatform::create() {
    oBlockHalf::create();
    alarm[0] = kHolds;
    image_speed = 0;
    image_index = static_cast<float>(irandom(image_number()));
}

void oPaintplatform::alarm0() {
    if (real_gt(size, 0)) {
        size -= kShrink;
        alarm[0] = 1;
    } else {
        instance_destroy();
    }
}

void oPaintplatform::draw() {
    draw_sprite_ext(sprite_index, static_cast<int>(image_index), x, y, static_cast<float>(size),
                    static_cast<float>(size), 0, static_cast<int>(col), 1);
}

} // namespace kv
