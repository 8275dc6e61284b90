// Light Pims, cave butterflies and light bulbs: glowing scenery of the dark caves. The Pims and
// the butterflies circle their placed point on a radius that breathes between 8 and 16 while
// their tint runs through the colour wheel; the darkness layer takes the hue of their light from
// `hue2`. The bulbs only start on a random frame; the darkness layer lights the first kind.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class HuedLight : public Instance {
  public:
    double hue = 0;    // the tint's hue, 0 to 255
    double hue2 = 127; // the hue of the light around it
    double t = 0;      // angle on the circle, degrees
    double dir = 1;    // degrees per step, -1 or 1
    double dis = 8;    // radius of the circle

    void create() override;
    void step() override;
    void alarm0() override; // widening
    void alarm1() override; // narrowing
    void draw() override;

  protected:
    virtual double saturation() const { return 200; }
};

class oButterflyCave : public HuedLight {};

// A Pim with flapping wings under its fully saturated body.
class oLightPim : public HuedLight {
  public:
    double wingframe = 0;

    void create() override;
    void alarm2() override; // the wings flap
    void draw() override;

  protected:
    double saturation() const override { return 255; }
};

class LightBulb : public Instance {
  public:
    void create() override;
};
class oLightbulb : public LightBulb {};
class oLightbulb2 : public LightBulb {}; // gives no light

} // namespace kv
