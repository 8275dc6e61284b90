// The Gloomkin as an actor in its dialogues, oCS_Gloomkin. The staging hooks drop it in from
// above with the dialogue paused; it lands, plays its arrival and lets the dialogue go on, then
// idles to its music. The ending of a pre-fight dialogue gives it its "in" animation, at whose
// end the room's Gloomkin boss takes its place; in its last scene it retreats before the villain,
// repeating part of its supershoot until the villain releases it (`done`).
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oCS_Gloomkin : public Instance {
  public:
    double done = 0; // set by the villain: the supershoot runs on to its end

    void alarm0() override; // the landing
    void step() override;
    void animation_end() override;
    void draw() override;
};

} // namespace kv
