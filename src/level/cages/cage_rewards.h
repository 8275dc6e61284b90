// What a broken cage (or another giver) hands out: the freed Glimmets (effects/glimmet.h), the
// cage medallion that counts a level's open cages in the corner of the view, the medallion piece
// of an opened present, and the special tings that drift, then home on the hero.
#pragma once

#include "effects/glimmet.h"
#include "engine/core/instance.h"

namespace kv {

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

// Spins and grows for 120 steps, then shrinks away. Its creator sets sprite_index.
class oMedallionpiece : public Instance {
public:
    double up = 1;

    void create() override;
    void alarm0() override;
    void step() override;
};

class oTing_special : public Instance {
public:
    double canCollect = 0;  // 1 once it may home on the hero and be collected
    double spd = 1;         // homing speed, growing by 0.5 a step

    void create() override;
    void alarm0() override;
    void step() override;
};

}  // namespace kv
