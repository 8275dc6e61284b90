// The pricklies: the small one on marker paths, the big one that stays put and the big one on a
// chain that turns full circles.
#pragma once

#include <vector>

#include "core/hurt_zone.h"
#include "engine/core/instance.h"

namespace kv {

class oFist;

class oPrickly : public Instance {
  public:
    double dirx = 0, diry = 0, movespeed = 0, square = 0;
    double frame = 0;
    double dir = 0; // from the eye to the hero's chest
    void create() override;
    void begin_step() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& f);
};

class oPricklyBig : public Instance {
  public:
    double frame = 0;
    void create() override;
    void begin_step() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& f);
};

// A big prickly 80 pixels from its anchor on a chain of three links, turning full circles.
class oPricklybigSwing : public Instance {
  public:
    double t = 0, tp = 0, dir = 0;
    std::vector<double> frame = {0, 0, 0, 0}; // the three links, then the ball
    void create() override;
    void begin_step() override;
    // The circle of chain link `link` (0 at the anchor, 1, 2) that hurts the hero.
    HurtCircle link_zone(size_t link) const;
    void step() override;
    // A swing placed turning starts at full speed; its sheet is made as the small one's.
    void room_start() override;
    void draw() override;
    void on_fist(oFist& f);
};

} // namespace kv
