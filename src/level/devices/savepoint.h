// The checkpoint: a post with a photographer beside it. A hero who stops on the post is held
// still for a photo, and the post becomes the place the hero comes back to after a death.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oPlayer;

class oSavepoint : public Instance {
  public:
    double cooldown = 1;    // while true the post cannot be triggered
    double playerhere = 0;  // 1 while a photo is being taken (the scrolling camera waits)
    double playerheady = 0; // how far the posing picture has sunk, 0 to 2
    double photoframe = 0;  // frame counter of the photographer, in quarter steps
    double hard = 0;        // 1 in the mode without checkpoints

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void alarm2() override;
    void step() override;
    void collide_player(oPlayer& hero);
    void draw() override;
    // Makes the pictures its draw event shows (the post and the photographer) with the room,
    // not in its first step.
    void room_start() override;
};

} // namespace kv
