// Catching the edge of a ledge in the collision layer.
//
// The hero examines one candidate cell per row band and facing: the cell in front of it at
// the ledge row (48 pixels above its cell row at full size, 32 in the small form). A ledge is
// a ground or slope cell there with the hero's own column clear around the ledge row; a plain
// ledge hangs the hero in its own column, the end of a stood-on platform one column back.
#include "hero/hero_collision.h"

#include "core/globals.h"
#include "core/scripts.h"
#include "engine/core/value.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {

// the hover's stop pose
constexpr double kLowestLedgeRow = 48; // a hero whose cy is at most this never grabs

bool ground(int t) {
    return tile_in(t, TileCategory::flat);
}
bool clear(int t) {
    return tile_in(t, TileCategory::ledge_clear);
}
bool platform(int t) {
    return t == tile_platform || t == tile_ice_platform || t == tile_bounce_platform;
}

} // namespace

void ledgeplayer(oPlayer& self) {
    double cx = cell_start(self.x);
    // y taken to the nearest multiple of 16 (halfway goes to the larger), plus one cell.
    double cy = cell_start(self.y + 8) + kCell;
    if (flag(self.onGround) || real_le(cy, kLowestLedgeRow)) {
        self.ledgex = cx;
        self.ledgey = cy - kCell;
        return;
    }
    bool normal = real_eq(self.tiny, 1);
    double row = normal ? cy - 3 * kCell : cy - 2 * kCell;
    double front = cx + kCell * self.dirx, own = cx, back = cx - kCell * self.dirx;
    if (real_eq(self.ledgex, front) && real_eq(self.ledgey, row)) return; // examined before
    self.ledgex = front;
    self.ledgey = row;

    int front_at = tile_value_at(front, row), front_above = tile_value_at(front, row - kCell);
    int own_at = tile_value_at(own, row), own_above = tile_value_at(own, row - kCell);
    int back_at = tile_value_at(back, row), back_above = tile_value_at(back, row - kCell);

    if (real_eq(self.ledgex, self.ledgexPrev) && real_eq(self.ledgey, self.ledgeyPrev)) return;
    if (!ground(front_at) && !is_slope(front_at)) return;
    // The hero's own column must be clear around the ledge row.
    if (normal) {
        if (!clear(own_above) || !clear(tile_value_at(own, cy - 2 * kCell)) ||
            !clear(tile_value_at(own, cy - kCell)) || !clear(tile_value_at(own, cy)))
            return;
    } else {
        if (!clear(tile_value_at(own, cy - kCell)) || !clear(own_above)) return;
    }
    bool plain = clear(own_at) && clear(front_above);
    if (!plain) {
        // The end of a stood-on platform: the hero hangs one column back, which must be clear
        // (and, at full size, inside the map).
        if (!platform(own_at)) return;
        if (!clear(back_at) || (normal && back_at == tile_outside)) return;
        if (!clear(back_above) || (normal && back_above == tile_outside)) return;
        if (!normal && platform(front_at)) return;
        if (!clear(front_above) && !is_slope(front_above)) return;
    }

    if (flag(global.superheli) && flag(self.heli)) {
        self.end_hover();
        sprite_set_framed(self, spr_player_heli_stop, 0);
    }
    self.ring = 0;
    self.ledge = 1;
    self.running = 0;
    self.xspeed = 0;
    self.yspeed = 0;
    self.onIce = 0;
    self.hurt = 0;
    self.ledgexPrev = self.ledgex;
    self.ledgeyPrev = self.ledgey;
    if (normal) self.airTime = 0;
    self.justringed = 0;
    self.x = static_cast<float>(cx + kCell / 2);
    self.y = static_cast<float>(normal ? cy : cy - kCell);
    if (!plain) {
        self.x -= static_cast<float>(kCell * self.dirx);
        self.ledgexPrev -= kCell * self.dirx;
    }
    self.edgeJumpTimer = 0;
}

} // namespace kv
