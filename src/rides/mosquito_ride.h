// The mosquito ride: the hero riding the mosquito and his shot (the cameras are in
// ride_cameras.h). Only what the hero, the controller and the items rely on is here so far: the
// rider is a hero kind with events of its own; the rider's shot is a fist kind.
#pragma once

#include "engine/core/instance.h"
#include "hero/player.h"
#include "rides/ride_cameras.h"

namespace kv {

// The hero riding the mosquito. It takes only the hero's alarms and Q key; its own events
// replace every other event of the hero and call none of them.
class oPlayer_vimbo : public oPlayer {
public:
    void create() override {}
    void step() override {}
    void end_step() override {}
    void room_start() override {}
    void animation_end() override {}
    void draw() override {}
};

// The riding hero's shot: a fist kind, so that it takes part in the fist's collision events;
// the one-up tells it apart by its kind and ignores it.
class oVimbo_shot : public oFist {};

}  // namespace kv
