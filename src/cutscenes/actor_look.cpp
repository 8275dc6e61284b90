/*
 * Draws a story actor by looking its current sprite up in a table of poses, after dropping actors
 * outside the grown view.
 */
#include "cutscenes/actor_look.h"

#include <string>

#include "animation/animation.h"
#include "core/scripts.h"

namespace kv {

namespace {
constexpr double kViewMargin = 128;
}

void draw_look(Instance& self, std::span<const Look> looks, int sheet, double xscale) {
    if (!in_view(self, kViewMargin)) return;
    for (const Look& look : looks) {
        if (look.sprite != self.sprite_index) continue;
        AnimCall call;
        call.sheet = sheet;
        call.x = self.x;
        call.y = self.y;
        call.xscale = xscale;
        call.yscale = self.image_yscale;
        anim_draw(look.anim, self, call);
        // The first matching row wins, so a later row for the same sprite is never reached.
        return;
    }
}

}  // namespace kv
