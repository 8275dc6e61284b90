// The features the kinds wear, each painted by the set's painters below, registered by name with
// the runtime (engine/art/feature_registry.h).
//
// A body faces right, the way a sprite faces unflipped: a tail goes at the back (left), claws
// and a shield in front. Features that stand out of the body (wings, legs, a hat) need room in
// the picture: body_room() gives the body's box in a frame that leaves it. A flower's petals ring
// the body, so that a creature hiding in a flower shows its face in the flower's heart.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "engine/art/feature_registry.h"
#include "engine/art/paint.h"

namespace kv {

namespace {

using namespace art;

enum class Feature : uint8_t {
    Wings,
    Legs,
    ManyLegs,
    Tail,
    Stinger,
    Fins,
    Claws,
    Wheels,
    Puffs,
    Note,
    Spikes,
    Petals, // round the body
    Shell,
    Cracks,
    Checks,
    Bolt,
    Stones,
    Spider,
    Chequers,
    Stripes,
    Shield,
    Bandana, // on the body
    Horns,
    Ears,
    Hat,
    JesterHat,
    Tricorn,
    Crest,
    Helmet,
    Hair,
    Crown,
    Antenna,
    Bubble,
    Pumpkin,
    Leaf,
    Fuse,
    PointyHat, // on the head
    RedNose,
    Nose,
    Fangs,
    Beard,
    Visor,
    OneEye, // the face
    Count
};

constexpr bool has(Features set, Feature f) {
    return (set >> static_cast<int>(f)) & 1u;
}

// The rows in the order of the features above, so that a feature's bit is its place.
constexpr uint8_t kHead = kFeatureOnHead, kOverHair = kFeatureOnHead | kFeatureCoversHair;
constexpr FeatureRow kRows[] = {
    {"wings", kFeatureSpreads},
    {"legs", 0},
    {"manylegs", 0},
    {"tail", 0},
    {"stinger", 0},
    {"fins", 0},
    {"claws", 0},
    {"wheels", 0},
    {"puffs", 0},
    {"note", 0},
    {"spikes", 0},
    {"petals", 0},
    {"shell", 0},
    {"cracks", 0},
    {"checks", 0},
    {"bolt", 0},
    {"stones", 0},
    {"spider", 0},
    {"chequers", 0},
    {"stripes", 0},
    {"shield", 0},
    {"bandana", kHead},
    {"horns", kHead},
    {"ears", kHead},
    {"hat", kOverHair},
    {"jesterhat", kOverHair},
    {"tricorn", kOverHair},
    {"crest", kOverHair},
    {"helmet", kOverHair},
    {"hair", kHead},
    {"crown", kHead},
    {"antenna", kOverHair},
    {"bubble", kOverHair},
    {"pumpkin", kOverHair},
    {"leaf", kOverHair},
    {"fuse", kOverHair},
    {"pointyhat", kOverHair},
    {"rednose", kHead}, // the hero's face paints it, between his eyes (art/hero_parts.cpp)
    {"nose", kHead},
    {"fangs", kHead},
    {"beard", kHead},
    {"visor", kHead | kFeatureVisor},
    {"oneeye", kHead | kFeatureOneEye},
};
static_assert(std::size(kRows) == static_cast<size_t>(Feature::Count));
static_assert(std::size(kRows) <= kMaxFeatures);

Box box(PaintBox b) {
    return {b.x, b.y, b.w, b.h};
}

constexpr auto kAll = [](double, double) { return true; };

constexpr Features bit(Feature f) {
    return Features{1} << static_cast<int>(f);
}

constexpr Features headwear = bit(Feature::Horns) | bit(Feature::Ears) | bit(Feature::Hat) |
                              bit(Feature::JesterHat) | bit(Feature::Tricorn) |
                              bit(Feature::Crest) | bit(Feature::Crown) | bit(Feature::Antenna);

// Where the face's eyes sit on a body: as the family's face paints them.
double eye_y(PaintBox b) {
    return b.y + b.h * 0.36;
}

// A thick line from (ax, ay) to (bx, by), r pixels round it, tapering to `tip` of r at b.
void limb(Image& img, double ax, double ay, double bx, double by, double r, Rgba c,
          double tip = 1) {
    const double x0 = std::min(ax, bx) - r, y0 = std::min(ay, by) - r,
                 w = std::fabs(bx - ax) + 2 * r, h = std::fabs(by - ay) + 2 * r;
    fill(
        img, {x0, y0, w, h},
        [=](double u, double v) {
            const double px = x0 + (u + 1) / 2 * w, py = y0 + (v + 1) / 2 * h;
            const double dx = bx - ax, dy = by - ay, len2 = std::max(1e-9, dx * dx + dy * dy);
            const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0);
            const double qx = ax + t * dx - px, qy = ay + t * dy - py, rr = r * (1 - (1 - tip) * t);
            return qx * qx + qy * qy <= rr * rr;
        },
        c, shade(c, 0.3), false);
}

void paint_wings(Image& img, PaintBox f, PaintBox b, Rgba c, int sub, int frames) {
    // Two membranes spread from the shoulders to the frame's sides, their tips rising and falling
    // with the frames, scalloped along the lower edge.
    const double flap = std::sin(2 * kPi * phase(sub, frames));
    const Rgba wing = shade(c, 0.7);
    for (int side : {-1, 1}) {
        const double root = b.x + b.w * (side < 0 ? 0.3 : 0.7), tip = side < 0 ? f.x : f.x + f.w;
        const double top = b.y + b.h * 0.05 - flap * b.h * 0.3, x0 = std::min(root, tip),
                     w = std::fabs(tip - root);
        const double h = b.h * 0.75;
        fill(
            img, {x0, top, w, h},
            [side](double u, double v) {
                const double out =
                    side < 0 ? (1 - u) / 2 : (u + 1) / 2; // 0 at the root .. 1 at the tip
                const double t = (v + 1) / 2;
                const double lower =
                    1 - out * 0.65 - 0.12 * tri(out * 3); // the scalloped trailing edge
                return t >= out * 0.25 && t <= lower;
            },
            wing, shade(c, 0.3), false);
    }
}

void paint_legs(Image& img, PaintBox f, PaintBox b, Rgba c, int sub, int frames, bool many) {
    const Rgba leg = shade(c, 0.55), foot = shade(c, 0.4);
    const double bottom = f.y + f.h - 1, stride = std::sin(2 * kPi * phase(sub, frames));
    const int n = many ? 3 : 1;
    const double r = std::max(1.0, std::min(b.w, b.h) * (many ? 0.05 : 0.09));
    for (int side : {-1, 1})
        for (int k = 0; k < n; ++k) {
            const double at = many ? 0.2 + 0.3 * k : 0.5 + side * 0.2;
            const double hip_x = b.x + b.w * at, hip_y = b.y + b.h * 0.75;
            if (many) { // thin bent legs, a knee out and up, the feet apart
                const double knee_x = hip_x + side * b.w * 0.18, knee_y = b.y + b.h * 0.45;
                const double foot_x = knee_x + side * b.w * 0.08 + stride * side * (k % 2 ? 2 : -2);
                limb(img, hip_x, hip_y, knee_x, knee_y, r, leg);
                limb(img, knee_x, knee_y, foot_x, bottom - r, r, leg, 0.6);
            } else {
                const double foot_x = hip_x + side * stride * b.w * 0.08;
                limb(img, hip_x, hip_y, foot_x, bottom - r * 1.2, r, leg);
                fill(img, {foot_x - r * 1.2, bottom - r * 2.2, r * 3.4, r * 2.2}, disc, foot,
                     shade(foot, 0.5), false);
            }
        }
}

void paint_tail(Image& img, PaintBox f, PaintBox b, Rgba c, bool stinger) {
    const double root_x = b.x + b.w * 0.15, root_y = b.y + b.h * 0.6;
    if (stinger) { // up and over the back, a dark sting at its end
        const double mid_x = f.x + (b.x - f.x) * 0.3, mid_y = b.y + b.h * 0.2,
                     end_x = b.x + b.w * 0.35, end_y = f.y + 1;
        const double r = std::max(1.5, b.h * 0.1);
        limb(img, root_x, root_y, mid_x + r, mid_y, r, c, 0.8);
        limb(img, mid_x + r, mid_y, end_x, end_y + r, r * 0.8, c, 0.7);
        fill(
            img, {end_x - r, end_y, r * 2.5, r * 2},
            [](double u, double v) { return std::fabs(v) <= (u + 1) / 2; }, kInk, {}, false);
        return;
    }
    const double r = std::max(1.0, b.h * 0.08);
    limb(img, root_x, root_y, f.x + r, b.y + b.h * 0.35, r, c, 0.35);
}

void paint_fins(Image& img, PaintBox f, PaintBox b, Rgba c) {
    const Rgba fin = lighten(c, 0.25);
    // A fin along the back and a forked one at the tail.
    fill(
        img, {b.x + b.w * 0.3, f.y, b.w * 0.35, b.y - f.y + b.h * 0.15},
        [](double u, double v) { return (v + 1) / 2 >= (1 - (u + 1) / 2) * 0.9; }, fin,
        shade(c, 0.3), false);
    fill(
        img, {f.x, b.y + b.h * 0.15, b.x - f.x + b.w * 0.15, b.h * 0.7},
        [](double u, double v) {
            return std::fabs(v) <= 1 - (u + 1) / 2 * 0.8 && std::fabs(v) >= 0.4 * (u + 1) / 2 - 0.1;
        },
        fin, shade(c, 0.3), false);
}

void paint_claws(Image& img, PaintBox f, PaintBox b, Rgba c) {
    const double x0 = b.x + b.w * 0.85, x1 = f.x + f.w, y = b.y + b.h * 0.55,
                 r = std::max(1.5, b.h * 0.09);
    limb(img, x0, y, x1 - r * 2.5, y - r, r, c);
    // The pincer: a disc with a notch cut from its front.
    const double pr = r * 2;
    fill(
        img, {x1 - pr * 2, y - r - pr, pr * 2, pr * 2},
        [](double u, double v) { return u * u + v * v <= 1 && !(u > 0.1 && std::fabs(v) < 0.25); },
        lighten(c, 0.1), shade(c, 0.3), false);
}

void paint_wheels(Image& img, PaintBox f, PaintBox b, int sub) {
    const double r = std::min(b.w * 0.17, (f.y + f.h - (b.y + b.h * 0.7)) * 0.9);
    const double y = f.y + f.h - r - 0.5;
    for (double at : {0.22, 0.78}) {
        const double x = b.x + b.w * at;
        fill(img, {x - r, y - r, 2 * r, 2 * r}, disc, {40, 40, 48, 255}, kInk, false);
        const double spoke = sub * 0.7;
        fill(
            img, {x - r * 0.55, y - r * 0.55, r * 1.1, r * 1.1},
            [spoke](double u, double v) {
                const double a = std::atan2(v, u) + spoke;
                return u * u + v * v <= 1 &&
                       (u * u + v * v < 0.15 || std::fabs(std::sin(a * 2)) < 0.25);
            },
            {190, 190, 200, 255}, {}, false);
    }
}

void paint_puffs(Image& img, PaintBox f, PaintBox b, Rgba c) {
    // Round puffs heaped along the top of a cloud's body, across the whole frame.
    const double top = f.y, depth = b.y - f.y + b.h * 0.45;
    const double at[] = {0.18, 0.42, 0.64, 0.84}, size[] = {0.6, 1.0, 0.85, 0.55};
    for (int k = 0; k < 4; ++k) {
        const double r = std::min(f.w * 0.22, depth * 0.55) * (0.6 + 0.4 * size[k]);
        const double cy = top + depth - r * 0.9 - (depth - 2 * r) * size[k] * 0.5;
        fill(img, {f.x + f.w * at[k] - r, cy - r, 2 * r, 2 * r}, disc, lighten(c, 0.08 * k),
             shade(c, 0.6));
    }
}

void paint_note(Image& img, PaintBox f, PaintBox b, Rgba c) {
    // The stem up from the head's right side to the frame's top, a flag curling off its top.
    const double w = std::max(1.5, b.w * 0.13), x = b.x + b.w - w;
    fill(img, {x, f.y, w, b.y + b.h * 0.5 - f.y}, kAll, shade(c, 0.6), kInk, false);
    const double fh = (b.y - f.y) * 0.6;
    fill(
        img, {x, f.y, std::min(f.x + f.w - x, b.w * 0.55), fh},
        [](double u, double v) {
            const double t = (u + 1) / 2;
            return v >= -1 + 1.2 * t * t && v <= 1 - 1.6 * t;
        },
        shade(c, 0.6), kInk, false);
}

void paint_spikes(Image& img, PaintBox b, Rgba c) {
    const int n = std::max(3, static_cast<int>(b.w / 7));
    const double h = std::max(3.0, b.h * 0.22);
    fill(
        img, {b.x + b.w * 0.1, b.y - h * 0.6, b.w * 0.8, h * 1.2},
        [n](double u, double v) { return (v + 1) / 2 >= 1 - tri((u + 1) / 2 * n); },
        lighten(c, 0.55), shade(c, 0.3), false);
}

void paint_petals(Image& img, PaintBox f, PaintBox b) {
    // Pink petals round the body, each a long oval from the heart out to the frame's edge.
    const Rgba petal{240, 120, 170, 255};
    const double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    const double rx = std::min(cx - f.x, f.x + f.w - cx), ry = std::min(cy - f.y, f.y + f.h - cy);
    fill(
        img, {cx - rx, cy - ry, 2 * rx, 2 * ry},
        [](double u, double v) {
            const double r = std::sqrt(u * u + v * v), a = std::atan2(v, u);
            return r <= 0.55 + 0.45 * std::pow(std::fabs(std::cos(a * 3)), 0.6);
        },
        petal, shade(petal, 0.45), false);
}

void paint_shell(Image& img, PaintBox b, Rgba c) {
    // A dome over the back, in plates.
    const Rgba shell = shade(c, 0.75), line = shade(c, 0.45);
    const Box s{b.x - b.w * 0.02, b.y + b.h * 0.05, b.w * 0.7, b.h * 0.8};
    fill(
        img, s, [](double u, double v) { return u * u + v * v <= 1 && v <= 0.55; }, shell,
        shade(c, 0.3));
    fill(
        img, s,
        [](double u, double v) {
            const double r = std::sqrt(u * u + v * v);
            return v <= 0.5 && r < 0.95 &&
                   (std::fabs(r - 0.55) < 0.07 || std::fabs(u) < 0.06 || std::fabs(u - v) < 0.06);
        },
        line, {}, false);
}

void paint_cracks(Image& img, PaintBox b) {
    // Glowing zigzags across the body, as of fire inside stone.
    const Rgba glow{255, 200, 60, 255};
    fill(
        img, box(b),
        [](double u, double v) {
            const double z1 = std::fabs(v - (0.2 - 0.35 * tri((u + 1) * 1.5)));
            const double z2 = std::fabs(u - (0.1 + 0.3 * tri((v + 1) * 1.2)));
            return u * u + v * v < 0.75 && (z1 < 0.07 || (z2 < 0.06 && v > 0.1));
        },
        glow, {}, false);
}

void paint_checks(Image& img, PaintBox b, Rgba c) {
    // A chessboard's squares, four across the body: on a light body dark ones, on a dark body
    // light ones. The outline stays, since only pixels whose four neighbours are the body change.
    const Rgba other = c.r + c.g + c.b > 3 * 128 ? Rgba{30, 30, 38, 255} : Rgba{240, 236, 226, 255};
    const double side = std::max(3.0, std::min(b.w, b.h) / 4);
    const int x0 = std::max(1, static_cast<int>(b.x)),
              x1 = std::min(img.width() - 1, static_cast<int>(b.x + b.w));
    const int y0 = std::max(1, static_cast<int>(b.y)),
              y1 = std::min(img.height() - 1, static_cast<int>(b.y + b.h));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const bool inner = img.at(x, y).a && img.at(x - 1, y).a && img.at(x + 1, y).a &&
                               img.at(x, y - 1).a && img.at(x, y + 1).a;
            const int square =
                static_cast<int>((x - b.x) / side) + static_cast<int>((y - b.y) / side);
            if (inner && square % 2) img.at(x, y) = other;
        }
}

// Paints over the body's own colour, in the colour `paint(u, v)` gives (clear: none) at the
// pixel's place across and down the rows the body fills in its box (0 to 1), its upper half and
// that half mirrored below, so that the body stays the same above and below its middle as his
// poses need.
template <class Paint> void paint_mirrored(Image& img, PaintBox b, Rgba c, Paint paint) {
    const int x0 = std::max(0, static_cast<int>(b.x)),
              x1 = std::min(img.width(), static_cast<int>(std::ceil(b.x + b.w)));
    int top = img.height(), bottom = -1;
    for (int y = std::max(0, static_cast<int>(b.y));
         y < std::min(img.height(), static_cast<int>(std::ceil(b.y + b.h))); ++y)
        for (int x = x0; x < x1; ++x)
            if (img.at(x, y) == c) top = std::min(top, y), bottom = std::max(bottom, y);
    const double h = bottom + 1 - top;
    for (int y = top; y <= (top + bottom) / 2; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgba p = paint((x + 0.5 - b.x) / b.w, (y + 0.5 - top) / h);
            if (!p.a) continue;
            for (int at : {y, top + bottom - y})
                if (img.at(x, at) == c) img.at(x, at) = p;
        }
}

// The distance from (px, py) to the segment from (ax, ay) to (bx, by).
double segment_distance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay, len2 = std::max(1e-9, dx * dx + dy * dy);
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0);
    return std::hypot(ax + t * dx - px, ay + t * dy - py);
}

// A yellow lightning bolt zigzagging down the front of the body.
void paint_bolt(Image& img, PaintBox b, Rgba c) {
    // Its middle line down the upper half: from the top back, out to the front and back to the
    // middle, in shares of the body's width and height.
    static constexpr double kLine[][2] = {{0.6, 0.0}, {0.36, 0.3}, {0.64, 0.5}};
    const double half = std::max(1.0, b.w * 0.09) / b.w, aspect = b.h / b.w;
    paint_mirrored(img, b, c, [&](double u, double v) {
        for (size_t i = 0; i + 1 < std::size(kLine); ++i) {
            if (segment_distance(u, v * aspect, kLine[i][0], kLine[i][1] * aspect, kLine[i + 1][0],
                                 kLine[i + 1][1] * aspect) <= half)
                return Rgba{255, 214, 40, 255};
        }
        return Rgba{};
    });
}

// A black spider on the front of the body: its round body in the middle, four legs bent up to
// each side and, mirrored, four down.
void paint_spider(Image& img, PaintBox b, Rgba c) {
    const Rgba black{24, 20, 26, 255};
    const double aspect = b.h / b.w, leg = std::max(0.8, b.w * 0.05) / b.w;
    // Each leg from the spider's body out to its knee and on up to its foot, in shares of the
    // body's width and height.
    static constexpr double kLegs[][6] = {{0.46, 0.47, 0.26, 0.38, 0.18, 0.26},
                                          {0.46, 0.49, 0.2, 0.46, 0.12, 0.4},
                                          {0.54, 0.47, 0.74, 0.38, 0.82, 0.26},
                                          {0.54, 0.49, 0.8, 0.46, 0.88, 0.4}};
    paint_mirrored(img, b, c, [&](double u, double v) {
        const double py = v * aspect;
        const double bu = (u - 0.5) / 0.11, bv = (v - 0.5) * aspect / 0.15;
        if (bu * bu + bv * bv <= 1) return black;
        for (const auto& l : kLegs)
            for (int k = 0; k < 2; ++k)
                if (segment_distance(u, py, l[2 * k], l[2 * k + 1] * aspect, l[2 * k + 2],
                                     l[2 * k + 3] * aspect) <= leg)
                    return black;
        return Rgba{};
    });
}

// A chessboard's squares over the body, four across, dark on a light body and light on a dark
// one, counted out from its middle row so that they are the same above and below it.
void paint_chequers(Image& img, PaintBox b, Rgba c) {
    const Rgba other = c.r + c.g + c.b > 3 * 128 ? Rgba{30, 30, 38, 255} : Rgba{240, 236, 226, 255};
    const double aspect = b.h / b.w;
    paint_mirrored(img, b, c, [&](double u, double v) {
        const int across = static_cast<int>(u * 4), down = static_cast<int>((0.5 - v) * aspect * 4);
        return (across + down) % 2 ? other : Rgba{};
    });
}

// A bee's black bands across the body's length, on its own colour only.
void paint_stripes(Image& img, PaintBox b, Rgba c) {
    const Rgba black{30, 24, 20, 255};
    const bool wide = b.w >= b.h;
    const double len = wide ? b.w : b.h, band = std::max(2.0, len / 6);
    for (int y = std::max(0, static_cast<int>(b.y)); y < std::min<double>(img.height(), b.y + b.h);
         ++y)
        for (int x = std::max(0, static_cast<int>(b.x));
             x < std::min<double>(img.width(), b.x + b.w); ++x) {
            const double along = wide ? x + 0.5 - b.x : y + 0.5 - b.y;
            if (img.at(x, y) == c && static_cast<int>(along / band) % 2) img.at(x, y) = black;
        }
}

// A body of rough stone: darker stones set in it, each with a lighter rim along its top.
void paint_stones(Image& img, PaintBox b, Rgba c) {
    static constexpr double kStones[][3] = {
        {0.3, 0.16, 0.14}, {0.68, 0.3, 0.13}, {0.36, 0.44, 0.1}};
    const double aspect = b.h / b.w;
    paint_mirrored(img, b, c, [&](double u, double v) {
        for (const auto& st : kStones) {
            const double du = (u - st[0]) / st[2], dv = (v - st[1]) * aspect / st[2];
            if (du * du + dv * dv <= 1) return dv < -0.55 ? lighten(c, 0.25) : shade(c, 0.72);
        }
        return Rgba{};
    });
}

void paint_shield(Image& img, PaintBox f, PaintBox b, Rgba c) {
    const double r = std::min(b.w, b.h) * 0.36;
    const double x = std::min(b.x + b.w * 0.85, f.x + f.w - r - 0.5), y = b.y + b.h * 0.62;
    const Rgba bronze{200, 150, 60, 255};
    fill(img, {x - r, y - r, 2 * r, 2 * r}, disc, bronze, shade(bronze, 0.4));
    fill(
        img, {x - r * 0.7, y - r * 0.7, r * 1.4, r * 1.4},
        [](double u, double v) {
            const double q = u * u + v * v;
            return q <= 1 && q >= 0.7;
        },
        shade(bronze, 0.7), {}, false);
    fill(img, {x - r * 0.25, y - r * 0.25, r * 0.5, r * 0.5}, disc, lighten(bronze, 0.5), {},
         false);
    (void)c;
}

void paint_bandana(Image& img, PaintBox b, Rgba c) {
    const Rgba band = Rgba{200, 30, 40, 255};
    const double y = eye_y(b) - std::min(b.w, b.h) * 0.26, h = std::max(2.0, b.h * 0.12);
    fill(
        img, box(b),
        [y, h, b](double, double v) {
            const double py = b.y + (v + 1) / 2 * b.h;
            return py >= y - h && py <= y;
        },
        band, {}, false);
    // The knot's two ends flying off the back.
    fill(
        img, {b.x - b.w * 0.12, y - h, b.w * 0.2, h * 2.5},
        [](double u, double v) {
            return std::fabs(v - u * 0.4) < 0.35 || std::fabs(v + 0.4 - u * 0.8) < 0.3;
        },
        band, shade(band, 0.5), false);
    (void)c;
}

// Headwear stands on the body's top, in the room body_room() left above it.
void paint_headwear(Image& img, PaintBox f, PaintBox b, Features fs, Rgba c) {
    const double top = f.y,
                 room = std::max(2.0, b.y - f.y + b.h * 0.12); // down into the head a little
    const double cx = b.x + b.w * 0.55;
    const Rgba dark = shade(c, 0.45);
    if (has(fs, Feature::Antenna))
        for (double at : {0.4, 0.7}) {
            const double x = b.x + b.w * at, r = std::max(1.2, room * 0.18);
            limb(img, x, b.y + b.h * 0.1, x + (at - 0.55) * b.w * 0.5, top + r,
                 std::max(0.6, r * 0.35), dark);
            fill(img, {x + (at - 0.55) * b.w * 0.5 - r, top, 2 * r, 2 * r}, disc,
                 Rgba{255, 230, 80, 255}, kInk, false);
        }
    if (has(fs, Feature::Crest)) // a plume along the top, back to front
        fill(
            img, {b.x + b.w * 0.15, top, b.w * 0.65, room * 1.1},
            [](double u, double v) {
                return (u * u) / 1.0 + (v - 1) * (v - 1) / 1.6 <= 1 && v <= 0.6;
            },
            Rgba{210, 40, 40, 255}, Rgba{110, 10, 20, 255}, false);
    if (has(fs, Feature::Helmet)) { // a metal dome over the top of the head, its brim over the eyes
        const double hy = b.y - room * 0.1,
                     hh = eye_y(b) - std::min(b.w, b.h) * 0.17 - hy; // down to the brows
        fill(
            img, {b.x - 1, hy, b.w + 2, hh * 1.67},
            [](double u, double v) { return u * u + v * v <= 1 && v <= 0.2; },
            Rgba{200, 200, 214, 255}, Rgba{70, 70, 86, 255});
    }
    if (has(fs,
            Feature::Hair)) { // brown hair over the crown of the head, a tuft standing up in front
        const Rgba brown{90, 58, 30, 255};
        const double hy = b.y - room * 0.15, hh = eye_y(b) - hy;
        fill(
            img, {b.x - 0.5, hy, b.w + 1, hh * 1.5},
            [](double u, double v) { return u * u + v * v <= 1 && v <= -0.05 - 0.25 * u; }, brown,
            shade(brown, 0.5));
        fill(
            img, {b.x + b.w * 0.55, hy - room * 0.3, b.w * 0.25, room * 0.6},
            [](double u, double v) { return std::fabs(u - 0.3 * v) <= (v + 1) / 2; }, brown,
            shade(brown, 0.5), false);
    }
    if (has(fs, Feature::Hat)) { // a tall hat with a brim
        const double brim = b.w * 0.9, crown = b.w * 0.55, hh = room * 1.05;
        fill(img, {cx - crown / 2, top, crown, hh}, kAll, Rgba{36, 30, 44, 255}, kInk, false);
        fill(img, {cx - crown / 2, top + hh * 0.62, crown, hh * 0.16}, kAll, Rgba{190, 40, 60, 255},
             {}, false);
        fill(img, {cx - brim / 2, top + hh - 1.5, brim, 3}, kAll, Rgba{36, 30, 44, 255}, kInk,
             false);
    }
    if (has(fs, Feature::Tricorn)) // a pirate's hat: low, wide, its corners up
        fill(
            img, {b.x - b.w * 0.05, top + room * 0.2, b.w * 1.1, room * 1.0},
            [](double u, double v) {
                return v >= -0.6 + 0.5 * (1 - u * u) - 0.6 * u * u && v <= 0.6 - 0.3 * u * u &&
                       std::fabs(u) < 0.98;
            },
            Rgba{34, 28, 30, 255}, Rgba{200, 170, 60, 255}, false);
    if (has(fs, Feature::JesterHat)) // three floppy points, each with a bell
        for (int k = 0; k < 3; ++k) {
            const double x = b.x + b.w * (0.2 + 0.3 * k), w = b.w * 0.32;
            const Rgba col = k == 1 ? Rgba{240, 200, 40, 255} : Rgba{200, 40, 120, 255};
            fill(
                img, {x - w / 2, top + room * 0.2, w, room},
                [k](double u, double v) {
                    const double lean = (k - 1) * 0.4 * (1 - (v + 1) / 2);
                    return std::fabs(u - lean) <= (v + 1) / 2;
                },
                col, shade(col, 0.4), false);
            const double r = std::max(1.2, room * 0.15);
            fill(img, {x + (k - 1) * w * 0.4 - r, top + room * 0.2 - r, 2 * r, 2 * r}, disc,
                 Rgba{255, 230, 90, 255}, kInk, false);
        }
    if (has(fs, Feature::Crown)) { // gold with three points and a red stone
        const Rgba gold{250, 200, 50, 255};
        const double w = b.w * 0.66, x = cx - w / 2;
        fill(
            img, {x, top + room * 0.1, w, room},
            [](double u, double v) {
                return v >= 0.1 || (v + 1) / 1.1 >= 1 - tri((u + 1) / 2 * 3 + 0.5) * 0.98;
            },
            gold, shade(gold, 0.45), false);
        fill(img, {cx - room * 0.15, top + room * 0.6, room * 0.3, room * 0.3}, disc,
             Rgba{220, 30, 50, 255}, {}, false);
    }
    // Horns and ears last, standing out of any headwear (a crown sits between the horns).
    if (has(fs, Feature::Horns) || has(fs, Feature::Ears)) {
        const bool horns = has(fs, Feature::Horns);
        const Rgba col = horns ? Rgba{236, 224, 196, 255} : c;
        // No taller than a third of the head, standing on its top.
        const double hh = std::min(room, b.h * 0.35 + (b.y - top > 0 ? b.h * 0.12 : 0)),
                     ht = b.y + b.h * 0.12 - hh;
        for (double at : {0.3, 0.72}) {
            const double w = b.w * (horns ? 0.16 : 0.24), x = b.x + b.w * at - w / 2;
            fill(
                img, {x, ht, w, hh},
                [horns, at](double u, double v) {
                    const double t = (v + 1) / 2; // 0 at the tip
                    const double lean = horns ? (at < 0.5 ? -0.5 : 0.5) * (1 - t) : 0;
                    return std::fabs(u - lean) <= t;
                },
                col, shade(col, 0.35), false);
            if (!horns)
                fill(
                    img, {x + w * 0.25, ht + hh * 0.35, w * 0.5, hh * 0.6},
                    [](double u, double v) { return std::fabs(u) <= (v + 1) / 2; },
                    Rgba{240, 160, 170, 255}, {}, false);
        }
    }
}

// A pumpkin's ribs down the head, a shade darker, on its skin only, so that the face stays
// whole on it.
void paint_ribs(Image& img, PaintBox b, Rgba c) {
    const Rgba rib = shade(c, 0.72);
    const double cx = b.x + b.w / 2;
    for (int y = std::max(0, static_cast<int>(b.y)); y < std::min<double>(img.height(), b.y + b.h);
         ++y) {
        const double v = (y + 0.5 - b.y) / b.h * 2 - 1;
        const double bow = std::sqrt(std::max(0.0, 1 - v * v));
        for (double k : {-0.5, 0.0, 0.5}) {
            const int x = static_cast<int>(std::floor(cx + k * b.w * 0.5 * bow));
            if (x >= 0 && x < img.width() && img.at(x, y) == c) img.at(x, y) = rib;
        }
    }
}

// What grows, burns or sits on the top of a head: a pumpkin's green stalk, a plum's stalk and
// leaf, a wizard's pointed hat or a lit fuse.
void paint_top_marks(Image& img, PaintBox f, PaintBox b, Features fs) {
    const double room = std::max(3.0, b.y - f.y + b.h * 0.12), cx = b.x + b.w * 0.5;
    if (has(fs, Feature::Pumpkin)) {
        const Rgba stalk{70, 120, 40, 255};
        const double w = std::max(3.0, b.w * 0.18), h = std::min(room, b.h * 0.35);
        fill(
            img, {cx - w / 2, b.y + b.h * 0.12 - h, w, h + 1},
            [](double u, double v) { return std::fabs(u + 0.3 * (v + 1) / 2) <= 0.8; }, stalk, kInk,
            false);
    }
    if (has(fs, Feature::Leaf)) {
        const Rgba wood{96, 60, 30, 255}, leaf{80, 170, 60, 255};
        const double h = std::min(room, b.h * 0.4), top = b.y + b.h * 0.1 - h;
        limb(img, cx, b.y + b.h * 0.1, cx + b.w * 0.05, top + 1, std::max(0.8, b.w * 0.05), wood);
        fill(
            img, {cx + b.w * 0.05, top, b.w * 0.4, h * 0.6},
            [](double u, double v) { return u * u + v * v * (1 + u) <= 1; }, leaf, shade(leaf, 0.4),
            false);
    }
    if (has(fs, Feature::PointyHat)) { // a wizard's: a dark cone on a narrow brim, a red band
        const Rgba felt{42, 30, 58, 255};
        const double w = b.w * 0.6, h = std::min(room * 1.1, b.h * 0.75), base = b.y + b.h * 0.18;
        fill(
            img, {cx - w / 2, base - h, w, h},
            [](double u, double v) { return std::fabs(u + 0.15 * (1 - v) / 2) <= (v + 1) / 2; },
            felt, kInk, false);
        fill(img, {cx - w * 0.42, base - h * 0.22, w * 0.84, std::max(1.0, h * 0.1)}, kAll,
             Rgba{190, 40, 60, 255}, {}, false);
        fill(img, {cx - w * 0.7, base - 1, w * 1.4, 2.5}, kAll, felt, kInk, false);
    }
    if (has(fs, Feature::Fuse)) {
        const Rgba cord{60, 50, 44, 255}, spark{255, 210, 60, 255};
        const double h = std::min(room, b.h * 0.55), tx = cx - b.w * 0.15, ty = b.y - h * 0.8;
        limb(img, cx + b.w * 0.05, b.y + b.h * 0.1, tx, ty, std::max(0.7, b.w * 0.04), cord);
        const double r = std::max(1.5, b.w * 0.12);
        fill(
            img, {tx - r, ty - r, 2 * r, 2 * r},
            [](double u, double v) {
                const double a = std::atan2(v, u), q = std::sqrt(u * u + v * v);
                return q <= 0.45 + 0.55 * std::fabs(std::cos(2.5 * a));
            },
            spark, Rgba{220, 60, 20, 255}, false);
    }
}

// A space helmet: a round glass over the whole head, its rim a band of blue glass that shows on
// white as on the dark, and a shine across its upper front.
void paint_bubble(Image& img, PaintBox b) {
    const Rgba glass{70, 120, 172, 255}, shine{250, 252, 255, 255};
    const double cx = b.x + b.w / 2, cy = b.y + b.h * 0.46, rx = b.w * 0.6, ry = b.h * 0.68;
    const double px = 1 / std::min(rx, ry); // a pixel, as a share of the glass's radius
    for (int y = std::max(0, static_cast<int>(cy - ry));
         y < std::min<double>(img.height(), cy + ry); ++y)
        for (int x = std::max(0, static_cast<int>(cx - rx));
             x < std::min<double>(img.width(), cx + rx); ++x) {
            const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry,
                         d = std::sqrt(u * u + v * v);
            Rgba& p = img.at(x, y);
            if (d > 1) continue;
            if (d >= 1 - 1.2 * px)
                p = glass;
            else if (d >= 1 - 2.4 * px && u > 0.2 && u < 0.6 && v < -0.3 && !p.a)
                p = shine;
        }
}

void paint_face_marks(Image& img, PaintBox b, Features fs) {
    const double s = std::min(b.w, b.h), ex = b.x + b.w * 0.5, ey = eye_y(b);
    if (has(fs, Feature::Nose)) { // a round red nose in front, below the eyes
        const double r = std::max(1.5, s * 0.13);
        fill(img, {ex + s * 0.2 - r, ey + s * 0.12 - r * 0.2, 2 * r, 2 * r}, disc,
             Rgba{230, 30, 40, 255}, Rgba{120, 10, 20, 255});
    }
    if (has(fs, Feature::Fangs))
        for (double at : {0.05, 0.28}) {
            const double w = std::max(1.5, s * 0.09);
            fill(
                img, {ex + s * at - w / 2, ey + s * 0.3, w, s * 0.2},
                [](double u, double v) { return std::fabs(u) <= (1 - v) / 2; }, kWhite, kInk,
                false);
        }
    if (has(fs, Feature::Beard))
        fill(
            img, {b.x + b.w * 0.35, ey + s * 0.32, b.w * 0.6, b.h * 0.55},
            [](double u, double v) {
                return v <= 1 - std::fabs(u) * 1.2 && v >= -0.6 + 0.4 * u * u;
            },
            Rgba{236, 236, 240, 255}, Rgba{150, 150, 160, 255}, false);
}

PaintBox room_of(PaintBox f, Features fs) {
    PaintBox b = f;
    auto cut_top = [&](double k) { b.y += b.h * k, b.h -= b.h * k; };
    if (has(fs, Feature::Note)) { // the head low on the left, the stem beside it
        b = {f.x, f.y + f.h * 0.55, f.w * 0.75, f.h * 0.45};
        return b;
    }
    if (has(fs, Feature::Wings)) b.x += f.w * 0.25, b.w -= f.w * 0.5;
    if (has(fs, Feature::Petals)) b = {f.x + f.w * 0.22, f.y + f.h * 0.22, f.w * 0.56, f.h * 0.56};
    if (has(fs, Feature::Puffs)) cut_top(0.4);
    if (has(fs, Feature::Tail) || has(fs, Feature::Stinger) || has(fs, Feature::Fins))
        b.x += f.w * 0.22, b.w -= f.w * 0.22;
    if (has(fs, Feature::Claws)) b.w -= f.w * 0.2;
    if (has(fs, Feature::Legs) || has(fs, Feature::Wheels)) b.h -= f.h * 0.22;
    if (has(fs, Feature::ManyLegs)) b.h -= f.h * 0.3;
    if (fs & headwear)
        cut_top(has(fs, Feature::Hat) ? 0.34 : 0.25);
    else if (has(fs, Feature::Fins) || has(fs, Feature::Spikes))
        cut_top(0.15);
    if (has(fs, Feature::Stinger) && !(fs & headwear)) cut_top(0.2);
    return b;
}

void paint_behind(Image& img, PaintBox f, PaintBox b, Features fs, Rgba c, int sub, int frames) {
    if (has(fs, Feature::Wings)) paint_wings(img, f, b, c, sub, frames);
    if (has(fs, Feature::Tail) || has(fs, Feature::Stinger))
        paint_tail(img, f, b, c, has(fs, Feature::Stinger));
    if (has(fs, Feature::Fins)) paint_fins(img, f, b, c);
    if (has(fs, Feature::Legs) || has(fs, Feature::ManyLegs))
        paint_legs(img, f, b, c, sub, frames, has(fs, Feature::ManyLegs));
    if (has(fs, Feature::Spikes)) paint_spikes(img, b, c);
    if (has(fs, Feature::Petals)) paint_petals(img, f, b);
    if (has(fs, Feature::Note)) paint_note(img, f, b, c);
    if (has(fs, Feature::Puffs)) paint_puffs(img, f, b, c);
}

void paint_on(Image& img, PaintBox f, PaintBox b, Features fs, Rgba c, int sub) {
    if (has(fs, Feature::Shell)) paint_shell(img, b, c);
    if (has(fs, Feature::Cracks)) paint_cracks(img, b);
    if (has(fs, Feature::Checks)) paint_checks(img, b, c);
    if (has(fs, Feature::Bolt)) paint_bolt(img, b, c);
    if (has(fs, Feature::Stones)) paint_stones(img, b, c);
    if (has(fs, Feature::Spider)) paint_spider(img, b, c);
    if (has(fs, Feature::Chequers)) paint_chequers(img, b, c);
    if (has(fs, Feature::Stripes)) paint_stripes(img, b, c);
    if (has(fs, Feature::Pumpkin)) paint_ribs(img, b, c);
    if (has(fs, Feature::Wheels)) paint_wheels(img, f, b, sub);
    if (has(fs, Feature::Claws)) paint_claws(img, f, b, c);
}

void paint_front(Image& img, PaintBox f, PaintBox b, Features fs, Rgba c) {
    if (has(fs, Feature::Bandana)) paint_bandana(img, b, c);
    paint_face_marks(img, b, fs);
    paint_headwear(img, f, b, fs, c);
    paint_top_marks(img, f, b, fs);
    if (has(fs, Feature::Bubble)) paint_bubble(img, b);
    if (has(fs, Feature::Shield)) paint_shield(img, f, b, c);
}

const FeatureRegistration kFeatures(kRows, {room_of, paint_behind, paint_on, paint_front});

} // namespace

} // namespace kv
