/*
 * Waits for a fist in a small box above him, then plays his rescue animation by animation. step
 * does nothing but look for the blow and raise hit; after that animation_end leads from the fall
 * to getting up to the first jump pose, giving the dialogue and the seeds on the way. The second
 * jump pose is drawn and held here but set by code elsewhere.
 */
#include "cutscenes/junglor.h"

#include <array>

#include "animation/animation.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/room_powerups.h"
#include "story/dialogue.h"

namespace kv {

namespace {

constexpr int kSheet = spr_junglor_parts;
constexpr int kIdle = spr_junglor_idle;
constexpr std::array<Look, 5> kLooks{{
    {kIdle, "anim_junglor_idle"},
    {spr_junglor_fall, "anim_junglor_fall"},
    {spr_junglor_out, "anim_junglor_out"},
    {spr_junglor_jump1, "anim_junglor_jump1"},
    {spr_junglor_jump2, "anim_junglor_jump2"},
}};

// The box the fist must strike, from his origin: 112 to 130 pixels up, a little to the right.
constexpr double kBoxLeft = 4, kBoxTop = -130, kBoxRight = 24, kBoxBottom = -112;

// The seeds leave here with these speeds, whatever way he faces.
constexpr float kSeedsDx = 55, kSeedsDy = -42, kSeedsH = 1, kSeedsV = -2;

constexpr std::array<DialogueLine, 3> kThanks{{
    {"JUNGLOR", "THANKS! I'LL NEVER FORGET YOUR HELP!"},
    {"JUNGLOR", "TAKE THIS BAG OF MAGIC SEEDS AS A TOKEN OF MY GRATITUDE. USE THE ACTION BUTTON TO "
                "PLANT THEM."},
    {"JUNGLOR", "WOAH! LOOK AT THIS RAIN! THE FOREST IS FLOODING, I GOTTA GO! GOOD LUCK!"},
}};
constexpr double kBonus = 5;

KindRegistration<oCS_Junglor> reg("oCS_Junglor", [](KindBuilder<oCS_Junglor>& k) {
    k.makes<oPowerup_seeds>();
    k.var("hit", &oCS_Junglor::hit);
});

} // namespace

void oCS_Junglor::step() {
    // No strike while any dialogue runs in the room.
    if (!instance_exists<oFist>() || hit > 0.5 || instance_exists<oCS_Text>()) return;
    // With his origin at (100, 300) the box spans x 104 to 124 and y 170 to 188.
    oFist* fist =
        collision_rectangle<oFist>(x + kBoxLeft, y + kBoxTop, x + kBoxRight, y + kBoxBottom, this);
    // A fist already used does not count, and hit stays 0, so a later one can still free him.
    if (!fist || fist->used > 0.5) return;
    // Without this, each further step with a fist in the box would start the fall over from frame
    // 0.
    hit = 1;
    audio_play_sound(snd_land_lily, 1, false);
    fist->strike();
    sprite_set_framed(*this, spr_junglor_fall, 0);
}

void oCS_Junglor::animation_end() {
    if (sprite_index == spr_junglor_fall) {
        sprite_set_framed(*this, spr_junglor_out, 0);
    } else if (sprite_index == spr_junglor_out) {
        sprite_set_framed(*this, spr_junglor_jump1, 0);
        // hit allows one fall, so this branch is reached once and gives one dialogue and one bag.
        // The seeds leave as the dialogue opens, without waiting for it to be read.
        hand_dialogue(kThanks, kBonus);
        auto* seeds =
            instance_create_layer<oPowerup_seeds>(x + kSeedsDx, y + kSeedsDy, "Instances");
        seeds->hspeed = kSeedsH;
        seeds->vspeed = kSeedsV;
        audio_play_sound(snd_throw, 1, false);
    } else if (sprite_index == spr_junglor_jump1 || sprite_index == spr_junglor_jump2) {
        // Holds the jump pose on its last frame, frame 5 of a 6-frame animation; left running, it
        // would begin again in mid-air.
        image_speed = 0;
        image_index = static_cast<float>(image_number() - 1);
    }
}

void oCS_Junglor::outside_room() {
    instance_destroy();
}

void oCS_Junglor::draw() {
    draw_look(*this, kLooks, kSheet, image_xscale);
}

} // namespace kv
