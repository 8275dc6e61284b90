#include "engine/art/simple_art.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/art/paint.h"
#include "engine/art/shape_art.h"

namespace kv {

namespace {

using namespace art;

constexpr int kTileBlock = 16; // edge of one block of a tile sheet

} // namespace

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

} // namespace kv
