// The big stone boss's attacks: the chooser (alarm 0), the falling rock, the boulder, the crouch,
// the second stone dog, and the actions at fixed frames of the attack animations. Each phase's
// pattern follows from subPhase, which the attacks count down and the turn at a wall sets.
#include "bosses/bouldrek/bouldrek.h"
#include "bosses/bouldrek/bouldrek_rules.h"
#include "core/boss_difficulty.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/fireline.h"
#include "enemies/shots.h"
#include "enemies/stone/stone.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hazards/lava_ball.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "platforms/vanishing_platforms.h"

namespace kv {

using namespace bouldrek;

namespace {
constexpr int kBoulderSheet = spr_boulder_parts;
constexpr int kWarnDust = spr_fx_poof, kWarnPebbles = spr_fx_wisp;
constexpr int kGuard = 5; // steps stonecheck blocks a second frame action
constexpr int kSummonWait = 160, kHardSummonWait = 80;
constexpr int kAfterTriple = 100, kHardAfterTriple = 40;
// Unlike the other pairs here, the harder fight has the longer wait.
constexpr int kBetweenSmashes = 30, kHardBetweenSmashes = 60;
constexpr int kAfterWhistle = 200, kHardAfterWhistle = 100;
constexpr int kRockWait = 60, kHardRockWait = 1;
constexpr int kThrowWait = 200, kAfterThrow = 120, kAfterLaser = 100;
constexpr int kSecondDog = 30;
constexpr double kDogLeap = -5.5, kDogRise = -64;
constexpr double kRightEdge = 384;

int pick(int normal, int harder) {
    return harder_fight() ? harder : normal;
}

void stone_dog(double x, double y, double dirx) {
    auto* dog = instance_create_layer<oStonedog>(static_cast<float>(x),
                                                 static_cast<float>(y + kDogRise), "Instances");
    dog->hp = 1;
    dog->dirx = dirx;
    dog->yspeed = kDogLeap;
}

oLavaballMedium* boulder(double x, double y) {
    return instance_create_layer<oLavaballMedium>(static_cast<float>(x), static_cast<float>(y),
                                                  "Instances");
}

oEffect* falling_dust(double x, double y, int sprite, double vspeed) {
    auto* e =
        instance_create_layer<oEffect>(static_cast<float>(x), static_cast<float>(y), "Instances");
    e->sprite_index = sprite;
    e->depth = kEffectDepth;
    e->image_xscale = 1;
    e->vspeed = static_cast<float>(vspeed);
    return e;
}
} // namespace

// Opens the attack that subPhase stands for. The frame actions and later alarms set the next
// subPhase and arm the next alarm, so the chain runs by itself until a crouch or a jump sends him
// to the other wall, where the turn picks the value for the phase.
void oBouldrek::alarm0() {
    if (real_eq(subPhase, 0) || real_eq(subPhase, 3) || real_eq(subPhase, 4) ||
        real_eq(subPhase, 5))
        sprite_set_framed(*this, kSmash, 0);
    else if (real_eq(subPhase, 1))
        sprite_set_framed(*this, kWhistle, 0);
    else if (real_eq(subPhase, 2) || real_eq(subPhase, 7))
        sprite_set_framed(*this, kLaser, 0);
    else if (real_eq(subPhase, 6))
        alarm[3] = 1;
    else if (real_eq(subPhase, 8)) {
        sprite_set_framed(*this, kJump, 0);
        // The turn at the wall leaves a 7 as it is, so the next attack after this jump is the
        // laser.
        subPhase = 7;
    }
}

// The warning dust trickling from the top of the view above the hero, where the rock will fall.
void oBouldrek::alarm1() {
    if (const oPlayer* hero = first<oPlayer>()) {
        // Taken once, as the dust starts: the rock falls where the hero stood then, which leaves
        // him the wait below to step aside.
        stonex = hero->x;
        const double top = camera_get_view_y(view_camera0);
        falling_dust(stonex, top + 8, kWarnDust, 0.5);
        for (int i = 0; i < 5; ++i) {
            const double dx = random_range(-16, 16);
            falling_dust(stonex + dx, top + 8, kWarnPebbles, random_range(1, 3));
        }
    }
    // Armed even without a hero; alarm 2 checks for him again before it drops the rock.
    alarm[2] = pick(kRockWait, kHardRockWait);
}

void oBouldrek::alarm2() {
    if (instance_exists<oPlayer>()) boulder(stonex, -32)->hp = 1;
}

void oBouldrek::alarm3() {
    sprite_set_framed(*this, kSummon, 0);
    sound(kSndBoulder);
    boulder(x + 68 * image_xscale, -80)->partSet = kBoulderSheet;
    // This wait holds while he keeps the boulder in his hands. With subPhase 6 the end of the
    // summon animation shortens it to 1, so he throws at once.
    alarm[4] = kThrowWait;
}

void oBouldrek::alarm4() {
    sprite_set_framed(*this, kThrow, 0);
    // A 6 goes on to the three smashes that start at 5; otherwise the throw ends the pattern and
    // alarm 5 makes him crouch to leave.
    if (real_eq(subPhase, 6)) {
        subPhase = 5;
        alarm[0] = kAfterThrow;
    } else {
        alarm[5] = kAfterThrow;
    }
}

void oBouldrek::alarm5() {
    sprite_set_framed(*this, kCrouch, 0);
}

void oBouldrek::alarm6() {
    // Comes in from the right edge, 30 steps after the whistle's first dog entered from the left.
    stone_dog(kRightEdge, y, -1);
    sound(kSndDog);
}

void oBouldrek::alarm7() {
    stonecheck = 0;
}

void oBouldrek::smash() {
    shake_background(8);
    sound(kSndThud);
    // The animation can stay on one whole frame for several steps; this flag keeps the action from
    // repeating until alarm 7 clears it.
    stonecheck = 1;
    alarm[7] = kGuard;
    alarm[1] = 1;
    if (harder_fight()) {
        sound_here(kSndFire, x, y, false, 1);
        // Snaps to the 16-pixel grid, and the 8 added below centres the line in its cell. At x 100
        // facing right, 132 - 4 gives 128 and the line starts at 136. The remainder of x alone
        // will do, because the 32 pixels ahead are two whole cells.
        const double gx = (x + 32 * image_xscale) - mod(x, 16), gy = (y - 8) - mod(y - 8, 16);
        auto* line = instance_create_layer<oFireline>(static_cast<float>(gx + 8),
                                                      static_cast<float>(gy + 8), "Instances");
        line->dirx = image_xscale;
    }
    // Three smashes count subPhase down to 3; the third leads to the whistle, a lone smash to
    // the boulder.
    if (real_ge(subPhase, 3)) {
        // From 5 the smashes leave 4, then 3, then 1: the third skips 2, which would open the
        // laser instead of the whistle.
        if (real_eq(subPhase, 3)) {
            subPhase = 1;
            alarm[0] = pick(kAfterTriple, kHardAfterTriple);
        } else {
            subPhase -= 1;
            alarm[0] = pick(kBetweenSmashes, kHardBetweenSmashes);
        }
    } else {
        alarm[3] = pick(kSummonWait, kHardSummonWait);
    }
}

void oBouldrek::laser() {
    stonecheck = 1;
    alarm[7] = kGuard;
    sound(kSndShots);
    for (auto [dx, dy] : {std::pair{0.0, -32.0}, std::pair{16.0, -48.0}}) {
        auto* shot = instance_create_layer<oSparkleshot>(static_cast<float>(x + dx * image_xscale),
                                                         static_cast<float>(y + dy), "Instances");
        shot->dirx = image_xscale;
    }
    // In the last phase he crouches and runs off, and the end of that crouch clears the 7. In the
    // other case 0 makes the next attack a lone smash, which brings the boulder.
    if (real_eq(subPhase, 7)) {
        sprite_set_framed(*this, kCrouch, 0);
    } else {
        alarm[0] = kAfterLaser;
        subPhase = 0;
    }
}

void oBouldrek::attack_frames() {
    if (sprite_index == kSmash && whole_frame(*this) == 21 && !flag(stonecheck)) smash();
    // The test for subPhase 1 also keeps this to one whistle: the action lowers it to 0, so
    // further steps on frame 36 do nothing.
    if (sprite_index == kWhistle && whole_frame(*this) == 36 && real_eq(subPhase, 1)) {
        sound(kSndWhistle);
        stone_dog(0, y, 1);
        sound(kSndDog);
        alarm[6] = kSecondDog;
        alarm[0] = pick(kAfterWhistle, kHardAfterWhistle);
        subPhase -= 1;
    }
    if (sprite_index == kLaser) {
        // Only the last phase's laser leaves a cloud near the far wall to escape onto.
        if (at_frame(*this, 1) && real_eq(subPhase, 7)) {
            sound(kSndLaser);
            // He fires from where the last turn left him, so 304 pixels ahead is the opposite
            // stop: 40 + 304 = 344 facing right, 344 - 304 = 40 facing left.
            const double cx = x + 304 * image_xscale, cy = y - 64;
            instance_create_layer<oCloudDisappear>(static_cast<float>(cx), static_cast<float>(cy),
                                                   "Instances");
            effect(cx, cy, kCloudPuff, -10, 1);
        }
        if (whole_frame(*this) == 38 && !flag(stonecheck)) laser();
    }
    if (sprite_index == kThrow && at_frame(*this, 21)) {
        // The summoned boulder was destroyed when the summon animation ended, so the throw makes a
        // new one, above and slightly behind him, that flies up and forward.
        auto* b = boulder(x - 37 * image_xscale, y - 173);
        b->partSet = kBoulderSheet;
        b->dirx = 3 * image_xscale;
        b->yspeed = -6;
        b->hp = 1;
    }
}

} // namespace kv
