/*
 * A fist that hits a ring is used up and hands the hero over: on_fist marks him with the ring's
 * id, and from then on the ring's step moves him, until his ring flag or ringId no longer matches.
 * While he is free, step keeps the angle t pointing at him, so on_fist can start the swing from
 * his place. The falling ring reuses this step and drawing and adds a fall driven by two alarms,
 * started through the caught hook.
 */
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/rings/furniture.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kSprSparkle = spr_fx_burst, kSprLink = spr_fx_sparkle;
constexpr double kRadius = 96, kEase = 2;
// The push turns at 55 degrees, but the swing goes further: shedding a speed of 2.5 at 0.1 a step
// takes 25 steps, in which the ring turns about 30 degrees more.
constexpr double kAccel = 0.1, kTopSpeed = 2.5, kTurnAngle = 55;
constexpr int kFallDelay = 20, kShakePeriod = 2;
constexpr double kReturnMargin = 240;
constexpr double kLinkGap = 8, kLinksShort = 5;

// The hero when this ring holds it, else nullptr.
oPlayer* held_hero(const Instance& ring) {
    // The id must match too, since the hero's ring flag alone does not tell which ring has him.
    oPlayer* hero = first<oPlayer>();
    return (hero && flag(hero->ring) && hero->ringId == ring.id) ? hero : nullptr;
}

} // namespace

double swing_frame(double t) {
    // For example, t = 55 gives -11 + 17 = 6 and t = -55 gives 28; the clamp holds wider angles to
    // the end frames.
    return clamp(floor(-t / 5) + 17, 0, 33);
}

void oPinkring::create() {
    // Read once, so a later change of the global does not wake a ring already created.
    active = global.pink[0] != 0 ? 1 : 0;
    t = tp = 0;
    launchdir = 0;
    image_index = static_cast<float>(irandom(image_number()));
    if (!flag(active)) sprite_index = spr_pink_rings_inactive;
}

bool oPinkring::catches(const oFist& fist) const {
    return real_eq(active, 1) && !flag(fist.noring);
}

void oPinkring::on_fist(oFist& fist) {
    if (!catches(fist)) return;
    fist.spark();
    fist.instance_destroy();
    oPlayer* hero = first<oPlayer>();
    if (!hero) return;
    hero->ring = 1;
    hero->onGround = hero->onIce = hero->running = 0;
    hero->xspeed = hero->yspeed = 0;
    // Together with ring = 1 this is what held_hero tests, so the next step takes over his
    // position.
    hero->ringId = id;
    hero->ledge = 0;
    hero->justringed = 1;
    hero->sprite_index = spr_player_ring;
    hero->image_index = static_cast<float>(swing_frame(t));
    hero->image_angle = static_cast<float>(t);
    audio_play_sound(snd_catch, 1, false);
    caught();
    // A hero on the right has a positive t, so a negative push swings him back under the ring.
    dir = real_ge(hero->x, x) ? -1 : 1;
    tp = 2 * dir;
    dis = point_distance(x, y, hero->x, hero->y);
    hero->end_hover();
}

void oPinkring::step() {
    if (oPlayer* hero = held_hero(*this)) {
        depth = -2;
        // Eases the distance to 96 without overshooting: 99, 97, 96.
        if (dis > kRadius)
            dis = max(dis - kEase, kRadius);
        else if (dis < kRadius)
            dis = min(dis + kEase, kRadius);
        playerhere = 1;
        const double px = x + dis * dsin(t), py = y + dis * dcos(t);
        // Direction of this step's movement, so it must be taken before the hero's old position is
        // overwritten.
        launchdir = point_direction(hero->x, hero->y, px, py);
        hero->x = static_cast<float>(px);
        hero->y = static_cast<float>(py);
        if (real_eq(dir, -1)) tp = clamp(tp - kAccel, -kTopSpeed, kTopSpeed);
        if (real_eq(dir, 1)) tp = clamp(tp + kAccel, -kTopSpeed, kTopSpeed);
        if (t > kTurnAngle) dir = -1;
        if (t < -kTurnAngle) dir = 1;
        t += tp;
        hero->sprite_index = spr_player_ring;
        hero->image_index = static_cast<float>(swing_frame(t));
    } else if (oPlayer* hero = first<oPlayer>()) {
        depth = -1;
        // Runs once, on the first step after the hero has let go.
        if (real_eq(playerhere, 1)) {
            tp = 0;
            playerhere = 0;
            hero->speed = 0;
        }
        // Turns the direction, where 270 is straight down, into t, where 0 is: left 180 becomes
        // -90, lower right 315 becomes 45, and right 0 becomes 90.
        const double d = point_direction(x, y, hero->x, hero->y);
        if (real_le(hero->x, x))
            t = d - 270;
        else if (d > 270 && d < 360)
            t = d - 270;
        else
            t = d + 90;
    }
    x = static_cast<float>(x + dirx * movespeed);
    y = static_cast<float>(y + diry * movespeed);
    // Looks one move ahead on each axis separately, so the ring turns before it enters a marker.
    if (real_eq(react, 1)) {
        if (tile_at(x + dirx * movespeed, y, tile_marker)) dirx = -dirx;
        if (tile_at(x, y + diry * movespeed, tile_marker)) diry = -diry;
    }
}

void oPinkring::draw_ring(double dx) {
    draw_sprite_ext(sprite_index, static_cast<int>(image_index), static_cast<float>(x + dx), y,
                    image_xscale, image_yscale, image_angle, image_blend,
                    flag(active) ? 1.0f : 0.5f);
    oPlayer* hero = held_hero(*this);
    if (!hero) return;
    const double d = point_direction(x, y, hero->x, hero->y);
    // The chain stops short of the hero: at distance 96 it has 12 - 5 = 7 links, and at 40 or less
    // none.
    const double links = point_distance(x, y, hero->x, hero->y) / kLinkGap - kLinksShort;
    const bool skin_chain = real_eq(global.skin, 4) && real_eq(global.skin_effects, 1);
    for (int i = 0; i < links; ++i) {
        const float lx = static_cast<float>(x + lengthdir_x(kLinkGap * i, d));
        const float ly = static_cast<float>(y + lengthdir_y(kLinkGap * i, d));
        if (skin_chain)
            draw_sprite(spr_fist_skin4, static_cast<int>(2 + global.fistType), lx, ly);
        else
            draw_sprite(kSprLink, static_cast<int>(image_index), lx, ly);
    }
}

void oPinkring::draw() {
    draw_ring(0);
}

void oPinkring_sick::create() {
    // The base create comes first; the downward direction has no effect until alarm1 sets a speed.
    oPinkring::create();
    react = 0;
    diry = 1;
}

bool oPinkring_sick::catches(const oFist&) const {
    return real_eq(active, 1);
}

void oPinkring_sick::caught() {
    // Another catch during the shake or fall must not restart the countdown.
    if (!real_eq(fall, 0)) return;
    fall = 1;
    alarm[1] = kFallDelay;
    xdisto = 1;
    alarm[2] = kShakePeriod;
}

void oPinkring_sick::alarm1() {
    movespeed = 1;
}

void oPinkring_sick::alarm2() {
    xdisto = -xdisto;
    alarm[2] = kShakePeriod;
}

void oPinkring_sick::step() {
    oPinkring::step();
    if (real_eq(fall, 1) && !in_view(*this, kReturnMargin)) {
        // The shake alarm rearms itself, so it has to be stopped here.
        alarm[2] = -1;
        fall = 0;
        movespeed = 0;
        xdisto = 0;
        x = xstart;
        y = ystart;
        effect(x, y, kSprSparkle, -10, 1);
    }
}

void oPinkring_sick::draw() {
    draw_ring(xdisto);
}

namespace {
// The casts turn pointers to base class members into pointers to members of T.
template <class T> void register_ring(KindBuilder<T>& k) {
    k.var("active", static_cast<double T::*>(&oPinkring::active));
    k.var("t", static_cast<double T::*>(&RingSwing::t));
    k.var("tp", static_cast<double T::*>(&RingSwing::tp));
    k.var("launchdir", static_cast<double T::*>(&RingSwing::launchdir));
    k.var("dir", static_cast<double T::*>(&oPinkring::dir));
    k.var("dis", static_cast<double T::*>(&oPinkring::dis));
    k.var("playerhere", static_cast<double T::*>(&oPinkring::playerhere));
    k.var("dirx", static_cast<double T::*>(&oPinkring::dirx));
    k.var("diry", static_cast<double T::*>(&oPinkring::diry));
    k.var("movespeed", static_cast<double T::*>(&oPinkring::movespeed));
    k.var("react", static_cast<double T::*>(&oPinkring::react));
}
KindRegistration<oPinkring> reg_pinkring("oPinkring", [](KindBuilder<oPinkring>& k) {
    register_ring(k);
    k.collision<oFist>(&oPinkring::on_fist);
});
KindRegistration<oPinkring_sick, oPinkring>
    reg_pinkring_sick("oPinkring_sick", [](KindBuilder<oPinkring_sick>& k) {
        k.var("fall", &oPinkring_sick::fall).var("xdisto", &oPinkring_sick::xdisto);
    });
} // namespace

} // namespace kv
