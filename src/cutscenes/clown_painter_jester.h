// Three characters of the later worlds' story moments. The clown chef plays his second
// animation once when his dialogue starts. The painter rejoices when his art kit comes back and
// hands the hero a dialogue, then idles facing the other way. The friendly jester comes out of
// its box for its dialogue; at the end it ducks back in, plays the box once, releases one toy key
// and comes out again for good.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oCS_clown : public Instance {
  public:
    void animation_end() override;
    void draw() override;
};

class oCS_painter : public Instance {
  public:
    void alarm0() override; // the thank-you dialogue
    void animation_end() override;
    void draw() override;
};

class oCS_jesterfriend : public Instance {
  public:
    double key = 0; // 1 from the start of the closing sequence on

    void alarm0() override; // ducks back into the box
    void step() override;   // the ducking caught at frame 0
    void animation_end() override;
    void draw() override;
};

} // namespace kv
