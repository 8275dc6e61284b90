// The timed smashing traps: the mallet and the cymbal trap.
#pragma once

#include <vector>

#include "core/hurt_zone.h"
#include "engine/core/instance.h"
#include "platforms/moving_parent.h"

namespace kv {

class oMallet : public Instance {
  public:
    double alarmspeed = 60;
    double active = 0;
    double shake = 0;
    std::vector<double> attackY; // height of the hurting circle above the origin, per frame
    // The circle that hurts in the frames of the blow.
    HurtCircle hurt_zone() const;
    void create() override;
    void alarm0() override;
    void alarm1() override; // the shake's decay
    void step() override;
    void animation_end() override;
    void draw() override;
};

class oCymbalTrap : public oMovingParent {
  public:
    double active = 0;
    std::vector<double> ydiff2; // the rider's bob per smash frame (ydiff: per idle frame)
    void create() override;
    void alarm0() override; // the smash
    void alarm1() override; // the warning
    void step() override;
    void animation_end() override;
    void draw() override;
};

} // namespace kv
