#include "engine/art/shape_art.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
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

bool in_spiky_hair(double px, double py, int w, int h) {
    // The outline in the frame, from its back bottom corner round over the spikes: (across, down)
    // as fractions of the frame.
    static constexpr double kHair[][2] = {{0.03, 0.86}, {0.10, 0.22}, {0.35, 0.39}, {0.48, 0.00},
                                          {0.68, 0.33}, {0.94, 0.06}, {1.00, 0.78}, {0.74, 0.61},
                                          {0.42, 0.72}, {0.16, 0.67}};
    const double u = px / w, v = py / h;
    bool in = false;
    for (size_t i = 0, j = std::size(kHair) - 1; i < std::size(kHair); j = i++) {
        const double ui = kHair[i][0], vi = kHair[i][1], uj = kHair[j][0], vj = kHair[j][1];
        if ((vi > v) != (vj > v) && u < (uj - ui) * (v - vi) / (vj - vi) + ui) in = !in;
    }
    return in;
}

bool in_hair_dome(double px, double py, int w, int h) {
    const double u = px / w * 2 - 1, v = py / h * 2 - 1;
    // The dome: an oval from a fifth of the way down to the bottom, as wide as the frame.
    const double dv = (v - 0.2) / 0.8;
    if (u * u + dv * dv <= 1) return true;
    // Over it, four broad spikes standing up from the dome, their tips leaning back (left) as
    // his hair is swept.
    if (std::fabs(u) > 0.9 || v > 0) return false;
    const double t = (u + 0.9) / 1.8 * 4, f = t - std::floor(t);
    const double tip = 0.35; // where across each spike its tip stands
    const double rise = f < tip ? f / tip : (1 - f) / (1 - tip);
    return v >= -0.45 - 0.55 * rise;
}

namespace {

// Whether (px, py) lies within r of the segment from (ax, ay) to (bx, by).
bool near_segment(double px, double py, double ax, double ay, double bx, double by, double r) {
    const double len = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    const double t =
        len > 0 ? std::clamp(((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / len, 0.0, 1.0) : 0;
    const double qx = ax + t * (bx - ax) - px, qy = ay + t * (by - ay) - py;
    return qx * qx + qy * qy <= r * r;
}

// Whether (px, py) lies inside the box [x0, x1] x [y0, y1] with its corners rounded to radius r.
bool in_rounded_box(double px, double py, double x0, double y0, double x1, double y1, double r) {
    const double cx = std::clamp(px, x0 + r, x1 - r), cy = std::clamp(py, y0 + r, y1 - r);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
}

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
    case Shape::RoundedBox:
        return in_rounded_box(px, py, 0, 0, w, h, std::min(w, h) * 0.3);
    case Shape::Capsule: { // a limb: a bar with round ends along the longer side, 60% as thick as
                           // the frame
        double r = std::min(w, h) * 0.3;
        double cx = w >= h ? std::clamp(px, r, w - r) : w / 2.0;
        double cy = w >= h ? h / 2.0 : std::clamp(py, r, h - r);
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
    }
    case Shape::Slash:     // a limb from corner to corner: up to the right, or down to the right
    case Shape::Backslash: // for a backslash, as thick as a fifth of the shorter side
    case Shape::Stilt:     // a thin limb likewise, as thick as an eighth of the longer side, for
    case Shape::Backstilt: // a long leg that reaches far
    case Shape::Needle:    // a needle likewise, three pixels thick whatever its size
    case Shape::Backneedle: {
        const bool stilt = shape == Shape::Stilt || shape == Shape::Backstilt;
        const bool needle = shape == Shape::Needle || shape == Shape::Backneedle;
        const bool up = shape == Shape::Slash || shape == Shape::Stilt || shape == Shape::Needle;
        const double r = needle  ? 1.5
                         : stilt ? std::max(1.5, std::max(w, h) * 0.0625)
                                 : std::max(1.5, std::min(w, h) * 0.2);
        return near_segment(px, py, r, up ? h - r : r, w - r, up ? r : h - r, r);
    }
    case Shape::Knee: { // an insect's leg, three pixels thick: from its hip at the right side up
                        // to a knee at the top left, down to its ankle at the middle of the bottom
                        // and along the bottom to its toes
        const double kx = std::max(1.5, w * 0.15), fx = w * 0.45, y = h - 1.5;
        return near_segment(px, py, w - 1.5, h * 0.25, kx, 1.5, 1.5) ||
               near_segment(px, py, kx, 1.5, fx, y, 1.5) ||
               near_segment(px, py, fx, y, w * 0.8, y, 1.5);
    }
    case Shape::CrankBox: { // a box over the left of the frame with a crank at its right side
        const double bw = w * 0.84;
        return in_rounded_box(px, py, 0, 0, bw, h, std::min(bw, static_cast<double>(h)) * 0.3) ||
               crank_piece(px, py, w, h) != CrankPiece::None;
    }
    case Shape::Brush: // a forearm holding a big paint brush up before it (brush_piece)
        return brush_piece(px, py, w, h) != BrushPiece::None;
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
    case Shape::Pawn: { // a chess pawn: a ball on a collar over a body that flares to its base
        const double cx = w / 2.0, r = w * 0.33, dx = std::fabs(px - cx);
        if ((px - cx) * (px - cx) + (py - r) * (py - r) <= r * r) return true;
        if (py < 2 * r - 1) return false;
        if (py <= 2 * r + h * 0.07) return dx <= w * 0.4;
        if (py >= h * 0.86) return dx <= w * 0.5;
        const double t = std::min(1.0, (py - 2 * r) / (h * 0.86 - 2 * r));
        return dx <= w * (0.2 + 0.22 * t);
    }
    case Shape::Drum: { // a drum from the side and a little above: its head an ellipse on top,
                        // its shell down to the curve of its lower rim
        if (std::fabs(u) > 1) return false;
        const double e = drum_head_height(h) / 2, arc = e * std::sqrt(1 - u * u);
        return py >= e - arc && py <= h - e + arc;
    }
    case Shape::Spikeball: { // a ball ringed with twelve short spikes
        const double r = std::sqrt(u * u + v * v), a = std::atan2(v, u);
        return r <= 0.7 + 0.3 * tri(a * 12 / (2 * kPi));
    }
    case Shape::Mushroom:  // a domed cap over the top half, on a stem half as wide down to the base
    case Shape::Toadstool: // the same, painted in pieces (toadstool_piece)
        return (v <= 0.1 && u * u + (v - 0.1) * (v - 0.1) / 1.21 <= 1) ||
               (v > 0.1 && std::fabs(u) <= 0.45);
    case Shape::Sax: { // a saxophone from the side: its neck crooked to the right along the top,
                       // its body down the left, widening, the bow round the bottom and the bell
                       // up the right, flared at its mouth
        const double t = py / h, cx = w * 0.53, cy = h * 0.75;
        if (t < 0.1 && px >= w * 0.13 && px <= w * 0.8) return true;
        if (t <= 0.75 && std::fabs(px - w * 0.3) <= w * (0.17 + 0.06 * t)) return true;
        if (t >= 0.75) {
            const double a = (px - cx) / (w * 0.47), b = (py - cy) / (h * 0.25);
            return a * a + b * b <= 1;
        }
        if (t < 0.28) return false;
        const double flare = t < 0.36 ? 0.23 : 0.12 + 0.07 * (0.75 - t) / 0.39;
        return std::fabs(px - w * 0.76) <= w * flare;
    }
    case Shape::Pincer: // a claw: an oval split at its front by a notch between two fingers
        return u * u + v * v <= 1 && !(u > -0.2 && std::fabs(v) < (u + 0.2) * 0.45);
    case Shape::Mast: { // a ship's mast: a pole up the middle with a pennant at its top, and a
                        // square sail across it, wider below and bellied out at its foot
        if (on_mast_pole(px, w)) return true;
        const double t = py / h, x = px - w / 2.0;
        if (t < 0.1) return x > 0 && x <= w * 0.28 * (1 - std::fabs(t - 0.05) / 0.05);
        const double s = (t - 0.14) / 0.56; // 0 at the yard, 1 at the sail's foot
        return s >= 0 && s <= 1 + 0.12 * (1 - x * x / (w * w * 0.25)) &&
               std::fabs(x) <= w * (0.34 + 0.14 * std::min(s, 1.0));
    }
    case Shape::Hull: // a ship's hull from the side, its bow to the left (hull_top, hull_bottom)
        return py >= hull_top(px, w, h) && py <= hull_bottom(px, w, h);
    case Shape::Gown: { // a skirt from the side: from a waist half the frame wide at the top it
                        // flares to the frame's width at its hem, which falls in four scallops
        const double half = w * (0.25 + 0.25 * py / h);
        return std::fabs(px - w / 2.0) <= half &&
               py <= h * (0.88 + 0.12 * std::fabs(std::sin(4 * kPi * px / w)));
    }
    case Shape::Shoe: // a shoe from the side, its toe to the right, flat or turned (shoe_piece)
    case Shape::ToeUp:
    case Shape::HeelUp:
        return shoe_piece(px, py, w, h, shoe_turn(shape)) != ShoePiece::None;
    case Shape::Glove: // a mitten in front of its cuff, its thumb up (glove_piece)
        return glove_piece(px, py, w, h) != GlovePiece::None;
    case Shape::SpikyHair:
        return in_spiky_hair(px, py, w, h);
    case Shape::HairDome:
        return in_hair_dome(px, py, w, h);
    case Shape::Torso: // a round body with no top or bottom (torso_reach)
        return torso_reach(px, py, w, h) <= 1;
    case Shape::Camera: // a camera from the side (camera_piece)
        return camera_piece(px, py, w, h) != CameraPiece::None;
    case Shape::Apron: // a torso in an apron (apron_piece)
        return apron_piece(px, py, w, h) != ApronPiece::None;
    case Shape::SpikeBar: // a bar along the top with a row of spikes under it (on_spike)
        return in_rounded_box(px, py, 0, 0, w, spike_bar_height(h), 1.5) || on_spike(px, py, w, h);
    case Shape::Heart: { // a heart: two round lobes along the top with a notch between them,
                         // narrowing from under them to its point at the bottom middle
        const double lobe = (std::fabs(u) - 0.48) * (std::fabs(u) - 0.48) + (v + 0.45) * (v + 0.45);
        return lobe <= 0.52 * 0.52 || (v >= -0.45 && std::fabs(u) <= (1 - v) / 1.45);
    }
    case Shape::Nougat: // a bar of nougat standing on its end: a box with corners barely rounded
        return in_rounded_box(px, py, 0, 0, w, h, std::min(w, h) * 0.15);
    case Shape::Pack: { // a pack from the side: a rolled blanket across its top, its round ends
                        // standing out over the sack's shoulders, the sack down to the bottom
        const double e = pack_roll_height(h), r = e / 2;
        return in_rounded_box(px, py, 0, 0, w, e, r) ||
               in_rounded_box(px, py, 0, r, w, h, std::min(w * 0.3, (h - r) * 0.3));
    }
    case Shape::Chain: { // a tail of segments: ovals in a row along the longer side, each a
                         // little longer than its share so that they overlap
        const bool tall = h > w;
        const double along = tall ? v : u, across = tall ? u : v;
        const double ratio = tall ? static_cast<double>(h) / w : static_cast<double>(w) / h;
        const int n = std::max(1, static_cast<int>(std::lround(ratio * 1.2)));
        const double share = 2.0 / n, t = (along + 1) / share;
        const double k = std::min(n - 1.0, std::floor(t)), d = (t - k - 0.5) / 0.6;
        return d * d + across * across <= 1;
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
    case Shape::Stilt:
        cells(std::integral_constant<Shape, Shape::Stilt>{});
        break;
    case Shape::Backstilt:
        cells(std::integral_constant<Shape, Shape::Backstilt>{});
        break;
    case Shape::Needle:
        cells(std::integral_constant<Shape, Shape::Needle>{});
        break;
    case Shape::Backneedle:
        cells(std::integral_constant<Shape, Shape::Backneedle>{});
        break;
    case Shape::Coil:
        cells(std::integral_constant<Shape, Shape::Coil>{});
        break;
    case Shape::Pawn:
        cells(std::integral_constant<Shape, Shape::Pawn>{});
        break;
    case Shape::Drum:
        cells(std::integral_constant<Shape, Shape::Drum>{});
        break;
    case Shape::Spikeball:
        cells(std::integral_constant<Shape, Shape::Spikeball>{});
        break;
    case Shape::Mushroom:
        cells(std::integral_constant<Shape, Shape::Mushroom>{});
        break;
    case Shape::Sax:
        cells(std::integral_constant<Shape, Shape::Sax>{});
        break;
    case Shape::Pincer:
        cells(std::integral_constant<Shape, Shape::Pincer>{});
        break;
    case Shape::Chain:
        cells(std::integral_constant<Shape, Shape::Chain>{});
        break;
    case Shape::Mast:
        cells(std::integral_constant<Shape, Shape::Mast>{});
        break;
    case Shape::Knee:
        cells(std::integral_constant<Shape, Shape::Knee>{});
        break;
    case Shape::CrankBox:
        cells(std::integral_constant<Shape, Shape::CrankBox>{});
        break;
    case Shape::Brush:
        cells(std::integral_constant<Shape, Shape::Brush>{});
        break;
    case Shape::Pack:
        cells(std::integral_constant<Shape, Shape::Pack>{});
        break;
    case Shape::Nougat:
        cells(std::integral_constant<Shape, Shape::Nougat>{});
        break;
    case Shape::Hull:
        cells(std::integral_constant<Shape, Shape::Hull>{});
        break;
    case Shape::Gown:
        cells(std::integral_constant<Shape, Shape::Gown>{});
        break;
    case Shape::Shoe:
        cells(std::integral_constant<Shape, Shape::Shoe>{});
        break;
    case Shape::ToeUp:
        cells(std::integral_constant<Shape, Shape::ToeUp>{});
        break;
    case Shape::HeelUp:
        cells(std::integral_constant<Shape, Shape::HeelUp>{});
        break;
    case Shape::Glove:
        cells(std::integral_constant<Shape, Shape::Glove>{});
        break;
    case Shape::SpikyHair:
        cells(std::integral_constant<Shape, Shape::SpikyHair>{});
        break;
    case Shape::HairDome:
        cells(std::integral_constant<Shape, Shape::HairDome>{});
        break;
    case Shape::Torso:
        cells(std::integral_constant<Shape, Shape::Torso>{});
        break;
    case Shape::Toadstool:
        cells(std::integral_constant<Shape, Shape::Toadstool>{});
        break;
    case Shape::Camera:
        cells(std::integral_constant<Shape, Shape::Camera>{});
        break;
    case Shape::Apron:
        cells(std::integral_constant<Shape, Shape::Apron>{});
        break;
    case Shape::SpikeBar:
        cells(std::integral_constant<Shape, Shape::SpikeBar>{});
        break;
    case Shape::Heart:
        cells(std::integral_constant<Shape, Shape::Heart>{});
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

} // namespace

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

void paint_shape(Image& img, Shape shape, Rgba fill, double outline) {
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

} // namespace kv::art
