// One fire boy of Romama's volleys: it rises away from her to past a room edge, turns, jumps to
// its return line and crosses the whole stage back, bobbing about the line or hopping off it.
#include "bosses/theatre/theatre_bosses.h"
#include "bosses/theatre/theatre_rules.h"
#include "core/boss_difficulty.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"

namespace kv {

using namespace theatre;

namespace {

// Under a steady pull a rise covers speed squared over twice the pull. With gravity 0.1 the first
// hop of -2 climbs about 20 px, the low hop of -3 about 45 and the high hop of -4 about 80.
constexpr double kStartRise = -2, kBob = 0.2, kHopGravity = 0.1, kFirstHop = -2;
constexpr double kHighHop = -4, kLowHop = -3, kBeyond = 16;
constexpr double kHighLine = 176, kLowLine = 208, kHopLine = 216, kReturnRise = -3;

KindRegistration<oFireBoy> reg("oFireBoy", [](KindBuilder<oFireBoy>& k) {
    k.var("type", &oFireBoy::type);
    k.var("dir", &oFireBoy::dir);
    k.var("spd", &oFireBoy::spd);
    k.var("fireheight", &oFireBoy::fireheight);
    k.var("up", &oFireBoy::up);
    k.var("yy", &oFireBoy::yy);
});
} // namespace

void oFireBoy::create() {
    spd = harder_fight() ? 3 : 2;
    yy = ystart;
    image_index = static_cast<float>(irandom(image_number()));
    // alarm0 reads dir and type a step later, so whoever makes the boy can still set them after
    // create has run.
    alarm[0] = 1;
}

void oFireBoy::alarm0() {
    vspeed = static_cast<float>(kStartRise);
    hspeed = static_cast<float>(dir * spd);
    if (real_eq(type, 1)) gravity = static_cast<float>(kHopGravity);
}

void oFireBoy::step() {
    const bool high = real_eq(fireheight, 1);
    // The pull of 0.2 changes sign as y crosses yy, which keeps it swinging: a start of -2 carries
    // it about 10 px off the line, the return's -3 about 22.
    if (real_eq(type, 0)) {
        if (real_lt(y, yy))
            vspeed += static_cast<float>(kBob);
        else
            vspeed -= static_cast<float>(kBob);
    }
    if (real_eq(type, 1) && real_gt(y, yy))
        vspeed = static_cast<float>(!real_eq(up, 0) ? kFirstHop : high ? kHighHop : kLowHop);
    const double right = room_width() + kBeyond;
    // up lets this turn run once. It also picks the small hop on the way out and the fireheight
    // hop on the way back.
    if (real_eq(up, 1) && (real_le(x, -kBeyond) || real_ge(x, right))) {
        up = 0;
        if (real_eq(type, 1)) {
            yy = kHopLine;
        } else {
            yy = high ? kHighLine : kLowLine;
            vspeed = static_cast<float>(kReturnRise);
        }
        y = static_cast<float>(yy);
        image_xscale = -image_xscale;
        hspeed = static_cast<float>(-(dir * spd));
    }
    // The test on dir spares a boy that has just turned: with dir 1 it turns past the right edge
    // and is removed only past the left one.
    if ((real_gt(x, right) && real_eq(dir, -1)) || (real_lt(x, -kBeyond) && real_eq(dir, 1)))
        instance_destroy();
    const oPlayer* hero = first<oPlayer>();
    if (hero && place_meeting<oPlayer>(x, y) && real_eq(hero->inviTimer, 0)) hurtplayer();
}

} // namespace kv
