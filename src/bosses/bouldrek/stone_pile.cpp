// The arena's stone pile: a fist at its top sends the stones down to one side.
#include <array>

#include "bosses/bouldrek/bouldrek.h"
#include "bosses/bouldrek/bouldrek_rules.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"

namespace kv {

using namespace bouldrek;

namespace {
// Centred 206 above the pile's origin, it reaches from y - 238 to y - 174.
constexpr double kTopDx = 8, kTopDy = -206, kTopRadius = 32; // the circle that takes the fist
constexpr int kCooldown = 300;

constexpr std::array<Look, 5> kPileLooks{{
    {spr_stonepile, "anim_stonepile"},
    {spr_stonepile_right1, "anim_stonepile_right1"},
    {spr_stonepile_left1, "anim_stonepile_left1"},
    {spr_stonepile_right2, "anim_stonepile_right2"},
    {spr_stonepile_left2, "anim_stonepile_left2"},
}};

KindRegistration<oStonePile> reg("oStonePile", [](KindBuilder<oStonePile>& k) {
    k.var("cooldown", &oStonePile::cooldown);
    k.var("smallTime", &oStonePile::smallTime);
});
} // namespace

void oStonePile::alarm0() {
    cooldown = 0;
}

void oStonePile::step() {
    // Only a pile at rest takes a hit, so a fist can't restart a throw or a wobble halfway.
    if (!instance_exists<oFist>() || sprite_index != kPileIdle) return;
    auto* fist = collision_circle<oFist>(x + kTopDx, y + kTopDy, kTopRadius, this);
    if (!fist || !real_eq(fist->used, 0)) return;
    oFist::strike_all(*fist);
    sound(kSndFistOff);
    for (oFist* f : with<oFist>())
        f->noring = 1;
    // The stones fall the way the hero faces; during the cooldown the other side's pile only
    // wobbles.
    if (const oPlayer* hero = first<oPlayer>()) {
        // Facing left with no cooldown gives kPileLeft, which strikes a boss at x 112 or less;
        // during the cooldown it gives kPileWobbleRight, which stones_strike() doesn't count.
        const bool left = real_eq(hero->dirx, -1);
        const bool cooling = real_eq(cooldown, 1);
        sprite_set_framed(*this,
                          left ? (cooling ? kPileWobbleRight : kPileLeft)
                               : (cooling ? kPileWobbleLeft : kPileRight),
                          0);
    }
    // A hit that only wobbles the pile sets the alarm again too: hits at step 0 and step 200 keep
    // it cooling until step 500. With smallTime set, no new cooldown starts.
    if (real_eq(smallTime, 0)) {
        cooldown = 1;
        alarm[0] = kCooldown;
    }
}

void oStonePile::animation_end() {
    // Wobble to idle is tested before throw to wobble; the other way round, the end of a throw
    // would fall straight through to idle and skip its wobble.
    if (sprite_index == kPileWobbleLeft || sprite_index == kPileWobbleRight)
        sprite_index = kPileIdle;
    if (sprite_index == kPileLeft) sprite_set_framed(*this, kPileWobbleLeft, 0);
    if (sprite_index == kPileRight) sprite_set_framed(*this, kPileWobbleRight, 0);
}

void oStonePile::draw() {
    if (const char* anim = look_anim(kPileLooks, sprite_index))
        anim_draw_self(anim, *this, kPileParts, image_xscale);
}

void oStonePile::room_start() {
    make_look(*this, kPileLooks, kPileParts);
}

} // namespace kv
