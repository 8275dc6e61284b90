// Lava balls. So far only their variables and their bounce on the terrain (no breaking, no
// contact damage, no trail): enough to bounce in place as lights of the darkness layer.
#pragma once

#include "engine/instance.h"

namespace kv {

class oLavaball : public Instance {
public:
    double xspeed = 0, xbonus = 0, yspeed = 0, grav = 0.3, dirx = 0, hp = -1;
    void create() override;
    void step() override;
};

class oLavaballMedium : public Instance {
public:
    double xspeed = 0, yspeed = 0, grav = 0.3, dirx = 0, hp = -1, fisthp = 5, partSet = 980;
    void create() override;
    void step() override;
};

}  // namespace kv
