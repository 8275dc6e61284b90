#include "art/layer_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "art/backdrop_art.h"
#include "engine/art/family_art.h"
#include "engine/art/paint.h"
#include "engine/art/scene_art.h"
#include "engine/art/shape_art.h"

namespace kv {

namespace {

using namespace art;

constexpr int kBackgroundBand = 32; // about the width of the diagonal bands of a background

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

// Forest shapes for a world of the forest painter, each of them whole periods or evenly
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

} // namespace

void paint_plain_background(Image& img, const SpriteInfo& info, int sub) {
    // The first subimage is the sky at the back; the others are layers in front of it. In a
    // forest the sky holds pale hills, trees and the canopy; of the layers in front the first
    // is hills, the second trees and the others low bushes.
    const bool forest = backdrop_is_forest(info.number);
    if (sub == 0) {
        paint_background(img, info.number, sub);
        if (forest) {
            paint_band(img, info.number, 1, 0.2, 0.4);
            paint_trunks(img, info.number, sub, 0, true);
        }
    } else if (forest && sub == 2) {
        paint_trunks(img, info.number, sub, 0.5, false);
    } else if (forest && sub > 2) {
        paint_band(img, info.number, sub, 0.08, 0.2);
    } else {
        paint_band(img, info.number, sub, std::max(0.2, 0.55 - 0.1 * (sub - 1)),
                   std::max(0.35, 0.8 - 0.1 * (sub - 1)));
    }
}

void paint_plain_backdrop(Image& img, const SpriteInfo& info, int sub) {
    paint_background(img, info.number, sub);
    if (backdrop_is_forest(info.number)) {
        paint_band(img, info.number, 1, 0.2, 0.4);
        paint_trunks(img, info.number, sub, 0, true);
    }
}

void paint_plain_foreground(Image& img, const SpriteInfo& info, int sub) {
    if (img.width() < img.height())
        paint_side_strip(img, info.number, sub);
    else
        paint_band(img, info.number, sub, 0.78, 0.95);
}

namespace {

// A world's layer with its motifs (backdrop_art.h), or the plain look.
void paint_layer(Image& img, const SpriteInfo& info, ArtKind kind, int sub) {
    if (paint_backdrop_layer(img, info, sub)) return;
    if (kind == ArtKind::Background)
        paint_plain_background(img, info, sub);
    else if (kind == ArtKind::Backdrop)
        paint_plain_backdrop(img, info, sub);
    else
        paint_plain_foreground(img, info, sub);
}

const LayerRegistration kLayers(paint_layer);

} // namespace

} // namespace kv
