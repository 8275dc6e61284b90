#include "art/world_props.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/art/canvas.h"

namespace kv::art {

namespace {

// A polygon given in the box's u, v, in pixels.
std::vector<double> in_box(const Box& b, std::initializer_list<double> uv) {
    std::vector<double> p(uv);
    for (size_t i = 0; i + 1 < p.size(); i += 2) {
        p[i] = px(b, p[i]);
        p[i + 1] = py(b, p[i + 1]);
    }
    return p;
}

// A stick standing from the ground up to `top` (v), `half` pixels either side of the middle.
void stick(Pen& pen, const Box& b, double top, double half, Rgba c) {
    pen.rect(px(b, 0) - half, py(b, top), px(b, 0) + half, py(b, 1), c);
}

// A boulder on the ground, round-topped and wider than tall, shaded darker at its foot; returns
// the height (v) of its top at u, for marks painted on it.
double boulder(Pen& pen, const Box& b, Rgba c) {
    auto top = [](double u) { return -0.75 + 0.9 * u * u - 0.12 * std::sin(u * 4); };
    pen.area(b.x, b.y, b.x + b.w, b.y + b.h, c, [&](double x, double y) {
        const double u = (x - b.x) / b.w * 2 - 1, v = (y - b.y) / b.h * 2 - 1;
        return std::fabs(u) < 0.96 && v >= top(u);
    });
    pen.area(b.x, b.y, b.x + b.w, b.y + b.h, shade(c, 0.8), [&](double x, double y) {
        const double u = (x - b.x) / b.w * 2 - 1, v = (y - b.y) / b.h * 2 - 1;
        return std::fabs(u) < 0.96 && v >= std::max(top(u), 0.55);
    });
    return top(0);
}

} // namespace

// A lollipop: a round sweet striped in a spiral of its colour and white, on a white stick.
void paint_lollipop(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    stick(pen, b, -0.2, std::max(1.0, b.w * 0.05), {236, 232, 224, 255});
    const double cx = px(b, 0), r = b.w * 0.46, cy = py(b, -1) + r + 0.5;
    const Rgba sweet = lighten(t.c, 0.15);
    pen.disc(cx, cy, r + 1, shade(sweet, 0.6));
    pen.area(cx - r, cy - r, cx + r, cy + r, sweet, [=](double x, double y) {
        const double dx = x - cx, dy = y - cy, d = std::hypot(dx, dy);
        return d <= r;
    });
    pen.area(cx - r, cy - r, cx + r, cy + r, {246, 240, 244, 255}, [=](double x, double y) {
        const double dx = x - cx, dy = y - cy, d = std::hypot(dx, dy);
        const double a = std::atan2(dy, dx) / (2 * kPi); // the spiral: angle and radius together
        return d <= r - 0.5 && std::fmod(a + d / r * 1.5 + 10, 1.0) < 0.35;
    });
    pen.disc(cx - r * 0.45, cy - r * 0.45, std::max(1.0, r * 0.15), kWhite);
}

// A fountain: a wide basin on the ground, a column up to a smaller bowl and a spout on top, its
// liquid (the colour) brimming over each bowl and running down in streams.
void paint_fountain(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba bowl{196, 198, 206, 255}, dark = shade(bowl, 0.65), liquid = lighten(t.c, 0.1);
    const double cx = px(b, 0);
    pen.poly(in_box(b, {-0.95, 0.45, 0.95, 0.45, 0.7, 1, -0.7, 1}), bowl); // the basin
    pen.ellipse(cx, py(b, 0.45), b.w * 0.475, b.h * 0.05, liquid);
    pen.rect(cx - b.w * 0.08, py(b, -0.3), cx + b.w * 0.08, py(b, 0.45), dark);  // the column
    pen.poly(in_box(b, {-0.6, -0.3, 0.6, -0.3, 0.35, -0.1, -0.35, -0.1}), bowl); // the bowl
    pen.ellipse(cx, py(b, -0.3), b.w * 0.3, b.h * 0.035, liquid);
    pen.rect(cx - 1, py(b, -0.75), cx + 1, py(b, -0.3), dark); // the spout
    pen.disc(cx, py(b, -0.8), std::max(1.5, b.w * 0.09), liquid);
    for (double side : {-1.0, 1.0}) {
        // running over the bowl's lip and the basin's, curving down
        pen.stroke(cx + side * b.w * 0.3, py(b, -0.3), cx + side * b.w * 0.36, py(b, 0.42), 0.9,
                   liquid);
        pen.stroke(cx + side * b.w * 0.06, py(b, -0.8), cx + side * b.w * 0.2, py(b, -0.4), 0.8,
                   liquid);
    }
    pen.rect(px(b, -0.7), py(b, 0.6), px(b, 0.7), py(b, 0.65), lighten(bowl, 0.4));
}

// A bunch of three balloons, each its own colour with a shine and a knot, their strings coming
// together at the ground.
void paint_balloons(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    struct Balloon {
        double u, v;
        Rgba c;
    };
    const Balloon balloons[] = {{-0.45, -0.55, {214, 64, 72, 255}},
                                {0.45, -0.6, {70, 120, 214, 255}},
                                {0.0, -0.72, lighten(t.c, 0.1)}};
    const double rx = b.w * 0.26, ry = b.h * 0.14, fx = px(b, 0), fy = py(b, 1);
    for (const Balloon& bl : balloons) {
        const double x = px(b, bl.u), y = py(b, bl.v);
        pen.stroke(x, y + ry, fx, fy - 1, 0.5, {60, 60, 60, 255});
    }
    for (const Balloon& bl : balloons) {
        const double x = px(b, bl.u), y = py(b, bl.v);
        pen.ellipse(x, y, rx + 0.8, ry + 0.8, shade(bl.c, 0.55));
        pen.ellipse(x, y, rx, ry, bl.c);
        pen.poly({x - 1.5, y + ry + 1.5, x + 1.5, y + ry + 1.5, x, y + ry - 0.5}, bl.c);
        pen.ellipse(x - rx * 0.4, y - ry * 0.4, rx * 0.2, ry * 0.25, lighten(bl.c, 0.6));
    }
}

// A slice of layer cake seen from a little above: its iced top a wedge pointing left, its cut
// face showing sponge and cream in layers, a cherry on the back.
void paint_cake_slice(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba sponge = mixed(t.c, {220, 170, 100, 255}, 0.4), cream{246, 238, 224, 255},
               icing = lighten(t.c, 0.45);
    const double tip = px(b, -0.95), back = px(b, 0.9), top = py(b, -0.55), bottom = py(b, 1),
                 front = py(b, -0.2);
    pen.poly({tip, (top + front) / 2, back, front, back, bottom, tip, bottom}, sponge);
    for (double k : {0.35, 0.7}) { // the cream between the layers
        const double y0 = (top + front) / 2 + ((bottom - (top + front) / 2) * k),
                     y1 = front + (bottom - front) * k;
        pen.poly({tip, y0, back, y1, back, y1 + 2, tip, y0 + 2}, cream);
    }
    pen.poly({tip, (top + front) / 2, back, top, back, front}, icing); // the top
    pen.poly(
        {back - 1, top, back + b.w * 0.05, top + 1, back + b.w * 0.05, bottom, back - 1, bottom},
        shade(sponge, 0.8)); // the back, in shadow
    pen.stroke(tip, (top + front) / 2, back, front, 0.6, lighten(icing, 0.3));
    pen.disc(back - b.w * 0.14, top - b.h * 0.02, std::max(1.5, b.w * 0.07), {200, 36, 48, 255});
}

// A pinwheel: four blades turned about a pin at the top of a stick, its colour and pale by turns.
void paint_pinwheel(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const double cx = px(b, 0), cy = py(b, -0.55), r = b.w * 0.46;
    stick(pen, b, -0.55, std::max(1.0, b.w * 0.04), shade(t.c, 0.45));
    for (int k = 0; k < 4; ++k) {
        const double a = kPi / 2 * k + 0.3, a2 = a + kPi / 2;
        const Rgba c = k % 2 ? Rgba{246, 236, 200, 255} : lighten(t.c, 0.1);
        pen.poly({cx, cy, cx + r * std::cos(a), cy + r * std::sin(a),
                  cx + r * 0.7 * std::cos(a2 - 0.5), cy + r * 0.7 * std::sin(a2 - 0.5)},
                 c);
    }
    pen.disc(cx, cy, std::max(1.2, b.w * 0.06), {230, 200, 70, 255});
}

// A road sign: a yellow diamond with a dark rim and an arrow on it, on a grey post.
void paint_road_sign(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    stick(pen, b, -0.3, std::max(1.0, b.w * 0.07), {150, 150, 160, 255});
    const double cx = px(b, 0), cy = py(b, -0.6), r = b.w * 0.48;
    pen.poly({cx, cy - r, cx + r, cy, cx, cy + r, cx - r, cy}, shade(t.c, 0.45));
    pen.poly({cx, cy - r + 1.5, cx + r - 1.5, cy, cx, cy + r - 1.5, cx - r + 1.5, cy},
             lighten(t.c, 0.2));
    pen.stroke(cx - r * 0.4, cy + r * 0.15, cx + r * 0.25, cy + r * 0.15, 0.6, kInk);
    pen.poly(
        {cx + r * 0.1, cy - r * 0.15, cx + r * 0.45, cy + r * 0.15, cx + r * 0.1, cy + r * 0.45},
        kInk);
}

// A star on a stick: a five-pointed star, lit on its upper side.
void paint_star_wand(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    stick(pen, b, -0.3, std::max(1.0, b.w * 0.04), {150, 110, 70, 255});
    const double cx = px(b, 0), cy = py(b, -0.62), r = std::min(b.w * 0.48, b.h * 0.2);
    std::vector<double> p;
    for (int k = 0; k < 10; ++k) {
        const double a = -kPi / 2 + kPi / 5 * k, d = k % 2 ? r * 0.45 : r;
        p.insert(p.end(), {cx + d * std::cos(a), cy + d * std::sin(a)});
    }
    pen.poly(p, shade(t.c, 0.6));
    std::vector<double> in;
    for (size_t i = 0; i + 1 < p.size(); i += 2)
        in.insert(in.end(), {cx + (p[i] - cx) * 0.82, cy + (p[i + 1] - cy) * 0.82});
    pen.poly(in, lighten(t.c, 0.2));
    pen.disc(cx - r * 0.2, cy - r * 0.2, std::max(1.0, r * 0.15), kWhite);
}

// An ice cream: a waffle cone pointing down, criss-crossed, two round scoops on it, the top one
// pink, a drip running down the lower.
void paint_ice_cream(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba waffle{206, 150, 84, 255}, scoop = lighten(t.c, 0.1), pink{240, 160, 180, 255};
    const double cx = px(b, 0);
    pen.poly(in_box(b, {-0.8, -0.15, 0.8, -0.15, 0.0, 1.0}), waffle);
    const double top = py(b, -0.15), bottom = py(b, 1), half = b.w * 0.4, cell = b.w * 0.22;
    pen.area(cx - half, top, cx + half, bottom, shade(waffle, 0.72), [=](double x, double y) {
        const double k = (bottom - y) / (bottom - top); // the cone's width here, of its top's
        if (std::fabs(x - cx) > half * k - 0.5) return false;
        const double a = std::fmod(x + y + 100 * cell, cell),
                     d = std::fmod(x - y + 100 * cell, cell);
        return a < 0.8 || d < 0.8; // the waffle's criss-cross
    });
    pen.ellipse(cx, py(b, -0.3), b.w * 0.44, b.h * 0.14, scoop);
    pen.ellipse(cx + b.w * 0.02, py(b, -0.66), b.w * 0.36, b.h * 0.13, pink);
    pen.stroke(cx - b.w * 0.25, py(b, -0.2), cx - b.w * 0.27, py(b, 0.0), 0.8, scoop);
    pen.disc(cx - b.w * 0.12, py(b, -0.75), std::max(1.0, b.w * 0.07), lighten(pink, 0.5));
}

// A stalagmite: a cone of rock rising to a point from a wide foot, lit on its left, rings of
// its growth across it.
void paint_stalagmite(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    pen.poly(
        in_box(b, {-0.95, 1, -0.5, 0.5, -0.25, -0.3, -0.06, -1, 0.12, -0.4, 0.4, 0.45, 0.95, 1}),
        t.c);
    pen.poly(in_box(b, {-0.95, 1, -0.5, 0.5, -0.25, -0.3, -0.06, -1, -0.1, 0.2, -0.3, 1}),
             lighten(t.c, 0.25));
    for (double v : {-0.2, 0.25, 0.65}) { // the growth rings
        const double half = (v + 1) / 2 * 0.85;
        pen.stroke(px(b, -half * 0.9), py(b, v), px(b, half * 0.8), py(b, v + 0.05), 0.4,
                   shade(t.c, 0.75));
    }
}

// Paper folded to and fro like a fan, lying on the ground: its panels lit and shaded by turns.
void paint_paper_fold(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const int n = 5;
    const Rgba paper = lighten(t.c, 0.2), shadow = shade(t.c, 0.78), line = shade(t.c, 0.55);
    for (int k = 0; k < n; ++k) {
        const double u0 = -0.95 + 1.9 * k / n, u1 = -0.95 + 1.9 * (k + 1) / n;
        const double up = k % 2 ? -0.1 : -0.55, down = k % 2 ? -0.55 : -0.1;
        pen.poly(in_box(b, {u0, up, u1, down, u1, 1, u0, 1}), k % 2 ? shadow : paper);
        pen.stroke(px(b, u0), py(b, up), px(b, u1), py(b, down), 0.45, line);
    }
}

// A wooden crate: planks across it framed by boards round its edge and a brace corner to
// corner, a nail at each corner.
void paint_crate(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba wood = lighten(t.c, 0.1), board = shade(t.c, 0.8), dark = shade(t.c, 0.5);
    const double x0 = px(b, -0.92), x1 = px(b, 0.92), y0 = py(b, -0.85), y1 = py(b, 1);
    pen.rect(x0 - 1, y0 - 1, x1 + 1, y1, dark);
    pen.rect(x0, y0, x1, y1 - 1, wood);
    for (double v : {-0.3, 0.25, 0.7}) // the joins between the planks
        pen.rect(x0, py(b, v), x1, py(b, v) + 1, shade(wood, 0.8));
    const double e = std::max(2.0, b.w * 0.12);
    pen.rect(x0, y0, x1, y0 + e, board);
    pen.rect(x0, y1 - 1 - e, x1, y1 - 1, board);
    pen.rect(x0, y0, x0 + e, y1 - 1, board);
    pen.rect(x1 - e, y0, x1, y1 - 1, board);
    pen.stroke(x0 + e, y1 - 1 - e, x1 - e, y0 + e, e * 0.45, board);
    for (double x : {x0 + e / 2, x1 - e / 2})
        for (double y : {y0 + e / 2, y1 - 1 - e / 2})
            pen.put(static_cast<int>(x), static_cast<int>(y), dark);
}

// A heavy curtain hanging in deep folds, each lit on one side and dark in its hollow, a fringed
// hem at the bottom and a gathered valance of scallops along its top.
void paint_curtain(Image& img, const SceneryThing& t) {
    const Box& b = t.whole;
    const Rgba cloth = t.c, gold{214, 176, 80, 255};
    const double folds = std::max(2.0, std::round(b.w / 16));
    for (int y = 0; y < img.height(); ++y) {
        const double v = (y + 0.5 - b.y) / b.h;
        for (int x = 0; x < img.width(); ++x) {
            const double u = (x + 0.5 - b.x) / b.w;
            const double f = std::sin(2 * kPi * (u * folds + 0.08 * std::sin(v * 5)));
            Rgba c = f > 0 ? lighten(cloth, 0.22 * f) : shade(cloth, 1 + 0.4 * f);
            if (v > 0.97) c = gold; // the fringe
            img.at(x, y) = c;
        }
    }
    Pen pen{img};
    const double sc = b.w / folds, drop = std::min(b.h * 0.06, sc * 0.5);
    pen.rect(b.x, b.y, b.x + b.w, b.y + drop * 0.6, shade(cloth, 0.75));
    for (int k = 0; k < static_cast<int>(folds); ++k)
        pen.ellipse(b.x + (k + 0.5) * sc, b.y + drop * 0.6, sc * 0.5, drop * 0.6,
                    lighten(cloth, 0.1));
    pen.rect(b.x, b.y + drop * 1.2, b.x + b.w, b.y + drop * 1.2 + 1, gold);
}

// A pine: a short trunk under tiers of boughs in its colour, each tier narrower than the one
// below and lit on its left, up to a point.
void paint_pine(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const double cx = px(b, 0);
    pen.rect(cx - b.w * 0.08, py(b, 0.7), cx + b.w * 0.08, py(b, 1), {96, 66, 44, 255});
    const int tiers = 4;
    for (int k = 0; k < tiers; ++k) {
        const double bottom = 0.75 - 0.42 * k, top = bottom - 0.75, half = 0.95 - 0.2 * k;
        pen.poly(in_box(b, {-half, bottom, half, bottom, 0, top}), shade(t.c, 0.85));
        pen.poly(in_box(b, {-half, bottom, -half * 0.2, bottom, 0, top}), lighten(t.c, 0.15));
    }
}

// A top hat: a tall black crown with a red band over a wide brim, a shine down its side.
void paint_top_hat(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const double cx = px(b, 0);
    const Rgba felt = t.c, shine = lighten(t.c, 0.25);
    pen.ellipse(cx, py(b, 0.82), b.w * 0.48, b.h * 0.12, felt); // the brim
    pen.rect(px(b, -0.55), py(b, -0.9), px(b, 0.55), py(b, 0.8), felt);
    pen.ellipse(cx, py(b, -0.9), b.w * 0.275, b.h * 0.06, shine);
    pen.rect(px(b, -0.55), py(b, 0.35), px(b, 0.55), py(b, 0.6), {190, 40, 50, 255});
    pen.rect(px(b, -0.42), py(b, -0.8), px(b, -0.3), py(b, 0.3), shine);
}

// A crystal ball: a pale glass sphere with a swirl of mist and a glint, on a golden stand.
void paint_crystal_ball(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const double cx = px(b, 0), r = b.w * 0.46, cy = py(b, 0.62) - r;
    const Rgba gold{200, 160, 70, 255};
    pen.poly(in_box(b, {-0.7, 1, 0.7, 1, 0.45, 0.55, -0.45, 0.55}), gold);
    pen.disc(cx, cy, r + 0.8, shade(t.c, 0.55));
    pen.disc(cx, cy, r, lighten(t.c, 0.2));
    pen.ellipse(cx + r * 0.1, cy + r * 0.2, r * 0.55, r * 0.3, alpha(kWhite, 110));
    pen.ellipse(cx - r * 0.4, cy - r * 0.4, r * 0.2, r * 0.28, kWhite);
    pen.rect(px(b, -0.5), py(b, 0.55), px(b, 0.5), py(b, 0.62), lighten(gold, 0.3));
}

// A mouse hole in the foot of a wall: a dark arch, flat on the ground, under a rim of broken
// plaster.
void paint_mouse_hole(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const double cx = px(b, 0), r = b.w * 0.42, base = py(b, 1), spring = base - b.h * 0.3;
    const Rgba rim = mute({200, 190, 170, 255}, 0.3), hole = t.c;
    pen.ellipse(cx, spring, r + 2, r + 2, rim);
    pen.rect(cx - r - 2, spring, cx + r + 2, base, rim);
    pen.ellipse(cx, spring, r, r, hole);
    pen.rect(cx - r, spring, cx + r, base, hole);
    pen.rect(cx - r - 3, base - 1, cx + r + 3, base, shade(rim, 0.8));
}

// A beach umbrella: a domed canopy in stripes of its colour and white, its edge scalloped, on
// a leaning pole stuck in the sand.
void paint_umbrella(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const double cx = px(b, 0), top = py(b, -0.95), rim = py(b, -0.3), r = b.w * 0.48;
    pen.stroke(cx - b.w * 0.06, py(b, 1), cx + b.w * 0.04, top + 2, 0.9, {236, 232, 224, 255});
    const int stripes = 6;
    pen.area(cx - r, top, cx + r, rim + 2, lighten(t.c, 0.1), [=](double x, double y) {
        const double u = (x - cx) / r, k = (rim - y) / (rim - top);
        const double scallop = 1.5 * std::fabs(std::sin(u * stripes / 2 * kPi));
        return std::fabs(u) <= 1 && k <= std::sqrt(std::max(0.0, 1 - u * u)) && y <= rim + scallop;
    });
    pen.area(cx - r, top, cx + r, rim + 2, {250, 246, 236, 255}, [=](double x, double y) {
        const double u = (x - cx) / r, k = (rim - y) / (rim - top);
        const double scallop = 1.5 * std::fabs(std::sin(u * stripes / 2 * kPi));
        return std::fabs(u) <= 1 && k <= std::sqrt(std::max(0.0, 1 - u * u)) &&
               y <= rim + scallop && static_cast<int>(std::floor((u + 1) * stripes / 2)) % 2;
    });
    pen.disc(cx + b.w * 0.04, top + 1, 1.2, shade(t.c, 0.5));
}

// A sand castle: two towers with battlements over a wall with a dark gate, a little flag on the
// taller tower.
void paint_sand_castle(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba sand = t.c, dark = shade(t.c, 0.7), lit = lighten(t.c, 0.25);
    pen.rect(px(b, -0.9), py(b, 0.1), px(b, 0.9), py(b, 1), sand); // the wall
    struct Tower {
        double u, half, top;
    };
    static constexpr Tower kTowers[] = {{-0.6, 0.28, -0.55}, {0.55, 0.3, -0.8}};
    for (const Tower& tw : kTowers) {
        pen.rect(px(b, tw.u - tw.half), py(b, tw.top), px(b, tw.u + tw.half), py(b, 1), sand);
        pen.rect(px(b, tw.u - tw.half), py(b, tw.top), px(b, tw.u - tw.half * 0.6), py(b, 1), lit);
        for (int k = 0; k < 3; ++k) { // the battlements
            const double u = tw.u - tw.half + tw.half * 2 * (k + 0.5) / 3;
            pen.rect(px(b, u - tw.half * 0.2), py(b, tw.top) - b.h * 0.08, px(b, u + tw.half * 0.2),
                     py(b, tw.top), sand);
        }
    }
    pen.ellipse(px(b, 0), py(b, 0.6), b.w * 0.1, b.h * 0.12, dark);
    pen.rect(px(b, -0.2), py(b, 0.6), px(b, 0.2), py(b, 1), dark);
    const double fx = px(b, 0.55), fy = py(b, -0.8) - b.h * 0.08;
    pen.rect(fx, fy - b.h * 0.25, fx + 1, fy, shade(sand, 0.5));
    pen.poly({fx + 1, fy - b.h * 0.25, fx + b.w * 0.18, fy - b.h * 0.19, fx + 1, fy - b.h * 0.13},
             {214, 60, 60, 255});
    pen.rect(px(b, -1), py(b, 1) - 1, px(b, 1), py(b, 1), dark);
}

// A brass horn on a stand: its narrow pipe rising from a post and flaring out to a wide bell
// that opens up to the right, the dark inside of the bell showing.
void paint_horn(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba brass = lighten(t.c, 0.05), dark = shade(t.c, 0.55);
    stick(pen, b, 0.3, std::max(1.0, b.w * 0.05), shade(t.c, 0.45));
    pen.rect(px(b, -0.5), py(b, 0.95), px(b, 0.5), py(b, 1), shade(t.c, 0.45));
    const double bx = px(b, 0.35), by = py(b, -0.55);
    pen.poly({px(b, -0.1), py(b, 0.35), px(b, 0.08), py(b, 0.3), bx + b.w * 0.28, by + b.h * 0.02,
              bx - b.w * 0.18, by - b.h * 0.16},
             brass);
    for (double k : {1.0, 0.72}) {
        const double rx = b.w * 0.3 * k, ry = b.h * 0.11 * k;
        pen.area(bx - rx - 1, by - rx - 1, bx + rx + 1, by + rx + 1, k == 1 ? brass : dark,
                 [=](double x, double y) {
                     const double a = -0.6, dx = x - bx, dy = y - by;
                     const double u = (dx * std::cos(a) + dy * std::sin(a)) / rx,
                                  v = (-dx * std::sin(a) + dy * std::cos(a)) / ry;
                     return u * u + v * v <= 1;
                 });
    }
    pen.stroke(px(b, -0.05), py(b, 0.3), bx - b.w * 0.1, by - b.h * 0.04, 0.5, lighten(brass, 0.4));
}

// A loudspeaker: a dark box holding a large round cone below a small one, each with its ring
// and its middle.
void paint_speaker(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba box = shade(t.c, 0.45), ring = t.c, cone{40, 40, 46, 255};
    pen.rect(px(b, -0.8), py(b, -1), px(b, 0.8), py(b, 1), box);
    pen.rect(px(b, -0.8), py(b, -1), px(b, 0.8), py(b, -0.95), lighten(box, 0.3));
    struct Cone {
        double v, r;
    };
    for (const Cone& c : {Cone{-0.55, 0.28}, Cone{0.35, 0.55}}) {
        const double x = px(b, 0), y = py(b, c.v), r = c.r * b.w / 2;
        pen.disc(x, y, r, ring);
        pen.disc(x, y, r * 0.78, cone);
        pen.disc(x, y, r * 0.28, ring);
    }
}

// A slab of sponge cake: a soft golden block full of small holes under a layer of cream.
void paint_sponge(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba sponge = lighten(t.c, 0.1), hole = shade(t.c, 0.72), cream{248, 240, 226, 255};
    pen.rect(px(b, -0.95), py(b, -0.35), px(b, 0.95), py(b, 1), sponge);
    pen.rect(px(b, -0.95), py(b, -0.75), px(b, 0.95), py(b, -0.35), cream);
    for (int k = 0; k < 4; ++k) // the cream's soft edge
        pen.disc(px(b, -0.72 + 0.48 * k), py(b, -0.35), b.h * 0.08, cream);
    for (int k = 0; k < 9; ++k) {
        const double u = -0.85 + 1.7 * unit(hash3(k, 1, 6234)),
                     v = -0.1 + 1.0 * unit(hash3(k, 2, 6234));
        pen.ellipse(px(b, u), py(b, v), std::max(0.8, b.w * 0.025), std::max(0.6, b.h * 0.04),
                    hole);
    }
    pen.rect(px(b, 0.85), py(b, -0.35), px(b, 0.95), py(b, 1), shade(sponge, 0.85));
}

// A scribble: a pen's line looping round and round over itself.
void paint_scribble(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba ink = t.c;
    double lx = 0, ly = 0;
    for (int k = 0; k <= 120; ++k) {
        const double s = k / 120.0 * 2 * kPi;
        const double x = px(b, 0.8 * std::sin(3 * s + 0.4) * (0.7 + 0.3 * std::cos(s))),
                     y = py(b, 0.1 + 0.75 * std::sin(2 * s) * (0.8 + 0.2 * std::sin(5 * s)));
        if (k) pen.stroke(lx, ly, x, y, 0.7, ink);
        lx = x, ly = y;
    }
}

// A toy tree: a round crown of its colour, lit on its upper left, on a straight wooden trunk
// that stands in a round foot, as a toy box's tree does.
void paint_toy_tree(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const double cx = px(b, 0), r = b.w * 0.46, cy = py(b, -1) + r + 0.5;
    const Rgba wood{170, 116, 70, 255};
    pen.rect(cx - b.w * 0.09, cy, cx + b.w * 0.09, py(b, 0.9), wood);
    pen.ellipse(cx, py(b, 0.92), b.w * 0.34, b.h * 0.06, shade(wood, 0.75));
    pen.disc(cx, cy, r + 0.8, shade(t.c, 0.6));
    pen.disc(cx, cy, r, t.c);
    pen.disc(cx - r * 0.35, cy - r * 0.35, r * 0.35, lighten(t.c, 0.3));
}

// Basalt: three six-sided columns of dark rock side by side, the middle one tallest, each flat
// top lit.
void paint_basalt(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    struct Column {
        double u0, u1, top;
    };
    static constexpr Column kColumns[] = {{-1, -0.3, -0.3}, {0.35, 1, 0.05}, {-0.35, 0.38, -0.95}};
    for (const Column& c : kColumns) {
        const double x0 = px(b, c.u0), x1 = px(b, c.u1), top = py(b, c.top), cap = b.w * 0.08;
        pen.rect(x0, top + cap, x1, py(b, 1), t.c);
        pen.rect(x0, top + cap, x0 + (x1 - x0) * 0.3, py(b, 1), lighten(t.c, 0.18));
        pen.rect(x1 - 1, top + cap, x1, py(b, 1), shade(t.c, 0.6));
        pen.poly(
            {x0, top + cap, x0 + (x1 - x0) * 0.25, top, x1 - (x1 - x0) * 0.25, top, x1, top + cap},
            lighten(t.c, 0.4));
    }
}

// A sketch: a sheet of paper propped on the ground, a drawing of a house and a sun on it in
// pencil.
void paint_sketch(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba paper = lighten(t.c, 0.35), line = shade(t.c, 0.45);
    pen.poly(in_box(b, {-0.85, -0.9, 0.9, -0.75, 0.95, 1, -0.9, 0.95}), shade(t.c, 0.7));
    pen.poly(in_box(b, {-0.8, -0.82, 0.85, -0.68, 0.88, 0.92, -0.84, 0.88}), paper);
    const double s = b.w / 32;
    const double hx = px(b, -0.3), hy = py(b, 0.55);
    pen.stroke(hx - 5 * s, hy, hx + 5 * s, hy, 0.4, line);
    pen.stroke(hx - 5 * s, hy, hx - 5 * s, hy - 6 * s, 0.4, line);
    pen.stroke(hx + 5 * s, hy, hx + 5 * s, hy - 6 * s, 0.4, line);
    pen.stroke(hx - 6 * s, hy - 6 * s, hx, hy - 11 * s, 0.4, line);
    pen.stroke(hx, hy - 11 * s, hx + 6 * s, hy - 6 * s, 0.4, line);
    pen.stroke(hx - 6 * s, hy - 6 * s, hx + 6 * s, hy - 6 * s, 0.4, line);
    const double sx = px(b, 0.5), sy = py(b, -0.3);
    pen.area(sx - 4 * s, sy - 4 * s, sx + 4 * s, sy + 4 * s, line, [=](double x, double y) {
        const double d = std::hypot(x - sx, y - sy);
        return d <= 3 * s && d >= 3 * s - 0.8;
    });
}

// A gate: two stone posts under a round arch, its opening dark, barred by the railings of a
// shut iron gate.
void paint_gate(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba stone = lighten(t.c, 0.15), dark = shade(t.c, 0.45), iron = shade(t.c, 0.3);
    const double cx = px(b, 0), r = b.w * 0.3, spring = py(b, -0.3);
    pen.rect(px(b, -0.95), py(b, -0.55), px(b, 0.95), py(b, 1), stone);
    pen.ellipse(cx, py(b, -0.55), b.w * 0.475, b.h * 0.2, stone);
    pen.ellipse(cx, spring, r, r, dark);
    pen.rect(cx - r, spring, cx + r, py(b, 1), dark);
    for (int k = -2; k <= 2; ++k) // the railings, pointed at their tops
        pen.rect(cx + k * r * 0.38 - 0.6, spring - r * 0.6, cx + k * r * 0.38 + 0.6, py(b, 1),
                 iron);
    pen.rect(cx - r, py(b, 0.3), cx + r, py(b, 0.3) + 1, iron);
    for (double u : {-0.78, 0.78}) // the posts' joints
        for (double v : {0.0, 0.5})
            pen.rect(px(b, u - 0.17), py(b, v), px(b, u + 0.17), py(b, v) + 1, shade(t.c, 0.8));
}

// An obelisk: a tall four-sided stone tapering up to a small pyramid at its point, one face lit,
// on a low step.
void paint_obelisk(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    pen.rect(px(b, -0.95), py(b, 0.88), px(b, 0.95), py(b, 1), shade(t.c, 0.8));
    pen.poly(in_box(b, {-0.6, 0.88, 0.6, 0.88, 0.35, -0.72, -0.35, -0.72}), t.c);
    pen.poly(in_box(b, {-0.6, 0.88, -0.05, 0.88, -0.05, -0.72, -0.35, -0.72}), lighten(t.c, 0.2));
    pen.poly(in_box(b, {-0.35, -0.72, 0.35, -0.72, 0.0, -1}), lighten(t.c, 0.4));
    for (double v : {-0.4, -0.1, 0.2}) // carved signs down its face
        pen.rect(px(b, -0.15), py(b, v), px(b, 0.1), py(b, v) + 1, shade(t.c, 0.6));
}

// A leaf: an oval pointed at its tip, on the right, its stalk at the left and a vein down its
// middle.
void paint_leaf(Image& img, const SceneryThing& t) {
    const Box& b = t.whole;
    Pen pen{img};
    const Rgba leaf = mixed(t.c, {90, 150, 70, 255}, 0.5);
    const double y = py(b, 0);
    pen.area(b.x, b.y, b.x + b.w, b.y + b.h, leaf, [=](double x, double yy) {
        const double u = (x - b.x) / b.w; // 0 at the stalk, 1 at the tip
        const double half = b.h * 0.48 * std::sin(kPi * std::clamp((u - 0.1) / 0.9, 0.0, 1.0));
        return std::fabs(yy - y) <= half;
    });
    pen.rect(b.x, y - 0.5, b.x + b.w * 0.9, y + 0.5, shade(leaf, 0.65));
}

// The wreck of a flying saucer nose down in a mound of earth: its tilted hull and the glass
// dome on it cracked, the earth it threw up piled over its lower side.
void paint_saucer_wreck(Image& img, const SceneryThing& t) {
    const Box& b = t.whole;
    Pen pen{img};
    const Rgba hull = lighten(t.c, 0.1), dark = shade(t.c, 0.55), glass{150, 200, 210, 255},
               earth = mute({130, 104, 76, 255}, 0.3);
    const double a = 0.25, cx = px(b, -0.05), cy = py(b, 0.05);
    auto tilted = [=](double x, double y, double ox, double oy, double rx, double ry) {
        const double dx = x - cx - ox, dy = y - cy - oy;
        const double u = (dx * std::cos(a) + dy * std::sin(a)) / rx,
                     v = (-dx * std::sin(a) + dy * std::cos(a)) / ry;
        return u * u + v * v <= 1;
    };
    pen.area(b.x, b.y, b.x + b.w, b.y + b.h, glass, [=](double x, double y) {
        return tilted(x, y, b.w * 0.06, -b.h * 0.2, b.w * 0.2, b.h * 0.3);
    });
    pen.area(b.x, b.y, b.x + b.w, b.y + b.h, dark,
             [=](double x, double y) { return tilted(x, y, 0, 0, b.w * 0.47, b.h * 0.2); });
    pen.area(b.x, b.y, b.x + b.w, b.y + b.h, hull,
             [=](double x, double y) { return tilted(x, y, 0, -1, b.w * 0.45, b.h * 0.16); });
    pen.stroke(cx + b.w * 0.02, cy - b.h * 0.45, cx + b.w * 0.12, cy - b.h * 0.15, 0.5, dark);
    pen.ellipse(px(b, 0.25), py(b, 0.85), b.w * 0.42, b.h * 0.35, earth); // the mound
    pen.ellipse(px(b, 0.2), py(b, 0.62), b.w * 0.2, b.h * 0.08, lighten(earth, 0.2));
}

// A cable drum: a spool of cable on its side, its two round wooden cheeks and the dark cable
// wound in turns between them.
void paint_spool(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba wood = lighten(t.c, 0.15), cable{50, 50, 56, 255};
    const double r = std::min(b.h * 0.5, b.w * 0.5), cy = py(b, 1) - r;
    pen.rect(px(b, -0.7), cy - r * 0.7, px(b, 0.7), cy + r * 0.7, cable);
    for (double y = cy - r * 0.7; y < cy + r * 0.7; y += 2) // the turns of cable
        pen.rect(px(b, -0.7), y, px(b, 0.7), y + 1, lighten(cable, 0.25));
    for (double u : {-0.8, 0.8}) {
        pen.ellipse(px(b, u), cy, b.w * 0.08, r, shade(wood, 0.7));
        pen.ellipse(px(b, u) + (u < 0 ? -1 : 1), cy, b.w * 0.07, r - 1, wood);
        pen.disc(px(b, u) + (u < 0 ? -1 : 1), cy, std::max(1.0, r * 0.15), shade(wood, 0.5));
    }
}

// A figure standing in the scenery: a round head over a body in its colour, arms and legs; each
// frame a pose of its own, the arms down, one waving, both raised and the hands on the hips.
void paint_figure(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    const Rgba body = t.c, skin = mute({236, 200, 170, 255}, 0.3), ink = shade(t.c, 0.45);
    Figure fig(ink, 1.0);
    const double cx = px(b, 0), s = b.h / 48;
    const double neck = py(b, -0.45), hip = py(b, 0.35), foot = py(b, 1) - 1;
    fig.stroke(cx - 3 * s, hip, cx - 4 * s, foot, 1.6 * s, shade(body, 0.7)); // the legs
    fig.stroke(cx + 3 * s, hip, cx + 4 * s, foot, 1.6 * s, shade(body, 0.7));
    // The hands' places for each pose, from the shoulders (left, right).
    struct Pose {
        double lx, ly, rx, ry;
    };
    static constexpr Pose kPoses[] = {
        {-7, 14, 7, 14}, {-7, 14, 9, -10}, {-9, -10, 9, -10}, {-8, 8, 8, 8}};
    const Pose pose = kPoses[t.sub % 4];
    const double sy = neck + 3 * s;
    const double elbow = t.sub % 4 == 3 ? 4.0 : 0.0; // hands on the hips: elbows out
    fig.stroke(cx - 5 * s, sy, cx + (pose.lx - elbow) * s, sy + pose.ly * s * 0.5, 1.3 * s, body);
    fig.stroke(cx + (pose.lx - elbow) * s, sy + pose.ly * s * 0.5, cx + pose.lx * s,
               sy + pose.ly * s, 1.2 * s, body);
    fig.stroke(cx + 5 * s, sy, cx + (pose.rx + elbow) * s, sy + pose.ry * s * 0.5, 1.3 * s, body);
    fig.stroke(cx + (pose.rx + elbow) * s, sy + pose.ry * s * 0.5, cx + pose.rx * s,
               sy + pose.ry * s, 1.2 * s, body);
    fig.ellipse(cx, (neck + hip) / 2 + 1, 6 * s, (hip - neck) / 2 + 1, body);
    fig.ellipse(cx, neck - 5 * s, 5 * s, 5.5 * s, skin);
    Pen pen{img};
    fig.draw(pen);
    for (double side : {-1.0, 1.0}) // the eyes
        pen.disc(cx + side * 2 * s, neck - 5.5 * s, std::max(0.6, 0.8 * s), ink);
}

// The hero's friend: a short, round fellow, his big head under a tuft of orange hair, with round
// ears, a big round nose and a wide smile, in a jumper of his colour striped in yellow, brown
// trousers and big shoes; through the frames he bobs and waves his raised hand to the hero.
void paint_friend(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    const Rgba jumper = t.c, stripe{240, 200, 70, 255}, skin{240, 196, 150, 255},
               hair{230, 120, 40, 255}, trousers{110, 72, 44, 255}, shoe{60, 40, 30, 255};
    const double s = b.h / 48, cx = px(b, 0), foot = py(b, 1) - 1;
    const double bob = (t.sub % 2) * s, hip = foot - 11 * s, neck = hip - 12 * s + bob;
    const double head = neck - 8 * s, wave = (t.sub % 4 < 2 ? -1 : 1) * 2.5 * s;
    Figure fig(kInk, 1.0);
    for (double side : {-1.0, 1.0}) { // the legs and big shoes
        fig.stroke(cx + side * 3 * s, hip, cx + side * 3.5 * s, foot - 2 * s, 2.2 * s, trousers);
        fig.ellipse(cx + side * 3.5 * s + side * 1.5 * s, foot - 1.5 * s, 3.5 * s, 2 * s, shoe);
    }
    fig.stroke(cx - 6 * s, neck + 3 * s, cx - 8 * s, hip + 1 * s, 1.7 * s, jumper); // arm down
    fig.stroke(cx + 6 * s, neck + 3 * s, cx + 10 * s, neck - 3 * s, 1.7 * s, jumper);
    fig.stroke(cx + 10 * s, neck - 3 * s, cx + 10 * s + wave, neck - 10 * s, 1.6 * s, jumper);
    fig.ellipse(cx - 8 * s, hip + 1.5 * s, 2 * s, 2 * s, skin);
    fig.ellipse(cx + 10 * s + wave, neck - 11 * s, 2.2 * s, 2.2 * s, skin); // the waving hand
    fig.ellipse(cx, (neck + hip) / 2 + 1 * s, 7.5 * s, (hip - neck) / 2 + 1.5 * s, jumper);
    for (double side : {-1.0, 1.0}) // the ears
        fig.ellipse(cx + side * 7.5 * s, head + 1 * s, 2 * s, 2.5 * s, skin);
    fig.ellipse(cx, head, 7.5 * s, 7.5 * s, skin);
    fig.poly({cx - 4 * s, head - 6 * s, cx - 1 * s, head - 11 * s, cx + 0.5 * s, head - 7 * s,
              cx + 3 * s, head - 10.5 * s, cx + 4.5 * s, head - 5.5 * s},
             hair);
    fig.ellipse(cx + 0.5 * s, head + 1.5 * s, 2.6 * s, 2.2 * s, {226, 140, 110, 255}); // nose
    Pen pen{img};
    fig.draw(pen);
    for (double y = hip - 3 * s; y > neck + 1 * s; y -= 3.5 * s) // the jumper's stripes
        pen.rect(cx - 6.5 * s, y - 0.6 * s, cx + 6.5 * s, y + 0.6 * s, stripe);
    for (double side : {-1.0, 1.0}) { // the eyes over the nose
        pen.disc(cx + side * 2.8 * s, head - 1.8 * s, 1.4 * s, kWhite);
        pen.disc(cx + side * 2.8 * s + 0.3 * s, head - 1.6 * s, 0.8 * s, kInk);
    }
    pen.stroke(cx - 2.5 * s, head + 4.5 * s, cx + 3 * s, head + 4.5 * s, 0.6 * s,
               {120, 44, 52, 255}); // the smile
}

// A lit window of a house at night: warm panes behind a dark cross of its frame, under a lintel.
void paint_window(Image& img, const SceneryThing& t) {
    const Box& b = t.whole;
    Pen pen{img};
    const Rgba frame = shade(t.c, 0.45), light = lighten(t.c, 0.45), glow{255, 236, 170, 255};
    pen.rect(px(b, -0.8), py(b, -0.8), px(b, 0.8), py(b, 0.8), frame);
    pen.rect(px(b, -0.65), py(b, -0.65), px(b, 0.65), py(b, 0.65), light);
    pen.rect(px(b, -0.5), py(b, -0.5), px(b, 0.5), py(b, 0.5), glow);
    pen.rect(px(b, -0.06), py(b, -0.65), px(b, 0.06), py(b, 0.65), frame);
    pen.rect(px(b, -0.65), py(b, -0.06), px(b, 0.65), py(b, 0.06), frame);
    pen.rect(px(b, -0.95), py(b, -0.95), px(b, 0.95), py(b, -0.8), shade(t.c, 0.6));
}

// A brush plant of the picture world: paint brushes growing from a tuft of leaves like stalks,
// their wooden handles fanning out and their bristles dipped in red, yellow and blue paint at
// their tips, swaying through the frames.
void paint_brush_plant(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    static constexpr Rgba kPaints[] = {
        {210, 60, 60, 255}, {230, 190, 60, 255}, {70, 110, 210, 255}};
    static constexpr double kLeans[] = {-0.55, -0.2, 0.2, 0.55, 0.0};
    const double sway = 0.12 * std::sin(2 * kPi * t.phase), fx = px(b, 0), fy = py(b, 0.85);
    for (int k = 0; k < 5; ++k) {
        const double lean = kLeans[k] + sway, len = b.h * (k == 4 ? 0.8 : 0.62 + 0.05 * (k % 2));
        const double tx = fx + lean * len * 0.6, ty = fy - len;
        pen.stroke(fx, fy, tx, ty + b.h * 0.12, std::max(0.7, b.w * 0.03), {176, 124, 74, 255});
        pen.rect(tx - 1.5, ty + b.h * 0.1, tx + 1.5, ty + b.h * 0.13, {190, 190, 200, 255});
        pen.poly({tx - 1.8, ty + b.h * 0.1, tx + 1.8, ty + b.h * 0.1, tx + 0.4, ty, tx - 0.4, ty},
                 kPaints[k % 3]);
    }
    pen.ellipse(fx, py(b, 0.88), b.w * 0.36, b.h * 0.08, t.c); // the tuft of leaves
    pen.ellipse(fx - b.w * 0.1, py(b, 0.84), b.w * 0.15, b.h * 0.05, lighten(t.c, 0.2));
}

// A black eight ball: round, standing on the ground, a white disc on its face with an 8 in it
// and a shine.
void paint_eight_ball(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const double r = std::min(b.w, b.h) / 2 - 0.5, cx = px(b, 0), cy = py(b, 1) - r - 0.5;
    pen.disc(cx, cy, r, t.c);
    pen.disc(cx - r * 0.1, cy - r * 0.1, r * 0.85, lighten(t.c, 0.08));
    const double fx = cx + r * 0.12, fy = cy - r * 0.12, fr = r * 0.42;
    pen.disc(fx, fy, fr, {240, 238, 230, 255});
    const double s = fr / 5;
    for (double oy : {-1.6, 1.4}) { // the 8: two rings one above the other
        const double ry = oy < 0 ? 1.4 : 1.7;
        pen.area(fx - 3 * s, fy + oy * s - 3 * s, fx + 3 * s, fy + oy * s + 3 * s, kInk,
                 [=](double x, double y) {
                     const double d = std::hypot((x - fx) / (ry * s), (y - fy - oy * s) / (ry * s));
                     return d <= 1 && d >= 1 - 0.9 / (ry * s);
                 });
    }
    pen.ellipse(cx - r * 0.5, cy - r * 0.55, r * 0.18, r * 0.1, lighten(t.c, 0.6));
}

// A pile of sand: a smooth low mound, lit along its top, grains speckled over it.
void paint_sand_pile(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const double cx = px(b, 0), base = py(b, 1);
    pen.area(b.x, b.y, b.x + b.w, base, t.c, [=](double x, double y) {
        const double u = (x - cx) / (b.w / 2);
        return std::fabs(u) <= 1 && y >= base - b.h * (1 - u * u) * (0.9 - 0.1 * std::sin(u * 3));
    });
    pen.area(b.x, b.y, b.x + b.w, base, lighten(t.c, 0.25), [=](double x, double y) {
        const double u = (x - cx) / (b.w / 2),
                     top = base - b.h * (1 - u * u) * (0.9 - 0.1 * std::sin(u * 3));
        return std::fabs(u) <= 0.85 && y >= top && y < top + 1.5 && u < 0.3;
    });
    for (int k = 0; k < 10; ++k) {
        const double u = -0.8 + 1.6 * unit(hash3(k, 5, 1659)),
                     y = base - b.h * (1 - u * u) * 0.8 * unit(hash3(k, 6, 1659));
        pen.put(static_cast<int>(cx + u * b.w / 2), static_cast<int>(y), shade(t.c, 0.75));
    }
}

// A boulder a scorpion has sharpened its claws on: three deep gouges slanting down across it,
// pale at their edge.
void paint_claw_rock(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    boulder(pen, b, t.c);
    for (int k = 0; k < 3; ++k) {
        const double u = -0.45 + 0.3 * k;
        pen.stroke(px(b, u), py(b, -0.35), px(b, u + 0.25), py(b, 0.45), std::max(0.8, b.w * 0.025),
                   shade(t.c, 0.45));
        pen.stroke(px(b, u) + 1.5, py(b, -0.35), px(b, u + 0.25) + 1.5, py(b, 0.45), 0.5,
                   lighten(t.c, 0.3));
    }
}

// A boulder split by the stomps of something heavy: a dark crack running down from its top and
// branching, a chip knocked off at its foot.
void paint_cracked_boulder(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const double top = boulder(pen, b, t.c), r = std::max(0.7, b.w * 0.02);
    const Rgba crack = shade(t.c, 0.35);
    pen.stroke(px(b, 0.05), py(b, top + 0.05), px(b, -0.1), py(b, 0.1), r, crack);
    pen.stroke(px(b, -0.1), py(b, 0.1), px(b, 0.05), py(b, 0.95), r, crack);
    pen.stroke(px(b, -0.1), py(b, 0.1), px(b, -0.55), py(b, 0.4), r, crack);
    pen.stroke(px(b, 0.0), py(b, -0.2), px(b, 0.45), py(b, 0.0), r, crack);
    pen.ellipse(px(b, 0.98), py(b, 0.85), b.w * 0.07, b.h * 0.12, shade(t.c, 0.9)); // the chip
}

// Pieces of a scorpion's shed shell lying about: the empty husk of its tail, a row of hollow
// segments growing smaller as it curls up to the stinger, pale amber with a dark ridge on each,
// and an empty claw beside it.
void paint_shed_shell(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba shell = lighten(t.c, 0.35), ridge = shade(t.c, 0.55), hollow = shade(t.c, 0.8);
    double x = 0, y = 0;
    static constexpr double kRise[] = {0, 0, 0.05, 0.2, 0.5, 0.85}; // the curl at the tail's end
    for (int k = 0; k < 6; ++k) { // from the thick end on the ground to the stinger at the right
        const double r = b.h * (0.26 - 0.025 * k);
        x = px(b, -0.3 + 0.2 * k - 0.03 * kRise[k]);
        y = py(b, 1) - r - (b.h - 2 * r) * kRise[k];
        pen.ellipse(x, y, r * 1.2 + 0.8, r + 0.8, ridge); // its rim, over the segment before
        pen.ellipse(x, y, r * 1.2, r, shell);
        pen.ellipse(x + r * 0.2, y + r * 0.3, r * 0.6, r * 0.45, hollow);
    }
    pen.stroke(x, y, x - b.w * 0.08, y + b.h * 0.3, 1.0, ridge); // the stinger, hooking back
    // The empty claw at the left: two fingers open on the ground.
    const double cx = px(b, -0.72), cy = py(b, 0.6);
    pen.ellipse(cx, cy, b.w * 0.1, b.h * 0.24, shell);
    pen.stroke(cx - b.w * 0.06, cy - b.h * 0.1, px(b, -1) + 0.5, py(b, -0.3), 1.0, shell);
    pen.stroke(cx - b.w * 0.06, cy + b.h * 0.1, px(b, -1) + 0.5, py(b, 0.95), 1.0, shell);
    pen.stroke(cx - b.w * 0.04, cy - b.h * 0.15, cx + b.w * 0.05, cy + b.h * 0.15, 0.5, ridge);
}

// A post of a ride's rails: a squared timber post on a stone footing, capped, with the rail
// bolted across its top in a metal bracket and a brace band lower down.
void paint_rail_post(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba wood = lighten(t.c, 0.1), grain = shade(t.c, 0.7), metal{150, 154, 162, 255};
    pen.rect(px(b, -0.9), py(b, 0.86), px(b, 0.9), py(b, 1), {110, 106, 100, 255}); // the footing
    pen.rect(px(b, -0.45), py(b, -0.72), px(b, 0.45), py(b, 0.86), wood);
    pen.rect(px(b, -0.45), py(b, -0.72), px(b, -0.3), py(b, 0.86), lighten(t.c, 0.3));
    pen.rect(px(b, 0.12), py(b, -0.6), px(b, 0.12) + 1, py(b, 0.8), grain); // the grain
    pen.rect(px(b, -0.6), py(b, -0.8), px(b, 0.6), py(b, -0.72), grain);    // the cap
    pen.rect(px(b, -1), py(b, -1), px(b, 1), py(b, -0.9), metal);           // the rail
    pen.rect(px(b, -1), py(b, -0.9), px(b, 1), py(b, -0.88), shade(metal, 0.6));
    pen.rect(px(b, -0.55), py(b, -0.92), px(b, 0.55), py(b, -0.8), shade(metal, 0.8));
    pen.rect(px(b, -0.5), py(b, 0.05), px(b, 0.5), py(b, 0.12), shade(metal, 0.8)); // the band
    for (double u : {-0.3, 0.3})
        pen.put(static_cast<int>(px(b, u)), static_cast<int>(py(b, -0.86)), kInk); // the bolts
}

// A bramble of thorns: bare stems arching up out of the ground and crossing, each set with sharp
// thorns pointing out along it, and a few hooked tips.
void paint_thorns(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba stem = lighten(t.c, 0.1), thorn{190, 170, 160, 255};
    std::vector<std::vector<double>> thorns; // painted over every stem
    struct Arch {
        double foot, tip, height; // where it leaves the ground and ends (u), and how high (v)
    };
    static constexpr Arch kArches[] = {{-0.85, 0.55, -0.3}, {0.8, -0.6, -0.7},
                                       {-0.35, 0.95, 0.05}, {0.35, -0.95, -0.1},
                                       {-0.6, -0.05, -0.9}, {0.1, 0.7, -0.5}};
    const double r = std::max(1.0, b.w * 0.04);
    for (const Arch& a : kArches) {
        double lx = px(b, a.foot), ly = py(b, 1);
        for (int k = 1; k <= 8; ++k) {
            const double f = k / 8.0, u = a.foot + (a.tip - a.foot) * f;
            const double v = 1 - (1 - a.height) * std::sin(kPi * f * 0.8) * 1.15;
            const double x = px(b, u), y = py(b, std::max(-1.0, v));
            pen.stroke(lx, ly, x, y, r, stem);
            if (k % 3 == 2) { // a thorn, out to the arch's upper side
                const double dx = x - lx, dy = y - ly, len = std::max(1e-6, std::hypot(dx, dy));
                const double ux = dx / len * 1.2, uy = dy / len * 1.2, out = b.w * 0.12 / len;
                thorns.push_back({x - ux, y - uy, x + ux, y + uy, x + dy * out, y - dx * out});
            }
            lx = x;
            ly = y;
        }
        pen.stroke(lx, ly, lx + (a.tip > a.foot ? 1.5 : -1.5), ly + 2, r * 0.7, stem); // hooked
    }
    for (const auto& p : thorns)
        pen.poly(p, thorn);
}

} // namespace kv::art
