// Level furniture the hero deals with: the rings it swings on and the freed Glimmets. Only what
// the hero and its death use of them is here so far: the rings' swing variables and the
// Glimmets' launch.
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

}  // namespace kv
