// The mosquito rider flying across a map scene, oMap_kavgnat: it glides down and to the right
// a pixel each way a step, shrinks to nothing after 100 steps as if flying off into the
// distance, and stops once it has left the room. The engine draws its sprite.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oMap_kavgnat : public Instance {
  public:
    void create() override;
    void alarm0() override; // the shrinking
    void outside_room() override;
};

} // namespace kv
