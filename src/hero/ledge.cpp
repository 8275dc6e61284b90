// oLedge: a grab point beside a block's top corner. Room start finds the block beside it; the
// step catches a hero in the air that faces the block and passes through the catch window
// (32 to 60 pixels of the hero's y below the ledge's, halved for the small hero).
#include "core/globals.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/blocks.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr double kWindowTop = 32;    // the window starts this far below the ledge's y...
constexpr double kWindowBottom = 60; // ...and ends here (both divided by the hero's tiny)
constexpr double kHangDepth = 48;    // the caught hero hangs this far below (divided by tiny)
constexpr double kSmallMaskDrop = 8; // the small hero is tested with the mask this much lower
constexpr int kLedgeWait = 20;       // steps after the hero left before it catches again

} // namespace

void oLedge::room_start() {
    if (flag(override)) return;
    // The right side is tested first: between two blocks the ledge faces right.
    if (instance_position<oBlockParent>(x + kCell + 1, y)) {
        dir = 1;
        image_xscale = 1;
    } else if (instance_position<oBlockParent>(x - 1, y)) {
        dir = -1;
        image_xscale = -1;
        x += kCell; // the mirrored sprite covers the same cell
    }
}

void oLedge::step() {
    if (!instance_exists<oPlayer>()) return;
    oPlayer& hero = *first<oPlayer>();
    double t = hero.tiny;
    bool meeting = real_eq(t, 2) ? place_meeting<oPlayer>(x, y + kSmallMaskDrop)
                                 : place_meeting<oPlayer>(x, y);
    bool in_window = meeting && real_ge(hero.y, y + kWindowTop / t) &&
                     real_le(hero.y, y + kWindowBottom / t) && !flag(hero.onGround);
    if (!in_window) {
        if (real_eq(can, 2)) {
            can = 1;
            alarm[0] = kLedgeWait;
        }
        return;
    }
    bool facing =
        (real_eq(hero.dirx, 1) && real_eq(dir, 1)) || (real_eq(hero.dirx, -1) && real_eq(dir, -1));
    if (!facing || !real_eq(can, 0)) return;
    for (oPlayer* p : with<oPlayer>()) {
        // No catch where a block fills the space the hanging hero would take.
        if (collision_rectangle<oBlockParent>(p->x - 7, p->y, p->x + 7, p->y + kCell, p)) continue;
        if (flag(global.superheli) && flag(p->heli)) {
            p->end_hover();
            sprite_set_framed(*p, spr_player_heli_stop, 0);
        }
        p->ring = 0;
        p->ledge = 1;
        p->running = 0;
        p->xspeed = 0;
        p->yspeed = 0;
        p->onIce = 0;
        p->x = static_cast<float>(real_eq(dir, -1) ? x - kCell / 2 : x + kCell / 2);
        p->y = static_cast<float>(y + kHangDepth / p->tiny);
        p->edgeJumpTimer = 0;
        can = 2;
    }
}

void oLedge::alarm0() {
    can = 0;
}

void oLedge::draw() {
    draw_self();
    draw_set_font(0);
    draw_text(x + kCell, y, "can:" + string(can));
}

static KindRegistration<oLedge> reg_oLedge("oLedge", [](KindBuilder<oLedge>& k) {
    k.var("dir", &oLedge::dir);
    k.var("override", &oLedge::override);
    k.var("can", &oLedge::can);
});

} // namespace kv
