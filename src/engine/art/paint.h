// Painting helpers of the looks code: colours read from a table, shaded, lightened or muted, and
// filling the pixels of a box that a shape test puts inside, with a rim. Shared by the family looks
// and the features they wear; inline, so that a shape test is called straight for each pixel.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/drawing/image.h"

namespace kv::art {

constexpr double kPi = 3.14159265358979323846;

inline Rgba shade(Rgba c, double k) {
    auto ch = [k](uint8_t v) {
        return static_cast<uint8_t>(std::clamp(std::lround(v * k), 0L, 255L));
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

inline Rgba lighten(Rgba c, double k) {
    auto ch = [k](uint8_t v) {
        return static_cast<uint8_t>(std::clamp(std::lround(v + (255 - v) * k), 0L, 255L));
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// `c` with opacity `a`, clamped to 0 .. 255.
inline Rgba alpha(Rgba c, int a) {
    return {c.r, c.g, c.b, static_cast<uint8_t>(std::clamp(a, 0, 255))};
}

// Straight-alpha "over": `src` laid on the pixel `dst`. An opaque `src`, or one laid on a clear
// pixel, stands as it is.
inline void blend_over(Rgba& dst, Rgba src) {
    if (src.a == 255 || dst.a == 0) {
        dst = src;
        return;
    }
    const double a = src.a / 255.0, b = dst.a / 255.0 * (1 - a), out = a + b;
    auto ch = [&](uint8_t s, uint8_t d) {
        return static_cast<uint8_t>(std::lround((s * a + d * b) / out));
    };
    dst = {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b),
           static_cast<uint8_t>(std::lround(out * 255))};
}

// `a` moved towards `b` by `t`, its opacity too.
inline Rgba mixed(Rgba a, Rgba b, double t) {
    auto ch = [t](uint8_t u, uint8_t v) {
        return static_cast<uint8_t>(std::lround(u + (v - u) * t));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// How light a colour looks, from 0 (black) to 100 (white).
inline double lightness(Rgba c) {
    auto linear = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389 / 27;
}

// Whether a part of colour `fill` is too dark for a dark line round it to show; such a part is
// edged in pale_edge(fill), a light of its own hue, which stands out of a dark backdrop as the
// part itself does of a light one.
inline bool too_dark_for_ink(Rgba fill) {
    return lightness(fill) < 25;
}
inline Rgba pale_edge(Rgba fill) {
    return lighten(fill, 0.7);
}

// Paints `edge` over the rim of what is painted in the w x h box at (x0, y0) of `img`: each opaque
// pixel of it on the box's side or beside a clear one, as a shape's outline lies.
inline void paint_rim(Image& img, int x0, int y0, int w, int h, Rgba edge) {
    auto clear = [&](int x, int y) {
        return x < x0 || y < y0 || x >= x0 + w || y >= y0 + h || !img.at(x, y).a;
    };
    std::vector<std::pair<int, int>> rim;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (img.at(x, y).a &&
                (clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1)))
                rim.emplace_back(x, y);
    for (auto [x, y] : rim)
        img.at(x, y) = edge;
}

// A hash of three whole numbers (a place and a seed), for patterns that are the same each time
// they are painted; `unit` makes a number from 0 to 1 of it.
inline uint32_t hash3(int a, int b, int c) {
    uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 668265263u +
                 static_cast<uint32_t>(c) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
inline double unit(uint32_t h) {
    return static_cast<double>(h & 0xFFFF) / 65535.0;
}

// `v` wrapped into 0..n-1, for negative `v` too.
inline int wrap(int v, int n) {
    return ((v % n) + n) % n;
}

// The colour moved towards a mid grey by `k` (0 keeps it), for things that must not stand out.
inline Rgba mute(Rgba c, double k) {
    auto ch = [k](uint8_t v) { return static_cast<uint8_t>(std::lround(v + (120 - v) * k)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

inline Rgba with_alpha(Rgba c, double a) {
    c.a = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0, 1.0) * 255));
    return c;
}

// A table's colour cell "#RRGGBB"; false for anything else.
inline bool parse_colour(const std::string& c, Rgba& out) {
    unsigned v = 0;
    if (c.size() != 7 || c[0] != '#' ||
        !std::all_of(c.begin() + 1, c.end(),
                     [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); }) ||
        std::sscanf(c.c_str() + 1, "%6x", &v) != 1)
        return false;
    out = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
           255};
    return true;
}

// Over a shape painted in `fill` (its outline `fill` shaded by `outline`) in the w x h box at
// (x0, y0), each pixel's colour as `piece` gives it from its place in the box and its colour now
// (`edge` the outline's), shaded as the outline where the shape's was: the pieces of a part made
// of other stuffs.
template <class Piece>
void repaint(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline, Piece piece) {
    const Rgba edge = shade(fill, outline);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            Rgba& p = img.at(x, y);
            if (!p.a) continue;
            const Rgba c = piece(x - x0 + 0.5, y - y0 + 0.5, p, edge);
            if (c != p) p = shade(c, p == edge ? outline : 1);
        }
}

inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kInk{24, 16, 20, 255};

// A box of the picture in pixels; a shape test sees it as -1..1 on both axes.
struct Box {
    double x, y, w, h;
};

// A point of the box in picture pixels, from u and v of -1 to 1 across and down it.
inline double px(const Box& b, double u) {
    return b.x + (u + 1) / 2 * b.w;
}
inline double py(const Box& b, double v) {
    return b.y + (v + 1) / 2 * b.h;
}

using Inside = std::function<bool(double u, double v)>;

// Fills the pixels of `box` whose centres the test puts inside, lit a little from above, and
// draws a one pixel rim of `rim` where an inside pixel has an outside 4-neighbour (no rim when
// rim.a is 0). The test is asked once a pixel (a room's first frames make many pictures), and the
// light once a row; the test's own type is kept, so that a lambda is called straight.
template <class In>
void fill(Image& img, Box b, const In& in, Rgba colour, Rgba rim = {}, bool lit = true) {
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x))),
              x1 = std::min(img.width(), static_cast<int>(std::ceil(b.x + b.w)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y))),
              y1 = std::min(img.height(), static_cast<int>(std::ceil(b.y + b.h)));
    if (b.w <= 0 || b.h <= 0 || x0 >= x1 || y0 >= y1) return;
    // Which pixels are inside, with a border of outside ones round the box.
    const int mw = x1 - x0 + 2;
    std::vector<uint8_t> mask(static_cast<size_t>(mw) * static_cast<size_t>(y1 - y0 + 2), 0);
    auto cell = [&](int x, int y) -> uint8_t& {
        return mask[static_cast<size_t>(y - y0 + 1) * static_cast<size_t>(mw) +
                    static_cast<size_t>(x - x0 + 1)];
    };
    std::vector<double> across(static_cast<size_t>(x1 - x0)); // each column's u
    for (int x = x0; x < x1; ++x)
        across[static_cast<size_t>(x - x0)] = (x + 0.5 - b.x) / b.w * 2 - 1;
    for (int y = y0; y < y1; ++y) {
        const double v = (y + 0.5 - b.y) / b.h * 2 - 1;
        for (int x = x0; x < x1; ++x)
            cell(x, y) = in(across[static_cast<size_t>(x - x0)], v);
    }
    for (int y = y0; y < y1; ++y) {
        const double v = (y + 0.5 - b.y) / b.h;
        const Rgba row_colour = lit ? (v < 0.35 ? lighten(colour, 0.18 * (0.35 - v) / 0.35)
                                                : shade(colour, 1 - 0.2 * (v - 0.35)))
                                    : colour;
        const uint8_t* m = &cell(x0, y); // the row's cells; the rows above and below are mw away
        Rgba* row = img.row(y) + x0;
        for (int i = 0; i < x1 - x0; ++i) {
            if (!m[i]) continue;
            const bool edge = !m[i - 1] || !m[i + 1] || !m[i - mw] || !m[i + mw];
            const Rgba c = edge && rim.a ? rim : row_colour;
            if (c.a == 255 || row[i].a == 0)
                row[i] = c;
            else { // a see-through colour over what is there
                const double a = c.a / 255.0;
                Rgba& p = row[i];
                p = {static_cast<uint8_t>(std::lround(p.r + (c.r - p.r) * a)),
                     static_cast<uint8_t>(std::lround(p.g + (c.g - p.g) * a)),
                     static_cast<uint8_t>(std::lround(p.b + (c.b - p.b) * a)), std::max(p.a, c.a)};
            }
        }
    }
}

inline bool disc(double u, double v) {
    return u * u + v * v <= 1;
}

// Triangle wave 0..1..0 over each whole step of t.
inline double tri(double t) {
    return 1 - std::fabs(2 * (t - std::floor(t)) - 1);
}

// Frame phase 0..1 through the animation.
inline double phase(int sub, int frames) {
    return frames > 1 ? static_cast<double>(sub) / frames : 0;
}

} // namespace kv::art
