// One-shot effects, in the level (oEffect) and fixed on the screen (oEffectHud), and the
// flying particle oFlyPart.
#pragma once

#include "engine/instance.h"

namespace kv {

// Its creator sets sprite_index, depth and image_xscale; the engine draws its sprite.
class oEffect : public Instance {
public:
    void animation_end() override;
};

// x and y are offsets from the view's top-left corner.
class oEffectHud : public Instance {
public:
    void create() override;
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

// Thrown up with a random speed, falls and leaves once well outside the view. Its creator sets
// sprite_index, image_index, image_speed and depth.
class oFlyPart : public Instance {
public:
    double rotate = 0;  // turn per step, degrees
    void create() override;
    void step() override;
};

}  // namespace kv
