/*
 * Registers the light kinds, exposing a hue only for butterflies and Pims.
 */
#include "level/light_scenery.h"

#include "engine/kind.h"

namespace kv {

void HuedLight::create() { hue2 = 127; }

template <class T> void register_hue(KindBuilder<T>& k) {
    // The member belongs to the base class, so its pointer is cast to the registered kind.
    k.var("hue2", static_cast<double T::*>(&HuedLight::hue2));
}

static KindRegistration<oButterflyCave> reg_butterfly("oButterflyCave", register_hue<oButterflyCave>);
static KindRegistration<oLightPim> reg_pim("oLightPim", register_hue<oLightPim>);
static KindRegistration<oLightbulb> reg_bulb("oLightbulb");
static KindRegistration<oLightbulb2> reg_bulb2("oLightbulb2");

}  // namespace kv
