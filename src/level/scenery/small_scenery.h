// Scenery with small behaviours: the ink pipe and its drops, the bubble blower and its bubbles,
// eyes whose pupils follow the hero, and the house light that fades in and out and glints.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oScenInkpipe : public Instance {
  public:
    void create() override;
    void alarm0() override; // a drop, and the next in 180 steps
};

class oScenInkdrop : public Instance {
  public:
    void create() override;
    void outside_room() override;
    void outside_view() override;
};

class oBubbleblower : public Instance {
  public:
    double bubbles = 10; // left to blow in this puff

    void create() override;
    void step() override;
    void alarm0() override; // one bubble every 2 steps
};

// Its creator sets hspeed.
class oScenBubbles : public Instance {
  public:
    void create() override;
    void step() override;
    void alarm0() override; // the pop begins
    void animation_end() override;
};

// Frame 0: both eyes open; 1: only the right one; any other: none.
class oScenEyes : public Instance {
  public:
    void create() override;
    void draw() override;
};

class oScenHouselights : public Instance {
  public:
    double change = -0.05; // of image_alpha per step

    void create() override;
    void alarm0() override; // a glint, and the next in 60 steps
    void step() override;
};

} // namespace kv
