// The tings that lie in the levels, oTing_normal and oTing_rainbow, the script moving_ting that
// throws a flying ting (oTing_special), and what every collected ting does to the count.
#pragma once

#include "engine/core/instance.h"

namespace kv {

// The ordinary ting: pulled by the bought magnet, collected within 6 pixels of the hero.
class oTing_normal : public Instance {
  public:
    double note = -1; // pitch of the pick-up sound in semitones; -1 plays the running scale
    double spd = 1;   // speed of the next homing step; grows without a cap
    double move = 0;  // 1 once the magnet has caught it

    void create() override;
    void step() override;
};

// The rainbow ting: sparkles, collected by touch, bursts into eight flying tings.
class oTing_rainbow : public Instance {
  public:
    double alarmSpeed = 5; // steps between two sparkles
    double spd = 1;
    double move = 0;

    void create() override;
    void alarm0() override;
    void step() override;
};

// A flying ting: thrown by moving_ting, it drifts, slowing, and once it may be collected homes
// on the hero (or his victory pose).
class oTing_special : public Instance {
  public:
    double canCollect = 0; // 1 once it may home on the hero and be collected
    double spd = 1;        // homing speed, growing by 0.5 a step

    void create() override;
    void alarm0() override;
    void step() override;
};

// Throws one flying ting from (x, y) with these speeds; it can be collected after `delay`
// steps.
double moving_ting(double x, double y, double vspeed, double hspeed, double delay);
// The eight flying tings of a rainbow ting or a one-up, in the four straight and the four
// diagonal directions, collectable after 40 steps.
void moving_ting_burst(double x, double y);

// One more ting in the count; from 5000 on every ting asks for the achievement of 5000 tings.
void count_ting();
// The ten sparks of a collected ting at (x, y).
void ting_sparks(double x, double y);

} // namespace kv
