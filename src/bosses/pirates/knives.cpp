// The pirate mama's knives: the aimed knife that flies to its post, aims and shoots, and the
// thrown knife that sticks in the floor line as a springboard.
#include "bosses/pirates/pirate_rules.h"
#include "bosses/pirates/pirates.h"
#include "core/boss_difficulty.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

using namespace pirates;

namespace {
// The aimed knife.
constexpr double kTravel = 4, kArrived = 4;
constexpr double kAimAbove = 24; // it aims this far above the hero's feet
constexpr int kAimSteps = 20, kHardAimSteps = 5;
constexpr double kShot = 4, kHardShot = 6;
constexpr int kTrailEvery = 3, kTrail = spr_fx_wisp;
constexpr double kTrailBehind = -20, kTrailDepth = -7;
constexpr double kViewMargin = 64;
constexpr int kSndAim = snd_knives, kSndFly = snd_loop;

// The thrown knife.
constexpr double kFloorLine = 208;
constexpr double kFallTop = 4, kTurn = 8, kSpinEnd = 180;
constexpr double kBounce = -6, kLoose = -1;
constexpr double kAbove = 12; // a springboard takes a hero more than this above its y
constexpr double kSpring = -7, kDip = 3;
constexpr int kDust = spr_fx_sparks, kSndStick = snd_out;
constexpr int kLook = spr_pirateknife, kHardLook = spr_pirateknife_hard;

KindRegistration<oPirateknife2> reg2("oPirateknife2", [](KindBuilder<oPirateknife2>& k) {
    k.var("start", &oPirateknife2::start);
    k.var("spin", &oPirateknife2::spin);
    k.var("track", &oPirateknife2::track);
    k.var("spinspeed", &oPirateknife2::spinspeed);
    k.var("emi", &oPirateknife2::emi);
    k.var("desx", &oPirateknife2::desx);
    k.var("desy", &oPirateknife2::desy);
});

KindRegistration<oPirateknife> reg1("oPirateknife", [](KindBuilder<oPirateknife>& k) {
    k.var("xspeed", &oPirateknife::xspeed);
    k.var("yspeed", &oPirateknife::yspeed);
    k.var("grav", &oPirateknife::grav);
    k.var("stuck", &oPirateknife::stuck);
    k.var("done", &oPirateknife::done);
    k.var("off", &oPirateknife::off);
    k.var("hard", &oPirateknife::hard);
});
} // namespace

// ---- the aimed knife ----

void oPirateknife2::create() {
    emi = emitter_init(*this);
    image_angle = -180;
    image_speed = 0;
    image_index = 1;
}

// The flags pick one motion, with start before spin and spin before track. Once all are clear the
// knife keeps the angle and speed that alarm2 gave it.
void oPirateknife2::step() {
    // The emitter does not follow the knife by itself, so its sounds would stay behind without
    // this.
    if (real_ge(emi, 0)) audio_emitter_position(static_cast<int>(emi), x, y, 0);
    const oPlayer* hero = first<oPlayer>();
    if (flag(start)) {
        // Renewed every step, so that it reaches its post whatever its alarms did meanwhile.
        move_towards_point(desx, desy, kTravel);
        // The unturned picture points down, hence the 90: flying straight down is direction 270,
        // which gives 360, a full turn.
        image_angle = static_cast<float>(point_direction(x, y, desx, desy) + 90);
        if (real_lt(point_distance(x, y, desx, desy), kArrived)) {
            start = 0;
            speed = 0;
            x = static_cast<float>(desx);
            y = static_cast<float>(desy);
            spin = 1;
        }
    } else if (flag(spin)) {
        image_angle += static_cast<float>(spinspeed);
    } else if (flag(track) && hero) {
        image_angle = static_cast<float>(point_direction(x, y, hero->x, hero->y - kAimAbove) + 90);
    }
    if (hero && place_meeting<oPlayer>(x, y) && real_eq(hero->inviTimer, 0)) hurtplayer();
    if (!in_view(*this, kViewMargin)) instance_destroy();
}

// Ends the spin and follows the hero with the point for 20 steps, or 5 in the harder fight, before
// alarm2 shoots.
void oPirateknife2::alarm1() {
    alarm[2] = harder_fight() ? kHardAimSteps : kAimSteps;
    track = 1;
    spin = 0;
    if (real_ge(emi, 0)) audio_play_sound_on(static_cast<int>(emi), kSndAim, false, 1);
}

void oPirateknife2::alarm2() {
    track = 0;
    const oPlayer* hero = first<oPlayer>();
    // Without a hero there is nothing to aim at: the knife stays at its post and the trail is not
    // started.
    if (!hero) return;
    const double ax = hero->x, ay = hero->y - kAimAbove;
    // The aim is taken once, here. The course is not corrected afterwards, so a hero who moves on
    // can dodge it.
    move_towards_point(ax, ay, harder_fight() ? kHardShot : kShot);
    image_angle = static_cast<float>(point_direction(x, y, ax, ay) + 90);
    if (real_ge(emi, 0)) audio_play_sound_on(static_cast<int>(emi), kSndFly, true, 1);
    alarm[3] = 1;
}

void oPirateknife2::alarm3() {
    // Set again before the test for a hero, so the trail keeps its rhythm and resumes if one comes
    // back.
    alarm[3] = kTrailEvery;
    if (!instance_exists<oPlayer>()) return;
    // Taking the 90 off again gives the flight direction. A knife flying right has angle 90, so
    // direction 0, and its wisp appears 20 pixels to the left.
    effect(x + lengthdir_x(kTrailBehind, image_angle - 90),
           y + lengthdir_y(kTrailBehind, image_angle - 90), kTrail, kTrailDepth, 1);
}

void oPirateknife2::free_emitter() {
    if (!real_ge(emi, 0)) return;
    audio_emitter_free(static_cast<int>(emi));
    // Both destroy and room_end come through here, and the -1 keeps the emitter from being freed
    // twice. It also makes the sound calls elsewhere skip it.
    emi = -1;
}

void oPirateknife2::destroy() {
    free_emitter();
}
void oPirateknife2::room_end() {
    free_emitter();
}

// ---- the thrown knife ----

void oPirateknife::create() {
    image_angle = -180;
    image_speed = 0;
    image_index = 0;
}

void oPirateknife::step() {
    if (real_le(yspeed, kFallTop) && !flag(stuck)) yspeed += grav;
    if (!flag(stuck)) {
        if (flag(done)) {
            // A loosened knife turns from -180 to 180 by 8 a step, one full turn in 45 steps, and
            // then holds its angle.
            if (real_lt(image_angle, kSpinEnd)) image_angle += static_cast<float>(kTurn);
        } else {
            image_angle = static_cast<float>(point_direction(x, y, x + xspeed, y + yspeed) + 90);
        }
    }
    // Brings the dip after a springboard jump back by one pixel a step, so 3 is gone in three
    // steps.
    if (real_gt(off, 0)) off -= 1;
    // The floor line, tested before this step's move.
    if (real_ge(y, kFloorLine)) {
        // The first arrival at the line sticks: the speeds are cleared, and gravity stays off
        // while stuck is set.
        if (!flag(stuck) && !flag(done)) {
            stuck = 1;
            image_angle = 0;
            xspeed = yspeed = 0;
            effect(x, y + 16, kDust, -10, 1);
            y = static_cast<float>(kFloorLine);
            sound_here(kSndStick, x, y, false, 1);
        }
        // A loosened knife no longer sticks but bounces off the line. It still stands on the line
        // in the step after alarm1, so this also resets the angle and starts its turn.
        if (flag(done)) {
            yspeed = kBounce;
            y = static_cast<float>(kFloorLine);
            image_angle = -180;
        }
    }
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) {
        const oPlayer* hero = first<oPlayer>();
        // The hero must come down from more than 12 above the knife's y, say from below y 195 in
        // number when it sticks at 208. Any other touch hurts unless he is still invincible, and a
        // hard knife is no springboard at all.
        if (flag(stuck) && real_lt(hero->y, y - kAbove) && real_gt(hero->yspeed, 0) && !flag(hard))
            springboard();
        else if (real_eq(hero->inviTimer, 0))
            hurtplayer();
    }
    x += static_cast<float>(xspeed);
    y += static_cast<float>(round(yspeed));
}

// The hero landing on a stuck knife springs up: his hover and ledge hold end first.
void oPirateknife::springboard() {
    sound_here(kSndStick, x, y, false, 1);
    off = kDip;
    for (oPlayer* hero : with<oPlayer>()) {
        if (flag(hero->heli)) hero->end_hover();
        if (flag(hero->ledge)) hero->ledge = 0;
        hero->justJumped = 0;
        hero->yspeed = kSpring;
    }
}

void oPirateknife::alarm1() {
    // With stuck cleared the gravity in step works again, and done tells the floor line to bounce
    // the knife instead of catching it.
    stuck = 0;
    done = 1;
    yspeed = kBounce;
    xspeed = kLoose;
}

void oPirateknife::outside_room() {
    instance_destroy();
}

void oPirateknife::draw() {
    // The dip is added to the drawn position alone; y, and with it the contact test, stays on the
    // floor line.
    draw_sprite_ext(flag(hard) ? kHardLook : kLook, 0, x, static_cast<float>(y + off), 1, 1,
                    image_angle, c_white, 1);
}

} // namespace kv
