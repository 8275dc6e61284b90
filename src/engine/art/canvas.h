// A pen for painting pictures of people in their land: shapes filled by every pixel whose centre
// lies inside them (ellipses, rectangles, thick segments, polygons), a sky, a ground under a
// profile and a glow, blended over what is there; and a figure, shapes filled one after another
// and outlined together as one silhouette. The game paints its story pictures with them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/art/paint.h"
#include "engine/drawing/image.h"

namespace kv::art {

struct Pen {
    Image& img;

    void put(int x, int y, Rgba c) {
        if (!img.contains(x, y) || c.a == 0) return;
        art::blend_over(img.at(x, y), c);
    }
    // Every pixel of the box whose centre `inside` accepts.
    template <class In> void area(double x0, double y0, double x1, double y1, Rgba c, In inside) {
        const int ya = std::max(0, static_cast<int>(std::floor(y0))),
                  yb = std::min(img.height() - 1, static_cast<int>(std::ceil(y1)));
        const int xa = std::max(0, static_cast<int>(std::floor(x0))),
                  xb = std::min(img.width() - 1, static_cast<int>(std::ceil(x1)));
        for (int y = ya; y <= yb; ++y)
            for (int x = xa; x <= xb; ++x)
                if (inside(x + 0.5, y + 0.5)) put(x, y, c);
    }
    void ellipse(double cx, double cy, double rx, double ry, Rgba c) {
        if (rx <= 0 || ry <= 0) return;
        area(cx - rx, cy - ry, cx + rx, cy + ry, c, [=](double x, double y) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1;
        });
    }
    void disc(double cx, double cy, double r, Rgba c) { ellipse(cx, cy, r, r, c); }
    void rect(double x0, double y0, double x1, double y1, Rgba c) {
        area(x0, y0, x1, y1, c,
             [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
    }
    // A segment `r` pixels thick round its line, with round ends.
    void stroke(double x0, double y0, double x1, double y1, double r, Rgba c) {
        const double dx = x1 - x0, dy = y1 - y0, len2 = std::max(1e-9, dx * dx + dy * dy);
        area(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
             c, [=](double x, double y) {
                 const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0, 1.0);
                 const double ex = x - x0 - t * dx, ey = y - y0 - t * dy;
                 return ex * ex + ey * ey <= r * r;
             });
    }
    // A polygon (even-odd rule) through the points, given as x, y pairs.
    void poly(const std::vector<double>& p, Rgba c) {
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (size_t i = 0; i + 1 < p.size(); i += 2) {
            x0 = std::min(x0, p[i]);
            x1 = std::max(x1, p[i]);
            y0 = std::min(y0, p[i + 1]);
            y1 = std::max(y1, p[i + 1]);
        }
        const size_t n = p.size() / 2;
        area(x0, y0, x1, y1, c, [&](double x, double y) {
            bool in = false;
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const double xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
            }
            return in;
        });
    }
    // The whole picture from `top` at its top to `bottom` at row `until` (and below it).
    void sky(Rgba top, Rgba bottom, double until) {
        for (int y = 0; y < img.height(); ++y) {
            const Rgba c = mixed(top, bottom, std::min(1.0, y / std::max(1.0, until)));
            for (int x = 0; x < img.width(); ++x)
                img.at(x, y) = c;
        }
    }
    // Ground from the profile `top(x)` down, its top row lit, darker lower down.
    void ground(const std::function<double(double)>& top, Rgba c) {
        for (int x = 0; x < img.width(); ++x) {
            const int t = static_cast<int>(std::lround(top(x + 0.5)));
            for (int y = std::max(0, t); y < img.height(); ++y)
                put(x, y,
                    y - t < 2 ? lighten(c, 0.3)
                              : shade(c, 1 - 0.3 * (y - t) / std::max(1, img.height() - t)));
        }
    }
    // A glow: discs fading outwards.
    void glow(double cx, double cy, double r, Rgba c, int strength = 90) {
        for (int k = 6; k >= 1; --k)
            disc(cx, cy, r * k / 6, alpha(c, strength / 6));
    }
};

// A figure: shapes filled one after another, the whole first drawn a pixel wider in ink, so
// that it stands outlined as one silhouette and the lines between its own shapes stay away.
class Figure {
  public:
    explicit Figure(Rgba ink, double outline = 1.2) : ink_(ink), outline_(outline) {}
    void ellipse(double cx, double cy, double rx, double ry, Rgba c) {
        shapes_.push_back({Kind::Ellipse, {cx, cy, rx, ry}, c});
    }
    void stroke(double x0, double y0, double x1, double y1, double r, Rgba c) {
        shapes_.push_back({Kind::Stroke, {x0, y0, x1, y1, r}, c});
    }
    void poly(std::vector<double> p, Rgba c) { shapes_.push_back({Kind::Poly, std::move(p), c}); }
    void draw(Pen& pen) const {
        for (const Shape& s : shapes_)
            if (s.c.a == 255) paint(pen, s, outline_, ink_);
        for (const Shape& s : shapes_)
            paint(pen, s, 0, s.c);
    }

  private:
    enum class Kind { Ellipse, Stroke, Poly };
    struct Shape {
        Kind kind;
        std::vector<double> v;
        Rgba c;
    };
    static void paint(Pen& pen, const Shape& s, double grow, Rgba c) {
        const auto& v = s.v;
        switch (s.kind) {
        case Kind::Ellipse:
            pen.ellipse(v[0], v[1], v[2] + grow, v[3] + grow, c);
            break;
        case Kind::Stroke:
            pen.stroke(v[0], v[1], v[2], v[3], v[4] + grow, c);
            break;
        case Kind::Poly:
            if (grow > 0)
                for (size_t i = 0; i + 1 < v.size(); i += 2) {
                    const size_t j = (i + 2) % v.size();
                    pen.stroke(v[i], v[i + 1], v[j], v[j + 1], grow, c);
                }
            pen.poly(v, c);
            break;
        }
    }
    Rgba ink_;
    double outline_;
    std::vector<Shape> shapes_;
};

} // namespace kv::art
