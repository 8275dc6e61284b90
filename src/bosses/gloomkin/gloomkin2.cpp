// Fight 2, in the fourth Mountain level.
#include <array>

#include "bosses/gloomkin/darkball.h"
#include "bosses/gloomkin/gloomkin_bosses.h"
#include "bosses/gloomkin/gloomkin_rules.h"
#include "core/boss_difficulty.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hazards/lava_ball.h"
#include "hero/player.h"

namespace kv {

using namespace gloomkin;

namespace {
constexpr double kCentreX = 240, kStopY = 48; // the centre stop
constexpr double kLeftX = 48, kRightX = 432;  // the side stops of the stone trips
constexpr double kRestY = 144;                // the dizzy boss parks at (240, 144)
constexpr double kFloor = 200, kCeiling = 8, kLeftWall = 16, kRightWall = 464;
constexpr double kSpeed = 4, kHardLaunch = 6;
constexpr double kAimAbove = 24;
constexpr double kSlowDown = 0.05;
constexpr double kSink = 0.3;
constexpr int kLevel = 11;

// Left alone, the boss goes from kToCentre to kVolley, then repeats kSpinUp, kBouncing and
// kSinking, with kParked only if it sinks close to the rest point. A hit jumps to kBetweenTrips;
// from there it alternates between a flight to a side and kThrowing until stoneTimes runs out,
// then heads for the centre again.
enum SubPhase {
    kToCentre = 0,
    kVolley = 1,
    kSpinUp = 2,
    kBouncing = 3,
    kSinking = 4,
    kParked = 5,
    kBetweenTrips = 10,
    kToLeft = 11,
    kToRight = 12,
    kThrowing = 13
};

constexpr std::array<DialogueLine, 2> kLines{{
    {"GLOOMKIN", "UGH...!"},
    {"GLOOMKIN", "I'LL GET YOU NEXT TIME FOR SURE!"},
}};
constexpr std::array<double, 1> kShot{3};
constexpr std::array<double, 2> kHardShot{6, 3};

KindRegistration<oGloomkin2> reg("oGloomkin2", [](KindBuilder<oGloomkin2>& k) {
    register_body(k);
    k.makes<oLavaball>();
    k.var("immune", &oGloomkin2::immune);
    k.var("phase", &oGloomkin2::phase);
    k.var("subPhase", &oGloomkin2::subPhase);
    k.var("shootTimes", &oGloomkin2::shootTimes);
    k.var("stoneTimes", &oGloomkin2::stoneTimes);
    k.var("speedDecrease", &oGloomkin2::speedDecrease);
    k.collision<oFist>(&oGloomkin2::on_fist);
});

bool sub(double subPhase, SubPhase s) {
    return real_eq(subPhase, s);
}

// The stone starts 10 pixels ahead on the side the boss faces: from the left stop at (58, 53),
// from the right one at (422, 53).
void throw_stone(const Instance& self) {
    instance_create_layer<oLavaball>(static_cast<float>(self.x + 10 * self.image_xscale),
                                     self.y + 5, "Instances");
}
} // namespace

void oGloomkin2::create() {
    move_towards_point(kCentreX, kStopY, kSpeed);
    body_create();
    make_health_bar();
}

// immune is left at 1 from the hit that began the trips, so fists bounce off during the stone
// throwing as well.
void oGloomkin2::at_side_stop(double px, double facing) {
    subPhase = kThrowing;
    image_xscale = static_cast<float>(facing);
    speed = 0;
    x = static_cast<float>(px);
    y = static_cast<float>(kStopY);
    sprite_set_framed(*this, kOut, 0);
    sound(kSndArrive);
}

// The ball bouncing about the arena until it runs out of speed; then the Gloomkin is dizzy.
void oGloomkin2::bounce_ball() {
    // The boss can be hit again from here until it has curled up. It sinks 0.3 a step for at most
    // 200 steps, or 60 pixels: from y 100 it reaches 144 after about 147 steps, but from y 60 it
    // only gets to about 120 before alarm6 ends the rest.
    if (real_le(speed, 0)) {
        angle = 0;
        spinSpeed = 0;
        immune = 0;
        subPhase = kSinking;
        vspeed = static_cast<float>(kSink);
        alarm[6] = 200;
        sprite_set_framed(*this, kDizzy, 0);
        sound(kSndArrive);
    } else {
        speed -= speedDecrease;
    }
    // Each bounce also tests the direction of travel. By position alone, a ball still beyond the
    // line on the next step would be turned back into the wall.
    if (real_gt(vspeed, 0) && real_ge(y, kFloor)) {
        vspeed = -vspeed;
        floor_burst(*this);
    }
    if (real_lt(vspeed, 0) && real_le(y, kCeiling)) {
        vspeed = -vspeed;
        sound(kSndBounce);
        effect(x, y - 8, kPuff, kEffectDepth, 1);
    }
    if (real_gt(hspeed, 0) && real_ge(x, kRightWall)) {
        hspeed = -hspeed;
        sound(kSndBounce);
        effect(x + 8, y, kPuff, kEffectDepth, 1);
    }
    if (real_lt(hspeed, 0) && real_le(x, kLeftWall)) {
        hspeed = -hspeed;
        sound(kSndBounce);
        effect(x - 8, y, kPuff, kEffectDepth, 1);
    }
}

void oGloomkin2::step() {
    spin();
    if (near(*this, kCentreX, kStopY) && sub(subPhase, kToCentre)) {
        subPhase = kVolley;
        speed = 0;
        x = static_cast<float>(kCentreX);
        y = static_cast<float>(kStopY);
        sprite_set_framed(*this, kOut, 0);
        sound(kSndArrive);
    }
    if (near(*this, kCentreX, kRestY) && sub(subPhase, kSinking)) {
        subPhase = kParked;
        speed = 0;
        x = static_cast<float>(kCentreX);
        y = static_cast<float>(kRestY);
    }
    if (near(*this, kLeftX, kStopY) && sub(subPhase, kToLeft)) at_side_stop(kLeftX, 1);
    if (near(*this, kRightX, kStopY) && sub(subPhase, kToRight)) at_side_stop(kRightX, -1);
    const oPlayer* hero = first<oPlayer>();
    // Facing is updated only in these states; on the stone trips it keeps the value at_side_stop()
    // gave it, which throw_stone() relies on.
    if ((sub(subPhase, kVolley) || in_state(*this, kHurt)) && hero)
        image_xscale = hero->x < x ? -1.0f : 1.0f;
    if (sub(subPhase, kBouncing)) bounce_ball();
    // This runs after bounce_ball(), so a ball that stops below y 144 loses its vertical speed in
    // the same step and rests at that height.
    if (sub(subPhase, kSinking) && y > kRestY) vspeed = 0;
    ball_smoke(*this);
    // Unlike in fight 1, touching the boss stops hurting once done is set.
    if (real_eq(done, 0)) contact_damage(*this);
    if (harder_fight())
        shot(*this, kHardShot);
    else
        shot(*this, kShot);
    if (in_state(*this, kSuperShot)) {
        if (at_frame(*this, 14)) sound(kSndWindUp);
        if (at_frame(*this, 26)) {
            sound(kSndRelease);
            // The fan: 2 phase + 1 balls thrown up, falling back apart.
            if (phase >= 2)
                for (double i = -phase; real_le(i, phase); i += 1) {
                    // At phase 2 this makes five balls with hspeed -2 to 2. Each rises for about
                    // 10 steps and is back at its starting height after about 20, the outermost
                    // then some 40 pixels to the side.
                    oDarkball* ball = instance_create_layer<oDarkball>(x, y - 40, "Instances");
                    ball->gravity = 0.1f;
                    ball->vspeed = -1;
                    ball->hspeed = static_cast<float>(i);
                }
        }
    }
    if (in_state(*this, kStone)) {
        if (at_frame(*this, 23)) throw_stone(*this);
        if (harder_fight() && at_frame(*this, 29)) throw_stone(*this);
    }
}

void oGloomkin2::alarm0() {
    if (!instance_exists<oPlayer>()) return;
    // shootTimes counts 3, 2, 1 through a volley, so from the second hit on the last of the three
    // shots is the super shot.
    if (phase >= 2 && real_eq(shootTimes, 1))
        sprite_set_framed(*this, kSuperShot, 0);
    else
        sprite_set_framed(*this, kShoot, 0);
}

void oGloomkin2::alarm1() {
    spinSpeed = 0;
    angle = 0;
    hand_lines(kLines);
}

void oGloomkin2::alarm2() {
    if (sub(subPhase, kBetweenTrips)) {
        // With phase 1 the reset gives 2, so the next hit is followed by two trips: the count goes
        // 2, 1, 0, and the call that finds 0 sends the boss to the centre.
        if (real_le(stoneTimes, 0)) {
            stoneTimes = 1 + phase;
            subPhase = kToCentre;
            move_towards_point(kCentreX, kStopY, kSpeed);
        } else {
            stoneTimes -= 1;
            // Heading for the far half makes successive trips alternate between the stops, since
            // each one ends at x 48 or 432.
            if (real_le(x, room_width() / 2.0)) {
                subPhase = kToRight;
                move_towards_point(kRightX, kStopY, kSpeed);
            } else {
                subPhase = kToLeft;
                move_towards_point(kLeftX, kStopY, kSpeed);
            }
        }
    } else if (sub(subPhase, kSpinUp)) {
        if (!spin_up(*this, 2)) return;
        subPhase = kBouncing;
        // With no hero there is no launch: speed is still 0, and bounce_ball() makes the boss
        // dizzy at once.
        if (const oPlayer* hero = first<oPlayer>())
            move_towards_point(hero->x, hero->y - kAimAbove, harder_fight() ? kHardLaunch : kSpeed);
        // The last bout left kSlowDown here; without the reset a new launch would lose speed from
        // its first step instead of after alarm4's 240.
        speedDecrease = 0;
        alarm[4] = 240;
    }
}

// Being immune before the curl starts closes the opening that the volley gave the hero.
void oGloomkin2::alarm3() {
    subPhase = kSpinUp;
    immune = 1;
    sprite_set_framed(*this, kIn, 0);
}

// From now on a launch at 4 lasts about 80 more steps, and one at 6 about 120.
void oGloomkin2::alarm4() {
    speedDecrease = kSlowDown;
}

void oGloomkin2::alarm5() {
    sprite_set_framed(*this, kStone, 0);
}

// immune stays 0 here and is set only when kIn ends, so a fist can still land while the dizzy boss
// curls up.
void oGloomkin2::alarm6() {
    speed = 0;
    subPhase = kSpinUp;
    sprite_set_framed(*this, kIn, 0);
}

void oGloomkin2::on_fist(oFist& fist) {
    if (real_eq(immune, 1)) {
        fist_bounces_off(fist);
        return;
    }
    if (!real_eq(immune, 0) || !real_eq(fist.used, 0)) return;
    fist_strikes(fist);
    immune = 1;
    phase += 1;
    subPhase = kBetweenTrips;
    speed = 0;
    // All seven alarms are cleared because a hit can come in the volley or in the dizzy rest. A
    // leftover alarm3 or alarm6 would set subPhase to kSpinUp, and the boss would launch at the
    // hero instead of making its stone trips.
    for (int n = 0; n <= 6; ++n)
        alarm[static_cast<size_t>(n)] = -1;
    sprite_set_framed(*this, kHurt, 0);
}

void oGloomkin2::state_end() {
    switch (sprite_index) {
    case kOut:
        // The same uncurling ends both kinds of landing; subPhase decides between throwing a stone
        // and opening the volley, and only the volley makes the boss vulnerable.
        if (sub(subPhase, kThrowing)) {
            sprite_set_framed(*this, kIdle, 0);
            alarm[5] = 10;
        } else if (sub(subPhase, kVolley)) {
            sprite_set_framed(*this, kIdle, 0);
            immune = 0;
            shootTimes = 3;
            alarm[0] = 10;
        }
        break;
    case kShoot:
    case kSuperShot: {
        // The wait is read before the sprite changes to kIdle, as the sprite tells which shot has
        // just ended: 40 steps after a plain one, 60 after the super shot.
        const int wait = sprite_index == kShoot ? 40 : 60;
        sprite_set_framed(*this, kIdle, 0);
        shootTimes -= 1;
        if (real_le(shootTimes, 0))
            alarm[3] = wait;
        else
            alarm[0] = wait;
        break;
    }
    case kHurt:
        if (bar_zero())
            beaten(*this, kLevel);
        else
            sprite_set_framed(*this, kIn, 0);
        break;
    case kIn:
        immune = 1;
        // alarm2 serves both the trips and the launch, so subPhase must already hold kBetweenTrips
        // or kSpinUp when the curl ends.
        if (curled_in(*this)) alarm[2] = 1;
        break;
    case kStone:
        subPhase = kBetweenTrips;
        sprite_set_framed(*this, kIn, 0);
        break;
    default:
        break;
    }
}

} // namespace kv
