// The bad eyes, which blink in a 200-step rhythm and send a thunder ball at the hero at each
// strike until the fist has beaten them; the thunder ball; and the drifting cloud wall.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oFist;

class oBadEyes : public Instance {
  public:
    double active = 0; // the camera has come near: the cycle runs
    double hp = 4;
    double offset = 0;                // the body is drawn this much higher after a hit
    double dirLeft = 0, dirRight = 0; // from each eye to the hero's chest
    void create() override;
    void alarm0() override;
    void alarm1() override; // the strike
    void alarm2() override;
    void alarm3() override;
    void alarm4() override; // the flinch's recovery
    void alarm5() override; // beaten: a puff on the left, then on the right
    void alarm6() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& f);
};

// Flies at 2 pixels a step towards where the hero's chest was when it was made, through
// everything, with a looping sound, until it is far out of view.
class oThunder : public Instance {
  public:
    double emi = -1, sndL = -1;
    void create() override;
    void destroy() override;
    void step() override;
    void outside_room() override;
    void room_end() override;
};

class oCloudwall : public Instance {
  public:
    void create() override;
};

} // namespace kv
