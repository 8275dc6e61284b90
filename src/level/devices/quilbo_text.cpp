#include "level/devices/quilbo_text.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"

namespace kv {

namespace {
constexpr int kSprLine = 929, kSprFlash = 930, kSheet = 928;
constexpr int kStillRoom = 74; // Caves2_1
} // namespace

void oQuilboText::create() {
    depth = 10;
    if (room() == kStillRoom) {
        image_speed = 0;
        image_index = 0;
    }
}

void oQuilboText::animation_end() {
    if (sprite_index == kSprFlash)
        sprite_index = kSprLine;
    else if (sprite_index == kSprLine)
        sprite_index = kSprFlash;
}

void oQuilboText::draw() {
    if (!in_view(*this, 128)) return;
    if (sprite_index == kSprFlash)
        anim_draw_self("anim_quilbotext_flash", *this, kSheet, 1);
    else if (sprite_index == kSprLine)
        anim_draw_self("anim_quilbotext_line", *this, kSheet, 1);
}

static KindRegistration<oQuilboText> reg("oQuilboText");

} // namespace kv
