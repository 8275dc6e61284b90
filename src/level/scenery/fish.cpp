/*
 * Moves the fish along in short pushes that drag wears down, and turns them at marker tiles. The
 * shared step slows the fish, looks ahead for a marker and swaps in the turn sprite; the end of
 * that animation flips dirx and sends the fish back. sprite_index thus serves as the state:
 * animation_end reads it to choose what follows, and draw picks the animation by it. The eye fish
 * takes its pushes from animation ends, the nose fish from alarm 0.
 */
#include "level/scenery/fish.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/quilboball.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

// A burst of 2 loses 0.01 a step and would last about 200 steps; the nose fish gets its next after
// 120, when about 0.8 is left.
constexpr double kLookAhead = 16, kDrag = 0.01, kBurst = 2;
constexpr int kBurstPeriod = 120, kAfterPush = 10;

// The animation of each state sprite.
struct FishState {
    int sprite;
    const char* anim;
};
constexpr FishState kStates[] = {
    {spr_eyefish_swim, "anim_eyefish_swim"},   {spr_eyefish_dash, "anim_eyefish_dash"},
    {spr_eyefish_turn, "anim_eyefish_turn"},   {spr_nosefish_swim, "anim_nosefish_swim"},
    {spr_nosefish_turn, "anim_nosefish_turn"}, {spr_nosefish_push, "anim_nosefish_push"},
};

} // namespace

void Fish::step() {
    if (real_gt(xspeed, 0))
        xspeed -= kDrag;
    else if (real_lt(xspeed, 0))
        xspeed += kDrag;
    // This branch runs on every step with a marker ahead, so xspeed is held at 0 until the turn
    // ends and dirx flips.
    if (tile_at(x + kLookAhead * dirx, y, tile_marker)) {
        xspeed = 0;
        sprite_set_framed(*this, turn_sprite(), 0);
        turning();
    }
    x = static_cast<float>(x + xspeed);
}

void Fish::draw() {
    if (!in_view(*this, 128)) return;
    // A sprite without a row in kStates draws nothing.
    for (const FishState& s : kStates)
        if (s.sprite == sprite_index) anim_draw_self(s.anim, *this, spr_teethfish_parts, dirx);
}

void oFishEyes::create() {
    dirx = choose({-1.0, 1.0});
}

int oFishEyes::turn_sprite() const {
    return spr_eyefish_turn;
}

void oFishEyes::animation_end() {
    if (sprite_index == spr_eyefish_swim) {
        sprite_set_framed(*this, spr_eyefish_dash, 0);
        xspeed = kBurst * dirx;
    } else if (sprite_index == spr_eyefish_dash) {
        sprite_set_framed(*this, spr_eyefish_swim, 0);
    } else if (sprite_index == spr_eyefish_turn) {
        dirx = -dirx;
        sprite_index = spr_eyefish_swim;
        image_index = 0;
        xspeed = kBurst * dirx;
    }
}

void oFishNose::create() {
    alarm[0] = 1;
}

int oFishNose::turn_sprite() const {
    return spr_nosefish_turn;
}
void oFishNose::turning() {
    // A burst still pending would rewind the turn animation partway through.
    alarm[0] = -1;
}

void oFishNose::alarm0() {
    xspeed = kBurst * dirx;
    image_index = 0;
    alarm[0] = kBurstPeriod;
}

void oFishNose::animation_end() {
    if (sprite_index == spr_nosefish_swim) {
        // Holds the last frame until alarm 0 rewinds it with the next burst.
        image_index = static_cast<float>(image_number() - 1);
    } else if (sprite_index == spr_nosefish_turn) {
        dirx = -dirx;
        sprite_index = spr_nosefish_swim;
        image_index = 0;
        alarm[0] = 1;
    } else if (sprite_index == spr_nosefish_push) {
        sprite_index = spr_nosefish_swim;
        image_index = 0;
        alarm[0] = kAfterPush;
    }
}

void oFishNose::on_ball(oQuilboball& ball) {
    xspeed = 0;
    alarm[0] = -1;
    // Contact can last for many steps; this test keeps the sound and the animation from starting
    // over on each.
    if (sprite_index != spr_nosefish_push) {
        sprite_index = spr_nosefish_push;
        image_index = 0;
        sound_here(snd_fish_push, x, y, false, 1);
    }
    ball.xspeed = dirx;
}

namespace {
template <class T> void fish_vars(KindBuilder<T>& k) {
    // &Fish::dirx is a pointer to a member of Fish, so it is cast to one of T.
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
