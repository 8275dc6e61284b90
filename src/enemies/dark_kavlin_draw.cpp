// The dark double's draw event: the hero's animation for the replayed state, in the double's own
// part sheet and white, then the replayed fist over it.
#include "animation/animation.h"
#include "enemies/dark_kavlin.h"
#include "engine/drawing/draw.h"
#include "hero/draw_player.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
// The hero's boss win is his own: the double shows no body for it.
} // namespace

void oDarkKavlin::draw() {
    draw_set_colour(c_white);

    if (sprite_index != spr_player_win_boss) {
        AnimCall call;
        call.sheet = static_cast<int>(spriteSet);
        call.x = x;
        call.y = y;
        // The swing on the ring is never mirrored by the facing.
        call.xscale = (sprite_index == spr_player_ring ? 1 : dirx) / tiny;
        call.yscale = image_yscale / tiny;
        call.angle = 0;
        call.colour = c_white;
        call.alpha = image_alpha;
        draw_hero_state(*this, sprite_index, ringId, call);
    }

    if (flag(track) && flag(start) && !flag(die)) {
        const size_t i = cursor();
        draw_sprite_ext(static_cast<int>(spriteFist), 0, static_cast<float>(fistx[i]),
                        static_cast<float>(fisty[i]), static_cast<float>(fistxscale[i]),
                        static_cast<float>(fistyscale[i]), static_cast<float>(fistangle[i]),
                        c_white, 1);
    }
}

} // namespace kv
