// The toy key, carried in a queue of up to four behind the hero until it flies into a locked
// door of its type, and the master key, which rises and then flies into the nearest door.
#pragma once

#include "engine/core/hook.h"
#include "engine/core/instance.h"

namespace kv {

class oPlayer;

class oToyKey : public Instance {
  public:
    double collected = 0; // 1 once picked up
    double spin = 0;      // 1 while it follows in the carry queue
    double canopen = 0;   // 1 once its rise has ended: it may fly to a door
    double type = 0;      // the doors it opens; also its frame
    int door = -1;        // the door it left the queue for

    void create() override;
    void step() override;
    void draw() override;
    void on_player(oPlayer& hero);

  private:
    void follow();
    void fly_to_door();
};

class oMasterKey : public Instance {
  public:
    double spin = 0; // 1 once its rise has ended

    void create() override;
    void step() override;
    void draw() override;
};

// The locked doors the keys fly to (oDoor, kinds::oDoor), which the door, a layer above, answers
// for. The door of that id (nullptr when it is gone or no door): set by level/devices/door.cpp.
extern Hook<Instance*(int id)> find_door;
// Whether `door`, one of them, is locked and opens to the toy keys of `type`: set by
// level/devices/door.cpp.
extern Hook<bool(const Instance& door, double type)> door_takes_key;

} // namespace kv
