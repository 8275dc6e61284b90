// One-shot effects, in the level (oEffect) and fixed on the screen (oEffectHud), the ting
// sparkle and the hopping ting, and the flying debris: the general piece oFlyPart, the boss
// piece oRedBossPart that bounces once, and the fallen rope stone oRopestoneDone.
#pragma once

#include "engine/core/instance.h"

namespace kv {

// Its creator sets sprite_index, depth and image_xscale; the engine draws its sprite.
class oEffect : public Instance {
  public:
    void begin_step() override;
    void animation_end() override;
};

// x and y are offsets from the view's top-left corner.
class oEffectHud : public Instance {
  public:
    void begin_step() override;
    void animation_end() override;
    void draw() override;
};

// One spark of a collected ting: a still random frame, thrown up and falling until it leaves
// the view. The achievement tracker takes its existence as a collected ting.
class oEffect_ting : public Instance {
  public:
    void create() override;
    void outside_view() override;
};

// A ting placed in a room that hops up once and goes when it falls below its start.
class oTingJump : public Instance {
  public:
    void create() override;
    void step() override;
};

// Thrown up with a random speed, falls and leaves once well outside the view or far below the
// room. Its creator sets sprite_index, image_index, image_speed and depth.
class oFlyPart : public Instance {
  public:
    double rotate = 0; // turn per step, degrees
    void create() override;
    void step() override;
    void outside_room() override;
};

// A boss's piece: bounces once on the line landy, then falls through it and out of the room.
class oRedBossPart : public Instance {
  public:
    double landed = 0;   // 1 once it has bounced
    double landy = 1043; // height of the floor line it bounces on
    void create() override;
    void step() override;
    void outside_room() override;
};

// A cut rope stone dropping out of the level, drawn unmirrored.
class oRopestoneDone : public Instance {
  public:
    void create() override;
    void step() override;
    void outside_room() override;
    void draw() override;
};

// A one-shot effect in the level at (x, y) with that sprite, depth and horizontal scale.
void effect(double x, double y, int sprite, double depth, double xscale);
// A one-shot effect fixed on the screen, (x, y) from the view's top-left corner.
void effect_hud(double x, double y, int sprite, double xscale);

} // namespace kv
