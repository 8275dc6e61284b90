// The controllers whose presence marks a bonus level (oBonus) and a boss rush
// (oBossrushController, persistent across the rush's rooms).
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oBonus : public Instance {
public:
    // Set by each bonus room's creation code.
    double bonusId = 0;
    double type = 0;
    double time = 0;
    // Written by the exit sign when the level is cleared; its alarm 3 (the new-best colours) and
    // alarm 4 (leaving the results) are armed there too.
    double cleartime = 0;   // the clear time in steps
    double over = 0;        // 1: the results screen shows
    double newBestTime = 0; // 1: the clear time is a new best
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
