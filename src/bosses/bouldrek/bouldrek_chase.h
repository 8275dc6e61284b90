// The stone boss chasing the hero through the chase sections of the mountains: a starter the
// hero touches fires the spawn trigger of its `gen`, whose spawner makes the chase; the chase
// drops in, runs right behind the hero, shoves him on when he lags, jumps at each cue marker
// and leaves through the top at a stopper.
#pragma once

#include "enemies/walker.h"
#include "engine/core/instance.h"

namespace kv {

class oFist;
class oCueMarker;
class oPlayer;
class oBouldrek_stopper;

class oBouldrekChase : public Walker<Instance> {
  public:
    oBouldrekChase() : Walker({.onGround = 1}) {}
    double start = 1; // until the first landing: no sideways motion
    double done = 0;  // a stopper reached: no gravity, it rises out through the top

    void create() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
    void on_marker(oCueMarker& marker);
    void on_stopper(oBouldrek_stopper& stopper);
};

// Touched by the hero: fires its spawn trigger once, and 100 steps later starts the chase music.
class oBouldrek_starter : public Instance {
  public:
    double done = 0;
    double gen = 0;

    void step() override;
    void alarm0() override;
};

// The end of a section: the chase leaves when it touches it; with `reactToPlayer`, the hero's
// touch ends a chase still running.
class oBouldrek_stopper : public Instance {
  public:
    double reactToPlayer = 0;

    void on_player(oPlayer& hero);
};

} // namespace kv
