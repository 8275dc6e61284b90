// The pink helpers' spring and pole. Only what the story writes on them stands so far: their
// switch.
#pragma once

#include "engine/instance.h"

namespace kv {

class oPinkspring : public Instance {
public:
    double active = 0;  // 1 switches it on
};

class oPinkpole : public Instance {
public:
    double active = 0;
};

}  // namespace kv
