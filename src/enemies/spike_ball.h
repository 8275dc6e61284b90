// The red robot and the spiked ball on a chain it throws straight ahead: the ball slows, comes
// back along the same line and gives the robot its throw back; if the robot is gone meanwhile,
// the chain breaks into falling pieces.
#pragma once

#include "enemies/enemy.h"
#include "engine/core/instance.h"

namespace kv {

class oFist;

// The red robot: faces the hero, guards while a fist is out, throws its ball when the hero comes
// near and can be hurt only while the ball is out or while it is already hurt.
class oRedbot : public oEnemy {
  public:
    double hp = 6;
    double thrown = 0;    // 1 while its ball is out
    double hurt = 0;      // from a damaging hit until the hurt animation ends or the ball is back
    double dirx = -1;     // facing
    double launchdir = 0; // direction of the throw: 0 facing right, 180 facing left

    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

class oRedrobotSpikeball : public Instance {
  public:
    double returning = 0; // 1 once it has stopped and is on its way back
    double robot = -1;    // id of the robot that threw it

    void create() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& fist);

  private:
    void break_chain();
};

} // namespace kv
