// The tutorial sign oSignTutorial: with the hero standing at it and up held it opens the dialogue
// box with one line of advice by the speaker "SIGN"; while the hero is at it an up prompt bobs
// above it.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oSignTutorial : public Instance {
  public:
    double text = 0;       // which advice: 0, 1 or 2
    double playerHere = 0; // 1 while the hero overlaps the sign
    double yy = 0;         // the prompt's bob
    double yspeed = 1;

    void step() override;
    void draw() override;
};

} // namespace kv
