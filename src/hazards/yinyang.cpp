// The evil yin-yang ball: waits stuck until the fist strikes it (or starts loose), then falls and
// rebounds from every floor at one fixed speed, pushed by slopes and by each later strike, and
// goes back to its start once both it and its start point are far out of view.
#include "hazards/yinyang.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hazards/rules.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "platforms/paint_platform.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kStrike = snd_yinyang_strike, kRebound = snd_yinyang_rebound;
constexpr int kReappear = spr_fx_burst;
constexpr int kPupil = spr_plum_eyes, kPupilFrame = 1;
constexpr double kFeet = 23; // the floor probe lies this far below the origin
constexpr double kHead = 8, kSide = 8;
constexpr double kFloorHop = -4, kPaintHop = -5;
constexpr double kResetMargin = 160;

void sound_at(const Instance& self, int snd) {
    sound_here(snd, self.x, self.y, false, 1);
}

void friction(double& xspeed) {
    if (real_gt(xspeed, 0)) {
        xspeed -= 0.5;
        if (real_lt(xspeed, 0)) xspeed = 0;
    }
    if (real_lt(xspeed, 0)) {
        xspeed += 0.5;
        if (real_gt(xspeed, 0)) xspeed = 0;
    }
}
} // namespace

void oYinyangEvil::create() {}

void oYinyangEvil::room_start() {
    stuckstart = stuck;
}

// One strike per throw: `hit` holds until no fist is left.
void oYinyangEvil::begin_step() {
    if (!instance_exists<oFist>()) {
        hit = 0;
        return;
    }
    oFist* f = collision_rectangle<oFist>(bbox_left(), bbox_top() - 8, bbox_right(),
                                          bbox_bottom() + 20, this);
    if (!f || flag(hit) || flag(f->used)) return;
    hit = 1;
    const double dir = f->dir, power = f->storepower;
    f->strike_once();
    sound_at(*this, kStrike);
    if (flag(stuck)) {
        stuck = 0;
        return;
    }
    const double p = 0.5 + power / 20;
    if (real_eq(dir, 1))
        xspeed += p;
    else if (real_eq(dir, -1))
        xspeed -= p;
}

HurtRect oYinyangEvil::hurt_zone() const {
    return {x - 2, y - kFeet, x + 2, y};
}

void oYinyangEvil::step() {
    if (!flag(stuck)) {
        if (real_le(yspeed, 4)) yspeed += grav;
        if (!real_eq(xspeed, 0) &&
            tile_at(real_gt(xspeed, 0) ? x + kSide : x - kSide, y, TileCategory::solid)) {
            xspeed = -xspeed;
            sound_at(*this, kStrike);
        }
        if (tile_at(x, y - kHead - abs(yspeed), TileCategory::solid)) {
            yspeed = 0;
            y += 1;
        }
        const double tx = tilemap_get_cell_x_at_pixel(global.mapid, x, y + kFeet) * kCell;
        const double ty = tilemap_get_cell_y_at_pixel(global.mapid, x, y + kFeet) * kCell;
        const int t = tilemap_get_at_pixel(global.mapid, tx, ty);
        if (real_ge(yspeed, 0) &&
            (tile_in(t, TileCategory::flat) || (is_slope(t) && y >= ty - 15))) {
            if (is_slope(t))
                xspeed += slope_push(t, 1, 1.5);
            else
                friction(xspeed);
            yspeed = kFloorHop;
            sound_at(*this, kRebound);
        }
        if (instance_exists<oPaintplatform>() && real_ge(yspeed, 0) &&
            place_meeting<oPaintplatform>(x, static_cast<float>(y + 8))) {
            friction(xspeed);
            yspeed = kPaintHop;
            sound_at(*this, kRebound);
        }
    }
    if (instance_exists<oPlayer>() && collision_rectangle<oPlayer>(hurt_zone(), this)) hurtplayer();
    if (y < room_height() + 320) {
        x += static_cast<float>(xspeed);
        y += static_cast<float>(kv::round(yspeed));
    } else {
        xspeed = yspeed = 0;
    }
    // Back to the start once the ball and its start point are both far out of view. The area
    // about the view is lopsided: further to the left and below than to the right and above.
    if (!in_view(*this, kResetMargin) && !flag(stuck)) {
        const double cx = camera_get_view_x(view_camera0), cy = camera_get_view_y(view_camera0);
        const double cw = camera_get_view_width(view_camera0),
                     ch = camera_get_view_height(view_camera0);
        if (xstart < cx - 128 || xstart > cx + cw + 64 || ystart < cy - 64 ||
            ystart > cy + ch + 128) {
            x = xstart;
            y = ystart;
            xspeed = yspeed = 0;
            stuck = stuckstart;
            if (in_view(*this, 32)) effect(x, y, kReappear, -10, 1);
        }
    }
}

void oYinyangEvil::draw() {
    draw_self();
    double a = 0, b = 0, ra = 0, rb = 0;
    if (instance_exists<oPlayer>()) {
        a = point_direction(x - 5, y + 10, hero_chest_x(), hero_chest_y());
        b = point_direction(x + 5, y + 2, hero_chest_x(), hero_chest_y());
        ra = 3;
        rb = 1;
    }
    draw_sprite(kPupil, kPupilFrame, static_cast<float>(x - 5 + lengthdir_x(ra, a)),
                static_cast<float>(y + 10 + lengthdir_y(ra, a)));
    draw_sprite(kPupil, kPupilFrame, static_cast<float>(x + 5 + lengthdir_x(rb, b)),
                static_cast<float>(y + 2 + lengthdir_y(rb, b)));
}

static KindRegistration<oYinyangEvil> reg("oYinyangEvil", [](KindBuilder<oYinyangEvil>& k) {
    k.var("stuck", &oYinyangEvil::stuck);
    k.var("stuckstart", &oYinyangEvil::stuckstart);
    k.var("xspeed", &oYinyangEvil::xspeed);
    k.var("yspeed", &oYinyangEvil::yspeed);
    k.var("grav", &oYinyangEvil::grav);
    k.var("hit", &oYinyangEvil::hit);
    k.pictures([] { sprite_art_make_frame(kPupil, kPupilFrame); }); // drawn over its own sprite
});

} // namespace kv
