/*
 * Moves the bad note over the tiles and swaps its two forms, each with its own collision mask,
 * whenever an animation ends. A punch replaces it with a good note flying away from the fist.
 */
#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "enemies/music/music.h"
#include "enemies/walker.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/kinds.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kBounceSpeed = -4;
constexpr int kPartSheet = spr_badnote1_parts;
constexpr int kConvertSound = snd_magic;
constexpr int kPuffSprite = spr_fx_burst;
constexpr double kPuffDepth = -10;
constexpr double kPuffAbove = 16;
constexpr float kGoodNoteSpeed = 3;
constexpr Look kLooks[] = {{spr_badnote1, "anim_badnote1"}, {spr_badnote2, "anim_badnote2"}};

} // namespace

// Notes made at the same moment start on random frames and so need not change form together.
void oBadNote::create() {
    // May be the frame count itself: the first advance folds it to 0 with an animation end.
    image_index = static_cast<float>(irandom(image_number()));
}

void oBadNote::step() {
    if (!flag(stuck)) walk();
    // A stuck note still goes through the landing code, only with a gravity of 0.
    fall_and_land(flag(stuck) ? 0 : grav);
    turn_at_ledge_or_wall({.feet_only = true}); // a single point, not the rows above it
    if (on_bounce_tile() && real_ge(yspeed, 0)) {
        yspeed = kBounceSpeed;
        bounce_debris();
    }
    move_by_speeds();
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
}

// Any hit converts the note, whatever the fist's strength.
void oBadNote::on_fist(oFist& fist) {
    if (flag(fist.used)) return;
    audio_play_sound(snd_fist_bounce, 1, false);
    fist.strike();
    effect(x, y - kPuffAbove, kPuffSprite, kPuffDepth, 1);
    audio_play_sound(kConvertSound, 1, false);
    Instance* good = instance_create_layer(x, y, "Instances", kinds::oGoodNote);
    // With the note at x 100, a fist at 100 sends the good note right at 3 px a step, a fist at
    // 101 sends it left.
    const bool fist_left = fist.x <= x; // from its very x it flies right
    good->image_xscale = fist_left ? 1 : -1;
    good->hspeed = fist_left ? kGoodNoteSpeed : -kGoodNoteSpeed;
    // The good note is already in place, so the two are exchanged within one call.
    instance_destroy();
}

void oBadNote::animation_end() {
    // Sprite and mask must change together. Being stuck blocks only the way into the second form:
    // a note stuck while in that form still returns to the first and then stays there.
    if (sprite_index == spr_badnote1 && !flag(stuck)) {
        sprite_set_framed(*this, spr_badnote2, 0);
        mask_index = mask_enemy;
    } else if (sprite_index == spr_badnote2) {
        sprite_set_framed(*this, spr_badnote1, 0);
        mask_index = mask_badnote1;
    }
}

void oBadNote::draw() {
    draw_look(*this, kLooks, kPartSheet, dirx);
}

static KindRegistration<oBadNote> reg("oBadNote", [](KindBuilder<oBadNote>& k) {
    register_walker(k);
    k.var("fall", &oBadNote::fall);
    k.var("stuck", &oBadNote::stuck);
    k.collision<oFist>(&oBadNote::on_fist);
});

} // namespace kv
