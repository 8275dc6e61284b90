// The attacks of oGnatrix between its hunting phases: spike passes over the arena (the small and
// medium ones drop one prickly fruit each), dashes along the ground, and a volley of shots. Each
// ends with the boss back at (160, -32), hunting.
#include "bosses/mosquito/mosquito.h"
#include "bosses/mosquito/mosquito_rules.h"
#include "core/boss_difficulty.h"
#include "core/scripts.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/bouncers.h"
#include "hazards/rules.h"

namespace kv {

using namespace mosquito;

namespace {

// The arena is the band 0 < x < 320; passes and dashes enter just outside it.
constexpr double kBandLeft = 0, kBandRight = 320, kCentreX = 160;
constexpr float kLeftEntry = -76, kRightEntry = 396;
constexpr float kReturnX = 160, kReturnY = -32;
constexpr float kPassY = 48, kBigPassY = 72;
constexpr int kNextPass = 80, kBigPass = 260, kBigPassFast = 130;
constexpr double kSmallReach = 8, kMediumReach = 128;
constexpr float kDropClimb = -1;
constexpr double kZoneLeft = -58, kZoneTop = -16, kZoneRight = 58, kZoneBottom = 120;
constexpr int kDashes = 4, kWindUp = 60, kRun = 100;
constexpr float kDashGround = 208, kDashHigh = 176, kCreep = 0.5f, kDashSpeed = 7;
constexpr int kShotGap = 60, kShotGapHard = 30;
constexpr double kTrackZone = 8, kTrackGrowth = 0.2, kShootTop = 4, kShootEnd = 512;

bool combined_phase(double phase) {
    return real_eq(phase, 6) || real_eq(phase, 7) || real_eq(phase, 11);
}

} // namespace

bool oGnatrix::fast() const {
    return real_eq(phase, 7) || real_eq(phase, 11) || harder_fight();
}

void oGnatrix::turn_and_place() {
    if (!real_eq(image_xscale, 1)) {
        image_xscale = 1;
        x = kLeftEntry;
    } else {
        image_xscale = -1;
        x = kRightEntry;
    }
}

void oGnatrix::back_to_hunting() {
    audio_play_sound(kSndPhase, 1, false);
    sprite_set_framed(*this, kIdle, 0);
    subPhase = 1;
    x = kReturnX;
    y = kReturnY;
    immune = 0;
}

void oGnatrix::alarm1() {
    if (!real_eq(spikes_small, 0)) {
        spikes_small -= 1;
        sprite_set_framed(*this, kSpikeSmall, 0);
        vspeed = 0;
        y = kPassY;
        turn_and_place();
        hspeed = image_xscale * (fast() ? 4 : 2);
    } else if (combined_phase(phase)) {
        alarm[2] = 1;
    } else {
        back_to_hunting();
    }
}

void oGnatrix::alarm2() {
    if (!real_eq(spikes_medium, 0)) {
        spikes_medium -= 1;
        sprite_set_framed(*this, kSpikeMedium, 0);
        vspeed = 0;
        y = kPassY;
        turn_and_place();
        hspeed = image_xscale * (fast() ? 2 : 1);
    } else if (combined_phase(phase)) {
        alarm[3] = 1;
    } else {
        alarm[4] = 1;
        dashcount = kDashes;
    }
}

void oGnatrix::alarm3() {
    if (!real_eq(spikes_big, 0)) {
        spikes_big -= 1;
        sprite_set_framed(*this, kSpikeBig, 0);
        vspeed = 0;
        y = kBigPassY;
        turn_and_place();
        hspeed = image_xscale * (fast() ? 4 : 2);
        alarm[3] = fast() ? kBigPassFast : kBigPass;
    } else if (real_eq(phase, 11)) {
        mask_index = kMaskStand;
        back_to_hunting();
    } else {
        alarm[4] = 1;
        dashcount = kDashes;
    }
}

// One fruit per pass: the small one right above the hero, the medium one once near him, each
// only over the arena. The pass then climbs away and the next one follows 80 steps later.
void oGnatrix::drops() {
    oPlayer* hero = first<oPlayer>();
    const bool over_arena = x > kBandLeft && x < kBandRight;
    if (sprite_index == kSpikeSmall && over_arena && std::abs(hero->x - x) <= kSmallReach) {
        sprite_set_framed(*this, kDropped, 0);
        vspeed = kDropClimb;
        alarm[1] = kNextPass;
        auto* fruit =
            instance_create_layer<oPricklyFall>(x + 3 * image_xscale, y + 20, "Instances");
        fruit->image_xscale = -image_xscale;
        fruit->grav = 0.2;
        fruit->stuck = 0;
        fruit->fall = 1;
    }
    if (sprite_index == kSpikeMedium && over_arena && std::abs(hero->x - x) <= kMediumReach) {
        sprite_set_framed(*this, kDropped, 0);
        vspeed = kDropClimb;
        alarm[2] = kNextPass;
        auto* fruit =
            instance_create_layer<oPricklyMedium>(x + 5 * image_xscale, y + 17, "Instances");
        fruit->image_xscale = -image_xscale;
        fruit->xspeed = hspeed;
    }
}

// A small or medium pass that has crossed the whole arena without meeting the hero ends as a drop
// would, without the fruit; otherwise it would fly on out of the room and the fight would stall.
void oGnatrix::end_dry_pass() {
    if (sprite_index != kSpikeSmall && sprite_index != kSpikeMedium) return;
    const bool crossed = image_xscale > 0 ? x >= kRightEntry : x <= kLeftEntry;
    if (!crossed || hspeed * image_xscale <= 0) return;
    const bool small = sprite_index == kSpikeSmall;
    sprite_set_framed(*this, kDropped, 0);
    vspeed = kDropClimb;
    alarm[small ? 1 : 2] = kNextPass;
}

HurtRect oGnatrix::big_spike_hurt_zone() const {
    return {x + kZoneLeft, y + kZoneTop, x + kZoneRight, y + kZoneBottom};
}

void oGnatrix::big_spike_zone() {
    if (sprite_index != kSpikeBig) return;
    if (collision_rectangle<oPlayer>(big_spike_hurt_zone(), this)) hurtplayer();
}

// The big spikes turn the fist back without harm, and without a sound.
void oGnatrix::big_spike_deflection() {
    if (sprite_index != kSpikeBig || !instance_exists<oFist>()) return;
    if (oFist* fist = collision_rectangle<oFist>(x + kZoneLeft, y + kZoneTop, x + kZoneRight,
                                                 y + kZoneBottom, this))
        fist->strike_once();
}

// The dash wind-up: creeping in from outside the arena on the side it ended, immune.
void oGnatrix::alarm4() {
    speed = 0;
    subPhase = 4;
    immune = 1;
    if (!real_eq(dashcount, 0)) {
        dashcount -= 1;
        sprite_set_framed(*this, kDash, 0);
        mask_index = kMaskDash;
        y = choose<float>({kDashGround, kDashHigh});
        if (x < kCentreX) {
            image_xscale = 1;
            x = kLeftEntry;
        } else {
            image_xscale = -1;
            x = kRightEntry;
        }
        hspeed = image_xscale * kCreep;
        alarm[5] = kWindUp;
        audio_play_sound(kSndPhase, 1, false);
    } else {
        mask_index = kMaskStand;
        back_to_hunting();
    }
}

// The dash run: the fist can land.
void oGnatrix::alarm5() {
    hspeed = image_xscale * kDashSpeed;
    subPhase = 5;
    immune = 0;
    alarm[4] = kRun;
    audio_play_sound(kSndDash, 1, false);
}

void oGnatrix::alarm6() {
    sprite_set_framed(*this, kShoot, 0);
    shootcount -= 1;
    if (shootcount > 0) alarm[6] = harder_fight() ? kShotGapHard : kShotGap;
}

// The volley: following the hero along the top, halting for each shot; after the last one it
// leaves to the right and comes back hunting.
void oGnatrix::shooting() {
    oPlayer* hero = first<oPlayer>();
    if (!hero) speed = 0;
    if (sprite_index == kShoot) {
        sparkle_shot(*this);
    } else if (shootcount <= 0) {
        hspeed = kShootTop;
        if (x > kShootEnd) back_to_hunting();
    } else if (hero && point_distance(x, y, hero->x, y) > kTrackZone) {
        hspeed = static_cast<float>(
            clamp(hspeed + sign(hero->x - x) * kTrackGrowth, -kShootTop, kShootTop));
    }
}

} // namespace kv
