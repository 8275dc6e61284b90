// The pick-ups and sparkles with a shape of their own: the frying pan, the locator's arrow, a
// world's medallion, a guard ball, a freed Glimmet, a fairy, an aura's glow and its crackle, and
// the pieces of a broken board.
#include "art/thing_art.h"

#include "art/story_figures.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/art/canvas.h"

namespace kv::art {

namespace {

// A frying pan from the side, the hero's board: a dark pan with a bright rim, its handle to the
// back. Subimage 0 lies level; 1 tips its front (right) down, 2 up.
void paint_pan(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int) {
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

// An arrow pointing right from the middle of the picture (its draw turns it to what it points at),
// gold, bigger and brighter the nearer its thing: of its frames the first far, the fifth and
// later near.
void paint_pointer(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int) {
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

// A world's medallion, made of pieces round its middle: four, or two where the medallion has
// three frames. Frame n shows n pieces in place in the medallion's colour, each with a bright gem,
// the rest dark empty slots, so that the counter of a world's presents fills up piece by piece.
void paint_medallion(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub,
                     int frames) {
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
void paint_aura_glow(Image& img, const SpriteInfo&, const SpriteLook&, Rgba, int, int) {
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
void paint_aura_arcs(Image& img, const SpriteInfo&, const SpriteLook&, Rgba, int sub, int) {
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
void paint_guard_ball(Image& img, const SpriteInfo&, const SpriteLook&, Rgba, int sub, int) {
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

// A piece broken off a wooden board: a few planks' lengths, dark seams between them, both ends
// splintered, a batten across the even frames; each frame breaks in a jag of its own.
void paint_board_piece(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int) {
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

// A Glimmet freed from its cage, the little glowing creature of the story pictures, standing in
// the picture's lower middle: its even frames leap up happy, its odd frames fall back worried.
void paint_glimmet(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int) {
    const double w = img.width(), h = img.height(), s = std::min(w, h) / 21;
    Pen pen{img};
    glimmet(pen, w / 2, h - 3.5 * s, s, c, 1, true, sub % 2 == 0);
}

// A Glimmet flying off home, as the story's freed ones do: higher in the picture, a trail of
// sparks under it that flickers through the frames.
void paint_glimmet_flying(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int) {
    const double w = img.width(), h = img.height(), s = std::min(w, h) / 24;
    const double x = w / 2, y = h * 0.62;
    Pen pen{img};
    for (int t = 1; t < 5; ++t) {
        const double flicker = (sub + t) % 2 ? 1 : 0.7;
        pen.disc(x - t * 0.8 * s, y + t * 2.6 * s, (1.6 - 0.2 * t) * s * flicker,
                 alpha(lighten(c, 0.5), 230 - 45 * t));
    }
    glimmet(pen, x, y, s, c, 1);
}

// A little fairy hovering in her glow, facing right: golden hair over her face, a pink dress,
// her legs dangling, a wand with a star held out before her and two pale wings at her back that
// beat through the frames, up at the first, down half way.
void paint_fairy(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height(), s = std::min(w / 16, h / 24);
    const double x = w / 2, beat = std::cos(2 * kPi * phase(sub, frames));
    auto X = [&](double u) { return x + u * s; };
    auto Y = [&](double v) { return v * s; };
    const Rgba hair{240, 200, 72, 255}, skin{242, 199, 155, 255}, wing{210, 240, 255, 170};
    Pen pen{img};
    pen.glow(X(0), Y(12), 8 * s, lighten(c, 0.4), 100);
    for (double k : {1.0, 0.7}) // the far wing a little behind the near one
        pen.ellipse(X(-3.5 - k), Y(9 - 2.5 * beat * k), 3.2 * s * k, (4 + 1.5 * beat) * s * k,
                    wing);
    Figure f(kStoryInk, 0.8);
    f.stroke(X(-1), Y(17), X(-1.3), Y(20.5), 0.8 * s, skin);
    f.stroke(X(1), Y(17), X(1.5), Y(20.5), 0.8 * s, skin);
    f.poly({X(0), Y(8.5), X(-3.5), Y(17.5), X(3.5), Y(17.5)}, c);
    f.stroke(X(1.5), Y(11), X(5), Y(12), 0.7 * s, skin);
    f.stroke(X(5), Y(12), X(6), Y(8), 0.4 * s, {250, 250, 250, 255});
    f.ellipse(X(-2), Y(6), 2.2 * s, 3.2 * s, hair); // her hair's tail behind
    f.ellipse(X(0.3), Y(5.5), 3 * s, 3 * s, skin);
    f.ellipse(X(0), Y(3.6), 3.3 * s, 1.8 * s, hair);
    f.draw(pen);
    pen.disc(X(1.5), Y(5.6), 0.6 * s, kStoryInk);          // her eye
    pen.disc(X(6), Y(7.5), 1.6 * s, {255, 236, 120, 255}); // the star on her wand
    pen.disc(X(6), Y(7.5), 0.7 * s, kWhite);
}

constexpr ShapeRow kPickupThings[] = {
    {"fairy", paint_fairy},
    {"glimmet", paint_glimmet},
    {"glimmetfly", paint_glimmet_flying},
    {"pan", paint_pan},
    {"pointer", paint_pointer},
    {"medallion", paint_medallion},
    {"guardball", paint_guard_ball},
};

constexpr ShapeRow kSparkleThings[] = {
    {"auraglow", paint_aura_glow},
    {"auraarcs", paint_aura_arcs},
    {"boardpiece", paint_board_piece},
};

const ShapeRegistration kPickupThingShapes(Family::Pickup, ThingShapes<kPickupThings>::known,
                                           ThingShapes<kPickupThings>::paint);

const ShapeRegistration kSparkleThingShapes(Family::Sparkle, ThingShapes<kSparkleThings>::known,
                                            ThingShapes<kSparkleThings>::paint);

} // namespace

} // namespace kv::art
