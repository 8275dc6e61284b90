// The nimbus: a storm cloud that waits until the view's right edge comes near, then clings to
// that edge, bobs and shoots sparkle shots to the left, and after a while rises out of sight.
// The fist drives it away early; it never hurts by touch.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oFist;

class oNimbus : public Instance {
  public:
    double active = 0; // clinging to the view's edge
    double done = 0;   // leaving: no more shots, rising
    double dirx = -1;
    double yspeed = 0;
    double xx = 30; // distance beyond the view's edge while sliding in
    double hp = 10;
    double offset = 0; // the drawing's recoil after a shot or a hit
    double shoot = 0;  // the shooting frame is shown

    void create() override;
    void step() override;
    void alarm0() override; // time up
    void alarm1() override; // the shot
    void alarm2() override; // removal
    void alarm3() override; // the recoil
    void draw() override;
    void on_fist(oFist& fist);
};

} // namespace kv
