// The cage of Glimmets. So far only its kind, the numbers that name it and the locator it
// makes in its first step, which the magic walls and the locators rely on.
#pragma once

#include "engine/instance.h"

namespace kv {

class oCage : public Instance {
  public:
    double cageId = 0; // the cage's number within its level; -1 for a cage not recorded
    double level = 0;

    void create() override;
    void alarm0() override; // a locator for a closed cage when the cage locator is owned
};

} // namespace kv
