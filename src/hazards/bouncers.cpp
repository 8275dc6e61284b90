// The short-lived hazards that enemies throw or drop: the bouncing, falling and medium prickly
// fruits, the bouncing stone head and the paint blob. The first three of the bouncers share one
// bounce on the tiles, set up by the few rules in which they differ.
#include "hazards/bouncers.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/rules.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kFallLimit = 4; // gravity is added while the fall is at most this
constexpr double kViewMargin = 32;
constexpr double kProbe = 16; // wall probe, ahead of the origin
constexpr double kHead = 8;   // ceiling probe, above the origin
constexpr double kFruitHop = -4;
constexpr int kWall = snd_wall, kBounce = snd_paddle, kStoneBounce = snd_stone_bounce,
              kHop = snd_small_land;
constexpr int kSplashEffect = spr_fx_splash, kDustBack = spr_fx_dust_back,
              kDustFront = spr_fx_dust_front;

// The rules in which the bouncers' tile bounce differs.
struct BounceRules {
    bool wall_when_still; // the wall is probed also at xspeed 0
    bool wall_sound_in_view;
    int wall_priority;
    bool ceiling_rising_only;
    bool ceiling_sound;
    double ground_below; // how far below its cell's top the flat ground is looked for
};
constexpr BounceRules kFruitRules{false, true, 1, false, false, 2 * kCell};
constexpr BounceRules kFallRules{false, true, 1, true, false, 2 * kCell};
constexpr BounceRules kStoneRules{true, false, 10, true, true, kCell};

// The xspeed of a bouncer after a bounce on tile `s`: a slope pushes it downhill, flat ground
// wears it down by 0.5.
double bounce_xspeed(int s, double xspeed) {
    if (is_slope(s)) return xspeed + slope_push(s, 0.75, 1);
    if (xspeed > 0) return xspeed - 0.5 < 0 ? 0 : xspeed - 0.5;
    if (xspeed < 0) return xspeed + 0.5 > 0 ? 0 : xspeed + 0.5;
    return xspeed;
}

// Walls, ceiling and ground for one step of a bouncer. Returns true when it bounced: the caller
// then sets its upward speed and plays its sound.
template <class T> bool tile_bounce(T& b, const BounceRules& r) {
    const double ahead = b.x + sign(b.xspeed) * kProbe;
    if ((r.wall_when_still || b.xspeed != 0) && tile_at(ahead, b.y, TileCategory::solid)) {
        b.xspeed = -b.xspeed;
        if (!r.wall_sound_in_view || in_view(b, kViewMargin))
            audio_play_sound(kWall, r.wall_priority, false);
    }
    const double head = r.ceiling_sound ? b.y - kHead : b.y - kHead - abs(b.yspeed);
    if (tile_at(b.x, head, TileCategory::solid) &&
        (!r.ceiling_rising_only || real_le(b.yspeed, 0))) {
        b.yspeed = 0;
        b.y += 1;
        if (r.ceiling_sound && in_view(b, kViewMargin)) audio_play_sound(kWall, 1, false);
    }
    if constexpr (requires { b.done; }) {
        if (b.xspeed == 0) b.done = 1;
    }
    const double cx = tilemap_get_cell_x_at_pixel(global.mapid, b.x, b.y) * kCell;
    const double cy = tilemap_get_cell_y_at_pixel(global.mapid, b.x, b.y) * kCell;
    const int g = tilemap_get_at_pixel(global.mapid, cx, cy + r.ground_below);
    const int s = tilemap_get_at_pixel(global.mapid, cx, cy + kCell);
    if (real_ge(b.yspeed, 0) && (tile_in(g, TileCategory::flat) || is_slope(s))) {
        b.xspeed = bounce_xspeed(s, b.xspeed);
        return true;
    }
    return false;
}

template <class T> void fall_step(T& b) {
    if (real_le(b.yspeed, kFallLimit)) b.yspeed += b.grav;
}

template <class T> void move(T& b) {
    b.x += static_cast<float>(b.xspeed);
    b.y += static_cast<float>(kv::round(b.yspeed));
}

// Landing in water of kind 19: a splash in view, and the bouncer is gone.
template <class T> void water_test(T& b) {
    if (!tile_at(b.x, b.y, tile_water)) return;
    if (in_view(b, kViewMargin)) {
        audio_play_sound(snd_splash, 1, false);
        effect(b.x, b.y, kSplashEffect, -10, 1);
    }
    b.instance_destroy();
}

void bounce_sound(const Instance& b, int snd) {
    if (in_view(b, kViewMargin)) audio_play_sound(snd, 10, false);
}
} // namespace

// ---- the bouncing fruit ----
void oPricklyBounce::create() {
    image_speed = 0;
    image_index = 2;
}

void oPricklyBounce::step() {
    fall_step(*this);
    if (!flag(done) && tile_bounce(*this, kFruitRules)) {
        yspeed = kFruitHop;
        bounce_sound(*this, kBounce);
    }
    move(*this);
    water_test(*this);
    hurt_on_contact(*this);
}

void oPricklyBounce::outside_room() {
    instance_destroy();
}
void oPricklyBounce::on_fist(oFist& f) {
    f.strike_once();
}

// ---- the falling fruit ----
namespace {
constexpr int kShakeWait = 50, kShakeStep = 2;
constexpr double kReach = 16; // the hero passes below within this many pixels to either side
constexpr double kBelowRoom = 32;
constexpr int kFallBounces = 1; // tiles are met while `times` is at most this
} // namespace

void oPricklyFall::create() {
    image_speed = 0;
    image_index = 0;
}

void oPricklyFall::step() {
    if (!flag(fall) && instance_exists<oPlayer>()) {
        const oPlayer& hero = *first<oPlayer>();
        if (in_view(*this, kViewMargin) && abs(hero.x - x) <= kReach && hero.y > y) {
            fall = 1;
            alarm[0] = kShakeWait;
            x = static_cast<float>(xstart + 1);
            alarm[1] = kShakeStep;
        }
    }
    if (!flag(stuck)) {
        fall_step(*this);
        if (times <= kFallBounces && tile_bounce(*this, kFallRules)) {
            yspeed = kFruitHop;
            times += 1;
            bounce_sound(*this, kBounce);
        }
        water_test(*this);
        move(*this);
    }
    hurt_on_contact(*this);
    if (y > room_height() + kBelowRoom) instance_destroy();
}

// The shake: a pixel to either side every 2 steps, until the fruit has speed.
void oPricklyFall::alarm1() {
    if (yspeed != 0) {
        x = xstart;
        return;
    }
    if (real_eq(x, xstart + 1))
        x = static_cast<float>(xstart - 1);
    else if (real_eq(x, xstart - 1))
        x = static_cast<float>(xstart + 1);
    alarm[1] = kShakeStep;
}

void oPricklyFall::alarm0() {
    grav = 0.2;
    stuck = 0;
}

void oPricklyFall::on_fist(oFist& f) {
    f.strike_once();
}

// ---- the medium fruit: hops at one height over plain ground only ----
namespace {
constexpr double kMediumReach = 48;
constexpr double kMediumHop = -4.5;
} // namespace

void oPricklyMedium::create() {
    image_speed = 0;
}

void oPricklyMedium::step() {
    fall_step(*this);
    if (real_ge(yspeed, 0) && tile_at(x, y + kMediumReach, tile_solid)) {
        yspeed = kMediumHop;
        sound_here(kHop, x, y + kMediumReach, false, 1);
        effect(x, y + 40, kDustBack, 6, 1);
        effect(x, y + 56, kDustFront, -11, 1);
    }
    move(*this);
    hurt_on_contact(*this);
    if (y > room_height()) instance_destroy();
}

void oPricklyMedium::on_fist(oFist& f) {
    f.strike_once();
}

// ---- the stone head: rolls, and bounces lower each time ----
namespace {
constexpr double kRoll = 5;       // degrees turned per pixel of xspeed
constexpr double kLastBounce = 1; // bounces while bounceHeight is at least this
constexpr double kBounceLoss = 0.5;
constexpr double kGoneMargin = 96;
} // namespace

void oStoneheadBounce::create() {
    image_speed = 0;
    image_index = 2;
}

void oStoneheadBounce::step() {
    fall_step(*this);
    image_angle -= static_cast<float>(xspeed * kRoll);
    if (real_ge(bounceHeight, kLastBounce) && tile_bounce(*this, kStoneRules)) {
        yspeed = -bounceHeight;
        bounceHeight -= kBounceLoss;
        bounce_sound(*this, kStoneBounce);
    }
    hurt_on_contact(*this);
    move(*this);
    if (!in_view(*this, kGoneMargin)) instance_destroy();
}

void oStoneheadBounce::outside_room() {
    instance_destroy();
}
void oStoneheadBounce::on_fist(oFist& f) {
    f.strike_once();
}

// ---- the paint blob: one run of its animation at most ----
void oPaintblob::create() {
    image_speed = 1;
}

void oPaintblob::step() {
    oBlockHurt::step();
    move(*this);
    if (!in_view(*this, kGoneMargin)) instance_destroy();
}

void oPaintblob::outside_room() {
    instance_destroy();
}
void oPaintblob::animation_end() {
    instance_destroy();
}

static KindRegistration<oPricklyBounce> reg_bounce("oPricklyBounce",
                                                   [](KindBuilder<oPricklyBounce>& k) {
                                                       k.var("xspeed", &oPricklyBounce::xspeed);
                                                       k.var("yspeed", &oPricklyBounce::yspeed);
                                                       k.var("grav", &oPricklyBounce::grav);
                                                       k.var("done", &oPricklyBounce::done);
                                                       k.collision<oFist>(&oPricklyBounce::on_fist);
                                                   });
static KindRegistration<oPricklyFall> reg_fall("oPricklyFall", [](KindBuilder<oPricklyFall>& k) {
    k.var("xspeed", &oPricklyFall::xspeed);
    k.var("yspeed", &oPricklyFall::yspeed);
    k.var("grav", &oPricklyFall::grav);
    k.var("fall", &oPricklyFall::fall);
    k.var("stuck", &oPricklyFall::stuck);
    k.var("times", &oPricklyFall::times);
    k.collision<oFist>(&oPricklyFall::on_fist);
});
static KindRegistration<oPricklyMedium> reg_medium("oPricklyMedium",
                                                   [](KindBuilder<oPricklyMedium>& k) {
                                                       k.var("xspeed", &oPricklyMedium::xspeed);
                                                       k.var("yspeed", &oPricklyMedium::yspeed);
                                                       k.var("grav", &oPricklyMedium::grav);
                                                       k.collision<oFist>(&oPricklyMedium::on_fist);
                                                   });
static KindRegistration<oStoneheadBounce>
    reg_stone("oStoneheadBounce", [](KindBuilder<oStoneheadBounce>& k) {
        k.var("xspeed", &oStoneheadBounce::xspeed);
        k.var("yspeed", &oStoneheadBounce::yspeed);
        k.var("grav", &oStoneheadBounce::grav);
        k.var("bounceHeight", &oStoneheadBounce::bounceHeight);
        k.collision<oFist>(&oStoneheadBounce::on_fist);
    });
static KindRegistration<oPaintblob, oBlockHurt> reg_blob("oPaintblob",
                                                         [](KindBuilder<oPaintblob>& k) {
                                                             k.var("xspeed", &oPaintblob::xspeed);
                                                             k.var("yspeed", &oPaintblob::yspeed);
                                                         });

} // namespace kv
