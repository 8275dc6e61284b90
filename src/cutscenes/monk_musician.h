// The monk and the musician, who each hand the hero a new way of moving during a dialogue. The
// monk casts a ring (oCS_ring) that rises and becomes a real full ring; the musician takes back
// his guitar, loops its got-guitar frames and thanks the hero. Their sprite is their pose.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oCS_monk : public Instance {
  public:
    void step() override; // the ring at frame 32 of the cast
    void animation_end() override;
    void draw() override;
};

class oCS_ring : public Instance {
  public:
    void create() override;
    void step() override;
};

class oCS_musician : public Instance {
  public:
    void alarm0() override; // the thank-you dialogue
    void animation_end() override;
    void draw() override;
};

} // namespace kv
