#include "art/backdrop_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "art/backdrop_paint.h"
#include "engine/art/family_shapes.h"
#include "engine/art/paint.h"
#include "engine/readers/table_file.h"

namespace kv {

namespace {

using namespace backdrop;

// What a layer is for, as the background and foreground sets draw it: the opaque back of a set
// (sky), a set's only layer or a fixed picture (scene), see-through layers in front, the nearer
// the lower and darker (far, mid, near), an opaque picture tiled both ways (wall), a see-through
// overlay (veil), the foreground's row along the screen's bottom (front), its columns down the
// sides (side) and its pieces framing a stage (pair).
enum class Role { Sky, Scene, Far, Mid, Near, Wall, Veil, Front, Side, Pair };

struct LayerRow {
    int sprite, sub;
    Role role;
    std::string motif; // "-": the sprite's backdrop look's
    int shown = 0;     // a front row: how many of its rows show above the screen's bottom (0: all)
};

std::vector<LayerRow>& layer_rows() {
    static std::vector<LayerRow> rows;
    return rows;
}

// The painters of the worlds' motifs, named after what they paint: stars (a crescent moon, top
// hats), a forest (trees, bushes, vines), music (staves, notes, organ pipes), snowy peaks (pines,
// ice), a painted town (houses, a theatre hall, paint pots), a stage (curtains, footlights,
// spotlights), a cavern (stalactites, crystals), a toybox (blocks, rings, balls), sweets (cakes,
// cupcakes, cream) and floating isles (rings of light, broken pillars).
enum class Painter { Stars, Forest, Music, Peaks, Town, Stage, Cavern, Toybox, Sweets, Isles };

// A world of the palette table: the name the other tables know its motifs by, the painter that
// paints them and its palette.
struct WorldPalette {
    std::string motif;
    Painter painter = Painter::Stars;
    Palette palette;
};

std::vector<WorldPalette>& palettes() {
    static std::vector<WorldPalette> table;
    return table;
}

const WorldPalette* palette_named(const std::string& motif) {
    for (const WorldPalette& w : palettes())
        if (w.motif == motif) return &w;
    return nullptr;
}

// Positions spread evenly across the width: `n` of them, each moved a little by its hash.
double spot(int k, int n, int w, int seed, double jitter = 0.3) {
    return (k + 0.5 + jitter * (unit(hash3(k, seed, 1)) - 0.5)) * w / n;
}
int count_for(int w, double spacing) {
    return std::max(1, static_cast<int>(std::lround(w / spacing)));
}

// Fills each column from `top(x)` down to the bottom: the top pixel lit, darker further down.
// A picture tiled downwards too has no ground at its bottom, which would show as a stripe.
void fill_below(Canvas& cv, const std::function<double(double)>& top, Rgba c) {
    if (cv.wrap_y) return;
    for (int x = 0; x < cv.w(); ++x) {
        const int t = static_cast<int>(std::lround(top(x + 0.5)));
        for (int y = std::max(0, t); y < cv.h(); ++y)
            cv.put(x, y,
                   y == t ? lighten(c, 0.25)
                          : shade(c, 1 - 0.25 * (y - t) / std::max(1, cv.h() - t)));
    }
}

// A sine profile with whole periods across the width.
double hills(double x, int w, double base, double amp, int p1, int p2, double phase) {
    const double u = x / w;
    return base - amp * (0.6 * std::sin(2 * kPi * p1 * u + phase) +
                         0.4 * std::sin(2 * kPi * p2 * u + 2 * phase));
}

// The colour of a layer `depth` (0 at the back .. 1 in front): paler and closer to the sky far
// away, darker near.
Rgba layer_colour(const Palette& p, double depth) {
    return shade(mixed(p.sky_bottom, p.land, 0.35 + 0.65 * depth), 1 - 0.35 * depth);
}

// --- layers ---------------------------------------------------------------------------------

// The sky from its top colour to its bottom one; tiled both ways, it turns back to the top
// colour at the bottom, so that it repeats downwards.
void sky_gradient(Canvas& cv, const Palette& p) {
    const int w = cv.w(), h = cv.h();
    for (int y = 0; y < h; ++y) {
        const double t = cv.wrap_y ? 0.5 - 0.5 * std::cos(2 * kPi * y / h)
                                   : static_cast<double>(y) / std::max(1, h - 1);
        const Rgba c = mixed(p.sky_top, p.sky_bottom, t);
        for (int x = 0; x < w; ++x)
            cv.img.at(x, y) = c;
    }
}

// A stave across the sky with notes on it, over far hills.
void music_sky(Canvas& cv, const Palette& p, int seed) {
    const int w = cv.w(), h = cv.h();
    staff(cv, h * 0.22, 10, 2, alpha(lighten(p.accent, 0.4), 150));
    const int n = count_for(w, 70);
    for (int k = 0; k < n; ++k)
        note(cv, spot(k, n, w, seed), h * 0.22 + 10 + 8 * std::sin(k * 1.7), 1.1,
             alpha(p.accent, 190));
    fill_below(
        cv, [&](double x) { return hills(x, w, h * 0.78, h * 0.06, 2, 5, seed * 0.3); },
        layer_colour(p, 0.1));
}

// Far snowy peaks under thin clouds.
void peaks_sky(Canvas& cv, const Palette& p, int seed) {
    const int w = cv.w(), h = cv.h();
    const Rgba far = layer_colour(p, 0.1);
    const int n = count_for(w, 90);
    for (int k = 0; k < n; ++k)
        peak(cv, spot(k, n, w, seed), h * 0.8, h * (0.35 + 0.2 * unit(hash3(k, seed, 2))), 60, far,
             lighten(far, 0.7));
    for (int k = 0; k < count_for(w, 160); ++k)
        cv.ellipse(spot(k, count_for(w, 160), w, seed + 5), h * 0.18, 30, 7, alpha(kWhite, 150));
    fill_below(
        cv, [&](double x) { return hills(x, w, h * 0.84, h * 0.03, 3, 7, 0); }, far);
}

// A painted sun and brush-stroke clouds over the far houses of the town.
void town_sky(Canvas& cv, const Palette& p, int seed) {
    const int w = cv.w(), h = cv.h();
    const Rgba far = layer_colour(p, 0.1);
    cv.disc(w * 0.2, h * 0.2, 22, {250, 200, 60, 255}); // a painted sun with strokes round it
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        cv.rect(w * 0.2 + 30 * std::cos(a) - 2, h * 0.2 + 30 * std::sin(a) - 2,
                w * 0.2 + 30 * std::cos(a) + 2, h * 0.2 + 30 * std::sin(a) + 2,
                {240, 170, 50, 255});
    }
    const int n = count_for(w, 160);
    for (int k = 0; k < n; ++k) { // brush-stroke clouds, outlined as drawn
        const double cx = spot(k, n, w, seed + 3), cy = h * (0.12 + 0.12 * unit(hash3(k, seed, 7)));
        cv.ellipse(cx, cy, 34, 10, {90, 110, 160, 255});
        cv.ellipse(cx, cy, 32, 8, kWhite);
    }
    const int m2 = count_for(w, 40);
    for (int k = 0; k < m2; ++k)
        house(cv, spot(k, m2, w, seed), h * 0.82, 24, h * (0.12 + 0.1 * unit(hash3(k, seed, 8))),
              far, shade(far, 0.85), lighten(far, 0.3));
    fill_below(
        cv, [&](double) { return h * 0.82; }, far);
}

// A curtain in folds with a valance and its gold fringe, the footlights' glow and the stage.
void stage_sky(Canvas& cv, const Palette& p, int) {
    const int w = cv.w(), h = cv.h();
    const int folds = count_for(w, 26);
    for (int x = 0; x < w; ++x) {
        const double f = 0.75 + 0.25 * std::cos(2 * kPi * folds * (x + 0.5) / w);
        for (int y = 0; y < h; ++y)
            cv.img.at(x, y) = shade(mixed(p.sky_top, p.sky_bottom, static_cast<double>(y) / h), f);
    }
    const int sc = count_for(w, 40);
    for (int x = 0; x < w; ++x) {
        const double u = std::fabs(std::sin(kPi * sc * (x + 0.5) / w));
        const int bottom = static_cast<int>(h * 0.1 + 10 * u);
        for (int y = 0; y < bottom; ++y)
            cv.put(x, y, shade(p.sky_top, 1.15 - 0.1 * (y % 6 < 3)));
        cv.put(x, bottom, p.accent);
        if (x % 3 == 0) cv.put(x, bottom + 1, p.accent);
    }
    cv.ellipse(w * 0.5, h * 0.55, w * 0.3, h * 0.3,
               alpha({255, 230, 160, 255}, 40));    // the footlights' glow
    cv.rect(0, h * 0.85, w, h, shade(p.land, 0.8)); // the stage
    for (int x = 0; x < w; x += 24)
        cv.rect(x, h * 0.85, x + 1, h, shade(p.land, 0.55));
}

// Stalactites from the roof and glints deep in the dark.
void cavern_sky(Canvas& cv, const Palette& p, int seed) {
    const int w = cv.w(), h = cv.h();
    const int n = count_for(w, 26);
    for (int k = 0; k < n; ++k) {
        const double len = h * (0.08 + 0.22 * unit(hash3(k, seed, 9))),
                     half = 6 + 6 * unit(hash3(k, seed, 10));
        cv.triangle(spot(k, n, w, seed), len, half, 0, layer_colour(p, 0.3));
        // On a wall tiled downwards a stalagmite rises under each, so that the copies join.
        if (cv.wrap_y)
            cv.triangle(spot(k, n, w, seed), h - len * 0.7, half, h, layer_colour(p, 0.3));
    }
    const int g = count_for(w, 30);
    for (int k = 0; k < g; ++k) {
        const double x = spot(k, g, w, seed + 11, 0.9),
                     y = h * (0.35 + 0.4 * unit(hash3(k, seed, 12)));
        cv.triangle(x, y - 3, 2, y, alpha(p.accent, 170));
        cv.triangle(x, y + 3, 2, y, alpha(shade(p.accent, 0.6), 170));
    }
    fill_below(
        cv, [&](double x) { return hills(x, w, h * 0.86, h * 0.04, 4, 9, 0.4); },
        layer_colour(p, 0.25));
}

// Puffy clouds over far stacks of blocks.
void toybox_sky(Canvas& cv, const Palette& p, int seed) {
    const int w = cv.w(), h = cv.h();
    const int n = count_for(w, 150);
    for (int k = 0; k < n; ++k) {
        const double cx = spot(k, n, w, seed), cy = h * (0.15 + 0.12 * unit(hash3(k, seed, 13)));
        for (int b = -1; b <= 1; ++b)
            cv.disc(cx + b * 14, cy - (b == 0 ? 6 : 0), 12, kWhite);
    }
    const int s = count_for(w, 55);
    for (int k = 0; k < s; ++k) {
        const double x = spot(k, s, w, seed + 2);
        for (int b = 0; b < 2 + static_cast<int>(hash3(k, seed, 14) % 3); ++b)
            cv.rect(x - 10, h * 0.8 - 20 * (b + 1), x + 10, h * 0.8 - 20 * b - 1,
                    mixed(kToys[(k + b) % 5], p.sky_bottom, 0.6));
    }
    fill_below(
        cv, [&](double) { return h * 0.8; }, mixed(kToys[3], p.sky_bottom, 0.5));
}

// Whipped-cream clouds over far hills.
void sweets_sky(Canvas& cv, const Palette& p, int seed) {
    const int w = cv.w(), h = cv.h();
    const int n = count_for(w, 130);
    for (int k = 0; k < n; ++k) {
        const double cx = spot(k, n, w, seed), cy = h * (0.14 + 0.1 * unit(hash3(k, seed, 15)));
        cv.ellipse(cx, cy, 28, 9, alpha({255, 250, 245, 255}, 230));
        cv.ellipse(cx - 8, cy - 6, 12, 8, alpha({255, 250, 245, 255}, 230));
    }
    fill_below(
        cv, [&](double x) { return hills(x, w, h * 0.74, h * 0.08, 2, 6, seed * 0.2); },
        mixed(p.land, p.sky_bottom, 0.5));
}

// Stars scattered in the dark.
void night_stars(Canvas& cv, int seed) {
    const int w = cv.w(), h = cv.h();
    for (int k = 0; k < w * h / 700; ++k) {
        const uint32_t hh = hash3(k, seed, 16);
        cv.put(static_cast<int>(hh % static_cast<uint32_t>(w)),
               static_cast<int>((hh >> 12) % static_cast<uint32_t>(h)),
               alpha(kWhite, 120 + static_cast<int>(hh >> 24) / 2));
    }
}

// Stars in the dark, a crescent moon and bright stars.
void stars_sky(Canvas& cv, const Palette& p, int seed) {
    const int w = cv.w(), h = cv.h();
    night_stars(cv, seed);
    cv.disc(w * 0.75, h * 0.2, 18, {250, 240, 200, 255}); // a crescent moon
    cv.disc(w * 0.75 + 8, h * 0.2 - 4, 16, p.sky_top);
    const int n = count_for(w, 60);
    for (int k = 0; k < n; ++k)
        star(cv, spot(k, n, w, seed + 6, 0.8), h * (0.1 + 0.5 * unit(hash3(k, seed, 18))), 5,
             p.accent);
}

// Stars in the dark, rings of light and floating islands.
void isles_sky(Canvas& cv, const Palette& p, int seed) {
    const int w = cv.w(), h = cv.h();
    night_stars(cv, seed);
    const int n = count_for(w, 240);
    for (int k = 0; k < n; ++k) {
        const double cx = spot(k, n, w, seed), cy = h * 0.4;
        cv.shape(cx - 70, cy - 30, cx + 70, cy + 30, alpha(p.accent, 70), [=](double x, double y) {
            const double dx = (x - cx) / 70, dy = (y - cy) / 26, d = dx * dx + dy * dy;
            return d <= 1 && d >= 0.8;
        });
    }
    const int i = count_for(w, 120);
    for (int k = 0; k < i; ++k)
        island(cv, spot(k, i, w, seed + 4), h * (0.55 + 0.15 * unit(hash3(k, seed, 17))), 30,
               layer_colour(p, 0.1), alpha(p.accent, 160));
}

// A see-through layer standing at `depth` (0 far .. 1 near): the ground rises from the bottom to
// about `base` with the world's things on it, `s` times their size, lower and darker for the
// nearer layers; its colour `c`, and `lit` for the sides the light falls on.
struct Band {
    double depth;
    int seed;
    Rgba c, lit;
    double base, s;
};

Band band_at(const Canvas& cv, const Palette& p, double depth, int seed) {
    const Rgba c = layer_colour(p, depth);
    return {depth, seed, c, lighten(c, 0.3), cv.h() * (0.72 + 0.16 * depth), 0.8 + 0.6 * depth};
}

// The band's ground: hills of `amp` about its base, of periods `p1` and `p2` across the width.
void band_ground(Canvas& cv, const Band& band, double amp, int p1, int p2) {
    const int w = cv.w();
    fill_below(
        cv, [&](double x) { return hills(x, w, band.base, amp, p1, p2, band.seed * 0.7); }, band.c);
}

// Trees' crowns of three lobes over low hills.
void forest_band(Canvas& cv, const Palette&, const Band& band) {
    const int w = cv.w();
    const Rgba c = band.c, lit = band.lit;
    const double base = band.base, s = band.s;
    const int seed = band.seed;
    const int n = count_for(w, 40 * s);
    for (int k = 0; k < n; ++k) {
        const double x = spot(k, n, w, seed);
        for (int b = -1; b <= 1; ++b)
            cv.disc(x + b * 9 * s, base - 4 - (b == 0 ? 6 * s : 0), 9 * s, b < 0 ? lit : c);
    }
    band_ground(cv, band, 4, 3, 7);
}

// Far hills with a stave along them, rows of organ pipes in the middle, giant notes near.
void music_band(Canvas& cv, const Palette& p, const Band& band) {
    const int w = cv.w(), h = cv.h();
    const Rgba c = band.c, lit = band.lit;
    const double base = band.base, s = band.s, depth = band.depth;
    const int seed = band.seed;
    if (depth < 0.4) { // rolling hills with a stave along them
        band_ground(cv, band, h * 0.06, 2, 3);
        staff(cv, base - h * 0.02, h * 0.03, 2, alpha(p.accent, 120));
    } else if (depth < 0.75) { // rows of organ pipes
        const int n = count_for(w, 14 * s);
        for (int k = 0; k < n; ++k) {
            const double x = spot(k, n, w, seed, 0),
                         ph = h * (0.1 + 0.18 * (0.5 + 0.5 * std::sin(2 * kPi * 2 * k / n)));
            cv.rect(x - 4 * s, base - ph, x + 4 * s, base + 2, k % 2 ? c : lighten(c, 0.12));
            cv.ellipse(x, base - ph, 4 * s, 2.5 * s, lit);
            cv.rect(x - 2 * s, base - ph * 0.35, x + 2 * s, base - ph * 0.3,
                    shade(c, 0.5)); // the pipe's mouth
        }
        band_ground(cv, band, h * 0.02, 3, 5);
    } else { // near hills with giant notes standing in them
        const int n = count_for(w, 120);
        for (int k = 0; k < n; ++k)
            note(cv, spot(k, n, w, seed), base - 4, 2.2 * s, c);
        band_ground(cv, band, h * 0.04, 2, 5);
    }
}

// Snowy peaks far off, snowy pines nearer.
void peaks_band(Canvas& cv, const Palette&, const Band& band) {
    const int w = cv.w(), h = cv.h();
    const Rgba c = band.c;
    const double base = band.base, s = band.s, depth = band.depth;
    const int seed = band.seed;
    const int n = count_for(w, depth < 0.5 ? 110 : 60);
    for (int k = 0; k < n; ++k) {
        const double x = spot(k, n, w, seed);
        if (depth < 0.5)
            peak(cv, x, base, h * (0.28 + 0.15 * unit(hash3(k, seed, 20))), 55, c,
                 lighten(c, 0.75));
        else
            pine(cv, x, base + 2, h * (0.12 + 0.06 * unit(hash3(k, seed, 21))) * s, c,
                 lighten(c, 0.7));
    }
    band_ground(cv, band, h * 0.02, 3, 8);
}

// Painted houses, one of the middle layers holding a theatre hall among them.
void town_band(Canvas& cv, const Palette&, const Band& band) {
    const int w = cv.w(), h = cv.h();
    const Rgba c = band.c;
    const double base = band.base, s = band.s, depth = band.depth;
    const int seed = band.seed;
    const int n = count_for(w, 36 * s);
    const int hall = static_cast<int>(hash3(seed, 0, 22) % static_cast<uint32_t>(n));
    for (int k = 0; k < n; ++k) {
        const double x = spot(k, n, w, seed, 0);
        const Rgba wall = mixed(kPaints[hash3(k, seed, 23) % 5], c, 0.35 + 0.3 * (1 - depth));
        if (k == hall && depth >= 0.3)
            theatre_hall(cv, x, base, 40 * s, h * 0.16 * s, mixed(wall, kWhite, 0.3),
                         shade(kPaints[0], 0.8));
        else
            house(cv, x, base, 26 * s, h * (0.1 + 0.08 * unit(hash3(k, seed, 24))) * s, wall,
                  shade(wall, 0.7), lighten(wall, 0.55));
    }
    band_ground(cv, band, 0, 1, 1);
}

// Painted stage waves of cardboard.
void stage_band(Canvas& cv, const Palette& p, const Band& band) {
    const int w = cv.w(), h = cv.h();
    const Rgba c = band.c;
    const double base = band.base, s = band.s;
    const int n = count_for(w, 40);
    for (int x = 0; x < w; ++x) {
        const double u = std::fabs(std::sin(kPi * n * (x + 0.5) / w));
        const int top = static_cast<int>(base - 14 * u * s);
        for (int y = std::max(0, top); y < h; ++y)
            cv.put(x, y, y - top < 2 ? lighten(p.accent, 0.2) : mixed({40, 90, 170, 255}, c, 0.3));
    }
}

// Stalagmites, and crystals among the nearest.
void cavern_band(Canvas& cv, const Palette& p, const Band& band) {
    const int w = cv.w(), h = cv.h();
    const Rgba c = band.c;
    const double base = band.base, s = band.s, depth = band.depth;
    const int seed = band.seed;
    const int n = count_for(w, 30 * s);
    for (int k = 0; k < n; ++k) {
        const double x = spot(k, n, w, seed), ht = h * (0.1 + 0.2 * unit(hash3(k, seed, 25))) * s;
        if (depth > 0.7 && k % 3 == 0)
            crystal(cv, x, base, ht * 0.8, mixed(p.accent, c, 0.3));
        else
            cv.triangle(x, base - ht, 7 * s, base + 1, k % 2 ? c : lighten(c, 0.1));
    }
    band_ground(cv, band, h * 0.015, 5, 9);
}

// Stacks of blocks, stacking-ring toys and balls on the floor.
void toybox_band(Canvas& cv, const Palette&, const Band& band) {
    const int w = cv.w();
    const Rgba c = band.c;
    const double base = band.base, s = band.s, depth = band.depth;
    const int seed = band.seed;
    const int n = count_for(w, 44 * s);
    for (int k = 0; k < n; ++k) {
        const double x = spot(k, n, w, seed);
        switch ((k + seed) % 3) {
        case 0:
            block_stack(cv, x, base, 14 * s, 1 + static_cast<int>(hash3(k, seed, 26) % 3),
                        k + seed);
            break;
        case 1:
            ring_stack(cv, x, base, 26 * s, k + seed);
            break;
        default:
            ball(cv, x, base, 9 * s, k + seed);
            break;
        }
    }
    fill_below(
        cv, [&](double) { return base; }, mixed(kToys[3], c, 0.5 - 0.3 * depth));
}

// Tiered cakes far off, cupcakes nearer, on hills of cream.
void sweets_band(Canvas& cv, const Palette& p, const Band& band) {
    const int w = cv.w(), h = cv.h();
    const Rgba c = band.c;
    const double base = band.base, s = band.s, depth = band.depth;
    const int seed = band.seed;
    const int n = count_for(w, (depth < 0.6 ? 140 : 60) * s);
    for (int k = 0; k < n; ++k) {
        const double x = spot(k, n, w, seed);
        const Rgba sponge = mixed({240, 190, 110, 255}, c, 0.4 - 0.3 * depth),
                   cream = mixed({255, 250, 245, 255}, c, 0.2);
        if (depth < 0.6)
            cake_tier(cv, x, base, 84 * s, 2 + static_cast<int>(hash3(k, seed, 27) % 2), sponge,
                      cream, {255, 200, 60, 255});
        else
            cupcake(cv, x, base, 1.8 * s, mixed({200, 120, 170, 255}, c, 0.3), cream, p.accent);
    }
    fill_below(
        cv, [&](double x) { return hills(x, w, base, h * 0.02, 4, 9, 0.2); },
        mixed({255, 240, 235, 255}, c, 0.35));
}

// Floating islands far off, broken pillars floating nearer.
void isles_band(Canvas& cv, const Palette& p, const Band& band) {
    const int w = cv.w(), h = cv.h();
    const Rgba c = band.c;
    const double s = band.s, depth = band.depth;
    const int seed = band.seed;
    const int n = count_for(w, 90 * s);
    for (int k = 0; k < n; ++k) {
        const double x = spot(k, n, w, seed), top = h * (0.3 + 0.35 * unit(hash3(k, seed, 28)));
        if (depth < 0.5)
            island(cv, x, top, 36 * s, c, alpha(p.accent, 200));
        else { // broken pillars, floating
            cv.rect(x - 6 * s, top, x + 6 * s, top + 40 * s, c);
            cv.triangle(x - 6 * s, top - 6 * s, 6 * s, top, c);
            cv.rect(x - 6 * s, top, x - 5 * s, top + 40 * s, alpha(p.accent, 180));
        }
    }
}

// Stars: top hats and stars over a dark rim.
void stars_band(Canvas& cv, const Palette& p, const Band& band) {
    const int w = cv.w(), h = cv.h();
    const Rgba c = band.c;
    const double base = band.base, s = band.s;
    const int seed = band.seed;
    const int n = count_for(w, 70 * s);
    for (int k = 0; k < n; ++k) {
        const double x = spot(k, n, w, seed);
        if (k % 2)
            hat(cv, x, base - 2, 1.2 * s, c, p.accent);
        else
            star(cv, x, base - 18 * s, 6 * s, alpha(p.accent, 200));
    }
    band_ground(cv, band, h * 0.02, 3, 6);
}

// --- overlays -------------------------------------------------------------------------------

// Spotlight beams from above.
void stage_veil(Canvas& cv, const Palette&, int seed) {
    const int w = cv.w(), h = cv.h();
    const int n = count_for(w, 160);
    for (int k = 0; k < n; ++k)
        cv.triangle(spot(k, n, w, seed, 0), 0, 60, h, alpha({255, 240, 190, 255}, 45));
}

// A mote of an overlay at (x, y), `r` from 1 to 3 its size, `hh` its hash.
using Mote = void (*)(Canvas& cv, const Palette& p, double x, double y, double r, uint32_t hh);

// Motes scattered over the whole picture, one to each `area` pixels.
void scatter(Canvas& cv, const Palette& p, int seed, int area, Mote mote) {
    const int w = cv.w(), h = cv.h();
    const int n = w * h / area;
    for (int k = 0; k < n; ++k) {
        const uint32_t hh = hash3(k, seed, 30);
        const double x = hh % static_cast<uint32_t>(w), y = (hh >> 12) % static_cast<uint32_t>(h);
        const double r = 1 + (hh >> 24) % 3;
        mote(cv, p, x, y, r, hh);
    }
}

// Floating notes.
void music_veil(Canvas& cv, const Palette& p, int seed) {
    scatter(cv, p, seed, 1600,
            [](Canvas& c, const Palette& pal, double x, double y, double r, uint32_t) {
                note(c, x, y, 0.6 + 0.2 * r, alpha(pal.accent, 110));
            });
}

// Thick snowflakes.
void peaks_veil(Canvas& cv, const Palette& p, int seed) {
    scatter(cv, p, seed, 500,
            [](Canvas& c, const Palette&, double x, double y, double r, uint32_t) {
                c.disc(x, y, r * 0.7, alpha(kWhite, 210));
            });
}

// Bubbles of the toys' colours.
void toybox_veil(Canvas& cv, const Palette& p, int seed) {
    scatter(cv, p, seed, 1600,
            [](Canvas& c, const Palette&, double x, double y, double r, uint32_t hh) {
                c.disc(x, y, 2 + r * 2, alpha(kToys[hh % 5], 90));
            });
}

// Sprinkles.
void sweets_veil(Canvas& cv, const Palette& p, int seed) {
    scatter(cv, p, seed, 1600,
            [](Canvas& c, const Palette&, double x, double y, double r, uint32_t hh) {
                c.disc(x, y, r, alpha(kPaints[hh % 5], 150));
            });
}

// Dabs of paint.
void town_veil(Canvas& cv, const Palette& p, int seed) {
    scatter(cv, p, seed, 1600,
            [](Canvas& c, const Palette&, double x, double y, double r, uint32_t hh) {
                c.ellipse(x, y, 3 * r, r, alpha(kPaints[hh % 5], 110));
            });
}

// Twinkling stars.
void stars_veil(Canvas& cv, const Palette& p, int seed) {
    scatter(cv, p, seed, 1600,
            [](Canvas& c, const Palette& pal, double x, double y, double r, uint32_t) {
                star(c, x, y, 1.5 + r, alpha(pal.accent, 130));
            });
}

// --- the foreground's row along the screen's bottom --------------------------------------------

// What the things of a front row are painted in: dark, `lit` for their lit sides, standing on
// `base`.
struct Front {
    Rgba c, lit;
    double base;
    int seed;
};

// Each of these paints the `k`th thing of a front row, at `x`.

// Bushes of three lobes.
void forest_front(Canvas& cv, const Palette&, const Front& f, double x, int) {
    const Rgba c = f.c, lit = f.lit;
    const double base = f.base;
    for (int b = -1; b <= 1; ++b)
        cv.disc(x + b * 12, base - (b == 0 ? 10 : 2), 12, b < 0 ? lit : c);
}

// Notes and round drums by turns.
void music_front(Canvas& cv, const Palette&, const Front& f, double x, int k) {
    if (k % 2)
        note(cv, x, f.base - 2, 1.6, f.c);
    else
        cv.ellipse(x, f.base, 18, 12, f.lit);
}

// Paint pots with brushes in them.
void town_front(Canvas& cv, const Palette&, const Front& f, double x, int k) {
    const double base = f.base;
    cv.rect(x - 9, base - 12, x + 9, base + 2, f.c);
    cv.rect(x - 9, base - 12, x + 9, base - 9, kPaints[k % 5]);
    cv.rect(x + 2, base - 28, x + 4, base - 12, f.lit);
    cv.ellipse(x + 3, base - 29, 2.5, 4, kPaints[(k + 2) % 5]);
}

// Stalagmites, a crystal beside every third.
void cavern_front(Canvas& cv, const Palette& p, const Front& f, double x, int k) {
    const double base = f.base;
    cv.triangle(x, base - 22 - 14 * unit(hash3(k, f.seed, 31)), 9, base + 1, f.c);
    if (k % 3 == 0) crystal(cv, x + 14, base + 1, 14, shade(p.accent, 0.5));
}

// Heaps of cream, each with a candle.
void sweets_front(Canvas& cv, const Palette&, const Front& f, double x, int) {
    const double base = f.base;
    cv.ellipse(x, base - 2, 16, 9, f.lit);
    cv.ellipse(x, base - 10, 9, 7, f.lit);
    cv.rect(x + 12, base - 20, x + 15, base, {230, 230, 240, 255});
    cv.ellipse(x + 13.5, base - 23, 2, 3, {255, 190, 60, 255});
}

// Stacks of one or two blocks.
void toybox_front(Canvas& cv, const Palette&, const Front& f, double x, int k) {
    block_stack(cv, x, f.base + 2, 16, 1 + k % 2, k + f.seed);
}

// Dark spires.
void spire_front(Canvas& cv, const Palette&, const Front& f, double x, int) {
    cv.triangle(x, f.base - 20, 8, f.base + 1, f.c);
}

// A column down a side of the view (the left, or the right for odd subimages of a narrow
// sheet): hanging vines with leaves, or rock.
void paint_side(Canvas& cv, Painter m, const Palette& p, int sub) {
    const int w = cv.w(), h = cv.h();
    const bool right = sub % 2 == 1;
    const Rgba c = shade(mixed(p.land, {20, 30, 20, 255}, 0.4), 0.7);
    for (int y = 0; y < h; ++y) {
        const double reach = w * (0.45 + 0.12 * std::sin(2 * kPi * 3 * (y + 0.5) / h) +
                                  0.08 * std::sin(2 * kPi * 7 * (y + 0.5) / h));
        for (int i = 0; i < static_cast<int>(reach); ++i)
            cv.put(right ? w - 1 - i : i, y,
                   i == static_cast<int>(reach) - 1 ? lighten(c, 0.25) : c);
    }
    if (m != Painter::Forest) return;
    const int n = std::max(1, h / 24); // leaves along it, evenly down the height
    for (int k = 0; k < n; ++k) {
        const double y = (k + 0.5) * h / n, x = w * 0.55;
        cv.ellipse(right ? w - 1 - x : x, y, 5, 3, lighten(p.accent, 0.1));
    }
}

// --- the painters by name -------------------------------------------------------------------

// A painter of the worlds' motifs by the name the palette table gives it, with what it paints in
// the sky (over its gradient), in a band, in an overlay, as a thing of a front row and in a piece
// framing a stage.
struct PainterRow {
    const char* name;
    Painter painter;
    void (*sky)(Canvas& cv, const Palette& p, int seed);
    void (*band)(Canvas& cv, const Palette& p, const Band& band);
    void (*veil)(Canvas& cv, const Palette& p, int seed);
    void (*front)(Canvas& cv, const Palette& p, const Front& f, double x, int k);
    void (*pair)(Canvas& cv, const Palette& p);
};

constexpr PainterRow kPainters[] = {
    {"stars", Painter::Stars, stars_sky, stars_band, stars_veil, spire_front, stone_pair},
    {"forest", Painter::Forest, stars_sky, forest_band, stars_veil, forest_front, forest_pair},
    {"music", Painter::Music, music_sky, music_band, music_veil, music_front, music_pair},
    {"peaks", Painter::Peaks, peaks_sky, peaks_band, peaks_veil, spire_front, peaks_pair},
    {"town", Painter::Town, town_sky, town_band, town_veil, town_front, stone_pair},
    {"stage", Painter::Stage, stage_sky, stage_band, stage_veil, spire_front, stage_pair},
    {"cavern", Painter::Cavern, cavern_sky, cavern_band, stars_veil, cavern_front, cavern_pair},
    {"toybox", Painter::Toybox, toybox_sky, toybox_band, toybox_veil, toybox_front, toybox_pair},
    {"sweets", Painter::Sweets, sweets_sky, sweets_band, sweets_veil, sweets_front, sweets_pair},
    {"isles", Painter::Isles, isles_sky, isles_band, stars_veil, spire_front, stone_pair},
};

const PainterRow& painter_row(Painter m) {
    for (const PainterRow& row : kPainters)
        if (row.painter == m) return row;
    return kPainters[0];
}

// The painter a palette row names; a row that names none has the stars.
bool painter_from_name(const std::string& name, Painter& out) {
    for (const PainterRow& row : kPainters)
        if (name == row.name || (name.empty() && row.painter == Painter::Stars)) {
            out = row.painter;
            return true;
        }
    return false;
}

// The opaque sky (or, tiled both ways, a sky that also repeats downwards), with what stands far
// off in it.
void paint_sky(Canvas& cv, Painter m, const Palette& p, int seed) {
    sky_gradient(cv, p);
    painter_row(m).sky(cv, p, seed);
}

void paint_band(Canvas& cv, Painter m, const Palette& p, double depth, int seed) {
    painter_row(m).band(cv, p, band_at(cv, p, depth, seed));
}

// A see-through overlay spread over the whole picture: motes, flakes, notes or beams.
void paint_veil(Canvas& cv, Painter m, const Palette& p, int seed) {
    painter_row(m).veil(cv, p, seed);
}

// The foreground's row along the screen's bottom: near things, dark, rising from a low band.
// Only the picture's upper `shown` rows are seen above the screen's bottom when the view is at
// the room's bottom, so the band lies along the last of those rows, low on the screen, and the
// things over it leave the play above in view.
void paint_front(Canvas& cv, Painter m, const Palette& p, int seed, int shown) {
    const int w = cv.w(), h = cv.h();
    const Rgba c = shade(mixed(p.land, {20, 20, 30, 255}, 0.5), 0.6);
    const Front f{c, lighten(c, 0.2),
                  std::min(h * 0.9, std::max(28.0, (shown > 0 ? shown : h) - 16.0)), seed};
    const auto front = painter_row(m).front;
    const int n = count_for(w, 46);
    for (int k = 0; k < n; ++k)
        front(cv, p, f, spot(k, n, w, seed), k);
    fill_below(
        cv, [&](double x) { return hills(x, w, f.base, 3, 5, 11, 0.3); }, c);
}

// A piece framing the stage of a boss's room: drawn at the left, and mirrored at the right.
void paint_pair(Canvas& cv, Painter m, const Palette& p) {
    painter_row(m).pair(cv, p);
}

const LayerRow* row_of(int sprite, int sub) {
    for (const LayerRow& r : layer_rows())
        if (r.sprite == sprite && r.sub == sub) return &r;
    return nullptr;
}

bool role_from_name(const std::string& name, Role& out) {
    static const std::pair<const char*, Role> names[] = {
        {"sky", Role::Sky},   {"scene", Role::Scene}, {"far", Role::Far},   {"mid", Role::Mid},
        {"near", Role::Near}, {"wall", Role::Wall},   {"veil", Role::Veil}, {"front", Role::Front},
        {"side", Role::Side}, {"pair", Role::Pair},
    };
    for (const auto& [n, r] : names)
        if (name == n) {
            out = r;
            return true;
        }
    return false;
}

// A backdrop's plain palette ("world"), painted by the plain layers (layer_art.h), and the worlds
// of the palette table, whose motifs its layers carry.
constexpr art::ShapeRow kBackdrops[] = {{"world", nullptr}};
const art::ShapeRegistration kBackdropPalettes(Family::Backdrop, kBackdrops);
const art::ShapeRegistration kBackdropWorlds(Family::Backdrop, backdrop_motif_known, nullptr);

} // namespace

bool load_backdrop_palettes(const std::string& path, std::string& error) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(path, {"motif", "sky_top", "sky_bottom", "land", "accent", "painter"},
                              rows, error, 1);
    palettes().clear();
    for (const TableRow& r : rows) {
        WorldPalette w;
        w.motif = r.cells[0];
        Palette& p = w.palette;
        if (palette_named(w.motif) || !art::parse_colour(r.cells[1], p.sky_top) ||
            !art::parse_colour(r.cells[2], p.sky_bottom) ||
            !art::parse_colour(r.cells[3], p.land) || !art::parse_colour(r.cells[4], p.accent) ||
            !painter_from_name(r.cells[5], w.painter)) {
            add_table_error(error, path, r.line,
                            "expected a world not named before, four colours #RRGGBB and a "
                            "painter (stars, forest, music, peaks, town, stage, cavern, toybox, "
                            "sweets, isles) or none");
            ok = false;
            continue;
        }
        palettes().push_back(w);
    }
    return ok;
}

bool backdrop_motif_known(const std::string& motif) {
    return palette_named(motif) != nullptr;
}

bool load_backdrop_layers(const std::string& path, std::string& error) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(path,
                              {whole_column("sprite", 0, kSpriteNumberLimit - 1),
                               whole_column("sub", 0, kSpriteFrameLimit - 1), "role", "motif",
                               whole_column("shown", 1, kSpriteSizeLimit)},
                              rows, error, 1);
    layer_rows().clear();
    for (const TableRow& r : rows) {
        LayerRow l;
        l.sprite = r.whole(0);
        l.sub = r.whole(1);
        l.shown = r.whole(4); // 0 where the row gives none
        const bool good = role_from_name(r.cells[2], l.role) &&
                          (r.cells[3] == "-" || backdrop_motif_known(r.cells[3]));
        if (!good) {
            add_table_error(error, path, r.line,
                            "expected a sprite, a subimage, a role (sky, scene, far, mid, near, "
                            "wall, veil, front, side, "
                            "pair), a world's motif or - and, for a row, the rows it shows");
            ok = false;
            continue;
        }
        l.motif = r.cells[3];
        layer_rows().push_back(l);
    }
    return ok;
}

std::string backdrop_layer_faults(const std::string& path, std::span<const CodeName> sprites) {
    std::vector<std::string> lacking;
    for (const CodeName& sprite : sprites) {
        const int n = sprite.number;
        const SpriteInfo* info = sprite_find(n);
        const SpriteLook* look = sprite_look(n);
        if (!info || !look || look->family != Family::Backdrop || backdrop_is_forest(n)) continue;
        if (info->kind != "background" && info->kind != "backdrop" && info->kind != "foreground")
            continue;
        for (int sub = 0; sub < info->frames; ++sub)
            if (!row_of(n, sub))
                lacking.push_back(std::to_string(n) + " " + info->name + " subimage " +
                                  std::to_string(sub));
    }
    return lacks_fault(path, "the roles of layers", lacking);
}

std::string backdrop_motif(int sprite, int sub) {
    const SpriteLook* look = sprite_look(sprite);
    if (!look || look->family != Family::Backdrop) return "";
    const LayerRow* row = row_of(sprite, sub);
    const std::string& motif = row && row->motif != "-" ? row->motif : look->shape;
    return backdrop_motif_known(motif) ? motif : "";
}

bool backdrop_is_forest(int sprite) {
    const SpriteLook* look = sprite_look(sprite);
    if (!look || look->family != Family::Backdrop) return false;
    const WorldPalette* world = palette_named(look->shape);
    return world && world->painter == Painter::Forest;
}

bool paint_backdrop_layer(Image& img, const SpriteInfo& info, int sub) {
    const LayerRow* row = row_of(info.number, sub);
    const SpriteLook* look = sprite_look(info.number);
    if (!row || !look || look->family != Family::Backdrop) return false;
    const WorldPalette* world = palette_named(row->motif == "-" ? look->shape : row->motif);
    if (!world) return false;
    const Painter painter = world->painter;
    // A sheet of several worlds' pictures takes each world's own ground colour.
    Palette p = world->palette;
    if (row->motif == "-") p.land = look->colour;
    const int seed = info.number * 8 + sub;
    Canvas cv{img, row->role == Role::Wall || row->role == Role::Veil};
    switch (row->role) {
    case Role::Sky:
    case Role::Wall:
        paint_sky(cv, painter, p, seed);
        break;
    case Role::Scene:
        paint_sky(cv, painter, p, seed);
        paint_band(cv, painter, p, 0.45, seed + 1);
        paint_band(cv, painter, p, 0.85, seed + 2);
        break;
    case Role::Far:
        paint_band(cv, painter, p, 0.25, seed);
        break;
    case Role::Mid:
        paint_band(cv, painter, p, 0.55, seed);
        break;
    case Role::Near:
        paint_band(cv, painter, p, 0.9, seed);
        break;
    case Role::Veil:
        paint_veil(cv, painter, p, seed);
        break;
    case Role::Front:
        paint_front(cv, painter, p, seed, row->shown);
        break;
    case Role::Side:
        paint_side(cv, painter, p, sub);
        break;
    case Role::Pair:
        paint_pair(cv, painter, p);
        break;
    }
    return true;
}

} // namespace kv
