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

} // namespace

bool paint_thing(Image& img, const SpriteInfo& info, const std::string& shape, Rgba colour,
                 int sub) {
    if (shape == "mallet") {
        paint_mallet(img, info, colour, sub);
        return true;
    }
    return false;
}

} // namespace kv::art
