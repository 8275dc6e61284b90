// The ride's cymbal trap: a pair of cymbals on the floor of a ride level that wakes when a hero
// flies over it, warns after 40 steps and claps 80 steps after waking, hurting a hero in the
// narrower zone above it while the cymbals meet.
#pragma once

#include "core/hurt_zone.h"
#include "engine/core/instance.h"

namespace kv {

class oCymbalVimbo : public Instance {
  public:
    double active = 0; // woken, until the clap ends
    double hurt = 0;   // the clap is playing

    // The zone above the cymbals that hurts while they meet, narrower than the one that wakes
    // them.
    HurtRect hurt_zone() const;
    void step() override;
    void alarm0() override;
    void alarm1() override;
    void animation_end() override;
    void draw() override;
};

} // namespace kv
