// The picture enemies of Canvasburg: the brush boy walks its platform and flings paint blobs at
// the hero ahead of it.
#pragma once

#include "enemies/enemy.h"

namespace kv {

class oFist;

class oBrushboy : public oEnemy {
  public:
    double movespeed = 1;
    double grav = 0.2;
    double dirx = -1;
    double xspeed = 0, yspeed = 0;
    double onGround = 0, onSlope = 0, onIce = 0;
    double hurt = 0;
    double attack = 0;   // from the start of an attack until its animation ends
    double cooldown = 0; // steps until it may start another attack
    double alertRange = 128;
    double attackBoxH = 32, attackBoxW = 128;
    double hp = 3;

    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

} // namespace kv
