#include "rides/cymbal_trap.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {

constexpr double kZoneHeight = 64; // both zones stand this high on the box's top
constexpr double kHurtInset = 32;  // the hurt zone lies this far in from each side
constexpr int kWarnSteps = 40, kClapSteps = 80;
constexpr double kFirstHurtFrame = 20, kLastHurtFrame = 27;
constexpr double kDepthClap = -13, kDepthRest = -6;
constexpr double kDrawMargin = 128;
constexpr int kSheet = spr_cymbal_parts;
// The sheet is the cymbal trap's: its cymbals span its width about the origin, and the lower one
// at rest reaches this far below the origin.
constexpr double kRestBottom = 12;
constexpr int kSndClap = snd_crash;

KindRegistration<oCymbalVimbo> reg("oCymbalVimbo", [](KindBuilder<oCymbalVimbo>& k) {
    k.var("active", &oCymbalVimbo::active).var("hurt", &oCymbalVimbo::hurt);
});

} // namespace

HurtRect oCymbalVimbo::hurt_zone() const {
    const double top = bbox_top();
    return {bbox_left() + kHurtInset, top - kZoneHeight, bbox_right() - kHurtInset, top};
}

void oCymbalVimbo::step() {
    bool meeting = sprite_index == spr_cymbal_smash && real_ge(image_index, kFirstHurtFrame) &&
                   real_le(image_index, kLastHurtFrame);
    if (instance_exists<oPlayer>()) {
        double top = bbox_top();
        if (collision_rectangle<oPlayer>(bbox_left(), top - kZoneHeight, bbox_right(), top, this) &&
            !(active > 0.5)) {
            active = 1;
            alarm[1] = kWarnSteps;
            alarm[0] = kClapSteps;
        }
        if (meeting && collision_rectangle<oPlayer>(hurt_zone(), this)) hurtplayer();
    }
    if (meeting) {
        if (real_eq(image_index, kFirstHurtFrame)) audio_play_sound(kSndClap, 1, false);
        depth = kDepthClap;
    } else {
        depth = kDepthRest;
    }
}

void oCymbalVimbo::alarm0() {
    sprite_set_framed(*this, spr_cymbal_smash, 0);
    hurt = 1;
}

void oCymbalVimbo::alarm1() {
    audio_play_sound(snd_warn, 1, false);
}

void oCymbalVimbo::animation_end() {
    if (sprite_index != spr_cymbal_smash) return;
    active = 0;
    hurt = 0;
    sprite_set_framed(*this, spr_cymbal_idle, 0);
}

void oCymbalVimbo::draw() {
    if (!in_view(*this, kDrawMargin)) return;
    const char* anim = sprite_index == spr_cymbal_idle    ? "anim_cymbal_idle"
                       : sprite_index == spr_cymbal_smash ? "anim_cymbal_smash"
                                                          : nullptr;
    if (!anim) return;
    // The cymbals are drawn across the box, squeezed to its width about its middle, the lower one
    // resting on its bottom row.
    const double left = bbox_left(), right = bbox_right() + 1;
    AnimCall call;
    call.sheet = kSheet;
    call.x = (left + right) / 2;
    call.y = bbox_bottom() - kRestBottom;
    call.xscale = image_xscale * (right - left) / sprite_get_width(kSheet);
    call.yscale = image_yscale;
    call.angle = 0;
    call.colour = c_white;
    call.alpha = 1;
    anim_draw(anim, *this, call);
}

} // namespace kv
