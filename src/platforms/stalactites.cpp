// The stalactites: they move off 20 steps after the hero's first touch, the rising one up to 2
// pixels a step, the falling one down to 4, and blink their eyes in a fixed cycle. A fresh one
// stands at the start 200 steps after the touch; the old one then goes above or below the room.
#include "platforms/stalactites.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kReplaceAfter = 200;
constexpr int kMoveAfter = 20;
constexpr double kSpeedGain = 0.25;
constexpr double kRisingTop = 2, kFallingTop = 4;
constexpr double kRisingBand = 2, kFallingBand = 4; // rider band above the top edge, plus the speed
constexpr double kCeilingPush = 9;
constexpr double kGoneAbove = -64;
constexpr int kEyeStart = 100, kEyeBlink = 2, kEyeHold = 60;
constexpr int kPuff = spr_fx_burst;
constexpr int kEyes = spr_eye_sheet, kEyeFrame = 1;
} // namespace

// Its eyes are drawn over its own sprite.
template <class T> static void stalactite_vars(KindBuilder<T>& k) {
    k.template var<double>("falling", &T::falling);
    k.template var<double>("candie", &T::candie);
    k.template var<double>("eyey", &T::eyey);
    k.pictures([] { sprite_art_make_frame(kEyes, kEyeFrame); });
}
static KindRegistration<oStalactite_up, oMovingParent> reg_up("oStalactite_up",
                                                              stalactite_vars<oStalactite_up>);
static KindRegistration<oStalactite_down, oMovingParent>
    reg_down("oStalactite_down", stalactite_vars<oStalactite_down>);

void Stalactite::stalactite_create(double dir) {
    oMovingParent::create();
    movespeed = 0;
    diry = dir;
    diry_start_ = dir;
    falling = 0;
    candie = 0;
    eyey = 0;
    image_speed = 0;
    image_index = 0;
    alarm[3] = kEyeStart;
}

void oStalactite_up::create() {
    stalactite_create(-1);
}
void oStalactite_down::create() {
    stalactite_create(1);
}

void Stalactite::step() {
    y += static_cast<float>(diry * movespeed);
    const double band = rising() ? kRisingBand : kFallingBand;
    if (instance_exists<oPlayer>() &&
        hero_stands_on(*this, bbox_left() - 8, bbox_top() - band - movespeed, bbox_right() + 8,
                       bbox_top(), y + movespeed + 1, false)) {
        if (!flag(falling)) {
            falling = 1;
            alarm[0] = kReplaceAfter;
            alarm[1] = kMoveAfter;
        }
        for (oPlayer* p : with<oPlayer>()) {
            // A rising stalactite never squeezes the hero into a ceiling of tiles.
            if (rising() &&
                (tile_at(p->bbox_left(), p->bbox_top() - movespeed, TileCategory::solid) ||
                 tile_at(p->bbox_right(), p->bbox_top() - movespeed, TileCategory::solid)))
                p->y += kCeilingPush;
            else
                p->y = y;
        }
    }
    if (rising() && y < kGoneAbove && flag(candie)) instance_destroy();
}

void Stalactite::alarm1() {
    if (flag(falling) && real_lt(movespeed, rising() ? kRisingTop : kFallingTop)) {
        movespeed += kSpeedGain;
        alarm[1] = 1;
    }
}

void oStalactite_up::alarm0() {
    instance_create_layer<oStalactite_up>(xstart, ystart, "Instances");
    effect(xstart, ystart, kPuff, -10, 1);
    candie = 1;
}

void oStalactite_down::alarm0() {
    instance_create_layer<oStalactite_down>(xstart, ystart, "Instances");
    effect(xstart, ystart, kPuff, -10, 1);
    candie = 1;
}

void oStalactite_down::outside_room() {
    if (flag(candie)) instance_destroy();
}

void Stalactite::alarm3() {
    if (eyey == 0) {
        eyey = 1;
        alarm[3] = kEyeBlink;
    } else if (eyey == 1) {
        eyey = 2;
        alarm[4] = kEyeHold;
    }
}

void Stalactite::alarm4() {
    if (eyey == 2) {
        eyey = 1;
        alarm[4] = kEyeBlink;
    } else if (eyey == 1) {
        eyey = 0;
        alarm[3] = kEyeHold;
    }
}

void Stalactite::draw() {
    draw_self();
    const double shift = rising() ? -eyey : eyey;
    draw_sprite(kEyes, kEyeFrame, x - 7, static_cast<float>(y + 6 + shift));
    draw_sprite(kEyes, kEyeFrame, x + 16, static_cast<float>(y + 5 + shift));
}

} // namespace kv
