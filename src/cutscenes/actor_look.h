// The drawing the story actors share: the actor's sprite is its pose, and each pose draws one
// cut-out animation from a part sheet, only while the actor is within the view grown by 128.
#pragma once

#include <span>

#include "engine/core/instance.h"

namespace kv {

struct Look {
    int sprite;
    const char* anim;
};

// Draws the animation that `self`'s sprite selects in `looks`, from `sheet` at the actor's
// position with horizontal scale `xscale` and its vertical scale; another sprite draws nothing.
void draw_look(Instance& self, std::span<const Look> looks, int sheet, double xscale);

}  // namespace kv
