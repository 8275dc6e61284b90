// How colours look to the eye, for the tests of the looks: a colour in CIE L*a*b*, how far apart
// two look (about 2 can be told apart side by side, 30 and more at a glance), and a picture's main
// colour.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/drawing/image.h"

namespace kv::test {

inline std::array<double, 3> lab(Rgba c) {
    auto linear = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (t * 24389 / 27 + 16) / 116;
    };
    const double fx = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047),
                 fy = f(0.2126 * r + 0.7152 * g + 0.0722 * b),
                 fz = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

inline double lab_apart(Rgba a, Rgba b) {
    const auto p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// The average of the commonest kind of opaque colour of the pixels `counted` takes (the channels
// taken in eighths, so that a lit gradient counts as one); no colour when it takes none.
template <class Counted> Rgba main_colour_of(const Image& img, Counted counted) {
    struct Sum {
        int n = 0;
        long r = 0, g = 0, b = 0;
    };
    std::map<int, Sum> kinds;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (const Rgba p = img.at(x, y); p.a == 255 && counted(p)) {
                Sum& s = kinds[(p.r >> 5) << 6 | (p.g >> 5) << 3 | (p.b >> 5)];
                ++s.n, s.r += p.r, s.g += p.g, s.b += p.b;
            }
    Sum best;
    for (const auto& [kind, s] : kinds)
        if (s.n > best.n) best = s;
    if (!best.n) return {};
    return {static_cast<uint8_t>(best.r / best.n), static_cast<uint8_t>(best.g / best.n),
            static_cast<uint8_t>(best.b / best.n), 255};
}

} // namespace kv::test
