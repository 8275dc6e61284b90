// The doors and the pink helpers' devices. Only what the story writes on them stands so far:
// the master door's talking face and the pink spring's and pole's switch.
#pragma once

#include "engine/instance.h"

namespace kv {

class oDoor : public Instance {
public:
    double type = 0;     // which door, as the room places it
    double talking = 0;  // the master door plays its talking face while true
};

class oPinkspring : public Instance {
public:
    double active = 0;  // 1 switches it on
};

class oPinkpole : public Instance {
public:
    double active = 0;
};

}  // namespace kv
