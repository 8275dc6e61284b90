/*
 * Runs three kinds of ting from creation to pick-up. The placed kinds lie still until an owned
 * magnet sets `move`, after which home() flies them at the hero; a thrown ting drifts until alarm
 * 0 sets canCollect and then homes without a magnet. Each pick-up plays its sound, goes through
 * count_ting and ting_sparks and ends in instance_destroy. A rainbow ting also throws eight
 * special tings through moving_ting_burst, and these run through the same counting when they are
 * collected.
 */
#include "items/tings.h"

#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/achievements.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "save/achievements.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr double kNormalMagnet = 48, kRainbowMagnet = 32; // pulled when nearer than this
constexpr double kCollectGap = 6;                         // collected when nearer than this
constexpr double kHomingGain = 0.5;
constexpr double kAimAbove = 8; // homing aims this far above the hero's origin
constexpr int kMagnetItem = 3;
constexpr int kSndRainbow = snd_golden;
constexpr int kSparkRange = 16;
constexpr int kSparks = 10;
constexpr double kTingAchievementAt = 5000;
constexpr double kBurstDelay = 40;
constexpr double kDrag = 0.01; // a flying ting's slowing, in each axis, a step

// The bought magnet, while the shop bonuses are on.
bool magnet_owned() {
    // Both conditions are read anew at each call, so turning the bonuses off stops new pulls but
    // does not release a ting whose `move` is already 1.
    return global.shop_item[kMagnetItem] == 2 && global.shop_bonuses == 1;
}

// The homing step of both placed kinds: speed 0 while there is no hero to fly at.
template <class T> void home(T& self) {
    if (self.move != 1) return;
    if (oPlayer* hero = first<oPlayer>()) {
        self.move_towards_point(hero->x, hero->y - kAimAbove, self.spd);
        // Raised after use: from the default 1 the ting flies at 1, 1.5, then 2 pixels a step.
        self.spd += kHomingGain;
    } else {
        // Otherwise the ting would coast on with the speed of its last homing step. `spd` is kept,
        // so homing resumes as fast as it had become.
        self.speed = 0;
    }
}

// (vertical speed, horizontal speed) of the eight flying tings, in the order they are thrown.
constexpr double kBurst[8][2] = {{2, 0},     {-2, 0},     {0, 2},      {0, -2},
                                 {1.4, 1.4}, {1.4, -1.4}, {-1.4, 1.4}, {-1.4, -1.4}};

} // namespace

void oTing_special::create() {
    image_index = static_cast<float>(irandom(image_number()));
    // The picture is chosen once, here, while the sound is chosen at pick-up, so a cheat switched
    // in mid-flight changes only the sound.
    if (real_eq(global.cheat[kCheatPims], 1)) sprite_set_framed(*this, spr_tings_pim, 0);
}

void oTing_special::alarm0() {
    canCollect = 1;
}

void oTing_special::step() {
    // The goal: the hero, or its victory pose once the level is won.
    Instance* goal = first<oPlayer>();
    // The pose is looked up only when there is no oPlayer, so tings still in the air after the win
    // have something to fly to.
    if (!goal) goal = first<oPlayerWin>();
    if (goal) {
        const double gx = goal->x, gy = goal->y - 8;
        if (flag(canCollect)) {
            const double d = point_direction(x, y, gx, gy);
            // Homing overwrites both thrown speeds, so the ting turns straight to the goal
            // whatever way it was drifting.
            hspeed = static_cast<float>(lengthdir_x(spd, d));
            vspeed = static_cast<float>(lengthdir_y(spd, d));
            spd += 0.5;
        }
        // Tests against the goal's own kind, so the same line serves the hero and the victory
        // pose.
        if (flag(canCollect) && place_meeting(x, y, goal->object_index)) {
            if (real_eq(global.cheat[kCheatPims], 1))
                audio_play_sound(snd_tings_pim, 1, false);
            else
                ting_sounds(-1);
            count_ting();
            effect(x, y, spr_fx_pickup, -8, 1);
            ting_sparks(x, y);
            instance_destroy();
            return;
        }
    }
    // Each axis loses 0.01 towards zero: a burst ting thrown at 2 still has about 1.6 when its 40
    // steps are over. While homing this hardly matters, as the next step sets the speeds again.
    hspeed = static_cast<float>(hspeed - sign(hspeed) * kDrag);
    vspeed = static_cast<float>(vspeed - sign(vspeed) * kDrag);
}

double moving_ting(double x, double y, double vspeed, double hspeed, double delay) {
    // When no ting comes back from the creation, nothing is set; the result is 0 either way.
    if (auto* t = instance_create_layer<oTing_special>(static_cast<float>(x), static_cast<float>(y),
                                                       "Instances")) {
        t->canCollect = 0;
        t->vspeed = static_cast<float>(vspeed);
        t->hspeed = static_cast<float>(hspeed);
        t->alarm[0] = static_cast<int>(delay);
    }
    return 0;
}

void moving_ting_burst(double x, double y) {
    // Each row holds the vertical speed first, as moving_ting takes it. The diagonal rows of 1.4
    // and 1.4 make a total speed of about 1.98, so the ring spreads almost evenly.
    for (const auto& s : kBurst)
        moving_ting(x, y, s[0], s[1], kBurstDelay);
}

void count_ting() {
    global.tings += 1;
    // Tested with "at least" rather than "equal", so a count already beyond 5000 still earns it.
    if (global.tings >= kTingAchievementAt) unlock_achievement(achis::TingTycoon);
}

void ting_sparks(double x, double y) {
    for (int i = 0; i < kSparks; ++i)
        instance_create_layer<oEffect_ting>(static_cast<float>(x), static_cast<float>(y),
                                            "Instances");
}

// ---- oTing_normal ----

void oTing_normal::create() {
    // image_number itself may come up; the next advance shows it as the first frame.
    image_index = static_cast<float>(irandom(image_number()));
}

void oTing_normal::step() {
    const bool pims = global.cheat[kCheatPims] == 1;
    if (pims) sprite_set_framed(*this, spr_tings_pim, 0);
    if (instance_exists<oPlayer>()) {
        const double gap = distance_to_object<oPlayer>();
        // The magnet only starts the flight; the pick-up below works without it. With the magnet a
        // gap of 30 sets `move`, while a gap of 5 collects in this same step.
        if (magnet_owned() && gap < kNormalMagnet) move = 1;
        if (gap < kCollectGap) {
            if (pims)
                audio_play_sound(snd_tings_pim, 1, false);
            else
                ting_sounds(note);
            count_ting();
            effect(x, y, spr_fx_pickup, -8, 1);
            ting_sparks(x, y);
            instance_destroy();
            // Leaves before home(), so a collected ting is not moved again.
            return;
        }
    }
    // Stands outside the hero test because home() must also run without a hero, to stop a ting
    // already in flight.
    home(*this);
}

// ---- oTing_rainbow ----

void oTing_rainbow::create() {
    image_index = static_cast<float>(irandom(image_number()));
    alarm[0] = static_cast<int>(alarmSpeed);
}

void oTing_rainbow::alarm0() {
    // Whole offsets from -16 to 16 in each axis scatter the sparkles over a square around the
    // ting.
    const double a = irandom_range(-kSparkRange, kSparkRange);
    const double b = irandom_range(-kSparkRange, kSparkRange);
    effect(x + a, y + b, spr_fx_sparkle, -9, 1);
    // An alarm fires once, so it must be set again here or the sparkling would end after one.
    alarm[0] = static_cast<int>(alarmSpeed);
}

void oTing_rainbow::step() {
    if (instance_exists<oPlayer>()) {
        if (magnet_owned() && distance_to_object<oPlayer>() < kRainbowMagnet) move = 1;
        if (place_meeting<oPlayer>(x, y)) {
            ting_sounds(-1);
            audio_play_sound(kSndRainbow, 10, false);
            count_ting();
            effect(x, y, spr_fx_burst, -5, 1);
            ting_sparks(x, y);
            // Thrown while x and y are still this ting's own. The rainbow counts as one and each
            // of the eight counts when caught, so it is worth up to nine.
            moving_ting_burst(x, y);
            instance_destroy();
            return;
        }
    }
    home(*this);
}

static KindRegistration<oTing_normal> reg_normal("oTing_normal", [](KindBuilder<oTing_normal>& k) {
    k.var("note", &oTing_normal::note)
        .var("spd", &oTing_normal::spd)
        .var("move", &oTing_normal::move);
});
static KindRegistration<oTing_rainbow>
    reg_rainbow("oTing_rainbow", [](KindBuilder<oTing_rainbow>& k) {
        k.var("alarmSpeed", &oTing_rainbow::alarmSpeed)
            .var("spd", &oTing_rainbow::spd)
            .var("move", &oTing_rainbow::move);
    });
static KindRegistration<oTing_special>
    reg_special("oTing_special", [](KindBuilder<oTing_special>& k) {
        k.var("canCollect", &oTing_special::canCollect).var("spd", &oTing_special::spd);
    });

} // namespace kv
