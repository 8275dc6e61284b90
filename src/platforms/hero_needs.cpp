/*
 * Supplies the functions behind the hooks make_paint_platform and plant_lily, each creating its
 * platform on the "Instances" layer; static objects hand them over.
 */
#include "hero/hero_needs.h"

#include "engine/runner/world.h"
#include "platforms/moving_parent.h"
#include "platforms/paint_platform.h"
#include "platforms/planted_lily.h"
#include "platforms/vine.h"

namespace kv {

namespace {

void paint_platform_at(double x, double y, double colour) {
    auto* plat = instance_create_layer<oPaintplatform>(static_cast<float>(x), static_cast<float>(y),
                                                       "Instances");
    // The colour is written only after creation has returned, and skipped when no instance came
    // back.
    if (plat) plat->col = colour;
}

void plant_lily_at(double x, double y) {
    instance_create_layer<oPlantedLily>(static_cast<float>(x), static_cast<float>(y), "Instances");
}

const HookSetting set_paint_platform(make_paint_platform, paint_platform_at);
const HookSetting set_plant_lily(plant_lily, plant_lily_at);

} // namespace

} // namespace kv
