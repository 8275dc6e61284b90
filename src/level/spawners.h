// The level spawner: it waits until the global `gendoor` equals its `gen`, then creates its
// object `obj` where it stands, hands on the settings that kind needs, and goes.
#pragma once

#include "engine/instance.h"

namespace kv {

class oAppear_common : public Instance {
public:
    double gen = 0;   // the trigger number that fires it
    double obj = 78;  // the object number it creates
    double dirx = 0;  // handed to enemies and bullets, with yspeed, when not 0
    double yspeed = 0;
    // What the levels set for the other kinds a spawner makes (tings, cages, platforms, ...).
    double note = -1, level = 0, cageId = 0, diry = 0, instaAwake = 0, xbonus = 0, dir = 0;
    double pinkHeight = 0, stopdistance = 0, stuck = 1, type = 0, next = 0, movespeed = 0;
    double moveOnContact = 0, stopMoveOnBlock = 0, mirrorMove = 0;
    double locator = -1;  // the cage finder made for its hidden cage, -1 none

    void create() override;
    void step() override;
};

}  // namespace kv
