// The saxophone boss's kinds that stand so far: its shooting stage (`active` with alarm 0 starts
// its attack cycle) and the harmless good note that a punched bad note turns into.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oBrassoloShoot : public Instance {
public:
    double active = 0;
};

// Floats up and away under its own gravity; the creator gives it `hspeed` and `image_xscale`.
// It touches nothing and goes when it leaves the room.
class oGoodNote : public Instance {
public:
    void create() override;
    void outside_room() override;
    void draw() override;
};

}  // namespace kv
