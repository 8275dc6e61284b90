/*
 * Turns the actor's sprite number into what is seen: draw() and room_start() both look the pose up
 * in pose_animation, while the flames pose takes its own branch. Derived kinds call
 * follow_and_trail to keep the emitter on him. Leaving the room destroys him, so that path and a
 * room change both end in free_emitter.
 */
#include "bosses/villain_actor.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sprites.h"

namespace kv {

namespace {

using namespace villain_pose;

constexpr double kPuffDepth = -11;
constexpr int kBurstPuffs = 20;
constexpr double kTrailSpread = 8;

// Flames fall to the default with every unlisted sprite, so callers must test for nullptr.
const char* pose_animation(int pose) {
    switch (pose) {
    case landing:
        return "anim_vexhollow_spawn";
    case standing:
        return "anim_vexhollow_idle";
    case shooting:
        return "anim_vexhollow_shoot";
    case leaving:
        return "anim_vexhollow_out";
    default:
        return nullptr;
    }
}

} // namespace

void villain_burst(double x, double y) {
    for (int i = 0; i < kBurstPuffs; ++i) {
        auto* puff = instance_create_layer<oEffect>(static_cast<float>(x), static_cast<float>(y),
                                                    "Instances");
        puff->sprite_index = spr_fx_puff;
        puff->depth = kPuffDepth;
        // The sideways range is wider than the vertical one (5 against 2), so the burst spreads
        // out flat.
        puff->hspeed = static_cast<float>(random_range(-5, 5));
        puff->vspeed = static_cast<float>(random_range(-2, 2));
    }
}

void VillainActor::follow_and_trail() {
    audio_emitter_position(emi, x, y, 0);
    // The emitter has already moved by here, so the sound follows him in every pose; only the puff
    // is limited to flames.
    if (sprite_index != flames) return;
    const double dx = irandom_range(-kTrailSpread, kTrailSpread);
    const double dy = irandom_range(-kTrailSpread, kTrailSpread);
    effect(x + dx, y + dy, spr_fx_puff, kPuffDepth, 1);
}

void VillainActor::free_emitter() {
    audio_emitter_free(emi);
}
void VillainActor::destroy() {
    free_emitter();
}
// A change of room removes the actor without its destroy event.
void VillainActor::room_end() {
    free_emitter();
}
void VillainActor::outside_room() {
    instance_destroy();
}

// The engine never draws the pose sprite itself: in flames he is frame 0 of sprite
// spr_vexhollow_flames, the other poses are his cut-out animations, and any other sprite is not
// drawn.
void VillainActor::draw() {
    if (sprite_index == flames) {
        draw_sprite_ext(flames, 0, x, y, image_xscale, image_yscale, 0, c_white, 1);
        return;
    }
    if (const char* anim = pose_animation(sprite_index)) {
        anim_draw_self(anim, *this, spr_vexhollow_parts, image_xscale);
    }
}

void VillainActor::room_start() {
    // An actor that starts in flames has no animation, so nothing is made here.
    if (const char* anim = pose_animation(sprite_index))
        anim_make(anim, anim_call(*this, spr_vexhollow_parts, x, y, image_xscale));
}

void villain_pictures() {
    sprite_art_make(spr_vexhollow_parts);
    // Frame 0 is enough, being the only one draw() uses.
    sprite_art_make_frame(flames, 0);
}

} // namespace kv
