// The locked door that toy keys and the master key open. Only what the keys rely on is here so
// far: its type, its lock and the alarm that opens it, and the master door's talking face.
#pragma once

#include "engine/instance.h"

namespace kv {

class oDoor : public Instance {
public:
    double type = 0;    // which toy keys open it
    double locked = 1;  // 1 until it opens
    double talking = 0; // the master door plays its talking face while true

    void alarm0() override;
};

}  // namespace kv
