#include "terrain/tiles.h"

#include <cmath>

#include "core/globals.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"

namespace kv {

namespace {

constexpr unsigned bit(TileCategory c) {
    return 1u << static_cast<unsigned>(c);
}
constexpr unsigned kOnground = bit(TileCategory::onground), kSlopes = bit(TileCategory::slopes),
                   kSolid = bit(TileCategory::solid), kIce = bit(TileCategory::ice),
                   kNormal = bit(TileCategory::normal), kBounce = bit(TileCategory::bounce),
                   kHurt = bit(TileCategory::hurt), kWater = bit(TileCategory::water),
                   kEmpty = bit(TileCategory::empty);

// The categories of each tile value 0 to 27 (outside the map, -1, is "empty" alone).
constexpr std::array<unsigned, kTileKinds> kTileCategories = {
    kEmpty,                       // 0 empty cell
    kOnground | kSolid | kNormal, // 1 solid ground
    kOnground | kNormal,          // 2 ground stood on, not solid
    kSlopes,
    kSlopes,
    kSlopes,
    kSlopes,
    kSlopes,
    kSlopes,                   // 3 to 8 slopes
    kOnground | kSolid | kIce, // 9 solid ice
    kOnground | kIce,          // 10 ice stood on, not solid
    kSlopes,
    kSlopes,
    kSlopes,
    kSlopes,
    kSlopes,
    kSlopes,                 // 11 to 16 ice slopes
    kSolid | kBounce,        // 17 solid bouncy terrain
    kBounce,                 // 18 bouncy terrain, not solid
    kHurt | kWater | kEmpty, // 19 water
    kHurt | kEmpty,          // 20 hurting terrain
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,                  // 21 marker, 22, 23, 24
    kHurt | kWater | kEmpty, // 25 water
    kHurt | kWater | kEmpty, // 26 water
    kHurt | kWater | kEmpty, // 27 water
};

bool matches(int tile, const TileKind& kind) {
    switch (kind.type) {
    case TileKind::Type::category:
        return tile_in(tile, kind.category);
    case TileKind::Type::value:
        return std::fabs(tile - kind.value) <= kEpsilon;
    }
    return false;
}

} // namespace

bool tile_in(int tile, TileCategory c) {
    if (tile < 0 || tile >= kTileKinds) return c == TileCategory::empty && tile == tile_outside;
    return (kTileCategories[static_cast<size_t>(tile)] & bit(c)) != 0;
}

int tile_value_at(double px, double py) {
    return tilemap_get_at_pixel(global.mapid, px, py);
}

bool tile_at(double px, double py, const TileKind& kind) {
    return matches(tile_value_at(px, py), kind);
}

bool tile_at(Instance& caller, double px, double py, const TileKind& kind) {
    int t = tile_value_at(px, py);
    bool hit = matches(t, kind);
    if (!hit) return false;
    if (kind.is(TileCategory::bounce) || kind.is(TileCategory::hurt))
        hero_meets_tile(caller, t, kind);
    return true;
}

bool is_slope(int tile) {
    return (tile >= tile_slope_right && tile <= tile_slope_left_lower) ||
           (tile >= tile_ice_slope_first && tile <= tile_ice_slope_last);
}

bool is_empty(int tile) {
    switch (tile) {
    case tile_empty:
    case tile_hurt:
    case tile_marker:
    case tile_lily_ground:
    case tile_outside:
    case tile_paintable:
    case tile_water_2:
    case tile_water_3:
    case tile_water_4:
        return true;
    default:
        return false;
    }
}

double slope_push(int tile, double gentle, double steep) {
    const bool ice = tile >= tile_ice_slope_first && tile <= tile_ice_slope_last;
    switch (ice ? tile - (tile_ice_slope_first - tile_slope_right) : tile) {
    case tile_slope_right:
        return -steep;
    case tile_slope_left:
        return steep;
    case tile_slope_right_lower:
    case tile_slope_right_upper:
        return -gentle;
    case tile_slope_left_upper:
    case tile_slope_left_lower:
        return gentle;
    default:
        return 0;
    }
}

const SlopeTable* slope_table_of_tile(int tile) {
    switch (tile) {
    case 3:
    case 11:
        return &global.slopeRight;
    case 4:
    case 12:
        return &global.slopeLeft;
    case 5:
    case 13:
        return &global.slopeRight2;
    case 6:
    case 14:
        return &global.slopeRight1;
    case 7:
    case 15:
        return &global.slopeLeft1;
    case 8:
    case 16:
        return &global.slopeLeft2;
    default:
        return nullptr;
    }
}

double slope_height(const SlopeTable& table, double column) {
    // The column comes from a point inside the cell, so it lies in 0..15; the clamp guards a
    // point that rounding has put on the next cell's edge.
    int i = static_cast<int>(std::trunc(column));
    if (i < 0) i = 0;
    if (i >= kCell) i = kCell - 1;
    return table[static_cast<size_t>(i)];
}

double cell_start(double v) {
    return std::floor(v / kCell) * kCell;
}

double cell_last_unless_aligned(double v) {
    double m = std::fmod(v, kCell);
    if (std::fabs(m) <= kEpsilon) return v;
    if (m < 0) m += kCell; // left of or above the origin: the cell the pixel lies in
    return v - m + (kCell - 1);
}

double cell_left_at(double px, double py) {
    return static_cast<double>(tilemap_get_cell_x_at_pixel(global.mapid, px, py)) * kCell;
}

double cell_top_at(double px, double py) {
    return static_cast<double>(tilemap_get_cell_y_at_pixel(global.mapid, px, py)) * kCell;
}

bool at_or_below_map_top(double row) {
    const Tilemap* t = tilemap(global.mapid);
    return t && row >= t->y;
}

constinit Hook<void(Instance&, int, const TileKind&)> hero_meets_tile{"hero_meets_tile"};

} // namespace kv
