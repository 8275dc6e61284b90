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

// Its alarm 1 moves the rush on to its next boss.
class oBossrushController : public Instance {
public:
    double currentBoss = 0;  // index of the rush's next boss

    void alarm1() override { currentBoss += 1; }
};

}  // namespace kv
