// World looks: the ground each world's rooms stand on. A table (data/art/world_looks.tsv) gives
// one row per world (and per group of rooms with a look of their own): the room names it covers
// by prefix, its ground material, its surface, its planks and their colours. The terrain of a
// room is drawn from tile pictures painted here from that row: every material is a texture that
// repeats every kTexture pixels both ways, and a cell takes the block of it under its place in
// the room, so that cells side by side join without a seam.
//
// The sheets are painted for the runtime through a TerrainRegistration (engine/art/scene_art.h),
// which also lets the runner paint a room's ground ahead; which tile kind is drawn with which
// piece is the game's tile drawing.
#pragma once

#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"

#include <array>
#include <string>
#include <vector>

namespace kv {

constexpr int kTerrainCell = 16; // a piece's picture, one cell of the terrain
constexpr int kTexture = 64;     // the period of a material's texture
constexpr int kTextureBlocks = kTexture / kTerrainCell; // blocks of a texture across and down
constexpr int kCapRise = 4; // how far a surface cap stands above its cell's top (grass, snow)

struct WorldLook {
    std::string name;
    std::vector<std::string> rooms; // room name prefixes; the longest that matches wins
    std::string ground, surface, plank;
    Rgba ground_colour, surface_colour, plank_colour, accent;
    int tiles_sprite = -1, caps_sprite = -1; // the sheets this look's pieces are drawn from
};

// The pieces of a look's tile sheet. A block piece has kTextureBlocks^2 subimages, one for each
// block of the texture (block_x + block_y * kTextureBlocks); a strip piece kTextureBlocks, by
// block column; slopes kSlopeKinds blocks, one set per slope.
enum class TerrainPiece {
    Ground,
    Slope,
    Ice,
    IceSlope,
    Bounce,
    Plank,
    IcePlank,
    BouncePlank,
    Hurt,
    Water
};
constexpr int kSlopeKinds = 6;
constexpr int kWaterKinds = 4;
// The caps sheet: the look's surface over a ground cell with open sky above it, then frost over
// an ice cell, by block column; each cap reaches kCapRise pixels above its cell.
enum class CapPiece { Surface, Frost };

// Reads the table and makes the sheets of its looks (sprites numbered from `first_sprite` up, two
// a look). Rows in error are skipped and reported in `error`.
bool load_world_looks(const std::string& path, int first_sprite, std::string& error);
const std::vector<WorldLook>& world_looks();
// The look of a room by its name: the row with the longest matching prefix, or the first row
// when none matches (rooms of tests and tools).
const WorldLook* world_look_of_room(const std::string& room);

// Paints the look's ground textures (its ground, ice and cushion), those not painted yet (once a
// process): for a room that shows terrain, while it loads, so that its first frame does not
// paint them. Safe on any thread.
void world_look_paint_ground(const WorldLook& look);
bool world_look_ground_painted(const WorldLook& look);

// The top of each column of the six slopes (pixels from the cell's top), as the game's collision
// has them; pictures of slopes made before this is set have flat tops.
void set_terrain_slopes(const std::array<std::array<double, kTerrainCell>, kSlopeKinds>& tops);

// The subimage of a piece: `block` is the block of the texture (for strips only its column
// counts), `variant` the slope (0 .. kSlopeKinds - 1) or the water kind (0 .. kWaterKinds - 1,
// plus kWaterKinds for a surface row).
int terrain_piece_frame(TerrainPiece piece, int block_x, int block_y, int variant = 0);
int cap_piece_frame(CapPiece piece, int block_x);

} // namespace kv
