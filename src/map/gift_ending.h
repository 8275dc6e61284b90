// The ending's first room (Ending1): oMap_gift_ending records the win as the room is entered and
// plays the room's sequence. The gift sparkles while a black disc grows over it; the gift goes
// and the disc closes; the dark picture "Background2" fades out; fireworks (oMap_firework) rise
// every 15 steps from seven points of the map; the whole room fades to black and the iris leads
// to the credits (room 176).
#pragma once

#include <array>

#include "engine/core/instance.h"

namespace kv {

class oMap_gift_ending : public Instance {
  public:
    double show = 1;                  // the gift is drawn and sparkles
    double circlesize = 0;            // radius of the black disc over the gift
    double growspeed = 0.1;           // the disc's growth a step; negative while it closes
    double sound = 0;                 // the closing sound has played
    double blackAlpha = 0;            // opacity of the final black over the room
    double back_id = -1;              // the background element of "Background2"
    std::array<double, 7> fx{}, fy{}; // the fireworks' launch points

    void create() override;
    void step() override;
    void alarm0() override; // the growth slows, then the gift goes
    void alarm1() override; // the disc closes
    void alarm2() override; // the dark picture fades out
    void alarm3() override; // a firework
    void alarm4() override; // the fade to black, then the credits
    void draw() override;
};

// One rocket: rises, slowing, and bursts into eight particles of its colour when it stops.
class oMap_firework : public Instance {
  public:
    double col = 255; // the burst's colour

    void create() override;
    void step() override;
};

} // namespace kv
