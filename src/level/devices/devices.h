// The pink spring and the pink pole. Each works only once the story has granted it (the
// global pink flags 1 and 2); until then it stays a half-transparent ghost and does nothing.
// The scene that grants one switches on every instance in the room.
#pragma once

#include "engine/core/instance.h"
#include "ids/sprites.h"

namespace kv {

class oPlayer;

// Throws the hero up and plays its bounce.
class oPinkspring : public Instance {
  public:
    double spring = 0; // 1 from a bounce until the bounce animation has ended
    double active = 0;

    void create() override;
    void alarm0() override;
    void collide_player(oPlayer& hero);
    void animation_end() override;
    void draw() override;
};

// A column of segments with a head whose eyes open while the hero touches it; an effect every
// 100 steps of contact. Its height follows image_yscale; a locked pole waits outside the room.
class oPinkpole : public Instance {
  public:
    double eyes = 0; // 1 while the hero touches it
    double active = 0;

    void create() override;
    void alarm0() override;
    void step() override;
    void draw() override;
};

} // namespace kv
