// Scenery props. So far only the torch, which the darkness layer lights above it, and the door
// frame that a door places in front of itself.
#pragma once

#include "engine/instance.h"

namespace kv {

class oTorch : public Instance {};

// Keeps its starting frame (a door gives it one by its type).
class oDoorframe : public Instance {
public:
    void create() override;
};

}  // namespace kv
