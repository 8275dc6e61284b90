// What a broken cage (or another giver) hands out: the freed Glimmets (effects/glimmet.h) and the
// cage medallion that counts a level's open cages in the corner of the view. The flying tings it
// throws are in items/tings.h, the medallion piece of an opened present in
// items/present_medallion.h.
#pragma once

#include "effects/glimmet.h"
#include "engine/core/instance.h"

namespace kv {

class oCageMedallion : public Instance {
  public:
    double level = 0; // the level whose cages it counts, set by its creator
    double summa = 0; // that level's open cages, taken in the first step
    double anim = -1; // -1 while the sprite plays; 0 while the count frame shows
    double endd = 0;  // 1 once the closing sparkle plays

    void create() override;
    void alarm0() override; // the closing sparkle
    void alarm1() override; // the count
    void animation_end() override;
    void draw() override;
};

} // namespace kv
