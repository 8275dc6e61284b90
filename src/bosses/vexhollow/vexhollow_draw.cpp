// The villain's drawing by pose: the ball as its own sprite, every other pose as its cut-out
// animation, untinted, opaque and upright. The parts go through draw_vexhollow, which leaves
// out the feet while `feet` is false.
#include <cmath>

#include "animation/animation.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "bosses/vexhollow/vexhollow_rules.h"
#include "engine/drawing/draw.h"

namespace kv {

void vexhollow::draw_villain(Instance& self, double partSet, size_t looks) {
    if (self.sprite_index == kBall) {
        draw_sprite_ext(kBall, static_cast<int>(std::trunc(global.bossdifficulty)), self.x, self.y,
                        self.image_xscale, self.image_yscale, 0, c_white, 1);
        return;
    }
    if (const char* anim = look_anim(std::span(kLooks).first(looks), self.sprite_index))
        anim_draw_self(anim, self, static_cast<int>(partSet), self.image_xscale);
}

void oVexhollow::draw() {
    vexhollow::draw_villain(*this, partSet, vexhollow::kLooks.size());
}

void oVexhollow_dead::draw() {
    vexhollow::draw_villain(*this, partSet, vexhollow::kDeadLooks);
}

} // namespace kv
