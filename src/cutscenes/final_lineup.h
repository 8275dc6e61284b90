// The line-up of friends and former foes before the final area, oCS_finalnpc: one kind that
// plays whichever character its sprite names (set by the room's creation code), faces the hero
// and draws that character. The mosquito of the line-up is the way on: when the hero touches
// it, the hero is gone, the actor becomes the hero riding it and flies off into the final area.
#pragma once

#include "engine/core/instance.h"
#include "hero/player.h"

namespace kv {

// It carries the hero's look for the ride's drawing, which reads platydiff.
class oCS_finalnpc : public Instance, public HeroLook {
  public:
    double move = 0; // 1 while the ride flies away

    void create() override;
    void step() override;
    void alarm0() override; // the room change
    void alarm1() override; // the flight starts
    void draw() override;
    void room_start() override;
};

} // namespace kv
