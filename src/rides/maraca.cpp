/*
 * Runs the platform as two states held in moveOnContact: 1 is rest, 0 is a dip in progress. A
 * landing clears the flag; from the next step on, step() moves the body with the speed left by the
 * step before, sets the hero on the new height and then changes speed and direction. Back at
 * ystart the speed, direction and flag of create() are restored. draw() reads the same flag to
 * choose between watching and rolling pupils.
 */
#include "rides/maraca.h"

#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/instance_collision.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
// 1 and 0 the body, 2 and 3 the left and right pupils
constexpr double kSpeed = 2, kSlowing = 0.05;
// kRollStep has to divide 360 evenly, because step() restarts the phase when t equals 360: 18
// steps of 20 make one turn.
constexpr double kRollStep = 20, kRoll = 2;
constexpr double kCeilingPush = 9;
constexpr double kEyeLeft = -2, kEyeRight = 4, kEyeUp = -6;
constexpr double kLookAbove = 24; // the pupils look at this height above the hero's feet
constexpr double kLook = 2;
} // namespace

static KindRegistration<oMaraca, oMovingParent> reg("oMaraca", [](KindBuilder<oMaraca>& k) {
    k.var("t", &oMaraca::t).var("eyexl", &oMaraca::eyexl).var("eyexr", &oMaraca::eyexr);
    k.var("eyey", &oMaraca::eyey);
});

void oMaraca::create() {
    oMovingParent::create();
    moveOnContact = 1;
    movespeed = kSpeed;
    diry = 1;
    eyexl = eyexr = x;
    eyey = y;
    image_speed = 0;
}

void oMaraca::step() {
    if (!flag(moveOnContact)) {
        x += static_cast<float>(dirx * movespeed);
        y += static_cast<float>(diry * movespeed);
    }
    if (instance_exists<oPlayer>()) {
        if (hero_rides()) {
            for (oPlayer* p : with<oPlayer>()) {
                if (!collision_horizontal_platform(*p, TileCategory::solid,
                                                   dirx * movespeed + dirx))
                    p->x += static_cast<float>(dirx * movespeed);
                // A solid tile within movespeed above either top corner leaves no room for the
                // head, so the hero is pushed 9 pixels down instead of being set on the platform's
                // y.
                if (!real_eq(diry, 0) &&
                    (tile_at(p->bbox_left(), p->bbox_top() - movespeed, TileCategory::solid) ||
                     tile_at(p->bbox_right(), p->bbox_top() - movespeed, TileCategory::solid)))
                    p->y += kCeilingPush;
                else
                    p->y = y;
            }
            // playerHere marks a landing already counted. A hero who stays on once the platform is
            // back at rest starts no second dip; he has to leave it first, which clears the mark.
            if (!flag(playerHere)) {
                playerHere = 1;
                if (flag(moveOnContact)) {
                    audio_play_sound(snd_maraca_landing, 1, false);
                    moveOnContact = 0;
                }
            }
        } else {
            playerHere = 0;
        }
    }
    if (!flag(moveOnContact)) {
        // The pupils circle in opposite senses: at t = 90 the left one is 2 pixels left of its eye
        // and the right one 2 pixels right, both at eye height.
        eyexl = x - kRoll * dsin(t);
        eyexr = x + kRoll * dsin(t);
        eyey = y - kRoll * dcos(t);
        t += kRollStep;
        if (real_eq(t, 360)) t = 0;
        // The landing step already takes 2 down to 1.95, so the moves run 1.95, 1.90 and so on to
        // 0.05, 39 pixels in all. At 0 the direction flips, and the next step moves by 0.
        movespeed -= diry * kSlowing;
        if (real_le(movespeed, 0)) diry = -1;
        if (real_eq(diry, -1) && real_le(y, ystart)) {
            movespeed = kSpeed;
            diry = 1;
            moveOnContact = 1;
            // Drops the rounding left by the summed moves, so that the rest height does not drift
            // from dip to dip.
            y = ystart;
        }
    }
}

void draw_watching_pupils(int sheet, double x, double y) {
    const oPlayer* hero = first<oPlayer>();
    for (auto [sub, dx] : {std::pair{2, kEyeLeft}, std::pair{3, kEyeRight}}) {
        double ex = x + dx, ey = y + kEyeUp;
        if (hero) {
            const double d = point_direction(ex, ey, hero->x, hero->y - kLookAbove);
            ex = round(ex + lengthdir_x(kLook, d));
            ey = round(ey + lengthdir_y(kLook, d));
        }
        draw_sprite(sheet, sub, static_cast<float>(ex), static_cast<float>(ey));
    }
}

// Its sheet, body and pupils, is made with the room.
void oMaraca::room_start() {
    sprite_art_make(spr_maraca_sheet);
}

void oMaraca::draw() {
    draw_sprite(spr_maraca_sheet, 1, x, y);
    draw_sprite(spr_maraca_sheet, 0, x, y);
    if (!flag(moveOnContact)) {
        draw_sprite(spr_maraca_sheet, 2, static_cast<float>(eyexl + kEyeLeft),
                    static_cast<float>(eyey + kEyeUp));
        draw_sprite(spr_maraca_sheet, 3, static_cast<float>(eyexr + kEyeRight),
                    static_cast<float>(eyey + kEyeUp));
        return;
    }
    draw_watching_pupils(spr_maraca_sheet, x, y);
}

} // namespace kv
