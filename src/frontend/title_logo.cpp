/*
 * Plays the title's opening as a chain of alarms and step checks. Each half waits, speeds up
 * towards the meeting height and stops there; the half on frame 0 also gives the landing its sound
 * and dust and sets gravity on every oMenu_Body. A later alarm swaps the halves for one whole
 * logo, which climbs to its rest height. The figure bounces by its own step and then replays its
 * animation on a repeating alarm.
 */
#include "frontend/title_logo.h"

#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {

constexpr double kMeet = 100; // where the halves meet
constexpr double kAccel = 0.1;
constexpr int kWaitSteps = 60; // alarm 0 after the jingle
constexpr int kWobbleSteps = 5;
constexpr double kWobbleSize = 8;
constexpr int kWholeAfter = 60; // alarm 4 after the arrival
constexpr float kLogoScale = 0.5f;
constexpr int kPriority = 1;
constexpr double kDustBackDepth = 10, kDustFrontDepth = -10;
constexpr double kDustSpread = 96, kDustBackDrop = 32, kDustFrontDrop = 40;
constexpr double kDropGravity = 0.1;

constexpr double kLogoRise = -1, kLogoRest = 72;

constexpr int kBodyFirstPlay = 400, kBodyRepeat = 200;
// The rest height lies above the floor test, so a figure put at 111 does not count as landing
// again on the next step.
constexpr double kBodyFloor = 112, kBodyRest = 111;
constexpr int kBodyBounces = 4;
constexpr float kBodyBounceFrame = 2, kBodyHeldFrame = 16;

} // namespace

void oMenu_logo_part::create() {
    ydiffmax = kWobbleSize;
    image_speed = 0;
    alarm[3] = 1;
}

void oMenu_logo_part::alarm3() {
    alarm[0] = kWaitSteps;
    audio_play_sound(mus_logo, kPriority, false);
}

void oMenu_logo_part::alarm0() {
    move = 1;
}

void oMenu_logo_part::step() {
    if (move > 0.5) yspeed += dir * kAccel;
    const bool arrived =
        (real_ge(y, kMeet) && real_eq(dir, 1)) || (real_le(y, kMeet) && real_eq(dir, -1));
    // move is cleared on arrival; without this test a half resting at 100 would land again on
    // every step.
    if (arrived && move > 0.5) {
        // Only a half showing frame 0 does this, so that the second half does not double the sound
        // and the dust.
        if (real_eq(image_index, 0)) {
            audio_play_sound(snd_thud, kPriority, false);
            for (double dx : {0.0, kDustSpread, -kDustSpread}) {
                effect(x + dx, y + kDustBackDrop, spr_fx_dust_back, kDustBackDepth, 1);
                effect(x + dx, y + kDustFrontDrop, spr_fx_dust_front, kDustFrontDepth, 1);
            }
            for (oMenu_Body* b : with<oMenu_Body>())
                b->gravity = static_cast<float>(kDropGravity);
        }
        alarm[1] = kWobbleSteps;
        ydiff = ydiffmax;
        move = 0;
        yspeed = 0;
        y = static_cast<float>(kMeet);
        alarm[4] = kWholeAfter;
    }
    // On the landing step yspeed is already 0, so the half stays exactly at the meeting height.
    y += static_cast<float>(yspeed);
}

void oMenu_logo_part::alarm1() {
    ydiff = 0;
    alarm[2] = kWobbleSteps;
}

// Each run takes one off the size: the offset is 8 on arrival, 0 at alarm 1, then 7, 6 and so on
// to 0 at the eighth run, where the alarm is not set again. That is about 45 steps, inside the 60
// before alarm 4 removes the halves.
void oMenu_logo_part::alarm2() {
    ydiffmax -= 1;
    ydiff = ydiffmax;
    if (ydiffmax > 0) alarm[2] = kWobbleSteps;
}

void oMenu_logo_part::alarm4() {
    instance_create_layer<oMenu_logo_full>(x, y, "Instances");
    for (oMenu_logo_part* p : with<oMenu_logo_part>())
        p->instance_destroy();
}

void oMenu_logo_part::draw() {
    // The offset works against the direction of travel: at 8 the half moving down is drawn at 92
    // and the other at 108, so they spring apart and close again.
    draw_sprite_ext(sprite_index, static_cast<int>(image_index), x,
                    static_cast<float>(y - ydiff * dir), kLogoScale, kLogoScale, 0, c_white, 1);
}

void oMenu_logo_full::create() {
    image_speed = 0;
    vspeed = static_cast<float>(kLogoRise);
}

void oMenu_logo_full::step() {
    // From 100, at 1 a step, the climb takes about 28 steps.
    if (real_le(y, kLogoRest)) {
        vspeed = 0;
        y = static_cast<float>(kLogoRest);
    }
}

void oMenu_logo_full::draw() {
    draw_sprite_ext(sprite_index, 0, x, y, kLogoScale, kLogoScale, 0, c_white, 1);
    draw_sprite_ext(sprite_index, 1, x, y, kLogoScale, kLogoScale, 0, c_white, 1);
}

void oMenu_Body::create() {
    image_speed = 0;
    image_index = 0;
    alarm[0] = kBodyFirstPlay;
}

void oMenu_Body::step() {
    if (real_ge(y, kBodyFloor)) {
        // Half the speed is kept and turned upwards: a fall at 4 leaves at -2. The fourth landing
        // ends the motion and lets the animation run.
        vspeed = -(vspeed / 2);
        y = static_cast<float>(kBodyRest);
        image_index = kBodyBounceFrame;
        times += 1;
        if (times >= kBodyBounces) {
            gravity = 0;
            vspeed = 0;
            image_speed = 1;
        }
    }
}

void oMenu_Body::animation_end() {
    image_speed = 0;
    image_index = kBodyHeldFrame;
}

void oMenu_Body::alarm0() {
    image_speed = 1;
    image_index = kBodyBounceFrame;
    alarm[0] = kBodyRepeat;
}

// The dust the halves raise where they meet.
static void meeting_pictures() {
    sprite_art_make(spr_fx_dust_back);
    sprite_art_make(spr_fx_dust_front);
}
static KindRegistration<oMenu_logo_part> reg_part("oMenu_logo_part",
                                                  [](KindBuilder<oMenu_logo_part>& k) {
                                                      k.pictures(meeting_pictures);
                                                      k.var("dir", &oMenu_logo_part::dir);
                                                      k.var("move", &oMenu_logo_part::move);
                                                      k.var("yspeed", &oMenu_logo_part::yspeed);
                                                      k.var("ydiff", &oMenu_logo_part::ydiff);
                                                      k.var("ydiffmax", &oMenu_logo_part::ydiffmax);
                                                  });
static KindRegistration<oMenu_logo_full> reg_full("oMenu_logo_full");
static KindRegistration<oMenu_Body> reg_body("oMenu_Body", [](KindBuilder<oMenu_Body>& k) {
    k.var("times", &oMenu_Body::times);
});

} // namespace kv
