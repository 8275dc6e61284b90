// The escape from the darkness: a black band that sinks through the room and, once its edge
// has passed more than 32 pixels below the hero, ends the run in room 127; and a trigger line
// lower down that freezes the hero, stops the band, and after three seconds sends the
// mosquito in to carry the hero off to room 175.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oDarkceiling : public Instance {
  public:
    double emi = -1;   // emitter of the rumble, 32 pixels below the edge under the hero
    double snd = -1;   // the rumble's sound instance
    double caught = 0; // 1 once the band has caught the hero and asked for the room change

    void create() override;
    void destroy() override;
    void step() override;
    void room_end() override;
    void draw() override;
};

class oDarkending : public Instance {
  public:
    double active = 0;     // 1 once the hero has reached the line
    double vimbox = 0;     // the mosquito's x, copied into x every step
    double vimbophase = 0; // 0 waiting, 1 flying in, 2 holding the hero, 3 flying off
    double spd = 0;        // speed of the flight off
    double platydiff = 0;  // read by the rider's part drawer

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void alarm2() override;
    void step() override;
    void draw() override;
};

} // namespace kv
