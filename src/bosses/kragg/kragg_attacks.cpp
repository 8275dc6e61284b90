// Kragg's scissors, his tail strike and the blue ball.
#include <algorithm>
#include <cmath>

#include "bosses/boss_sheet.h"
#include "bosses/kragg/kragg.h"
#include "bosses/kragg/kragg_rules.h"
#include "core/boss_difficulty.h"
#include "effects/effect.h"
#include "enemies/shots.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

using namespace kragg;

namespace {
constexpr double kScissorTop = 5; // the returning scissor speeds up to this
constexpr double kLungeSpeed = 3;
constexpr double kTurnStep = 4;  // degrees a step the aiming scissor turns at most
constexpr double kAimAbove = 24; // the scissor and the ball aim this far above the hero's feet
constexpr double kHomeDx = 32;   // the aiming scissor flies home this far right of its start
constexpr double kAimFrame = 3, kSnapFrame = 4, kLungeFrame = 3.5;
constexpr double kSparkY = 216;
// The tail's segments stand this far right of its figure's anchor (they are the boss's own
// tail's parts): it is drawn this far left, so that it strikes down over the strip that hurts.
constexpr double kTailReach = 28;
// Winding up before the strike (frames 0 to 20) and drawn back after it (32 on), the tail's figure
// hangs above the top of the room: it is drawn this much lower then, so that its tip hangs down
// over its box, at the room's top, and the hero sees where it will come down.
constexpr double kTailHang = 28;
constexpr double kFirstStrikeFrame = 21, kLastStrikeFrame = 31;
constexpr int kTrailEvery = 5, kHomingSteps = 100;
constexpr double kTopSpeed = 4, kSpeedUp = 0.1;

// The particles a ball scatters as it ends: (hspeed, vspeed), 0 left unset.
constexpr double kParticles[8][2] = {{-4, 0},  {4, 0},  {0, -4}, {0, 4},
                                     {-2, -2}, {2, -2}, {-2, 2}, {2, 2}};

// The harder fight's look of both scissors.
void scissor_pictures() {
    if (harder_fight()) sprite_art_make(spr_hard_scissor);
}

KindRegistration<oKraggScissor> reg_scissor("oKraggScissor", [](KindBuilder<oKraggScissor>& k) {
    k.pictures(scissor_pictures);
    k.var("returning", &oKraggScissor::returning);
    k.var("returnspd", &oKraggScissor::returnspd);
    k.collision<oFist>(&oKraggScissor::on_fist);
});

KindRegistration<oKraggScissor2> reg_scissor2("oKraggScissor2", [](KindBuilder<oKraggScissor2>& k) {
    k.pictures(scissor_pictures);
    k.var("returning", &oKraggScissor2::returning);
    k.var("times", &oKraggScissor2::times);
    k.var("point", &oKraggScissor2::point);
    k.collision<oFist>(&oKraggScissor2::on_fist);
});

KindRegistration<oKraggTail> reg_tail("oKraggTail", [](KindBuilder<oKraggTail>& k) {
    k.makes<oSparkleshot>(); // the harder fight's strike sends two
    k.var("hurty", &oKraggTail::hurty);
    k.var("partSet", &oKraggTail::partSet, SpriteSort::part_sheet);
});

KindRegistration<oBlueball> reg_ball("oBlueball", [](KindBuilder<oBlueball>& k) {
    // The particles of its trail and of its end, and its burst.
    k.pictures([] {
        sprite_art_make(kParticle);
        sprite_art_make(kBurst);
    });
    k.var("fist", &oBlueball::fist);
    k.var("canFollow", &oBlueball::canFollow);
    k.var("mspeed", &oBlueball::mspeed);
    k.var("stopmove", &oBlueball::stopmove);
});

// The hero hurt while `self`'s mask meets him.
void contact_hurt(const Instance& self) {
    if (instance_exists<oPlayer>() && self.place_meeting<oPlayer>(self.x, self.y)) hurtplayer();
}
} // namespace

// ---- the boomerang scissor ----

void oKraggScissor::create() {
    hspeed = -5;
    alarm[0] = 30;
    image_speed = 0;
    image_index = 0;
    if (harder_fight()) sprite_index = spr_hard_scissor;
}

void oKraggScissor::alarm0() {
    returning = 1;
}

void oKraggScissor::step() {
    if (real_eq(returning, 1) && real_lt(hspeed, kScissorTop))
        hspeed += static_cast<float>(returnspd);
    contact_hurt(*this);
}

void oKraggScissor::on_fist(oFist& fist) {
    fist_bounces_off(fist);
}

// ---- the aiming scissor ----

void oKraggScissor2::create() {
    image_angle = 180;
    image_speed = 1;
    image_index = 0;
    if (harder_fight()) sprite_index = spr_hard_scissor;
}

void oKraggScissor2::turn_towards(double target) {
    const double d = angle_difference(image_angle, target);
    image_angle -= static_cast<float>(std::min(std::abs(d), kTurnStep) * sign(d));
}

void oKraggScissor2::step() {
    if (real_eq(returning, 1) && real_lt(hspeed, kScissorTop)) hspeed += 0.2f;
    contact_hurt(*this);
    if (at_frame(*this, kAimFrame) && real_eq(returning, 0) && real_eq(point, 0)) {
        image_speed = 0;
        point = 1;
        alarm[1] = 50;
    }
    if (at_frame(*this, kSnapFrame)) sound(kSndSnap);
    const oPlayer* hero = first<oPlayer>();
    if (!hero || !real_eq(point, 1)) return;
    if (real_le(times, 0)) {
        alarm[1] = -1;
        returning = 1;
        turn_towards(180);
        move_towards_point(xstart + kHomeDx, ystart, kLungeSpeed);
    } else {
        turn_towards(point_direction(x, y, hero->x, hero->y - kAimAbove));
        direction = image_angle;
    }
}

void oKraggScissor2::alarm1() {
    image_speed = 1;
    image_index = static_cast<float>(kLungeFrame);
    point = 0;
    times -= 1;
    alarm[2] = 10;
}

void oKraggScissor2::alarm2() {
    speed = static_cast<float>(kLungeSpeed);
}

void oKraggScissor2::animation_end() {
    if (real_eq(returning, 0)) speed = 0;
}

void oKraggScissor2::draw() {
    draw_sprite_ext(sprite_index, static_cast<int>(std::floor(image_index)), x, y, -1, -1,
                    image_angle, c_white, 1);
}

void oKraggScissor2::on_fist(oFist& fist) {
    fist_bounces_off(fist);
}

// ---- the tail ----

void oKraggTail::create() {
    if (harder_fight()) image_index = 10;
    partSet = boss_sheet(kSheet, kHardSheet);
}

HurtRect oKraggTail::hurt_zone() const {
    return {x - 8, y, x + 8, y + hurty};
}

void oKraggTail::step() {
    if (at_frame(*this, 21))
        hurty = 176;
    else if (real_ge(image_index, 22) && real_le(image_index, 26))
        hurty = 240;
    else if (at_frame(*this, 27))
        hurty = 128;
    else if (at_frame(*this, 28))
        hurty = 96;
    else
        hurty = 0;
    if (at_frame(*this, 22)) {
        sound(kSndTail);
        if (harder_fight()) {
            for (double dirx : {-1.0, 1.0})
                instance_create_layer<oSparkleshot>(x, static_cast<float>(kSparkY), "Instances")
                    ->dirx = dirx;
        }
    }
    if (instance_exists<oPlayer>() && collision_rectangle<oPlayer>(hurt_zone(), this)) hurtplayer();
}

void oKraggTail::animation_end() {
    instance_destroy();
}

void oKraggTail::draw() {
    const double frame = std::floor(image_index);
    const bool striking = real_ge(frame, kFirstStrikeFrame) && real_le(frame, kLastStrikeFrame);
    anim_draw_at("anim_kragg_tailattack", *this, static_cast<int>(partSet),
                 x - kTailReach * image_xscale, y + (striking ? 0 : kTailHang), image_xscale);
}

// ---- the blue ball ----

void oBlueball::create() {
    image_speed = 1;
    image_index = 0;
    alarm[0] = kTrailEvery;
    alarm[1] = kHomingSteps;
    if (!instance_exists<oPlayer>()) move_towards_point(0, 240, mspeed);
}

void oBlueball::alarm0() {
    effect(x, y, kParticle, -11, 1);
    alarm[0] = kTrailEvery;
}

void oBlueball::alarm1() {
    stopmove = 1;
}

// Destroying the ball does not end its step: a ball that bursts on the hero while its origin
// lies in a solid tile bursts a second time on the tile (two puffs, two sounds) and scatters its
// particles once.
void oBlueball::step() {
    if (const oFist* f = first<oFist>()) {
        if (real_eq(f->returning, 0)) fist = 1;
        if (real_eq(fist, 1) && real_eq(f->returning, 0) && real_eq(canFollow, 1))
            move_towards_point(f->x, f->y, mspeed);
    } else if (real_eq(fist, 1)) {
        canFollow = 0;
    }
    if (const oPlayer* hero = first<oPlayer>()) {
        if (place_meeting<oPlayer>(x, y) && real_eq(hero->inviTimer, 0)) {
            hurtplayer();
            burst(*this);
        }
        if (real_eq(fist, 0) && real_eq(stopmove, 0))
            move_towards_point(hero->x, hero->y - kAimAbove, mspeed);
    }
    if (tile_at(x, y, TileCategory::solid)) burst(*this);
    if (real_lt(mspeed, kTopSpeed)) mspeed += kSpeedUp;
    speed = static_cast<float>(mspeed);
}

void oBlueball::outside_room() {
    instance_destroy();
}

void oBlueball::destroy() {
    for (const auto& p : kParticles) {
        auto* e = instance_create_layer<oEffect>(x, y, "Instances");
        e->sprite_index = kParticle;
        e->depth = -12;
        e->image_xscale = 1;
        if (p[0] != 0) e->hspeed = static_cast<float>(p[0]);
        if (p[1] != 0) e->vspeed = static_cast<float>(p[1]);
    }
}

} // namespace kv
