/*
 * Registers, as the program starts, a hook that creates an oDarkKavlin at a given point with past
 * set.
 */
#include "hero/hero_needs.h"

#include "enemies/dark_kavlin.h"
#include "engine/runner/world.h"

namespace kv {

namespace {

void bring_dark_double_at(float x, float y) {
    if (auto* dark = instance_create_layer<oDarkKavlin>(x, y, "Instances")) dark->past = 1;
}

const HookSetting set_dark_double(bring_dark_double, bring_dark_double_at);

} // namespace

} // namespace kv
