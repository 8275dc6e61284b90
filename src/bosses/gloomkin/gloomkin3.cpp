// Fight 3, in the third Caves level.
#include <array>

#include "bosses/gloomkin/gloomkin_bosses.h"
#include "bosses/gloomkin/gloomkin_rules.h"
#include "core/boss_difficulty.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/lava_ball.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

using namespace gloomkin;

namespace {
constexpr double kCentreX = 240, kTopY = 48; // the centre stop and the line it hovers on
constexpr double kLeftCorner = 32, kRightCorner = 448;
constexpr double kFloor = 200; // the line the ball bounces along
constexpr double kSweepLeftEnd = 4, kSweepRightEnd = 476;
constexpr double kSpeed = 4;
constexpr double kDeadZone = 16, kDriftAccel = 0.1, kDriftTop = 1.5, kCoast = 0.1;
constexpr double kDropGravity = 0.2, kBounceUp = -7, kSweepSpeed = 1.5;
constexpr int kSndQuake = snd_break, kSndWarning = snd_stone_hit;
constexpr int kGlow = spr_fx_poof, kDust = spr_fx_wisp;
constexpr double kShake = 8;

enum SubPhase {
    kToCentre = 0,
    kVolley = 1,
    kSuper = 2,
    kWaiting = 3,
    kHit = 4,
    kToCorner = 5,
    kOnCorner = 6,
    kSweep = 7
};

constexpr std::array<DialogueLine, 3> kLines{{
    {"GLOOMKIN", "HAH... PHEW... WHATEVER!"},
    {"GLOOMKIN", "MR. KRAGG WILL SURELY GET YOU! HE'S THE GRUMPIEST GUY I KNOW!"},
    {"GLOOMKIN", "I DOUBT WE'LL MEET AGAIN! NYEHEHE!"},
}};
constexpr std::array<double, 1> kShot{3};
constexpr std::array<double, 1> kHardShot{4};

// The stone columns: for the `stoneside` a warning finds, the column's x and the side after it.
// The sweep runs rightwards for 1 to 4 and leftwards for -1 to -4; only a quake turns it.
struct Column {
    double side, x, next;
};
constexpr std::array<Column, 8> kColumns{{
    {1, 72, 2},
    {2, 184, 3},
    {3, 296, 4},
    {4, 408, 1},
    {-1, 408, -2},
    {-2, 296, -3},
    {-3, 184, -4},
    {-4, 72, -1},
}};

KindRegistration<oGloomkin3> reg("oGloomkin3", [](KindBuilder<oGloomkin3>& k) {
    register_body(k);
    k.makes<oLavaball>();
    k.var("phase", &oGloomkin3::phase);
    k.var("subPhase", &oGloomkin3::subPhase);
    k.var("shootTimes", &oGloomkin3::shootTimes);
    k.var("stoneside", &oGloomkin3::stoneside);
    k.var("bonusShot", &oGloomkin3::bonusShot);
    k.var("quake", &oGloomkin3::quake);
    k.var("xstone", &oGloomkin3::xstone);
    k.collision<oFist>(&oGloomkin3::on_fist);
    k.collision<oLavaball>(&oGloomkin3::on_stone);
});

bool sub(double subPhase, SubPhase s) {
    return real_eq(subPhase, s);
}

void fx(double x, double y, int sprite, double vspeed) {
    oEffect* e =
        instance_create_layer<oEffect>(static_cast<float>(x), static_cast<float>(y), "Instances");
    e->sprite_index = sprite;
    e->depth = kEffectDepth;
    e->image_xscale = 1;
    e->vspeed = static_cast<float>(vspeed);
}
} // namespace

void oGloomkin3::create() {
    move_towards_point(kCentreX, kTopY, kSpeed);
    body_create();
    make_health_bar();
}

// Along y 48 after the hero, turning to him outside a dead zone; during the super shot, or with
// no hero, it coasts to a stop.
void oGloomkin3::drift() {
    const oPlayer* hero = first<oPlayer>();
    if (hero && !in_state(*this, kSuperShot)) {
        if (hero->x < x - kDeadZone)
            image_xscale = -1;
        else if (hero->x > x + kDeadZone)
            image_xscale = 1;
        hspeed += static_cast<float>(hero->x < x ? -kDriftAccel : kDriftAccel);
        hspeed = static_cast<float>(clamp(hspeed, -kDriftTop, kDriftTop));
    } else {
        hspeed = static_cast<float>(lerp(hspeed, 0, kCoast));
    }
}

void oGloomkin3::at_corner(double px, double facing) {
    subPhase = kOnCorner;
    image_xscale = static_cast<float>(facing);
    speed = 0;
    x = static_cast<float>(px);
    y = static_cast<float>(kTopY);
    alarm[7] = 1;
}

// The ball's bounces along the floor line across the arena, and back to the centre at its end.
void oGloomkin3::floor_sweep() {
    if (real_ge(y, kFloor) && real_ge(vspeed, 0)) {
        vspeed = static_cast<float>(kBounceUp);
        hspeed = static_cast<float>(image_xscale * kSweepSpeed);
        y = static_cast<float>(kFloor);
        sound(kSndBounce);
        if (harder_fight()) {
            sound(kSndBounce2);
            sparks_and_puff(x, y);
        } else {
            effect(x, y + 8, kPuff, kEffectDepth, 1);
        }
    }
    if ((x < kSweepLeftEnd && real_eq(image_xscale, -1)) ||
        (x > kSweepRightEnd && real_eq(image_xscale, 1))) {
        subPhase = kToCentre;
        speed = 0;
        gravity = 0;
        angle = 0;
        spinSpeed = 0;
        move_towards_point(kCentreX, kTopY, kSpeed);
    }
}

// The super shot's wind-up, and at its frame 26 the quake: once per super shot, for the guard
// `quake` outlasts the frame.
void oGloomkin3::super_shot() {
    if (at_frame(*this, 14)) sound(kSndWindUp);
    if (!real_eq(std::floor(image_index), 26) || !real_eq(quake, 0)) return;
    sound(kSndQuake);
    audio_play_sound(snd_rumble, 10, true);
    screenshake(kShake);
    alarm[4] = 30;
    alarm[5] = 60;
    quake = 1;
    alarm[8] = 5;
    stoneside = -sign(stoneside);
}

void oGloomkin3::step() {
    spin();
    if (near(*this, kCentreX, kTopY) && sub(subPhase, kToCentre)) {
        subPhase = kVolley;
        speed = 0;
        x = static_cast<float>(kCentreX);
        y = static_cast<float>(kTopY);
        sprite_set_framed(*this, kOut, 0);
        sound(kSndArrive);
    }
    if (sub(subPhase, kVolley) || sub(subPhase, kSuper) || sub(subPhase, kWaiting)) drift();
    if (sub(subPhase, kToCorner)) {
        if (near(*this, kLeftCorner, kTopY))
            at_corner(kLeftCorner, 1);
        else if (near(*this, kRightCorner, kTopY))
            at_corner(kRightCorner, -1);
    }
    if (sub(subPhase, kSweep)) floor_sweep();
    ball_smoke(*this);
    if (real_eq(done, 0)) contact_damage(*this);
    if (harder_fight())
        shot(*this, kHardShot);
    else
        shot(*this, kShot);
    if (in_state(*this, kSuperShot)) super_shot();
}

void oGloomkin3::alarm0() {
    if (!instance_exists<oPlayer>()) return;
    if (phase >= 2 && real_eq(shootTimes, 1) && real_eq(bonusShot, 0))
        sprite_set_framed(*this, kSuperShot, 0);
    else
        sprite_set_framed(*this, kShoot, 0);
}

void oGloomkin3::alarm1() {
    hand_lines(kLines);
}

void oGloomkin3::alarm2() {
    subPhase = kToCorner;
    move_towards_point(x < room_width() / 2.0 ? kLeftCorner : kRightCorner, kTopY, kSpeed);
}

void oGloomkin3::alarm3() {
    subPhase = kSuper;
    sprite_set_framed(*this, kSuperShot, 0);
}

void oGloomkin3::alarm4() {
    screenshake(kShake);
    alarm[4] = 30;
}

// The warning over the next column: a glow at the ceiling and dust falling from it.
void oGloomkin3::alarm5() {
    sound(kSndWarning);
    for (const Column& c : kColumns)
        if (real_eq(c.side, stoneside)) {
            xstone = c.x;
            stoneside = c.next;
            break;
        }
    fx(xstone, 8, kGlow, 0.5);
    for (int i = 0; i < 5; ++i)
        fx(xstone + random_range(-16, 16), 16, kDust, random_range(1, 3));
    alarm[6] = 40;
}

void oGloomkin3::alarm6() {
    oLavaball* stone = instance_create_layer<oLavaball>(static_cast<float>(xstone), 1, "Instances");
    stone->hp = 1; // it breaks at its first landing
    alarm[5] = 60;
}

void oGloomkin3::alarm7() {
    if (!spin_up(*this, 7)) return;
    subPhase = kSweep;
    if (instance_exists<oPlayer>()) gravity = static_cast<float>(kDropGravity);
}

void oGloomkin3::alarm8() {
    quake = 0;
}

// A stone striking the boss while it waits after the super shot costs it a point; at any other
// time the two pass each other by.
void oGloomkin3::on_stone(oLavaball& stone) {
    if (!sub(subPhase, kWaiting)) return;
    subPhase = kHit;
    effect(x, y, kPuff, kEffectDepth, 1);
    stone.hp = 0;
    bar_lose_point();
    audio_play_sound(kSndHit, 10, false);
    if (bar_empty()) global.gendoor = 1;
    phase += 1;
    speed = 0;
    for (int n = 0; n <= 6; ++n)
        alarm[static_cast<size_t>(n)] = -1;
    audio_stop_sound(snd_rumble);
    sprite_set_framed(*this, kHurt, 0);
}

void oGloomkin3::on_fist(oFist& fist) {
    fist_bounces_off(fist);
}

void oGloomkin3::state_end() {
    switch (sprite_index) {
    case kOut:
        if (sub(subPhase, kVolley)) {
            sprite_set_framed(*this, kIdle, 0);
            shootTimes = 4;
            alarm[0] = 10;
        }
        break;
    case kShoot:
        sprite_set_framed(*this, kIdle, 0);
        shootTimes -= 1;
        if (real_eq(bonusShot, 1))
            alarm[0] = 40;
        else if (real_le(shootTimes, 0))
            alarm[3] = 20;
        else
            alarm[0] = phase < 2 ? 20 : 1;
        break;
    case kSuperShot:
        sprite_set_framed(*this, kIdle, 0);
        subPhase = kWaiting;
        if (phase >= 3) {
            bonusShot = 1;
            alarm[0] = 20;
        }
        break;
    case kHurt:
        if (!bar_zero()) {
            sprite_set_framed(*this, kIn, 0);
        } else {
            beaten(*this, -1); // this fight records no level
            if (harder_fight()) done = 1;
        }
        break;
    case kIn:
        if (curled_in(*this)) alarm[2] = 1;
        break;
    default:
        break;
    }
}

void oGloomkin3::room_end() {
    audio_stop_sound(snd_rumble);
}

} // namespace kv
