// The crusher, the folding knives and the screw: platforms with a side that hurts the hero and
// turns the thrown fist back.
#include <algorithm>

#include "core/scripts.h"
#include "core/sound.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "platforms/dangerous_platforms.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kCrusherTop = 4;    // speed of the rise and the fastest fall
constexpr double kCrusherEase = 0.1; // speed lost near the top and gained falling, per step
constexpr double kCrusherFree = 16;  // full speed until this far above the start
constexpr double kActivateMargin = 128;
constexpr int kKnifeSound = snd_in;

void hurt_in(const Instance& self, const HurtRect& zone) {
    if (instance_exists<oPlayer>() && collision_rectangle<oPlayer>(zone, &self)) hurtplayer();
}

// An unspent fist in the rectangle is sent back with a hit effect. True when one was.
bool turn_fist(const Instance& self, const HurtRect& zone) {
    if (!instance_exists<oFist>() || !collision_rectangle<oFist>(zone, &self)) return false;
    const oFist& fist = *first<oFist>();
    if (flag(fist.used)) return false;
    oFist::strike_all(fist);
    return true;
}
} // namespace

static KindRegistration<oPricklyCrusher, oMovingParent>
    reg_crusher("oPricklyCrusher",
                [](KindBuilder<oPricklyCrusher>& k) { k.var("active", &oPricklyCrusher::active); });
template <class T> static void knife_vars(KindBuilder<T>& k) {
    k.template var<double>("opened", &T::opened);
}
static KindRegistration<oSwissKnifeLeft, oBlockHalf> reg_left("oSwissKnifeLeft",
                                                              knife_vars<oSwissKnifeLeft>);
static KindRegistration<oSwissKnifeRight, oBlockHalf> reg_right("oSwissKnifeRight",
                                                                knife_vars<oSwissKnifeRight>);
static KindRegistration<oScrew, oBlockHalf> reg_screw("oScrew");

void oPricklyCrusher::create() {
    oMovingParent::create();
    diry = -1;
    movespeed = kCrusherTop;
    react = 0;
    image_speed = 0;
    image_index = 0;
}

HurtRect oPricklyCrusher::underside_zone() const {
    const double left = bbox_left(), right = bbox_right(), bottom = bbox_bottom();
    return {left + 2, bottom + 8, right - 2, bottom + 48};
}

void oPricklyCrusher::step() {
    if (!flag(active)) {
        if (in_view(*this, kActivateMargin)) {
            active = 1;
            image_speed = 1;
        }
        return;
    }
    if (diry == 1) {
        if (real_lt(movespeed, kCrusherTop)) movespeed += kCrusherEase;
        if (real_gt(y, ystart)) {
            diry = -1;
            movespeed = kCrusherTop;
            image_speed = -1;
            sound_here(snd_dangerous_platforms_crash, x, y, false, 1);
        }
    } else if (real_le(y, ystart - kCrusherFree)) {
        if (real_le(movespeed, 0)) {
            diry = 1;
            image_speed = 1;
        } else {
            movespeed -= kCrusherEase;
        }
    }
    if (image_speed == -1 && image_index == 0) {
        image_speed = 0;
        image_index = 0;
    }
    oMovingParent::step();
    hurt_in(*this, underside_zone());
    // The fist is turned from the box's bottom down, over the 8 rows above the hurting ones too.
    HurtRect fist_zone = underside_zone();
    fist_zone.y1 = bbox_bottom();
    turn_fist(*this, fist_zone);
}

void oPricklyCrusher::animation_end() {
    if (image_speed != -1) {
        image_speed = 0;
        image_index = static_cast<float>(image_number() - 1);
    }
}

void SwissKnife::create() {
    image_speed = 0;
    image_index = 0;
}

void oSwissKnifeRight::create() {
    SwissKnife::create();
    side_ = 1;
}

// The blade upright above and beside the origin, or folded out flat just below it; the
// rectangles mirror about the origin.
HurtRect SwissKnife::blade_zone() const {
    const bool open = flag(opened);
    const double near = open ? 18 : 15, far = open ? 57 : 23;
    const double a = x + side_ * near, b = x + side_ * far;
    return {std::min(a, b), y + (open ? 3 : -46), std::max(a, b), y + (open ? 14 : -5)};
}

void SwissKnife::step() {
    hurt_in(*this, blade_zone());
    // Open, it still sends the fist back.
    if (turn_fist(*this, blade_zone()) && !flag(opened)) {
        audio_play_sound(kKnifeSound, 1, false);
        opened = 1;
        image_index = 1;
    }
}

void oScrew::create() {
    image_speed = 0;
    image_index = 0;
}

HurtRect oScrew::point_zone() const {
    return {x - 72, y + 3, x - 25, y + 19};
}

void oScrew::step() {
    hurt_in(*this, point_zone());
    turn_fist(*this, point_zone());
}

} // namespace kv
