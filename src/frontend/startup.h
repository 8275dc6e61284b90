// The start screen of room 0: oStartup waits for a key or one of the eight action buttons of
// the gamepad and goes straight to the title menu, without the iris or a sound. obj_gmlive and
// obj_blank stand in the room and do nothing (obj_gmlive draws nothing; obj_blank draws its
// sprite).
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oStartup : public Instance {
  public:
    void room_start() override;
    void step() override;
};

class obj_gmlive : public Instance {
  public:
    void create() override {}
    void step() override {}
    void game_start() override {}
    void async_system() override {}
    void draw() override {}
};

class obj_blank : public Instance {};

} // namespace kv
