// The rings the hero swings on. The pink ring and the falling ring are built in pink_rings.cpp,
// the full ring in full_ring.h; the swing the hero reads is their base RingSwing
// (hero/ring_swing.h). The freed Glimmets, which the hero's death releases too, are in
// cage_rewards.h.
#pragma once

#include "engine/core/instance.h"
#include "hero/ring_swing.h"
#include "level/cages/cage_rewards.h"

namespace kv {

class oFist;

// The hero's swing point, caught by the thrown fist: it holds the hero on a circle around itself
// and swings it until the hero jumps off. It catches only while active (the pink helpers freed)
// and not a fist that may no longer catch a pink ring; it can travel between marker tiles.
class oPinkring : public Instance, public RingSwing {
  public:
    double active = 0;
    double dir = 1; // sign of the angular acceleration
    double dis = 0; // the hero's distance from the ring
    double playerhere = 0;
    double dirx = 0, diry = 0;
    double movespeed = 0;
    double react = 1; // 1: travel turns back at marker tiles

    void create() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& fist);

  protected:
    virtual bool catches(const oFist& fist) const;
    virtual void caught() {}
    void draw_ring(double dx);
};

// A pink ring that shakes once caught, falls 20 steps later and comes back to its place once
// well out of view.
class oPinkring_sick : public oPinkring {
  public:
    oPinkring_sick() { ring_kind = Kind::sick; }

    double fall = 0;
    double xdisto = 0; // the shake's offset of the drawing

    void create() override;
    void step() override;
    void draw() override;
    void alarm1() override; // the fall begins
    void alarm2() override; // the shake

  protected:
    bool catches(const oFist& fist) const override;
    void caught() override;
};

// The frame of the hero's swinging animation for the angle t: 17 hangs straight down.
double swing_frame(double t);

} // namespace kv
