// Whether an instance's draw event draws what one of the game's animations draws for it, as the
// draw record keeps both: the functions called and their arguments, call by call.
#pragma once

#include <vector>

#include "animation/animation.h"
#include "engine/core/instance.h"
#include "engine/drawing/draw.h"

namespace kv::test {

// How much of the draw event the animation must be: all of it, or its last calls (what the
// event draws before them, a shadow or a glow, left unasked).
enum class Drawn { Whole, AtTheEnd };

// Whether `self`'s draw event draws what anim_draw(anim, self, call) draws, as `as` says; false
// when the animation draws nothing.
inline bool draws_anim(Instance& self, const char* anim, const AnimCall& call,
                       Drawn as = Drawn::Whole) {
    draw_record_clear();
    draw_record_enable(true);
    self.draw();
    const std::vector<DrawCall> drawn = draw_record();
    draw_record_clear();
    anim_draw(anim, self, call);
    const std::vector<DrawCall> expected = draw_record();
    draw_record_enable(false);
    draw_record_clear();
    if (expected.empty() || expected.size() > drawn.size()) return false;
    if (as == Drawn::Whole && drawn.size() != expected.size()) return false;
    const size_t from = drawn.size() - expected.size();
    for (size_t i = 0; i < expected.size(); ++i)
        if (drawn[from + i].function != expected[i].function ||
            drawn[from + i].args != expected[i].args)
            return false;
    return true;
}

// Whether `self`'s draw event draws exactly `anim` on `sheet` at (x, y) with `xscale`.
inline bool draws(Instance& self, const char* anim, int sheet, double x, double y, double xscale) {
    return draws_anim(self, anim, anim_call(self, sheet, x, y, xscale));
}

} // namespace kv::test
