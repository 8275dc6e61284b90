/*
 * Flies inside an enclosure of marker tiles, either circling along its sides when square is 1 or
 * bouncing back and forth. dirx and diry steer the movement, while dir is only the facing used for
 * drawing.
 */
#include "core/scripts.h"
#include "enemies/grumblets/grumblets.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

void oGrumbletFlySquare::create() {
    sprite_index = spr_grumblet_fly;
}

void oGrumbletFlySquare::step() {
    if (instance_exists<oPlayer>()) {
        grumblet::hero_contact(*this, dirx);
        if (square == 1) {
            // On the vertical sides dirx is 0, so dir keeps the last sideways facing instead of a
            // scale of 0.
            if (dirx != 0) dir = dirx;
        } else {
            dir = first<oPlayer>()->x >= x ? 1 : -1;
        }
    }
    // Moves first, then probes one move further on, so it turns before entering a marker. At x =
    // 100 with dirx 1 and movespeed 2, it goes to 102 and tests 104.
    x += static_cast<float>(dirx * movespeed);
    y += static_cast<float>(diry * movespeed);
    // Clockwise round the enclosure: right to down, down to left, left to up, up to right. A
    // side turn is followed by the floor test with the new direction, so a corner can take two.
    if (tile_at(*this, x + dirx * movespeed, y, tile_marker)) {
        if (square == 1) {
            // The circling turns compare with exactly 1 and -1; the pace belongs in movespeed, not
            // in the direction.
            if (dirx == 1) {
                dirx = 0;
                diry = 1;
            } else if (dirx == -1) {
                dirx = 0;
                diry = -1;
            }
        } else {
            // When bouncing, each axis reverses by itself, so a diagonal course keeps its other
            // direction.
            dirx = -dirx;
        }
    }
    if (tile_at(*this, x, y + diry * movespeed, tile_marker)) {
        if (square == 1) {
            if (diry == 1) {
                diry = 0;
                dirx = -1;
            } else if (diry == -1) {
                diry = 0;
                dirx = 1;
            }
        } else {
            diry = -diry;
        }
    }
}

void oGrumbletFlySquare::on_fist(oFist& fist) {
    grumblet::fist_hit(*this, fist, dirx);
}

void oGrumbletFlySquare::room_start() {
    grumblet::make(*this, "anim_grumblet_fly", dir);
}

void oGrumbletFlySquare::draw() {
    grumblet::draw(*this, "anim_grumblet_fly", dir);
}

static KindRegistration<oGrumbletFlySquare, oEnemy>
    reg("oGrumbletFlySquare", [](KindBuilder<oGrumbletFlySquare>& k) {
        grumblet::declare_pictures(k);
        k.var("movespeed", &oGrumbletFlySquare::movespeed);
        k.var("dirx", &oGrumbletFlySquare::dirx);
        k.var("diry", &oGrumbletFlySquare::diry);
        k.var("square", &oGrumbletFlySquare::square);
        k.var("dir", &oGrumbletFlySquare::dir);
        k.collision<oFist>(&oGrumbletFlySquare::on_fist);
    });

} // namespace kv
