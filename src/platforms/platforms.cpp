#include "platforms/platforms.h"

#include "engine/kind.h"
#include "engine/world.h"

namespace kv {

namespace {
KindRegistration<oPlantedLily, oBlockHalf> reg_lily("oPlantedLily");
KindRegistration<oPaintplatform, oBlockHalf> reg_paint("oPaintplatform", [](KindBuilder<oPaintplatform>& k) {
    k.var("col", &oPaintplatform::col);
});
KindRegistration<oBlockVine> reg_vine("oBlockVine");

constexpr int kPaintLasts = 360;
constexpr float kPaintShrink = 0.1f;
}  // namespace

void oPaintplatform::create() {
    col = 0;
    image_xscale = 1;
    image_yscale = 1;
    image_index = static_cast<float>(irandom(image_number() - 1));
    depth = 5;
    alarm[0] = kPaintLasts;
}

void oPaintplatform::alarm0() { shrinking_ = true; }

void oPaintplatform::step() {
    if (!shrinking_) return;
    image_xscale -= kPaintShrink;
    image_yscale -= kPaintShrink;
    if (image_xscale <= 0) instance_destroy();
}

}  // namespace kv
