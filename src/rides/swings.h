// The plum, marble and yo-yo swings: a seat 96 pixels below the placed pivot that swings to and
// fro under a constant pull towards the bottom, never losing its reach, carries a hero standing
// on it sideways and creaks as it passes its lowest point. The kinds differ only in their rope.
#pragma once

#include "terrain/blocks.h"

namespace kv {

class oSwing : public oBlockHalf {
  public:
    double t = 80;       // angle from straight down, in degrees; positive towards greater x
    double tp = 0;       // degrees a step
    double sndVine = -1; // the creak last started

    void step() override;

  protected:
    // How a kind draws its rope: the link sprite, the links with their spacing, the links that
    // take subimage 0 (the rest take 1), and the subimage drawn at the pivot.
    struct Rope {
        int sprite, links;
        double spacing;
        int first_look_links, pivot;
    };
    void draw_rope(const Rope& rope);
};

class oPlumSwing : public oSwing {
  public:
    void draw() override;
};

class oMarbleSwing : public oSwing {
  public:
    void draw() override;
};

class oYoyoSwing : public oSwing {
  public:
    void draw() override;
};

} // namespace kv
