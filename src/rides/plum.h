// The plum: hangs where it is placed, until a big trailwarden catches it.
#pragma once

#include "engine/instance.h"

namespace kv {

class oPlum : public Instance {
public:
    void destroy() override;
};

}  // namespace kv
