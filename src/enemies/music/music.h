// The music enemies: the bad note, which walks the tiles and turns into a good note at one
// punch, and the trumpet, which blows the hero away or draws him in. (The red robot, the third
// of the family, stands with its spike ball in enemies/spike_ball.h.)
//
// The bad note's mask reaches 14 px each side of the origin: in the step it turns it still moves
// by its old speed, and a wider box would touch the wall and be lifted onto it.
#pragma once

#include "enemies/walker.h"
#include "engine/core/instance.h"

namespace kv {

class oFist;

// Alternates between two forms at each animation end; a stuck one hangs in place in its first.
class oBadNote : public Walker<Instance> {
  public:
    double fall = 0;  // set by the bosses that throw notes; not read here
    double stuck = 0; // 1: no walking, no gravity, no change of form

    void create() override;
    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
};

// Blows (type 0) or inhales (type 1) when the hero comes in front of its bell; the gust is one
// setting of the hero's speed 20 steps later.
class oTrumpet : public Instance {
  public:
    double action = 0; // from a trigger until the rest after the animation
    double dirx = 1;   // the way the bell points
    double type = 0;

    void room_start() override;
    void step() override;
    void alarm0() override;
    void alarm1() override;
    void animation_end() override;
    void draw() override;

  private:
    bool hero_in_zone() const;
};

} // namespace kv
