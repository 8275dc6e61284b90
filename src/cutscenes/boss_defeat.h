// The beaten saxophone and space bosses going down: each plays its boss's death animation once
// on the sheet of the difficulty fought and holds the last frame. The saxophone boss's actor also
// leaves the room 600 steps after it was made; the space boss's leaves that to the controller.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class BossDefeatActor : public Instance {
  public:
    double partSet = 0; // the death animation's part sheet

    void animation_end() override; // held on the last frame
};

class oCS_BrassoloDead : public BossDefeatActor {
  public:
    void create() override;
    void alarm0() override; // the exit
    void draw() override;
    // Makes the pictures of the death's first frame with the room, not in its first step.
    void room_start() override;
};

class oCS_OrbwidowDead : public BossDefeatActor {
  public:
    void create() override;
    void draw() override;
    // Makes the pictures of the death's first frame with the room, not in its first step.
    void room_start() override;
};

} // namespace kv
