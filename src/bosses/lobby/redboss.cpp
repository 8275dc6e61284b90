// The red robot's fight: its trigger, the slams, walks and counter-attacks, the head hits and the
// break into sixteen pieces.
#include <cmath>
#include <string>

#include "animation/animation.h"
#include "bonus/bonus.h"
#include "bosses/boss_sheet.h"
#include "bosses/boss_stats.h"
#include "bosses/boss_steps.h"
#include "bosses/lobby/lobby.h"
#include "bosses/lobby/lobby_rules.h"
#include "core/boss_difficulty.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/shots.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hazards/bad_eyes.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/oneup.h"

namespace kv {

using namespace lobby;

namespace {
// Runs the red robot's fight as a chain of sprites and alarms: an alarm starts a sprite, and
// animation_end() picks what follows and sets the next alarm. Touching the starter, or a boss
// rush, makes the bar and arms alarm 2, whose single slams repeat until a fist reaches the open
// head. A hit raises phase, and the hurt pose leads through alarm 1 to a two-handed slam, after
// which phase decides between a rest and a walk. canHurt joins these parts: a hit clears it, and
// the end of the counter-attack sets it again. The hit that empties the bar breaks him into
// pieces.
constexpr int kLeft2 = spr_redboss_smash_left2, kRight2 = spr_redboss_smash_right2;
constexpr int kSheet = spr_redboss_parts, kHardSheet = spr_redboss_parts2;
constexpr double kHp = 10, kFace = 4;
constexpr int kStartWait = 120;
constexpr int kRest = 100, kHardRest = 50, kOpenRest = 60, kWalkLead = 30, kHurtRest = 10;
constexpr double kSeriesPhase = 6;
constexpr double kOpenFrame = 10; // a single slam's raise is open up to this frame
constexpr double kHandDx = 80, kHandDy = 128, kHandRadius = 32;
constexpr double kBodyHalfWidth = 32, kBodyTop = 148;
constexpr double kHeadHalfWidth = 16, kHeadTop = 128, kHeadBottom = 96;
constexpr double kImpactDx = 128, kImpactDy = 16;
constexpr double kThunderAbove = 96;
constexpr double kPush = 3;
constexpr double kOneupAbove = 128;
constexpr double kSingleShake = 16, kDoubleShake = 32;
constexpr int kImpact = spr_fx_blast;
constexpr double kEffectDepth = -10, kPieceDepth = -10;
constexpr double kSecondHalf = 20; // a second half's path entries follow its first half's
constexpr int kSndSlam = snd_redboss_slam, kSndGround = snd_redboss_ground,
              kSndGround2 = snd_smashing_traps_blow, kSndSeries = snd_redboss_series,
              kSndThunder = snd_shots;
constexpr int kSndStep = snd_small_land, kSndBreak = snd_thud;
constexpr double kStepFrame1 = 4, kStepFrame2 = 18;

constexpr Look kLooks[] = {
    {spr_redboss_idle, "anim_redboss_idle"},
    {spr_redboss_hurt, "anim_redboss_hurt"},
    {spr_redboss_smash_left1, "anim_redboss_smash_left1"},
    {kLeft2, "anim_redboss_smash_left2"},
    {spr_redboss_smash_right1, "anim_redboss_smash_right1"},
    {kRight2, "anim_redboss_smash_right2"},
    {spr_redboss_smash_both1, "anim_redboss_smash_both1"},
    {spr_redboss_smash_both2, "anim_redboss_smash_both2"},
    {spr_redboss_walk_right, "anim_redboss_walk_right"},
    {spr_redboss_walk_left, "anim_redboss_walk_left"},
};

// The hand paths, entries 1 to 46 (entry 0 is 0).
constexpr double kCoy[46] = {80,  80,  80,  82,  87,  96,   110, 112, 114,  115, 112, 111,
                             100, 93,  90,  63,  50,  40,   -40, -60, -100, -90, -90, -100,
                             -90, -95, -90, -95, -95, -100, -95, -90, -85,  -60, -40, -30,
                             0,   10,  20,  25,  40,  50,   60,  63,  63,   63};
constexpr double kCox[46] = {3,   1,   -2, -8, -14, -20, -32, -33, -34, -34, -33, -30,
                             -28, -18, -8, -2, 4,   4,   32,  32,  40,  40,  40,  40,
                             40,  40,  40, 40, 40,  40,  40,  40,  40,  40,  40,  40,
                             30,  25,  20, 15, 10,  5,   0,   3,   3,   3};

// The walks after a counter-attack, by phase.
struct Walk {
    double phase;
    int sprite;
    double hspeed;
    int steps;
};
// At these speeds he ends 30 left of his first place, then 30 right of it, then back on it, and at
// last 90 left. The phases must match those for which animation_end() sets alarm 0: one missing
// here would leave him idle with no alarm running.
constexpr Walk kWalks[] = {
    {2, spr_redboss_walk_left, -0.5, 60},
    {4, spr_redboss_walk_right, 0.5, 120},
    {6, spr_redboss_walk_left, -0.5, 60},
    {8, spr_redboss_walk_left, -0.5, 180},
};

// The debris of the defeat: part frame, offset from the robot's feet, horizontal scale.
struct Piece {
    double frame, dx, dy, xscale;
};
constexpr Piece kPieces[] = {
    {3, -40, -96, 1},   {0, -17, -164, 1},   {6, -13, -23, -1},  {6, 15, -22, 1},
    {13, -71, -167, 1}, {13, -68, -157, 1},  {13, -65, -148, 1}, {9, -42, -142, -1},
    {13, -55, -118, 1}, {12, -107, -227, 1}, {13, 65, -166, 1},  {13, 62, -156, 1},
    {13, 59, -147, 1},  {9, 50, -141, 1},    {13, 49, -117, 1},  {12, 47, -227, 1},
};

KindRegistration<oRedboss_starter>
    reg_starter("oRedboss_starter", [](KindBuilder<oRedboss_starter>& k) {
        k.collision<oPlayer>(&oRedboss_starter::on_player);
    });

int sheet() {
    return boss_sheet(kSheet, kHardSheet);
}

// What the fight brings out after his first pose: his whole sheet for the fight at hand (the
// slams, the walks, the hurt and the pieces he breaks into), the sparkle shots and the thunder
// ball of his slams and the one-up he leaves.
void fight_pictures() {
    sprite_art_make(sheet());
}

KindRegistration<oRedboss> reg("oRedboss", [](KindBuilder<oRedboss>& k) {
    k.pictures(fight_pictures);
    k.makes<oSparkleshot, oThunder, oOneup>();
    k.var("canHurt", &oRedboss::canHurt);
    k.var("phase", &oRedboss::phase);
    k.var("handside", &oRedboss::handside);
    k.var("handtimes", &oRedboss::handtimes);
    k.var("cox", &oRedboss::cox);
    k.var("coy", &oRedboss::coy);
    k.var("partSet", &oRedboss::partSet, SpriteSort::part_sheet);
});

void make_bar() {
    // The lobby:: is needed: this function's own name hides the one that takes parameters, so a
    // plain call would not compile.
    lobby::make_bar(kHp, kFace);
}

// The path entry a hand reads, kept within the table: an animation longer than its path would
// run past the end, so such a frame takes the last entry (with one log line).
size_t path_entry(double frame) {
    // Frames may be fractional, so 7.9 reads entry 7, and anything below 0 reads entry 0.
    const double k = std::floor(frame);
    if (k < 0) return 0;
    if (k >= static_cast<double>(oRedboss::kPath)) {
        static bool told = false;
        if (!told) {
            show_debug_message("red boss: hand path entry " +
                               std::to_string(static_cast<long long>(k)) +
                               " past the table; the last one taken");
            told = true;
        }
        return oRedboss::kPath - 1;
    }
    return static_cast<size_t>(k);
}

void sparkle_pair(double x, double y) {
    for (double dir : {-1.0, 1.0})
        instance_create_layer<oSparkleshot>(static_cast<float>(x), static_cast<float>(y),
                                            "Instances")
            ->dirx = dir;
}
} // namespace

double redrobot_effect(const Instance& caller, double frame, double x, double y, double xscale) {
    auto* piece = instance_create_layer<oRedBossPart>(static_cast<float>(x), static_cast<float>(y),
                                                      "Instances");
    piece->sprite_index = sheet();
    piece->image_speed = 0;
    piece->image_index = static_cast<float>(frame);
    piece->image_xscale = static_cast<float>(xscale);
    // The speed grows with the distance from the caller's middle line, so the pieces spread
    // outwards: one placed 71 to the left gets -71 / 40, about -1.8 a step.
    piece->hspeed = static_cast<float>((x - caller.x) / 40);
    piece->depth = kPieceDepth;
    return 0;
}

void oRedboss_starter::create() {
    // With skipPhase at 1 the robot removes himself as well, and a starter left standing would
    // make a bar for no boss.
    if (real_eq(global.skipPhase, 1)) instance_destroy();
}

void oRedboss_starter::on_player(oPlayer&) {
    make_bar();
    for (oRedboss* r : with<oRedboss>())
        r->alarm[2] = kStartWait;
    // Going away makes the trigger work once; a second touch would make another bar and set the
    // wait back to 120.
    instance_destroy();
}

void oRedboss::create() {
    cox[0] = coy[0] = 0;
    // The constant tables hold no entry 0, so entry k comes from place k - 1. kPath can be 47 at
    // most, or the loop would read past their 46 numbers.
    for (size_t k = 1; k < kPath; ++k) {
        cox[k] = kCox[k - 1];
        coy[k] = kCoy[k - 1];
    }
    // A fight already won is not repeated: gendoor gets the same value that defeat() gives it, and
    // he goes before any bar or alarm is set.
    if (real_eq(global.skipPhase, 1)) {
        global.gendoor = 1;
        instance_destroy();
        return;
    }
    partSet = sheet();
    make_boss_bar_pictures(); // the bar is made as the hero reaches him
    // In a boss rush the fight needs no trigger; he starts it himself, with the wait the starter
    // would give.
    if (instance_exists<oBossrushController>()) {
        make_bar();
        alarm[2] = kStartWait;
    }
}

// Starts one slam. In phase 6, while handtimes is above 0, the slams form a series: handside
// switches the hand each time and the last slam is two-handed. From a handtimes of 3 that gives
// one hand, the other hand, then both, leaving 0. Otherwise he strikes on the hero's side, with
// the left hand when both stand at the same x.
void oRedboss::alarm2() {
    // With no hero nothing is set, neither sprite nor alarm, so the chain of slams stops here.
    if (!instance_exists<oPlayer>()) return;
    sound(kSndSlam);
    int slam;
    if (real_eq(phase, kSeriesPhase) && real_gt(handtimes, 0)) {
        slam = real_eq(handtimes, 1)  ? spr_redboss_smash_both1
               : real_eq(handside, 1) ? spr_redboss_smash_right1
                                      : spr_redboss_smash_left1;
        handside = -handside;
        handtimes -= 1;
    } else {
        slam = real_le(first<oPlayer>()->x, x) ? spr_redboss_smash_left1 : spr_redboss_smash_right1;
    }
    sprite_set_framed(*this, slam, 0);
}

// The counter-attack, 10 steps after the hurt pose. It leaves handtimes alone, so in phase 6 this
// slam does not count as part of the series still to come.
void oRedboss::alarm1() {
    if (!instance_exists<oPlayer>()) return;
    sound(kSndSlam);
    sprite_set_framed(*this, spr_redboss_smash_both1, 0);
}

void oRedboss::alarm0() {
    if (!instance_exists<oPlayer>()) return;
    for (const Walk& w : kWalks) {
        if (!real_eq(phase, w.phase)) continue;
        sprite_set_framed(*this, w.sprite, 0);
        hspeed = static_cast<float>(w.hspeed);
        alarm[3] = w.steps;
    }
}

// Ends a walk. In phase 6 the series begins one step later with canHurt still 0, so his head stays
// shut until the closing two-handed slam. After the other walks he is open at once, through 60
// steps of rest and into the next raise.
void oRedboss::alarm3() {
    hspeed = 0;
    sprite_set_framed(*this, spr_redboss_idle, 0);
    if (real_eq(phase, kSeriesPhase)) {
        sound(kSndSeries);
        alarm[2] = 1;
    } else {
        canHurt = 1;
        alarm[2] = kOpenRest;
    }
}

// A hand hitting the ground at x + side × 128: two shots, one each way, and the impact.
void oRedboss::slam_impact(double side) {
    const double ix = x + side * kImpactDx, iy = y - kImpactDy;
    sparkle_pair(ix, iy);
    effect(ix, iy, kImpact, kEffectDepth, 1);
}

void oRedboss::animation_end() {
    // alarm2() lowers handtimes as a slam starts, so a value above 0 at the end of its animation
    // means that slams of the series are still due.
    const bool series_left = real_eq(phase, kSeriesPhase) && real_gt(handtimes, 0);
    switch (sprite_index) {
    case spr_redboss_smash_left1:
    case spr_redboss_smash_right1: {
        // The impact waits for the end of the raise. A hit on the head during the raise changes
        // the sprite, so this case is never reached for that slam and no shots come.
        const bool left = sprite_index == spr_redboss_smash_left1;
        sprite_set_framed(*this, left ? kLeft2 : kRight2, 0);
        sound(kSndGround);
        sound(kSndGround2);
        slam_impact(left ? -1 : 1);
        screenshake(kSingleShake);
        break;
    }
    case spr_redboss_smash_both1:
        sprite_set_framed(*this, spr_redboss_smash_both2, 0);
        sound(kSndGround);
        sound(kSndGround2);
        slam_impact(1);
        slam_impact(-1);
        screenshake(kDoubleShake);
        if (instance_exists<oPlayer>()) {
            instance_create_layer<oThunder>(x, static_cast<float>(y - kThunderAbove), "Instances");
            sound_here(kSndThunder, x, y - kThunderAbove, false, 1);
        }
        break;
    case kLeft2:
    case kRight2:
        sprite_set_framed(*this, spr_redboss_idle, 0);
        // canHurt is not touched here, so between single slams outside the series an open head
        // stays open until it is hit.
        alarm[2] = series_left ? 1 : harder_fight() ? kHardRest : kRest;
        break;
    case spr_redboss_smash_both2:
        sprite_set_framed(*this, spr_redboss_idle, 0);
        // This sprite ends both the counter-attack and the series. In phase 6 the counter-attack
        // finds handtimes above 0 and leads to the walk; the last slam of the series finds 0 and
        // opens him, as the odd phases do directly.
        if (real_eq(phase, 2) || real_eq(phase, 4) || real_eq(phase, 8) || series_left) {
            alarm[0] = kWalkLead;
        } else {
            alarm[2] = kOpenRest;
            canHurt = 1;
        }
        break;
    case spr_redboss_hurt:
        sprite_set_framed(*this, spr_redboss_idle, 0);
        alarm[1] = kHurtRest;
        break;
    default:
        break; // the idle and the walks loop
    }
}

// canHurt alone is not enough. The two-handed raise, the second halves and the walks keep the head
// shut whatever its value.
bool oRedboss::open() const {
    if (!real_eq(canHurt, 1)) return false;
    if (sprite_index == spr_redboss_idle) return true;
    return (sprite_index == spr_redboss_smash_left1 || sprite_index == spr_redboss_smash_right1) &&
           real_le(image_index, kOpenFrame);
}

HurtRect oRedboss::body_zone() const {
    return {x - kBodyHalfWidth, y - kBodyTop, x + kBodyHalfWidth, y};
}

// The hands on their paths: a first half reads its frame's entry, a second half 20 on.
std::optional<HurtCircle> oRedboss::hand_zone(double side) const {
    const int first_half = side < 0 ? spr_redboss_smash_left1 : spr_redboss_smash_right1;
    const int second_half = side < 0 ? kLeft2 : kRight2;
    double k = -1;
    if (sprite_index == spr_redboss_smash_both1 || sprite_index == first_half)
        k = std::floor(image_index);
    else if (sprite_index == spr_redboss_smash_both2 || sprite_index == second_half)
        k = kSecondHalf + std::floor(image_index);
    if (k < 0) return std::nullopt;
    const size_t e = path_entry(k);
    return HurtCircle{x + side * (kHandDx + cox[e]), y - kHandDy - coy[e], kHandRadius};
}

void oRedboss::step() {
    // The footfall sounds only in a step where image_index equals 4 or 18, so the animation's
    // speed has to land on both values.
    if ((sprite_index == spr_redboss_walk_left || sprite_index == spr_redboss_walk_right) &&
        (real_eq(image_index, kStepFrame1) || real_eq(image_index, kStepFrame2)))
        sound_here(kSndStep, x, y, false, 1);
    if (instance_exists<oPlayer>()) {
        for (double side : {-1.0, 1.0}) {
            const std::optional<HurtCircle> hand = hand_zone(side);
            if (hand && collision_circle<oPlayer>(*hand, this)) hurtplayer();
        }
        if (collision_rectangle<oPlayer>(body_zone(), this)) {
            hurtplayer();
            for (oPlayer* p : with<oPlayer>()) {
                p->onIce = 1;
                // The push is 3 away from his middle line; a hero standing exactly on it gets a
                // speed of 0.
                p->xspeed = sign(first<oPlayer>()->x - x) * kPush;
            }
        }
    }
    if (instance_exists<oFist>()) {
        // This rectangle lies within the body's own, from 96 to 128 above his feet. A fist whose
        // used is no longer 0 is passed over.
        oFist* fist = collision_rectangle<oFist>(x - kHeadHalfWidth, y - kHeadTop,
                                                 x + kHeadHalfWidth, y - kHeadBottom, this);
        if (fist && real_eq(fist->used, 0)) head_hit(*fist);
    }
}

void oRedboss::head_hit(oFist& fist) {
    // Before the trigger no bar stands: the head only sends the fist back.
    if (!open() || !instance_exists<oBossStats>()) {
        sound(kSndBounce);
        fist.strike();
        return;
    }
    // Cleared before anything else follows, so that further fists bounce off until the
    // counter-attack, with its walk or series, has ended.
    canHurt = 0;
    phase += 1;
    boss_hp_lower(1);
    sound(kSndHit);
    fist.strike();
    // The hit may land while the next slam is still waiting. Left running, alarm 2 would replace
    // the hurt sprite, and the counter-attack that follows from its end would be lost.
    alarm[2] = -1;
    sprite_set_framed(*this, spr_redboss_hurt, 0);
    if (real_le(boss_hp().value_or(1), 0)) defeat();
}

// The pieces take their places and speeds from his position, so they are made while he still
// stands. The one-up appears only when boss_rush_hand_back() returns false.
void oRedboss::defeat() {
    sound(kSndBreak);
    for (const Piece& p : kPieces)
        redrobot_effect(*this, p.frame, x + p.dx, y + p.dy, p.xscale);
    global.gendoor = 1;
    global.skipPhase = 1;
    if (!boss_rush_hand_back())
        instance_create_layer<oOneup>(x, static_cast<float>(y - kOneupAbove), "Instances");
    instance_destroy();
    destroy_bars();
}

void oRedboss::draw() {
    // Nothing is drawn when look_anim() gives null, so a sprite newly used in the fight needs its
    // row in kLooks.
    if (const char* anim = look_anim(kLooks, sprite_index))
        anim_draw_self(anim, *this, static_cast<int>(partSet), image_xscale);
}

void oRedboss::room_start() {
    make_look(*this, kLooks, static_cast<int>(partSet));
}

} // namespace kv
