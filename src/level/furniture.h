// Level furniture the hero deals with: the rings it swings on, the freed Glimmets, the flying
// tings and the medallion pieces. Only what the hero, its death and the items use of them is
// here so far: the rings' swing variables, the Glimmets' launch, the flying ting whole and the
// medallion piece's spin.
#pragma once

#include "engine/instance.h"

namespace kv {

// The swing of a ring, read by the hero while it hangs on one.
struct RingSwing {
    double t = 0;          // swing angle in degrees, 0 at rest
    double tp = 0;         // swing speed
    double launchdir = 0;  // launch direction in degrees
};

class oPinkring : public Instance, public RingSwing {
public:
    double active = 0;  // 1 once the pink helpers are freed: the ring is switched on
};
class oPinkring_sick : public oPinkring {};
class oFullRing : public Instance, public RingSwing {};

// The swing of the ring instance `id` (any of the three ring kinds), or nullptr when `id` names
// no existing ring.
RingSwing* ring_swing(int id);

// A freed Glimmet: thrown up out of a beaten hero or cage, then carried off.
class oGlimmet : public Instance {
public:
    void create() override;
};

// A flying ting thrown by moving_ting: it drifts and slows, becomes collectable when its alarm
// 0 fires, then homes on the hero (or the victory pose) and is worth one ting.
class oTing_special : public Instance {
public:
    double canCollect = 0;  // 1 once it may home and be collected
    double spd = 1;         // speed of the next homing step; grows by 0.5 a step

    void create() override;
    void alarm0() override;
    void step() override;
};

// The spinning piece of a world medallion sent up by an opened gift; its creator sets the
// sprite.
class oMedallionpiece : public Instance {
public:
    double up = 1;  // 1 while it grows

    void create() override;
    void alarm0() override;
    void step() override;
};

}  // namespace kv
