#include "art/world_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/art/paint.h"
#include "engine/art/scene_art.h"
#include "engine/art/sprite_art.h"
#include "engine/readers/table_file.h"

namespace kv {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kBlocks = kTextureBlocks * kTextureBlocks;
constexpr int kStrips = kTextureBlocks;
constexpr int kCapHeight = kCapRise + 12; // a cap reaches 12 pixels down into its cell at most

const char* const kSurfaces[] = {"grass", "turf", "snow", "paint", "stage", "crystals", "studs",
                                 "icing", "glow", "trim", "bevel", "moss",  "neon"};
const char* const kPlanks[] = {"wood", "keys", "slab", "ruler", "toy", "wafer", "metal", "glass"};

std::vector<WorldLook>& looks() {
    static std::vector<WorldLook> table;
    return table;
}

std::array<std::array<double, kTerrainCell>, kSlopeKinds>& slope_tops() {
    static std::array<std::array<double, kTerrainCell>, kSlopeKinds> tops{};
    return tops;
}

// --- colours and patterns -------------------------------------------------------------------

using art::hash3;
using art::lighten;
using art::mixed;
using art::parse_colour;
using art::shade;
using art::unit;
using art::wrap;
// Darker below 1, lighter above.
Rgba tone(Rgba c, double k) {
    return k < 1 ? shade(c, k) : lighten(c, k - 1);
}
Rgba with_alpha(Rgba c, int a) {
    return {c.r, c.g, c.b, static_cast<uint8_t>(std::clamp(a, 0, 255))};
}

// Smooth noise in 0..1 that repeats every kTexture pixels: a lattice of `cell` pixels.
double noise(double x, double y, int cell, int seed) {
    const int n = kTexture / cell;
    const double fx = x / cell, fy = y / cell;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    double tx = fx - x0, ty = fy - y0;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int i, int j) { return unit(hash3(wrap(i, n), wrap(j, n), seed)); };
    const double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    const double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

// The nearest and second nearest of one jittered point per `cell` pixels, repeating every
// kTexture pixels: cells of stone, pebbles, crystals.
struct Cells {
    int id;
    double d1, d2, dx, dy; // distances, and the pixel's place from the nearest point
};
Cells cells(double x, double y, int cell, int seed) {
    const int n = kTexture / cell;
    const int cx = static_cast<int>(std::floor(x / cell)),
              cy = static_cast<int>(std::floor(y / cell));
    Cells best{0, 1e9, 1e9, 0, 0}; // squared distances until the end
    for (int j = cy - 1; j <= cy + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i) {
            const uint32_t h = hash3(wrap(i, n), wrap(j, n), seed);
            const double px = (i + 0.2 + 0.6 * unit(h)) * cell,
                         py = (j + 0.2 + 0.6 * unit(h >> 16)) * cell;
            const double dx = x - px, dy = y - py, d = dx * dx + dy * dy;
            if (d < best.d1) {
                best.d2 = best.d1;
                best = {static_cast<int>(wrap(i, n) + wrap(j, n) * n), d, best.d2, dx, dy};
            } else if (d < best.d2) {
                best.d2 = d;
            }
        }
    best.d1 = std::sqrt(best.d1);
    best.d2 = std::sqrt(best.d2);
    return best;
}

// A wave that makes whole periods across the texture.
double wave(double x, int periods, double phase) {
    return std::sin(2 * kPi * periods * x / kTexture + phase);
}

constexpr Rgba kPaints[] = {
    {220, 50, 60, 255}, {50, 110, 220, 255}, {250, 200, 40, 255}, {60, 180, 90, 255}};
constexpr Rgba kToyColours[] = {
    {214, 40, 40, 255}, {250, 196, 20, 255}, {30, 100, 210, 255}, {40, 160, 70, 255}};
constexpr Rgba kSprinkles[] = {
    {255, 90, 120, 255}, {90, 200, 255, 255}, {255, 230, 80, 255}, {140, 230, 120, 255}};

// The toy brick under a pixel: bricks of 16 by 8, every other row moved by half a brick.
int brick_of(int x, int y) {
    const int row = y / 8, col = wrap(x - (row % 2) * 8, kTexture) / 16;
    return static_cast<int>(hash3(col, row, 77) % 4);
}

// --- ground materials, one pixel of the texture at (x, y) in 0 .. kTexture - 1 -----------------
// Each paints the pixel whose middle is (fx, fy) in the world's ground colour and its accent.

// Earth with pebbles and roots.
Rgba soil_pixel(Rgba base, Rgba acc, int x, int y, double fx, double fy) {
    Rgba c = tone(base, 0.82 + 0.3 * noise(fx, fy, 8, 1) + 0.1 * noise(fx, fy, 4, 2));
    const Cells root = cells(fx, fy, 32, 2); // short roots winding through, one to a square
    if (hash3(root.id, 2, 6) % 3 != 0 && std::fabs(root.dx) < 9 &&
        std::fabs(root.dy - 2.5 * std::sin(root.dx * 0.45 + root.id)) < 0.75)
        return shade(acc, 0.9);
    const Cells p = cells(fx, fy, 16, 3);
    const double rad = 1.6 + 1.6 * unit(hash3(p.id, 0, 4));
    if (hash3(p.id, 1, 5) % 3 && p.d1 < rad)
        return tone(mixed(base, Rgba{170, 160, 150, 255}, 0.6), p.dx + p.dy < 0 ? 1.18 : 0.85);
    return c;
}

// Soft layers with gold lines between them and notes pressed into them.
Rgba loam_pixel(Rgba base, Rgba acc, int x, int y, double fx, double fy) {
    const double s = fy + 3 * wave(fx, 1, 0.7) + 1.5 * wave(fx, 2, 0);
    const int band = wrap(static_cast<int>(std::floor(s / 16)), 4);
    static constexpr double kBands[] = {1.0, 0.86, 1.1, 0.93};
    const double in = s - 16 * std::floor(s / 16);
    if (in < 1.0) return acc;
    Rgba c = tone(base, kBands[band] + 0.08 * (noise(fx, fy, 8, 6) - 0.5));
    const Cells n = cells(fx, fy, 32, 7); // a note: a tilted head with a stem
    const double hx = n.dx * 0.8 + n.dy * 0.35, hy = n.dy * 0.9 - n.dx * 0.25;
    if (hx * hx / 9 + hy * hy / 4 < 1) return shade(acc, 0.75);
    if (n.dx > 1.8 && n.dx < 3.0 && n.dy > -9 && n.dy < 0) return shade(acc, 0.75);
    return c;
}

// Facets of stone with cracks between them.
Rgba rock_pixel(Rgba base, Rgba acc, int x, int y, double fx, double fy) {
    const Cells r = cells(fx, fy, 16, 8);
    if (r.d2 - r.d1 < 1.1) return shade(base, 0.55);
    const double facet = 0.85 + 0.25 * unit(hash3(r.id, 0, 9));
    const double light = (-r.dx - r.dy) / 24;
    return tone(base, facet + light + 0.08 * (noise(fx, fy, 4, 10) - 0.5));
}

// Paper with fibres and ruled lines, splashed with paint.
Rgba paper_pixel(Rgba base, Rgba acc, int x, int y, double fx, double fy) {
    const Cells s = cells(fx, fy, 32, 11);
    if (s.d1 < 9.2 && hash3(s.id, 3, 13) % 4 != 0) { // a splash, its edge in five lobes
        const double rad =
            4 + 4 * unit(hash3(s.id, 2, 12)) + 1.2 * std::sin(std::atan2(s.dy, s.dx) * 5);
        if (s.d1 < rad) return tone(kPaints[hash3(s.id, 4, 14) % 4], s.d1 > rad - 1 ? 0.8 : 1.0);
    }
    if (wrap(y, 16) == 11) return mixed(base, acc, 0.35);
    return tone(base, 0.96 + 0.08 * unit(hash3(x / 3, y, 15))); // fibres along the paper
}

// Floorboards with grain, their ends staggered, nailed down.
Rgba boards_pixel(Rgba base, Rgba acc, int x, int y, double fx, double fy) {
    const int row = y / 8, in = y % 8;
    const int end = wrap(x - static_cast<int>(hash3(row, 0, 16) % 4) * 16, 32);
    if (in == 0 || end == 0) return shade(base, 0.45);
    if ((end == 2 || end == 29) && (in == 2 || in == 5)) return shade(base, 0.3);
    const double grain = std::sin(fy * 1.7 + 3 * noise(fx, fy, 16, 17) + row);
    return tone(base,
                0.92 + 0.1 * grain + 0.06 * unit(hash3(row, end / 32, 18)) - (in == 7 ? 0.15 : 0));
}

// Dark cave stone, crystals grown through it.
Rgba stone_pixel(Rgba base, Rgba acc, int x, int y, double fx, double fy) {
    const Cells c = cells(fx, fy, 32, 19);
    const double ax = std::fabs(c.dx), ay = std::fabs(c.dy);
    const double size = 3 + 3 * unit(hash3(c.id, 0, 20));
    if (hash3(c.id, 1, 21) % 3 != 0 && ax * 1.8 + ay < size * 1.4) {
        if (ax < 0.6 && c.dy < -size * 0.3) return lighten(acc, 0.7); // the glint
        return tone(acc, c.dx < 0 ? 1.15 : 0.7);
    }
    const Cells r = cells(fx, fy, 16, 22);
    if (r.d2 - r.d1 < 0.9) return shade(base, 0.6);
    return tone(base, 0.85 + 0.3 * noise(fx, fy, 8, 23));
}

// Plastic bricks in bright colours, lit at the top left.
Rgba bricks_pixel(Rgba base, Rgba acc, int x, int y, double fx, double fy) {
    const int row = y / 8, in_y = y % 8, in_x = wrap(x - (row % 2) * 8, 16);
    const Rgba c = kToyColours[brick_of(x, y)];
    if (in_y == 7 || in_x == 15) return shade(c, 0.6);
    if (in_y == 0 || in_x == 0) return lighten(c, 0.35);
    if (in_y == 2 && in_x >= 2 && in_x <= 4) return lighten(c, 0.6); // the shine
    return c;
}

// Layers of sponge with cream and jam between, full of crumbs.
Rgba sponge_pixel(Rgba base, Rgba acc, int x, int y, double fx, double fy) {
    const double s = fy + 1.5 * wave(fx, 2, 0.3);
    const double in = s - 16 * std::floor(s / 16);
    if (in < 2.5) return tone(acc, in < 1.2 ? 1.1 : 0.9);      // jam
    if (in < 5.5) return lighten(base, 0.75);                  // cream
    if (noise(fx, fy, 4, 24) > 0.72) return shade(base, 0.72); // a pore
    if (hash3(x, y, 25) % 23 == 0) return lighten(base, 0.4);  // a crumb
    return tone(base, 0.95 + 0.1 * noise(fx, fy, 8, 26));
}

// Near black, veined with light.
Rgba void_pixel(Rgba base, Rgba acc, int x, int y, double fx, double fy) {
    const double n = noise(fx, fy, 16, 27) + 0.5 * noise(fx, fy, 8, 28);
    const double v = std::fabs(n - 0.75);
    if (v < 0.035) return lighten(acc, 0.3);
    if (v < 0.08) return mixed(base, acc, 0.45);
    if (hash3(x, y, 29) % 97 == 0) return {230, 220, 255, 255};
    return tone(base, 0.9 + 0.2 * noise(fx, fy, 4, 30));
}

// Large tiles in two tones, veined, with grout between.
Rgba marble_pixel(Rgba base, Rgba acc, int x, int y, double fx, double fy) {
    const int tx = x / 32, ty = y / 32;
    if (x % 32 == 0 || y % 32 == 0) return shade(base, 0.55);
    if (x % 32 == 1 || y % 32 == 1) return lighten(base, 0.3);
    const Rgba c = (tx + ty) % 2 ? base : lighten(base, 0.25);
    const double v = std::fabs(noise(fx, fy, 16, 31) + 0.4 * noise(fx, fy, 4, 32) - 0.7);
    return v < 0.04 ? mixed(c, acc, 0.6) : c;
}

// Steel plates with rivets at their corners.
Rgba metal_pixel(Rgba base, Rgba acc, int x, int y, double fx, double fy) {
    const int ix = x % 32, iy = y % 32;
    if (ix == 31 || iy == 31) return shade(base, 0.5);
    if (ix == 0 || iy == 0) return lighten(base, 0.35);
    for (int cx : {4, 27})
        for (int cy : {4, 27}) {
            const int dx = ix - cx, dy = iy - cy;
            if (dx * dx + dy * dy <= 3) return dx + dy < 0 ? lighten(base, 0.5) : shade(base, 0.6);
        }
    return tone(base, 0.95 + 0.06 * std::sin(fy * 2.1) + 0.05 * noise(fx, fy, 4, 33));
}

// Big old stones in mortar, moss in their joints.
Rgba ruins_pixel(Rgba base, Rgba acc, int x, int y, double fx, double fy) {
    const int row = y / 16, in_y = y % 16, in_x = wrap(x - (row % 2) * 16, 32);
    const bool joint = in_y == 0 || in_x == 0;
    if (noise(fx, fy, 8, 34) > (joint ? 0.45 : 0.7))
        return tone(acc, 0.8 + 0.3 * noise(fx, fy, 4, 35));
    if (joint) return shade(base, 0.5);
    return tone(base,
                0.85 + 0.2 * unit(hash3(row, x / 32, 36)) + 0.1 * (noise(fx, fy, 4, 37) - 0.5));
}

// A dark panel under a grid of light.
Rgba neon_pixel(Rgba base, Rgba acc, int x, int y, double fx, double fy) {
    const int gx = std::min(wrap(x, 16), 16 - wrap(x, 16)),
              gy = std::min(wrap(y, 16), 16 - wrap(y, 16));
    const int g = std::min(gx, gy);
    if (g == 0) return acc;
    if (g == 1) return mixed(base, acc, 0.35);
    return tone(base, 0.9 + 0.15 * noise(fx, fy, 8, 38));
}

// The ground materials by the names the world looks give them.
using GroundPixel = Rgba (*)(Rgba base, Rgba acc, int x, int y, double fx, double fy);
constexpr std::pair<const char*, GroundPixel> kGrounds[] = {
    {"soil", soil_pixel},     {"loam", loam_pixel},     {"rock", rock_pixel},
    {"paper", paper_pixel},   {"boards", boards_pixel}, {"stone", stone_pixel},
    {"bricks", bricks_pixel}, {"sponge", sponge_pixel}, {"void", void_pixel},
    {"marble", marble_pixel}, {"metal", metal_pixel},   {"ruins", ruins_pixel},
    {"neon", neon_pixel},
};

// The painter of the ground material `name`; null for a name the table does not know.
GroundPixel ground_painter(const std::string& name) {
    for (const auto& [ground, paint] : kGrounds)
        if (name == ground) return paint;
    return nullptr;
}

// The ground texture's pixel at (x, y), by the look's material's painter `paint` (null: the
// ground's colour alone).
Rgba ground_pixel(const WorldLook& l, GroundPixel paint, int x, int y) {
    return paint ? paint(l.ground_colour, l.accent, x, y, x + 0.5, y + 0.5) : l.ground_colour;
}

// Ice, the same in every world (a little of the world's ground in it): pale, with shining
// streaks and white cracks.
Rgba ice_pixel(const WorldLook& l, int x, int y) {
    const Rgba base = mixed(Rgba{160, 220, 245, 255}, l.ground_colour, 0.08);
    const double fx = x + 0.5, fy = y + 0.5;
    const int d = wrap(x + y, 32);
    if (d < 2 || d == 5) return lighten(base, 0.7);
    const Cells c = cells(fx, fy, 32, 40);
    if (c.d2 - c.d1 < 0.7) return lighten(base, 0.5);
    return tone(base, 0.92 + 0.12 * noise(fx, fy, 16, 41));
}

// A springy cushion: coils in rows, bright pink whatever the world.
Rgba bounce_pixel(int x, int y) {
    const Rgba base{236, 80, 180, 255};
    const int in = wrap(y, 8), across = wrap(x, 8);
    const int zig = across < 4 ? across : 8 - across; // a zigzag two pixels tall
    if (in == zig + 2 || in == zig + 3) return lighten(base, 0.55);
    if (in == zig + 4) return shade(base, 0.7);
    return base;
}

// --- the tile sheet -------------------------------------------------------------------------

// Which piece a subimage of the tile sheet is, and of which block and variant.
struct PieceAt {
    TerrainPiece piece;
    int block_x, block_y, variant;
};
constexpr struct {
    TerrainPiece piece;
    int count;
} kPieces[] = {
    {TerrainPiece::Ground, kBlocks},   {TerrainPiece::Slope, kBlocks* kSlopeKinds},
    {TerrainPiece::Ice, kBlocks},      {TerrainPiece::IceSlope, kBlocks* kSlopeKinds},
    {TerrainPiece::Bounce, kBlocks},   {TerrainPiece::Plank, kStrips},
    {TerrainPiece::IcePlank, kStrips}, {TerrainPiece::BouncePlank, kStrips},
    {TerrainPiece::Hurt, kStrips},     {TerrainPiece::Water, kBlocks* kWaterKinds * 2},
};

int tile_frames() {
    int n = 0;
    for (const auto& p : kPieces)
        n += p.count;
    return n;
}

PieceAt piece_at(int sub) {
    for (const auto& p : kPieces) {
        if (sub < p.count) {
            const int block = sub % kBlocks, variant = sub / kBlocks;
            if (p.count == kStrips) return {p.piece, sub, 0, 0};
            return {p.piece, block % kTextureBlocks, block / kTextureBlocks, variant};
        }
        sub -= p.count;
    }
    return {TerrainPiece::Ground, 0, 0, 0};
}

// The textures of the looks, painted once (kTexture square), by look and kind (ground, ice,
// bounce); forgotten when the table is read again. The bounce is the same in every world: it is
// kept once, as look 0's.
constexpr int kTextureKinds = 3;
std::pair<int, int> texture_key(int look, int kind) {
    return {kind == 2 ? 0 : look, kind};
}
std::map<std::pair<int, int>, std::unique_ptr<Image>>& textures() {
    static std::map<std::pair<int, int>, std::unique_ptr<Image>> made;
    return made;
}

// A room's pictures are made on several threads: the first to need a texture paints it while
// the others wait (a painted texture stays where it is in the map).
std::mutex g_painting;

const Image& texture(int look, int kind) {
    std::lock_guard<std::mutex> lock(g_painting);
    auto& slot = textures()[texture_key(look, kind)];
    if (!slot) {
        const WorldLook& l = looks()[static_cast<size_t>(look)];
        const GroundPixel ground = ground_painter(l.ground);
        slot = std::make_unique<Image>(kTexture, kTexture);
        for (int y = 0; y < kTexture; ++y)
            for (int x = 0; x < kTexture; ++x)
                slot->at(x, y) = kind == 0   ? ground_pixel(l, ground, x, y)
                                 : kind == 1 ? ice_pixel(l, x, y)
                                             : bounce_pixel(x, y);
    }
    return *slot;
}

// The band along a slope's top: the surface's colour, lit at the very top, as deep as `depth`.
Rgba slope_band(Rgba surface, int i, int depth) {
    return i == 0 ? lighten(surface, 0.35) : i == depth - 1 ? shade(surface, 0.75) : surface;
}

// A plank across the top of the cell (its standing rows and a shadow under them).
void paint_plank(Image& img, const std::string& style, Rgba c, int bx) {
    for (int i = 0; i < kTerrainCell; ++i) {
        const int x =
            bx * kTerrainCell + i; // the place in the texture, for patterns that span cells
        for (int y = 0; y < 5; ++y) {
            Rgba p = c;
            if (style == "wood") {
                p = tone(c, 0.9 + 0.12 * std::sin(x * 0.9 + y * 2.3) + (y == 0 ? 0.2 : 0));
                if (i == 0) p = shade(c, 0.5);
                if ((i == 2 || i == 13) && y == 2) p = shade(c, 0.35);
            } else if (style ==
                       "keys") { // keys of a keyboard: white, with a black key between pairs
                const int k = wrap(x, 8);
                p = k == 0 ? Rgba{120, 120, 130, 255} : tone(c, y == 0 ? 1.1 : 1.0);
                if ((k <= 1 || k >= 7) && y < 3 && wrap(x, 24) < 20) p = {30, 28, 40, 255};
            } else if (style == "slab") {
                p = tone(c, 0.9 + 0.15 * noise(x + 0.5, y * 3 + 0.5, 8, 50) + (y == 0 ? 0.2 : 0));
                if (wrap(x, 32) == 0 || (wrap(x, 32) == 17 && y > 1)) p = shade(c, 0.55);
            } else if (style == "ruler") { // a wooden ruler with its marks
                p = tone(c, y == 0 ? 1.15 : 1.0);
                if (y < (wrap(x, 8) == 0 ? 3 : wrap(x, 2) == 0 ? 2 : 0)) p = {60, 40, 30, 255};
            } else if (style == "toy") {
                p = tone(c, y == 0 ? 1.3 : y == 4 ? 0.7 : 1.0);
                if (wrap(x, 16) == 15) p = shade(c, 0.6);
            } else if (style == "wafer") { // a wafer: a grid of little squares under a cream top
                p = y == 0 ? lighten(c, 0.7) : (wrap(x, 4) == 0 || y == 2) ? shade(c, 0.7) : c;
            } else if (style == "metal") {
                p = tone(c, y == 0 ? 1.35 : y == 4 ? 0.6 : 0.95);
                if (y == 2 && (wrap(x, 16) == 3 || wrap(x, 16) == 12)) p = lighten(c, 0.6);
            } else if (style == "glass") {
                p = y == 0 ? lighten(c, 0.6) : with_alpha(tone(c, 0.8 + 0.1 * y), 200);
                if (wrap(x + y * 2, 16) < 2) p = lighten(c, 0.4);
            }
            img.at(i, y) = p;
        }
        img.at(i, 5) = with_alpha(Rgba{0, 0, 0, 255}, 70); // the plank's shadow
    }
}

// Spikes on a red base: the hurting tile of every world.
void paint_hurt(Image& img) {
    const Rgba red{170, 24, 30, 255}, steel{220, 220, 226, 255};
    for (int y = 8; y < kTerrainCell; ++y)
        for (int x = 0; x < kTerrainCell; ++x)
            img.at(x, y) = wrap(x + y, 6) < 2 ? shade(red, 0.65) : red;
    for (int k = 0; k < 4; ++k)
        for (int y = 0; y < 9; ++y) {
            const double half = (y + 0.5) / 4.5; // pointing up
            for (int x = 0; x < 4; ++x) {
                const double d = x + 0.5 - 2;
                if (std::fabs(d) > half) continue;
                Rgba c = d < 0 ? steel : shade(steel, 0.62);
                if (y < 4) c = mixed(c, Rgba{240, 60, 60, 255}, 0.6); // red tips
                img.at(k * 4 + x, y) = c;
            }
        }
}

// Where the water's light lines run across the texture's square, the same in every world:
// worked out once a process, since two sines a pixel made water the costliest cells to paint.
const std::vector<uint8_t>& water_lines() {
    static const std::vector<uint8_t> lines = [] {
        std::vector<uint8_t> v(static_cast<size_t>(kTexture) * kTexture);
        for (int y = 0; y < kTexture; ++y)
            for (int x = 0; x < kTexture; ++x) {
                const double fx = x + 0.5, fy = y + 0.5;
                v[static_cast<size_t>(y * kTexture + x)] =
                    std::fabs(std::sin(2 * kPi * (fy / 16 + 0.15 * wave(fx, 2, fy / 20)))) > 0.96;
            }
        return v;
    }();
    return lines;
}

// Water: see-through, with the light's lines on it; a surface row gets a bright edge.
void paint_water(Image& img, int kind, bool surface, int bx, int by) {
    static constexpr Rgba kWaters[kWaterKinds] = {
        {40, 110, 230, 255}, {30, 160, 170, 255}, {70, 70, 200, 255}, {20, 130, 110, 255}};
    const Rgba c = kWaters[kind];
    const std::vector<uint8_t>& lines = water_lines();
    for (int y = 0; y < kTerrainCell; ++y)
        for (int x = 0; x < kTerrainCell; ++x) {
            const int tx = bx * kTerrainCell + x, ty = by * kTerrainCell + y;
            Rgba p = with_alpha(
                lines[static_cast<size_t>(ty * kTexture + tx)] ? lighten(c, 0.35) : c, 140);
            if (surface && y < 2)
                p = with_alpha(lighten(c, 0.8), 205);
            else if (surface && y == 2 && wrap(tx, 8) < 4)
                p = with_alpha(lighten(c, 0.5), 170);
            img.at(x, y) = p;
        }
}

// --- the caps sheet -------------------------------------------------------------------------

// The cap of a surface over the block column `bx`: row r of the picture is kCapRise - r pixels
// above the cell's top for r < kCapRise, and in the cell below that.
void paint_cap(Image& img, const WorldLook& l, int bx) {
    const std::string& s = l.surface;
    const Rgba c = l.surface_colour, acc = l.accent;
    for (int i = 0; i < kTerrainCell; ++i) {
        const int x = bx * kTerrainCell + i;
        const uint32_t h = hash3(wrap(x, kTexture), 0, 60);
        auto put = [&](int y, Rgba p) { // y from the cell's top
            if (y + kCapRise >= 0 && y + kCapRise < kCapHeight) img.at(i, y + kCapRise) = p;
        };
        if (s == "grass") { // blades over a band of grass, its roots hanging into the earth
            const int blade = static_cast<int>(h % 4);
            for (int y = -blade; y < 0; ++y)
                put(y, lighten(c, 0.2));
            for (int y = 0; y < 3; ++y)
                put(y, y == 0 ? lighten(c, 0.3) : c);
            const int fringe = 3 + static_cast<int>((h >> 8) % 3);
            for (int y = 3; y < fringe; ++y)
                put(y, shade(c, 0.6));
        } else if (s == "turf") { // round tufts with little flowers on them
            const double u = wrap(x, 8) + 0.5 - 4;
            const int rise =
                static_cast<int>(std::lround(std::sqrt(std::max(0.0, 16 - u * u)) / 2));
            for (int y = -rise; y < 3; ++y)
                put(y, y == -rise ? lighten(c, 0.35) : c);
            put(3, shade(c, 0.65));
            if (wrap(x, 16) == 5) put(-rise - 1, acc);
            if (wrap(x, 16) == 12) put(-rise - 1, Rgba{255, 240, 120, 255});
        } else if (s == "snow") { // a thick blanket of snow, lumpy, icicles under its edge
            const int rise = static_cast<int>(std::lround(1.5 + 1.5 * wave(x + 0.5, 4, 0.5)));
            const int depth = 4 + static_cast<int>(std::lround(1 + wave(x + 0.5, 8, 1.3)));
            for (int y = -rise; y < depth; ++y)
                put(y, y == -rise ? Rgba{255, 255, 255, 255} : y >= depth - 1 ? tone(c, 0.8) : c);
            if (h % 7 == 0)
                for (int y = depth; y < depth + 2 + static_cast<int>((h >> 8) % 4); ++y)
                    put(y, lighten(c, 0.2));
            if (h % 11 == 3) put(-rise + 1, lighten(acc, 0.5));
        } else if (s == "paint") { // wet paint along the top, dripping
            const Rgba p =
                kPaints[wrap(x / 16 + static_cast<int>(hash3(wrap(x / 16, 4), 1, 61) % 2), 4)];
            for (int y = -1; y < 3; ++y)
                put(y, y == -1 ? lighten(p, 0.4) : p);
            const int drip = (h % 5 < 2) ? 2 + static_cast<int>((h >> 8) % 7) : 0;
            for (int y = 3; y < 3 + drip; ++y)
                put(y, y == 2 + drip ? shade(p, 0.8) : p);
        } else if (s == "stage") { // the polished edge of the boards
            put(0, lighten(c, 0.5));
            put(1, c);
            put(2, shade(c, 0.4));
        } else if (s == "crystals") { // no grass: a dark rim, crystals breaking through it
            put(0, shade(c, 0.7));
            put(1, shade(c, 0.5));
            const int tip = wrap(x, 24);
            if (tip < 5) {
                const int hgt = 4 - std::abs(tip - 2) * 2;
                for (int y = -hgt; y < 1; ++y)
                    put(y, tip < 2 ? lighten(acc, 0.5) : acc);
            }
        } else if (s == "studs") { // the studs on top of the bricks
            const Rgba b = kToyColours[brick_of(wrap(x, kTexture), 0)];
            const int k = wrap(x, 8);
            if (k >= 2 && k <= 5)
                for (int y = -2; y < 0; ++y)
                    put(y, k == 2 ? lighten(b, 0.5) : k == 5 ? shade(b, 0.7) : b);
        } else if (s == "icing") { // thick icing with round drips and sprinkles
            const int rise = static_cast<int>(std::lround(1 + wave(x + 0.5, 8, 0)));
            const double d = std::fabs(std::sin(kPi * x / 8.0 + 0.4 * (h % 3)));
            const int depth = 3 + static_cast<int>(std::lround(4 * d * d));
            for (int y = -rise; y < depth; ++y)
                put(y, y == -rise ? lighten(c, 0.5) : y == depth - 1 ? shade(c, 0.85) : c);
            if (h % 5 == 1) put(0, kSprinkles[(h >> 8) % 4]);
            if (h % 7 == 2) put(1, kSprinkles[(h >> 12) % 4]);
        } else if (s == "glow") { // a line of light along the edge, sparks above it
            put(0, lighten(acc, 0.6));
            put(1, with_alpha(acc, 200));
            put(2, with_alpha(acc, 110));
            put(3, with_alpha(acc, 50));
            if (h % 9 == 0) put(-2 - static_cast<int>((h >> 8) % 2), lighten(acc, 0.4));
        } else if (s == "trim") { // a gilded trim with beads
            put(0, lighten(c, 0.5));
            put(1, c);
            put(2, wrap(x, 4) == 1 ? lighten(c, 0.6) : shade(c, 0.8));
            put(3, shade(c, 0.5));
        } else if (s == "bevel") {
            put(0, lighten(c, 0.6));
            put(1, lighten(c, 0.3));
            put(2, shade(c, 0.6));
        } else if (s == "moss") { // moss over the edge, hanging down here and there
            const int rise = static_cast<int>(h % 2);
            const int depth = 2 + static_cast<int>((h >> 8) % 4);
            for (int y = -rise; y < depth; ++y)
                put(y, y <= 0 ? lighten(c, 0.2) : tone(c, 0.9 - 0.05 * y));
        } else if (s == "neon") {
            put(-1, with_alpha(acc, 90));
            put(0, lighten(acc, 0.6));
            put(1, acc);
            put(2, with_alpha(acc, 90));
        }
    }
}

// Frost over ice: a white rim that shines.
void paint_frost(Image& img, int bx) {
    for (int i = 0; i < kTerrainCell; ++i) {
        const int x = bx * kTerrainCell + i;
        img.at(i, kCapRise) = {250, 254, 255, 255};
        img.at(i, kCapRise + 1) = {225, 245, 255, 255};
        if (wrap(x, 16) == 6) img.at(i, kCapRise - 1) = {255, 255, 255, 255};
    }
}

int look_of_sprite(int number, bool caps) {
    for (size_t i = 0; i < looks().size(); ++i)
        if ((caps ? looks()[i].caps_sprite : looks()[i].tiles_sprite) == number)
            return static_cast<int>(i);
    return -1;
}

template <size_t N> bool known(const char* const (&names)[N], const std::string& name) {
    return std::find_if(std::begin(names), std::end(names),
                        [&](const char* n) { return name == n; }) != std::end(names);
}

} // namespace

bool load_world_looks(const std::string& path, int first_sprite, std::string& error) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(path,
                              {"name", "rooms", "ground", "surface", "plank", "ground_colour",
                               "surface_colour", "plank_colour", "accent"},
                              rows, error);
    looks().clear();
    textures().clear();
    for (const TableRow& r : rows) {
        WorldLook l;
        l.name = r.cells[0];
        std::istringstream rooms(r.cells[1]);
        for (std::string p; rooms >> p;)
            l.rooms.push_back(p);
        l.ground = r.cells[2];
        l.surface = r.cells[3];
        l.plank = r.cells[4];
        const bool good = ground_painter(l.ground) && known(kSurfaces, l.surface) &&
                          known(kPlanks, l.plank) && parse_colour(r.cells[5], l.ground_colour) &&
                          parse_colour(r.cells[6], l.surface_colour) &&
                          parse_colour(r.cells[7], l.plank_colour) &&
                          parse_colour(r.cells[8], l.accent);
        if (!good) {
            add_table_error(error, path, r.line,
                            "expected a name, room prefixes, a ground, a surface, a plank and four "
                            "colours #RRGGBB");
            ok = false;
            continue;
        }
        looks().push_back(l);
    }
    for (size_t i = 0; i < looks().size(); ++i) {
        WorldLook& l = looks()[i];
        l.tiles_sprite = first_sprite + 2 * static_cast<int>(i);
        l.caps_sprite = l.tiles_sprite + 1;
        SpriteInfo tiles;
        tiles.number = l.tiles_sprite;
        tiles.name = "terrain_" + l.name;
        tiles.frames = tile_frames();
        tiles.width = tiles.height = kTerrainCell;
        tiles.bbox_right = tiles.bbox_bottom = kTerrainCell - 1;
        tiles.kind = "terrain";
        sprite_add(tiles);
        sprite_set_art_kind(tiles.number, ArtKind::Terrain);
        SpriteInfo caps = tiles;
        caps.number = l.caps_sprite;
        caps.name = "caps_" + l.name;
        caps.frames = 2 * kStrips;
        caps.height = kCapHeight;
        caps.yorig = kCapRise;
        caps.bbox_bottom = kCapHeight - 1;
        caps.kind = "caps";
        sprite_add(caps);
        sprite_set_art_kind(caps.number, ArtKind::Caps);
    }
    return ok;
}

const std::vector<WorldLook>& world_looks() {
    return looks();
}

const WorldLook* world_look_of_room(const std::string& room) {
    const WorldLook* best = looks().empty() ? nullptr : &looks().front();
    size_t best_len = 0;
    for (const WorldLook& l : looks())
        for (const std::string& p : l.rooms)
            if (p.size() > best_len && room.compare(0, p.size(), p) == 0) {
                best = &l;
                best_len = p.size();
            }
    return best;
}

void set_terrain_slopes(const std::array<std::array<double, kTerrainCell>, kSlopeKinds>& tops) {
    slope_tops() = tops;
}

namespace {
// The look's place in the table, or -1 for a look that is not the table's.
int look_index(const WorldLook& look) {
    const std::vector<WorldLook>& all = looks();
    return &look >= all.data() && &look < all.data() + all.size()
               ? static_cast<int>(&look - all.data())
               : -1;
}
} // namespace

bool world_look_ground_painted(const WorldLook& look) {
    const int at = look_index(look);
    std::lock_guard<std::mutex> lock(g_painting);
    for (int kind = 0; kind < kTextureKinds && at >= 0; ++kind) {
        const auto found = textures().find(texture_key(at, kind));
        if (found == textures().end() || !found->second) return false;
    }
    return true;
}

void world_look_paint_ground(const WorldLook& look) {
    if (const int at = look_index(look); at >= 0)
        for (int kind = 0; kind < kTextureKinds; ++kind)
            texture(at, kind);
    water_lines();
}

int terrain_piece_frame(TerrainPiece piece, int block_x, int block_y, int variant) {
    int base = 0;
    for (const auto& p : kPieces) {
        if (p.piece == piece) {
            const int bx = wrap(block_x, kTextureBlocks), by = wrap(block_y, kTextureBlocks);
            return p.count == kStrips ? base + bx
                                      : base + variant * kBlocks + bx + by * kTextureBlocks;
        }
        base += p.count;
    }
    return 0;
}

int cap_piece_frame(CapPiece piece, int block_x) {
    return (piece == CapPiece::Frost ? kStrips : 0) + wrap(block_x, kTextureBlocks);
}

namespace {

// Paints subimage `sub` of a look's tile or caps sheet.
void paint_terrain_tiles(Image& img, const SpriteInfo& info, int sub) {
    const int look = look_of_sprite(info.number, false);
    if (look < 0 || img.width() != kTerrainCell || img.height() != kTerrainCell) return;
    const WorldLook& l = looks()[static_cast<size_t>(look)];
    const PieceAt p = piece_at(sub);
    auto crop = [&](const Image& tex, int x, int y) {
        return tex.at(p.block_x * kTerrainCell + x, p.block_y * kTerrainCell + y);
    };
    switch (p.piece) {
    case TerrainPiece::Ground:
    case TerrainPiece::Ice:
    case TerrainPiece::Bounce: {
        const Image& tex = texture(look, p.piece == TerrainPiece::Ground ? 0
                                         : p.piece == TerrainPiece::Ice  ? 1
                                                                         : 2);
        for (int y = 0; y < kTerrainCell; ++y)
            for (int x = 0; x < kTerrainCell; ++x)
                img.at(x, y) = crop(tex, x, y);
        break;
    }
    case TerrainPiece::Slope:
    case TerrainPiece::IceSlope: {
        const bool ice = p.piece == TerrainPiece::IceSlope;
        const Image& tex = texture(look, ice ? 1 : 0);
        const Rgba band = ice                       ? Rgba{235, 250, 255, 255}
                          : l.surface == "crystals" ? shade(l.surface_colour, 0.6)
                                                    : l.surface_colour;
        const int depth = ice ? 2 : (l.surface == "snow" || l.surface == "icing") ? 4 : 3;
        const auto& tops = slope_tops()[static_cast<size_t>(p.variant)];
        for (int x = 0; x < kTerrainCell; ++x) {
            const int top = std::clamp(static_cast<int>(std::lround(tops[static_cast<size_t>(x)])),
                                       0, kTerrainCell);
            for (int y = top; y < kTerrainCell; ++y)
                img.at(x, y) = y - top < depth ? slope_band(band, y - top, depth) : crop(tex, x, y);
        }
        break;
    }
    case TerrainPiece::Plank:
        paint_plank(img, l.plank, l.plank_colour, p.block_x);
        break;
    case TerrainPiece::IcePlank:
        paint_plank(img, "slab", Rgba{185, 232, 250, 255}, p.block_x);
        break;
    case TerrainPiece::BouncePlank:
        paint_plank(img, "toy", Rgba{236, 80, 180, 255}, p.block_x);
        break;
    case TerrainPiece::Hurt:
        paint_hurt(img);
        break;
    case TerrainPiece::Water:
        paint_water(img, p.variant % kWaterKinds, p.variant >= kWaterKinds, p.block_x, p.block_y);
        break;
    }
}

void paint_terrain_caps(Image& img, const SpriteInfo& info, int sub) {
    const int look = look_of_sprite(info.number, true);
    if (look < 0 || img.width() != kTerrainCell || img.height() != kCapHeight) return;
    if (sub >= kStrips)
        paint_frost(img, sub - kStrips);
    else
        paint_cap(img, looks()[static_cast<size_t>(look)], sub);
}

// The runtime's terrain: the sheets of the looks, and the ground of a room's look.
void paint_terrain(Image& img, const SpriteInfo& info, ArtKind kind, int sub) {
    if (kind == ArtKind::Caps)
        paint_terrain_caps(img, info, sub);
    else
        paint_terrain_tiles(img, info, sub);
}

bool room_ground_due(const std::string& room) {
    const WorldLook* look = world_look_of_room(room);
    return look && !world_look_ground_painted(*look);
}

void paint_room_ground(const std::string& room) {
    if (const WorldLook* look = world_look_of_room(room)) world_look_paint_ground(*look);
}

const TerrainRegistration kTerrain(paint_terrain, room_ground_due, paint_room_ground);

} // namespace

} // namespace kv
