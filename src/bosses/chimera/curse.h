// The villain's curse in the levels, and its cure. oVexhollow_curse stands turned to the hero;
// when the hero comes within his reach he casts the curse of his `type` (0 swaps left and right,
// 1 drives the hero right and ends a hover) and rises out of the room in flames. The curse lasts
// until the hero touches an oAnticurse or leaves the room. The cure also ends a dark double that
// has started its chase.
#pragma once

#include "bosses/villain_actor.h"
#include "engine/core/instance.h"

namespace kv {

class oPlayer;

class oVexhollow_curse : public VillainActor {
  public:
    double type = 0;   // the curse cast: 0 or 1
    double active = 0; // 1 once the hero came within reach and the cast began

    void create() override;
    void step() override;
    void animation_end() override;
};

class oAnticurse : public Instance {
  public:
    void on_player(oPlayer& hero);
};

} // namespace kv
