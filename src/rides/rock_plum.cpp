/*
 * Moves a boulder in hops over the tile map and takes a hero standing on it along. The begin step
 * measures the move made since the last one and turns back a fist that is near; the step then
 * settles both speeds from the walls, ceiling and ground, shifts the hero and moves the boulder
 * last. That order matters, as the hero's new height is worked out from the boulder's old one.
 */
#include "rides/rock_plum.h"

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/instance_collision.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kFallMax = 4, kHop = -4;
constexpr double kWallAhead = 16, kCeilingAbove = 8;
constexpr double kFriction = 0.25, kHalfSlope = 0.75, kFullSlope = 1;
constexpr double kFistBelow = 35, kFistAbove = 8;
constexpr double kCarryAbove = 9, kCarryBelow = 8, kCeilingPush = 9;
constexpr double kSoundMargin = 32;
constexpr double kDrawBelow = 27;
constexpr int kSndLand = snd_stone_bounce, kSndShatter = snd_break;
constexpr int kSprSmoke = spr_fx_poof;

struct Piece {
    int frame;
    double hspeed;
};
constexpr Piece kPieces[] = {{0, -0.6}, {1, -0.4}, {2, -0.1}, {3, 0.3}, {4, -0.4}};
} // namespace

static KindRegistration<oRockplum, oBlockHalf> reg("oRockplum", [](KindBuilder<oRockplum>& k) {
    // Its figure and the pieces it shatters into: every part of the boulder's sheet.
    k.pictures([] { sprite_art_make(spr_boulder_parts); });
    k.var("xorig", &oRockplum::xorig)
        .var("xdiff", &oRockplum::xdiff)
        .var("xspeed", &oRockplum::xspeed)
        .var("yspeed", &oRockplum::yspeed)
        .var("grav", &oRockplum::grav);
});

void oRockplum::create() {
    xorig = xstart;
    image_speed = 0;
}

void oRockplum::begin_step() {
    // xorig still holds the x of the last begin step here; with these two lines swapped xdiff
    // would be 0 and a rider would be left behind.
    xdiff = x - xorig;
    xorig = x;
    oFist* fist = first<oFist>();
    if (fist && !flag(fist->used) &&
        collision_rectangle<oFist>(bbox_left(), bbox_top() - kFistAbove, bbox_right(),
                                   bbox_bottom() + kFistBelow, this)) {
        fist->strike();
        audio_play_sound(snd_wall, 10, false);
        fist->alarm[0] = -1;
    }
}

void oRockplum::step() {
    // The test comes before the addition, so with grav 0.25 the fall tops out at 4.25: a speed of
    // 4 still gains once more.
    if (yspeed <= kFallMax) yspeed += grav;
    if (xspeed != 0 &&
        tile_at(x + (xspeed > 0 ? kWallAhead : -kWallAhead), y, TileCategory::solid)) {
        xspeed = -xspeed;
        if (in_view(*this, kSoundMargin)) audio_play_sound(snd_wall, 1, false);
    }
    // A yspeed of 0 also passes the landing test below, so under a low ceiling the boulder can hop
    // again in this same step.
    if (tile_at(x, y - kCeilingAbove - std::abs(yspeed), TileCategory::solid)) {
        yspeed = 0;
        y += 1;
    }
    // The ground three rows and the slope two rows below the origin's cell; nothing while the
    // origin lies outside the map (above the room, say).
    const int map = global.mapid;
    int ground = -1, slope = -1;
    if (tilemap_get_at_pixel(map, x, y) != -1) {
        // Snapping to the 16-pixel cell makes the probes whole rows: for y = 100 the cell starts
        // at 96 and the ground is read at 144.
        const double cx = 16.0 * tilemap_get_cell_x_at_pixel(map, x, y);
        const double cy = 16.0 * tilemap_get_cell_y_at_pixel(map, x, y);
        ground = tilemap_get_at_pixel(map, cx, cy + 48);
        slope = tilemap_get_at_pixel(map, cx, cy + 32);
    }
    // A rising boulder does not land: just after a hop the same ground cell is still in reach and
    // would start the hop anew.
    if (yspeed >= 0 && (tile_in(ground, TileCategory::flat) || is_slope(slope))) {
        if (slope == 5 || slope == 6)
            xspeed -= kHalfSlope;
        else if (slope == 7 || slope == 8)
            xspeed += kHalfSlope;
        else if (slope == 3)
            xspeed -= kFullSlope;
        else if (slope == 4)
            xspeed += kFullSlope;
        else {
            if (xspeed > 0) {
                xspeed -= kFriction;
                // Stopping at 0 keeps friction from turning the boulder round: 0.1 would otherwise
                // become -0.15.
                if (xspeed < 0) xspeed = 0;
            }
            if (xspeed < 0) {
                xspeed += kFriction;
                if (xspeed > 0) xspeed = 0;
            }
        }
        yspeed = kHop;
        if (in_view(*this, kSoundMargin)) audio_play_sound(kSndLand, 10, false);
    }
    if (instance_exists<oPlayer>()) {
        const bool rides =
            collision_rectangle<oPlayer>(bbox_left(), bbox_top() - kCarryAbove, bbox_right() + 1,
                                         bbox_top() + kCarryBelow, this) != nullptr;
        const oPlayer& h = *first<oPlayer>();
        if (rides && flag(h.onGround) && h.y <= y + 2 && !flag(h.ledge) && !flag(h.ring)) {
            // xdiff is the boulder's last move, not the one it is about to make, so the hero
            // trails it by a step; the wall probe looks one pixel further than that move.
            for (oPlayer* p : with<oPlayer>()) {
                if (!collision_horizontal_platform(*p, TileCategory::solid, xdiff + sign(xdiff)))
                    p->x += static_cast<float>(xdiff);
                // The boulder has not moved yet, so y + v is where it is about to be, but for
                // rounding: at -3.75 the hero is set 3.75 above the old y and the boulder rises 4.
                const double v = yspeed;
                if (tile_at(p->bbox_left(), p->bbox_top() - v, TileCategory::solid) ||
                    tile_at(p->bbox_right(), p->bbox_top() - v, TileCategory::solid))
                    p->y += kCeilingPush;
                else
                    p->y = static_cast<float>(y + v);
            }
        }
    }
    x += static_cast<float>(xspeed);
    y += static_cast<float>(round(yspeed));
}

void oRockplum::shatter() {
    effect(x, y, kSprSmoke, -5, 1);
    audio_play_sound(kSndShatter, 1, false);
    // The pieces all start from one point and differ only in subimage and sideways speed.
    for (const Piece& piece : kPieces)
        if (oFlyPart* part = instance_create_layer<oFlyPart>(x - 35, y - 27, "Instances")) {
            part->sprite_index = spr_boulder_parts;
            part->depth = -11;
            part->image_index = static_cast<float>(piece.frame);
            part->hspeed = static_cast<float>(piece.hspeed);
        }
    instance_destroy();
}

void oRockplum::draw() {
    anim_draw_at("anim_boulder", *this, spr_boulder_parts, x, y + kDrawBelow, image_xscale);
}

} // namespace kv
