// oCloudPath: a cloud that carries the hero standing on it by its own horizontal movement and
// holds the hero's y at its own. What moves the cloud is its placement (a path or speeds).
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "terrain/blocks.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kRideBand = 8; // the hero must overlap this band above and below the top edge
constexpr float kCloudImageSpeed = 2;
constexpr int kCloud = spr_moving_cloud; // the moving clouds' picture, drawn over its mask
} // namespace

void oCloudPath::create() {
    oBlockHalf::create();
    xorig = xstart;
    image_speed = kCloudImageSpeed;
}

// The cloud it is, stretched over its mask as the placement scales that.
void oCloudPath::draw() {
    const float xscale = image_xscale * static_cast<float>(sprite_get_width(mask_index)) /
                         static_cast<float>(sprite_get_width(kCloud));
    draw_sprite_ext(kCloud, 0, x, y, xscale, image_yscale, 0, c_white, image_alpha);
}

void oCloudPath::begin_step() {
    xdiff = x - xorig;
    xorig = x;
}

void oCloudPath::step() {
    if (!instance_exists<oPlayer>()) return;
    if (!collision_rectangle<oPlayer>(bbox_left(), bbox_top() - kRideBand, bbox_right(),
                                      bbox_top() + kRideBand, this))
        return;
    const oPlayer& hero = *first<oPlayer>();
    if (!flag(hero.onGround) || !real_le(hero.y, y + movespeed + 1) || flag(hero.ledge) ||
        flag(hero.ring))
        return;
    for (oPlayer* p : with<oPlayer>()) {
        // Never pushed into a plain solid block: then only y is held.
        if (!p->place_meeting<oBlock>(static_cast<float>(p->x + xdiff), p->y))
            p->x += static_cast<float>(xdiff);
        p->y = y;
    }
}

static KindRegistration<oCloudPath, oBlockHalf>
    reg_oCloudPath("oCloudPath", [](KindBuilder<oCloudPath>& k) {
        k.pictures([] { sprite_art_make(kCloud); });
        k.var("ice", &oCloudPath::ice);
        k.var("xorig", &oCloudPath::xorig);
        k.var("xdiff", &oCloudPath::xdiff);
        k.var("movespeed", &oCloudPath::movespeed);
    });

} // namespace kv
