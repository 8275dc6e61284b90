// The layer in front of a level's objects. Only its white flash stands so far, which bosses and
// the villain's shot start by setting alarm 5; the rooms' settings of its look are kept.
#pragma once

#include "engine/instance.h"

namespace kv {

class oForeground : public Instance {
public:
    double foreId = 0;        // the look
    double thunder = 0;       // 1: lightning flashes repeat
    double thunderAlpha = 0;  // opacity of the white flash, 0 to 1

    void alarm4() override;  // white flash falling
    void alarm5() override;  // white flash rising
};

}  // namespace kv
