/*
 * Keeps walking enemies on the collision tiles: it lands them, probes for ledges, walls and bounce
 * tiles, and makes the debris of a bounce. A landing runs the tile scripts first and then passes
 * its ground test to land, which sets onGround and reports only the step of touching down. The
 * ledge probe looks along dirx but the wall probes look along xspeed, so a kind that changes one
 * without the other probes in two directions.
 */
#include "enemies/walker.h"

#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr double kProbe = 8;
constexpr double kDebrisMargin = 32;
constexpr int kDebris = 10;
constexpr double kDebrisDepth = -10;
} // namespace

template <class Parent> bool Walker<Parent>::ground_below() {
    return onground_tile(*this, 1, TileCategory::onground) || flag(onSlope);
}

template <class Parent> bool Walker<Parent>::land_on_ground() {
    collision_down_tile(*this, TileCategory::onground);
    return land(ground_below());
}

template <class Parent> bool Walker<Parent>::land_long_body() {
    collision_down_tile_enemy(*this, TileCategory::onground);
    collision_slope_tile_enemy(*this);
    return land(onground_tile(*this, 8, TileCategory::onground) ||
                onground_tile(*this, 16, TileCategory::onground) || flag(onSlope));
}

template <class Parent>
bool Walker<Parent>::fall_and_land(double gravity, bool slope_holds, double limit) {
    fall(gravity, slope_holds, limit);
    collision_down_tile(*this, TileCategory::onground);
    collision_slope_tile_enemy(*this);
    // ground_below reads onSlope, so it comes after the slope script.
    return land(ground_below());
}

template <class Parent> bool Walker<Parent>::ledge_ahead(bool room_sides) {
    // With x 5 and dirx -1 the point is at -3, outside the room, and counts as a ledge if
    // `room_sides` is set.
    const double px = this->x + kProbe * dirx;
    return tile_at(*this, px, this->y + kProbe, tile_empty) ||
           (room_sides && (px < 0 || px > room_width()));
}

template <class Parent> bool Walker<Parent>::wall_at(double reach, double row, bool marker) const {
    const int map = global.mapid;
    // Counted from the foot cell's left edge: in column 6 with reach kCell, xspeed 2 looks in
    // column 7, -2 in column 5 and 0 in column 6 itself.
    const double c = tilemap_get_cell_x_at_pixel(map, this->x, this->bbox_bottom()) * kCell +
                     reach * sign(xspeed);
    const int t = tilemap_get_at_pixel(map, c, row);
    return tile_in(t, TileCategory::solid) || (marker && t == tile_marker);
}

template <class Parent> bool Walker<Parent>::wall_beside_feet() const {
    const double cy =
        tilemap_get_cell_y_at_pixel(global.mapid, this->x, this->bbox_bottom()) * kCell;
    return wall_at(kCell, flag(onSlope) ? cy - kCell : cy, false);
}

template <class Parent> bool Walker<Parent>::wall_ahead(double reach, bool marker) const {
    const double cy =
        tilemap_get_cell_y_at_pixel(global.mapid, this->x, this->bbox_bottom()) * kCell;
    // On a slope the first two probes fall on the same row, so the foot row is not tested.
    return wall_at(reach, flag(onSlope) ? cy - kCell : cy, marker) ||
           wall_at(reach, cy - kCell, marker) || wall_at(reach, cy - 2 * kCell, marker);
}

template <class Parent> bool Walker<Parent>::on_bounce_tile() {
    return tile_at(*this, this->x, this->y + kProbe, tile_bounce_solid) ||
           tile_at(*this, this->x, this->y + kProbe, tile_bounce_platform);
}

template <class Parent> void Walker<Parent>::bounce_debris() const {
    if (!in_view(*this, kDebrisMargin)) return;
    audio_play_sound(snd_bounce, 1, false);
    spill_debris();
}

template <class Parent> void Walker<Parent>::spill_debris() const {
    for (int i = 0; i < kDebris; ++i) {
        auto* part = instance_create_layer<oFlyPart>(this->x, this->y, "Instances");
        part->sprite_index = choose({spr_debris_a, spr_debris_b});
        // The sprite has to be set before this, since image_number() counts the frames of the
        // current sprite.
        part->image_index = static_cast<float>(irandom(part->image_number()));
        part->image_speed = 1;
        part->depth = kDebrisDepth;
    }
}

// Another parent that uses the bodies above needs its own line here, or the program does not link.
template class Walker<oEnemy>;
template class Walker<Instance>;

} // namespace kv
