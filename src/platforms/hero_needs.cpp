#include "hero/hero_needs.h"

#include "engine/runner/world.h"
#include "platforms/moving_parent.h"
#include "platforms/paint_platform.h"
#include "platforms/planted_lily.h"
#include "platforms/vine.h"

namespace kv {

int moving_platform_kind() {
    return kind_of<oMovingParent>();
}

int vine_kind() {
    return kind_of<oBlockVine>();
}

void make_paint_platform(double x, double y, double colour) {
    auto* plat = instance_create_layer<oPaintplatform>(static_cast<float>(x), static_cast<float>(y),
                                                       "Instances");
    if (plat) plat->col = colour;
}

void plant_lily(double x, double y) {
    instance_create_layer<oPlantedLily>(static_cast<float>(x), static_cast<float>(y), "Instances");
}

} // namespace kv
