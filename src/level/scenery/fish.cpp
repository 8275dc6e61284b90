#include "level/scenery/fish.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "rides/quilboball.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kEyeSwim = 517, kEyeDash = 518, kEyeTurn = 519;
constexpr int kNoseSwim = 520, kNoseTurn = 521, kNosePush = 522;
constexpr int kSheet = 512;
constexpr int kMarker = 21;
constexpr double kLookAhead = 16, kDrag = 0.01, kBurst = 2;
constexpr int kBurstPeriod = 120, kAfterPush = 10;
constexpr int kSndPush = 141;

// The animation of each state sprite.
struct FishState {
    int sprite;
    const char* anim;
};
constexpr FishState kStates[] = {
    {kEyeSwim, "anim_eyefish_swim"},   {kEyeDash, "anim_eyefish_dash"},
    {kEyeTurn, "anim_eyefish_turn"},   {kNoseSwim, "anim_nosefish_swim"},
    {kNoseTurn, "anim_nosefish_turn"}, {kNosePush, "anim_nosefish_push"},
};

} // namespace

void Fish::step() {
    if (real_gt(xspeed, 0))
        xspeed -= kDrag;
    else if (real_lt(xspeed, 0))
        xspeed += kDrag;
    if (tile_at(x + kLookAhead * dirx, y, kMarker)) {
        xspeed = 0;
        sprite_set_framed(*this, turn_sprite(), 0);
        turning();
    }
    x = static_cast<float>(x + xspeed);
}

void Fish::draw() {
    if (!in_view(*this, 128)) return;
    for (const FishState& s : kStates)
        if (s.sprite == sprite_index) anim_draw_self(s.anim, *this, kSheet, dirx);
}

void oFishEyes::create() {
    sprite_index = kEyeSwim;
    dirx = choose({-1.0, 1.0});
    xspeed = 0;
    depth = -11;
}

int oFishEyes::turn_sprite() const {
    return kEyeTurn;
}

void oFishEyes::animation_end() {
    if (sprite_index == kEyeSwim) {
        sprite_set_framed(*this, kEyeDash, 0);
        xspeed = kBurst * dirx;
    } else if (sprite_index == kEyeDash) {
        sprite_set_framed(*this, kEyeSwim, 0);
    } else if (sprite_index == kEyeTurn) {
        dirx = -dirx;
        sprite_index = kEyeSwim;
        image_index = 0;
        xspeed = kBurst * dirx;
    }
}

void oFishNose::create() {
    sprite_index = kNoseSwim;
    dirx = 1;
    xspeed = 0;
    alarm[0] = 1;
    depth = -11;
}

int oFishNose::turn_sprite() const {
    return kNoseTurn;
}
void oFishNose::turning() {
    alarm[0] = -1;
}

void oFishNose::alarm0() {
    xspeed = kBurst * dirx;
    image_index = 0;
    alarm[0] = kBurstPeriod;
}

void oFishNose::animation_end() {
    if (sprite_index == kNoseSwim) {
        image_index = static_cast<float>(image_number() - 1);
    } else if (sprite_index == kNoseTurn) {
        dirx = -dirx;
        sprite_index = kNoseSwim;
        image_index = 0;
        alarm[0] = 1;
    } else if (sprite_index == kNosePush) {
        sprite_index = kNoseSwim;
        image_index = 0;
        alarm[0] = kAfterPush;
    }
}

void oFishNose::on_ball(oQuilboball& ball) {
    xspeed = 0;
    alarm[0] = -1;
    if (sprite_index != kNosePush) {
        sprite_index = kNosePush;
        image_index = 0;
        sound_here(kSndPush, x, y, false, 1);
    }
    ball.xspeed = dirx;
}

namespace {
template <class T> void fish_vars(KindBuilder<T>& k) {
    k.var("dirx", static_cast<double T::*>(&Fish::dirx));
    k.var("xspeed", static_cast<double T::*>(&Fish::xspeed));
}
KindRegistration<oFishEyes> reg_eyes("oFishEyes", fish_vars<oFishEyes>);
KindRegistration<oFishNose> reg_nose("oFishNose", [](KindBuilder<oFishNose>& k) {
    fish_vars(k);
    k.collision<oQuilboball>(&oFishNose::on_ball);
});
} // namespace

} // namespace kv
