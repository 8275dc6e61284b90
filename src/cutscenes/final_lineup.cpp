/*
 * Plays the whole line-up with one kind whose sprite_index selects a row of kCharacters for its
 * animation and part sheet. For the mosquito, step turns a touch into boarding: it removes the
 * hero, changes the sprite to the ride and sets alarm[1]. That alarm starts the flight and sets
 * alarm[0], which changes the room. From boarding on, the actor stands in for the hero, so the
 * flight must not depend on an oPlayer.
 */
#include "cutscenes/final_lineup.h"

#include <algorithm>
#include <array>

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/draw_player.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "save/best_times.h"
#include "story/transition.h"

namespace kv {

namespace {

constexpr int kFinal2 = rooms::Final2, kLonelyCliff = rooms::LonelyCliff;
constexpr int kCliffLevel = 28, kFinalLevel = 29;
constexpr int kSndBoard = snd_catch, kSndFly = snd_fly_off;
// Counted in steps: 30 from boarding to take-off, then 120 in flight, so the room change starts
// about 150 steps after the touch.
constexpr int kBoardWait = 30, kFlightTime = 120;
// Each axis gains 0.1 a step up to 4, so full speed is reached after 40 steps and held for the
// remaining 80 or so.
constexpr double kFlightAccel = 0.1, kFlightTop = 4;

// The characters: animation, part sheet (-1 the chosen mosquito skin's) and whether the
// drawing is mirrored against the facing.
struct Character {
    int sprite;
    const char* anim;
    int sheet;
    bool mirrored;
};
constexpr std::array<Character, 12> kCharacters{{
    {spr_junglor_final, "anim_junglor_final", spr_junglor_parts, false},
    {spr_monk1, "anim_monk1", spr_monk1_parts, true},
    {spr_musician_sit, "anim_musician_sit", spr_musician_parts, false},
    {spr_quilbo3, "anim_quilbo3", spr_quilbo1_parts, false},
    {spr_fennora_idle, "anim_fennora_idle", spr_fennora_parts, false},
    {spr_fennora_talk, "anim_fennora_talk", spr_fennora_parts, false},
    {spr_gnatrix_talk, "anim_gnatrix_talk", -1, false},
    {spr_painter_idle, "anim_painter_idle", spr_painter_parts, true},
    {spr_friendjester_idle, "anim_friendjester_idle", spr_friendjester_parts, false},
    {spr_clown1, "anim_clown1", spr_clown1_parts, true},
    {spr_magician, "anim_magician", spr_magician_parts, true},
    {spr_gloomkin_final, "anim_gloomkin_final", spr_gloomkin_parts, false},
}};

// Gives null for a sprite without a row, which leaves draw to fall back on draw_self and
// room_start with nothing to make.
const Character* character_of(int sprite) {
    for (const Character& c : kCharacters)
        if (c.sprite == sprite) return &c;
    return nullptr;
}

int sheet_of(const Character& c) {
    // The skin's sheet is asked for at each call and not stored, so the mosquito follows the skin
    // in use at that moment.
    return c.sheet >= 0 ? c.sheet : ride_part_sheet();
}

KindRegistration<oCS_finalnpc> reg("oCS_finalnpc", [](KindBuilder<oCS_finalnpc>& k) {
    k.var("move", &oCS_finalnpc::move);
    // platydiff is inherited, so its address has a base class's member type; the cast restates it
    // as a member of this kind.
    k.var("platydiff", static_cast<double oCS_finalnpc::*>(&oCS_finalnpc::platydiff));
});

} // namespace

// In kFinal2 neither global matters: the actor stays there even with the event off or the game
// completed.
void oCS_finalnpc::create() {
    platydiff = 0;
    // The cliff's line-up stands only while the late event runs and the game is not completed.
    if ((real_eq(global.chaosevent, 0) || real_eq(global.gamecompleted, 1)) && room() != kFinal2)
        instance_destroy();
}

void oCS_finalnpc::step() {
    if (oPlayer* hero = first<oPlayer>()) {
        // The musician keeps the facing he was given, and so does the mosquito, both waiting and
        // as the ride.
        if (sprite_index != spr_musician_sit && sprite_index != spr_kavgnat_idle &&
            sprite_index != spr_gnatrix_talk)
            image_xscale = real_lt(hero->x, x) ? -1 : 1;
        // The sprite change below makes this test fail from the next step on, so boarding, its
        // sound and the saved time happen once.
        if (sprite_index == spr_gnatrix_talk && place_meeting<oPlayer>(x, y)) {
            audio_play_sound(kSndBoard, 1, false);
            sprite_set_framed(*this, spr_kavgnat_idle, 0);
            image_xscale = 1;
            alarm[1] = kBoardWait;
            // The hero found above is among those destroyed, so nothing after this loop may use
            // that pointer.
            for (oPlayer* p : with<oPlayer>())
                p->instance_destroy();
            // Only the cliff's own ride records the cliff's time: the final area's running time
            // is not the cliff's.
            if (room() == kLonelyCliff) save_leveltime(kCliffLevel);
        }
    }
    // This stands outside the hero block because no hero is left while the ride flies. Upward is
    // negative, hence the mirrored limits for vspeed.
    if (move > 0.5) {
        hspeed = static_cast<float>(std::clamp(hspeed + kFlightAccel, 0.0, kFlightTop));
        vspeed = static_cast<float>(std::clamp(vspeed - kFlightAccel, -kFlightTop, 0.0));
    }
}

void oCS_finalnpc::alarm1() {
    audio_play_sound(kSndFly, 1, false);
    move = 1;
    alarm[0] = kFlightTime;
}

void oCS_finalnpc::alarm0() {
    global.currentlevel = kFinalLevel;
    transition_in(rooms::Final1);
}

void oCS_finalnpc::draw() {
    if (!in_view(*this, 128)) return;
    // The ride has no row in kCharacters, so it must be handled before the lookup or it would be
    // drawn as a plain sprite.
    if (sprite_index == spr_kavgnat_idle) {
        anim_draw("anim_kavgnat_idle", *this, rider_call(*this));
        return;
    }
    if (const Character* c = character_of(sprite_index)) {
        // A mirrored row flips the sign: with the hero to the left, spr_monk1 has image_xscale -1
        // and is drawn at 1.
        anim_draw_self(c->anim, *this, sheet_of(*c), c->mirrored ? -image_xscale : image_xscale);
        return;
    }
    draw_self();
}

// The character it stands as, and its part sheet (the chosen mosquito skin among them), are made
// with the room.
void oCS_finalnpc::room_start() {
    if (const Character* c = character_of(sprite_index))
        anim_make(c->anim, anim_call(*this, sheet_of(*c), x, y, 1));
}

} // namespace kv
