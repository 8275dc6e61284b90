// The dark magician in his challenge room: he hands over a hero skin in the room's dialogue and
// vanishes in a puff when it ends. Once that skin is unlocked, he and the room's dialogue boxes
// are gone from the room's start on.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oCS_darkmagician : public Instance {
  public:
    void alarm0() override; // the vanishing
    void room_start() override;
    void draw() override;
};

} // namespace kv
