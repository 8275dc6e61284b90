// The wooden horse of Romama's play: it makes the boss bar, crosses the stage once at the start
// and once after every volley, and lets the hoplites climb out of its side.
#include "animation/animation.h"
#include "bosses/boss_stats.h"
#include "bosses/theatre/theatre_bosses.h"
#include "core/boss_difficulty.h"
#include "core/globals.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"

namespace kv {

namespace {

constexpr double kSpeed = 0.5, kBrake = 0.01;
constexpr double kRightLine = 256, kLeftLine = 64;
constexpr double kHp = 6, kFace = 8;
constexpr int kFirstRelease = 600, kHardRelease = 120;
constexpr double kOutDx = -72, kOutDy = 12;  // where a released hoplite stands
constexpr double kDoorDx = -27, kDoorDy = 3; // where it is drawn climbing out
constexpr double kLastOutFrame = 11;
constexpr double kPupils[2][2] = {{43, -30}, {50, -29}};
constexpr double kPupilReach = 2, kLookDy = -24;

// Its pupils, drawn over its own sprite, and the sheet of the hoplites it lets out, whose climbing
// out it draws; the hard hoplites, drawn from a sheet of their own, come out only in the harder
// fight.
void woodhorse_pictures() {
    sprite_art_make_frame(spr_woodhorse_pupil, 1);
    sprite_art_make(spr_hoplite_parts);
    if (harder_fight()) sprite_art_make(spr_hoplite_parts2);
}

KindRegistration<oWoodhorse> reg("oWoodhorse", [](KindBuilder<oWoodhorse>& k) {
    k.pictures(woodhorse_pictures);
    k.makes<oHiplite>();
    k.var("frame", &oWoodhorse::frame);
    k.var("hoplite", &oWoodhorse::hoplite);
    k.var("hardhoplite", &oWoodhorse::hardhoplite);
    k.var("side", &oWoodhorse::side);
    k.var("move", &oWoodhorse::move);
});
} // namespace

void oWoodhorse::create() {
    image_speed = 0;
    image_index = 0;
}

void oWoodhorse::alarm0() {
    alarm[2] = 1;
    alarm[1] = kFirstRelease;
    if (!instance_exists<oBossStats>()) {
        auto* bar = instance_create_layer<oBossStats>(0, 0, "Instances");
        bar->hp = kHp;
        bar->hpmax = kHp;
        bar->face = kFace;
    }
}

void oWoodhorse::alarm1() {
    hoplite = 1;
    if (harder_fight()) alarm[3] = kHardRelease;
}

void oWoodhorse::alarm2() {
    move = 1;
    hspeed = static_cast<float>(side * kSpeed);
}

void oWoodhorse::alarm3() {
    hoplite = 1;
    hardhoplite = 1;
}

void oWoodhorse::step() {
    if (real_eq(move, 1)) {
        if (real_eq(side, 1) && real_gt(x, kRightLine)) {
            hspeed -= static_cast<float>(kBrake);
            if (real_eq(hspeed, 0)) {
                move = 0;
                side = -side;
            }
        }
        if (real_eq(side, -1) && real_lt(x, kLeftLine)) {
            hspeed += static_cast<float>(kBrake);
            if (real_eq(hspeed, 0)) {
                move = 0;
                side = -side;
            }
        }
    }
    if (real_eq(hoplite, 1)) {
        if (real_gt(frame, kLastOutFrame)) {
            const float hx = static_cast<float>(x + kOutDx), hy = static_cast<float>(y + kOutDy);
            if (real_eq(hardhoplite, 1))
                instance_create_layer<oHiplite_hard>(hx, hy, "Instances");
            else
                instance_create_layer<oHiplite>(hx, hy, "Instances");
            frame = 0;
            hoplite = 0;
        } else {
            frame += 0.5;
        }
    }
}

void oWoodhorse::draw() {
    draw_self();
    const oPlayer* hero = first<oPlayer>();
    for (const auto& c : kPupils) {
        double px = x + c[0], py = y + c[1];
        if (hero) {
            const double d = point_direction(px, py, hero->x, hero->y + kLookDy);
            px += lengthdir_x(kPupilReach, d);
            py += lengthdir_y(kPupilReach, d);
        }
        draw_sprite(spr_woodhorse_pupil, 1, static_cast<float>(px), static_cast<float>(py));
    }
    if (real_eq(hoplite, 1))
        anim_draw_at("anim_hoplite_out", *this,
                     real_eq(hardhoplite, 1) ? spr_hoplite_parts2 : spr_hoplite_parts, x + kDoorDx,
                     y + kDoorDy, 1);
}

} // namespace kv
