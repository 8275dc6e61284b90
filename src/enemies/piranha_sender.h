// An invisible spot in a pool from which a piranha leaps every `loopTime` steps, with a splash.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oPiranhaSender : public Instance {
  public:
    double loopTime = 150; // steps between two launches

    void create() override;
    void alarm0() override;
};

} // namespace kv
