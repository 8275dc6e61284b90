// The mosquito outside its fights: the greeting oCS_Vimbo and the beaten oCS_VimboDead.
#include "animation/animation.h"
#include "bonus/bonus.h"
#include "bosses/mosquito/mosquito.h"
#include "bosses/mosquito/mosquito_rules.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/draw_player.h"
#include "ids/rooms.h"
#include "ids/sprites.h"
#include "story/dialogue.h"
#include "story/transition.h"
#include "terrain/tiles.h"

namespace kv {

using namespace mosquito;

namespace {

constexpr int kGreetingSheet = spr_gnat_skin0;
// The brake takes off 0.25 a step, so the sideways flight of 3 stops after 12 steps of braking and
// the climb of 1 after 4.
constexpr float kFlightH = -3, kFlightV = -1, kBrake = 0.25f;
constexpr int kTurnToPoke = 20, kBrakeAfter = 30, kReleaseAfter = 40;

constexpr int kDyingLast = 57;
constexpr float kFallSpeed = 6;
// The floor lines: the first fight's scene and the others; the actor lands 16 pixels below.
constexpr float kFriendLine = 718, kFriendFloor = 734, kOtherLine = 174, kOtherFloor = 190;
constexpr int kVictoryAfter = 60, kArmExit = 10, kFixedExit = 590, kHugExit = 60;
constexpr int kAfterStory = 13, kAfterSecond = 22;

// Its sheet; and the boss it turns into as the greeting's dialogue ends.
void greeting_pictures() {
    sprite_art_make(kGreetingSheet);
}
KindRegistration<oCS_Vimbo> reg_greeting("oCS_Vimbo", [](KindBuilder<oCS_Vimbo>& k) {
    k.pictures(greeting_pictures);
    k.makes<oVimbo>();
});
KindRegistration<oCS_VimboDead> reg_dead("oCS_VimboDead", [](KindBuilder<oCS_VimboDead>& k) {
    // cheatscale is declared in HeroLook, so its member pointer has the base's type; the cast
    // turns it into one of oCS_VimboDead.
    k.var("friend", &oCS_VimboDead::friend_)
        .var("landed", &oCS_VimboDead::landed)
        .var("partset", &oCS_VimboDead::partset, SpriteSort::part_sheet)
        .var("cheatscale", static_cast<double oCS_VimboDead::*>(&oCS_VimboDead::cheatscale));
});

// The iris to the boss lobby, counting the boss as beaten, while a boss rush runs; else to `room`.
void leave_for(int room) {
    if (!boss_rush_hand_back()) transition_in(room);
}

} // namespace

// ---- the greeting ----

void oCS_Vimbo::create() {
    image_xscale = 1;
}

void oCS_Vimbo::alarm3() {
    // The sequence starts when something outside this class arms alarm[3]; from there the poke,
    // the flight and the release of the dialogue follow by themselves.
    image_xscale = -1;
    alarm[4] = kTurnToPoke;
}

void oCS_Vimbo::alarm4() {
    sprite_set_framed(*this, kPoke, 0);
}

void oCS_Vimbo::step() {
    if (sprite_index == kPoke && real_eq(image_index, kPokeFrame))
        audio_play_sound(kSndPoke, 1, false);
}

void oCS_Vimbo::animation_end() {
    // The idle pose ends its animation too, and without this test it would launch the flight
    // again.
    if (sprite_index != kPoke) return;
    sprite_set_framed(*this, kIdle, 0);
    hspeed = kFlightH;
    vspeed = kFlightV;
    alarm[0] = kBrakeAfter;
    alarm[5] = kReleaseAfter;
}

void oCS_Vimbo::alarm0() {
    if (hspeed < 0) hspeed += kBrake;
    if (vspeed < 0) vspeed += kBrake;
    alarm[0] = 1;
}

void oCS_Vimbo::alarm5() {
    if (oCS_Text* box = first<oCS_Text>()) box->wait = 0;
}

void oCS_Vimbo::draw() {
    draw_look(*this, mosquito_looks(kShoot), kGreetingSheet, image_xscale);
}

// ---- the beaten mosquito ----

void oCS_VimboDead::create() {
    take_plain_look();
    cheatscale = 0; // no parts drawn until its first step sets their scale
    vspeed = kFallSpeed;
    // Holds the first frame through the fall; the landing in step() starts the animation.
    image_speed = 0;
    image_index = 0;
    alarm[2] = kArmExit;
}

void oCS_VimboDead::step() {
    // Set before the landed test, so that the scale follows the cheat through the whole scene.
    cheatscale = real_eq(global.cheat[kCheatHugeParts], 1) ? 2 : 1;
    if (flag(landed)) return;
    const bool story = flag(friend_);
    // After the second fight it falls from y = -64 at 6 pixels a step: 40 steps bring it to 176,
    // past the line at 174, and it is set down on 190.
    if (y < (story ? kFriendLine : kOtherLine)) return;
    landed = 1;
    vspeed = 0;
    image_speed = 1;
    audio_play_sound(kSndLanding, 1, false);
    y = story ? kFriendFloor : kOtherFloor;
    if (story) alarm[1] = kVictoryAfter;
}

void oCS_VimboDead::alarm1() {
    if (oPlayer* p = first<oPlayer>()) p->bossVictory = 1;
}

void oCS_VimboDead::alarm2() {
    // Tested ten steps after creation, since a creator can set fields only once it holds the
    // instance. This exit then comes 600 steps after creation; the hug leaves through alarm0()
    // instead.
    if (!flag(friend_) || instance_exists<oBossrushController>()) alarm[3] = kFixedExit;
}

void oCS_VimboDead::animation_end() {
    if (sprite_index == spr_gnatrix_die) {
        // Must agree with the test in alarm2(): if they differed, the scene could get two exits or
        // none.
        if (!flag(friend_) || instance_exists<oBossrushController>()) {
            image_speed = 0;
            image_index = kDyingLast;
        } else {
            sprite_set_framed(*this, spr_mosquito_actors_crying, 0);
            image_xscale = 1;
            // draw() paints the hugging hero itself, so the player is hidden to keep it from
            // showing twice.
            if (oPlayer* p = first<oPlayer>()) p->visible = false;
        }
    } else if (sprite_index == spr_mosquito_actors_crying) {
        // Stopped on its last frame, the animation does not end again and so does not keep putting
        // off alarm[0].
        image_speed = 0;
        image_index = static_cast<float>(image_number() - 1);
        alarm[0] = kHugExit;
    }
}

void oCS_VimboDead::alarm0() {
    leave_for(kAfterStory);
}

void oCS_VimboDead::alarm3() {
    leave_for(kAfterSecond);
}

void oCS_VimboDead::draw() {
    // Drawn before the mosquito, so the hero lies beneath it in the hug.
    if (sprite_index == spr_mosquito_actors_crying)
        anim_draw_self("anim_player_hug", *this, hero_part_sheet(), image_xscale);
    const int sheet = static_cast<int>(partset);
    if (sprite_index == spr_gnatrix_die)
        anim_draw_self("anim_gnatrix_die", *this, sheet, image_xscale);
    else if (sprite_index == spr_mosquito_actors_crying)
        anim_draw_self("anim_gnatrix_cry", *this, sheet, image_xscale);
}

} // namespace kv
