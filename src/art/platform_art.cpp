// The platforms: solid materials from the mask's top row down, so the standing edge is where the
// hero stands, with a bright band along it.
#include <algorithm>
#include <cmath>

#include "engine/art/family_shapes.h"

namespace kv::art {

namespace {

// A platform's slab: the rows from the mask's top down to its bottom, across the picture, and
// the colours of its material (the body the look's colour when it gives one).
struct Slab {
    int top, bottom;
    Box b;
    Rgba body, top_colour, rim;
};

Slab slab_of(const Image& img, const SpriteInfo& info, const SpriteLook& look, Rgba body,
             Rgba top_colour) {
    const int w = img.width(), h = img.height();
    if (!look.own_colour) body = look.colour;
    const int top = std::clamp(info.bbox_top, 0, h - 1),
              bottom = std::clamp(std::max(info.bbox_bottom, top), 0, h - 1);
    const Box b{0, static_cast<double>(top), static_cast<double>(w),
                static_cast<double>(bottom - top + 1)};
    return {top, bottom, b, body, top_colour, shade(body, 0.4)};
}

// The slab filled with its body.
void paint_block(Image& img, const Slab& s) {
    fill(
        img, s.b, [](double, double) { return true; }, s.body, s.rim);
}

// The material's marks, inside the slab's rim.
void mark(Image& img, const Slab& s, const Inside& in, Rgba c) {
    fill(img, {1, s.top + 1.0, img.width() - 2.0, s.b.h - 2}, in, c, {}, false);
}

// The standing edge: a bright band two pixels deep along the top, dark below it.
void paint_edge(Image& img, const Slab& s) {
    const double band = std::min(3.0, std::max(1.0, s.b.h / 4));
    fill(
        img, {0, static_cast<double>(s.top), static_cast<double>(img.width()), band},
        [](double, double) { return true; }, s.top_colour, {}, false);
}

// Planks, their grain along them and their joints moving along with the frames.
void paint_wood(Image& img, const SpriteInfo& info, const SpriteLook& look, Rgba, int sub, int) {
    const Slab s = slab_of(img, info, look, {140, 90, 45, 255}, {196, 140, 80, 255});
    const int w = img.width();
    const double bh = s.b.h, shift = sub * 0.1;
    paint_block(img, s);
    mark(
        img, s,
        [bh](double, double v) {
            return std::fabs(std::fmod((v + 1) * bh / 2 + 40, 5.0) - 2.5) < 0.5;
        },
        shade(s.body, 0.75));
    mark(
        img, s,
        [w, shift](double u, double) {
            return std::fabs(std::fmod((u + 1) * w / 2 + 8 + shift * 16, 16.0) - 8) > 7.4;
        },
        shade(s.body, 0.6));
    paint_edge(img, s);
}

// Stone blocks in courses, each course's joints half a block along from the last's.
void paint_stone(Image& img, const SpriteInfo& info, const SpriteLook& look, Rgba, int, int) {
    const Slab s = slab_of(img, info, look, {128, 128, 140, 255}, {186, 186, 196, 255});
    const int w = img.width();
    const double bh = s.b.h;
    paint_block(img, s);
    mark(
        img, s,
        [w, bh](double u, double v) {
            const double y = (v + 1) * bh / 2,
                         x = (u + 1) * w / 2 + (static_cast<int>(y / 8) % 2) * 6;
            return std::fmod(y, 8.0) < 1 || std::fmod(x, 12.0) < 1;
        },
        shade(s.body, 0.7));
    paint_edge(img, s);
}

// A leaf, round at its ends.
void paint_leaf(Image& img, const SpriteInfo& info, const SpriteLook& look, Rgba, int, int) {
    const Slab s = slab_of(img, info, look, {46, 140, 60, 255}, {130, 220, 90, 255});
    fill(
        img, s.b, [](double u, double v) { return u * u + v * v * 0.35 <= 1 && v >= -1; }, s.body,
        s.rim);
    paint_edge(img, s);
}

// A puffy cloud: bumps along the top, and no edge.
void paint_cloud(Image& img, const SpriteInfo& info, const SpriteLook& look, Rgba, int, int) {
    const Slab s = slab_of(img, info, look, {226, 232, 246, 255}, {255, 255, 255, 255});
    const int n = std::max(1, img.width() / 12);
    fill(
        img, s.b,
        [n](double u, double v) {
            const double t = (u + 1) / 2 * n,
                         x = 2 * (t - std::floor(t)) - 1; // -1..1 across each bump
            return v >= -0.2 || (v + 1) / 0.8 >= 1 - std::sqrt(std::max(0.0, 1 - x * x));
        },
        s.body, shade(s.body, 0.7));
}

// Ice, streaked slantwise.
void paint_ice(Image& img, const SpriteInfo& info, const SpriteLook& look, Rgba, int, int) {
    const Slab s = slab_of(img, info, look, {150, 210, 240, 255}, {230, 250, 255, 255});
    const int w = img.width();
    const double bh = s.b.h;
    paint_block(img, s);
    mark(
        img, s,
        [w, bh](double u, double v) {
            return std::fabs(std::fmod((u + 1) * w / 2 + (v + 1) * bh / 2, 10.0) - 5) < 0.7;
        },
        lighten(s.body, 0.5));
    paint_edge(img, s);
}

// A toy brick, studs along its top.
void paint_toy(Image& img, const SpriteInfo& info, const SpriteLook& look, Rgba, int, int) {
    const Slab s = slab_of(img, info, look, {60, 120, 230, 255}, {250, 210, 60, 255});
    const int w = img.width();
    paint_block(img, s);
    const int n = std::max(1, w / 10);
    fill(
        img, {0, static_cast<double>(s.top), static_cast<double>(w), std::min(4.0, s.b.h)},
        [n](double u, double) { return tri((u + 1) / 2 * n) > 0.45; }, s.top_colour,
        shade(s.top_colour, 0.6), false);
    paint_edge(img, s);
}

// Candy, striped slantwise.
void paint_candy(Image& img, const SpriteInfo& info, const SpriteLook& look, Rgba, int, int) {
    const Slab s = slab_of(img, info, look, {240, 120, 170, 255}, {255, 236, 246, 255});
    const int w = img.width();
    const double bh = s.b.h;
    paint_block(img, s);
    mark(
        img, s,
        [w, bh](double u, double v) {
            return std::fmod((u + 1) * w / 2 - (v + 1) * bh / 2 + 100, 10.0) < 4;
        },
        lighten(s.body, 0.6));
    paint_edge(img, s);
}

// Metal, a row of rivets along its middle.
void paint_metal(Image& img, const SpriteInfo& info, const SpriteLook& look, Rgba, int, int) {
    const Slab s = slab_of(img, info, look, {110, 116, 130, 255}, {200, 206, 220, 255});
    const int w = img.width();
    const double bh = s.b.h;
    paint_block(img, s);
    mark(
        img, s,
        [w, bh](double u, double v) {
            const double x = std::fmod((u + 1) * w / 2, 12.0) - 6, y = (v + 1) * bh / 2 - bh / 2;
            return x * x + y * y < 2;
        },
        lighten(s.body, 0.5));
    paint_edge(img, s);
}

// A giant pen: the cap is what the hero stands on, the barrel hangs below to the nib. The frames
// after the first are pens of other inks, red, green and yellow, for the kinds that choose one of
// them at random.
void paint_pen(Image& img, const SpriteInfo& info, const SpriteLook& look, Rgba, int sub, int) {
    static constexpr Rgba kInks[] = {{216, 52, 48, 255}, {52, 160, 76, 255}, {236, 188, 44, 255}};
    Slab s = slab_of(img, info, look, {60, 120, 230, 255}, {250, 210, 60, 255});
    if (sub > 0) {
        s.body = kInks[(sub - 1) % std::size(kInks)];
        s.rim = shade(s.body, 0.4);
    }
    const int w = img.width(), h = img.height(), bottom = s.bottom;
    const double below = h - (bottom + 1.0),
                 cone = 0.3; // the barrel's last part narrows to the nib
    const Box barrel{w * 0.2, bottom + 1.0, w * 0.6, below};
    fill(
        img, barrel,
        [cone](double u, double v) {
            const double t = (v + 1) / 2;
            return t < 1 - cone || std::fabs(u) <= (1 - t) / cone;
        },
        shade(s.body, 0.85), s.rim);
    const Box nib{barrel.x, bottom + 1.0 + below * (1 - cone / 2), barrel.w, below * cone / 2};
    fill(
        img, nib, [](double u, double v) { return std::fabs(u) <= (1 - v) / 2; }, {40, 36, 48, 255},
        {}, false);
    paint_block(img, s);
    paint_edge(img, s);
}

constexpr ShapeRow kPlatforms[] = {
    {"wood", paint_wood},   {"stone", paint_stone}, {"leaf", paint_leaf},
    {"cloud", paint_cloud}, {"ice", paint_ice},     {"toy", paint_toy},
    {"candy", paint_candy}, {"metal", paint_metal}, {"pen", paint_pen},
};

const ShapeRegistration kPlatformShapes(Family::Platform, kPlatforms);

} // namespace

} // namespace kv::art
