// The snare: a harmless living springboard. It waits until the hero first lands on it, throws
// him up, and from then on walks back and forth, turning at ledges, walls and the room's sides,
// throwing him up at every landing. The fist passes it by; it leaves only with the room.
#pragma once

#include "enemies/walker.h"

namespace kv {

class oFist;

class oSnare : public Walker<oEnemy> {
  public:
    double move = 0; // 1 from the first bounce on: only then does it walk (the art faces right)

    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

} // namespace kv
