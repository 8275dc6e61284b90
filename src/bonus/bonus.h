// The controllers whose presence marks a bonus level (oBonus) and a boss rush
// (oBossrushController, persistent across the rush's rooms).
#pragma once

#include "engine/instance.h"

namespace kv {

class oBonus : public Instance {
public:
    // Set by each bonus room's creation code.
    double bonusId = 0;
    double type = 0;
    double time = 0;
    double bells = 0;     // bells rung in this room
    double bellsMax = 0;  // bells standing at room start

    void room_start() override;
};

// Its alarm 1 starts the next boss of the rush.
class oBossrushController : public Instance {};

}  // namespace kv
