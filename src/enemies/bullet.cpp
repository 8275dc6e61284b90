/*
 * Moves a bullet straight along dirx and ends it on the hero or on the ground. Each step moves
 * first, then tests the hero, then the tile ahead, so a hit on the hero wins over a wall reached
 * in the same step.
 */
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/shots.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kBreakSound = snd_burst;
constexpr int kBreakSprite = spr_fx_blast;
constexpr double kBreakDepth = -10;
constexpr double kLookAhead = 8;

void break_up(Instance& self) {
    sound_here(kBreakSound, self.x, self.y, false, 1);
    effect(self.x, self.y, kBreakSprite, kBreakDepth, 1);
    self.instance_destroy();
}

// The tiles that break a bullet: solid, stood-on and bouncy ground of every look, and slopes.
bool breaks_bullet(int t) {
    switch (t) {
    case tile_solid:
    case tile_platform:
    case tile_ice_solid:
    case tile_ice_platform:
    case tile_bounce_solid:
    case tile_bounce_platform:
        return true;
    default:
        return is_slope(t);
    }
}
} // namespace

void oBullet::step() {
    x += static_cast<float>(dirx * movespeed);
    image_xscale = static_cast<float>(dirx);
    // The existence test comes first because the pointer from first is used unchecked. While
    // inviTimer is not 0 the bullet flies on through the hero.
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y) &&
        first<oPlayer>()->inviTimer == 0) {
        hurtplayer();
        effect(x, y, kBreakSprite, kBreakDepth, 1);
        sound_here(kBreakSound, x, y, false, 1);
        instance_destroy();
        // Without this return a bullet already destroyed could also break on a tile, with a second
        // sound and effect.
        return;
    }
    // Looks 8 px ahead of the new position: at x = 100 flying left it reads the tile at 92.
    if (breaks_bullet(tilemap_get_at_pixel(global.mapid, x + kLookAhead * dirx, y)))
        break_up(*this);
}

void oBullet::outside_room() {
    instance_destroy();
}

static KindRegistration<oBullet> reg("oBullet", [](KindBuilder<oBullet>& k) {
    k.var("dirx", &oBullet::dirx);
    k.var("movespeed", &oBullet::movespeed);
});

} // namespace kv
