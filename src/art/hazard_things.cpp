// The hazards with a shape of their own: a mallet swinging down, scissors snapping, a big knife,
// a folding knife, thrown paint, a pin, the sinking darkness, a storm cloud's wall, a fork with
// eyes, a snowball, a snow cloud and a shot of energy.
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

// A mallet standing on an axle on the ground at its origin: a wooden handle up to a big head,
// banded at its ends, its steel face below. The head stands at the frame's height of the swing; as
// it swings down towards the player, the handle is seen shorter and the head comes nearer, bigger,
// until it strikes the ground before its axle. While the head moves, a pale blur runs over the way
// it comes from and goes to.
void paint_mallet(Image& img, const SpriteInfo& info, const SpriteLook&, Rgba c, int sub, int) {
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

// Scissors pointing up (in a picture as tall as wide or taller) or to the right: two steel blades
// crossed at a screw, their arms back to two finger rings in `c`. Of four frames they stand shut,
// half open, wide open and snapped shut; of one, half open; of others, they open and shut.
void paint_scissors(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int frames) {
    static constexpr double kFour[] = {0, 0.45, 1, 0};
    const double open = frames == 4   ? kFour[wrap(sub, 4)]
                        : frames == 1 ? 0.5
                                      : tri(phase(sub, frames));
    const bool snap = frames == 4 && wrap(sub, 4) == 3;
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
void paint_knife(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int, int) {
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
void paint_folding_knife(Image& img, const SpriteInfo& info, const SpriteLook&, Rgba c, int sub,
                         int) {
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

// A fork standing on its handle, four tines up; a big eye and a small one on its head, where
// the fork's pupils roll.
void paint_fork(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int, int) {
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

// A snowball: a lumpy ball of snow, white with a blue shade below and a dark blue rim.
void paint_snowball(Image& img, const SpriteInfo&, const SpriteLook&, Rgba, int, int) {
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

// A shot of energy, no pick-up: a ball in its colour with a hot pale core, in a see-through halo
// whose short rays flicker, turning a little each frame.
void paint_shot(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int frames) {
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

// A dark snow cloud, grey and puffy, flakes of snow falling from under it.
void paint_snow_cloud(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int, int) {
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

// A blob of paint thrown through the air, flying right: a round head of wet paint and a tail
// of it streaming behind, shining. Through the frames it wobbles, stretching and rounding, and
// towards the end it breaks into drops.
void paint_flying_paint(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub,
                        int frames) {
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

// A sewing pin hanging point down: a round head in its colour at the top, a thin steel shaft to
// a sharp point at the bottom, swaying a little from its head through the frames.
void paint_pin(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int frames) {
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
void paint_dark_edge(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub,
                     int frames) {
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
void paint_cloud_wall(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int, int) {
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

constexpr ShapeRow kHazardThings[] = {
    {"mallet", paint_mallet},
    {"scissors", paint_scissors},
    {"knife", paint_knife},
    {"foldingknife", paint_folding_knife},
    {"flyingpaint", paint_flying_paint},
    {"pin", paint_pin},
    {"darkedge", paint_dark_edge},
    {"cloudwall", paint_cloud_wall},
    {"fork", paint_fork},
    {"snowball", paint_snowball},
    {"snowcloud", paint_snow_cloud},
    {"shot", paint_shot},
};

const ShapeRegistration kHazardThingShapes(Family::Hazard, ThingShapes<kHazardThings>::known,
                                           ThingShapes<kHazardThings>::paint);

} // namespace

} // namespace kv::art
