// The map hero oMapPlayer: the small Kavlin who stands on the world map. The nodes send it
// walking (map_move) and stop it on arrival; it places itself at the stored map position when
// the room is entered, shows its idle or run animation at half size and moves the camera after
// itself, or to a fixed point of the map while the villain's event holds it (`chaos`).
#pragma once

#include "engine/core/instance.h"
#include "hero/player.h"

namespace kv {

class oMapPlayer : public Instance, public HeroLook {
  public:
    double moving = 1;   // walking to a node; 1 at entry so that the first node notices it
    double cooldown = 0; // the first 20 steps of a walk, when no node notices it
    double chaos = 0;    // held by the villain's event: idle, unnoticed, camera on (121, 141)

    void create() override;
    void room_start() override;
    void alarm0() override; // the cooldown is over
    void alarm1() override; // the hold of the dark map ends
    void step() override;
    void end_step() override; // the camera follows
    void draw() override;
};

} // namespace kv
