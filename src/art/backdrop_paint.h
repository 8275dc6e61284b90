// What the painters of the worlds' backdrops share (backdrop_art.cpp): a world's palette, the
// picture they paint into, wrapping round its width (and its height for walls), and the worlds'
// things and the pieces framing a boss's stage (backdrop_things.cpp).
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/art/paint.h"
#include "engine/drawing/image.h"

namespace kv::backdrop {

using art::kPi;

// --- colours --------------------------------------------------------------------------------

using art::alpha;
using art::hash3;
using art::lighten;
using art::mixed;
using art::shade;
using art::unit;
using art::wrap;

using art::kWhite;
constexpr Rgba kPaints[] = {{220, 60, 70, 255},
                            {60, 120, 220, 255},
                            {250, 200, 50, 255},
                            {70, 180, 100, 255},
                            {230, 130, 200, 255}};
constexpr Rgba kToys[] = {{220, 50, 50, 255},
                          {250, 200, 30, 255},
                          {40, 110, 220, 255},
                          {50, 170, 80, 255},
                          {240, 130, 30, 255}};

// A world's palette (data/art/backdrop_palettes.tsv): its sky from top to bottom, the land of
// the layers that take no colour from their backdrop look, and an accent.
struct Palette {
    Rgba sky_top, sky_bottom, land, accent;
};

// --- drawing into a picture, wrapping round its width (and its height for walls) -------------

struct Canvas {
    Image& img;
    bool wrap_y;
    int w() const { return img.width(); }
    int h() const { return img.height(); }
    void put(int x, int y, Rgba c) {
        x = wrap(x, w());
        if (wrap_y)
            y = wrap(y, h());
        else if (y < 0 || y >= h())
            return;
        art::blend_over(img.at(x, y), c);
    }
    // Every pixel whose centre `inside` accepts, in the box given.
    void shape(double x0, double y0, double x1, double y1, Rgba c,
               const std::function<bool(double, double)>& inside) {
        for (int y = static_cast<int>(std::floor(y0)); y <= static_cast<int>(std::ceil(y1)); ++y)
            for (int x = static_cast<int>(std::floor(x0)); x <= static_cast<int>(std::ceil(x1));
                 ++x)
                if (inside(x + 0.5, y + 0.5)) put(x, y, c);
    }
    void disc(double cx, double cy, double r, Rgba c) { ellipse(cx, cy, r, r, c); }
    void ellipse(double cx, double cy, double rx, double ry, Rgba c) {
        shape(cx - rx, cy - ry, cx + rx, cy + ry, c, [=](double x, double y) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1;
        });
    }
    void rect(double x0, double y0, double x1, double y1, Rgba c) {
        shape(x0, y0, x1, y1, c,
              [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
    }
    // A triangle from a tip at (tx, ty) to a base of half-width `half` at `base` (above or below).
    void triangle(double tx, double ty, double half, double base, Rgba c) {
        shape(tx - half, std::min(ty, base), tx + half, std::max(ty, base), c,
              [=](double x, double y) {
                  const double t = (y - ty) / (base - ty);
                  return t >= 0 && t <= 1 && std::fabs(x - tx) <= half * t;
              });
    }
};

// --- the worlds' things (backdrop_things.cpp) ---------------------------------------------------

// --- the worlds' things -----------------------------------------------------------------------
// An eighth note, its head at (x, y).
void note(Canvas& cv, double x, double y, double s, Rgba c);
// Five wavy lines of a stave.
void staff(Canvas& cv, double y, double amp, int periods, Rgba c);
void peak(Canvas& cv, double x, double base, double height, double half, Rgba rock, Rgba snow);
void pine(Canvas& cv, double x, double base, double height, Rgba c, Rgba snow);
void house(Canvas& cv, double x, double base, double width, double height, Rgba wall, Rgba roof,
           Rgba window);
void theatre_hall(Canvas& cv, double x, double base, double width, double height, Rgba wall,
                  Rgba roof);
void cake_tier(Canvas& cv, double x, double base, double width, int tiers, Rgba sponge, Rgba cream,
               Rgba flame);
void cupcake(Canvas& cv, double x, double base, double s, Rgba cup, Rgba cream, Rgba cherry);
void block_stack(Canvas& cv, double x, double base, double size, int blocks, int seed);
// A stacking-rings toy.
void ring_stack(Canvas& cv, double x, double base, double size, int seed);
void ball(Canvas& cv, double x, double base, double r, int seed);
void crystal(Canvas& cv, double x, double base, double height, Rgba c);
// A floating rock.
void island(Canvas& cv, double x, double top, double width, Rgba c, Rgba glow);
void star(Canvas& cv, double x, double y, double r, Rgba c);
void hat(Canvas& cv, double x, double base, double s, Rgba c, Rgba band);

// --- the pieces framing the stage of a boss's room, drawn at the left (backdrop_things.cpp) -----

// The pieces framing the stage of a boss's room: drawn at the left, and mirrored at the right.
// A red curtain, drawn aside with a gold rope.
void stage_pair(Canvas& cv, const Palette& p);
// A trunk under a canopy, vines hanging from it, ferns at its foot.
void forest_pair(Canvas& cv, const Palette& p);
// A brass pipe, a stave curving along the top with its notes.
void music_pair(Canvas& cv, const Palette& p);
// An ice pillar, a snowy ledge with icicles hanging from it.
void peaks_pair(Canvas& cv, const Palette& p);
// A rock column, stalactites from the roof, crystals at its foot.
void cavern_pair(Canvas& cv, const Palette& p);
// A wall of toy blocks, bunting along the top.
void toybox_pair(Canvas& cv, const Palette& p);
// A candy-cane post, cream along the top with drips and cherries.
void sweets_pair(Canvas& cv, const Palette& p);
// A frame of the world's stone with its stars.
void stone_pair(Canvas& cv, const Palette& p);

} // namespace kv::backdrop
