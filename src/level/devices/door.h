// The locked door with a face. While locked it stops the hero walking through it, sends the
// thrown fist back and watches the hero; a key that reaches it (the toy key of its type, or
// the master key for the master door, type 4) sets its alarm 0 and it opens for good.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oFist;

class oDoor : public Instance {
  public:
    double type = 0;        // 4 the master door; otherwise the toy keys of this type open it
    double locked = 1;      // 1 until it opens
    double doorFrame = 0;   // the leaf, 0 shut to 5 open
    double talking = 0;     // the master door's mouth moves while 1
    double masterFrame = 0; // the mouth's frame, 0 to 4

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void step() override;
    void collide_fist(oFist& fist);
    void draw() override;
    // Makes the pictures its draw event shows while it is shut (the body, the face, the leaf)
    // and its frame's with the room, not in its first step.
    void room_start() override;
};

} // namespace kv
