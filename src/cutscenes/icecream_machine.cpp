/*
 * Turns one accepted punch into a running machine. on_fist uses up canhit, starts the hop and sets
 * both alarms; step lands the hop, alarm0 re-arms itself for throw after throw, and alarm1 opens
 * the thanks once. canhit is raised by code elsewhere. The ice creams bounce along the same floor
 * line until they leave the room.
 */
#include "cutscenes/icecream_machine.h"

#include <array>

#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/pan.h"
#include "story/dialogue.h"

namespace kv {

namespace {

constexpr float kFloor = 320; // the fixed line both land on
constexpr int kSprPuff = spr_fx_burst;
constexpr int kSndLand = snd_small_land, kSndThrow = snd_squirt;
// Counted from the punch: the first throw comes at 60, the thanks at 80 and the second throw at
// 160.
constexpr int kFirstThrow = 60, kThanksAt = 80, kThrowEvery = 100;
constexpr double kThrowMargin = 320;
constexpr float kThrowDy = -30;
constexpr std::array<DialogueLine, 3> kThanks{{
    {"CLOWN CHEF", "WOW! YOU ACTUALLY GOT IT WORKING!"},
    {"CLOWN CHEF", "IF I'D KNOWN IT WOULD BE THAT EASY I'D HAVE JUST PUNCHED THE MACHINE MYSELF."},
    {"CLOWN CHEF", "YOU CAN TAKE MY OLD SAUSAGE PAN, I HAVE NO USE FOR IT ANYMORE THANKS TO YOU!"},
}};
constexpr double kThanksBonus = 33;

// It throws ice creams in a puff, and the chef's thanks end in his pan for the hero.
KindRegistration<oCS_icecreammachine>
    reg_machine("oCS_icecreammachine", [](KindBuilder<oCS_icecreammachine>& k) {
        k.pictures([] { sprite_art_make(kSprPuff); });
        k.makes<oCS_icecream, oPan>();
        k.var("canhit", &oCS_icecreammachine::canhit);
        k.collision<oFist>(&oCS_icecreammachine::on_fist);
    });
KindRegistration<oCS_icecream> reg_icecream("oCS_icecream");

} // namespace

void oCS_icecreammachine::on_fist(oFist& fist) {
    // The strike is taken before canhit is tested, so the fist is used up on the machine even when
    // the punch starts nothing.
    if (!fist.strike_once()) return;
    if (!(canhit > 0.5)) return;
    canhit = 0;
    // At 0.2 a step the rise ends after 10 steps and the machine is down again after about 20,
    // well before the first throw.
    vspeed = -2;
    gravity = 0.2f;
    alarm[0] = kFirstThrow;
    alarm[1] = kThanksAt;
}

void oCS_icecreammachine::step() {
    // At rest y equals kFloor exactly, so this returns and the landing sound plays once per hop.
    if (y <= kFloor) return;
    y = kFloor;
    gravity = 0;
    vspeed = 0;
    sound_here(kSndLand, x, y, false, 1);
}

void oCS_icecreammachine::alarm0() {
    // Out of view at a throw it stops for good.
    if (!in_view(*this, kThrowMargin)) return;
    instance_create_layer<oCS_icecream>(x, y + kThrowDy, "Instances");
    effect(x, y + kThrowDy, kSprPuff, -1, 1);
    sound_here(kSndThrow, x, y + kThrowDy, false, 1);
    alarm[0] = kThrowEvery;
}

void oCS_icecreammachine::alarm1() {
    hand_dialogue(kThanks, kThanksBonus);
}

void oCS_icecream::create() {
    vspeed = -2;
    hspeed = -1;
    gravity = 0.1f;
}

void oCS_icecream::step() {
    if (y < kFloor) return;
    y = kFloor;
    // Each landing launches the next hop. With gravity 0.1 it rises for 30 steps and falls for
    // about as many, drifting some 60 pixels left at hspeed -1.
    vspeed = -3;
    sound_here(snd_hop, x, y, false, 1);
}

void oCS_icecream::outside_room() {
    instance_destroy();
}

} // namespace kv
