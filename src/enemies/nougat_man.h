// The nougat man: a slow walker that never hurts the hero but pushes him aside like a moving
// wall, knocks him off a ledge he hangs from, and lets the fist bounce off.
#pragma once

#include "enemies/walker.h"

namespace kv {

class oFist;

class oNougatman : public Walker<oEnemy> {
  public:
    void step() override;
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the pose it shows first with the room, not in its first step.
    void room_start() override;
    void on_fist(oFist& fist);

  private:
    void push_hero();
};

} // namespace kv
