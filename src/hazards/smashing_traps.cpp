// The timed smashing traps: the mallet, which swings down and back again for the rest of the room
// once the camera has come near, and the cymbal trap, a platform that smashes 80 steps after the
// hero lands on it.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "animation/animation.h"
#include "art/thing_art.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/rules.h"
#include "hazards/smashing_traps.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
// The mallet.
constexpr double kWakeMargin = 128;
constexpr double kHurtRadius = 24;
constexpr double kShake = 8;
constexpr int kShakeEvery = 3;

// The cymbal trap.
constexpr int kWarnAfter = 40, kSmashAfter = 80;
constexpr double kBandLow = 48, kBandHigh = 70; // the press band, above the trap's y
constexpr double kSafeMiddle = 32;              // either side of x, the smash does not hurt
constexpr double kFirstHit = 20, kLastHit = 27; // the smash frames that press and hurt
// The rail's rows, below the trap's y: its top row is where he stands.
constexpr double kRailTop = 1, kRailBottom = 12;
const int kRail = make_colour_rgb(0xB0, 0x80, 0x28), kRailEdge = make_colour_rgb(0x40, 0x2C, 0x10);
const std::vector<double> kIdleBob = {0, -1, -2, -1, 0, 1};
const std::vector<double> kSmashBob = {0,    2,    3,    4,    5,    6,    6,    5, 4, 3,
                                       1,    2,    3,    4,    5,    6,    7,    7, 7, -7,
                                       -320, -320, -320, -320, -320, -320, -320, -3};

// The entry of a per-frame table at a frame, the frame kept inside the table: the smash
// animation has one frame more than its bob table, and that last frame takes the last entry.
double entry_at(const std::vector<double>& table, double frame) {
    if (table.empty()) return 0;
    const double i = std::clamp(std::floor(frame), 0.0, static_cast<double>(table.size() - 1));
    return table[static_cast<size_t>(i)];
}
} // namespace

// ---- the mallet ----
void oMallet::create() {
    attackY.assign(std::begin(art::kMalletHeights), std::end(art::kMalletHeights));
    image_speed = 0;
    image_index = 0;
    alarm[0] = 1;
}

void oMallet::alarm0() {
    if (flag(active)) {
        image_speed = 1;
    } else if (in_view(*this, kWakeMargin)) {
        active = 1;
        image_speed = 1;
    } else {
        alarm[0] = 1;
    }
}

void oMallet::alarm1() {
    if (shake == 0) return;
    shake -= sign(shake);
    shake = -shake;
    alarm[1] = kShakeEvery;
}

HurtCircle oMallet::hurt_zone() const {
    return {x, y - entry_at(attackY, image_index), kHurtRadius};
}

void oMallet::step() {
    if (real_eq(image_speed, -1) && real_eq(image_index, 0)) {
        image_speed = 0;
        image_index = 0;
    }
    // Frames 3 to 8 hurt, going down and coming back.
    if (real_gt(image_index, 2) && real_lt(image_index, 9) && instance_exists<oPlayer>()) {
        if (collision_circle<oPlayer>(hurt_zone(), this) && first<oPlayer>()->inviTimer == 0)
            hurtplayer();
    }
}

// The blow, at the end of the forward swing; the back-swing plays the frames in reverse.
void oMallet::animation_end() {
    image_speed = -1;
    image_index = static_cast<float>(image_number() - 1);
    sound_here(snd_smashing_traps_blow, x, y, false, 1);
    effect(x - 2, y + 24, spr_fx_dust_back, 2, 1);
    effect(x - 2, y + 32, spr_fx_dust_front, -11, 1);
    shake = kShake;
    alarm[1] = kShakeEvery;
    alarm[0] = static_cast<int>(alarmspeed);
}

void oMallet::draw() {
    draw_sprite(sprite_index, -1, x, static_cast<float>(y + shake));
}

// ---- the cymbal trap ----
namespace {
bool smashing(const oCymbalTrap& c) {
    return c.sprite_index == spr_cymbal_smash && real_ge(c.image_index, kFirstHit) &&
           real_le(c.image_index, kLastHit);
}
} // namespace

void oCymbalTrap::create() {
    oMovingParent::create();
    ydiff = kIdleBob;
    ydiff2 = kSmashBob;
}

void oCymbalTrap::step() {
    if (instance_exists<oPlayer>()) {
        if (hero_stands_on(*this, bbox_left(), bbox_top() - 2 - movespeed, bbox_right() + 1,
                           bbox_top(), y + movespeed + 1, true)) {
            for (oPlayer* p : with<oPlayer>()) {
                if (!p->place_meeting<oBlock>(static_cast<float>(p->x + dirx * movespeed), p->y))
                    p->x += static_cast<float>(dirx * movespeed);
                p->y = y;
                p->platydiff = sprite_index == spr_cymbal_idle ? entry_at(ydiff, image_index)
                                                               : entry_at(ydiff2, image_index);
            }
            if (!flag(active)) {
                active = 1;
                alarm[1] = kWarnAfter;
                alarm[0] = kSmashAfter;
            }
        }
        oPlayer& hero = *first<oPlayer>();
        if (hero.x > bbox_left() && hero.x < bbox_right() && hero.y > y - kBandHigh &&
            hero.y < y - kBandLow) {
            if (real_lt(hero.yspeed, 0)) hero.y = static_cast<float>(y - kBandLow);
            if (smashing(*this)) hero.y = y;
        }
        // The middle never hurts; the right part only low enough.
        if (smashing(*this) &&
            ((hero.x > bbox_left() && hero.x < x - kSafeMiddle) ||
             (hero.x > x + kSafeMiddle && hero.x < bbox_right() && hero.y > y - kBandHigh)))
            hurtplayer();
    }
    if (smashing(*this)) {
        if (real_eq(image_index, kFirstHit)) audio_play_sound(snd_crash, 1, false);
        depth = -13;
    } else {
        depth = -6;
    }
}

void oCymbalTrap::alarm1() {
    audio_play_sound(snd_warn, 1, false);
}
void oCymbalTrap::alarm0() {
    sprite_set_framed(*this, spr_cymbal_smash, 0);
}

void oCymbalTrap::animation_end() {
    if (sprite_index != spr_cymbal_smash) return;
    active = 0;
    sprite_set_framed(*this, spr_cymbal_idle, 0);
}

void oCymbalTrap::draw() {
    if (!in_view(*this, 128)) return;
    // The brass rail the lower cymbal rests on, across the whole top he stands on: it stays
    // there, under his feet, while the cymbals leave it to clap above.
    const float left = bbox_left(), right = bbox_right();
    draw_set_colour(kRailEdge);
    draw_rectangle(left, y + kRailTop, right, y + kRailBottom, false);
    draw_set_colour(kRail);
    draw_rectangle(left + 1, y + kRailTop + 1, right - 1, y + kRailBottom - 2, false);
    draw_set_colour(c_white);
    if (sprite_index == spr_cymbal_idle)
        anim_draw_self("anim_cymbal_idle", *this, spr_cymbal_parts, image_xscale);
    else if (sprite_index == spr_cymbal_smash)
        anim_draw_self("anim_cymbal_smash", *this, spr_cymbal_parts, image_xscale);
}

static KindRegistration<oMallet> reg_mallet("oMallet", [](KindBuilder<oMallet>& k) {
    k.var("alarmspeed", &oMallet::alarmspeed);
    k.var("active", &oMallet::active);
    k.var("shake", &oMallet::shake);
    k.var("attackY", &oMallet::attackY);
});
static KindRegistration<oCymbalTrap, oMovingParent>
    reg_cymbal("oCymbalTrap", [](KindBuilder<oCymbalTrap>& k) {
        k.var("active", &oCymbalTrap::active);
        k.var<std::vector<double>>("ydiff", &oCymbalTrap::ydiff);
        k.var("ydiff2", &oCymbalTrap::ydiff2);
    });

} // namespace kv
