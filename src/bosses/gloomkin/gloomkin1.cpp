// Fight 1, at the end of the Jungle's first level.
#include <array>

#include "bosses/gloomkin/gloomkin_bosses.h"
#include "bosses/gloomkin/gloomkin_rules.h"
#include "core/boss_difficulty.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"

namespace kv {

using namespace gloomkin;

namespace {
constexpr double kLeftX = 48, kRightX = 432, kStopY = 96; // the side stops
constexpr double kFloorX = 240, kFloorY = 216;            // the floor point of the dive
constexpr double kSpeed = 4, kHardSpeed = 6;
constexpr int kLevel = 0;

constexpr std::array<DialogueLine, 3> kLines{{
    {"GLOOMKIN", "GASP... YOU'RE NO JOKE!"},
    {"GLOOMKIN", "YOU MAY HAVE BEATEN ME THIS TIME... BUT I'LL BE BACK!"},
    {"GLOOMKIN", "YOU'LL NEVER STOP VEXHOLLOW! NYEHEHEHE!"},
}};
// Balls of one shot moment: a fast one first for the harder boss.
constexpr std::array<double, 1> kShot{3};
constexpr std::array<double, 2> kHardShot{6, 3};

KindRegistration<oGloomkin1> reg("oGloomkin1", [](KindBuilder<oGloomkin1>& k) {
    register_body(k);
    k.var("immune", &oGloomkin1::immune);
    k.var("bouncemove", &oGloomkin1::bouncemove);
    k.var("side", &oGloomkin1::side);
    k.collision<oFist>(&oGloomkin1::on_fist);
});
} // namespace

// From a side stop to the floor point is 192 across and 120 down, about 226 pixels: some 57 steps
// at speed 4, or 38 at 6.
double oGloomkin1::travel() const {
    return harder_fight() ? kHardSpeed : kSpeed;
}

void oGloomkin1::create() {
    move_towards_point(kLeftX, kStopY, kSpeed); // the first approach is never faster
    body_create();
    make_health_bar();
}

// Landing on a side stop, facing the middle of the room: it comes out of the ball.
void oGloomkin1::arrive(double px, double py, double facing) {
    spinSpeed = 0;
    image_xscale = static_cast<float>(facing);
    // 0 marks the boss as landed: it closes both side-stop tests in step() and opens the floor
    // test for the coming dive.
    bouncemove = 0;
    speed = 0;
    x = static_cast<float>(px);
    y = static_cast<float>(py);
    sprite_set_framed(*this, kOut, 0);
    sound(kSndArrive);
}

void oGloomkin1::step() {
    spin();
    if (near(*this, kLeftX, kStopY) && real_eq(bouncemove, 1) && real_eq(done, 0))
        arrive(kLeftX, kStopY, 1);
    if (near(*this, kRightX, kStopY) && real_eq(bouncemove, 1) && real_eq(done, 0))
        arrive(kRightX, kStopY, -1);
    // A dive from the left stop has side -1, so the ball goes (48, 96), (240, 216), (432, 96).
    // Setting bouncemove to 1 keeps this branch from running again while the ball is still near
    // the floor point.
    if (near(*this, kFloorX, kFloorY) && real_eq(bouncemove, 0)) {
        speed = 0;
        x = static_cast<float>(kFloorX);
        y = static_cast<float>(kFloorY);
        floor_burst(*this);
        bouncemove = 1;
        move_towards_point(real_eq(side, -1) ? kRightX : kLeftX, kStopY, travel());
    }
    ball_smoke(*this);
    contact_damage(*this); // in every state, the beaten ones too
    if (harder_fight())
        shot(*this, kHardShot);
    else
        shot(*this, kShot);
}

// Without a hero nothing arms this alarm again, so the shooting stops until the next landing.
void oGloomkin1::alarm0() {
    if (instance_exists<oPlayer>()) sprite_set_framed(*this, kShoot, 0);
}

void oGloomkin1::alarm1() {
    spinSpeed = 0;
    angle = 0;
    hand_lines(kLines);
}

// The dive starts on the call for which spin_up returns true; until then the boss stays where it
// curled up.
void oGloomkin1::alarm2() {
    if (spin_up(*this, 2)) move_towards_point(kFloorX, kFloorY, travel());
}

void oGloomkin1::on_fist(oFist& fist) {
    if (real_eq(immune, 1)) {
        fist_bounces_off(fist);
        return;
    }
    // Any other value of immune, or a fist already used, lets the fist pass with no effect and no
    // bounce.
    if (!real_eq(immune, 0) || !real_eq(fist.used, 0)) return;
    fist_strikes(fist);
    immune = 1;
    // A pending shot would swap the hurt sprite for kShoot, and state_end() would then miss the
    // kHurt case that leads to the next dive or to the defeat.
    alarm[0] = -1;
    sprite_set_framed(*this, kHurt, 0);
}

void oGloomkin1::state_end() {
    switch (sprite_index) {
    case kOut:
        sprite_set_framed(*this, kIdle, 0);
        // A hit sets immune to 1 and it is cleared here, so fists bounce off from the hit until
        // the boss has uncurled at the next stop.
        immune = 0;
        alarm[0] = 10;
        break;
    case kShoot:
        sprite_set_framed(*this, kIdle, 0);
        alarm[0] = 40;
        break;
    case kHurt:
        if (bar_empty())
            beaten(*this, kLevel);
        else
            sprite_set_framed(*this, kIn, 0);
        break;
    case kIn:
        if (curled_in(*this)) {
            side = x < room_width() / 2.0 ? -1 : 1;
            alarm[2] = 1;
        }
        break;
    default:
        break;
    }
}

} // namespace kv
