// The toy car, a moving platform that drives off under the hero.
#pragma once

#include "platforms/moving_parent.h"

namespace kv {

// Waits for the hero, then drives off at 3 pixels a step, stops at a marker and is replaced by
// a waiting car at its start once out of view or out of the room.
class oToycar : public oMovingParent {
  public:
    int emi = -1; // its own sound emitter
    int snd = -1; // the engine sound playing on it

    void create() override;
    void destroy() override;
    void alarm0() override;
    void step() override;
    void outside_room() override;
    void room_end() override;
    void draw() override;

  private:
    void replace();
};

} // namespace kv
