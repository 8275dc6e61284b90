// The terrain of the "Collision" tile layer: what each tile value means, the slope height
// tables, and the queries through which every object reads the terrain.
//
// The layer divides the room into 16 by 16 pixel cells from the room's origin. A pixel's tile
// value is 0 (empty), a terrain kind 1 to 27, or -1 outside the map. The map is the global
// `mapid`, which the controller sets at every room start.
#pragma once

#include <array>

#include "engine/core/hook.h"
#include "engine/core/instance.h"
#include "engine/readers/room_file.h"
#include "ids/sprites.h"

namespace kv {

constexpr int kCell = 16; // cell size of the collision layer in pixels

// Tile values of the collision layer (kTileKinds of them from 0, as the room files draw them).
enum TileValue : int {
    tile_outside = -1,
    tile_empty = 0,
    tile_solid = 1,
    tile_platform = 2,    // stood on, not solid
    tile_slope_right = 3, // rising to the right over the full height
    tile_slope_left = 4,  // falling to the right over the full height
    tile_slope_right_lower = 5,
    tile_slope_right_upper = 6,
    tile_slope_left_upper = 7,
    tile_slope_left_lower = 8,
    tile_ice_solid = 9,
    tile_ice_platform = 10,
    tile_ice_slope_first = 11, // 11 to 16: the ice twins of 3 to 8, in the same order
    tile_ice_slope_last = 16,
    tile_bounce_solid = 17,
    tile_bounce_platform = 18,
    tile_water = 19,
    tile_hurt = 20,
    tile_marker = 21, // enemies and moving objects turn or stop there
    tile_lily_ground = 22,
    tile_deadly_drop = 23,
    tile_paintable = 24,
    tile_water_2 = 25,
    tile_water_3 = 26,
    tile_water_4 = 27,
};

// The water tiles, each with the sprite of the splash that a body falling into it makes, in the
// order a body's place is tested against them.
struct WaterSplash {
    TileValue tile;
    int splash;
};
inline constexpr WaterSplash kWaterSplashes[] = {{tile_water, spr_fx_splash},
                                                 {tile_water_2, spr_fx_splash_water2},
                                                 {tile_water_3, spr_fx_splash_water3},
                                                 {tile_water_4, spr_fx_splash_water4}};

// The named categories a terrain query can ask for, each a set of the tile values above; which
// values each holds is the kind table of tiles.cpp (kTileCategories), the one place it is given:
//   onground    the flat ground that lands what falls on it
//   slopes      the slopes and their ice twins
//   ice_slopes  the ice twins alone
//   solid       the walls
//   ice         the icy ground
//   normal      the plain ground, neither icy nor bouncy
//   bounce      the bouncy terrain
//   flat        every flat tile stood on, the bouncy ones with the rest
//   hurt        water and the hurting tile
//   water       the water tiles
//   open        no ground, wall or slope: every other tile, and outside the map (-1)
//   ledge_clear what the ledge grab takes for room to hang in: the open tiles but the first
//               water tile and the deadly drop
enum class TileCategory {
    onground,
    slopes,
    ice_slopes,
    solid,
    ice,
    normal,
    bounce,
    flat,
    hurt,
    water,
    open,
    ledge_clear
};

// What a terrain probe asks for: a category or one exact tile value. Game code passes either as
// it stands: collision_down_tile(self, TileCategory::ice), collision_all(self, tile_hurt). Both
// are named, never a string or a bare number, so that a misspelt one does not compile.
struct TileKind {
    enum class Type { category, value } type;
    TileCategory category = TileCategory::open;
    double value = 0;

    TileKind(TileCategory c) : type(Type::category), category(c) {}
    TileKind(TileValue v) : type(Type::value), value(v) {}

    bool is(TileCategory c) const { return type == Type::category && category == c; }
};

// Whether a tile value belongs to a category (no side effects).
bool tile_in(int tile, TileCategory c);

// The tile value at a pixel of the room's collision map (-1 outside it or without a map).
int tile_value_at(double px, double py);

// Whether the tile at a pixel is of the kind asked for. This form has no side effects, also
// for TileCategory::bounce and TileCategory::hurt.
bool tile_at(double px, double py, const TileKind& kind);
// The same, asked by an instance: for the bounce and hurt categories a hit also acts on the hero
// (bounces it, hurts it, or drowns it with the water tile's value). Bouncing and drowning act on
// the caller and only when it is the hero; hurting acts on the hero whoever asks.
bool tile_at(Instance& caller, double px, double py, const TileKind& kind);
// What such a hit of a bounce or hurt tile `tile` does. The terrain calls it and the hero's
// code sets it (hero/hero_collision.cpp), so that the terrain, below the hero, never needs the
// hero.
extern Hook<void(Instance& caller, int tile, const TileKind& kind)> hero_meets_tile;

// Whether a tile value is a slope (TileCategory::slopes), as the ledge grab and the slope steps
// ask it.
bool is_slope(int tile);
// The push along x that a slope tile gives what bounces on it, toward its downhill side: `steep`
// on the full-height slopes, `gentle` on the half-height ones, the ice twins as the plain ones;
// 0 on any tile that is no slope.
double slope_push(int tile, double gentle, double steep);

// ---- slope height tables ----
// The six tables are the globals `slopeRight`, `slopeLeft`, `slopeLeft1`, `slopeLeft2`,
// `slopeRight1` and `slopeRight2`, filled at game start. Index i (0 to 15) is the pixel column
// inside the cell from its left edge; the value is the row of the surface from the cell's top.
using SlopeTable = std::array<double, kCell>;

// The height table of a slope tile (3 to 8, 11 to 16), or nullptr for any other value.
const SlopeTable* slope_table_of_tile(int tile);
// The surface row of a table at a column given as a real offset into the cell, truncated
// toward zero and kept inside 0..15.
double slope_height(const SlopeTable& table, double column);

// A flag of the game's reals: true above 0.5.
inline bool flag(double v) {
    return v > 0.5;
}

// ---- cell arithmetic ----
// The first pixel of the 16-pixel cell that holds v. Left of or above the origin this is the
// cell the pixel lies in (-5 gives -16), not the remainder with the sign of v.
double cell_start(double v);
// The last pixel row of the cell that holds v, or v itself when it is a whole multiple of 16.
double cell_last_unless_aligned(double v);
// The left (top) edge in pixels of the collision cell that holds a pixel, as the engine's
// cell column (row) times 16.
double cell_left_at(double px, double py);
double cell_top_at(double px, double py);
// Whether a bottom row still lies at or below the collision map's first row. A loop that
// lifts an instance out of terrain stops above the map: nothing there but tile_outside, so a
// kind that takes tile_outside for terrain would otherwise lift it for ever.
bool at_or_below_map_top(double row);

} // namespace kv
