#include "level/furniture.h"

#include "engine/kind.h"
#include "engine/world.h"

namespace kv {

namespace {
KindRegistration<oPinkring> reg_pinkring("oPinkring",
                                       [](KindBuilder<oPinkring>& k) { k.var("active", &oPinkring::active); });
KindRegistration<oPinkring_sick, oPinkring> reg_pinkring_sick("oPinkring_sick");
KindRegistration<oFullRing> reg_fullring("oFullRing");
KindRegistration<oGlimmet> reg_glimmet("oGlimmet");

constexpr double kGlimmetGravity = 0.1;
}  // namespace

RingSwing* ring_swing(int id) {
    if (auto* r = instance_find<oPinkring>(id)) return r;
    if (auto* r = instance_find<oFullRing>(id)) return r;
    return nullptr;
}

void oGlimmet::create() {
    depth = -17;
    vspeed = static_cast<float>(random_range(-5, -3));
    gravity = static_cast<float>(kGlimmetGravity);
}

}  // namespace kv
