/*
 * Gives the magician two ways to go: room_start clears him and the room's text boxes once the skin
 * is owned, and otherwise alarm[0], which no method here sets, ends him in a puff.
 */
#include "cutscenes/dark_magician.h"

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"
#include "story/dialogue.h"

namespace kv {

namespace {
constexpr size_t kRewardSkin = 22;
constexpr int kSprPuff = spr_fx_burst;
constexpr double kPuffDy = -23;
KindRegistration<oCS_darkmagician> reg("oCS_darkmagician");
} // namespace

void oCS_darkmagician::room_start() {
    if (!(global.unlock_skin[kRewardSkin] > 0)) return;
    // Without this the dialogue would stay open with its speaker gone.
    for (oCS_Text* box : with<oCS_Text>())
        box->instance_destroy();
    instance_destroy();
}

void oCS_darkmagician::alarm0() {
    effect(x, y + kPuffDy, kSprPuff, -11, 1);
    instance_destroy();
}

void oCS_darkmagician::draw() {
    anim_draw_self("anim_darkmagician", *this, spr_darkmagician_parts, image_xscale);
}

} // namespace kv
