#include "engine/art/sprite_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <functional>
#include <map>
#include <memory>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/art/backdrop_art.h"
#include "engine/art/family_art.h"
#include "engine/art/picture_threads.h"
#include "engine/art/scene_art.h"
#include "engine/art/sprite_strips.h"
#include "engine/art/sprite_words.h"
#include "engine/art/world_art.h"
#include "engine/drawing/font.h"
#include "engine/readers/table_file.h"

namespace kv {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kTileBlock = 16;            // edge of one block of a tile sheet
constexpr double kOutlineShade = 0.55;    // the outline is the fill darkened to this
constexpr double kCreatureOutline = 0.25; // a creature's parts have a dark outline
constexpr int kBackgroundBand = 32;       // about the width of the diagonal bands of a background

uint64_t mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t hash_of(int number, int sub, int extra = 0) {
    return mix(mix(mix(static_cast<uint64_t>(number)) + static_cast<uint64_t>(sub)) +
               static_cast<uint64_t>(extra));
}

// A clear, saturated colour from a hash: any hue, fairly strong and bright so that the darker
// outline stands out.
Rgba colour_of(uint64_t h) {
    return rgba_from_hsv(static_cast<double>(h & 255), 140 + static_cast<double>((h >> 8) % 90),
                         170 + static_cast<double>((h >> 16) % 75));
}

Rgba shade(Rgba c, double k) {
    auto ch = [k](uint8_t v) {
        return static_cast<uint8_t>(std::clamp(std::lround(v * k), 0L, 255L));
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

Rgba lighten(Rgba c, double k) {
    auto ch = [k](uint8_t v) { return static_cast<uint8_t>(std::lround(v + (255 - v) * k)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

enum class Shape { Ellipse, RoundedBox, Triangle, Capsule, Diamond, Twin, Slash, Backslash, Coil };

// Whether the centre (px, py) of a pixel of a w x h frame lies inside the shape; (u, v) is the
// centre from -1 to 1 across the frame, px / w * 2 - 1 and py / h * 2 - 1, which the caller works
// out once a column and once a row.
[[gnu::always_inline]] inline bool inside(Shape shape, double px, double py, double u, double v,
                                          int w, int h) {
    switch (shape) {
    case Shape::Ellipse:
        return u * u + v * v <= 1;
    case Shape::Diamond:
        return std::fabs(u) + std::fabs(v) <= 1;
    case Shape::Triangle: // apex at the top middle, base along the bottom
        return std::fabs(u) <= (v + 1) / 2;
    case Shape::RoundedBox: {
        double r = std::min(w, h) * 0.3;
        double cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
    }
    case Shape::Capsule: { // a limb: a bar with round ends along the longer side, 60% as thick as
                           // the frame
        double r = std::min(w, h) * 0.3;
        double cx = w >= h ? std::clamp(px, r, w - r) : w / 2.0;
        double cy = w >= h ? h / 2.0 : std::clamp(py, r, h - r);
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
    }
    case Shape::Slash:       // a limb from corner to corner: up to the right, or down to the right
    case Shape::Backslash: { // for a backslash, as thick as a fifth of the shorter side
        const double r = std::max(1.5, std::min(w, h) * 0.2);
        const double ax = r, bx = w - r, ay = shape == Shape::Slash ? h - r : r,
                     by = shape == Shape::Slash ? r : h - r;
        const double t = std::clamp(((px - ax) * (bx - ax) + (py - ay) * (by - ay)) /
                                        ((bx - ax) * (bx - ax) + (by - ay) * (by - ay)),
                                    0.0, 1.0);
        const double qx = ax + t * (bx - ax) - px, qy = ay + t * (by - ay) - py;
        return qx * qx + qy * qy <= r * r;
    }
    case Shape::Twin: { // two overlapping discs side by side, touching the frame's sides
        double r = std::min(w * 0.3, h / 2.0), cy = h / 2.0;
        double cx = px <= w / 2.0 ? r : w - r; // the nearer disc's centre
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
    }
    case Shape::Coil: { // a spring from the side: rings of wire down the frame, each over the next
        const int turns = std::max(2, h / 5);
        const double band = 2.0 / turns, ry = band * 0.8;
        for (int k = 0; k < turns; ++k) {
            const double dv = (v + 1 - band * (k + 0.5)) / ry, d = u * u + dv * dv;
            if (d <= 1 && d >= 0.45) return true;
        }
        return false;
    }
    }
    return false;
}

// The shape's pixels in a w x h frame: 0 outside, 1 inside, 2 its rim (inside with a 4-neighbour
// outside, or on the frame's edge; frames under 3 pixels have no room for a rim). The frames of a
// sheet share their size and mostly their shape, so the last mask made is kept for the next.
const std::vector<uint8_t>& shape_mask(Shape shape, int w, int h) {
    thread_local struct {
        Shape shape = Shape::Ellipse;
        int w = -1, h = -1;
        std::vector<uint8_t> cells;
    } last;
    if (last.shape == shape && last.w == w && last.h == h) return last.cells;
    last = {shape, w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h))};
    auto cell = [&](int x, int y) -> uint8_t& {
        return last.cells[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    };
    std::vector<double> across(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x)
        across[static_cast<size_t>(x)] = (x + 0.5) / w * 2 - 1;
    // The loops compiled once a shape, so that no pixel goes through the choice of shape.
    auto cells = [&](auto s) {
        for (int y = 0; y < h; ++y) {
            const double py = y + 0.5, v = py / h * 2 - 1;
            for (int x = 0; x < w; ++x)
                cell(x, y) = inside(decltype(s)::value, x + 0.5, py, across[static_cast<size_t>(x)],
                                    v, w, h);
        }
    };
    switch (shape) {
    case Shape::Ellipse:
        cells(std::integral_constant<Shape, Shape::Ellipse>{});
        break;
    case Shape::RoundedBox:
        cells(std::integral_constant<Shape, Shape::RoundedBox>{});
        break;
    case Shape::Triangle:
        cells(std::integral_constant<Shape, Shape::Triangle>{});
        break;
    case Shape::Capsule:
        cells(std::integral_constant<Shape, Shape::Capsule>{});
        break;
    case Shape::Diamond:
        cells(std::integral_constant<Shape, Shape::Diamond>{});
        break;
    case Shape::Twin:
        cells(std::integral_constant<Shape, Shape::Twin>{});
        break;
    case Shape::Slash:
        cells(std::integral_constant<Shape, Shape::Slash>{});
        break;
    case Shape::Backslash:
        cells(std::integral_constant<Shape, Shape::Backslash>{});
        break;
    case Shape::Coil:
        cells(std::integral_constant<Shape, Shape::Coil>{});
        break;
    }
    if (w >= 3 && h >= 3) {
        // A cell on the frame's edge has a neighbour outside; marking a rim keeps the cell inside.
        uint8_t* c = last.cells.data();
        for (int y = 0; y < h; ++y, c += w)
            for (int x = 0; x < w; ++x)
                if (c[x] && (x == 0 || y == 0 || x == w - 1 || y == h - 1 || !c[x - 1] ||
                             !c[x + 1] || !c[x - w] || !c[x + w]))
                    c[x] = 2;
    }
    return last.cells;
}

// Fills the shape with `fill` and darkens its rim to the outline (`outline` times the fill).
// The shape fills the w x h box whose top-left pixel is (x0, y0), inside the picture.
void paint_shape_in(Image& img, int x0, int y0, int w, int h, Shape shape, Rgba fill,
                    double outline) {
    const std::vector<uint8_t>& mask = shape_mask(shape, w, h);
    const Rgba edge = shade(fill, outline);
    for (int y = 0; y < h; ++y) {
        const uint8_t* cells = mask.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        Rgba* row = img.row(y0 + y) + x0;
        for (int x = 0; x < w; ++x)
            if (cells[x]) row[x] = cells[x] == 2 ? edge : fill;
    }
}

void paint_shape(Image& img, Shape shape, Rgba fill, double outline = kOutlineShade) {
    paint_shape_in(img, 0, 0, img.width(), img.height(), shape, fill, outline);
}

// A light dot on a circle round the centre, its angle given by the frame, so that an animated
// sprite visibly runs through its frames.
void paint_frame_dot(Image& img, int sub, int frames, Rgba fill) {
    int w = img.width(), h = img.height();
    double a = 2 * kPi * sub / frames;
    double cx = w / 2.0 + std::cos(a) * w * 0.25, cy = h / 2.0 - std::sin(a) * h * 0.25;
    double r = std::max(1.0, std::min(w, h) / 8.0);
    Rgba dot = lighten(fill, 0.7);
    // Only the pixels of the dot's box can lie in it.
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - r - 0.5))),
              x1 = std::min(w - 1, static_cast<int>(std::ceil(cx + r)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - r - 0.5))),
              y1 = std::min(h - 1, static_cast<int>(std::ceil(cy + r)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r && img.at(x, y).a) img.at(x, y) = dot;
        }
}

void paint_tiles(Image& img, int number, int sub) {
    int w = img.width(), h = img.height();
    int block = std::max(1, std::min({kTileBlock, w, h}));
    Rgba base = colour_of(hash_of(number, sub));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int bx = x / block, by = y / block, ix = x % block, iy = y % block;
            // Each block varies a little in brightness, so a run of tiles reads as blocks.
            double k =
                0.85 + static_cast<double>(hash_of(number, sub, bx * 7919 + by) % 30) / 100.0;
            Rgba c = shade(base, k);
            if (block >= 4) {
                if (ix == 0 || iy == 0) c = lighten(c, 0.35);
                if (ix == block - 1 || iy == block - 1) c = shade(c, kOutlineShade);
            }
            img.at(x, y) = c;
        }
}

// A colour of a background or foreground layer: from its world's palette when the looks table
// gives the sprite one (the sky light at the top, darker below; bands darker the further in
// front they stand), else from a hash. `extra` says which: 1 the sky's top, 2 its bottom, 3 a
// band, 5 a side strip.
Rgba scene_colour(int number, int sub, int extra) {
    const SpriteLook* look = sprite_look(number);
    if (!look || look->family != Family::Backdrop) return colour_of(hash_of(number, sub, extra));
    const double jitter =
        static_cast<double>(hash_of(number, sub, extra) % 11) / 100.0; // layers differ a little
    switch (extra) {
    case 1:
        return lighten(look->colour, 0.55 + jitter);
    case 2:
        return lighten(look->colour, 0.3 + jitter);
    default:
        return shade(lighten(look->colour, 0.25),
                     std::max(0.35, 0.95 - 0.12 * std::max(0, sub - 1) - jitter));
    }
}

void paint_background(Image& img, int number, int sub) {
    int w = img.width(), h = img.height();
    // An even number of bands across the width, so that copies side by side join without a seam.
    const double band =
        static_cast<double>(w) / (2 * std::max(1L, std::lround(w / (2.0 * kBackgroundBand))));
    Rgba top = scene_colour(number, sub, 1), bottom = shade(scene_colour(number, sub, 2), 0.6);
    // Whether the diagonal x + y lies in a lighter band, worked out once a diagonal.
    std::vector<uint8_t> lighter(static_cast<size_t>(w + h));
    for (int d = 0; d < w + h; ++d)
        lighter[static_cast<size_t>(d)] = static_cast<int>(std::floor(d / band)) % 2;
    for (int y = 0; y < h; ++y) {
        double t = h > 1 ? static_cast<double>(y) / (h - 1) : 0;
        Rgba c{static_cast<uint8_t>(std::lround(top.r + (bottom.r - top.r) * t)),
               static_cast<uint8_t>(std::lround(top.g + (bottom.g - top.g) * t)),
               static_cast<uint8_t>(std::lround(top.b + (bottom.b - top.b) * t)), 255};
        const Rgba light = lighten(c, 0.08);
        Rgba* row = img.row(y);
        for (int x = 0; x < w; ++x)
            row[x] = lighter[static_cast<size_t>(x + y)] ? light : c;
    }
}

// A hilly silhouette along the bottom of the frame: each column is filled from the bottom up to a
// height between `low` and `high` (fractions of the frame height), in the given colour darkening
// downwards. The rest stays transparent, so that layers drawn behind show through.
void paint_band(Image& img, int number, int sub, double low, double high) {
    int w = img.width(), h = img.height();
    Rgba c = scene_colour(number, sub, 3);
    uint64_t hs = hash_of(number, sub, 4);
    double p1 = 1 + static_cast<double>(hs % 3), p2 = 3 + static_cast<double>((hs >> 8) % 4);
    double phase = static_cast<double>((hs >> 16) % 628) / 100.0;
    // A column's colours depend only on its top, and neighbouring columns mostly share it: each
    // top's column, from the top down to the bottom, is worked out once.
    std::map<int, std::vector<Rgba>> columns;
    auto band_column = [&](int top) -> const std::vector<Rgba>& {
        auto [it, added] = columns.try_emplace(top);
        if (added)
            for (int y = top; y < h; ++y) {
                double t = static_cast<double>(y - top) / std::max(1, h - top);
                it->second.push_back(y == top ? lighten(c, 0.3) : shade(c, 1 - 0.4 * t));
            }
        return it->second;
    };
    for (int x = 0; x < w; ++x) {
        double u = w > 1 ? static_cast<double>(x) / w : 0;
        // Whole periods across the width, so that copies side by side join without a step.
        double wave = 0.5 + 0.3 * std::sin(2 * kPi * p1 * u + phase) +
                      0.2 * std::sin(2 * kPi * p2 * u + 2 * phase);
        int top = h - static_cast<int>(std::lround(h * (low + (high - low) * wave)));
        const std::vector<Rgba>& colours = band_column(top);
        for (int y = std::max(0, top); y < h; ++y)
            img.at(x, y) = colours[static_cast<size_t>(y - top)];
    }
}

// Jungle shapes for a world whose backdrop look is "jungle", each of them whole periods or evenly
// spaced across the width so that copies side by side join without a seam: `trunks` tree trunks
// from the bottom up into crowns of leaves, and the canopy hanging from the top with vines.
// Everything in the world's colour, paler the further back (`depth` 0 at the back .. 1 in front).
void paint_trunks(Image& img, int number, int sub, double depth, bool canopy) {
    const int w = img.width(), h = img.height();
    const Rgba leaf = shade(scene_colour(number, sub, 3), 0.75 + 0.25 * (1 - depth));
    // Bark: brown taken half-way to the leaves (more so further back), so that no trunk stands
    // out like a pole to climb.
    const Rgba brown{110, 80, 50, 255};
    const double k = 0.6 - 0.2 * depth;
    const Rgba bark{static_cast<uint8_t>(std::lround(brown.r + (leaf.r - brown.r) * k)),
                    static_cast<uint8_t>(std::lround(brown.g + (leaf.g - brown.g) * k)),
                    static_cast<uint8_t>(std::lround(brown.b + (leaf.b - brown.b) * k)), 255};
    const Rgba bark_edge = shade(bark, 0.75), lit_leaf = lighten(leaf, 0.12);
    const uint64_t hs = hash_of(number, sub, 6);
    const int n = std::max(2, static_cast<int>(std::lround(w / (90.0 - 30 * depth))));
    for (int k = 0; k < n; ++k) {
        const uint64_t hk = mix(hs + static_cast<uint64_t>(k));
        const double cx = (k + 0.5 + (static_cast<double>(hk % 41) - 20) / 100.0) * w / n;
        const double half = 3 + 3 * depth + static_cast<double>((hk >> 8) % 3);
        const double crown_y = h * (0.3 + static_cast<double>((hk >> 16) % 20) / 100.0);
        const double crown_r = 14 + 10 * depth + static_cast<double>((hk >> 24) % 8);
        for (int y = static_cast<int>(crown_y); y < h; ++y) // the trunk, widening at its foot
            for (int x = static_cast<int>(cx - half - 4); x <= static_cast<int>(cx + half + 4);
                 ++x) {
                const double spread = half + std::max(0.0, (y - (h - 12.0)) / 3);
                if (x < 0 || x >= w || std::fabs(x + 0.5 - cx) > spread) continue;
                img.at(x, y) = std::fabs(x + 0.5 - cx) > spread - 1.5 ? bark_edge : bark;
            }
        for (int lobe = 0; lobe < 3; ++lobe) { // the crown: three overlapping discs of leaves
            const double lx = cx + (lobe - 1) * crown_r * 0.8,
                         ly = crown_y - (lobe == 1 ? crown_r * 0.5 : 0);
            for (int y = std::max(0, static_cast<int>(ly - crown_r));
                 y < std::min(h, static_cast<int>(ly + crown_r + 1)); ++y)
                for (int x = static_cast<int>(lx - crown_r); x <= static_cast<int>(lx + crown_r);
                     ++x) {
                    const double dx = x + 0.5 - lx, dy = y + 0.5 - ly;
                    if (dx * dx + dy * dy > crown_r * crown_r) continue;
                    const int xx =
                        ((x % w) + w) % w; // a crown over the edge goes on at the other side
                    img.at(xx, y) = dy < -crown_r * 0.4 && dx < 0 ? lit_leaf : leaf;
                }
        }
    }
    if (!canopy) return;
    const Rgba top = shade(leaf, 0.85), rim = shade(top, 0.8), vine = shade(top, 0.9);
    const double p = 1 + static_cast<double>(hs % 3), q = 5 + static_cast<double>((hs >> 8) % 4);
    for (int x = 0; x < w; ++x) {
        const double u = static_cast<double>(x) / w;
        const int edge = static_cast<int>(h * (0.1 + 0.05 * std::sin(2 * kPi * p * u) +
                                               0.04 * std::fabs(std::sin(2 * kPi * q * u))));
        for (int y = 0; y < std::min(h, edge); ++y)
            img.at(x, y) = y == edge - 1 ? rim : top;
        // Vines: thin and evenly spaced, hanging from the canopy.
        const int vines = 2 * std::max(1, static_cast<int>(std::lround(w / 110.0)));
        const double t = u * vines;
        if (std::fabs(t - std::floor(t) - 0.5) * w / vines < 1.0) {
            const int len =
                edge + static_cast<int>(h * (0.15 + 0.1 * std::sin(std::floor(t) * 2.3)));
            for (int y = edge; y < std::min(h, len); ++y)
                img.at(x, y) = vine;
        }
    }
}

// A strip down one side of a tall frame (the left, or the right for odd subimages of a narrow
// one), its inner edge wavy and whole periods down the height.
void paint_side_strip(Image& img, int number, int sub) {
    int w = img.width(), h = img.height();
    Rgba c = scene_colour(number, sub, 5);
    bool right = w <= 32 && sub % 2 == 1;
    // A row's colours depend only on its reach: each reach's row is worked out once.
    std::map<int, std::vector<Rgba>> rows;
    for (int y = 0; y < h; ++y) {
        double v = static_cast<double>(y) / h;
        double reach =
            w * (0.55 + 0.15 * std::sin(2 * kPi * 3 * v) + 0.1 * std::sin(2 * kPi * 7 * v));
        int n = w == 1 ? 1 : static_cast<int>(std::lround(reach));
        auto [it, added] = rows.try_emplace(n);
        if (added)
            for (int i = 0; i < std::min(n, w); ++i)
                it->second.push_back(i == n - 1 ? lighten(c, 0.3)
                                                : shade(c, 1 - 0.3 * i / std::max(1, n)));
        for (int i = 0; i < std::min(n, w); ++i)
            img.at(right ? w - 1 - i : i, y) = it->second[static_cast<size_t>(i)];
    }
}

// White, opaque at the origin and fading to nothing at the frame's edge (a dimension of one pixel
// does not count, so a one-pixel-wide frame fades along its height only).
void paint_light(Image& img, int xorig, int yorig) {
    int w = img.width(), h = img.height();
    double rx = std::max(xorig, w - xorig), ry = std::max(yorig, h - yorig);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double nx = w > 1 ? (x + 0.5 - xorig) / std::max(1.0, rx) : 0;
            double ny = h > 1 ? (y + 0.5 - yorig) / std::max(1.0, ry) : 0;
            double d = std::min(1.0, std::sqrt(nx * nx + ny * ny));
            double a = std::clamp(1 - d * d * (3 - 2 * d), 0.0, 1.0); // smooth fall-off
            img.at(x, y) = {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))};
        }
}

// The first rows of a palette sheet: white, then seventeen bright colours far apart from each
// other, so that texts drawn in them read well on a dark panel and can be told apart. Row 4, the
// names in the menus' lists and the title's outside link, is pale, so that such a row does not
// look like the highlighted one. Further rows step round the hue circle.
constexpr Rgba kPaletteRows[] = {
    {255, 255, 255, 255}, {255, 96, 96, 255},   {255, 170, 64, 255},  {255, 236, 80, 255},
    {200, 190, 230, 255}, {64, 216, 96, 255},   {64, 224, 208, 255},  {96, 200, 255, 255},
    {120, 136, 255, 255}, {184, 120, 255, 255}, {255, 112, 232, 255}, {255, 176, 200, 255},
    {224, 224, 224, 255}, {216, 176, 120, 255}, {200, 64, 255, 255},  {255, 64, 160, 255},
    {160, 255, 200, 255}, {255, 208, 144, 255},
};

void paint_palette(Image& img) {
    int w = img.width(), h = img.height();
    constexpr int kFixed = static_cast<int>(std::size(kPaletteRows));
    for (int y = 0; y < h; ++y) {
        Rgba row = y < kFixed ? kPaletteRows[y] : rgba_from_hsv((y - 1) * 53 % 256, 200, 255);
        for (int x = 0; x < w; ++x)
            img.at(x, y) = shade(row, static_cast<double>(x + 1) / w);
    }
}

// What a part is of its figure. A head shows eyes (a boss's frowns and shows teeth) and wears its
// kind's headwear; a wing is a see-through membrane with a vein; a hand in a box shape is a fist
// with its knuckles; an eye is a white with its pupil looking right (a figure whose eyes move on
// their own, as they roll when it is dizzy); the other roles keep their shape as given and name
// the part for the reader.
enum class Role {
    None,
    Head,
    Boss,
    Eye,
    Body,
    UpperArm,
    LowerArm,
    Hand,
    Leg,
    Foot,
    Tail,
    Wing,
    Weapon,
    Prop
};

struct PartLook {
    int first, last, sub_first, sub_last;
    Shape shape;
    int width, height;
    int dx, dy;                                    // the shape's centre from the subimage's origin
    enum class Paint { Given, Own, Family } paint; // `colour`, the sheet's own or its family's
    Rgba colour;
    Role role;
    Features features; // what the part wears (feature_art.h)
};

std::vector<PartLook>& part_looks() {
    static std::vector<PartLook> looks;
    return looks;
}

const PartLook* part_look(int spr, int sub) {
    for (const auto& l : part_looks())
        if (spr >= l.first && spr <= l.last && sub >= l.sub_first && sub <= l.sub_last) return &l;
    return nullptr;
}

bool head(Role r) {
    return r == Role::Head || r == Role::Boss;
}

constexpr Rgba kPupil{24, 16, 30, 255};

// Whether the sheet is a creature's (an enemy or a boss): its parts get a dark outline.
bool creature_sheet(const SpriteLook* family) {
    return family && (family->family == Family::Enemy || family->family == Family::Boss);
}

// What a head wears of its kind's features (the rest belong to the body).
constexpr Features kHeadFeatures = [] {
    Features f = 0;
    for (Feature x : {Feature::Bandana, Feature::Horns, Feature::Ears, Feature::Hat,
                      Feature::JesterHat, Feature::Tricorn, Feature::Crest, Feature::Helmet,
                      Feature::Hair, Feature::Crown, Feature::Antenna, Feature::Nose,
                      Feature::Fangs, Feature::Beard, Feature::Visor, Feature::OneEye})
        f |= 1u << static_cast<int>(x);
    return f;
}();

// The look's shape in a box of its size centred at its offset from the origin, inside the frame,
// with what its role asks for (a face, a wing's membrane, a fist's knuckles) and the features it
// wears: its own, and on a head those of its kind's head (a hoplite's helmet and crest). What
// stands out of the part (a hat, wings) goes in the subimage round it; where the subimage leaves no
// room above, the part shrinks to make it. `img` is the subimage's new, clear picture.
void paint_part_look(Image& img, const SpriteInfo& info, const PartLook& look) {
    const int w = std::min(look.width, img.width()), h = std::min(look.height, img.height());
    const int x0 = std::clamp(info.xorig + look.dx - w / 2, 0, img.width() - w);
    const int y0 = std::clamp(info.yorig + look.dy - h / 2, 0, img.height() - h);
    const SpriteLook* family = sprite_look(info.number);
    Rgba fill = look.colour;
    if (look.paint == PartLook::Paint::Own || (look.paint == PartLook::Paint::Family && !family))
        fill = colour_of(hash_of(info.number, -2));
    else if (look.paint == PartLook::Paint::Family)
        fill = family->colour;
    const double outline = creature_sheet(family) ? kCreatureOutline : kOutlineShade;
    const Features features =
        look.features | (head(look.role) && family ? family->features & kHeadFeatures : 0);
    if (look.role == Role::Eye) { // the white in its shape, the pupil towards the front
        paint_shape_in(img, x0, y0, w, h, look.shape, fill, outline);
        const double cx = x0 + w * 0.62, cy = y0 + h * 0.55, rx = std::max(1.0, w * 0.28),
                     ry = std::max(1.0, h * 0.3);
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
                if (u * u + v * v <= 1 && img.at(x, y).a) img.at(x, y) = kPupil;
            }
        return;
    }
    if (!head(look.role) && look.role != Role::Wing && look.role != Role::Hand &&
        !features) { // the opaque shape goes straight onto the clear picture
        paint_shape_in(img, x0, y0, w, h, look.shape, fill, outline);
        return;
    }
    // The room round the part that its features may take, inside the subimage.
    // Wings spread as wide as the subimage lets them; the rest stays close round the part.
    const double gx = std::min(x0, img.width() - x0 - w) * 1.0,
                 up = std::min(static_cast<double>(y0), h * 0.6);
    const double side = has(features, Feature::Wings) ? gx : std::min(gx, w * 0.3);
    PaintBox frame{x0 - side, y0 - up, w + 2 * side,
                   std::min(static_cast<double>(img.height()), y0 + h * 1.3) - (y0 - up)};
    PaintBox body{static_cast<double>(x0), static_cast<double>(y0), static_cast<double>(w),
                  static_cast<double>(h)};
    if (up < h * 0.3 && body_room(body, features).h < h) {
        frame = body;
        body = body_room(body, features);
    }
    paint_features_behind(img, frame, body, features, fill, 0, 1);
    // The part and its face are painted on a picture of the part's own, which clips the face to
    // the part's box.
    const int bx = static_cast<int>(std::lround(body.x)),
              by = static_cast<int>(std::lround(body.y));
    Image part(std::max(1, static_cast<int>(std::lround(body.w))),
               std::max(1, static_cast<int>(std::lround(body.h))));
    paint_shape(part, look.shape, fill, outline);
    // A part's subimage is chosen by pose, not by time, so its eyes never blink.
    if (head(look.role))
        paint_face(part, 0, 0, part.width(), part.height(), look.role == Role::Boss, 0, features);
    if (look.role == Role::Wing) { // see-through, lighter, a vein from its root along the middle
        // A pair of wings (twin) seen from above has the body between them, down the middle.
        const bool pair = look.shape == Shape::Twin;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x) {
                Rgba& p = part.at(x, y);
                if (!p.a) continue;
                const bool vein =
                    pair ? std::abs(x - part.width() / 2) <= std::max(1, part.width() / 14)
                         : std::abs(y - part.height() / 2) <= std::max(0, part.height() / 12);
                p = vein ? shade(fill, 0.6) : lighten(p, 0.35);
                p.a = vein ? 255 : 190;
            }
    } else if (look.role == Role::Hand &&
               look.shape == Shape::RoundedBox) { // a fist: knuckle lines across its front
        for (int k = 1; k < 4; ++k)
            for (int y = part.height() / 5; y < part.height() / 2; ++y) {
                Rgba& p = part.at(part.width() * k / 4, y);
                if (p.a) p = shade(fill, 0.45);
            }
    }
    for (int y = 0; y < part.height() && by + y < img.height(); ++y) {
        const Rgba* from = std::as_const(part).row(y);
        Rgba* to = img.row(by + y) + bx;
        for (int x = 0; x < part.width() && bx + x < img.width(); ++x)
            if (from[x].a) to[x] = from[x];
    }
    paint_features_on(img, frame, body, features, fill, 0);
    paint_features_front(img, frame, body, features, fill);
}

struct Art {
    ArtKind kind = ArtKind::Shape;
    bool installed = false; // pictures set from outside; kept whatever the table says
    int width = 0, height = 0, frames = 0;
    uint64_t used = 0; // the room of use in which a picture was last drawn or made
    std::vector<std::unique_ptr<Image>> images; // made on first use of each subimage
    std::function<Image(int)> maker; // of pictures set from outside, when they are made on use
};

// The rooms of use begun: the current one's number.
uint64_t& current_room() {
    static uint64_t room = 0;
    return room;
}

// The bytes of the pixels of the pictures made of a sprite.
size_t made_bytes(const Art& art) {
    if (art.installed) return 0;
    size_t bytes = 0;
    for (const auto& img : art.images)
        if (img)
            bytes += static_cast<size_t>(img->width()) * static_cast<size_t>(img->height()) *
                     sizeof(Rgba);
    return bytes;
}

// By sprite number, as the sprite table: every sprite drawn looks its pictures up here.
NumberedStore<Art>& arts() {
    static NumberedStore<Art> table;
    return table;
}

// The pictures of sprite `spr` (not negative), made empty on its first use.
inline Art& art_of(int spr) {
    return arts().at(spr);
}

// Forgets every made picture but those set from outside: they are made again on their next use.
void forget_made_pictures() {
    arts().for_each([](Art& art) {
        if (!art.installed) art.images.clear();
    });
}

} // namespace

Image make_placeholder(const SpriteInfo& info, ArtKind kind, int sub) {
    if (const Image* drawn = sprite_strip_frame(info, sub)) return *drawn; // an artist's picture
    int w = std::max(1, info.width), h = std::max(1, info.height),
        frames = std::max(1, info.frames);
    Image img(w, h);
    if (paint_scene_picture(img, info, sub)) return img; // a story picture
    switch (kind) {
    case ArtKind::Shape: {
        if (const PartLook* look = part_look(info.number, sub)) { // a sprite with a set look
            paint_part_look(img, info, *look);
            break;
        }
        if (const SpriteLook* look = sprite_look(info.number)) { // a sprite of a family
            paint_family_look(img, info, *look, sub);
            break;
        }
        static constexpr Shape shapes[] = {Shape::Ellipse, Shape::RoundedBox, Shape::Diamond,
                                           Shape::Triangle};
        Rgba fill = colour_of(hash_of(info.number, sub));
        paint_shape(img, shapes[hash_of(info.number, -1) % 4], fill);
        if (frames > 1) paint_frame_dot(img, sub, frames, fill);
        break;
    }
    case ArtKind::PartSheet: {
        if (const PartLook* look = part_look(info.number, sub)) {
            paint_part_look(img, info, *look);
            break;
        }
        static constexpr Shape shapes[] = {Shape::Ellipse, Shape::RoundedBox, Shape::Triangle,
                                           Shape::Capsule};
        // A figure of a family: a creature's parts keep its colour; any other thing's parts each
        // show the family look in its usual state, so a cage's parts read as cage.
        const SpriteLook* family = sprite_look(info.number);
        if (family && family->family != Family::Enemy && family->family != Family::Boss) {
            paint_family_look(img, info, *family, 0);
            break;
        }
        paint_shape(img, shapes[sub % 4],
                    family ? family_part_colour(*family, sub)
                           : colour_of(hash_of(info.number, sub)),
                    creature_sheet(family) ? kCreatureOutline : kOutlineShade);
        break;
    }
    case ArtKind::Tiles:
        paint_tiles(img, info.number, sub);
        break;
    case ArtKind::Background: {
        if (paint_backdrop_layer(img, info, sub)) break; // a world's layer with its motifs
        // The first subimage is the sky at the back; the others are layers in front of it. In a
        // jungle the sky holds pale hills, trees and the canopy; of the layers in front the first
        // is hills, the second trees and the others low bushes.
        const SpriteLook* world = sprite_look(info.number);
        const bool jungle = world && world->family == Family::Backdrop && world->shape == "jungle";
        if (sub == 0) {
            paint_background(img, info.number, sub);
            if (jungle) {
                paint_band(img, info.number, 1, 0.2, 0.4);
                paint_trunks(img, info.number, sub, 0, true);
            }
        } else if (jungle && sub == 2) {
            paint_trunks(img, info.number, sub, 0.5, false);
        } else if (jungle && sub > 2) {
            paint_band(img, info.number, sub, 0.08, 0.2);
        } else {
            paint_band(img, info.number, sub, std::max(0.2, 0.55 - 0.1 * (sub - 1)),
                       std::max(0.35, 0.8 - 0.1 * (sub - 1)));
        }
        break;
    }
    case ArtKind::Backdrop: {
        if (paint_backdrop_layer(img, info, sub)) break;
        paint_background(img, info.number, sub);
        const SpriteLook* world = sprite_look(info.number);
        if (world && world->family == Family::Backdrop && world->shape == "jungle") {
            paint_band(img, info.number, 1, 0.2, 0.4);
            paint_trunks(img, info.number, sub, 0, true);
        }
        break;
    }
    case ArtKind::Foreground:
        if (paint_backdrop_layer(img, info, sub)) break;
        if (w < h)
            paint_side_strip(img, info.number, sub);
        else
            paint_band(img, info.number, sub, 0.78, 0.95);
        break;
    case ArtKind::Light:
        paint_light(img, info.xorig, info.yorig);
        break;
    case ArtKind::Palette:
        paint_palette(img);
        break;
    case ArtKind::Terrain:
        paint_terrain_tiles(img, info, sub);
        break;
    case ArtKind::Caps:
        paint_terrain_caps(img, info, sub);
        break;
    }
    paint_sprite_words(img, info, sub);
    return img;
}

bool part_look_is_head(int spr, int sub) {
    const PartLook* look = part_look(spr, sub);
    return look && head(look->role);
}

bool load_part_looks(const std::string& path, std::string& error) {
    std::vector<TableRow> rows;
    const int last_sprite = kSpriteNumberLimit - 1, last_frame = kSpriteFrameLimit - 1,
              size = kSpriteSizeLimit;
    bool ok = read_table_file(
        path,
        {whole_column("first", 0, last_sprite), whole_column("last", 0, last_sprite),
         whole_column("sub_first", 0, last_frame), whole_column("sub_last", 0, last_frame), "shape",
         whole_column("width", 1, size), whole_column("height", 1, size),
         whole_column("dx", -size, size), whole_column("dy", -size, size), "colour", "role",
         "features"},
        rows, error, 1);
    static const std::pair<const char*, Shape> shapes[] = {
        {"ellipse", Shape::Ellipse}, {"box", Shape::RoundedBox},      {"triangle", Shape::Triangle},
        {"capsule", Shape::Capsule}, {"diamond", Shape::Diamond},     {"twin", Shape::Twin},
        {"slash", Shape::Slash},     {"backslash", Shape::Backslash}, {"coil", Shape::Coil}};
    static const std::pair<const char*, Role> roles[] = {{"-", Role::None},
                                                         {"eyes", Role::Head},
                                                         {"head", Role::Head},
                                                         {"boss", Role::Boss},
                                                         {"eye", Role::Eye},
                                                         {"body", Role::Body},
                                                         {"upper_arm", Role::UpperArm},
                                                         {"lower_arm", Role::LowerArm},
                                                         {"hand", Role::Hand},
                                                         {"leg", Role::Leg},
                                                         {"foot", Role::Foot},
                                                         {"tail", Role::Tail},
                                                         {"wing", Role::Wing},
                                                         {"weapon", Role::Weapon},
                                                         {"prop", Role::Prop}};
    part_looks().clear();
    for (const auto& r : rows) {
        PartLook l{};
        l.first = r.whole(0);
        l.last = r.whole(1);
        l.sub_first = r.whole(2);
        l.sub_last = r.whole(3);
        l.width = r.whole(5);
        l.height = r.whole(6);
        l.dx = r.whole(7);
        l.dy = r.whole(8);
        bool good = true;
        bool shape_found = false, role_found = false;
        for (auto& [name, shape] : shapes)
            if (r.cells[4] == name) {
                l.shape = shape;
                shape_found = true;
            }
        for (auto& [name, role] : roles)
            if (r.cells[10] == name) {
                l.role = role;
                role_found = true;
            }
        const std::string& c = r.cells[9];
        l.paint = c == "own"      ? PartLook::Paint::Own
                  : c == "family" ? PartLook::Paint::Family
                                  : PartLook::Paint::Given;
        if (l.paint == PartLook::Paint::Given) {
            unsigned v = 0;
            good =
                good && c.size() == 7 && c[0] == '#' && std::sscanf(c.c_str() + 1, "%6x", &v) == 1;
            l.colour = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                        static_cast<uint8_t>(v), 255};
        }
        if (!parse_features(r.cells[11], l.features)) {
            add_table_error(error, path, r.line,
                            std::string("expected features from: ") + feature_names());
            ok = false;
            continue;
        }
        if (!good || !shape_found || !role_found) {
            add_table_error(error, path, r.line,
                            "expected numbers, a shape (ellipse, box, triangle, capsule, "
                            "diamond, twin, slash, backslash, coil), sizes above 0, a colour "
                            "#RRGGBB, own or family "
                            "and a role (-, head or eyes, boss, eye, body, upper_arm, lower_arm, "
                            "hand, leg, foot, tail, wing, weapon, prop)");
            ok = false;
            continue;
        }
        part_looks().push_back(l);
    }
    forget_made_pictures(); // made again with the looks
    return ok;
}

bool load_family_looks(const std::string& path, std::string& error) {
    const bool ok = load_sprite_looks(path, error);
    forget_made_pictures(); // made again with the looks
    return ok;
}

void sprite_set_art_kind(int spr, ArtKind kind) {
    if (spr < 0) return; // no sprite has that number
    Art& art = art_of(spr);
    if (art.kind != kind && !art.installed) art.images.clear();
    art.kind = kind;
}

ArtKind sprite_art_kind(int spr) {
    const Art* art = arts().find(spr);
    return art ? art->kind : ArtKind::Shape;
}

bool art_kind_from_name(const std::string& name, ArtKind& out) {
    static const std::pair<const char*, ArtKind> names[] = {
        {"shape", ArtKind::Shape},       {"part", ArtKind::PartSheet},
        {"tiles", ArtKind::Tiles},       {"background", ArtKind::Background},
        {"backdrop", ArtKind::Backdrop}, {"foreground", ArtKind::Foreground},
        {"light", ArtKind::Light},       {"palette", ArtKind::Palette}};
    for (const auto& [n, k] : names)
        if (name == n) {
            out = k;
            return true;
        }
    return false;
}

namespace {

// The made pictures of `spr` as its table entry `info` wants them: pictures of another size or
// frame count forgotten, a slot for each frame.
void fit_to_table(Art& art, const SpriteInfo& info) {
    const int frames = std::max(1, info.frames);
    if (art.width != info.width || art.height != info.height || art.frames != frames ||
        art.images.size() != static_cast<size_t>(frames)) {
        art.width = info.width;
        art.height = info.height;
        art.frames = frames;
        art.images.clear();
        art.images.resize(static_cast<size_t>(frames));
    }
}

// Makes the picture of frame `sub` in its slot, its row runs found.
void make_into(std::unique_ptr<Image>& slot, const SpriteInfo& info, ArtKind kind, int sub) {
    slot = std::make_unique<Image>(make_placeholder(info, kind, sub));
    slot->find_runs_now();
}

// While a room is being entered, the pictures asked to be made are gathered here and made
// together once its room start has run, the larger ones on other threads.
struct Gathered {
    bool on = false;
    std::vector<std::pair<int, int>> frames; // sprite and subimage
    // Pictures being made aside: the sprites, what was made for them, and the thread making it.
    struct Aside {
        std::vector<int> sprites;
        std::vector<std::vector<Image>> made;
        std::jthread thread;
    };
    std::vector<std::unique_ptr<Aside>> aside;
};

Gathered& gathered() {
    static Gathered g;
    return g;
}

bool& making_ahead() {
    static bool on = true;
    return on;
}

// Makes frame `sub` (already within the frames) now, or gathers it while a room is entered.
void make_or_gather(int spr, int sub) {
    if (!making_ahead()) return;
    if (gathered().on) {
        gathered().frames.emplace_back(spr, sub);
        return;
    }
    if (const Image* img = sprite_frame_image(spr, sub)) img->find_runs_now();
}

// Pictures that hold fewer pixels than this together are made on the calling thread alone: a
// thread costs more to start than they take.
constexpr long kWorthThreads = 1L << 16;

// A frame of at least this many pixels is a job of its own, so that a sprite of many large
// frames (a story's pictures) is shared out over the threads rather than made on one of them
// while the others wait; the smaller frames of a sprite share a job, and with it the shape mask
// kept from one frame to the next.
constexpr long kFrameAlone = 1L << 14;

} // namespace

const Image* sprite_frame_image(int spr, int sub) {
    const SpriteInfo* info = sprite_find(spr);
    if (!info) return nullptr;
    Art& art = art_of(spr);
    art.used = current_room();
    if (art.installed) {
        if (art.images.empty()) return nullptr;
        const size_t at = static_cast<size_t>(sub) % art.images.size();
        auto& slot = art.images[at];
        if (!slot && art.maker) slot = std::make_unique<Image>(art.maker(static_cast<int>(at)));
        return slot.get();
    }
    fit_to_table(art, *info);
    sub = std::clamp(sub, 0, art.frames - 1);
    auto& slot = art.images[static_cast<size_t>(sub)];
    if (!slot) slot = std::make_unique<Image>(make_placeholder(*info, art.kind, sub));
    return slot.get();
}

bool sprite_art_mark_used(int spr) {
    if (spr < 0) return false; // no sprite has that number
    Art& art = art_of(spr);
    art.used = current_room();
    return !art.installed;
}

void sprite_art_make(int spr) {
    const SpriteInfo* info = sprite_find(spr);
    if (!info) return;
    for (int sub = 0; sub < std::max(1, info->frames); ++sub)
        make_or_gather(spr, sub);
}

void sprite_art_make_shown(int spr, float image_index) {
    const SpriteInfo* info = sprite_find(spr);
    if (!info) return;
    const int frames = std::max(1, info->frames);
    const long pixels =
        static_cast<long>(std::max(1, info->width)) * std::max(1, info->height) * frames;
    if (info->kind != "animation state" || pixels <= kMadeAtOnce) {
        sprite_art_make(spr);
        return;
    }
    const double index =
        std::isfinite(image_index) ? std::clamp(static_cast<double>(image_index), -1e9, 1e9) : 0;
    sprite_art_make_frame(spr, static_cast<long long>(std::floor(index)));
}

void sprite_art_make_frame(int spr, long long sub) {
    const SpriteInfo* info = sprite_find(spr);
    if (!info) return;
    const long long frames = std::max(1, info->frames);
    make_or_gather(spr, static_cast<int>(((sub % frames) + frames) % frames));
}

bool sprite_frame_made(int spr, int sub) {
    const Art* art = arts().find(spr);
    return art && sub >= 0 && static_cast<size_t>(sub) < art->images.size() &&
           art->images[static_cast<size_t>(sub)];
}

void sprite_set_frame_images(int spr, std::vector<Image> frames) {
    if (spr < 0) return; // no sprite has that number
    Art& art = art_of(spr);
    art.installed = true;
    art.images.clear();
    art.maker = nullptr;
    for (auto& f : frames)
        art.images.push_back(std::make_unique<Image>(std::move(f)));
}

void sprite_set_frame_maker(int spr, int frames, std::function<Image(int sub)> make) {
    if (spr < 0) return; // no sprite has that number
    Art& art = art_of(spr);
    art.installed = true;
    art.images.clear();
    art.images.resize(static_cast<size_t>(std::max(frames, 0)));
    art.maker = std::move(make);
}

void sprite_art_clear() {
    arts().clear();
    gathered() = {}; // a picture still being made aside is waited for
}

void sprite_art_make_ahead(bool on) {
    making_ahead() = on;
}

void sprite_art_room_begins() {
    ++current_room();
    gathered().on = true;
}

namespace {

// Makes the gathered frames (sprite and subimage) not made yet, of sprites other than those
// `skipped` names.
void make_gathered(const std::vector<std::pair<int, int>>& frames,
                   const std::function<bool(int)>& skipped) {
    // One job a sprite (or a large frame, kFrameAlone): its frames made in order on one thread,
    // so that they share the shape mask kept from one frame to the next. The slots to fill, each
    // once, are set up here: the threads then touch only their own.
    struct Job {
        const SpriteInfo* info;
        ArtKind kind;
        std::vector<std::pair<std::unique_ptr<Image>*, int>> frames; // slot and subimage
        long pixels = 0;
    };
    std::vector<Job> jobs;
    std::map<int, size_t> job_of; // by sprite
    long pixels = 0;
    for (const auto& [spr, sub] : frames) {
        const SpriteInfo* info = sprite_find(spr);
        if (!info) continue;
        Art& art = art_of(spr);
        art.used = current_room();
        if (art.installed || skipped(spr)) continue;
        fit_to_table(art, *info);
        const int shown = std::clamp(sub, 0, art.frames - 1);
        auto& slot = art.images[static_cast<size_t>(shown)];
        if (slot) {
            slot->find_runs_now();
            continue;
        }
        // A frame asked for twice is made once: its slot holds an empty picture until then.
        slot = std::make_unique<Image>();
        const long n = static_cast<long>(std::max(1, info->width)) * std::max(1, info->height);
        size_t at = jobs.size();
        if (n < kFrameAlone) at = job_of.try_emplace(spr, jobs.size()).first->second;
        if (at == jobs.size()) jobs.push_back({info, art.kind, {}, 0});
        Job& job = jobs[at];
        job.frames.emplace_back(&slot, shown);
        job.pixels += n;
        pixels += n;
    }
    if (jobs.empty()) return;
    // The largest first, so that the threads finish near together.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Job& a, const Job& b) { return a.pixels > b.pixels; });
    // What the pictures read besides their own table entries is made before the threads start:
    // the built-in font's glyphs, which the words on pictures are laid from.
    font_get(0);
    // The jobs stand largest first: the helpers take the largest left and this thread the
    // smallest, so that the room change's own thread makes as few of the pixels as it can.
    share_jobs(jobs.size(), pixels < kWorthThreads ? 0 : picture_helpers(), [&jobs](size_t i) {
        std::sort(jobs[i].frames.begin(), jobs[i].frames.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
        for (auto& [slot, sub] : jobs[i].frames)
            make_into(*slot, *jobs[i].info, jobs[i].kind, sub);
    });
}

void put_aside(const std::vector<int>& sprites, std::vector<std::vector<Image>> made) {
    for (size_t i = 0; i < sprites.size() && i < made.size(); ++i)
        sprite_set_frame_images(sprites[i], std::move(made[i]));
}

} // namespace

void sprite_art_make_aside(std::vector<int> sprites,
                           std::function<std::vector<std::vector<Image>>()> make) {
    Gathered& g = gathered();
    if (g.on) {
        auto aside = std::make_unique<Gathered::Aside>();
        Gathered::Aside& a = *aside;
        try {
            // The rows' runs are found there too, so that the first frame that draws the
            // pictures does not look through them.
            a.thread = std::jthread([&a, make] {
                a.made = make();
                for (const std::vector<Image>& frames : a.made)
                    for (const Image& frame : frames)
                        frame.find_runs_now();
            });
            a.sprites = std::move(sprites);
            g.aside.push_back(std::move(aside));
            return;
        } catch (const std::system_error&) {
            // No thread to be had: made here.
        }
    }
    put_aside(sprites, make());
}

void sprite_art_room_made() {
    Gathered& g = gathered();
    g.on = false;
    // What is being made aside is put in place once the room's other pictures are made: its
    // sprites are left to it meanwhile.
    std::vector<std::unique_ptr<Gathered::Aside>> aside = std::move(g.aside);
    g.aside.clear();
    make_gathered(g.frames, [&aside](int spr) {
        return std::any_of(aside.begin(), aside.end(), [spr](const auto& a) {
            return std::find(a->sprites.begin(), a->sprites.end(), spr) != a->sprites.end();
        });
    });
    g.frames.clear();
    for (auto& a : aside) {
        a->thread.join();
        put_aside(a->sprites, std::move(a->made));
    }
}

void sprite_art_keep_within(size_t bytes) {
    std::vector<std::pair<uint64_t, Art*>> behind; // last use, sprite
    size_t held = 0;
    arts().for_each([&](Art& art) {
        if (art.used != current_room() && !art.installed && !art.images.empty()) {
            behind.emplace_back(art.used, &art);
            held += made_bytes(art);
        }
    });
    if (held <= bytes) return;
    std::stable_sort(behind.begin(), behind.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [used, art] : behind) {
        if (held <= bytes) break;
        held -= made_bytes(*art);
        art->images.clear();
    }
#if defined(__GLIBC__)
    // The allocator keeps freed pictures' pages for later allocations unless told to give back
    // what is free: without this the process's size would stay at its largest room's.
    malloc_trim(0);
#endif
}

PictureBytes sprite_art_bytes() {
    PictureBytes b;
    arts().for_each([&](const Art& art) {
        const size_t n = made_bytes(art);
        b.all += n;
        if (art.used != current_room()) b.left_behind += n;
    });
    return b;
}

} // namespace kv
