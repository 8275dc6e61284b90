/*
 * Runs a rock that wears down under fist hits and bursts. collide_fist only lowers hp and starts
 * the hit animation; step does the bursting, so that hits and the approach of the chasing boss end
 * in the same place. The guitar leaves through the release_guitar hook, which is defined here and
 * filled in by another layer.
 */
#include "level/devices/boulder.h"

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/kinds.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr int kSndHit = snd_stone_hit, kSndBurst = snd_break, kSndGuitar = snd_golden;
constexpr int kSprBurst = spr_fx_poof;
constexpr double kBossReach = 8, kFullCharge = 30;
constexpr float kPieceOffset = 35;
// The five pieces of the burst: frame of the sheet and sideways speed.
struct Piece {
    float frame, hspeed;
};
constexpr Piece kPieces[] = {{0, -0.6f}, {1, -0.4f}, {2, -0.1f}, {3, 0.3f}, {4, -0.4f}};
} // namespace

void oBoulder::create() {
    image_speed = 0;
    image_index = 0;
}

void oBoulder::collide_fist(oFist& fist) {
    if (fist.used > 0.5) return;
    audio_play_sound(kSndHit, 1, false);
    fist.strike();
    // With fistType 0 and no full charge a hit takes 1, so the starting 4 hp last four hits. With
    // fistType 1 and a full charge it takes 3, and two hits are enough.
    hp -= 1 + global.fistType + (fist.storepower == kFullCharge ? 1 : 0);
    image_index = 0;
    image_speed = 1;
}

void oBoulder::animation_end() {
    image_speed = 0;
    image_index = 0;
}

void oBoulder::step() {
    const int chaser = kinds::oBouldrekChase;
    // The distance is measured only when a chaser exists. Setting hp to 0 lets the burst below run
    // in this same step.
    if (instance_exists(chaser) && distance_to_object(chaser) <= kBossReach) hp = 0;
    if (hp > 0) return;
    effect(x, y, kSprBurst, -5, 1);
    audio_play_sound(kSndBurst, 1, false);
    for (const Piece& p : kPieces) {
        auto* f = instance_create_layer<oFlyPart>(x - kPieceOffset, y - kPieceOffset, "Instances");
        f->sprite_index = spr_boulder_parts;
        f->depth = -11;
        f->image_index = p.frame;
        f->hspeed = p.hspeed;
    }
    // Only the last boulder of the room gives the guitar; one already gone this step no longer
    // counts.
    if (guitar > 0.5 && instance_number<oBoulder>() <= 1) {
        audio_play_sound(kSndGuitar, 10, false);
        release_guitar(x, y);
    }
    instance_destroy();
}

void oBoulder::draw() {
    anim_draw_self("anim_boulder", *this, spr_boulder_parts, image_xscale);
}

void oBoulder::room_start() {
    anim_make("anim_boulder", anim_call(*this, spr_boulder_parts, x, y, image_xscale));
    // The guitar a marked boulder may give, by its kind's number: a story prop.
    if (guitar > 0.5)
        if (const Kind* k = KindRegistry::get().find(kinds::oCS_guitar); k && k->props.sprite >= 0)
            sprite_art_make(k->props.sprite);
}

static KindRegistration<oBoulder, oBlockParent> reg("oBoulder", [](KindBuilder<oBoulder>& k) {
    k.var("hp", &oBoulder::hp).var("guitar", &oBoulder::guitar);
    k.collision<oFist>(&oBoulder::collide_fist);
});

// constinit makes the hook ready before dynamic initialisers run, so a static object in another
// file can set it whatever the order of the files.
constinit Hook<void(float, float)> release_guitar{"release_guitar"};

} // namespace kv
