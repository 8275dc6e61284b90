// The traps shaped as drawing tools: the scissors, the pen drop area and its falling pen.
#pragma once

#include "core/hurt_zone.h"
#include "engine/core/instance.h"

namespace kv {

class oFist;

class oScissors : public Instance {
  public:
    double moving = 0;
    void create() override;
    void alarm0() override;
    void alarm1() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& f);
};

class oPencildroparea : public Instance {
  public:
    double yplus = 0; // progress of the current drop, 0 to 64
    double penimg = 0;
    void create() override;
    void step() override;
    void draw() override;
};

class oPen_fall : public Instance {
  public:
    double yspeed = 0, fall = 0;
    void create() override;
    void alarm0() override;
    // The pen's tip, far under the surface it is ridden by, that hurts.
    HurtRect tip_zone() const;
    void step() override;
    void end_step() override;
    void outside_room() override;
};

} // namespace kv
