// The nougat man: a slow walker that never hurts the hero but pushes him aside like a moving
// wall, knocks him off a ledge he hangs from, and lets the fist bounce off.
#pragma once

#include "enemies/enemy.h"

namespace kv {

class oFist;

class oNougatman : public oEnemy {
  public:
    double movespeed = 1;
    double grav = 0.2;
    double dirx = -1;
    double xspeed = 0, yspeed = 0;
    double onGround = 0, onSlope = 0, onIce = 0;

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
