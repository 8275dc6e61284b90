// The teeth fish: it swims back and forth along its water line between marker tiles 21 (or the
// room's sides), leaps and bites at a hero above the water ahead of it, and dies at one hit of
// the fist while it leaps, or of the riding hero's shot at any time.
#pragma once

#include "enemies/enemy.h"

namespace kv {

class oFishTeeth : public oEnemy {
  public:
    double dirx = -1;
    double xspeed = -1; // 1 px a step in its facing while it swims, 2.5 in a leap
    double attack = 0;  // out of the water
    double dead = 0;    // hit: it falls out of the room

    void create() override;
    void alarm0() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

} // namespace kv
