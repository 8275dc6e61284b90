/*
 * Runs the freeing show from four alarms that step sets together, once, when the hero comes near.
 * alarm0 and alarm1 re-arm themselves for sparks and glow until alarm2 ends both and begins
 * sending out helpers, and alarm3 then opens the dialogue. The room's row in kFreeings supplies
 * the helpers' sprite, the lines and the global.pink entry that tells room_start whether the work
 * is already done. Sparks and helpers are instances of their own, which move and remove
 * themselves.
 */
#include "cutscenes/glim_totem.h"

#include <array>

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "story/dialogue.h"

namespace kv {

namespace {

constexpr double kBarrier = 48; // the hero never stands closer than this on its left
constexpr double kWake = 192;
// All counted from the start of the show. Helpers begin at step 150 and come every 2 steps, so
// about 25 are out when the dialogue opens at 200.
constexpr int kSparkEvery = 3, kGlowEvery = 10, kReleaseAt = 150, kReleaseEvery = 2, kTalkAt = 200;
// The totem's top, where the sparks fly and the glow shows.
constexpr double kTopDx = -20, kTopDy = -140;
constexpr double kSparkSpeed = 4;
constexpr int kSprGlow = spr_fx_burst;
constexpr double kBurstDx = -8, kBurstDy = -52;
constexpr double kHelperDy = -64;

constexpr int kSprSpring = spr_spring_idle;

// Per room: the helpers' look (-1 their own), the `pink` entry and the dialogue.
struct Freeing {
    // The room number is the key. entry indexes global.pink, and bonus is handed on with the lines
    // when the dialogue opens.
    int room;
    int helper_sprite;
    size_t entry;
    double bonus;
    std::array<DialogueLine, 3> lines;
};
constexpr const char* kSpeaker = "PINK HELPERS";
constexpr const char* kThanks = "THANK YOU FOR RELEASING US, KAVLIN!";
constexpr const char* kGrateful = "WE ARE FOREVER GRATEFUL, AND WILL NOW HELP YOU ON YOUR QUEST.";
constexpr std::array<Freeing, 3> kFreeings{{
    {22,
     -1,
     0,
     6,
     {{{kSpeaker, kThanks},
       {kSpeaker, "WE ARE FOREVER GRATEFUL AND WILL NOW HELP YOU ON YOUR QUEST."},
       {kSpeaker, "GRAB US WITH YOUR FIST TO SWING AND REACH NEW LOCATIONS!"}}}},
    {53,
     kSprSpring,
     1,
     11,
     {{{kSpeaker, kThanks},
       {kSpeaker, kGrateful},
       {kSpeaker, "JUMP ON US AND WE WILL BOUNCE YOU HIGHER!"}}}},
    {85,
     spr_glim_totem_pole,
     2,
     18,
     {{{kSpeaker, kThanks},
       {kSpeaker, kGrateful},
       {kSpeaker, "YOU CAN CLIMB US AND REACH NEW LOCATIONS!"}}}},
}};

// Null in a room without a row, so each caller tests the result before using it.
const Freeing* freeing_here() {
    for (const Freeing& f : kFreeings)
        if (f.room == room()) return &f;
    return nullptr;
}

// The end of the first freeing's dialogue switches the room's pink rings on.
void totem_pictures() {
    if (const Freeing* f = freeing_here(); f && f->entry == 0) sprite_art_make(spr_ring_active);
}

// The helpers' look in the room, where it is not their own sprite: the springs are drawn from
// their part sheet.
void helper_pictures() {
    const Freeing* f = freeing_here();
    if (!f || f->helper_sprite < 0) return;
    sprite_art_make(f->helper_sprite == kSprSpring ? spr_pinkspring_parts : f->helper_sprite);
}

KindRegistration<oGlimTotem> reg_totem("oGlimTotem", [](KindBuilder<oGlimTotem>& k) {
    k.var("active", &oGlimTotem::active);
    k.var("done", &oGlimTotem::done);
    k.var("shake", &oGlimTotem::shake);
    k.pictures(totem_pictures);
    k.makes<oCS_spark, oCS_pink>();
});
KindRegistration<oCS_spark> reg_spark("oCS_spark");
KindRegistration<oCS_pink> reg_pink("oCS_pink", [](KindBuilder<oCS_pink>& k) {
    k.var("uplift", &oCS_pink::uplift);
    k.pictures(helper_pictures);
});

} // namespace

void oGlimTotem::create() {
    image_speed = 0;
    image_index = 1;
}

void oGlimTotem::step() {
    oPlayer* hero = first<oPlayer>();
    // With done set, the barrier is skipped as well as the show, so the hero can walk past a totem
    // whose helpers are free.
    if (!hero || done > 0.5) return;
    // The barrier holds during the show too, not just before it. For a totem at x 400 the hero is
    // stopped at 352, and the show starts once he reaches 208.
    if (hero->x >= x - kBarrier) hero->x = static_cast<float>(x - kBarrier);
    // active keeps the alarms from being set again on each later step, which would put the release
    // off for as long as the hero stood there.
    if (hero->x >= x - kWake && !(active > 0.5)) {
        active = 1;
        hero->freeze = 1;
        hero->xspeed = 0;
        hero->dirx = 1;
        // The charge sound loops, so it plays until alarm2 stops it; the wake sound plays once.
        audio_play_sound(snd_charge, 1, true);
        audio_play_sound(snd_glim_totem_wake, 1, false);
        alarm[0] = kSparkEvery;
        alarm[1] = kGlowEvery;
        alarm[2] = kReleaseAt;
        alarm[3] = kTalkAt;
    }
}

void oGlimTotem::alarm0() {
    // Re-armed before the hero is looked up, so a moment without a hero costs one spark and does
    // not end the stream.
    alarm[0] = kSparkEvery;
    oPlayer* hero = first<oPlayer>();
    if (!hero) return;
    auto* spark = instance_create_layer<oCS_spark>(hero->x, hero->y - 24, "Instances");
    spark->move_towards_point(x + kTopDx, y + kTopDy, kSparkSpeed);
}

void oGlimTotem::alarm1() {
    alarm[1] = kGlowEvery;
    effect(x + kTopDx, y + kTopDy, kSprGlow, -17, 1);
}

void oGlimTotem::alarm2() {
    alarm[2] = kReleaseEvery;
    // Sparks and glow re-arm themselves on each run, so they go on until their alarms are switched
    // off here.
    alarm[0] = -1;
    alarm[1] = -1;
    audio_stop_sound(snd_charge);
    auto* helper =
        instance_create_layer<oCS_pink>(x, static_cast<float>(y + kHelperDy), "Instances");
    // The sprite set here also decides how oCS_pink::draw shows the helper. With -1, or in a room
    // without a row, it keeps its own.
    if (const Freeing* f = freeing_here(); f && f->helper_sprite >= 0)
        helper->sprite_index = f->helper_sprite;
    // Helpers come faster than a burst fades, so a new burst waits until no oEffect is left in the
    // room.
    if (!instance_exists<oEffect>()) effect(x + kBurstDx, y + kBurstDy, kSprGlow, -13, 1);
}

void oGlimTotem::alarm3() {
    // Outside the three rooms the show opens no dialogue, and the hero stays held.
    if (const Freeing* f = freeing_here()) hand_dialogue(f->lines, f->bonus);
}

void oGlimTotem::room_start() {
    if (const Freeing* f = freeing_here(); f && global.pink[f->entry] > 0) done = 1;
}

void oCS_spark::create() {
    image_index = static_cast<float>(irandom(image_number()));
}

void oCS_spark::step() {
    oGlimTotem* totem = first<oGlimTotem>();
    // The reach equals one step's travel, so a spark cannot jump across the target: from 10 pixels
    // away it goes to 6, then to 2, and ends.
    if (totem && distance_to_point(totem->x + kTopDx, totem->y + kTopDy) <= kSparkSpeed)
        instance_destroy();
}

void oCS_pink::create() {
    hspeed = static_cast<float>(random_range(-5, -3));
    vspeed = 5;
    // Helpers first drop, then curve upward. From a vspeed of 5, an uplift of -0.5 turns one after
    // 10 steps and -0.2 after 25, which spreads the swarm.
    uplift = random_range(-0.5, -0.2);
}

void oCS_pink::step() {
    vspeed = static_cast<float>(vspeed + uplift);
}

void oCS_pink::outside_room() {
    instance_destroy();
}

void oCS_pink::draw() {
    if (sprite_index == kSprSpring) {
        anim_draw_self("anim_pinkspring", *this, spr_pinkspring_parts, image_xscale);
    } else if (sprite_index == spr_glim_totem_pole) {
        // The pole is put together from three fixed frames, the second set 16 pixels lower, so
        // image_index and image_xscale have no effect on it.
        draw_sprite_ext(spr_glim_totem_pole, 1, x, y, 1, 1, 0, c_white, 1);
        draw_sprite_ext(spr_glim_totem_pole, 2, x, y + 16, 1, 1, 0, c_white, 1);
        draw_sprite_ext(spr_glim_totem_pole, 3, x, y, 1, 1, 0, c_white, 1);
    } else {
        draw_self();
    }
}

} // namespace kv
