// Tings: the ordinary ting oTing_normal, and moving_ting, which throws out a special ting that
// becomes collectable after a delay. Only what the cages and spawners use is here so far.
#pragma once

#include "engine/instance.h"

namespace kv {

class oTing_normal : public Instance {
public:
    double note = -1;  // pitch step of its pick-up sound; -1 the running scale
};

// Throws out an oTing_special at (x, y) with the given speeds, collectable after `delay` steps.
double moving_ting(double x, double y, double vspeed, double hspeed, double delay);

}  // namespace kv
