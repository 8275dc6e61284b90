#include "hero/hero_needs.h"

#include "enemies/dark_kavlin.h"
#include "engine/runner/world.h"

namespace kv {

int dark_double_kind() {
    return kind_of<oDarkKavlin>();
}

void bring_dark_double(float x, float y) {
    if (auto* dark = instance_create_layer<oDarkKavlin>(x, y, "Instances")) dark->past = 1;
}

} // namespace kv
