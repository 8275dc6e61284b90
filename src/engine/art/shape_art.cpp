#include "engine/art/shape_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/art/paint.h"

namespace kv::art {

uint64_t mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t hash_of(int number, int sub, int extra) {
    return mix(mix(mix(static_cast<uint64_t>(number)) + static_cast<uint64_t>(sub)) +
               static_cast<uint64_t>(extra));
}

Rgba colour_of(uint64_t h) {
    return rgba_from_hsv(static_cast<double>(h & 255), 140 + static_cast<double>((h >> 8) % 90),
                         170 + static_cast<double>((h >> 16) % 75));
}

namespace {

bool in_ellipse(double, double, double u, double v, int, int) {
    return u * u + v * v <= 1;
}

bool in_diamond(double, double, double u, double v, int, int) {
    return std::fabs(u) + std::fabs(v) <= 1;
}

bool in_triangle(double, double, double u, double v, int, int) {
    return std::fabs(u) <= (v + 1) / 2; // apex at the top middle, base along the bottom
}

bool in_box(double px, double py, double, double, int w, int h) {
    return in_rounded_box(px, py, 0, 0, w, h, std::min(w, h) * 0.3);
}

// A limb: a bar with round ends along the longer side, 60% as thick as the frame.
bool in_capsule(double px, double py, double, double, int w, int h) {
    double r = std::min(w, h) * 0.3;
    double cx = w >= h ? std::clamp(px, r, w - r) : w / 2.0;
    double cy = w >= h ? h / 2.0 : std::clamp(py, r, h - r);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
}

// Two overlapping discs side by side, touching the frame's sides.
bool in_twin(double px, double py, double, double, int w, int h) {
    double r = std::min(w * 0.3, h / 2.0), cy = h / 2.0;
    double cx = px <= w / 2.0 ? r : w - r; // the nearer disc's centre
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
}

// A limb from corner to corner, up to the right or (`up` false) down to the right: as thick as a
// fifth of the shorter side; a stilt, a thin limb for a long leg that reaches far, as thick as an
// eighth of the longer side; a needle three pixels thick whatever its size.
enum class Limb { Slash, Stilt, Needle };
template <Limb limb, bool up> bool in_limb(double px, double py, double, double, int w, int h) {
    const double r = limb == Limb::Needle  ? 1.5
                     : limb == Limb::Stilt ? std::max(1.5, std::max(w, h) * 0.0625)
                                           : std::max(1.5, std::min(w, h) * 0.2);
    return near_segment(px, py, r, up ? h - r : r, w - r, up ? r : h - r, r);
}

// By Shape.
constexpr ShapeCells kPlainShapes[] = {shape_cells<in_ellipse>,
                                       shape_cells<in_box>,
                                       shape_cells<in_triangle>,
                                       shape_cells<in_capsule>,
                                       shape_cells<in_diamond>,
                                       shape_cells<in_twin>,
                                       shape_cells<in_limb<Limb::Slash, true>>,
                                       shape_cells<in_limb<Limb::Slash, false>>,
                                       shape_cells<in_limb<Limb::Stilt, true>>,
                                       shape_cells<in_limb<Limb::Stilt, false>>,
                                       shape_cells<in_limb<Limb::Needle, true>>,
                                       shape_cells<in_limb<Limb::Needle, false>>};

// The shape's pixels in a w x h frame: 0 outside, 1 inside, 2 its rim. The frames of a sheet
// share their size and mostly their shape, so the last mask made is kept for the next.
const std::vector<uint8_t>& shape_mask(ShapeCells shape, int w, int h) {
    thread_local struct {
        ShapeCells shape = nullptr;
        int w = -1, h = -1;
        std::vector<uint8_t> cells;
    } last;
    if (last.shape == shape && last.w == w && last.h == h) return last.cells;
    last = {shape, w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h))};
    shape(last.cells.data(), w, h);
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

} // namespace

ShapeCells plain_shape(Shape shape) {
    return kPlainShapes[static_cast<int>(shape)];
}

void paint_shape_in(Image& img, int x0, int y0, int w, int h, ShapeCells shape, Rgba fill,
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

void paint_shape(Image& img, ShapeCells shape, Rgba fill, double outline) {
    paint_shape_in(img, 0, 0, img.width(), img.height(), shape, fill, outline);
}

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

} // namespace kv::art
