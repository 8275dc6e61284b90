// Light Pims, cave butterflies and light bulbs. So far only what the darkness layer reads: the
// kinds, and the hue of the Pims' and butterflies' light.
#pragma once

#include "engine/instance.h"

namespace kv {

// A light whose hue (0 to 255) the darkness layer takes.
class HuedLight : public Instance {
public:
    double hue2 = 127;
    void create() override;
};

class oButterflyCave : public HuedLight {};
class oLightPim : public HuedLight {};

class oLightbulb : public Instance {};
class oLightbulb2 : public Instance {};  // gives no light

}  // namespace kv
