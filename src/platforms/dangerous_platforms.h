// The platforms with a side that hurts: the crusher, the folding knives and the screw.
#pragma once

#include "core/hurt_zone.h"
#include "engine/core/instance.h"
#include "platforms/moving_parent.h"
#include "terrain/blocks.h"

namespace kv {

// Rises and slams down without end once it has come into view; its underside hurts.
class oPricklyCrusher : public oMovingParent {
  public:
    double active = 0;
    void create() override;
    // The rectangle under it that hurts.
    HurtRect underside_zone() const;
    void step() override;
    void animation_end() override;
};

// A folding knife: the blade hurts upright, folds out flat for good when the fist strikes it.
class SwissKnife : public oBlockHalf {
  public:
    double opened = 0;
    void create() override;
    // The blade's rectangle, upright or folded out.
    HurtRect blade_zone() const;
    void step() override;

  protected:
    double side_ = -1; // -1: the blade on the left of the origin, 1 on the right
};
class oSwissKnifeLeft : public SwissKnife {};
class oSwissKnifeRight : public SwissKnife {
  public:
    void create() override;
};

// A screw whose point, sticking out to the left, hurts.
class oScrew : public oBlockHalf {
  public:
    void create() override;
    // The point's rectangle.
    HurtRect point_zone() const;
    void step() override;
};

} // namespace kv
