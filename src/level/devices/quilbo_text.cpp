/*
 * The sign's sprite is its whole state: animation_end swaps the two sprites, and draw picks the
 * animation that belongs to the current one.
 */
#include "level/devices/quilbo_text.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "ids/rooms.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr int kStillRoom = rooms::Caves2_1; // Caves2_1
} // namespace

void oQuilboText::create() {
    // At speed 0 the animation does not reach its end, so the swap does not happen here either.
    if (room() == kStillRoom) {
        image_speed = 0;
        image_index = 0;
    }
}

void oQuilboText::animation_end() {
    if (sprite_index == spr_quilbotext_flash)
        sprite_index = spr_quilbotext_line;
    else if (sprite_index == spr_quilbotext_line)
        sprite_index = spr_quilbotext_flash;
}

void oQuilboText::draw() {
    if (!in_view(*this, 128)) return;
    // With a sprite other than these two nothing is drawn.
    if (sprite_index == spr_quilbotext_flash)
        anim_draw_self("anim_quilbotext_flash", *this, spr_quilbotext_parts, 1);
    else if (sprite_index == spr_quilbotext_line)
        anim_draw_self("anim_quilbotext_line", *this, spr_quilbotext_parts, 1);
}

static KindRegistration<oQuilboText> reg("oQuilboText");

} // namespace kv
