// The boss health record, whose existence means a boss fight is on.
#pragma once

#include "engine/core/instance.h"
#include "ids/sprites.h"

namespace kv {

// The health of the boss being fought, drawn as a bar with the boss's face in the view's
// bottom-right corner. The bar slides in from the right when it is made. At hp 0 it holds the
// hero still until it is destroyed, unless `nofreeze`.
class oBossStats : public Instance {
  public:
    double hp = 0;         // one filled unit per whole point
    double hpmax = 0;      // one slot per point, and the length of the slide
    double face = 0;       // subimage of the face sprite: which boss
    double nofreeze = 0;   // 1: the hero keeps his control at hp 0
    double baroffset = 0;  // the slide, from 0 down to -(22 + 6 hpmax)
    double faceSprite = 0; // spr_boss_stats_face, or spr_boss_stats_hard_face for the harder bosses

    void create() override;
    void alarm0() override;
    void step() override;
    void destroy() override;
    void draw() override;
};

// Asks for the pictures of the bar this fight's difficulty shows (its slots, its end and the face
// sprite): a fight whose bar is made later (as the hero reaches the boss) asks as its room starts.
void make_boss_bar_pictures();

} // namespace kv
