/*
 * Stages two gifts. The monk's cast throws out an oCS_ring, which rises in an arc and gives way to
 * an oFullRing at the top; the musician hands over his thanks when alarm[0] runs out. Both actors
 * are steered by sprite_index, which code elsewhere sets to start the cast or the guitar scene,
 * and their draw methods look it up in the tables here.
 */
#include "cutscenes/monk_musician.h"

#include <array>

#include "animation/animation.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/room_powerups.h"
#include "level/rings/full_ring.h"
#include "story/dialogue.h"

namespace kv {

namespace {

constexpr int kMonkSheet = spr_monk1_parts;
constexpr std::array<Look, 2> kMonkLooks{{{spr_monk1, "anim_monk1"}, {spr_monk2, "anim_monk2"}}};
constexpr double kCastFrame = 32;
constexpr int kSndRing = snd_magic;
constexpr float kRingDx = -26, kRingDy = -42;

constexpr int kMusicianSheet = spr_musician_parts;
constexpr int kSit = spr_musician_sit, kPlay = spr_musician_play;
constexpr std::array<Look, 3> kMusicianLooks{{{kSit, "anim_musician_sit"},
                                              {spr_musician_gotguitar, "anim_musician_gotguitar"},
                                              {kPlay, "anim_musician_play"}}};
constexpr float kLoopFrom = 25;

constexpr std::array<DialogueLine, 2> kThanks{{
    {"MUSICIAN", "THANKS KAVLIN BABY, HERE'S A SPECIAL POTION FOR YOU."},
    {"MUSICIAN", "KEEP HOLDING THE JUMP BUTTON IN THE AIR TO FLY!"},
}};
constexpr double kBonus = 9;

KindRegistration<oCS_monk> reg_monk("oCS_monk",
                                    [](KindBuilder<oCS_monk>& k) { k.makes<oCS_ring>(); });
KindRegistration<oCS_ring> reg_ring("oCS_ring",
                                    [](KindBuilder<oCS_ring>& k) { k.makes<oFullRing>(); });
// The super helicopter power-up that flies out as he plays (cutscene_end.cpp).
KindRegistration<oCS_musician> reg_musician("oCS_musician", [](KindBuilder<oCS_musician>& k) {
    k.makes<oPowerup_superheli>();
});

} // namespace

void oCS_monk::step() {
    // Testing for equality gives one ring per cast, where "at least 32" would give one on each
    // later step. The animation's speed must therefore bring image_index to 32 itself, as 0.5
    // does.
    if (sprite_index != spr_monk2 || !real_eq(image_index, kCastFrame)) return;
    audio_play_sound(kSndRing, 1, false);
    instance_create_layer<oCS_ring>(x + kRingDx, y + kRingDy, "Instances");
}

void oCS_monk::animation_end() {
    // Back to the resting pose, from which a new cast can be started.
    if (sprite_index == spr_monk2) sprite_set_framed(*this, spr_monk1, 0);
}

void oCS_monk::draw() {
    draw_look(*this, kMonkLooks, kMonkSheet, image_xscale);
}

void oCS_ring::create() {
    image_speed = 0;
    vspeed = -3;
    // From -3 at 0.05 a step the rise takes 60 steps, carrying the ring about 90 pixels up and 60
    // to the left.
    gravity = 0.05f;
    hspeed = -1;
}

void oCS_ring::step() {
    // vspeed reaches 0 at the top of the arc, so the real ring appears where this one hangs still
    // for a moment, and the change is hard to see.
    if (real_lt(vspeed, 0)) return;
    instance_create_layer<oFullRing>(x, y, "Instances");
    instance_destroy();
}

void oCS_musician::alarm0() {
    hand_dialogue(kThanks, kBonus);
}

void oCS_musician::animation_end() {
    // The first 25 frames play once; the rest repeats from frame 25 until another sprite is set.
    // kPlay has no branch here.
    if (sprite_index == spr_musician_gotguitar) image_index = kLoopFrom;
}

void oCS_musician::draw() {
    draw_look(*this, kMusicianLooks, kMusicianSheet, image_xscale);
}

} // namespace kv
