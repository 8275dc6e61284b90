#include "engine/art/thing_art.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/art/canvas.h"

namespace kv::art {

namespace {

constexpr Rgba kSteel{200, 204, 216, 255};
constexpr Rgba kDarkSteel{112, 118, 132, 255};
constexpr Rgba kWood{150, 98, 52, 255};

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

} // namespace

bool paint_thing(Image& img, const SpriteInfo& info, const std::string& shape, Rgba colour,
                 int sub) {
    const int frames = std::max(1, info.frames);
    if (shape == "mallet") {
        paint_mallet(img, info, colour, sub);
        return true;
    }
    if (shape == "maraca") {
        paint_maraca(img, colour, sub);
        return true;
    }
    if (shape == "plum" || shape == "plum_afloat") {
        paint_plum(img, colour, sub, frames, shape == "plum_afloat");
        return true;
    }
    return false;
}

} // namespace kv::art
