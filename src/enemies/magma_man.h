// The magma man: a walking enemy of the caves. It patrols the floor, pauses, turns at ledges,
// walls and the room's sides, smashes the ground when the hero comes in front of it (the view
// shakes and a fire line runs along the floor), bounces on the bouncy tiles, gives off puffs and
// flames, and bursts into six lava pieces when beaten. The darkness layer lights it from its
// position and scales, which it never changes: its facing is `dirx`.
#pragma once

#include "enemies/walker.h"

namespace kv {

class oFist;

class oMagmaMan : public Walker<oEnemy> {
  public:
    double hurt = 0;     // the hurt animation of a hit runs
    double idle = 0;     // the idle pause runs
    double attack = 0;   // from the start of a smash to the end of its recovery
    double cooldown = 0; // steps until a smash may start again
    double hp = 10;

    void create() override;
    void alarm0() override;
    void alarm2() override;
    void alarm3() override;
    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    // Makes the pictures of the walking pose it shows first with the room, not in its first step.
    void room_start() override;
    void on_fist(oFist& fist);

  private:
    void turn();
    void face_hero();
};

} // namespace kv
