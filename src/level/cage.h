// The cage of Glimmets. So far only its kind and the numbers that name it, which the magic
// walls and the locators rely on.
#pragma once

#include "engine/instance.h"

namespace kv {

class oCage : public Instance {
public:
    double cageId = 0;  // the cage's number within its level
    double level = 0;
};

}  // namespace kv
