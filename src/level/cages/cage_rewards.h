// What a broken cage (or another giver) hands out: the freed Glimmets and the cage medallion that
// counts a level's open cages in the corner of the view. The flying tings it throws are in
// items/tings.h.
#pragma once

#include "engine/core/instance.h"

namespace kv {

// Hops up out of a cage or a beaten hero, falls, and after 80 to 100 steps flies off upwards.
// Its creator sets hspeed.
class oGlimmet : public Instance {
public:
    void create() override;
    void alarm0() override;  // off it goes
    void step() override;
    void animation_end() override;
    void outside_room() override;
};

class oCageMedallion : public Instance {
public:
    double level = 0;  // the level whose cages it counts, set by its creator
    double summa = 0;  // that level's open cages, taken in the first step
    double anim = -1;  // -1 while the sprite plays; 0 while the count frame shows
    double endd = 0;   // 1 once the closing sparkle plays

    void create() override;
    void alarm0() override;  // the closing sparkle
    void alarm1() override;  // the count
    void animation_end() override;
    void draw() override;
};

}  // namespace kv
