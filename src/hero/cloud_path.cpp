// oCloudPath: a cloud that carries the hero standing on it by its own horizontal movement and
// holds the hero's y at its own. What moves the cloud is its placement (a path or speeds).
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "terrain/blocks.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kRideBand = 8; // the hero must overlap this band above and below the top edge
constexpr float kCloudImageSpeed = 2;
} // namespace

void oCloudPath::create() {
    oBlockHalf::create();
    xorig = xstart;
    image_speed = kCloudImageSpeed;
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
        k.var("ice", &oCloudPath::ice);
        k.var("xorig", &oCloudPath::xorig);
        k.var("xdiff", &oCloudPath::xdiff);
        k.var("movespeed", &oCloudPath::movespeed);
    });

} // namespace kv
