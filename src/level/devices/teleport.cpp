/*
 * The first half of step captures the hero once and the second half, from that same step on, makes
 * one sparkle a step.
 */
#include "level/devices/teleport.h"

#include "bonus/bonus.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr int kControllerDelay = 10;
} // namespace

void oTeleport::step() {
    // The strip tested is only a pixel to either side of the centre. `tele` closes this branch
    // after the capture; otherwise the controller's alarm would be set back to 10 every step and
    // not run out.
    if (instance_exists<oPlayer>() && !(tele > 0.5) && image_speed != 0 &&
        collision_rectangle<oPlayer>(x - 1, y - 22, x + 1, y, this)) {
        for (oPlayer* h : with<oPlayer>()) {
            h->freeze = 1;
            h->xspeed = 0;
            h->movx = 0;
            h->x = x;
        }
        tele = 1;
        for (oBossrushController* c : with<oBossrushController>())
            c->alarm[0] = kControllerDelay;
    }
    if (tele > 0.5) {
        auto* e = instance_create_layer<oEffect>(x, y - 16, "Instances");
        e->sprite_index = spr_fx_sparkle;
        e->depth = -9;
        e->hspeed = static_cast<float>(random_range(-2, 2));
        e->vspeed = -2;
    }
}

static KindRegistration<oTeleport> reg("oTeleport", [](KindBuilder<oTeleport>& k) {
    k.var("tele", &oTeleport::tele);
});

} // namespace kv
