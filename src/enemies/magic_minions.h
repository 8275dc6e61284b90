// The magic minions, on one part sheet: the walker patrols a floor and takes three points of
// fist damage, pushed away from each blow; the flyer sleeps until it nears the view, then flies
// and bobs about its start height between fence markers, and one blow kills it. Both hurt the
// hero on contact.
#pragma once

#include "enemies/walker.h"

namespace kv {

class oFist;

class oMagicMinionWalk : public Walker<oEnemy> {
  public:
    double hurt = 0; // from a hit until the hurt animation ends
    double hp = 3;

    void step() override;
    void outside_room() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);

  private:
    void start_turn();
};

class oMagicMinionFly : public Instance {
  public:
    double sleepOutsideView = 1; // asleep until it comes near the view
    double movespeed = 1;
    double dirx = -1;
    double xspeed = 0, yspeed = 4;

    void create() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& fist);
};

} // namespace kv
