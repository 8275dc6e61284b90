// Three small pieces of furniture: Quilbo's plug, whose knock-out starts a timed chain of spawn
// triggers; the calculation board, which shows one short text; and the pan wall, which only a
// hero riding the frying pan passes.
#pragma once

#include "engine/core/instance.h"
#include "engine/core/value.h"

namespace kv {

class oFist;

class oQuilboPlug : public Instance {
  public:
    double done = 0; // 1 once knocked out

    void create() override;
    void alarm0() override; // trigger 1, then the next link of the chain
    void alarm1() override; // trigger 3, on a first play
    void alarm2() override; // trigger 2, on a replay
    void collide_fist(oFist& fist);
    void animation_end() override;
};

class oCalculation : public Instance {
  public:
    Value text = "0"; // the text shown, set by creation code

    void draw() override;
};

// It flickers: plays once, hides for 30 to 60 steps, plays again. It blocks whether it shows
// or not.
class oPanWall : public Instance {
  public:
    void create() override;
    void alarm0() override;
    void step() override;
    void animation_end() override;
};

} // namespace kv
