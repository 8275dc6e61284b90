// The medallion an opened present shows.
#pragma once

#include "engine/core/instance.h"

namespace kv {

// Spins and grows for 120 steps, then shrinks away. Its creator sets sprite_index.
class oMedallionpiece : public Instance {
  public:
    double up = 1;

    void create() override;
    void alarm0() override;
    void step() override;
};

} // namespace kv
