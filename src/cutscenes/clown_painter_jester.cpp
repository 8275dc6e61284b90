/*
 * Runs three story actors whose state is their sprite: alarms and animation ends switch it, and
 * each draw looks it up in the actor's pose table. The jester also needs its key flag, which tells
 * the closing sequence from the first come-out. Its alarm starts the come-out backwards, step
 * swaps that for the box at frame 0, and the box's animation end releases the toy key and plays
 * the come-out forwards into idle.
 */
#include "cutscenes/clown_painter_jester.h"

#include <array>

#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/keys.h"
#include "story/dialogue.h"

namespace kv {

namespace {

constexpr int kClownSheet = spr_clown1_parts;
// A sprite without a row here is not drawn, so a new pose needs its own entry.
constexpr std::array<Look, 2> kClownLooks{
    {{spr_clown1, "anim_clown1"}, {spr_clown2, "anim_clown2"}}};

constexpr int kPainterSheet = spr_painter_parts;
constexpr int kCry = spr_painter_cry;
constexpr std::array<Look, 3> kPainterLooks{{{kCry, "anim_painter_cry"},
                                             {spr_painter_joy, "anim_painter_joy"},
                                             {spr_painter_idle, "anim_painter_idle"}}};
constexpr std::array<DialogueLine, 3> kPainterThanks{{
    {"PAINTER", "GASP! IS THIS REALLY MY ART KIT!? HOW CAN I EVER REPAY YOU?"},
    {"PAINTER", "WAIT, I HAVE AN IDEA! THE ROAD AHEAD IS FULL OF OBSTACLES SO LET ME GIVE YOU A "
                "NEW POWER-UP TO HELP!"},
    {"PAINTER",
     "HERE, TAKE THIS PAINT FIST, YOU CAN USE IT TO MAKE TEMPORARY PLATFORMS ON ANY PAPER WALL."},
}};
// In the table of conversation ends, 30 is the moment that makes the paint fist power-up appear.
constexpr double kPainterBonus = 30;

constexpr int kJesterSheet = spr_friendjester_parts;
constexpr std::array<Look, 3> kJesterLooks{{{spr_friendjester_box, "anim_friendjester_box"},
                                            {spr_friendjester_comeout, "anim_friendjester_comeout"},
                                            {spr_friendjester_idle, "anim_friendjester_idle"}}};
constexpr float kKeyDx = 48, kKeyDy = -32; // whatever the facing
constexpr int kSprSparkle = spr_fx_burst;

KindRegistration<oCS_clown> reg_clown("oCS_clown");
KindRegistration<oCS_painter> reg_painter("oCS_painter");
KindRegistration<oCS_jesterfriend> reg_jester("oCS_jesterfriend",
                                              [](KindBuilder<oCS_jesterfriend>& k) {
                                                  k.var("key", &oCS_jesterfriend::key);
                                              });

} // namespace

void oCS_clown::animation_end() {
    if (sprite_index != spr_clown2) return;
    sprite_index = spr_clown1;
    image_index = 0;
}

void oCS_clown::draw() {
    draw_look(*this, kClownLooks, kClownSheet, image_xscale);
}

// The box is made at the hero, not at the painter.
void oCS_painter::alarm0() {
    hand_dialogue(kPainterThanks, kPainterBonus);
}

void oCS_painter::animation_end() {
    if (sprite_index != spr_painter_joy) return;
    sprite_index = spr_painter_idle;
    // Set outright rather than negated, so the result does not depend on the earlier facing.
    image_xscale = -1;
    image_index = 0;
}

void oCS_painter::draw() {
    draw_look(*this, kPainterLooks, kPainterSheet, image_xscale);
}

void oCS_jesterfriend::alarm0() {
    sprite_index = spr_friendjester_comeout;
    // Starts on the last frame and runs down: with 10 frames the index goes from 9 to 0.
    image_index = static_cast<float>(image_number() - 1);
    image_speed = -1;
    key = 1;
}

// The speed test matters because the final come-out also has the key flag set and may stand at
// frame 0, but it plays at speed 1.
void oCS_jesterfriend::step() {
    // Only the backward come-out of the closing sequence, before it could wrap.
    if (sprite_index != spr_friendjester_comeout || !real_eq(image_index, 0) ||
        !real_eq(image_speed, -1) || !(key > 0.5))
        return;
    sound_here(snd_in, x, y, false, 1);
    sprite_index = spr_friendjester_box;
    image_index = 0;
    // Without this the box, and the come-out after it, would keep playing backwards.
    image_speed = 1;
}

void oCS_jesterfriend::animation_end() {
    // The come-out leads to idle both times. The box does nothing at its end until the key flag is
    // set.
    if (sprite_index == spr_friendjester_comeout) {
        sprite_index = spr_friendjester_idle;
        image_index = 0;
    } else if (sprite_index == spr_friendjester_box && key > 0.5) {
        sound_here(snd_out, x, y, false, 1);
        // Leaving the box sprite keeps this branch from running again at the next animation end,
        // so one closing sequence releases one key.
        sprite_index = spr_friendjester_comeout;
        // A jester at (100, 200) puts the key at (148, 168), to the right and above, since y grows
        // downwards.
        instance_create_layer<oToyKey>(x + kKeyDx, y + kKeyDy, "Instances");
        effect(x + kKeyDx, y + kKeyDy, kSprSparkle, -11, 1);
    }
}

void oCS_jesterfriend::draw() {
    draw_look(*this, kJesterLooks, kJesterSheet, image_xscale);
}

} // namespace kv
