/*
 * Registers the torch and the door frame, whose animation stops without touching its image_index.
 */
#include "level/scenery_props.h"

#include "engine/kind.h"

namespace kv {

void oDoorframe::create() {
    image_speed = 0;
    depth = -16;
}

static KindRegistration<oTorch> reg_torch("oTorch");
static KindRegistration<oDoorframe> reg_doorframe("oDoorframe");

}  // namespace kv
