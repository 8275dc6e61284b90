// The fish a piranha sender launches: it rises until it leaves the room, hurting the hero. One
// fist hit stops it for its death animation; then it drops and splashes below its launch height.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oFist;

class oPiranha : public Instance {
  public:
    double canHurt = 1; // 1 while alive: it hurts and can be hit

    void create() override;
    void step() override;
    void animation_end() override;
    void outside_room() override;
    void draw() override;
    void on_fist(oFist& fist);
};

} // namespace kv
