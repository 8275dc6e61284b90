// The picture enemies of Canvasburg: the brush boy walks its platform and flings paint blobs at
// the hero ahead of it.
#pragma once

#include "enemies/walker.h"

namespace kv {

class oFist;

class oBrushboy : public Walker<oEnemy> {
  public:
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
