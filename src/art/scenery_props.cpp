#include "art/scenery_props.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/art/canvas.h"

namespace kv::art {

namespace {

// An ellipse turned by `angle` (radians, clockwise on the screen) about its centre.
void turned_ellipse(Pen& pen, double cx, double cy, double rx, double ry, double angle, Rgba c) {
    const double ca = std::cos(angle), sa = std::sin(angle), r = std::max(rx, ry);
    pen.area(cx - r, cy - r, cx + r, cy + r, c, [=](double x, double y) {
        const double dx = x - cx, dy = y - cy, a = (dx * ca + dy * sa) / rx,
                     b = (-dx * sa + dy * ca) / ry;
        return a * a + b * b <= 1;
    });
}

// The points of a polygon turned by `angle` about (cx, cy) and squeezed across by `squeeze`
// (a piece seen turning about its upright axis), given about the origin.
std::vector<double> turned(const std::vector<double>& p, double cx, double cy, double angle,
                           double squeeze) {
    const double ca = std::cos(angle), sa = std::sin(angle);
    std::vector<double> out(p.size());
    for (size_t i = 0; i + 1 < p.size(); i += 2) {
        const double x = p[i] * squeeze, y = p[i + 1];
        out[i] = cx + x * ca - y * sa;
        out[i + 1] = cy + x * sa + y * ca;
    }
    return out;
}

// A twisted rope from row y0 down to y1 about the line `mid` (a function of the row), `half` to
// each side: a strand with a dark line slanting across every few rows, moving down as it turns
// with `phase`.
template <class Mid>
void twisted_rope(Pen& pen, double y0, double y1, double half, double phase, const Mid& mid,
                  Rgba strand, Rgba dark) {
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y) {
        const double m = mid(y + 0.5), turn = std::fmod(y - phase * 8 + 80, 4.0) / 4.0;
        pen.rect(m - half, y, m + half, y + 1, strand);
        pen.rect(m - half + turn * 2 * half, y, m - half + turn * 2 * half + 1, y + 1, dark);
    }
}

} // namespace

// A torch: a wooden handle bound with cord, an iron cup at its top and a flame in it that
// flickers through the frames, taller and shorter and leaning one way and the other.
void paint_torch(Image& img, const SceneryThing& t) {
    struct Flick {
        double height, lean, half;
    };
    static constexpr Flick kFlicks[] = {
        {0.27, 0.0, 0.3}, {0.22, -0.22, 0.27}, {0.25, 0.18, 0.32}, {0.2, 0.08, 0.25}};
    const Flick f = kFlicks[t.sub % 4];
    const Box& b = t.b;
    Pen pen{img};
    const double cx = px(b, 0), cup = py(b, -0.5), foot = py(b, 1);
    const Rgba wood = lighten(t.c, 0.1), cord = shade(t.c, 0.55);
    pen.poly(
        {cx - b.w * 0.15, cup, cx + b.w * 0.15, cup, cx + b.w * 0.09, foot, cx - b.w * 0.09, foot},
        wood);
    pen.rect(cx - b.w * 0.04, cup, cx + b.w * 0.02, foot, lighten(wood, 0.25)); // its grain
    for (double v : {-0.3, -0.24, -0.18})
        pen.rect(cx - b.w * 0.16, py(b, v), cx + b.w * 0.16, py(b, v) + 1, cord);
    const Rgba iron{92, 84, 84, 255};
    pen.poly({cx - b.w * 0.38, py(b, -0.58), cx + b.w * 0.38, py(b, -0.58), cx + b.w * 0.2, cup,
              cx - b.w * 0.2, cup},
             iron);
    pen.rect(cx - b.w * 0.4, py(b, -0.6), cx + b.w * 0.4, py(b, -0.58) + 1, lighten(iron, 0.3));
    // The flame: a round foot in the cup, its point up, an orange skin over a yellow heart.
    const double base = py(b, -0.62), top = base - f.height * b.h, tip = cx + f.lean * b.w;
    struct Layer {
        double k;
        Rgba c;
    };
    static constexpr Layer kLayers[] = {
        {1.0, {240, 110, 30, 255}}, {0.68, {255, 190, 60, 255}}, {0.36, {255, 246, 200, 255}}};
    for (const Layer& l : kLayers) {
        const double r = f.half * b.w * l.k, ty = base - (base - top) * (0.35 + 0.65 * l.k);
        pen.ellipse(cx + f.lean * b.w * 0.2, base - r * 0.6, r, r * 0.9, l.c);
        pen.poly({cx - r, base - r * 0.6, cx + r, base - r * 0.6, cx + (tip - cx) * l.k, ty}, l.c);
    }
    // A spark rising off the flame, higher each frame.
    const double sy = top - 1 - (t.sub % 4) * 1.5;
    if (sy >= 0)
        pen.put(static_cast<int>(tip - (t.sub % 2 ? 2 : -2)), static_cast<int>(sy),
                {255, 220, 120, 255});
}

// A violin standing up: its rounded body waisted in the middle, f-holes and a bridge, the dark
// fingerboard up to the pegbox and its scroll; the bow lies across the strings and saws to and
// fro through the frames.
void paint_violin(Image& img, const SceneryThing& t) {
    const Box& b = t.whole;
    const double cx = px(b, 0), s = b.h / 32;
    const Rgba body = mixed(t.c, {176, 96, 44, 255}, 0.45), ink = shade(body, 0.45);
    Figure fig(ink, 1.0);
    fig.ellipse(cx, b.y + 22.5 * s, 7.2 * s, 6.5 * s, body);
    fig.ellipse(cx, b.y + 13.5 * s, 5.6 * s, 5.0 * s, body);
    fig.stroke(cx, b.y + 2 * s, cx, b.y + 12 * s, 1.1 * s, {40, 28, 24, 255}); // the fingerboard
    fig.ellipse(cx, b.y + 2 * s, 1.8 * s, 1.6 * s, body);                      // the scroll
    Pen pen{img};
    fig.draw(pen);
    for (double side : {-1.0, 1.0})
        pen.stroke(cx + side * 3.4 * s, b.y + 18.5 * s, cx + side * 3.0 * s, b.y + 22.5 * s,
                   0.45 * s, ink); // the f-holes
    pen.rect(cx - 3 * s, b.y + 21 * s, cx + 3 * s, b.y + 22 * s, {230, 214, 170, 255}); // bridge
    pen.stroke(cx, b.y + 25 * s, cx, b.y + 28.5 * s, 0.9 * s, {40, 28, 24, 255});       // tailpiece
    for (double x : {-0.8, 0.8})
        pen.stroke(cx + x * s, b.y + 3 * s, cx + x * s, b.y + 26 * s, 0.25 * s,
                   {230, 226, 210, 255}); // the strings
    // The bow: a thin dark stick over pale hair, rising to the right across the strings between
    // the bridge and the fingerboard, drawn to and fro along its length.
    const double a = -0.42 + 0.08 * std::cos(2 * kPi * t.phase);
    const double ox = 5.5 * s * std::sin(2 * kPi * t.phase), ca = std::cos(a), sa = std::sin(a);
    const double mx = cx + ox * ca, my = b.y + 18.5 * s + ox * sa, half = 15 * s;
    const double x0 = mx - half * ca, y0 = my - half * sa, x1 = mx + half * ca, y1 = my + half * sa;
    const double nx = sa * 1.2 * s, ny = -ca * 1.2 * s; // up from the hair to the stick
    pen.stroke(x0, y0, x1, y1, 0.5 * s, {236, 232, 220, 255});
    pen.stroke(x0 + nx, y0 + ny, x1 + nx, y1 + ny, 0.6 * s, {70, 40, 26, 255});
    pen.disc(x0 + nx * 0.5, y0 + ny * 0.5, 1.3 * s, {30, 24, 24, 255}); // the frog
}

// A round cake on a plate: two layers of sponge with cream between them under pink icing that
// drips down its side; one variant has lit candles on top, the other strawberries.
void paint_cake(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const double cx = px(b, 0), rx = b.w * 0.38, top = py(b, -0.2), bottom = py(b, 0.86),
                 ry = b.h * 0.1;
    const Rgba sponge = mixed(t.c, {210, 150, 90, 255}, 0.6), cream{246, 238, 222, 255},
               icing{238, 178, 196, 255}, plate{214, 216, 222, 255};
    pen.ellipse(cx, bottom + ry * 0.2, rx * 1.18, ry * 0.75, plate);
    pen.ellipse(cx, bottom, rx, ry, shade(sponge, 0.8));
    pen.rect(cx - rx, top, cx + rx, bottom, sponge);
    const double mid = (top + bottom) / 2 + 1;
    pen.rect(cx - rx, mid - 1.2, cx + rx, mid + 1.2, cream);
    pen.rect(cx - rx, top, cx + rx, top + ry * 0.9, icing);
    for (int i = 0; i < 7; ++i) { // the drips
        const double x = cx - rx + (i + 0.5) * 2 * rx / 7,
                     len = ry * (0.9 + 0.9 * unit(hash3(i, 7, 1618)));
        pen.stroke(x, top + ry * 0.5, x, top + ry * 0.5 + len, rx * 0.07, icing);
    }
    pen.ellipse(cx, top, rx, ry, lighten(icing, 0.3));
    if (t.sub % 2 == 0) {
        for (double k : {-0.5, 0.0, 0.5}) {
            const double x = cx + k * rx, y = top - ry * (k == 0 ? 0.1 : -0.1);
            pen.rect(x - 0.9, y - b.h * 0.26, x + 0.9, y, {120, 180, 230, 255});
            pen.ellipse(x, y - b.h * 0.3, 1.2, 2.2, {255, 190, 60, 255});
            pen.put(static_cast<int>(x), static_cast<int>(y - b.h * 0.3), {255, 250, 210, 255});
        }
    } else {
        for (double k : {-0.55, -0.18, 0.2, 0.56}) {
            const double x = cx + k * rx, y = top - ry * 0.3 + (k > -0.3 && k < 0.3 ? -1 : 0);
            pen.ellipse(x, y, rx * 0.13, rx * 0.15, {210, 40, 50, 255});
            pen.put(static_cast<int>(x), static_cast<int>(y - rx * 0.15), {90, 170, 70, 255});
        }
    }
}

// An eraser lying on the ground: a block of rubber seen a little from above, pink at one end and
// blue at the other; one variant is new, square-cornered, the other worn round at its pink end
// with crumbs beside it.
void paint_eraser(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const bool worn = t.sub % 2 == 1;
    const Rgba pink = mixed(t.c, {236, 150, 168, 255}, 0.7),
               blue = mixed(t.c, {86, 128, 200, 255}, 0.75);
    const double x0 = px(b, worn ? -0.78 : -0.9), x1 = px(b, 0.9), split = px(b, 0.2),
                 y0 = py(b, -0.3), y1 = py(b, 1), top = py(b, -0.75), depth = b.w * 0.1;
    auto block = [&](double l, double r, Rgba c, bool round) {
        pen.poly({l + depth, top, r + depth, top, r, y0, l, y0}, lighten(c, 0.3)); // its top
        pen.rect(l, y0, r, y1, c);
        pen.poly({r, y0, r + depth, top, r + depth, y1 - (y0 - top), r, y1}, shade(c, 0.78));
        if (round) { // the worn end, rounded off
            pen.ellipse(l, (y0 + y1) / 2, (y1 - y0) * 0.45, (y1 - y0) * 0.5, c);
            pen.ellipse(l + depth * 0.6, top + (y0 - top) * 0.6, depth * 0.9, (y0 - top) * 0.5,
                        lighten(c, 0.3));
        }
    };
    block(x0, split, pink, worn);
    block(split, x1, blue, false);
    pen.rect(split, y0, split + 1, y1, shade(blue, 0.6));
    if (worn)
        for (int i = 0; i < 3; ++i)
            pen.disc(px(b, -0.95 + 0.12 * i), py(b, 0.9 - 0.05 * i), 0.8, shade(pink, 0.9));
}

// A short rope hanging from its top: two strands twisted round each other, which turn as it
// sways, and a knot at its end.
void paint_rope(Image& img, const SceneryThing& t) {
    const Box& b = t.whole;
    Pen pen{img};
    const double swing = 0.18 * b.w * std::sin(2 * kPi * t.phase) + 0.08 * b.w;
    const Rgba strand = lighten(t.c, 0.2), dark = shade(t.c, 0.6);
    auto mid = [&](double y) {
        const double k = (y - b.y) / b.h;
        return px(b, 0) + swing * k * k * 2;
    };
    const double half = b.w * 0.22, knot = b.y + b.h * 0.9;
    twisted_rope(pen, b.y, knot, half, t.phase, mid, strand, dark);
    pen.ellipse(mid(knot), knot, half * 1.6, b.h * 0.05, strand);
    pen.rect(mid(knot) - half * 1.6, knot, mid(knot) + half * 1.6, knot + 1, dark);
    pen.stroke(mid(knot), knot + b.h * 0.03, mid(knot) + swing * 0.3, b.y + b.h - 1, half * 0.6,
               strand); // the frayed end
}

// One length of a rope that a thing hangs from, repeated up a line: a twisted strand down the
// whole picture, as thick as a hand holds, so that the pieces join end to end.
void paint_rope_piece(Image& img, const SceneryThing& t) {
    const Box& b = t.whole;
    Pen pen{img};
    const double x = px(b, 0);
    twisted_rope(
        pen, b.y, b.y + b.h, std::max(1.5, b.w * 0.08), t.phase, [x](double) { return x; },
        lighten(t.c, 0.2), shade(t.c, 0.6));
}

// The top of a body of water: a surface of waves rolling along through the frames, a pale crest
// on each and the water below see-through; its waves join the next copy's at the picture's edges.
void paint_water(Image& img, const SceneryThing& t) {
    const Box& b = t.whole;
    const double waves = 4; // across the picture, so that copies side by side join
    const Rgba water = alpha(t.c, 200), crest = lighten(t.c, 0.55), glint = lighten(t.c, 0.8);
    for (int x = 0; x < img.width(); ++x) {
        const double a = 2 * kPi * ((x + 0.5) / b.w * waves - t.phase);
        const double top = b.y + b.h * 0.22 + b.h * 0.12 * std::sin(a);
        for (int y = std::max(0, static_cast<int>(top)); y < img.height(); ++y) {
            const Rgba c = y < top + 1 ? crest : water;
            blend_over(img.at(x, y), c);
        }
        // a glint on the front of each wave, where it rises
        if (std::cos(a) > 0.92 && top + 3 < img.height())
            blend_over(img.at(x, static_cast<int>(top + 3)), glint);
    }
}

// A piece of a broken cage's bars flying off: a bent bar with a stub of the frame, tumbling, so
// that it turns face on and edge on through the frames.
void paint_bar_piece(Image& img, const SceneryThing& t) {
    const Box& b = t.whole;
    Pen pen{img};
    const double cx = px(b, 0), cy = py(b, 0), r = std::min(b.w, b.h) * 0.3;
    const double angle = 2 * kPi * t.phase, squeeze = 0.35 + 0.65 * std::fabs(std::cos(angle));
    const Rgba bar = lighten(t.c, 0.1), edge = shade(t.c, 0.55);
    const std::vector<double> shape = {-r, -r,      -r * 0.6, -r,       -r * 0.6,  r * 0.2,
                                       r,  r * 0.5, r * 0.8,  r * 0.85, -r * 0.95, r * 0.35};
    const std::vector<double> p = turned(shape, cx, cy, angle * 0.5, squeeze);
    for (size_t i = 0; i + 1 < p.size(); i += 2) {
        const size_t j = (i + 2) % p.size();
        pen.stroke(p[i], p[i + 1], p[j], p[j + 1], 1.0, edge);
    }
    pen.poly(p, bar);
    pen.stroke(p[0], p[1], p[2], p[3], 0.6, lighten(bar, 0.4));
}

// A jagged broken chunk flying off, tumbling as it goes: turned a little further and seen more
// or less edge on in each frame.
void paint_chunk(Image& img, const SceneryThing& t) {
    const Box& b = t.whole;
    Pen pen{img};
    const double cx = px(b, 0), cy = py(b, 0), r = std::min(b.w, b.h) * 0.3;
    const double angle = 2 * kPi * t.phase, squeeze = 0.4 + 0.6 * std::fabs(std::cos(angle));
    std::vector<double> shape;
    for (int i = 0; i < 7; ++i) { // a ring of points at uneven distances: a broken edge
        const double a = 2 * kPi * i / 7, d = r * (0.6 + 0.4 * unit(hash3(i, 3, 995)));
        shape.insert(shape.end(), {d * std::cos(a), d * std::sin(a)});
    }
    const std::vector<double> p = turned(shape, cx, cy, angle * 0.5, squeeze);
    for (size_t i = 0; i + 1 < p.size(); i += 2) {
        const size_t j = (i + 2) % p.size();
        pen.stroke(p[i], p[i + 1], p[j], p[j + 1], 1.0, shade(t.c, 0.5));
    }
    pen.poly(p, t.c);
    pen.stroke(p[0], p[1], p[2], p[3], 0.6, lighten(t.c, 0.45));
}

// What a golden cage leaves when it breaks: its round base with the stumps of its bars bent
// outwards, a glint running along the gold through the frames.
void paint_remains(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba gold{214, 170, 60, 255}, dark{150, 104, 30, 255};
    const double cx = px(b, 0), ground = py(b, 1), base = py(b, 0.55);
    for (int i = 0; i < 6; ++i) { // the bars' stumps, each bent its own way
        const double x = cx + (i - 2.5) * b.w * 0.13,
                     lean = (i - 2.5) * 0.25 + 0.3 * (unit(hash3(i, 5, 943)) - 0.5);
        const double len = b.h * (0.25 + 0.3 * unit(hash3(i, 9, 943)));
        pen.stroke(x, base, x + lean * len, base - len, 1.0, i % 2 ? dark : gold);
    }
    pen.ellipse(cx, base + (ground - base) * 0.5, b.w * 0.44, (ground - base) * 0.55, dark);
    pen.rect(cx - b.w * 0.44, base, cx + b.w * 0.44, ground - (ground - base) * 0.4, gold);
    pen.ellipse(cx, base, b.w * 0.44, (ground - base) * 0.3, lighten(gold, 0.3));
    const double g = cx - b.w * 0.4 + b.w * 0.8 * t.phase; // the glint
    pen.disc(g, base + 1, 1.5, {255, 250, 220, 255});
    pen.rect(g - 3, base + 0.5, g + 3, base + 1.5, alpha(kWhite, 160));
}

// A note of music floating up: each frame a note of its own, a crotchet, a quaver, two quavers
// beamed together and a semiquaver.
void paint_notes(Image& img, const SceneryThing& t) {
    const Box& b = t.whole;
    Pen pen{img};
    const Rgba ink = shade(t.c, 0.55);
    const double s = b.w / 12;
    auto note = [&](double x, double y) { // a head tilted up to the right and its stem
        turned_ellipse(pen, x, y, 2.2 * s, 1.5 * s, -0.4, ink);
        pen.rect(x + 1.4 * s, y - 7.5 * s, x + 2.3 * s, y, ink);
    };
    switch (t.sub % 4) {
    case 0:
        note(b.x + 5 * s, b.y + 9.5 * s);
        break;
    case 1:
        note(b.x + 4 * s, b.y + 9.5 * s);
        pen.stroke(b.x + 6 * s, b.y + 2.5 * s, b.x + 9 * s, b.y + 6 * s, 0.7 * s, ink);
        break;
    case 2:
        note(b.x + 2.5 * s, b.y + 10 * s);
        note(b.x + 8.5 * s, b.y + 9 * s);
        pen.poly({b.x + 3.9 * s, b.y + 2.5 * s, b.x + 10.8 * s, b.y + 1.5 * s, b.x + 10.8 * s,
                  b.y + 3 * s, b.x + 3.9 * s, b.y + 4 * s},
                 ink);
        break;
    default:
        note(b.x + 4 * s, b.y + 9.5 * s);
        pen.stroke(b.x + 6 * s, b.y + 2.5 * s, b.x + 9 * s, b.y + 5 * s, 0.7 * s, ink);
        pen.stroke(b.x + 6 * s, b.y + 4.8 * s, b.x + 9 * s, b.y + 7.3 * s, 0.7 * s, ink);
        break;
    }
}

// Bubbles: see-through rings with a shine, each frame a different handful of them.
void paint_bubbles(Image& img, const SceneryThing& t) {
    const Box& b = t.whole;
    Pen pen{img};
    struct Bubble {
        double u, v, r; // its middle and its radius, of the picture
    };
    static constexpr Bubble kHandfuls[4][3] = {
        {{0, 0, 0.42}, {}, {}},
        {{-0.35, 0.3, 0.3}, {0.45, -0.45, 0.2}, {}},
        {{0.3, 0.35, 0.26}, {-0.45, -0.2, 0.2}, {0.35, -0.6, 0.14}},
        {{-0.2, -0.1, 0.34}, {0.55, 0.5, 0.16}, {}}};
    for (const Bubble& h : kHandfuls[t.sub % 4]) {
        if (h.r <= 0) continue;
        const double r = h.r * b.w, x = px(b, h.u), y = py(b, h.v);
        pen.disc(x, y, r, alpha(lighten(t.c, 0.3), 90));
        pen.area(x - r, y - r, x + r, y + r, alpha(lighten(t.c, 0.6), 230),
                 [=](double u, double v) {
                     const double d = std::hypot(u - x, v - y);
                     return d <= r && d >= r - 1;
                 });
        pen.disc(x - r * 0.4, y - r * 0.4, std::max(0.6, r * 0.22), kWhite);
    }
}

// A few stones lying together on the ground, rounded and lit from above, each variant laid out
// its own way.
void paint_stones(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    struct Stone {
        double u, rx, ry;
    };
    static constexpr Stone kLayouts[2][3] = {
        {{-0.55, 0.38, 0.55}, {0.25, 0.5, 0.8}, {0.75, 0.22, 0.35}},
        {{-0.6, 0.3, 0.4}, {-0.05, 0.34, 0.6}, {0.55, 0.42, 0.7}}};
    for (const Stone& s : kLayouts[t.sub % 2]) {
        const double cx = px(b, s.u), rx = s.rx * b.w / 2, ry = s.ry * b.h / 2, cy = py(b, 1) - ry;
        pen.ellipse(cx, cy, rx, ry, shade(t.c, 0.7));
        pen.ellipse(cx - rx * 0.08, cy - ry * 0.1, rx * 0.9, ry * 0.85, t.c);
        pen.ellipse(cx - rx * 0.3, cy - ry * 0.45, rx * 0.35, ry * 0.25, lighten(t.c, 0.3));
    }
}

// A stone statue of a woman on a plinth: her head and shoulders, a long robe falling to her
// feet, one arm raised, grey and heavy, filling its picture so that it reads when it drops.
void paint_statue(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    const Rgba stone = lighten(t.c, 0.2), ink = shade(t.c, 0.45);
    Figure fig(ink, 1.0);
    const double cx = px(b, 0);
    auto X = [&](double u) { return px(b, u); };
    auto Y = [&](double v) { return py(b, v); };
    fig.poly({X(-0.95), Y(0.72), X(0.95), Y(0.72), X(0.95), Y(1), X(-0.95), Y(1)},
             shade(stone, 0.85)); // the plinth
    fig.poly({X(-0.8), Y(0.62), X(0.8), Y(0.62), X(0.8), Y(0.74), X(-0.8), Y(0.74)}, stone);
    fig.poly({X(-0.32), Y(-0.5), X(0.32), Y(-0.5), X(0.55), Y(0.64), X(-0.55), Y(0.64)},
             stone);                                                    // the robe
    fig.stroke(X(0.3), Y(-0.45), X(0.62), Y(-0.86), b.w * 0.08, stone); // the raised arm
    fig.stroke(X(-0.3), Y(-0.45), X(-0.42), Y(0.05), b.w * 0.08, stone);
    fig.ellipse(cx, Y(-0.5), b.w * 0.2, b.h * 0.05, stone);   // the shoulders
    fig.ellipse(cx, Y(-0.7), b.w * 0.15, b.h * 0.085, stone); // the head
    Pen pen{img};
    fig.draw(pen);
    for (double u : {-0.2, 0.0, 0.22}) // the robe's folds
        pen.stroke(X(u * 0.8), Y(-0.3), X(u * 1.7), Y(0.6), 0.5, shade(stone, 0.75));
    pen.ellipse(cx - b.w * 0.05, Y(-0.76), b.w * 0.12, b.h * 0.05, lighten(stone, 0.3)); // hair
    pen.rect(X(-0.9), Y(0.74), X(0.9), Y(0.74) + 1, lighten(stone, 0.35));
}

// A toy column: a drum-striped shaft between a wide foot and a cap, a ball on top in one variant
// and a cone in the other, the stripes in the other order.
void paint_toy_pillar(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const bool cone = t.sub % 2 == 1;
    const Rgba a = lighten(t.c, 0.25), c2 = mixed(t.c, {200, 70, 60, 255}, 0.5),
               c3 = mixed(t.c, {70, 110, 200, 255}, 0.5);
    const double cx = px(b, 0), top = py(b, -0.62), foot = py(b, 0.86);
    pen.rect(px(b, -0.9), foot, px(b, 0.9), py(b, 1), shade(a, 0.8));
    const int bands = 5;
    for (int i = 0; i < bands; ++i) {
        const double y0 = top + (foot - top) * i / bands, y1 = top + (foot - top) * (i + 1) / bands;
        const Rgba c = (i + (cone ? 1 : 0)) % 2 ? c2 : c3;
        pen.rect(px(b, -0.55), y0, px(b, 0.55), y1, c);
        pen.rect(px(b, -0.35), y0, px(b, -0.15), y1, lighten(c, 0.3)); // the shine
    }
    pen.rect(px(b, -0.8), top - b.h * 0.04, px(b, 0.8), top, a);
    if (cone)
        pen.poly({px(b, -0.6), top - b.h * 0.04, px(b, 0.6), top - b.h * 0.04, cx, py(b, -1)}, c2);
    else
        pen.disc(cx, top - b.h * 0.04 - b.w * 0.17, b.w * 0.17, c3);
}

// A bowling pin standing, pale, with bands of colour about its neck: each variant its own, two
// red bands, one blue band or a green one.
void paint_pins(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const int v = t.sub % 3;
    const Rgba body = lighten(t.c, 0.65), edge = shade(t.c, 0.6);
    static constexpr Rgba kBands[] = {{200, 50, 50, 255}, {60, 90, 200, 255}, {60, 160, 80, 255}};
    const double foot_x = px(b, 0), foot_y = py(b, 1), h = b.h * 0.97, w = std::min(b.w, b.h * 0.5);
    // The pin's outline, from its foot up and down again, in pixels.
    std::vector<double> p;
    for (int k = 0; k <= 16; ++k) {
        const double f = k / 16.0; // 0 at the foot, 1 at the top
        const double head = 0.3 * std::sqrt(std::max(0.0, 1 - std::pow((f - 0.85) / 0.15, 2)));
        const double half = f < 0.35  ? 0.5 - 0.2 * (0.35 - f) / 0.35
                            : f < 0.7 ? 0.5 - 0.33 * (f - 0.35) / 0.35
                                      : std::max(f < 0.85 ? 0.17 : 0.0, head);
        p.insert(p.end(), {foot_x + half * w, foot_y - h * f});
    }
    for (int k = 16; k >= 0; --k)
        p.insert(p.end(), {2 * foot_x - p[2 * k], p[2 * k + 1]});
    for (size_t i = 0; i + 1 < p.size(); i += 2) {
        const size_t j = (i + 2) % p.size();
        pen.stroke(p[i], p[i + 1], p[j], p[j + 1], 0.6, edge);
    }
    pen.poly(p, body);
    const int bands = v == 0 ? 2 : 1;
    for (int i = 0; i < bands; ++i) {
        const double y = foot_y - h * (0.68 - 0.07 * i);
        pen.rect(foot_x - w * 0.19, y - 1, foot_x + w * 0.19, y + (v == 2 ? 1.5 : 0.5), kBands[v]);
    }
}

// The links of a swing's rope or a vine, drawn one after another along it: beads seen from any
// side, the first frame's larger (the links by the ride), the next smaller, and the last frame of
// a sprite of three the knot the rope hangs from, a ring round a pin.
void paint_links(Image& img, const SceneryThing& t) {
    const Box& b = t.whole;
    Pen pen{img};
    const double cx = px(b, 0), cy = py(b, 0), r = std::min(b.w, b.h) / 2;
    if (t.frames >= 3 && t.sub == t.frames - 1) {
        pen.disc(cx, cy, r * 0.95, shade(t.c, 0.55));
        pen.disc(cx, cy, r * 0.6, lighten(t.c, 0.15));
        pen.disc(cx, cy, r * 0.3, shade(t.c, 0.4));
        return;
    }
    const double k = t.sub % 2 == 0 ? 0.9 : 0.65;
    pen.disc(cx, cy, r * k, shade(t.c, 0.7));
    pen.disc(cx - r * 0.08, cy - r * 0.08, r * k * 0.85, t.c);
    pen.disc(cx - r * k * 0.35, cy - r * k * 0.35, std::max(0.6, r * k * 0.3), lighten(t.c, 0.55));
}

// The music plant: a stem with two leaves and a flower like a horn's bell at its top, swaying,
// a light running up the stem to the bell through the frames as the plant makes its notes.
void paint_music_plant(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const double sway = 0.1 * b.w * std::sin(2 * kPi * t.phase), cx = px(b, 0);
    const double foot = py(b, 1), neck = py(b, -0.45);
    const Rgba stem = shade(t.c, 0.8), leaf = t.c, bell = mixed(t.c, {214, 176, 70, 255}, 0.55);
    auto at = [&](double y) { // the stem's middle at a height, swaying more further up
        const double k = (foot - y) / (foot - neck);
        return cx + sway * k * k;
    };
    for (int y = static_cast<int>(neck); y < static_cast<int>(foot); ++y)
        pen.rect(at(y + 0.5) - 1, y, at(y + 0.5) + 1, y + 1, stem);
    turned_ellipse(pen, at(py(b, 0.55)) - b.w * 0.16, py(b, 0.5), b.w * 0.17, b.h * 0.04, 0.5,
                   leaf);
    turned_ellipse(pen, at(py(b, 0.2)) + b.w * 0.16, py(b, 0.15), b.w * 0.17, b.h * 0.04, -0.5,
                   leaf);
    const double bx = at(neck), by = neck;
    pen.poly({bx - 1.5, by + 1, bx + 1.5, by + 1, bx + b.w * 0.3, by - b.h * 0.22, bx - b.w * 0.3,
              by - b.h * 0.22},
             bell);
    pen.ellipse(bx, by - b.h * 0.22, b.w * 0.3, b.h * 0.05, shade(bell, 0.6));
    pen.ellipse(bx, by - b.h * 0.225, b.w * 0.22, b.h * 0.03, shade(bell, 0.35));
    // the light: up the stem one row a frame, from its foot to the bell
    const int rows = std::max(1, static_cast<int>(foot - neck) - 1);
    const double ly = foot - 1 - t.sub % rows;
    pen.rect(at(ly) - 1, ly - 1, at(ly) + 1, ly + 1, lighten(t.c, 0.7));
}

// The ink flower of the paper world, a flower drawn in ink: a stem in a stroke of black ink with
// two leaves, a bloom of five round petals washed in blue ink and outlined in black round a dark
// heart, and a drop of ink that gathers under its lowest petal and falls through the frames.
void paint_ink_flower(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba ink{26, 22, 40, 255}, wash = mixed(t.c, {58, 84, 196, 255}, 0.7);
    const double sway = 0.12 * b.w * std::sin(2 * kPi * t.phase), cx = px(b, 0);
    const double foot = py(b, 1), top = py(b, -0.45), r = b.w * 0.17;
    const double bx = cx + sway, by = top;
    pen.stroke(cx, foot - 0.5, cx + sway * 0.5, (foot + top) / 2, 0.9, ink);
    pen.stroke(cx + sway * 0.5, (foot + top) / 2, bx, by, 0.9, ink);
    turned_ellipse(pen, cx - b.w * 0.16, py(b, 0.55), b.w * 0.17, b.h * 0.035, 0.5, ink);
    turned_ellipse(pen, cx + sway * 0.4 + b.w * 0.15, py(b, 0.2), b.w * 0.16, b.h * 0.03, -0.5,
                   ink);
    Figure bloom(ink, 0.9);
    for (int k = 0; k < 5; ++k) {
        const double a = -kPi / 2 + 2 * kPi * k / 5;
        bloom.ellipse(bx + std::cos(a) * r, by + std::sin(a) * r, r * 0.75, r * 0.75, wash);
    }
    bloom.ellipse(bx, by, r * 0.55, r * 0.55, shade(wash, 0.45));
    bloom.draw(pen);
    pen.disc(bx - r * 0.2, by - r * 0.2, std::max(0.6, r * 0.18), lighten(wash, 0.6));
    // the drop: swelling under the lowest petal, then falling away
    const double dx = bx + r * 1.05, d0 = by + r * 1.3;
    if (t.phase < 0.5)
        pen.ellipse(dx, d0, 0.8 + 1.2 * t.phase, 0.8 + 1.6 * t.phase, ink);
    else
        pen.ellipse(dx, d0 + (t.phase - 0.5) * b.h * 0.5, 1.3, 1.7, ink);
}

// The mountain flower: a star of eight white woolly petals, pointed and tipped with green, round
// a heart of little yellow florets, on a short grey-green stem over a tuft of narrow leaves,
// nodding in the wind through the frames.
void paint_mountain_flower(Image& img, const SceneryThing& t) {
    const Box& b = t.b;
    Pen pen{img};
    const Rgba leaf = mixed(t.c, {110, 140, 110, 255}, 0.6), wool{246, 246, 240, 255},
               tip{196, 220, 180, 255}, heart{236, 200, 70, 255}, ink = shade(leaf, 0.4);
    const double sway = 0.08 * b.w * std::sin(2 * kPi * t.phase), cx = px(b, 0);
    const double foot = py(b, 1), bx = cx + sway, by = py(b, -0.35), r = b.w * 0.3;
    for (int k = -2; k <= 2; ++k) // the tuft
        pen.stroke(cx + k * 1.5, foot - 0.5, cx + k * b.w * 0.1 + sway * 0.3, foot - b.h * 0.22,
                   0.8, k % 2 ? leaf : shade(leaf, 0.8));
    pen.stroke(cx, foot - 1, bx, by, 1.0, leaf);
    for (int k = 0; k < 8; ++k) { // the petals, outlined, then their woolly white
        const double a = 2 * kPi * k / 8 + 0.2;
        const double ex = bx + std::cos(a) * r, ey = by + std::sin(a) * r * 0.8;
        for (int g : {0, 1}) {
            const double in = g ? 0.8 : 0;
            pen.poly({bx + std::cos(a + 0.6) * r * 0.4, by + std::sin(a + 0.6) * r * 0.32,
                      ex - std::cos(a) * in, ey - std::sin(a) * in,
                      bx + std::cos(a - 0.6) * r * 0.4, by + std::sin(a - 0.6) * r * 0.32},
                     g ? wool : ink);
        }
        pen.disc(ex - std::cos(a) * 1.6, ey - std::sin(a) * 1.3, 0.7, tip);
    }
    pen.disc(bx, by, r * 0.32, shade(heart, 0.7));
    for (int k = 0; k < 5; ++k) // the florets
        pen.disc(bx + std::cos(k * 1.3) * r * 0.16, by + std::sin(k * 1.3) * r * 0.14, 0.8, heart);
}

// A treble clef, the foreground's note in the music world: the clef's curl in ivory edged with
// black ink, so that it reads on a night sky as on a day one, standing in front of five pale lines
// of a stave that run across the picture.
void paint_treble(Image& img, const SceneryThing& t) {
    const Box& b = t.whole;
    Pen pen{img};
    const Rgba ink{30, 24, 44, 255}, ivory{250, 244, 222, 255},
        line = mixed(t.c, {236, 232, 244, 255}, 0.6);
    for (int k = 0; k < 5; ++k) { // the stave
        const double y = b.y + b.h * (0.3 + 0.14 * k);
        pen.rect(b.x, y, b.x + b.w, y + 1, line);
    }
    // The clef along its stroke, in the clef's height from its top: from the eye of its curl on
    // the stave's second line from the bottom, out round the curl, up across its stem to the loop
    // at its top, down the stem and round the hook at its foot to the dot at the tail's end. The
    // curl's turns and the loop stand apart by more than the stroke, so that they read at this
    // size as a clef's, not as a lump.
    const double cx = b.x + b.w / 2, top = b.y, size = b.h - 1;
    const double eye_y = b.h * 0.72 / size; // the second line from the bottom
    std::vector<std::pair<double, double>> path;
    for (int k = 0; k <= 48; ++k) { // the curl, turning outward to its left side going up
        const double t = k / 48.0, a = -0.6 * kPi + t * 1.75 * kPi, r = 0.07 + 0.13 * t;
        path.emplace_back(0.03 + r * std::cos(a) * 1.3, eye_y + r * std::sin(a));
    }
    static constexpr double kRest[][2] = {{-0.2, 0.42}, {0.02, 0.28},  {0.13, 0.16},  {0.12, 0.04},
                                          {0.05, 0.00}, {-0.02, 0.06}, {-0.02, 0.22}, {0.00, 0.50},
                                          {0.03, 0.80}, {0.02, 0.94},  {-0.04, 0.99}, {-0.11, 0.96},
                                          {-0.12, 0.90}};
    // Smooth through the rest: a Catmull-Rom curve from the curl's end through each point.
    std::vector<std::pair<double, double>> keys{path[path.size() - 2], path.back()};
    for (const auto& q : kRest)
        keys.emplace_back(q[0], q[1]);
    keys.push_back(keys.back());
    for (size_t k = 1; k + 2 < keys.size(); ++k)
        for (int s = 1; s <= 8; ++s) {
            const double t = s / 8.0, t2 = t * t, t3 = t2 * t;
            auto at = [&](double p0, double p1, double p2, double p3) {
                return 0.5 * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                              (3 * p1 - p0 - 3 * p2 + p3) * t3);
            };
            path.emplace_back(
                at(keys[k - 1].first, keys[k].first, keys[k + 1].first, keys[k + 2].first),
                at(keys[k - 1].second, keys[k].second, keys[k + 1].second, keys[k + 2].second));
        }
    auto X = [&](double u) { return cx + u * size; };
    auto Y = [&](double v) { return top + 0.5 + v * size; };
    const double thin = std::max(0.55, b.h / 48.0), curl_end = 48;
    // The stroke drawn twice, in ink a pixel wider and then in ivory over it; the outer turn of
    // the curl a little heavier, as a pen's stroke swells there.
    for (const auto& [c, edge] : {std::pair{ink, 0.9}, std::pair{ivory, 0.0}}) {
        for (size_t k = 0; k + 1 < path.size(); ++k) {
            const double heavy = k > curl_end * 0.55 && k < curl_end ? 1.45 : 1;
            pen.stroke(X(path[k].first), Y(path[k].second), X(path[k + 1].first),
                       Y(path[k + 1].second), thin * heavy + edge, c);
        }
        pen.disc(X(path.back().first), Y(path.back().second), thin * 2.2 + edge, c);
    }
}

// A drop of black-blue ink `w` by `h` pixels from its top at (cx, y): pointed above, round below,
// a glint on its left.
void ink_drop(Pen& pen, double cx, double y, double w, double h) {
    const Rgba ink{26, 28, 64, 255};
    const double r = w / 2, cy = y + h - r;
    pen.disc(cx, cy, r, ink);
    pen.poly({cx - r, cy, cx, y, cx + r, cy}, ink);
    pen.disc(cx - r * 0.4, cy - r * 0.3, std::max(0.5, r * 0.3), {120, 130, 200, 255});
}

// An ink pipe coming down out of the ceiling from the picture's top edge: a flange bolted to the
// ceiling, the round-shaded tube down to a flanged mouth and a drop of ink swelling under it.
void paint_ink_pipe(Image& img, const SceneryThing& t) {
    const Box& b = t.whole;
    Pen pen{img};
    const Rgba metal = lighten(t.c, 0.25), dark = shade(metal, 0.55);
    const double cx = b.x + b.w / 2, r = b.w * 0.25, mouth = b.y + b.h * 0.62;
    pen.rect(cx - r, b.y, cx + r, mouth, metal);
    pen.rect(cx - r, b.y, cx - r + 1, mouth, dark);
    pen.rect(cx + r - 1, b.y, cx + r, mouth, dark);
    pen.rect(cx - r + 2, b.y, cx - r + 3, mouth, lighten(metal, 0.4));
    pen.rect(b.x + b.w * 0.12, b.y, b.x + b.w * 0.88, b.y + 2, dark); // on the ceiling
    pen.rect(cx - r * 1.4, mouth - 3, cx + r * 1.4, mouth, dark);     // the mouth
    pen.rect(cx - r * 1.4, mouth - 3, cx + r * 1.4, mouth - 2, metal);
    ink_drop(pen, cx, mouth, r * 1.4, b.y + b.h - mouth - 1);
}

// A drop of ink falling, filling its picture.
void paint_ink_drop(Image& img, const SceneryThing& t) {
    Pen pen{img};
    ink_drop(pen, t.whole.x + t.whole.w / 2, t.whole.y, t.whole.w, t.whole.h);
}

} // namespace kv::art
