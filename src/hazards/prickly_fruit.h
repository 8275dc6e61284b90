// The hanging prickly fruits: one that hangs still and one swinging on a vine.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oFist;

class oPricklyfruit : public Instance {
  public:
    void create() override;
    void step() override;
    void on_fist(oFist& f);
};

// A fruit on a 64-pixel vine from its start point, swinging once the camera has come near.
class oPricklySwing : public Instance {
  public:
    double t = 80; // swing angle in degrees, 0 straight below the anchor, positive right
    double tp = 0; // degrees per step
    double active = 0;
    double sndVine = -1;
    void create() override;
    void step() override;
    void draw() override;
    void room_start() override;
    void on_fist(oFist& f);
};

} // namespace kv
