#include "art/thing_art.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/art/canvas.h"

namespace kv::art {

namespace {

constexpr Rgba kSteel{200, 204, 216, 255};
constexpr Rgba kDarkSteel{112, 118, 132, 255};
constexpr Rgba kWood{150, 98, 52, 255};

// Clears the pixels of the disc, a hole through what is painted there.
void punch(Image& img, double cx, double cy, double r) {
    for (int y = std::max(0, static_cast<int>(cy - r));
         y <= std::min(img.height() - 1, static_cast<int>(cy + r)); ++y)
        for (int x = std::max(0, static_cast<int>(cx - r));
             x <= std::min(img.width() - 1, static_cast<int>(cx + r)); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) img.at(x, y) = {};
        }
}

// A mallet standing on an axle on the ground at its origin: a wooden handle up to a big head,
// banded at its ends, its steel face below. The head stands at the frame's height of the swing; as
// it swings down towards the player, the handle is seen shorter and the head comes nearer, bigger,
// until it strikes the ground before its axle. While the head moves, a pale blur runs over the way
// it comes from and goes to.
void paint_mallet(Image& img, const SpriteInfo& info, Rgba c, int sub) {
    const double w = img.width(), h = img.height(), mid = w / 2;
    const double ground = std::clamp(static_cast<double>(info.yorig), h * 0.5, h);
    const int n = static_cast<int>(std::size(kMalletHeights));
    const double rest =
        std::max(1, *std::max_element(std::begin(kMalletHeights), std::end(kMalletHeights)));
    auto nearness = [&](int f) { return 1 - kMalletHeights[wrap(f, n)] / rest; }; // 1 striking
    auto half_h = [&](int f) { return std::clamp(h * 0.08, 4.0, 12.0) * (1 + 0.2 * nearness(f)); };
    auto head_y = [&](int f) {
        return std::clamp(info.yorig - static_cast<double>(kMalletHeights[wrap(f, n)]), half_h(f),
                          ground - half_h(f));
    };
    const double cy = head_y(sub), hh = half_h(sub), hw = w * (0.4 + 0.07 * nearness(sub));
    const double from = std::min({head_y(sub - 1), head_y(sub + 1), cy}),
                 to = std::max({head_y(sub - 1), head_y(sub + 1), cy});
    Pen pen{img};
    if (to - from > 1) { // the blur of the swing, streaked along the way
        pen.rect(mid - hw * 0.85, from - hh, mid + hw * 0.85, to + hh,
                 with_alpha(lighten(c, 0.6), 0.12));
        for (double k : {-0.6, -0.2, 0.2, 0.6})
            pen.rect(mid + hw * k - 0.5, from - hh, mid + hw * k + 0.5, to + hh,
                     with_alpha(kWhite, 0.4));
    }
    const double axle = std::max(3.0, w * 0.09), ay = ground - axle - 1;
    Figure f(kInk);
    f.poly({mid - w * 0.3, ground - 1, mid + w * 0.3, ground - 1, mid + axle, ay, mid - axle, ay},
           kDarkSteel); // the stand the axle turns in
    f.stroke(mid, ay, mid, cy, std::max(1.5, w * 0.065), kWood);
    f.ellipse(mid, ay, axle, axle, kSteel);
    const double x0 = mid - hw, x1 = mid + hw, y0 = cy - hh, y1 = cy + hh, r = hh * 0.35;
    f.poly({x0 + r, y0, x1 - r, y0, x1, y0 + r, x1, y1 - r, x1 - r, y1, x0 + r, y1, x0, y1 - r, x0,
            y0 + r},
           c);
    f.draw(pen);
    const double band = std::max(2.0, hw * 0.14);
    for (double bx : {x0 + hw * 0.18, x1 - hw * 0.18 - band})
        pen.rect(bx, y0 + 0.5, bx + band, y1 - 0.5, shade(c, 0.6)); // its bands
    pen.rect(x0 + 1, y0 + 1, x1 - 1, y0 + std::max(1.5, hh * 0.25), lighten(c, 0.35));
    pen.rect(x0 + 1, y1 - std::max(2.0, hh * 0.3), x1 - 1, y1 - 0.5, kSteel); // the face
}

// A maraca, the platform with eyes: its round head striped in yellow, two eye whites up on it
// (subimage 0), its handle below (1, drawn behind the head), the pupils (2 and 3, put so that
// the maraca's draw lands them in the whites), a faint ring where a ride started from (4) and the
// whole maraca, head and handle (5).
void paint_maraca(Image& img, Rgba c, int sub) {
    const double w = img.width(), h = img.height();
    const double cx = w / 2, cy = h * 0.36, rx = w / 2 - 0.5, ry = h * 0.36;
    Pen pen{img};
    if (sub == 2 || sub == 3) {
        pen.disc(w / 2, kMaracaEyeY + kMaracaPupilsAbove + 0.5, 1.6, kInk);
        return;
    }
    if (sub == 4) {
        Figure ring(with_alpha(kWhite, 0.5), 0.8);
        ring.ellipse(cx, cy, rx - 1, ry - 1, {});
        ring.draw(pen);
        pen.ellipse(cx, cy, rx - 2, ry - 2, {});
        return;
    }
    Figure f(kInk);
    if (sub != 0) {
        f.stroke(cx, cy + ry - 2, cx, h - 4, std::max(1.5, w * 0.09), kWood);
        f.ellipse(cx, h - 3.5, w * 0.12, 3, kWood);
    }
    if (sub == 1) {
        f.draw(pen);
        return;
    }
    f.ellipse(cx, cy, rx, ry, c);
    f.draw(pen);
    const Rgba band{250, 214, 70, 255};
    fill(
        img, {cx - rx, cy - ry, 2 * rx, 2 * ry},
        [](double u, double v) {
            const double zig = 0.35 + 0.12 * (tri(u * 3) - 0.5);
            return u * u + v * v <= 0.9 && std::fabs(v - zig) < 0.11;
        },
        band, {}, false);
    for (double u : {-0.6, -0.2, 0.2, 0.6}) // dots below the zigzag
        pen.disc(cx + u * rx, cy + ry * 0.68, std::max(0.8, w * 0.035), band);
    pen.ellipse(cx - rx * 0.55, cy - ry * 0.55, rx * 0.22, ry * 0.14, lighten(c, 0.55));
    Figure eyes(kInk, 1.0);
    for (int dx : {0, 6})
        eyes.ellipse(kMaracaEyeX + dx + 0.5, kMaracaEyeY + 0.5, 3.2, 3.4, kWhite);
    eyes.draw(pen);
}

// A plum, ripe and purple: round, a crease down one side from the dimple of its stem, a dusty
// shine. Of several frames it grows from a bud to ripe, hanging from its top; afloat, ripples
// spread from it at the waterline through the frames.
void paint_plum(Image& img, Rgba c, int sub, int frames, bool afloat) {
    const double w = img.width(), h = img.height();
    const double grown = afloat || frames <= 1 ? 1 : 0.35 + 0.65 * (sub + 1) / frames;
    const double rx = (w / 2 - 0.5) * grown, ry = (h / 2 - 0.5) * grown, cx = w / 2, cy = ry + 0.5;
    Pen pen{img};
    if (afloat) { // ripples at the waterline, spreading out through the frames
        const double p = phase(sub, frames), y = h - 3;
        for (int k : {-1, 1})
            for (double d : {p, p + 0.5}) {
                const double off = rx * (0.7 + 0.5 * (d - std::floor(d)));
                pen.stroke(cx + k * off, y, cx + k * (off + 3), y + 0.5, 0.7,
                           with_alpha({200, 230, 255, 255}, 0.8 * (1 - (d - std::floor(d)))));
            }
    }
    Figure f(kInk);
    f.ellipse(cx, cy, rx, ry, c);
    f.draw(pen);
    const Rgba crease = shade(c, 0.65);
    pen.stroke(cx - rx * 0.05, cy - ry * 0.85, cx + rx * 0.3, cy - ry * 0.2,
               std::max(0.6, rx * 0.05), crease);
    pen.stroke(cx + rx * 0.3, cy - ry * 0.2, cx + rx * 0.15, cy + ry * 0.7,
               std::max(0.6, rx * 0.05), crease);
    pen.ellipse(cx - rx * 0.45, cy - ry * 0.4, rx * 0.24, ry * 0.18, with_alpha(kWhite, 0.7));
    pen.ellipse(cx - rx * 0.2, cy + ry * 0.35, rx * 0.35, ry * 0.2,
                with_alpha(lighten(c, 0.4), 0.35));
    pen.ellipse(cx, cy - ry + 1.2, std::max(1.0, rx * 0.12), 1.0, shade(c, 0.4)); // the dimple
}

// Scissors pointing up (in a picture as tall as wide or taller) or to the right: two steel blades
// crossed at a screw, open by `open` (0 shut, 1 wide), their arms back to two finger rings in `c`.
void paint_scissors(Image& img, Rgba c, double open, bool snap) {
    const double w = img.width(), h = img.height();
    const bool up = h >= w;
    const double len = up ? h : w, across = up ? w : h;
    auto at = [&](double t, double s) { // along from the rings' end, across from the middle
        return up ? std::pair{w / 2 + s, h - t} : std::pair{t, h / 2 + s};
    };
    const double pivot = len * 0.56, blade = len - pivot - 1;
    const double a = std::min(open * 0.5, std::asin(std::min(1.0, (across / 2 - 1.5) / blade)));
    const double bw = std::max(1.3, across * 0.1), rr = std::min(len * 0.16, across * 0.24);
    Pen pen{img};
    Figure f(kInk, 1.0);
    std::vector<std::pair<double, double>> rings;
    for (int k : {-1, 1}) {
        const double dt = std::cos(a), ds = k * std::sin(a); // along the blade
        const double ring_t = len * 0.2, ring_s = -k * (across * 0.22 + across * 0.12 * open);
        const auto [px, py] = at(pivot, 0);
        const auto [rx, ry] = at(ring_t, ring_s);
        f.stroke(px, py, rx, ry, std::max(1.0, across * 0.06), c);
        f.ellipse(rx, ry, rr, rr, c);
        rings.push_back({rx, ry});
        // The blade: wide at the screw, its back straight on the outer side and its edge curving
        // in to the tip.
        std::vector<double> p;
        for (auto [t, s] :
             {std::pair{-1.5, bw}, std::pair{blade * 0.6, bw * 0.8}, std::pair{blade, 0.0},
              std::pair{blade * 0.5, -bw * 0.55}, std::pair{-1.5, -bw}}) {
            const double sk = s * k; // the outer side away from the other blade
            const auto [x, y] = at(pivot + t * dt - sk * ds, t * ds + sk * dt);
            p.push_back(x);
            p.push_back(y);
        }
        f.poly(p, kSteel);
    }
    const auto [sx, sy] = at(pivot, 0);
    f.ellipse(sx, sy, std::max(1.2, across * 0.08), std::max(1.2, across * 0.08), kDarkSteel);
    f.draw(pen);
    for (auto [rx, ry] : rings)
        punch(img, rx, ry, rr * 0.5);
    if (snap) // shut with a snap: short bright lines out from the tips
        for (int k : {-1, 1}) {
            const auto [x0, y0] = at(len - 3, k * 2.0);
            const auto [x1, y1] = at(len - 1, k * std::min(across / 2 - 0.5, 5.0));
            pen.stroke(x0, y0, x1, y1, 0.5, kWhite);
        }
}

// A big kitchen knife lying to the right: a red handle with two rivets and a steel bolster, and a
// long blade, its back straight along the top and its edge curving up to the point.
void paint_knife(Image& img, Rgba c) {
    const double w = img.width(), h = img.height(), hx = w * 0.34;
    Pen pen{img};
    Figure f(kInk);
    const double top = h * 0.2, bottom = h * 0.84;
    std::vector<double> blade{hx, top, w * 0.86, top, w - 0.5, h * 0.36};
    for (int i = 1; i <= 8; ++i) { // the edge back from the point
        const double t = i / 8.0;
        blade.push_back(w - 0.5 - (w - 0.5 - hx) * t);
        blade.push_back(h * 0.36 + (bottom - h * 0.36) * std::sqrt(t));
    }
    f.poly(blade, kSteel);
    const double r = (h * 0.6) / 2, cy = h * 0.52;
    f.stroke(r + 0.5, cy, hx - 2, cy, r * 0.95, c);
    f.poly({hx - 3, h * 0.12, hx + 2, h * 0.12, hx + 2, h * 0.9, hx - 3, h * 0.9}, kDarkSteel);
    f.draw(pen);
    pen.rect(hx + 3, top + 1, w * 0.84, top + std::max(1.5, h * 0.1), kDarkSteel); // the spine
    for (int i = 2; i <= 7; ++i) { // a bright line along the edge
        const double t = i / 8.0, t2 = (i + 1) / 8.0;
        pen.stroke(w - 0.5 - (w - 0.5 - hx) * t,
                   h * 0.36 + (bottom - h * 0.36) * std::sqrt(t) - 1.5,
                   w - 0.5 - (w - 0.5 - hx) * t2,
                   h * 0.36 + (bottom - h * 0.36) * std::sqrt(t2) - 1.5, 0.6, kWhite);
    }
    pen.rect(r * 0.6, cy - r * 0.7, hx - 4, cy - r * 0.4, lighten(c, 0.35)); // the handle's shine
    for (double x : {hx * 0.3, hx * 0.7})
        pen.disc(x, cy + r * 0.2, std::max(1.0, h * 0.07), kSteel);
}

// A folding knife lying on the ground, the hero's platform: a red handle with steel bolsters,
// 32 pixels long about the origin and 12 high under it, and its blade hinged at the handle's
// outer end (the end farther from the picture's edge). Subimage 0 stands the blade upright, its
// edge outwards and its point up at the top; 1 has it folded out flat beside the handle, its
// point at the picture's edge. The blade fills the strips where it hurts.
void paint_folding_knife(Image& img, const SpriteInfo& info, Rgba c, int sub) {
    const double w = img.width(), h = img.height(), ox = info.xorig, oy = info.yorig;
    const double out = ox > w / 2 ? -1 : 1; // the way the blade folds out
    const double hinge_x = ox + out * 19, top = oy + 1, bottom = std::min(h - 1, oy + 12);
    Pen pen{img};
    Figure f(kInk);
    const bool open = sub % 2 == 1;
    std::vector<double> blade;
    if (!open) { // upright: its back straight up from the hinge, its edge curving to the point
        const double back = hinge_x - out * 4, edge = hinge_x + out * 4,
                     tip = std::max(1.5, oy - 46);
        blade = {back, oy + 6, back, tip + 3, back + out * 2, tip};
        for (int i = 1; i <= 6; ++i) {
            const double t = i / 6.0;
            blade.push_back(back + out * 2 + (edge - back - out * 2) * std::sqrt(t));
            blade.push_back(tip + (oy + 6 - tip) * t);
        }
    } else { // folded out: lying flat from the hinge, its point at the edge
        const double y0 = oy + 3, y1 = std::min(h - 1, oy + 14.5),
                     tip = std::clamp(ox + out * 57, 1.5, w - 1.5);
        const double base = ox + out * 12; // inside the handle's end
        blade = {base, y0, tip - out * 3, y0, tip, y0 + 2};
        for (int i = 1; i <= 6; ++i) {
            const double t = i / 6.0;
            blade.push_back(tip + (base - tip) * t);
            blade.push_back(y0 + 2 + (y1 - y0 - 2) * std::sqrt(t));
        }
    }
    f.poly(blade, kSteel);
    const double l = ox - 16, r = ox + 16, rr = (bottom - top) / 2;
    f.stroke(l + rr, top + rr, r - rr, top + rr, rr, c);
    f.draw(pen);
    if (!open)
        pen.rect(hinge_x - out * 3.5 - 0.5, std::max(3.0, oy - 42), hinge_x - out * 3.5 + 0.5,
                 oy - 3, kWhite); // the light along its back
    else
        pen.rect(std::min(hinge_x, ox + out * 50), oy + 4, std::max(hinge_x, ox + out * 50), oy + 5,
                 kWhite);
    pen.rect(l + 3, top + 1.5, r - 3, top + 3, lighten(c, 0.35)); // the handle's shine
    for (double x : {l + 1.5, r - 3.5})
        pen.rect(x, top + 1.5, x + 2, bottom - 1.5, kDarkSteel); // the bolsters
    pen.disc(ox + out * 13, (top + bottom) / 2, 1.4, kSteel);    // the hinge's pin
    // a white cross on a round badge, the folding knife's mark
    pen.disc(ox, (top + bottom) / 2, rr * 0.7, kWhite);
    pen.rect(ox - rr * 0.45, (top + bottom) / 2 - 0.6, ox + rr * 0.45, (top + bottom) / 2 + 0.6, c);
    pen.rect(ox - 0.6, (top + bottom) / 2 - rr * 0.45, ox + 0.6, (top + bottom) / 2 + rr * 0.45, c);
}

// A door's wooden leaf, planked and iron-banded, a ring for a handle. Frame 0 it stands shut
// across the doorway; through the frames it swings open on its hinges at the left, seen ever
// narrower and its free edge nearer (taller), until at the last it stands edge-on by its hinges
// and the doorway behind it is clear.
void paint_door_leaf(Image& img, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height();
    const double p = frames > 1 ? static_cast<double>(wrap(sub, frames)) / (frames - 1) : 0;
    const double turn = p * kPi / 2 * 0.92, hinge = 2, top = 2, bottom = h - 1;
    const double width = (w - 4) * std::cos(turn), grow = (h * 0.08) * std::sin(turn);
    const double free_x = hinge + std::max(2.5, width);
    auto edge_y = [&](double x, double y) { // the leaf's outline at x along it, by perspective
        const double t = (x - hinge) / std::max(1.0, free_x - hinge);
        return y + (y < h / 2 ? -1 : 1) * grow * t;
    };
    Pen pen{img};
    Figure f(kInk, 1.0);
    f.poly({hinge, top, free_x, edge_y(free_x, top), free_x, edge_y(free_x, bottom), hinge, bottom},
           c);
    f.draw(pen);
    const int planks = 3;
    for (int i = 1; i < planks; ++i) { // the seams between its planks
        const double x = hinge + (free_x - hinge) * i / planks;
        if (free_x - hinge > 6)
            pen.stroke(x, edge_y(x, top) + 1, x, edge_y(x, bottom) - 1, 0.4, shade(c, 0.6));
    }
    for (double y : {top + (bottom - top) * 0.18, bottom - (bottom - top) * 0.18}) // its bands
        pen.stroke(hinge + 1, y, free_x - 1, edge_y(free_x - 1, y), 1.0, kDarkSteel);
    if (free_x - hinge > 8) { // the ring on its free side
        const double rx = free_x - std::max(3.0, (free_x - hinge) * 0.2), ry = h * 0.52;
        pen.ellipse(rx, ry, 2.4 * std::cos(turn) + 0.6, 2.4, kDarkSteel);
        pen.ellipse(rx, ry, 1.2 * std::cos(turn) + 0.3, 1.2, c);
    }
    pen.rect(hinge + 0.5, top + 1, hinge + 1.5, bottom - 1, lighten(c, 0.3)); // lit along its edge
}

// The eye whites of a door's face, where the door draws its pupils (8 left and 9 up, 2 right
// and 5 up of the middle), with room for them to look 2 pixels about.
void door_eyes(Figure& f, double w, double h) {
    f.ellipse(w / 2 - 8, h / 2 - 9, 4, 4, kWhite);
    f.ellipse(w / 2 + 2, h / 2 - 5, 3.5, 3.5, kWhite);
}

// The colours of the doors' kinds, matching the keys that open them (the last the master door).
constexpr Rgba kDoorKinds[] = {{220, 60, 60, 255},
                               {60, 120, 230, 255},
                               {70, 180, 80, 255},
                               {240, 200, 50, 255},
                               {170, 90, 220, 255}};

// A door's frame, drawn over the top of its door: a carved lintel across the upper half with a
// stone in the colour of the door's kind (the frame's subimage is the kind plus 5), and two
// posts down the lower half on either side of the door's leaf, open between them.
void paint_door_frame(Image& img, Rgba c, int sub) {
    const double w = img.width(), h = img.height(), post = (w - 32) / 2;
    const Rgba kind = kDoorKinds[wrap(sub, 5)];
    Pen pen{img};
    Figure f(kInk, 1.0);
    f.poly({0.5, h * 0.2, w / 2, 1, w - 0.5, h * 0.2, w - 0.5, h / 2, 0.5, h / 2}, c); // lintel
    f.poly({0.5, h / 2 - 1, post, h / 2 - 1, post, h - 0.5, 0.5, h - 0.5}, c);
    f.poly({w - post, h / 2 - 1, w - 0.5, h / 2 - 1, w - 0.5, h - 0.5, w - post, h - 0.5}, c);
    f.ellipse(w / 2, h * 0.3, 4.5, 4.5, kind);
    f.draw(pen);
    pen.stroke(3, h * 0.2 + 1, w / 2, 3, 0.6, lighten(c, 0.4));
    pen.stroke(w / 2, 3, w - 3, h * 0.2 + 1, 0.6, lighten(c, 0.4));
    pen.rect(1.5, h / 2 - 3, w - 1.5, h / 2 - 1.5, shade(c, 0.6)); // the lintel's lower edge
    for (double x : {1.5, w - post + 1})                           // lit along the posts
        pen.rect(x, h / 2, x + 1, h - 1.5, lighten(c, 0.3));
    pen.disc(w / 2 - 1.5, h * 0.3 - 1.5, 1.3, lighten(kind, 0.6));
}

// The parts of a door other than its leaf: subimages 0 to 9 the doorway of each kind, a dark
// passage with a rim in the kind's colour, seen once the leaf is open; 10 a pupil; 11 on the
// face painted on a shut toy-key door of each kind, two eye whites where the pupils land and a
// keyhole in the kind's colour.
void paint_door_parts(Image& img, int sub) {
    const double w = img.width(), h = img.height();
    Pen pen{img};
    if (sub == 10) {
        pen.disc(w / 2, h / 2, 1.8, kInk);
        return;
    }
    const Rgba kind = kDoorKinds[wrap(sub < 10 ? sub : sub - 11, 5)];
    if (sub < 10) {
        pen.rect(0, 0, w, h, shade(kind, 0.55));
        pen.rect(2, 2, w - 2, h, {18, 14, 26, 255});
        pen.rect(2, h - 4, w - 2, h, {44, 38, 56, 255}); // the floor of the passage
        return;
    }
    Figure f(kInk, 1.0);
    door_eyes(f, w, h);
    f.ellipse(w / 2 - 3, h / 2 + 5, 3, 3, kind); // the keyhole
    f.poly({w / 2 - 4.5, h / 2 + 12, w / 2 - 1.5, h / 2 + 12, w / 2 - 2.5, h / 2 + 6, w / 2 - 3.5,
            h / 2 + 6},
           kind);
    f.draw(pen);
    pen.disc(w / 2 - 3, h / 2 + 5.5, 1.2, kInk);
}

// The checkpoint's post, drawn 2 pixels below its place so that its middle row stands on the
// ground: a banner on a short pole on a stone base, all in the upper half. Subimages 0 to 12
// are the looks a player picks for it, each its own: the banner's colour, its end (pointed,
// notched or straight) and the pole's top (a ball, a spike or a ring); 13 is what shows over
// it where the game saves nowhere, a red ring struck through.
void paint_check_post(Image& img, int sub) {
    const double w = img.width(), h = img.height(), ground = h / 2 - 2, px = 3;
    Pen pen{img};
    if (sub == 13) {
        Figure no({90, 0, 0, 255}, 0.8);
        no.stroke(w * 0.2, h * 0.2, w * 0.8, h * 0.8, 1.5, {230, 40, 40, 255});
        no.draw(pen);
        for (double a = 0; a < 2 * kPi; a += kPi / 24) // the ring
            pen.disc(w / 2 + w * 0.36 * std::cos(a), h / 2 + h * 0.36 * std::sin(a), 1.5,
                     {230, 40, 40, 255});
        return;
    }
    const double hue = std::fmod(sub * 0.38, 1.0) * 6;
    auto channel = [&](double k) { // a deep colour round the wheel of hues, for white letters
        const double t = std::fmod(hue + k, 6.0);
        return static_cast<uint8_t>(40 + 170 * std::clamp(std::fabs(t - 3) - 1, 0.0, 1.0));
    };
    const Rgba flag{channel(0), channel(4), channel(2), 255};
    const double top = 0.5, bottom = ground - 1, mid = (top + bottom) / 2, end = w - 0.5;
    Figure f(kInk, 1.0);
    f.poly({0.5, ground + 1, px + 4, ground + 1, px + 3, ground - 2, 0.5, ground - 2},
           {150, 150, 160, 255});
    f.stroke(px, ground - 2, px, 2, 1.0, {196, 170, 120, 255});
    const int cut = (sub / 3) % 3; // the banner's end
    if (cut == 0)
        f.poly({px + 1, top, end - 3, top, end, mid, end - 3, bottom, px + 1, bottom}, flag);
    if (cut == 1) f.poly({px + 1, top, end, top, end - 3, mid, end, bottom, px + 1, bottom}, flag);
    if (cut == 2) f.poly({px + 1, top, end, top, end, bottom, px + 1, bottom}, flag);
    const int knob = sub % 3;
    if (knob == 0) f.ellipse(px, 1.5, 1.5, 1.5, {250, 210, 60, 255});
    if (knob == 1) f.poly({px - 1.5, 2.5, px, 0, px + 1.5, 2.5}, kSteel);
    if (knob == 2) f.ellipse(px, 1.5, 1.5, 1.5, kDarkSteel);
    f.draw(pen);
    pen.rect(px + 1.5, top + 0.5, end - 4, top + 1, lighten(flag, 0.4)); // its sheen
}

// A jigsaw piece lying flat, the hero standing on its top: a board in a toy colour with a round
// tab sticking out or a round blank cut in at each end and a shine along its top. Each subimage
// is a piece of its own (one is picked for each): its colour and which ends have tabs.
void paint_puzzle_piece(Image& img, int sub) {
    static constexpr Rgba kColours[] = {
        {220, 60, 60, 255}, {60, 120, 230, 255}, {70, 180, 80, 255}, {240, 190, 40, 255}};
    const double w = img.width(), h = img.height(), r = std::min(h * 0.22, w * 0.1);
    const Rgba c = kColours[wrap(sub, 4)];
    const bool left_tab = wrap(sub, 4) < 2, right_tab = wrap(sub, 4) % 2 == 0;
    const double x0 = r * 2, x1 = w - r * 2;
    Pen pen{img};
    Figure f(shade(c, 0.45), 1.0);
    f.poly({x0, 0.5, x1, 0.5, x1, h - 0.5, x0, h - 0.5}, c);
    if (left_tab) f.ellipse(x0 - r + 0.5, h / 2, r, r, c);
    if (right_tab) f.ellipse(x1 + r - 0.5, h / 2, r, r, c);
    f.draw(pen);
    if (!left_tab) punch(img, x0, h / 2, r);
    if (!right_tab) punch(img, x1, h / 2, r);
    pen.rect(x0 + 1, 1.5, x1 - 1, 3, lighten(c, 0.4));
    pen.rect(x0 + 1, h - 3, x1 - 1, h - 1.5, shade(c, 0.75));
}

// A waypoint of the UFO's route: subimage 0 a steel block with a lit rim and bolts at its
// corners; 1 to 4 a bright arrow over it pointing up, right, down and left, the way the UFO turns
// there.
void paint_route_block(Image& img, Rgba c, int sub) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    Pen pen{img};
    if (sub == 0) {
        Figure f(kInk, 1.0);
        f.poly({1, 1, w - 1, 1, w - 1, h - 1, 1, h - 1}, kDarkSteel);
        f.draw(pen);
        pen.rect(3, 3, w - 3, h - 3, shade(kDarkSteel, 0.6)); // the dark face the arrow lights
        pen.rect(2, 2, w - 2, 3, kSteel);
        for (double x : {3.5, w - 3.5})
            for (double y : {3.5, h - 3.5})
                pen.disc(x, y, 1.2, kSteel);
        return;
    }
    const double a = kPi / 2 * (wrap(sub - 1, 4) - 1); // up, right, down, left
    auto at = [&](double along, double across) {       // turned to point the arrow's way
        return std::pair{cx + along * std::cos(a) - across * std::sin(a),
                         cy + along * std::sin(a) + across * std::cos(a)};
    };
    const double r = std::min(w, h) * 0.36;
    std::vector<double> arrow;
    for (auto [u, v] : {std::pair{r, 0.0},
                        {0.0, r * 0.8},
                        {0.0, r * 0.35},
                        {-r, r * 0.35},
                        {-r, -r * 0.35},
                        {0.0, -r * 0.35},
                        {0.0, -r * 0.8}}) {
        const auto [x, y] = at(u, v);
        arrow.push_back(x);
        arrow.push_back(y);
    }
    Figure f(shade(c, 0.4), 1.0);
    f.poly(arrow, c);
    f.draw(pen);
}

// An electric plug in its socket on the floor: subimage 0 the plug standing plugged in, its cord
// running off to the side; 1 knocked out, flying up tilted, its steel prongs bare and a spark
// between them and the socket; 2 the socket left empty, its two holes dark.
void paint_plug(Image& img, Rgba c, int sub) {
    const double w = img.width(), h = img.height(), cx = w / 2;
    Pen pen{img};
    Figure socket(kInk, 1.0);
    socket.poly({cx - 9, h - 7, cx + 9, h - 7, cx + 10, h - 1, cx - 10, h - 1},
                {236, 232, 222, 255});
    socket.draw(pen);
    for (double x : {cx - 3, cx + 3})
        pen.rect(x - 0.7, h - 5.5, x + 0.7, h - 2.5, kInk);
    if (sub == 2) return;
    const bool out = sub == 1;
    const double tilt = out ? 0.5 : 0, base = out ? h * 0.45 : h - 7;
    auto at = [&](double x, double y) { // about the middle of the plug's foot, tilted
        return std::pair{cx + x * std::cos(tilt) - y * std::sin(tilt),
                         base + x * std::sin(tilt) + y * std::cos(tilt)};
    };
    auto poly = [&](std::initializer_list<std::pair<double, double>> pts) {
        std::vector<double> v;
        for (auto [x, y] : pts) {
            const auto [px, py] = at(x, y);
            v.push_back(px);
            v.push_back(py);
        }
        return v;
    };
    Figure f(kInk, 1.0);
    if (out)
        for (double x : {-3.0, 3.0})
            f.poly(poly({{x - 0.8, 0}, {x + 0.8, 0}, {x + 0.8, 5}, {x - 0.8, 5}}), kSteel);
    f.poly(poly({{-6, 0}, {6, 0}, {5, -11}, {-5, -11}}), c);
    f.draw(pen);
    const auto [tx, ty] = at(0, -11);
    pen.stroke(tx, ty, tx + 4, ty - 3, 1.0, kInk); // its cord
    pen.stroke(tx + 4, ty - 3, w - 1, out ? ty - 6 : 3, 1.0, kInk);
    const auto [sx, sy] = at(-4, -9);
    pen.rect(sx, sy, sx + 1.5, sy + 6, lighten(c, 0.4)); // its shine
    if (out)                                             // the spark where it came out
        for (int k = 0; k < 4; ++k) {
            const double a = kPi / 4 + kPi / 2 * k;
            pen.stroke(cx, h - 8, cx + 3 * std::cos(a), h - 8 + 3 * std::sin(a), 0.5,
                       {255, 240, 120, 255});
        }
}

// The rocket ride, pale so that the colour it is drawn in shows: subimage 0 a rocket standing
// on its fins, the hero riding on its flat top, a round window in it; 1 a faint ring where its
// ride starts.
void paint_rocket(Image& img, int sub) {
    const double w = img.width(), h = img.height(), cx = w / 2;
    Pen pen{img};
    if (sub == 1) {
        for (double a = 0; a < 2 * kPi; a += kPi / 10)
            pen.disc(cx + w * 0.4 * std::cos(a), h / 2 + h * 0.4 * std::sin(a), 1.0,
                     with_alpha(kWhite, 0.45));
        return;
    }
    const Rgba body{236, 236, 244, 255}, trim{200, 60, 60, 255};
    Figure f(kInk, 1.0);
    f.poly({cx - 13, h - 1, cx - 7, h - 10, cx - 7, h - 3}, trim); // its fins
    f.poly({cx + 13, h - 1, cx + 7, h - 10, cx + 7, h - 3}, trim);
    f.poly({cx - 9, 1, cx + 9, 1, cx + 8, h - 4, cx - 8, h - 4}, body);
    f.poly({cx - 5, h - 4, cx + 5, h - 4, cx + 3, h - 1, cx - 3, h - 1}, kDarkSteel); // nozzle
    f.ellipse(cx, h * 0.4, 4, 4, {90, 170, 230, 255});
    f.draw(pen);
    pen.rect(cx - 8.5, 1.5, cx + 8.5, 3.5, trim); // the band round its top
    pen.rect(cx - 7, 5, cx - 5.5, h - 6, kWhite); // its shine
    pen.disc(cx - 1.5, h * 0.4 - 1.5, 1.3, kWhite);
}

// The flat stone's rope holders: subimage 0 the steel eye bolt on the slab where a rope is tied,
// 1 a wooden block fixed at a rope's far end with an iron ring the rope runs through.
void paint_rope_holder(Image& img, Rgba c, int sub) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    Pen pen{img};
    Figure f(kInk, 1.0);
    if (sub % 2 == 0) {
        f.poly({cx - 6, cy + 4, cx + 6, cy + 4, cx + 5, cy + 8, cx - 5, cy + 8}, kDarkSteel);
        f.stroke(cx, cy + 4, cx, cy, 1.5, kSteel);
        f.ellipse(cx, cy - 3, 4, 4, kSteel);
        f.draw(pen);
        punch(img, cx, cy - 3, 2);
        return;
    }
    f.poly({cx - 8, cy - 6, cx + 8, cy - 6, cx + 8, cy + 6, cx - 8, cy + 6}, c);
    f.ellipse(cx, cy + 8, 4, 4, kDarkSteel);
    f.draw(pen);
    punch(img, cx, cy + 8, 2);
    pen.rect(cx - 7, cy - 5, cx + 7, cy - 3.5, lighten(c, 0.35)); // its grain
    pen.rect(cx - 7, cy + 1, cx + 7, cy + 1.8, shade(c, 0.7));
    for (double x : {cx - 5, cx + 5})
        pen.disc(x, cy - 1, 1, kDarkSteel); // the nails holding it
}

// A yo-yo seen face on, the yo-yo swing's seat: a round body in its colour, a pale rim and a hub
// where its string is wound, a shine on its top.
void paint_yoyo(Image& img, Rgba c) {
    const double w = img.width(), h = img.height(), r = std::min(w, h) / 2 - 0.5;
    Pen pen{img};
    Figure f(kInk, 1.0);
    f.ellipse(w / 2, h / 2, r, r, c);
    f.draw(pen);
    pen.ellipse(w / 2, h / 2, r * 0.55, r * 0.55, lighten(c, 0.35));
    pen.ellipse(w / 2, h / 2, r * 0.25, r * 0.25, kSteel); // its hub
    pen.ellipse(w / 2 - r * 0.4, h / 2 - r * 0.55, r * 0.3, r * 0.18, with_alpha(kWhite, 0.8));
}

// A fork standing on its handle, four tines up; a big eye and a small one on its head, where
// the fork's pupils roll.
void paint_fork(Image& img, Rgba c) {
    const double w = img.width(), h = img.height();
    const double l = w * 0.14, r = w - l, head = h * 0.3, neck = h * 0.68;
    Pen pen{img};
    Figure f(kInk);
    for (int i = 0; i < 4; ++i) {
        const double x = l + 2 + (r - l - 4) * i / 3;
        f.stroke(x, 2, x, head + 2, std::max(1.2, w * 0.06), c);
    }
    f.poly({l, head, r, head, r, head + (neck - head) * 0.45, w * 0.63, neck, w * 0.37, neck, l,
            head + (neck - head) * 0.45},
           c);
    f.stroke(w / 2, neck - 2, w / 2, h - 3, w * 0.14, c);
    f.draw(pen);
    pen.rect(w / 2 - 1, neck, w / 2 + 1, h - 4, lighten(c, 0.35)); // the handle's shine
    for (int i = 0; i < 4; ++i) {
        const double x = l + 2 + (r - l - 4) * i / 3;
        pen.rect(x - 0.5, 3, x + 0.5, head, lighten(c, 0.45));
    }
    // The eyes where the pupils land, the big one with room for its pupil to roll 6 pixels.
    Figure eyes(kInk, 1.0);
    eyes.ellipse(w * 0.375, h * 0.453, w * 0.19, w * 0.19, kWhite);
    eyes.ellipse(w * 0.72, h * 0.453, w * 0.11, w * 0.11, kWhite);
    eyes.draw(pen);
}

// A frying pan from the side, the hero's board: a dark pan with a bright rim, its handle to the
// back. Subimage 0 lies level; 1 tips its front (right) down, 2 up.
void paint_pan(Image& img, Rgba c, int sub) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    const double tilt = sub == 1 ? 0.13 : sub == 2 ? -0.13 : 0;
    auto at = [&](double x, double y) { // turned about the middle by the tilt
        return std::pair{cx + x * std::cos(tilt) - y * std::sin(tilt),
                         cy + x * std::sin(tilt) + y * std::cos(tilt)};
    };
    auto poly = [&](std::initializer_list<std::pair<double, double>> pts) {
        std::vector<double> p;
        for (auto [x, y] : pts) {
            const auto [px, py] = at(x, y);
            p.push_back(px);
            p.push_back(py);
        }
        return p;
    };
    const double back = -w * 0.2, front = w / 2 - 1, rim = -h * 0.3, base = h * 0.4;
    Pen pen{img};
    Figure f(kInk, 1.0);
    const auto [h0x, h0y] = at(back, rim + 0.8);
    const auto [h1x, h1y] = at(-w / 2 + 2, rim - 0.3);
    f.stroke(h0x, h0y, h1x, h1y, std::max(1.0, h * 0.15), kWood);
    f.poly(poly({{back, rim}, {front, rim}, {front - 3, base}, {back + 3, base}}), c);
    f.draw(pen);
    const auto [r0x, r0y] = at(back + 0.5, rim + 0.5);
    const auto [r1x, r1y] = at(front - 0.5, rim + 0.5);
    pen.stroke(r0x, r0y, r1x, r1y, 0.6, lighten(c, 0.7)); // the rim
    const auto [b0x, b0y] = at(back + 4, base - 1.5);
    const auto [b1x, b1y] = at(front - 4, base - 1.5);
    pen.stroke(b0x, b0y, b1x, b1y, 0.5, lighten(c, 0.25)); // a shine along its side
}

// A piano key, in its colour, ivory or ebony: lit along its left side, shaded along its right,
// its front a bevel at the bottom. Of two frames, the second is pressed: it has gone down into
// the keyboard, a dark slot above it.
void paint_piano_key(Image& img, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height();
    const bool pressed = frames > 1 && sub > 0;
    const double top = pressed ? std::max(2.0, h * 0.05) : 0;
    const bool light = (c.r * 3 + c.g * 6 + c.b) / 10 > 128;
    const Rgba body = pressed ? shade(c, 0.9) : c;
    Pen pen{img};
    if (pressed) pen.rect(0, 0, w, top, kInk);
    Figure f(kInk, 1.0);
    const double r = std::min(w * 0.2, 2.5);
    f.poly({1, top, w - 1, top, w - 1, h - 1 - r, w - 1 - r, h - 1, 1 + r, h - 1, 1, h - 1 - r},
           body); // inside the picture by the outline's width, so that the outline shows
    f.draw(pen);
    pen.rect(1.5, top + 0.5, 2.5, h - 3, lighten(body, light ? 0.6 : 0.3));
    pen.rect(w - 2.5, top + 0.5, w - 1.5, h - 3, shade(body, light ? 0.85 : 0.7));
    pen.rect(1.5, h - std::max(3.0, h * 0.08), w - 1.5, h - 1.5,
             light ? shade(body, 0.88) : lighten(body, 0.25)); // its front
}

// A snowball: a lumpy ball of snow, white with a blue shade below and a dark blue rim.
void paint_snowball(Image& img) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    const double r = std::min(w, h) * 0.4;
    Pen pen{img};
    Figure f({46, 62, 104, 255});
    f.ellipse(cx, cy, r, r, {236, 242, 252, 255});
    for (int i = 0; i < 6; ++i) { // lumps round its rim
        const double a = i * kPi / 3 + 0.3;
        f.ellipse(cx + std::cos(a) * r * 0.72, cy + std::sin(a) * r * 0.72, r * 0.4, r * 0.4,
                  {236, 242, 252, 255});
    }
    f.draw(pen);
    pen.ellipse(cx + r * 0.25, cy + r * 0.4, r * 0.7, r * 0.42, {176, 198, 232, 255});
    pen.disc(cx - r * 0.35, cy - r * 0.35, std::max(1.0, r * 0.28), kWhite);
}

// A cymbal from the side, brass: a thin brim curving down to its edges under the dome of its bell
// in the middle, where the hero stands. Through the frames a glint runs along the brim; vanishing,
// it rings, shaking ever harder, arcs of its ringing round it, and fades away.
void paint_cymbal(Image& img, Rgba c, int sub, int frames, bool vanish) {
    const double w = img.width(), h = img.height();
    const double p = frames > 1 ? static_cast<double>(sub) / (frames - 1) : 0;
    const double shake = vanish ? std::sin(sub * 2.4) * (0.5 + 1.5 * p) : 0;
    const double fade = vanish ? 1 - 0.8 * p : 1;
    auto brim = [&](double x) { // the brim's top at x, lowest at the edges
        const double u = (x - w / 2) / (w / 2);
        return h * 0.25 + h * 0.22 * u * u + shake * u;
    };
    Pen pen{img};
    if (vanish) // the arcs of its ringing, spreading as it goes
        for (int k : {-1, 1}) {
            const double r = w * (0.2 + 0.25 * p);
            for (double a = -0.6; a <= 0.6; a += 0.1)
                pen.put(static_cast<int>(w / 2 + k * r * std::cos(a)),
                        static_cast<int>(h * 0.4 + r * 0.3 * std::sin(a)),
                        with_alpha(lighten(c, 0.6), 0.8 * (1 - p)));
        }
    Figure f(with_alpha(kInk, fade), 1.0);
    std::vector<double> pts;
    for (int i = 0; i <= 12; ++i) {
        const double x = 0.5 + (w - 1) * i / 12;
        pts.push_back(x);
        pts.push_back(brim(x));
    }
    for (int i = 12; i >= 0; --i) {
        const double x = 0.5 + (w - 1) * i / 12;
        pts.push_back(x);
        pts.push_back(brim(x) + std::max(2.0, h * 0.3) * (1 - 0.6 * std::fabs(2.0 * i / 12 - 1)));
    }
    const Rgba brass = with_alpha(c, fade);
    f.poly(pts, brass);
    f.ellipse(w / 2, brim(w / 2), w * 0.13, h * 0.3, brass);
    f.draw(pen);
    pen.ellipse(w / 2 - w * 0.03, brim(w / 2) - h * 0.12, w * 0.05, h * 0.08,
                with_alpha(lighten(c, 0.6), fade));
    const double gx = 2 + (w - 4) * p; // the glint along the brim
    pen.rect(gx - 1.5, brim(gx) + 0.5, gx + 1.5, brim(gx) + 1.5, with_alpha(kWhite, fade * 0.9));
}

// A slab in its colour, bright along its top, darker below, specked. Of several frames it breaks:
// cracks run down it, then its four chunks part and drop, further apart each frame.
void paint_crumbling(Image& img, const SpriteInfo& info, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height();
    const double p = frames > 1 ? static_cast<double>(sub) / (frames - 1) : 0;
    const double top = std::clamp(info.bbox_top, 0, img.height() - 1);
    const double bottom =
        std::clamp(std::max(info.bbox_bottom, info.bbox_top), 0, img.height() - 1) + 1;
    Pen pen{img};
    constexpr int kChunks = 4;
    for (int i = 0; i < kChunks; ++i) {
        const double x0 = w * i / kChunks, x1 = w * (i + 1) / kChunks;
        const double part = frames > 1 ? std::max(0.0, p - 0.2) / 0.8 : 0; // once cracked through
        const double drop = part * part * h * (0.45 + 0.2 * (i % 2)), spread = part * (i - 1.5) * 2;
        const double lean = part * (i % 2 ? 1.5 : -1.5);
        const double gap = p > 0 ? 0.5 : 0;
        const double a0 = x0 + gap + spread, a1 = x1 - gap + spread;
        Figure f(kInk, 1.0);
        f.poly({a0 + 0.5, top + 0.5 + drop - lean, a1 - 0.5, top + 0.5 + drop + lean, a1 - 0.5,
                bottom - 1 + drop + lean, a0 + 0.5, bottom - 1 + drop - lean},
               c);
        f.draw(pen);
        pen.rect(a0 + 1, top + 1 + drop - std::fabs(lean), a1 - 1,
                 top + 3 + drop - std::fabs(lean) * 0.5, lighten(c, 0.45)); // its bright top
        for (int k = 0; k < 3; ++k) {                                       // specks
            const uint32_t r = hash3(i, k, 7);
            pen.rect(a0 + 2 + unit(r) * (x1 - x0 - 5),
                     top + 5 + drop + unit(r >> 8) * (bottom - top - 8),
                     a0 + 3.5 + unit(r) * (x1 - x0 - 5),
                     top + 6 + drop + unit(r >> 8) * (bottom - top - 8), shade(c, 0.7));
        }
    }
    if (p > 0 && p <= 0.2 + 1e-9) // the cracks, before the chunks part
        for (int i = 1; i < kChunks; ++i) {
            const double x = w * i / kChunks;
            for (double y = top; y < bottom; y += 2)
                pen.rect(x - 0.5 + ((static_cast<int>(y) / 2) % 2 ? 0.8 : -0.8), y, x + 0.5, y + 2,
                         kInk);
        }
}

// The master door's face: the eye whites where its pupils land, and a mouth in the middle of
// the lower half, dark lips shut in a line at frame 0, open wider and narrower through the
// frames as it talks, a tongue in it.
void paint_mouth(Image& img, Rgba c, int sub) {
    static constexpr double kOpen[] = {0, 0.45, 0.85, 1, 0.6};
    const double w = img.width(), h = img.height();
    const double open = kOpen[wrap(sub, static_cast<int>(std::size(kOpen)))];
    const double cx = w / 2, cy = h * 0.72, rx = w * 0.26, ry = std::max(0.8, h * 0.14 * open);
    Pen pen{img};
    Figure f(kInk, 1.0);
    door_eyes(f, w, h);
    if (open > 0)
        f.ellipse(cx, cy, rx, ry, {70, 12, 24, 255});
    else
        f.stroke(cx - rx, cy, cx + rx, cy, 0.8, shade(c, 0.5));
    f.draw(pen);
    if (open > 0.4) {
        pen.ellipse(cx, cy + ry * 0.55, rx * 0.55, ry * 0.4, {220, 90, 110, 255});    // its tongue
        pen.rect(cx - rx * 0.5, cy - ry + 0.5, cx + rx * 0.5, cy - ry + 1.5, kWhite); // teeth
    }
}

// A shot of energy, no pick-up: a ball in its colour with a hot pale core, in a see-through halo
// whose short rays flicker, turning a little each frame.
void paint_shot(Image& img, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    const double r = std::min(w, h) / 2, turn = phase(sub, frames) * kPi / 4 + (sub % 2) * kPi / 8;
    Pen pen{img};
    for (int k = 0; k < 8; ++k) { // the rays of its halo
        const double a = turn + k * kPi / 4, len = r * (k % 2 ? 0.85 : 1.0) - 0.5;
        pen.stroke(cx + std::cos(a) * r * 0.4, cy + std::sin(a) * r * 0.4, cx + std::cos(a) * len,
                   cy + std::sin(a) * len, std::max(0.5, r * 0.1),
                   with_alpha(lighten(c, 0.4), 0.7));
    }
    pen.disc(cx, cy, r * 0.8, with_alpha(lighten(c, 0.3), 0.35));
    Figure f(kInk, 1.0);
    f.ellipse(cx, cy, r * 0.55, r * 0.55, c);
    f.draw(pen);
    pen.disc(cx - r * 0.12, cy - r * 0.12, std::max(0.8, r * 0.25), lighten(c, 0.75));
}

// A metal plate in its colour between two dark rails, bright along its top, riveted. Resting, a
// glint goes from rivet to rivet through the frames; pressed, the plate sinks between its rails
// through the frames, a little further each, down to 3 pixels.
void paint_press_plate(Image& img, const SpriteInfo& info, Rgba c, int sub, int frames,
                       bool pressed) {
    const double w = img.width();
    const double top = std::clamp(info.bbox_top, 0, img.height() - 1);
    const double bottom =
        std::clamp(std::max(info.bbox_bottom, info.bbox_top), 0, img.height() - 1) + 1;
    const double dip = pressed ? std::min<double>(wrap(sub, frames), (bottom - top) * 0.4) : 0;
    Pen pen{img};
    Figure f(kInk, 1.0);
    f.poly({3, top + dip + 0.5, w - 3, top + dip + 0.5, w - 3, bottom - 1, 3, bottom - 1}, c);
    f.poly({0.5, top + 0.5, 2.5, top + 0.5, 2.5, bottom - 1, 0.5, bottom - 1}, kDarkSteel);
    f.poly({w - 2.5, top + 0.5, w - 0.5, top + 0.5, w - 0.5, bottom - 1, w - 2.5, bottom - 1},
           kDarkSteel);
    f.draw(pen);
    pen.rect(3.5, top + dip + 1, w - 3.5, top + dip + 3, lighten(c, 0.45)); // its bright top
    pen.rect(3.5, bottom - 3, w - 3.5, bottom - 1.5, shade(c, 0.7));
    const int n = std::max(1, static_cast<int>((w - 8) / 10));
    for (int k = 0; k < n; ++k) {
        const double x = 4 + (w - 8) * (k + 0.5) / n, y = (top + dip + bottom) / 2 + 0.5;
        pen.disc(x, y, 1.2, !pressed && frames > 1 && k == sub % n ? kWhite : lighten(c, 0.3));
    }
}

// A puffy cloud, white with a grey rim, its bumps along the top where the hero stands. Of several
// frames it squashes under the hero's bounce and swells back: flatter and wider, then round again.
void paint_bouncy_cloud(Image& img, const SpriteInfo& info, int sub, int frames) {
    const double w = img.width();
    const double top = std::clamp(info.bbox_top, 0, img.height() - 1);
    const double bottom =
        std::clamp(std::max(info.bbox_bottom, info.bbox_top), 0, img.height() - 1) + 1;
    const double squash = std::sin(kPi * phase(wrap(sub, frames), frames));
    const Rgba white{238, 242, 252, 255};
    Pen pen{img};
    Figure f(shade(white, 0.65), 1.0);
    constexpr int kBumps = 4;
    const double rb = (w - 2) / kBumps / 2 * (1 - 0.25 * squash), sink = 4 * squash;
    for (int i = 0; i < kBumps; ++i) {
        const double cx = w / 2 + (w - 2) / kBumps * (i + 0.5 - kBumps / 2.0) * (1 + 0.05 * squash);
        f.ellipse(cx, top + 1 + rb + sink, rb, rb * (1 - 0.3 * squash), white);
    }
    f.poly({1.5, top + 1 + rb + sink, w - 1.5, top + 1 + rb + sink, w - 1.5, bottom - 1.5, 1.5,
            bottom - 1.5},
           white);
    f.draw(pen);
    pen.rect(2, bottom - 4, w - 2, bottom - 2, {214, 222, 238, 255}); // its shaded underside
}

// A teleporter pad: a dark metal base under a plate lit in its colour, three lamps along it, a
// band of light running across it and its glow swelling and fading through the frames.
void paint_teleporter(Image& img, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height(), p = phase(sub, frames);
    Pen pen{img};
    Figure f(kInk, 1.0);
    f.poly({1.5, h * 0.5, w - 1.5, h * 0.5, w - 3, h - 1, 3, h - 1}, kDarkSteel);
    f.poly({3, h * 0.2, w - 3, h * 0.2, w - 3, h * 0.5, 3, h * 0.5}, c);
    f.draw(pen);
    const double glow = 0.3 + 0.7 * tri(p);
    pen.rect(3.5, h * 0.2 + 0.5, w - 3.5, h * 0.5, with_alpha(lighten(c, 0.7), glow));
    const double bx = 4 + (w - 8) * p;
    pen.rect(bx - 1.5, h * 0.2 + 0.5, bx + 1.5, h * 0.5, kWhite); // the running band
    for (int k = 0; k < 3; ++k)
        pen.disc(w * (0.25 + 0.25 * k), h * 0.72, 0.9, k == sub % 3 ? kWhite : shade(c, 0.8));
}

// A wall of flickering energy between two metal posts: see-through, its bright lines running
// down and a crackle down its middle, each frame another; it dims towards its last frame, before
// it vanishes a while.
void paint_barrier(Image& img, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height();
    const double p = frames > 1 ? static_cast<double>(sub) / (frames - 1) : 0;
    const double strength = 1 - 0.6 * p;
    Pen pen{img};
    pen.rect(4, 0, w - 4, h, with_alpha(c, 0.3 * strength));
    for (double y = std::fmod(sub * 5.0, 12.0); y < h; y += 12) // its lines running down
        pen.rect(4, y, w - 4, y + 2, with_alpha(lighten(c, 0.5), 0.6 * strength));
    double x = w / 2;
    for (double y = 0; y < h; y += 8) { // the crackle down its middle
        const double nx = w / 2 + (unit(hash3(sub, static_cast<int>(y), 3)) - 0.5) * (w - 14);
        pen.stroke(x, y, nx, y + 8, 0.7, with_alpha(kWhite, 0.9 * strength));
        x = nx;
    }
    Figure f(kInk, 1.0);
    for (double px : {2.5, w - 2.5})
        f.poly({px - 1.5, 1, px + 1.5, 1, px + 1.5, h - 1, px - 1.5, h - 1}, kDarkSteel);
    f.draw(pen);
}

// An arrow pointing right from the middle of the picture (its draw turns it to what it points at),
// gold, bigger and brighter the nearer its thing: of its frames the first far, the fifth and
// later near.
void paint_pointer(Image& img, Rgba c, int sub) {
    const double w = img.width(), h = img.height(), near = std::min(1.0, sub / 4.0);
    const double len = w * (0.3 + 0.18 * near), half = h * (0.12 + 0.1 * near);
    const double x0 = w / 2 - len * 0.2, tip = w / 2 + len;
    Pen pen{img};
    Figure f(kInk, 1.0);
    f.poly({x0, h / 2 - half * 0.45, tip - half * 1.6, h / 2 - half * 0.45, tip - half * 1.6,
            h / 2 - half, tip, h / 2, tip - half * 1.6, h / 2 + half, tip - half * 1.6,
            h / 2 + half * 0.45, x0, h / 2 + half * 0.45},
           with_alpha(c, 0.55 + 0.45 * near));
    f.draw(pen);
    if (near >= 1)
        pen.stroke(x0 + 1, h / 2 - half * 0.1, tip - half * 2, h / 2 - half * 0.1, 0.5, kWhite);
}

// A dark snow cloud, grey and puffy, flakes of snow falling from under it.
void paint_snow_cloud(Image& img, Rgba c) {
    const double w = img.width(), h = img.height();
    Pen pen{img};
    Figure f(shade(c, 0.5), 1.0);
    for (auto [cx, cy, r] :
         {std::tuple{w * 0.3, h * 0.42, h * 0.3}, std::tuple{w * 0.55, h * 0.32, h * 0.32},
          std::tuple{w * 0.75, h * 0.45, h * 0.26}})
        f.ellipse(cx, cy, r, r, c);
    f.poly({w * 0.12, h * 0.45, w * 0.9, h * 0.45, w * 0.9, h * 0.68, w * 0.12, h * 0.68}, c);
    f.draw(pen);
    pen.ellipse(w * 0.5, h * 0.62, w * 0.36, h * 0.07, shade(c, 0.8));
    for (double x : {0.25, 0.5, 0.75}) // its flakes
        pen.disc(w * x + (x == 0.5 ? 2 : 0), h * (x == 0.5 ? 0.92 : 0.84), std::max(0.8, h * 0.06),
                 kWhite);
}

// A bongo drum from the side: its pale skin on top, where the hero lands, its wooden shell below,
// banded, a cord laced round it. The two frames are the two drums a bongo kind shows still: the
// second darker, a ring of tacks round its skin.
void paint_bongo(Image& img, Rgba c, int sub) {
    const double w = img.width(), h = img.height(), skin = std::max(3.0, h * 0.22);
    const bool second = sub % 2 == 1;
    const Rgba shell = second ? shade(c, 0.75) : c, hide{236, 222, 186, 255};
    Pen pen{img};
    Figure f(kInk, 1.0);
    f.poly({1.5, skin / 2 + 0.5, w - 1.5, skin / 2 + 0.5, w - 4, h - 1, 4, h - 1}, shell);
    f.ellipse(w / 2, skin / 2 + 0.5, w / 2 - 1.5, skin / 2, hide);
    f.draw(pen);
    if (second)
        for (int k = 0; k < 7; ++k) // the tacks round its skin
            pen.disc(4 + (w - 8) * k / 6.0, skin + 1.5, 0.9, kSteel);
    for (double y : {skin + 1.5, h - 4.0}) // its bands
        pen.rect(2.5 + (y / h) * 2, y, w - 2.5 - (y / h) * 2, y + 1.5, shade(shell, 0.55));
    for (int k = 0; k < 6; ++k) { // the cord laced between them
        const double x0 = 4 + (w - 8) * k / 6.0, x1 = 4 + (w - 8) * (k + 1) / 6.0;
        pen.stroke(x0, skin + 3.5, x1, h - 4.5, 0.5, hide);
        pen.stroke(x1, skin + 3.5, x0, h - 4.5, 0.5, hide);
    }
}

// The surface of deep water, the band along its top (the kind fills below it in the same
// colour): a crest of small waves, a pale line of foam on each, that roll along by a part of a
// wave each frame. A whole number of waves spans the picture, so copies set side by side join.
void paint_water(Image& img, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height();
    const int waves = std::max(1, static_cast<int>(std::lround(w / 20)));
    const double shift = 2 * kPi * phase(sub, frames), amp = std::min(2.0, h * 0.12);
    auto crest = [&](double x) {
        return amp * 1.2 + amp * std::sin(2 * kPi * waves * x / w + shift);
    };
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double d = y + 0.5 - crest(x + 0.5); // below the crest
            if (d < 0) continue;
            img.at(x, y) = d < 1.2 ? mixed(c, kWhite, 0.75)
                           : d < 3 ? lighten(c, 0.25)
                                   : mixed(c, shade(c, 0.8), std::min(1.0, d / h));
        }
    Pen pen{img};
    for (int k = 0; k < waves; ++k) { // a glint under each crest, rolling with it
        const double x = (k + 0.25) * w / waves - shift / (2 * kPi) * w / waves;
        const double gx = x - w * std::floor(x / w);
        pen.rect(gx - 2, h * 0.55, gx + 2, h * 0.55 + 1, with_alpha(lighten(c, 0.5), 0.7));
    }
}

// A blob of paint thrown through the air, flying right: a round head of wet paint and a tail
// of it streaming behind, shining. Through the frames it wobbles, stretching and rounding, and
// towards the end it breaks into drops.
void paint_flying_paint(Image& img, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height(), p = phase(sub, frames);
    const double wob = std::sin(2 * kPi * p * 2), cy = h / 2;
    const double r = std::min(w, h) * (0.3 - 0.06 * p) * (1 + 0.08 * wob);
    const double cx = w * 0.62;
    Pen pen{img};
    Figure f(shade(c, 0.45), 1.0);
    f.ellipse(cx, cy, r * (1 + 0.12 * wob), r * (1 - 0.12 * wob), c);
    if (p < 0.5) // its tail, still one with it
        f.poly({cx, cy - r * 0.8, cx, cy + r * 0.8, std::max(1.0, cx - r * (2.4 + wob)), cy + 0.5},
               c);
    f.draw(pen);
    const int drops = p < 0.5 ? 1 : 3; // the drops it sheds
    for (int k = 0; k < drops; ++k)
        pen.disc(cx - r * (1.6 + 0.9 * k) - w * 0.1 * p, cy + (k % 2 ? -1 : 1) * r * 0.5 * p,
                 std::max(0.8, r * (0.35 - 0.07 * k)), c);
    pen.ellipse(cx + r * 0.25, cy - r * 0.35, r * 0.3, r * 0.2, with_alpha(kWhite, 0.8));
}

// A flat splash of paint lying where a throw left it, pale so the colour it is drawn in shows:
// a lumpy round pool with drips and spatters about it and a wet shine. Each frame is a splash of
// its own shape (one is picked for each).
void paint_paint_splat(Image& img, const SpriteInfo& info, int sub) {
    const double w = img.width(), h = img.height();
    const double top = std::clamp(info.bbox_top, 0, img.height() - 1);
    const double cx = w / 2, cy = (top + h) / 2, rx = w * 0.42, ry = (h - top) * 0.38;
    const Rgba paint{244, 244, 248, 255};
    Pen pen{img};
    Figure f({150, 150, 160, 255}, 1.0);
    std::vector<double> pool;
    constexpr int kPoints = 16;
    for (int i = 0; i < kPoints; ++i) {
        const double a = 2 * kPi * i / kPoints;
        const double lump = 0.82 + 0.18 * std::sin(a * 3 + sub * 1.7) + 0.1 * std::cos(a * 5 - sub);
        pool.push_back(cx + rx * lump * std::cos(a));
        pool.push_back(cy + ry * lump * std::sin(a));
    }
    f.poly(pool, paint);
    for (int k = 0; k < 3; ++k) { // the spatters, placed by the splash
        const double a = 2 * kPi * (k / 3.0 + sub * 0.23);
        f.ellipse(cx + rx * 1.05 * std::cos(a), cy + ry * 1.15 * std::sin(a), 1.6, 1.3, paint);
    }
    f.draw(pen);
    pen.ellipse(cx - rx * 0.3, cy - ry * 0.35, rx * 0.3, ry * 0.22, kWhite); // its wet shine
    pen.ellipse(cx + rx * 0.25, cy + ry * 0.3, rx * 0.35, ry * 0.2, {214, 214, 222, 255});
}

// A round chocolate ball, a truffle: dark and glossy, a light fixed on its top left, and
// sprinkles on it that roll round with it, an eighth of a turn's part each frame.
void paint_choco_ball(Image& img, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    const double r = std::min(w, h) / 2 - 1, turn = kPi / 2 * phase(sub, frames);
    Pen pen{img};
    Figure f(shade(c, 0.4), 1.0);
    f.ellipse(cx, cy, r, r, c);
    f.draw(pen);
    pen.ellipse(cx + r * 0.15, cy + r * 0.2, r * 0.7, r * 0.65, shade(c, 0.8));
    static const Rgba kSprinkles[] = {
        {250, 240, 220, 255}, {240, 110, 150, 255}, {250, 210, 80, 255}, {120, 200, 240, 255}};
    for (int k = 0; k < 8; ++k) { // sprinkles round it, rolling with its turn
        const double a = turn + kPi / 4 * k + (k % 2) * 0.3, d = r * (k % 2 ? 0.4 : 0.72);
        const double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        const double la = a + kPi / 2 + k; // each lies its own way
        pen.stroke(x - std::cos(la) * 1.3, y - std::sin(la) * 1.3, x + std::cos(la) * 1.3,
                   y + std::sin(la) * 1.3, 0.6, kSprinkles[k % 4]);
    }
    pen.ellipse(cx - r * 0.4, cy - r * 0.45, r * 0.28, r * 0.18, with_alpha(kWhite, 0.75));
}

// A big pink rubber eraser lying on the ground, a paper sleeve round its middle, its corners
// worn round. Frame 0 it rests; after a bounce (frames 1 on) it squashes down flat and wide,
// springs back up taller and settles.
void paint_eraser(Image& img, Rgba c, int sub, int frames) {
    static constexpr double kSquash[] = {0, 0.45, 0.3, -0.12, 0.06, 0};
    const double w = img.width(), h = img.height();
    const int n = static_cast<int>(std::size(kSquash));
    const double k = frames > 1 ? kSquash[std::min(n - 1, wrap(sub, frames) * n / frames)] : 0;
    const double rest = h * 0.85, tall = rest * (1 - k), spread = (w - 4) * (1 + k * 0.12) / 2;
    const double x0 = std::max(0.5, w / 2 - spread), x1 = std::min(w - 0.5, w / 2 + spread);
    const double y1 = h - 0.5, y0 = std::max(0.5, y1 - tall), r = std::min(4.0, tall * 0.3);
    Pen pen{img};
    Figure f(shade(c, 0.5), 1.0);
    f.poly({x0 + r, y0, x1 - r, y0, x1, y0 + r, x1, y1, x0, y1, x0, y0 + r}, c);
    const double s0 = w * 0.52, s1 = w * 0.86; // the paper sleeve
    f.poly({s0, y0 - 0.5, s1, y0 - 0.5, s1, y1, s0, y1}, {70, 120, 200, 255});
    f.draw(pen);
    pen.rect(x0 + r, y0 + 1, s0 - 1, y0 + std::max(1.5, tall * 0.12), lighten(c, 0.35));
    pen.rect(s0 + 2, y0 + tall * 0.35, s1 - 2, y0 + tall * 0.35 + 1, kWhite); // its printing
    pen.rect(s0 + 2, y0 + tall * 0.55, s1 - 6, y0 + tall * 0.55 + 1, kWhite);
    pen.rect(x0 + 1, y1 - std::max(1.5, tall * 0.15), s0 - 1, y1 - 0.5, shade(c, 0.8));
}

// A link of a swing's chain. marblelink: frames 0 and 1 are the two kinds of marble strung on
// the chain, round glass balls with a coloured swirl; 2 the steel ring it hangs from. yoyolink:
// a knot of the yo-yo's string, frame 0 the near part, 1 the far part and where it hangs from.
void paint_swing_link(Image& img, Rgba c, int sub, bool marble) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    const double r = std::min(w, h) / 2 - 0.5;
    Pen pen{img};
    if (marble && sub == 2) { // the ring the chain hangs from
        Figure f(kInk, 1.0);
        f.ellipse(cx, cy, r, r, kSteel);
        f.draw(pen);
        pen.disc(cx, cy, r * 0.45, kDarkSteel);
        pen.disc(cx - r * 0.35, cy - r * 0.35, r * 0.25, kWhite);
        return;
    }
    if (marble) {
        Figure f(shade(c, 0.45), 0.8);
        f.ellipse(cx, cy, r, r, with_alpha(c, 0.9));
        f.draw(pen);
        const Rgba swirl = sub == 0 ? Rgba{60, 120, 220, 255} : Rgba{220, 70, 70, 255};
        pen.stroke(cx - r * 0.6, cy + r * 0.3, cx + r * 0.5, cy - r * 0.2, r * 0.22, swirl);
        pen.disc(cx - r * 0.35, cy - r * 0.4, r * 0.25, kWhite);
        return;
    }
    const Rgba string = sub == 0 ? c : lighten(c, 0.5); // a yo-yo's string, knotted
    pen.disc(cx, cy, r, shade(string, 0.5));
    pen.disc(cx, cy, r * 0.7, string);
    pen.stroke(cx - r * 0.5, cy + r * 0.4, cx + r * 0.5, cy - r * 0.4, 0.4, lighten(string, 0.5));
}

// A sewing pin hanging point down: a round head in its colour at the top, a thin steel shaft to
// a sharp point at the bottom, swaying a little from its head through the frames.
void paint_pin(Image& img, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height(), r = std::min(w / 2 - 0.5, 3.5);
    const double sway = (w / 2 - 1.5) * std::sin(2 * kPi * phase(sub, frames));
    Pen pen{img};
    Figure f(kInk, 0.8);
    f.poly({w / 2 - 1, r * 1.5, w / 2 + 1, r * 1.5, w / 2 + sway + 0.4, h - 0.5, w / 2 + sway - 0.4,
            h - 0.5},
           kSteel);
    f.ellipse(w / 2, r + 0.5, r, r, c);
    f.draw(pen);
    pen.stroke(w / 2 - 0.3, r * 2, w / 2 + sway * 0.9 - 0.3, h - 3, 0.3, kWhite); // its shine
    pen.disc(w / 2 - r * 0.35, r * 0.6 + 0.5, r * 0.35, lighten(c, 0.6));
}

// The sinking edge of the darkness: black above, its lower edge a ragged fringe of tendrils
// that writhe through the frames, dim violet sparks caught in it. A whole number of tendrils
// spans the picture, so copies side by side join.
void paint_dark_edge(Image& img, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height(), p = 2 * kPi * phase(sub, frames);
    const int n = std::max(1, static_cast<int>(std::lround(w / 12)));
    auto reach = [&](double x) { // how far down the darkness reaches at x
        const double u = 2 * kPi * x / w;
        return h * (0.55 + 0.2 * std::sin(n * u + p) + 0.15 * std::sin(2 * n * u - 2 * p + 1));
    };
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double d = reach(x + 0.5) - (y + 0.5); // above the fringe
            if (d <= 0) continue;
            img.at(x, y) = d < 2 ? with_alpha(c, d / 2) : d < 4 ? c : Rgba{0, 0, 0, 255};
        }
    Pen pen{img};
    for (int k = 0; k < n; ++k) { // sparks, drifting along it
        const double x = (k + 0.5 + 0.3 * std::sin(p + k)) * w / n;
        pen.disc(x, reach(x) - 3, 0.7, lighten(c, 0.5));
    }
}

// A wall of storm cloud, towering and rolling forward to the right: a dark mass of billows of
// several sizes heaped on one another, the front ones paler where the light catches their
// tops, the rear darker.
void paint_cloud_wall(Image& img, Rgba c) {
    const double w = img.width(), h = img.height();
    Pen pen{img};
    pen.rect(0, 0, w * 0.45, h, shade(c, 0.7));
    pen.rect(w * 0.45, 0, w * 0.75, h, shade(c, 0.85));
    constexpr double kSizes[] = {1.0, 0.7, 0.85, 0.6, 0.95, 0.75};
    const double step = std::max(8.0, w * 0.28);
    int k = 0;
    for (double y = -step * 0.3; y < h + step; y += step * 0.62, ++k) {
        const double r = step * 0.62 * kSizes[k % 6], lean = (k % 3) * step * 0.12;
        pen.disc(w * 0.45 + lean, y, r * 1.1, shade(c, 0.78)); // the rear billows
        pen.disc(w - r - 1 - lean, y + step * 0.3, r, c);      // the front ones
        pen.disc(w - r - 1 - lean - r * 0.2, y + step * 0.3 - r * 0.25, r * 0.65, lighten(c, 0.22));
    }
}

// A world's medallion, made of pieces round its middle: four, or two where the medallion has
// three frames. Frame n shows n pieces in place in the medallion's colour, each with a bright gem,
// the rest dark empty slots, so that the counter of a world's presents fills up piece by piece.
void paint_medallion(Image& img, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    const double r = std::min(w, h) / 2 - 0.5;
    const int pieces = std::max(1, frames - 1), found = std::clamp(sub, 0, pieces);
    auto piece_of = [&](double x, double y) { // clockwise from the top
        const double a = std::atan2(x - cx, cy - y);
        return static_cast<int>((a < 0 ? a + 2 * kPi : a) / (2 * kPi) * pieces) % pieces;
    };
    Pen pen{img};
    pen.disc(cx, cy, r, kInk);
    pen.disc(cx, cy, r - 1, shade(c, 0.3));
    pen.area(cx - r, cy - r, cx + r, cy + r, c, [&](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= (r - 1.5) * (r - 1.5) && piece_of(x, y) < found;
    });
    for (int k = 0; k < pieces; ++k) {
        const double a = 2 * kPi * k / pieces, m = a + kPi / pieces; // its edge, its middle
        pen.stroke(cx, cy, cx + std::sin(a) * (r - 1), cy - std::cos(a) * (r - 1), 0.6, kInk);
        const double gx = cx + std::sin(m) * r * 0.58, gy = cy - std::cos(m) * r * 0.58;
        pen.disc(gx, gy, r * 0.17, k < found ? lighten(c, 0.6) : shade(c, 0.45));
    }
    pen.disc(cx, cy, r * 0.2 + 0.8, kInk);
    pen.disc(cx, cy, r * 0.2, {240, 200, 80, 255}); // the gold boss the pieces meet at
}

// The glow of an aura, white so that the colour it is drawn in shows pure: a bright heart fading
// out to nothing at its edge, soft rays round it, no outline.
void paint_aura_glow(Image& img) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    const double r = std::min(w, h) / 2;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy) / r;
            const double rays = 0.15 * std::pow(std::fabs(std::cos(4 * std::atan2(dy, dx))), 4);
            const double a = std::clamp(1 - d + rays * d, 0.0, 1.0);
            if (a > 0) img.at(x, y) = with_alpha(kWhite, std::min(1.0, 1.6 * a) * a);
        }
}

// The top layer of an aura, over its glow: white arcs of energy crackling round the head and
// shoulders of the one it sits on (the picture's bottom middle is their middle), jagged and new
// each frame.
void paint_aura_arcs(Image& img, int sub) {
    const double w = img.width(), h = img.height(), cx = w / 2;
    Pen pen{img};
    for (int k = 0; k < 3; ++k) {
        const double a0 = kPi * (0.1 + 0.8 * unit(hash3(sub, k, 1))),
                     span = (k % 2 ? 1 : -1) * (0.3 + 0.25 * unit(hash3(sub, k, 2)));
        double px = 0, py = 0;
        for (int s = 0; s <= 5; ++s) {
            const double a = a0 + span * s / 5, out = 0.78 + 0.2 * unit(hash3(sub, k, 10 + s));
            const double x = cx - std::cos(a) * (w / 2 - 1.5) * out,
                         y = h + 4 - std::sin(a) * (h + 2) * out;
            if (s > 0) {
                pen.stroke(px, py, x, y, 1.4, with_alpha({190, 150, 255, 255}, 0.55));
                pen.stroke(px, py, x, y, 0.5, kWhite);
            }
            px = x, py = y;
        }
        pen.disc(px, py, 1.2, kWhite); // a spark where it leaps off
    }
}

// A guard ball of an orbit: a white steel shell, a grey band round it set with rivets that turn
// with it from frame to frame, white so that its tint shows the damage it takes.
void paint_guard_ball(Image& img, int sub) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    const double r = std::min(w, h) / 2 - 0.5;
    Pen pen{img};
    Figure f(kInk);
    f.ellipse(cx, cy, r - 0.5, r - 0.5, kWhite);
    f.draw(pen);
    pen.rect(cx - r + 1, cy - r * 0.18, cx + r - 1, cy + r * 0.18, {176, 176, 184, 255});
    for (int k = 0; k < 4; ++k) {
        const double u = std::sin(2 * kPi * (k + 0.5 * sub) / 4 + 0.3);
        pen.disc(cx + u * r * 0.7, cy, 0.9, {96, 96, 108, 255});
    }
    pen.disc(cx - r * 0.35, cy - r * 0.45, r * 0.2, kWhite);
}

// A bobbing ball to ride: big and round, its panels in its colour and white like a beach ball's,
// a shine up on its left.
void paint_bobbing_ball(Image& img, Rgba c) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    const double r = std::min(w, h) / 2 - 0.5;
    Pen pen{img};
    pen.disc(cx, cy, r, kInk);
    pen.area(cx - r, cy - r, cx + r, cy + r, c, [&](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= (r - 1) * (r - 1);
    });
    pen.area(cx - r, cy - r, cx + r, cy + r, kWhite, [&](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        const double panel = dx / (r * std::sqrt(std::max(0.05, 1 - dy * dy / (r * r))));
        return dx * dx + dy * dy <= (r - 1) * (r - 1) && std::fabs(panel) > 0.3 &&
               std::fabs(panel) < 0.7;
    });
    pen.disc(cx, cy - r + 2.5, 1.6, shade(c, 0.6)); // the valve
    pen.ellipse(cx - r * 0.45, cy - r * 0.45, r * 0.22, r * 0.15, with_alpha(kWhite, 0.8));
}

// A wooden board across the way: upright planks with dark seams, two battens nailed across them.
void paint_board(Image& img, Rgba c) {
    const double w = img.width(), h = img.height();
    Pen pen{img};
    pen.rect(0, 0, w, h, kInk);
    const int planks = std::max(1, static_cast<int>(std::lround(w / 10)));
    for (int k = 0; k < planks; ++k) {
        const double x0 = w * k / planks + 1, x1 = w * (k + 1) / planks - 0.5;
        pen.rect(x0, 1, x1, h - 1, k % 2 ? shade(c, 0.9) : c);
        pen.rect(x0 + 1, h * (0.2 + 0.13 * k), x0 + 3, h * (0.2 + 0.13 * k) + 1,
                 shade(c, 0.7)); // a knot in its grain
    }
    for (double y : {h * 0.22, h * 0.7}) {
        pen.rect(1, y, w - 1, y + std::max(3.0, h * 0.12), shade(c, 0.75));
        for (int k = 0; k < planks; ++k)
            pen.disc(w * (k + 0.5) / planks, y + std::max(1.5, h * 0.06), 0.8, kDarkSteel);
    }
}

// A piece broken off a wooden board: a few planks' lengths, dark seams between them, both ends
// splintered, a batten across the even frames; each frame breaks in a jag of its own.
void paint_board_piece(Image& img, Rgba c, int sub) {
    const double w = img.width(), h = img.height(), pw = std::max(3.0, w * 0.3);
    Pen pen{img};
    for (int k = 0; k < 3; ++k) {
        const double x0 = w / 2 + (k - 1.5) * pw, x1 = x0 + pw - 1;
        auto jag = [&](int end) { return h * (0.12 + 0.25 * unit(hash3(sub, k, end))); };
        const double top = jag(0), bottom = h - jag(1);
        for (double g : {0.0, 1.0}) // its outline, then the wood inside it
            pen.poly({x0 + g, top + 1.5, x0 + pw * 0.6, top - 2 + 2 * g, x1 - g, top + 1, x1 - g,
                      bottom - 1, x0 + pw * 0.4, bottom + 2.5 - 2 * g, x0 + g, bottom},
                     g ? (k % 2 ? shade(c, 0.9) : c) : kInk);
    }
    if (sub % 2 == 0)
        pen.rect(w / 2 - 1.5 * pw + 1, h * 0.45, w / 2 + 1.5 * pw - 1, h * 0.58, shade(c, 0.75));
}

// A pencil sharpener from the side, standing on its base: a steel block, the cone of its pencil
// hole at the front (left) under the blade screwed along its top, and the grooves of its grip
// at the back.
void paint_sharpener(Image& img) {
    const double w = img.width(), h = img.height();
    Pen pen{img};
    pen.rect(0, 0, w, h, kInk);
    pen.rect(1, 1, w - 1, h - 1, kSteel);
    pen.rect(1, h - 3, w - 1, h - 1, kDarkSteel);   // the shadowed foot
    pen.rect(1, 1, w - 1, 2, lighten(kSteel, 0.5)); // the lit top
    const double hx = w * 0.28, hy = h * 0.58, hr = std::min(w * 0.2, h * 0.34);
    pen.disc(hx, hy, hr, kInk); // the hole, a cone narrowing inwards
    pen.disc(hx, hy, hr * 0.72, shade(kDarkSteel, 0.7));
    pen.disc(hx + hr * 0.15, hy, hr * 0.36, kInk);
    pen.rect(1, 2, w * 0.58, 4, shade(kSteel, 0.8)); // the blade over it
    pen.rect(1, 4, w * 0.58, 5, kInk);               // its cutting edge
    pen.disc(w * 0.5, 3, 1.2, kDarkSteel);           // the screw that holds it
    for (double x = w * 0.66; x < w - 2; x += 3)     // the grip
        pen.rect(x, h * 0.3, x + 1, h - 4, kDarkSteel);
}

// A big screw lying on its side, its point to the left: the shaft with the slanting ridges of
// its thread, narrowing to the point, and the domed head at the right, the slot cut into its
// end; the head fills the picture's height from its top, where it is stood on.
void paint_screw(Image& img) {
    const double w = img.width(), h = img.height();
    Pen pen{img};
    const double head0 = w * 0.58, head1 = w * 0.84, top = h * 0.22, bottom = h * 0.8,
                 tip = h * 0.5, taper = w * 0.12;
    const std::vector<double> shaft = {0,   tip,       taper,  top,   head0 + 2,
                                       top, head0 + 2, bottom, taper, bottom};
    pen.poly(shaft, kInk);
    pen.poly({1.5, tip, taper + 0.5, top + 1, head0 + 2, top + 1, head0 + 2, bottom - 1,
              taper + 0.5, bottom - 1},
             kDarkSteel);
    // The thread: ridges slanting across the shaft, lit on their tops.
    for (double x = taper * 0.5; x < head0; x += 5) {
        const double half = x < taper ? (bottom - top) / 2 * x / taper : (bottom - top) / 2;
        pen.stroke(x + 1.5, tip - half + 1, x - 1.5, tip + half - 1, 1.0, kSteel);
        pen.stroke(x + 2.5, tip - half + 1, x + 0.5, tip + half - 1, 0.5, shade(kDarkSteel, 0.6));
    }
    pen.rect(head0, 0, head1 - 4, h, kInk); // the head, its right end domed
    pen.ellipse(head1 - 4, h / 2, 4, h / 2, kInk);
    pen.rect(head0 + 1, 1, head1 - 4, h - 1, kSteel);
    pen.ellipse(head1 - 4, h / 2, 3, h / 2 - 1, kSteel);
    pen.rect(head0 + 1, 1, head1 - 4, 3, lighten(kSteel, 0.5));
    pen.rect(head0 + 1, h - 4, head1 - 4, h - 1, kDarkSteel);
    pen.rect(head1 - 3, h * 0.4, head1, h * 0.6, kInk); // the slot
}

// The things by family: one painter a shape, registered by its name.
struct ThingRow {
    Family family;
    ShapeRow row;
};

constexpr ThingRow kThings[] = {
    {Family::Hazard,
     {"mallet", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                   int frames) { paint_mallet(img, info, colour, sub); }}},
    {Family::Platform,
     {"maraca", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                   int frames) { paint_maraca(img, colour, sub); }}},
    {Family::Platform,
     {"plum", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                 int frames) { paint_plum(img, colour, sub, frames, false); }}},
    {Family::Platform,
     {"plum_afloat", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                        int frames) { paint_plum(img, colour, sub, frames, true); }}},
    {Family::Hazard,
     {"scissors",
      [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub, int frames) {
          // Of four frames: shut, half open, wide open, snapped shut; else opening and shutting.
          static constexpr double kFour[] = {0, 0.45, 1, 0};
          const double open = frames == 4   ? kFour[wrap(sub, 4)]
                              : frames == 1 ? 0.5
                                            : tri(phase(sub, frames));
          paint_scissors(img, colour, open, frames == 4 && wrap(sub, 4) == 3);
      }}},
    {Family::Hazard,
     {"knife", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                  int frames) { paint_knife(img, colour); }}},
    {Family::Hazard,
     {"foldingknife", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour,
                         int sub, int frames) { paint_folding_knife(img, info, colour, sub); }}},
    {Family::Device,
     {"doorleaf", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                     int frames) { paint_door_leaf(img, colour, sub, frames); }}},
    {Family::Platform,
     {"water", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                  int frames) { paint_water(img, colour, sub, frames); }}},
    {Family::Hazard,
     {"flyingpaint", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                        int frames) { paint_flying_paint(img, colour, sub, frames); }}},
    {Family::Platform,
     {"paintsplat", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                       int frames) { paint_paint_splat(img, info, sub); }}},
    {Family::Platform,
     {"chocoball", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                      int frames) { paint_choco_ball(img, colour, sub, frames); }}},
    {Family::Platform,
     {"eraser", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                   int frames) { paint_eraser(img, colour, sub, frames); }}},
    {Family::Platform,
     {"marblelink", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                       int frames) { paint_swing_link(img, colour, sub, true); }}},
    {Family::Platform,
     {"yoyolink", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                     int frames) { paint_swing_link(img, colour, sub, false); }}},
    {Family::Hazard,
     {"pin", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                int frames) { paint_pin(img, colour, sub, frames); }}},
    {Family::Hazard,
     {"darkedge", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                     int frames) { paint_dark_edge(img, colour, sub, frames); }}},
    {Family::Hazard,
     {"cloudwall", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                      int frames) { paint_cloud_wall(img, colour); }}},
    {Family::Device,
     {"doorframe", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                      int frames) { paint_door_frame(img, colour, sub); }}},
    {Family::Device,
     {"doorparts", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                      int frames) { paint_door_parts(img, sub); }}},
    {Family::Device,
     {"checkpost", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                      int frames) { paint_check_post(img, sub); }}},
    {Family::Platform,
     {"puzzle", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                   int frames) { paint_puzzle_piece(img, sub); }}},
    {Family::Device,
     {"routeblock", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                       int frames) { paint_route_block(img, colour, sub); }}},
    {Family::Device,
     {"plug", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                 int frames) { paint_plug(img, colour, sub); }}},
    {Family::Platform,
     {"rocket", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                   int frames) { paint_rocket(img, sub); }}},
    {Family::Device,
     {"ropeholder", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                       int frames) { paint_rope_holder(img, colour, sub); }}},
    {Family::Platform,
     {"yoyo", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                 int frames) { paint_yoyo(img, colour); }}},
    {Family::Hazard,
     {"fork", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                 int frames) { paint_fork(img, colour); }}},
    {Family::Pickup,
     {"pan", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                int frames) { paint_pan(img, colour, sub); }}},
    {Family::Platform,
     {"pianokey", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                     int frames) { paint_piano_key(img, colour, sub, frames); }}},
    {Family::Hazard,
     {"snowball", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                     int frames) { paint_snowball(img); }}},
    {Family::Platform,
     {"cymbal", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                   int frames) { paint_cymbal(img, colour, sub, frames, false); }}},
    {Family::Platform,
     {"cymbal_vanish", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour,
                          int sub, int frames) { paint_cymbal(img, colour, sub, frames, true); }}},
    {Family::Platform,
     {"pressplate", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                       int frames) { paint_press_plate(img, info, colour, sub, frames, false); }}},
    {Family::Platform,
     {"pressplate_pressed",
      [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub, int frames) {
          paint_press_plate(img, info, colour, sub, frames, true);
      }}},
    {Family::Platform,
     {"bouncycloud", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                        int frames) { paint_bouncy_cloud(img, info, sub, frames); }}},
    {Family::Platform,
     {"teleporter", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                       int frames) { paint_teleporter(img, colour, sub, frames); }}},
    {Family::Platform,
     {"barrier", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                    int frames) { paint_barrier(img, colour, sub, frames); }}},
    {Family::Pickup,
     {"pointer", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                    int frames) { paint_pointer(img, colour, sub); }}},
    {Family::Hazard,
     {"snowcloud", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                      int frames) { paint_snow_cloud(img, colour); }}},
    {Family::Platform,
     {"bongo", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                  int frames) { paint_bongo(img, colour, sub); }}},
    {Family::Hazard,
     {"shot", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                 int frames) { paint_shot(img, colour, sub, frames); }}},
    {Family::Platform,
     {"crumbling", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                      int frames) { paint_crumbling(img, info, colour, sub, frames); }}},
    {Family::Device,
     {"mouth", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                  int frames) { paint_mouth(img, colour, sub); }}},
    {Family::Pickup,
     {"medallion", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                      int frames) { paint_medallion(img, colour, sub, frames); }}},
    {Family::Sparkle,
     {"auraglow", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                     int frames) { paint_aura_glow(img); }}},
    {Family::Sparkle,
     {"auraarcs", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                     int frames) { paint_aura_arcs(img, sub); }}},
    {Family::Pickup,
     {"guardball", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                      int frames) { paint_guard_ball(img, sub); }}},
    {Family::Platform,
     {"bobbingball", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                        int frames) { paint_bobbing_ball(img, colour); }}},
    {Family::Sparkle,
     {"boardpiece", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                       int frames) { paint_board_piece(img, colour, sub); }}},
    {Family::Platform,
     {"board", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                  int frames) { paint_board(img, colour); }}},
    {Family::Platform,
     {"sharpener", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                      int frames) { paint_sharpener(img); }}},
    {Family::Platform,
     {"screw", [](Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                  int frames) { paint_screw(img); }}},
};

const ShapeRow* thing_row(Family family, const std::string& shape) {
    for (const ThingRow& t : kThings)
        if (t.family == family && shape == t.row.name) return &t.row;
    return nullptr;
}

template <Family F> bool thing_known(const std::string& shape) {
    return thing_row(F, shape) != nullptr;
}

void paint_thing(Image& img, const SpriteInfo& info, const SpriteLook& look, Rgba colour, int sub,
                 int frames) {
    if (const ShapeRow* row = thing_row(look.family, look.shape))
        row->paint(img, info, look, colour, sub, frames);
}

// The families' looks know these shapes besides those of their own tables.
const ShapeRegistration kThingShapes[] = {
    {Family::Hazard, thing_known<Family::Hazard>, paint_thing},
    {Family::Pickup, thing_known<Family::Pickup>, paint_thing},
    {Family::Sparkle, thing_known<Family::Sparkle>, paint_thing},
    {Family::Platform, thing_known<Family::Platform>, paint_thing},
    {Family::Device, thing_known<Family::Device>, paint_thing},
};

} // namespace

} // namespace kv::art
