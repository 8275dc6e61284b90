// The exit sign oSignExit ends a room of a level: the hero standing at it is replaced by its
// victory pose, the level's completion and best time are recorded, a bonus level's results are
// handed to its controller, and 250 steps later (300 after a ride) the iris leads to `next`.
#pragma once

#include "engine/core/instance.h"
#include "ids/rooms.h"

namespace kv {

class oPlayer;

class oSignExit : public Instance {
  public:
    double next = rooms::Map; // the room the sign leads to
    double completed = -1;    // the level id marked completed; -1 none
    double inbonus = 0;       // 1 when the room holds a bonus controller at its start
    bool reached = false;     // the hero (or the rider) reached it: the room is left through it

    void create() override;
    void room_start() override;
    void alarm0() override; // the iris to `next`
    void on_player(oPlayer& hero);

  private:
    void on_rider(oPlayer& rider);
    void record_completion();
    void bonus_results();
};

} // namespace kv
