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
                   kIceSlopes = bit(TileCategory::ice_slopes), kSolid = bit(TileCategory::solid),
                   kIce = bit(TileCategory::ice), kNormal = bit(TileCategory::normal),
                   kBounce = bit(TileCategory::bounce), kFlat = bit(TileCategory::flat),
                   kHurt = bit(TileCategory::hurt), kWater = bit(TileCategory::water),
                   kOpen = bit(TileCategory::open), kLedgeClear = bit(TileCategory::ledge_clear);

// The categories outside the map (-1).
constexpr unsigned kOutside = kOpen | kLedgeClear;

// The categories of each tile value 0 to 27.
constexpr std::array<unsigned, kTileKinds> kTileCategories = {
    kOpen | kLedgeClear,                  // 0 empty cell
    kOnground | kSolid | kNormal | kFlat, // 1 solid ground
    kOnground | kNormal | kFlat,          // 2 ground stood on, not solid
    kSlopes,
    kSlopes,
    kSlopes,
    kSlopes,
    kSlopes,
    kSlopes,                           // 3 to 8 slopes
    kOnground | kSolid | kIce | kFlat, // 9 solid ice
    kOnground | kIce | kFlat,          // 10 ice stood on, not solid
    kSlopes | kIceSlopes,
    kSlopes | kIceSlopes,
    kSlopes | kIceSlopes,
    kSlopes | kIceSlopes,
    kSlopes | kIceSlopes,
    kSlopes | kIceSlopes,                 // 11 to 16 ice slopes
    kSolid | kBounce | kFlat,             // 17 solid bouncy terrain
    kBounce | kFlat,                      // 18 bouncy terrain, not solid
    kHurt | kWater | kOpen,               // 19 water
    kHurt | kOpen | kLedgeClear,          // 20 hurting terrain
    kOpen | kLedgeClear,                  // 21 marker
    kOpen | kLedgeClear,                  // 22
    kOpen,                                // 23 deadly drop
    kOpen | kLedgeClear,                  // 24
    kHurt | kWater | kOpen | kLedgeClear, // 25 water
    kHurt | kWater | kOpen | kLedgeClear, // 26 water
    kHurt | kWater | kOpen | kLedgeClear, // 27 water
};

// A slope tile's plain twin: the ice slopes give the plain slope of the same shape, every
// other tile itself.
int plain_slope(int tile) {
    return tile_in(tile, TileCategory::ice_slopes)
               ? tile - (tile_ice_slope_first - tile_slope_right)
               : tile;
}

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
    if (tile < 0 || tile >= kTileKinds) return tile == tile_outside && (kOutside & bit(c)) != 0;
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
    return tile_in(tile, TileCategory::slopes);
}

double slope_push(int tile, double gentle, double steep) {
    switch (plain_slope(tile)) {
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
    switch (plain_slope(tile)) {
    case tile_slope_right:
        return &global.slopeRight;
    case tile_slope_left:
        return &global.slopeLeft;
    case tile_slope_right_lower:
        return &global.slopeRight2;
    case tile_slope_right_upper:
        return &global.slopeRight1;
    case tile_slope_left_upper:
        return &global.slopeLeft1;
    case tile_slope_left_lower:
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
