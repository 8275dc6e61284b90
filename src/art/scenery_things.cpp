#include "art/scenery_things.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "art/scenery_props.h"
#include "art/world_props.h"

namespace kv::art {

namespace {

// A cluster of three pointed crystals, the middle one tallest, each lit on its left face and
// dark on its right, with a bright edge up the middle.
void paint_crystals(Image& img, Box b, Rgba c) {
    struct Prism {
        double cx, half, top, tip, lean; // the base's middle, half width, top, point length, lean
    };
    static constexpr Prism kPrisms[] = {{-0.52, 0.26, -0.35, 0.35, -0.3},
                                        {0.52, 0.26, -0.15, 0.35, 0.3},
                                        {0.0, 0.34, -1.0, 0.5, 0.0}};
    const Rgba light = lighten(c, 0.45), dark = shade(c, 0.7), edge = lighten(c, 0.75);
    for (const Prism& p : kPrisms) {
        // Across the prism from -1 (left edge) to 1 (right edge), or outside it.
        auto across = [p](double u, double v) {
            if (v < p.top || v > 1) return 2.0;
            const double mid = p.cx + p.lean * (1 - v) / 2;
            const double half = p.half * std::min(1.0, (v - p.top) / p.tip);
            return half > 0 ? (u - mid) / half : 2.0;
        };
        fill(
            img, b, [across](double u, double v) { return std::fabs(across(u, v)) <= 1; }, light,
            shade(c, 0.5), false);
        fill(
            img, b,
            [across](double u, double v) {
                const double a = across(u, v);
                return a > 0.1 && a < 0.8;
            },
            dark, {}, false);
        fill(
            img, b, [across](double u, double v) { return std::fabs(across(u, v)) <= 0.12; }, edge,
            {}, false);
    }
}

// A pot or jar: a round body, a narrow neck with a lip, a dark mouth and a pale label.
void paint_pot(Image& img, Box b, Rgba c) {
    fill(
        img, b,
        [](double u, double v) {
            const double y = (v - 0.35) / 0.65;
            return (v >= -0.3 && u * u / 0.81 + (v > 0.35 ? y * y : 0) <= 1) ||
                   (v >= -0.62 && v < -0.3 && std::fabs(u) < 0.45) ||
                   (v >= -0.85 && v < -0.62 && std::fabs(u) < 0.6);
        },
        c, shade(c, 0.55));
    fill(
        img, b, [](double u, double v) { return v >= -0.85 && v < -0.74 && std::fabs(u) < 0.45; },
        shade(c, 0.35), {}, false);
    fill(
        img, b, [](double u, double v) { return std::fabs(u) < 0.55 && v > 0.05 && v < 0.5; },
        lighten(c, 0.7), shade(c, 0.55), false);
    fill(
        img, b,
        [](double u, double v) { return std::fabs(u + 0.55) < 0.08 && v > -0.2 && v < 0.0; },
        lighten(c, 0.5), {}, false);
}

// A cupcake: a pleated paper cup, a swirl of frosting in the colour in three tiers, a cherry.
void paint_cupcake(Image& img, Box b, Rgba c) {
    const Rgba paper{226, 214, 190, 255};
    fill(
        img, b,
        [](double u, double v) { return v >= 0.15 && std::fabs(u) <= 0.85 - 0.25 * (v - 0.15); },
        paper, shade(paper, 0.7));
    fill(
        img, b,
        [](double u, double v) {
            return v >= 0.25 && v < 0.95 && std::fabs(std::fmod(u * 5 + 10.5, 1.0) - 0.5) < 0.12;
        },
        shade(paper, 0.78), {}, false);
    struct Tier {
        double cy, rx, ry;
    };
    static constexpr Tier kTiers[] = {{0.05, 0.98, 0.3}, {-0.3, 0.72, 0.26}, {-0.58, 0.44, 0.22}};
    for (const Tier& t : kTiers)
        fill(
            img, b,
            [t](double u, double v) {
                const double y = (v - t.cy) / t.ry;
                return u * u / (t.rx * t.rx) + y * y <= 1;
            },
            lighten(c, 0.2), shade(c, 0.7));
    fill(img, b,
         [](double u, double v) {
             const double y = (v + 0.84) / 0.16;
             return u * u / 0.04 + y * y <= 1;
         },
         {200, 30, 40, 255}, {120, 16, 24, 255});
}

// A drum: a round shell with a pale skin on top, rims at top and bottom and a zigzag of cords.
void paint_drum(Image& img, Box b, Rgba c) {
    const Rgba rim = lighten(c, 0.55), cord = lighten(c, 0.75);
    fill(
        img, b,
        [](double u, double v) {
            const double y = (v - 0.78) / 0.22;
            return std::fabs(u) <= 0.95 && v >= -0.55 && (v <= 0.78 || u * u / 0.9 + y * y <= 1);
        },
        c, shade(c, 0.55));
    fill(
        img, b,
        [](double u, double v) {
            return std::fabs(u) <= 0.95 && ((v >= -0.55 && v < -0.38) || (v > 0.68 && v < 0.86));
        },
        rim, {}, false);
    fill(
        img, b,
        [](double u, double v) {
            if (v < -0.38 || v > 0.68) return false;
            const double t = (v + 0.38) / 1.06; // 0 at the top rim .. 1 at the bottom one
            return std::fabs(tri((u + 1) * 2.5) - t) < 0.09;
        },
        cord, {}, false);
    fill(
        img, b,
        [](double u, double v) {
            const double y = (v + 0.62) / 0.22;
            return u * u / 0.9 + y * y <= 1;
        },
        {236, 226, 204, 255}, shade(c, 0.55), false);
}

// A ball: round, standing on the ground, a band round it and a shine.
void paint_ball(Image& img, Box b, Rgba c) {
    const double d = std::min(b.w, b.h);
    const Box ball{b.x + (b.w - d) / 2, b.y + b.h - d, d, d};
    fill(img, ball, disc, c, shade(c, 0.55));
    fill(
        img, ball,
        [](double u, double v) { return disc(u, v) && std::fabs(v + 0.35 * u * u - 0.1) < 0.24; },
        lighten(c, 0.7), {}, false);
    fill(
        img, ball,
        [](double u, double v) {
            const double x = u + 0.42, y = v + 0.45;
            return x * x + y * y < 0.03;
        },
        kWhite, {}, false);
}

// A house: walls under a pointed roof, a door and two windows.
void paint_house(Image& img, Box b, Rgba c) {
    fill(
        img, b, [](double u, double v) { return std::fabs(u) < 0.78 && v >= -0.15; },
        lighten(c, 0.25), shade(c, 0.55));
    fill(
        img, b,
        [](double u, double v) {
            return v >= -1 && v < -0.1 && std::fabs(u) <= 0.98 * (v + 1) / 0.9;
        },
        shade(c, 0.75), shade(c, 0.45));
    fill(
        img, b, [](double u, double v) { return std::fabs(u) < 0.2 && v > 0.4; }, shade(c, 0.45),
        {}, false);
    fill(
        img, b,
        [](double u, double v) {
            return std::fabs(std::fabs(u) - 0.5) < 0.14 && std::fabs(v - 0.2) < 0.14;
        },
        {240, 220, 150, 255}, shade(c, 0.45), false);
}

// A pole with stripes winding round it: a cane ends in a hook over to the right, any other pole
// in a knob with a pennant flying from it.
void paint_striped_pole(Image& img, Box b, Rgba c, bool hook, double sway) {
    const double aspect = b.h / std::max(1.0, b.w); // a step in v is `aspect` steps in u
    // A cane's shaft stands left of the middle and its hook, a ring of radius 0.5 about
    // (0.15, hv), curls over to the right and a little way down again.
    const double half = hook ? 0.26 : 0.3, sx = hook ? -0.35 : 0.0;
    const double hv = -1 + (0.5 + half) / aspect;
    auto shaft = [=](double u, double v) {
        if (hook && v < hv + 0.35 / aspect) {
            const double x = u - 0.15, y = (v - hv) * aspect, r = std::sqrt(x * x + y * y);
            if (std::fabs(r - 0.5) <= half && (y <= 0 || x > 0)) return true;
        }
        return std::fabs(u - sx) <= half && v >= (hook ? hv : -0.78);
    };
    fill(img, b, shaft, hook ? kWhite : c, shade(c, 0.55));
    fill(
        img, b,
        [=](double u, double v) {
            return shaft(u, v) && std::fmod((v * aspect + u) * 2.2 + 100, 1.0) < 0.45;
        },
        hook ? c : kWhite, {}, false);
    if (hook) return;
    fill(
        img, b,
        [](double u, double v) {
            const double y = (v + 0.84) / 0.06;
            return u * u / 0.16 + y * y <= 1;
        },
        {230, 190, 60, 255}, {120, 90, 20, 255}, false);
    fill(
        img, b,
        [sway](double u, double v) {
            const double t = u - 0.25; // the pennant, out to the right
            return t >= 0 && std::fabs(v + 0.66 + sway * t) <= 0.1 * (1 - t / 0.75);
        },
        lighten(c, 0.3), {}, false);
}

// A pencil or crayon standing on its end: a shaft in the colour with a paper band, sharpened at
// the top to a point of the colour through bare wood.
void paint_pencil(Image& img, Box b, Rgba c) {
    const double tip = std::min(0.5, b.w / std::max(1.0, b.h) * 1.4); // the cone's length in v
    const double cone = -1 + tip;
    fill(
        img, b, [cone](double u, double v) { return std::fabs(u) < 0.6 && v >= cone; }, c,
        shade(c, 0.55));
    fill(
        img, b,
        [cone, tip](double u, double v) {
            return v >= -1 && v < cone && std::fabs(u) <= 0.6 * (v + 1) / tip;
        },
        {226, 196, 150, 255}, {150, 120, 80, 255}, false);
    fill(
        img, b,
        [tip](double u, double v) {
            return v >= -1 && v < -1 + tip * 0.4 && std::fabs(u) <= 0.6 * (v + 1) / tip;
        },
        shade(c, 0.8), {}, false);
    fill(
        img, b, [](double u, double v) { return std::fabs(u) < 0.6 && std::fabs(v - 0.35) < 0.12; },
        lighten(c, 0.6), {}, false);
    fill(
        img, b, [](double u, double v) { return std::fabs(u - 0.3) < 0.1 && v > 0.47; },
        shade(c, 0.8), {}, false);
}

// A heap of round things piled on the ground: a low mound of them, those on top bright.
void paint_heap(Image& img, Box b, Rgba c) {
    auto top = [](double u) { return -0.2 + 0.8 * std::pow(std::fabs(u), 1.6); }; // the mound's
    fill(
        img, b, [top](double u, double v) { return v >= top(u) + 0.1; }, shade(c, 0.75), {}, false);
    const int across = std::max(4, static_cast<int>(b.w / 6));
    const double r = 1.0 / across; // a piece's radius across, in u
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < across; ++i) {
            const double u = -1 + (2 * i + 1 + (row % 2)) * r, v = 0.8 - row * 0.4;
            if (v < top(u) + 0.15) continue;
            const double ru = r * 1.1, rv = ru * b.w / b.h;
            fill(img,
                 {b.x + (u - ru + 1) * b.w / 2, b.y + (v - rv + 1) * b.h / 2, ru * b.w, rv * b.h},
                 disc, row % 2 ? lighten(c, 0.35) : c, shade(c, 0.6), false);
        }
}

// A twisted stick standing on its end, rounded at the top, its ridges winding up it.
void paint_twist(Image& img, Box b, Rgba c) {
    const double aspect = b.h / std::max(1.0, b.w);
    auto stick = [aspect](double u, double v) {
        const double y = (v + 1) * aspect - 0.5; // the round top's centre is half a width down
        return std::fabs(u) < 0.5 && (y >= 0 || u * u + y * y <= 0.25);
    };
    fill(img, b, stick, c, shade(c, 0.6));
    fill(
        img, b,
        [=](double u, double v) {
            return stick(u, v) && std::fabs(u) < 0.4 &&
                   std::fmod((v * aspect - u * 0.9) * 1.6 + 100, 1.0) < 0.35;
        },
        lighten(c, 0.3), {}, false);
}

// A stack of chocolate bars, each scored into squares and set a little off the one below.
void paint_bars(Image& img, Box b, Rgba c) {
    constexpr int kBars = 4;
    for (int i = 0; i < kBars; ++i) {
        const double top = -1 + 2.0 * i / kBars, bottom = top + 2.0 / kBars;
        const double mid = i % 2 ? 0.08 : -0.08;
        fill(
            img, b,
            [=](double u, double v) { return v >= top && v < bottom && std::fabs(u - mid) < 0.9; },
            i % 2 ? lighten(c, 0.12) : c, shade(c, 0.5));
        fill(
            img, b,
            [=](double u, double v) {
                if (v < top + 0.08 || v >= bottom - 0.08 || std::fabs(u - mid) >= 0.78)
                    return false;
                return std::fabs(std::fmod(u - mid + 10.0, 0.52) - 0.26) < 0.05 ||
                       std::fabs(v - (top + bottom) / 2) < 0.03;
            },
            shade(c, 0.65), {}, false);
    }
}

// A spinning top on its point: a handle, a rounded crown and a cone down to the tip, banded.
void paint_spintop(Image& img, Box b, Rgba c) {
    auto body = [](double u, double v) {
        if (v < -0.55) return std::fabs(u) < 0.12 && v > -1; // the handle
        if (v < 0.05) {
            const double y = (v - 0.05) / 0.6;
            return u * u / 0.9 + y * y <= 1;
        }
        return std::fabs(u) <= 0.95 * (1 - v) / 0.95;
    };
    fill(img, b, body, c, shade(c, 0.55));
    fill(
        img, b, [body](double u, double v) { return body(u, v) && std::fabs(v + 0.12) < 0.1; },
        kWhite, {}, false);
    fill(
        img, b, [body](double u, double v) { return body(u, v) && std::fabs(v - 0.3) < 0.08; },
        lighten(c, 0.45), {}, false);
    fill(
        img, b,
        [](double u, double v) {
            const double x = u + 0.45, y = v + 0.3;
            return x * x + y * y < 0.02;
        },
        kWhite, {}, false);
}

// Toy building blocks: two side by side on the ground, one on them and one on top a little off,
// each in a toy colour with a raised square on its face.
void paint_blocks(Image& img, Box b, Rgba c) {
    struct Block {
        double cx, top;
    };
    static constexpr Block kBlocks[] = {
        {-0.5, 1.0 / 3}, {0.5, 1.0 / 3}, {0.0, -1.0 / 3}, {0.12, -1}};
    const Rgba colours[] = {c, mute({70, 120, 200, 255}, 0.45), mute({232, 192, 64, 255}, 0.45),
                            mute({88, 160, 80, 255}, 0.45)};
    const double half = 1.0 / 3 * b.h / std::max(1.0, b.w); // a cube's half width in u
    for (int i = 0; i < 4; ++i) {
        const Block k = kBlocks[i];
        const double mid = k.top + 1.0 / 3;
        fill(
            img, b,
            [=](double u, double v) {
                return v >= k.top && v < k.top + 2.0 / 3 && std::fabs(u - k.cx) < half;
            },
            colours[i], shade(colours[i], 0.55));
        fill(
            img, b,
            [=](double u, double v) {
                const double x = std::fabs(u - k.cx) / half, y = std::fabs(v - mid) * 3;
                return std::max(x, y) < 0.6 && std::max(x, y) > 0.42;
            },
            lighten(colours[i], 0.45), {}, false);
    }
}

// A toy rocket on its fins: a pale body under a red nose, a round window, a nozzle, and a fin
// either side reaching the ground.
void paint_rocket(Image& img, Box b, Rgba c) {
    const Rgba red = mute({210, 60, 50, 255}, 0.3);
    fill(
        img, b,
        [](double u, double v) {
            const double a = std::fabs(u) - 0.4;
            return v > 0.25 && v <= 1 && a > -0.05 && a <= 0.55 * (v - 0.25) / 0.75;
        },
        red, shade(red, 0.55));
    fill(
        img, b, [](double u, double v) { return std::fabs(u) < 0.28 && v >= 0.7 && v < 0.9; },
        shade(c, 0.45), {}, false);
    fill(
        img, b,
        [](double u, double v) {
            if (v < -0.4) return v >= -1 && std::fabs(u) <= 0.42 * std::sqrt((v + 1) / 0.6);
            return std::fabs(u) < 0.42 && v < 0.72;
        },
        c, shade(c, 0.55));
    fill(
        img, b,
        [](double u, double v) {
            return v >= -1 && v < -0.45 && std::fabs(u) <= 0.42 * std::sqrt((v + 1) / 0.6);
        },
        red, shade(red, 0.55));
    const double ry = 0.28 * b.w / std::max(1.0, b.h); // the window round, in v
    fill(
        img, b,
        [ry](double u, double v) {
            const double y = (v + 0.1) / ry;
            return u * u / 0.08 + y * y / 1.0 <= 1;
        },
        {150, 200, 230, 255}, shade(c, 0.4), false);
}

// A chess pawn: a ball of a head on a collar, a body widening to a stepped round base.
void paint_pawn(Image& img, Box b, Rgba c) {
    const double ry = 0.5 * b.w / std::max(1.0, b.h);
    auto piece = [ry](double u, double v) {
        const double a = std::fabs(u), y = (v + 1 - ry) / ry;
        if (u * u / 0.25 + y * y <= 1) return true;                             // the head
        if (v >= -1 + 2 * ry - 0.06 && v < -1 + 2 * ry + 0.08) return a < 0.58; // the collar
        if (v >= 0.78) return a < 0.95;
        if (v >= 0.55) return a < 0.75;
        return v > -1 + 2 * ry && a < 0.3 + 0.4 * std::pow(std::max(0.0, v + 0.3) / 0.85, 2);
    };
    fill(img, b, piece, c, lighten(c, 0.35));
    fill(
        img, b,
        [ry](double u, double v) {
            const double x = u + 0.18, y = (v + 1 - ry * 1.3) / ry;
            return x * x + y * y * 0.2 < 0.012;
        },
        lighten(c, 0.5), {}, false);
}

// A chess rook: a tower with three battlements on a ledge, over a stepped base.
void paint_rook(Image& img, Box b, Rgba c) {
    fill(
        img, b,
        [](double u, double v) {
            const double a = std::fabs(u);
            if (v < -0.78) return v >= -1 && (a < 0.18 || (a > 0.42 && a < 0.8));
            if (v < -0.52) return a < 0.8;
            if (v < 0.62) return a < 0.52 + 0.08 * std::max(0.0, v - 0.2) / 0.42;
            if (v < 0.8) return a < 0.8;
            return a < 0.95;
        },
        c, shade(c, 0.55));
    fill(
        img, b,
        [](double u, double v) { return std::fabs(v + 0.52) < 0.02 && std::fabs(u) < 0.78; },
        shade(c, 0.7), {}, false);
    fill(
        img, b,
        [](double u, double v) { return std::fabs(u + 0.3) < 0.08 && v > -0.45 && v < 0.55; },
        lighten(c, 0.4), {}, false);
}

// A candle: a striped stick of wax, its wick and a flame over it.
void paint_candle(Image& img, Box b, Rgba c) {
    const double aspect = b.h / std::max(1.0, b.w);
    fill(
        img, b, [](double u, double v) { return std::fabs(u) < 0.75 && v >= -0.3; }, c,
        shade(c, 0.6));
    fill(
        img, b,
        [aspect](double u, double v) {
            return std::fabs(u) < 0.6 && v >= -0.25 &&
                   std::fmod((v * aspect + u) * 0.5 + 100, 1.0) < 0.4;
        },
        kWhite, {}, false);
    fill(
        img, b, [](double u, double v) { return std::fabs(u) < 0.2 && v >= -0.45 && v < -0.3; },
        kInk, {}, false);
    fill(
        img, b,
        [](double u, double v) {
            const double t = (v + 1) / 0.58; // 0 at the flame's point .. 1 at its round foot
            return t >= 0 && t <= 1 &&
                   std::fabs(u) <= 1.3 * std::sqrt(t) * std::sqrt(1 - t * t) + 0.1;
        },
        {255, 196, 64, 255}, {232, 112, 32, 255}, false);
}

// A fork and a spoon standing on their handles.
void paint_utensils(Image& img, Box b, Rgba c) {
    const Rgba metal = lighten(c, 0.35), rim = shade(c, 0.5);
    fill(
        img, b,
        [](double u, double v) {
            const double x = u + 0.48;
            if (v >= -0.05) return std::fabs(x) < 0.1;                           // the handle
            if (v >= -0.45) return std::fabs(x) < 0.1 + 0.2 * (-0.05 - v) / 0.4; // the neck
            return v >= -0.98 && std::fabs(x) < 0.3 &&
                   std::fabs(std::fmod(x + 10.15, 0.2) - 0.1) > 0.04;
        },
        metal, rim);
    fill(
        img, b,
        [](double u, double v) {
            const double x = u - 0.45, y = (v + 0.6) / 0.38;
            return (v >= -0.25 && std::fabs(x) < 0.09) || x * x / 0.1 + y * y <= 1;
        },
        metal, rim);
    fill(
        img, b,
        [](double u, double v) {
            const double x = u - 0.4, y = (v + 0.66) / 0.2;
            return x * x / 0.015 + y * y <= 1;
        },
        lighten(c, 0.7), {}, false);
}

// A lattice of steel: two legs closing in towards the top, braced by crossing struts. A pylon
// carries wide crossarms with insulators hanging from their ends; a mast is narrow, with short
// crossbars and a red lamp at its top.
void paint_lattice(Image& img, Box b, Rgba c, bool mast) {
    const double px = 2 / std::max(1.0, b.w), py = 2 / std::max(1.0, b.h); // a pixel in u, v
    const double top = mast ? -0.9 : -0.75, foot = mast ? 0.7 : 0.9, head = mast ? 0.12 : 0.22;
    auto leg = [=](double v) { return head + (foot - head) * (v - top) / (1 - top); };
    const double rungs = mast ? 9 : 6;
    fill(
        img, b,
        [=](double u, double v) {
            if (v < top) return false;
            const double l = leg(v), a = std::fabs(u);
            if (a > l + px * 0.6) return false;
            if (a > l - px * 1.1) return true; // the legs
            const double s = std::fmod((v - top) / (1 - top) * rungs, 1.0);
            if (s < py * rungs / (1 - top) * 1.1) return true; // a rung
            return std::fabs(u - l * (2 * s - 1)) < px * 0.8 ||
                   std::fabs(u + l * (2 * s - 1)) < px * 0.8;
        },
        c, {}, false);
    const double arms[] = {top + 0.05, top + (mast ? 0.25 : 0.3)};
    for (double y : arms)
        fill(
            img, b,
            [=](double u, double v) {
                return std::fabs(v - y) < py * 1.1 && std::fabs(u) < (mast ? 0.6 : 0.98);
            },
            c, {}, false);
    if (mast) {
        fill(
            img, b,
            [=](double u, double v) { return std::fabs(u) < px * 0.6 && v < top && v >= -1; }, c,
            {}, false);
        fill(
            img, b,
            [=](double u, double v) {
                const double y = (v + 1) / (px * 2 * b.w / b.h);
                return u * u / (px * px * 2.6) + y * y <= 1.2;
            },
            {230, 60, 50, 255}, {}, false);
        return;
    }
    for (double y : arms)
        fill(
            img, b,
            [=](double u, double v) {
                return std::fabs(std::fabs(u) - 0.9) < px * 1.1 && v > y && v < y + py * 4;
            },
            {200, 210, 170, 255}, {}, false);
}

// A pipe standing on the ground: a round-shaded tube with bolted flanges along it and a rim
// round its open top.
void paint_pipe(Image& img, Box b, Rgba c) {
    const double py = 2 / std::max(1.0, b.h);
    fill(
        img, b, [](double u, double v) { return std::fabs(u) < 0.62 && v > -0.9; }, c,
        shade(c, 0.55));
    fill(
        img, b, [](double u, double v) { return u > -0.45 && u < -0.2 && v > -0.85; },
        lighten(c, 0.4), {}, false);
    for (double y = -1; y < 0.95; y += 0.5)
        fill(
            img, b,
            [=](double u, double v) { return std::fabs(u) < 0.9 && v >= y && v < y + py * 4; },
            lighten(c, 0.15), shade(c, 0.5));
    fill(
        img, b, [](double u, double v) { return std::fabs(u) < 0.5 && v >= -1 && v < -0.93; },
        shade(c, 0.3), {}, false);
}

// A skittle: a round head on a narrow neck swelling to a wide belly, pale, with red bands round
// its neck.
void paint_skittle(Image& img, Box b, Rgba c) {
    auto half = [](double v) { // its half width at a height
        if (v < -0.4) return 0.42 * std::sqrt(std::max(0.0, 1 - std::pow((v + 0.68) / 0.32, 2)));
        if (v < 0.35) return 0.24 + 0.56 * std::pow((v + 0.4) / 0.75, 2);
        return 0.8 - 0.3 * std::pow((v - 0.35) / 0.65, 2);
    };
    const Rgba body = lighten(c, 0.65);
    fill(
        img, b, [half](double u, double v) { return v >= -1 && std::fabs(u) <= half(v); }, body,
        shade(c, 0.6));
    fill(
        img, b,
        [half](double u, double v) {
            return std::fabs(u) < half(v) &&
                   (std::fabs(v + 0.3) < 0.05 || std::fabs(v + 0.16) < 0.05);
        },
        {200, 50, 50, 255}, {}, false);
}

// A puddle spread flat on the ground, its edge rippling, with a shine and a drop beside it.
void paint_puddle(Image& img, Box b, Rgba c) {
    auto pool = [](double u, double v) {
        const double y = (v - 0.6) / (0.42 + 0.08 * std::sin(u * 9));
        return u * u / 0.9 + y * y <= 1 || (v > 0.6 && std::fabs(u) < 0.95);
    };
    fill(img, b, pool, c, shade(c, 0.6), false);
    fill(
        img, b,
        [](double u, double v) {
            const double x = (u + 0.3) / 0.3, y = (v - 0.45) / 0.12;
            return x * x + y * y <= 1;
        },
        lighten(c, 0.4), {}, false);
    fill(
        img, b,
        [](double u, double v) {
            const double x = (u - 0.55) / 0.07, y = (v + 0.45) / 0.22;
            return x * x + y * y <= 1;
        },
        c, shade(c, 0.6), false);
}

// A splat: a blot with a ragged, spiky edge and drops thrown out round it.
void paint_splat(Image& img, Box b, Rgba c) {
    const double aspect = b.w / std::max(1.0, b.h);
    fill(
        img, b,
        [aspect](double u, double v) {
            const double x = u * aspect * 0.5, y = v, r = std::sqrt(x * x + y * y);
            const double a = std::atan2(y, x);
            const double edge =
                0.6 + 0.12 * std::sin(a * 5) + 0.25 * std::pow(tri(a * 7 / (2 * kPi)), 6);
            const bool drop = std::fabs(std::fabs(u) - 0.85) < 0.07 && std::fabs(v - 0.2) < 0.2;
            return r <= edge * 0.9 || drop;
        },
        c, shade(c, 0.6), false);
    fill(
        img, b,
        [aspect](double u, double v) {
            const double x = (u + 0.15) * aspect * 0.5, y = v + 0.2;
            return x * x + y * y < 0.04;
        },
        lighten(c, 0.4), {}, false);
}

// A cairn: flat stones piled one on another, each smaller than the one below.
void paint_cairn(Image& img, Box b, Rgba c) {
    struct Stone {
        double cx, cy, rx, ry;
    };
    static constexpr Stone kStones[] = {{0.0, 0.78, 0.95, 0.22},
                                        {0.08, 0.36, 0.78, 0.2},
                                        {-0.06, -0.02, 0.62, 0.18},
                                        {0.06, -0.36, 0.48, 0.16},
                                        {0.0, -0.68, 0.32, 0.16}};
    int i = 0;
    for (const Stone& s : kStones) {
        const Rgba k = i++ % 2 ? lighten(c, 0.15) : c;
        fill(
            img, b,
            [s](double u, double v) {
                const double x = (u - s.cx) / s.rx, y = (v - s.cy) / s.ry;
                return x * x + y * y <= 1;
            },
            k, shade(c, 0.6));
    }
}

// Embers: a low heap of dark coals glowing through their cracks, with sparks rising over them.
void paint_embers(Image& img, Box b, Rgba c) {
    const Rgba coal{56, 40, 40, 255}, glow = mixed(c, {255, 150, 40, 255}, 0.7);
    struct Coal {
        double cx, cy, rx, ry;
    };
    static constexpr Coal kCoals[] = {{-0.55, 0.7, 0.4, 0.3},
                                      {0.5, 0.7, 0.45, 0.3},
                                      {0.0, 0.62, 0.4, 0.38},
                                      {-0.25, 0.3, 0.32, 0.3},
                                      {0.3, 0.32, 0.3, 0.28}};
    for (const Coal& k : kCoals)
        fill(
            img, b,
            [k](double u, double v) {
                const double x = (u - k.cx) / k.rx, y = (v - k.cy) / k.ry;
                return x * x + y * y <= 1;
            },
            coal, glow, false);
    fill(
        img, b,
        [](double u, double v) {
            return v > 0.2 && std::fabs(std::sin(u * 11 + v * 5)) < 0.18 && v > 0.3 + 0.4 * u * u;
        },
        glow, {}, false);
    static constexpr double kSparks[][2] = {
        {-0.35, -0.3}, {0.2, -0.6}, {0.55, -0.1}, {-0.05, -0.9}};
    for (const auto& s : kSparks)
        fill(
            img, b,
            [s](double u, double v) {
                return std::fabs(u - s[0]) < 0.07 && std::fabs(v - s[1]) < 0.09;
            },
            {255, 200, 80, 255}, {}, false);
}

// A lamp post: a slim post on a foot, an arm and a glowing lantern under a little roof.
void paint_lamp(Image& img, Box b, Rgba c) {
    fill(
        img, b,
        [](double u, double v) {
            return (std::fabs(u) < 0.12 && v > -0.5) || (v > 0.85 && std::fabs(u) < 0.4);
        },
        shade(c, 0.6), shade(c, 0.4));
    fill(
        img, b,
        [](double u, double v) {
            const double t = (v + 1) / 0.55; // the lantern, 0 at its roof's point
            if (t < 0 || t > 1) return false;
            if (t < 0.25) return std::fabs(u) <= 0.75 * t / 0.25;
            return std::fabs(u) < 0.6 - 0.15 * (t - 0.25);
        },
        lighten(c, 0.75), shade(c, 0.45), false);
    fill(
        img, b,
        [](double u, double v) {
            return v >= -1 && v < -0.86 && std::fabs(u) <= 0.75 * (v + 1) / 0.14;
        },
        shade(c, 0.5), {}, false);
}

// A lifebuoy: a ring in red and white quarters, standing on its edge.
void paint_lifebuoy(Image& img, Box b, Rgba c) {
    const double d = std::min(b.w, b.h);
    const Box ring{b.x + (b.w - d) / 2, b.y + b.h - d, d, d};
    auto in_ring = [](double u, double v) {
        const double r = u * u + v * v;
        return r <= 1 && r >= 0.3;
    };
    fill(img, ring, in_ring, kWhite, shade(c, 0.5));
    fill(
        img, ring,
        [in_ring](double u, double v) {
            if (!in_ring(u, v)) return false;
            const double r = u * u + v * v;
            return u * v > 0 && r < 0.92 && r > 0.34;
        },
        c, {}, false);
}

// Sea shells lying on the sand: two ribbed scallop fans and a snail's coiled shell.
void paint_shells(Image& img, Box b, Rgba c) {
    const double aspect = b.w / std::max(1.0, b.h); // a step in u is `aspect` steps in v
    struct Fan {
        double cx, r; // the hinge's place on the ground and the fan's reach, in v
    };
    static constexpr Fan kFans[] = {{-0.5, 1.7}, {0.68, 1.2}};
    for (const Fan& f : kFans) {
        auto polar = [=](double u, double v, double& r, double& a) {
            const double x = (u - f.cx) * aspect, y = 1 - v; // y up from the ground
            r = std::sqrt(x * x + y * y) / f.r;
            a = std::atan2(y, x);
        };
        fill(
            img, b,
            [=](double u, double v) {
                double r, a;
                polar(u, v, r, a);
                return r <= 1 - 0.08 * std::fabs(std::sin(a * 9)) && a > 0.3 && a < kPi - 0.3;
            },
            c, shade(c, 0.6), false);
        fill(
            img, b,
            [=](double u, double v) {
                double r, a;
                polar(u, v, r, a);
                return r <= 0.9 && r > 0.2 && a > 0.5 && a < kPi - 0.5 &&
                       std::fabs(std::fmod(a * 9 / kPi + 10, 1.0) - 0.5) < 0.14;
            },
            shade(c, 0.5), {}, false);
    }
    auto coil = [aspect](double u, double v, double& r, double& a) {
        const double x = (u - 0.05) * aspect, y = v - 0.35;
        r = std::sqrt(x * x + y * y);
        a = std::atan2(y, x) + kPi; // 0 .. 2 pi round the coil
    };
    fill(
        img, b,
        [coil](double u, double v) {
            double r, a;
            coil(u, v, r, a);
            return r <= 0.62;
        },
        lighten(c, 0.3), shade(c, 0.6), false);
    fill(
        img, b,
        [coil](double u, double v) {
            double r, a;
            coil(u, v, r, a);
            return r <= 0.55 &&
                   std::fabs(std::fmod(r / 0.2 - a / (2 * kPi) + 10, 1.0) - 0.5) < 0.13;
        },
        shade(c, 0.5), {}, false);
}

// A painted flat of the sea: rows of waves, their crests pale, on a board standing on the ground.
void paint_waves(Image& img, Box b, Rgba c) {
    constexpr int kRows = 3;
    for (int i = 0; i < kRows; ++i) {
        const double crest = -0.8 + 0.6 * i, shift = i * 0.4;
        const Rgba k = shade(c, 1 - 0.12 * i);
        fill(
            img, b,
            [=](double u, double v) {
                const double t = std::fmod((u + 1 + shift) * 4 + 100, 1.0);
                return v >= crest + 0.3 * (1 - (2 * t - 1) * (2 * t - 1)); // peaked crests
            },
            k, lighten(c, 0.6), false);
    }
    fill(
        img, b, [](double, double v) { return v > 0.88; }, shade(c, 0.5), {}, false);
}

// A painted flat of a planet: a round world with bands, a ring round it, on a stand.
void paint_planet(Image& img, Box b, Rgba c) {
    fill(
        img, b, [](double u, double v) { return std::fabs(u) < 0.08 && v > 0.6; }, shade(c, 0.5),
        {}, false);
    fill(
        img, b, [](double u, double v) { return std::fabs(u) < 0.45 && v > 0.9; }, shade(c, 0.5),
        {}, false);
    auto ring = [](double u, double v, bool front) {
        const double x = u / 0.98, y = (v + 0.05 - 0.25 * u) / 0.24, r = x * x + y * y;
        return r <= 1 && r >= 0.55 && (front ? y > 0 : y <= 0);
    };
    const Rgba ring_colour = lighten(c, 0.55);
    fill(
        img, b, [ring](double u, double v) { return ring(u, v, false); }, ring_colour, {}, false);
    fill(
        img, b,
        [](double u, double v) {
            const double y = v + 0.05;
            return u * u + y * y <= 0.36;
        },
        c, shade(c, 0.55));
    fill(
        img, b,
        [](double u, double v) {
            const double y = v + 0.05;
            return u * u + y * y <= 0.3 && std::fabs(std::fmod(y * 5 + 100.5, 1.0) - 0.5) < 0.15;
        },
        lighten(c, 0.25), {}, false);
    fill(
        img, b, [ring](double u, double v) { return ring(u, v, true); }, ring_colour, {}, false);
}

// A kite: a diamond crossed by its spars, a tail of bows below it and its string to the ground.
void paint_kite(Image& img, Box b, Rgba c) {
    const double px = 2 / std::max(1.0, b.w);
    fill(
        img, b,
        [](double u, double v) {
            const double y = v + 0.5;
            return std::fabs(u) / 0.7 + (y < -0.15 ? -y / 0.5 : y / 0.8) <= 1;
        },
        c, shade(c, 0.55));
    fill(
        img, b,
        [px](double u, double v) {
            const double y = v + 0.5;
            const bool inside = std::fabs(u) / 0.7 + (y < -0.15 ? -y / 0.5 : y / 0.8) <= 0.95;
            return inside && (std::fabs(u) < px * 0.6 || std::fabs(y + 0.15) < 0.03);
        },
        shade(c, 0.6), {}, false);
    fill(
        img, b,
        [px](double u, double v) {
            if (v < 0.3) return false;
            const double x = 0.08 * std::sin(v * 12); // the tail, waving
            const bool bow = std::fmod(v * 4 + 100, 1.0) < 0.25;
            return std::fabs(u - x) < (bow ? 0.18 : px * 0.6);
        },
        {220, 70, 60, 255}, {}, false);
}

// A bubble wand: a ring on a handle held out to the right, its film swelling through the frames
// into a bubble that leaves it to the left.
void paint_blower(Image& img, Box b, Rgba c, double p) {
    const double grow = p; // how far the bubble has swollen, 0 .. 1
    fill(
        img, b,
        [](double u, double v) {
            const double t = (u - 0.2) / 0.8; // along the handle, from the ring down to the right
            return t >= 0 && t <= 1 && std::fabs(v - (0.15 + 0.75 * t)) < 0.1;
        },
        c, shade(c, 0.55));
    const double r = 0.3 + 0.4 * grow, cx = -0.05 - 0.3 * grow;
    fill(
        img, b,
        [r, cx](double u, double v) {
            const double x = u - cx, y = v;
            return x * x + y * y <= r * r;
        },
        {210, 235, 250, 110}, {}, false);
    fill(
        img, b,
        [r, cx](double u, double v) {
            const double x = u - cx + r * 0.4, y = v + r * 0.4;
            return x * x + y * y <= r * r * 0.04;
        },
        kWhite, {}, false);
    fill(
        img, b,
        [](double u, double v) {
            const double rr = u * u / 0.09 + v * v / 0.16;
            return rr <= 1 && rr >= 0.55;
        },
        lighten(c, 0.2), {}, false);
}

// A lamp's glow: a bright core in a soft halo that swells and fades through the frames, pale so
// that the kind's tint shows.
void paint_glow(Image& img, Box b, double p) {
    const double halo = 0.75 + 0.2 * std::sin(2 * kPi * p);
    fill(
        img, b, [halo](double u, double v) { return u * u + v * v <= halo * halo; },
        {255, 255, 255, 90}, {}, false);
    fill(
        img, b, [](double u, double v) { return u * u + v * v <= 0.3; }, {255, 255, 255, 170}, {},
        false);
    fill(
        img, b, [](double u, double v) { return u * u + v * v <= 0.1; }, kWhite, {}, false);
}

// A light bulb hanging from its cord: a pale glass bulb with a glowing filament under a screw
// cap, pale so that a tint shows; the filament brightens and dims through the frames.
void paint_lightbulb(Image& img, Box b, Rgba c, double p) {
    fill(
        img, b, [](double u, double v) { return std::fabs(u) < 0.1 && v < -0.55; }, shade(c, 0.5),
        {}, false);
    fill(
        img, b, [](double u, double v) { return std::fabs(u) < 0.38 && v >= -0.55 && v < -0.3; },
        shade(c, 0.75), shade(c, 0.5), false);
    fill(
        img, b,
        [](double u, double v) {
            const double y = (v - 0.25) / 0.5;
            return (v >= -0.3 && v < 0.25 && std::fabs(u) < 0.38 + 0.55 * (v + 0.3) / 0.55) ||
                   u * u / 0.86 + y * y <= 1;
        },
        {255, 255, 240, 200}, {}, false);
    const double glow = 0.8 + 0.2 * std::sin(2 * kPi * p);
    fill(
        img, b,
        [](double u, double v) {
            return (std::fabs(v - 0.22) < 0.05 && std::fabs(u) < 0.35) ||
                   (std::fabs(std::fabs(u) - 0.3) < 0.1 && v > -0.3 && v < 0.22);
        },
        mixed({200, 140, 60, 255}, {255, 240, 170, 255}, glow), {}, false);
}

// Scenery: muted, no outline, standing on its origin row when that is low in the picture, so it
// reads as a thing of the background resting on the ground.

// The picture turned left for right, about its middle.
void mirror(Image& img) {
    for (int y = 0; y < img.height(); ++y)
        std::reverse(img.row(y), img.row(y) + img.width());
}

using Painter = void (*)(Image&, const SceneryThing&);

constexpr std::pair<const char*, Painter> kThings[] = {
    {"crystal", [](Image& i, const SceneryThing& t) { paint_crystals(i, t.b, t.c); }},
    {"pot", [](Image& i, const SceneryThing& t) { paint_pot(i, t.b, t.c); }},
    {"cupcake", [](Image& i, const SceneryThing& t) { paint_cupcake(i, t.b, t.c); }},
    {"drum", [](Image& i, const SceneryThing& t) { paint_drum(i, t.b, t.c); }},
    {"ball", [](Image& i, const SceneryThing& t) { paint_ball(i, t.b, t.c); }},
    {"house", [](Image& i, const SceneryThing& t) { paint_house(i, t.b, t.c); }},
    {"cane",
     [](Image& i, const SceneryThing& t) { paint_striped_pole(i, t.b, t.c, true, t.sway); }},
    {"pole",
     [](Image& i, const SceneryThing& t) { paint_striped_pole(i, t.b, t.c, false, t.sway); }},
    {"pencil", [](Image& i, const SceneryThing& t) { paint_pencil(i, t.b, t.c); }},
    {"heap", [](Image& i, const SceneryThing& t) { paint_heap(i, t.b, t.c); }},
    {"twist", [](Image& i, const SceneryThing& t) { paint_twist(i, t.b, t.c); }},
    {"bars", [](Image& i, const SceneryThing& t) { paint_bars(i, t.b, t.c); }},
    {"spintop", [](Image& i, const SceneryThing& t) { paint_spintop(i, t.b, t.c); }},
    {"blocks", [](Image& i, const SceneryThing& t) { paint_blocks(i, t.b, t.c); }},
    {"rocket", [](Image& i, const SceneryThing& t) { paint_rocket(i, t.b, t.c); }},
    {"pawn", [](Image& i, const SceneryThing& t) { paint_pawn(i, t.b, t.c); }},
    {"rook", [](Image& i, const SceneryThing& t) { paint_rook(i, t.b, t.c); }},
    {"candle", [](Image& i, const SceneryThing& t) { paint_candle(i, t.b, t.c); }},
    {"utensils",
     [](Image& i, const SceneryThing& t) {
         paint_utensils(i, t.b, t.c);
         if (t.sub % 2) mirror(i); // the other variant: the spoon and the fork change places
     }},
    {"pylon", [](Image& i, const SceneryThing& t) { paint_lattice(i, t.b, t.c, false); }},
    {"mast", [](Image& i, const SceneryThing& t) { paint_lattice(i, t.b, t.c, true); }},
    {"pipe", [](Image& i, const SceneryThing& t) { paint_pipe(i, t.b, t.c); }},
    {"skittle", [](Image& i, const SceneryThing& t) { paint_skittle(i, t.b, t.c); }},
    {"puddle", [](Image& i, const SceneryThing& t) { paint_puddle(i, t.b, t.c); }},
    {"splat", [](Image& i, const SceneryThing& t) { paint_splat(i, t.b, t.c); }},
    {"cairn", [](Image& i, const SceneryThing& t) { paint_cairn(i, t.b, t.c); }},
    {"embers", [](Image& i, const SceneryThing& t) { paint_embers(i, t.b, t.c); }},
    {"lamp", [](Image& i, const SceneryThing& t) { paint_lamp(i, t.b, t.c); }},
    {"lifebuoy", [](Image& i, const SceneryThing& t) { paint_lifebuoy(i, t.b, t.c); }},
    {"shells", [](Image& i, const SceneryThing& t) { paint_shells(i, t.b, t.c); }},
    {"waves", [](Image& i, const SceneryThing& t) { paint_waves(i, t.b, t.c); }},
    {"planet", [](Image& i, const SceneryThing& t) { paint_planet(i, t.b, t.c); }},
    {"kite", [](Image& i, const SceneryThing& t) { paint_kite(i, t.b, t.c); }},
    {"blower", [](Image& i, const SceneryThing& t) { paint_blower(i, t.whole, t.c, t.phase); }},
    {"glow", [](Image& i, const SceneryThing& t) { paint_glow(i, t.whole, t.phase); }},
    {"lightbulb", [](Image& i, const SceneryThing& t) { paint_lightbulb(i, t.b, t.c, t.phase); }},
    {"torch", paint_torch},
    {"violin", paint_violin},
    {"roundcake", paint_cake},
    {"eraser", paint_eraser},
    {"rope", paint_rope},
    {"ropepiece", paint_rope_piece},
    {"water", paint_water},
    {"barpiece", paint_bar_piece},
    {"chunk", paint_chunk},
    {"remains", paint_remains},
    {"notes", paint_notes},
    {"bubbles", paint_bubbles},
    {"stones", paint_stones},
    {"statue", paint_statue},
    {"toypillar", paint_toy_pillar},
    {"pins", paint_pins},
    {"links", paint_links},
    {"musicplant", paint_music_plant},
    {"inkflower", paint_ink_flower},
    {"mountainflower", paint_mountain_flower},
    {"treble", paint_treble},
    {"inkpipe", paint_ink_pipe},
    {"inkdrop", paint_ink_drop},
    {"lollipop", paint_lollipop},
    {"fountain", paint_fountain},
    {"balloons", paint_balloons},
    {"cakeslice", paint_cake_slice},
    {"pinwheel", paint_pinwheel},
    {"roadsign", paint_road_sign},
    {"starwand", paint_star_wand},
    {"icecream", paint_ice_cream},
    {"stalagmite", paint_stalagmite},
    {"paperfold", paint_paper_fold},
    {"crate", paint_crate},
    {"curtain", paint_curtain},
    {"pine", paint_pine},
    {"tophat", paint_top_hat},
    {"crystalball", paint_crystal_ball},
    {"mousehole", paint_mouse_hole},
    {"umbrella", paint_umbrella},
    {"sandcastle", paint_sand_castle},
    {"horn", paint_horn},
    {"speaker", paint_speaker},
    {"sponge", paint_sponge},
    {"scribble", paint_scribble},
    {"toytree", paint_toy_tree},
    {"basalt", paint_basalt},
    {"sketch", paint_sketch},
    {"gate", paint_gate},
    {"obelisk", paint_obelisk},
    {"leaf", paint_leaf},
    {"saucerwreck", paint_saucer_wreck},
    {"spool", paint_spool},
    {"figure", paint_figure},
    {"friend", paint_friend},
    {"window", paint_window},
    {"brushplant", paint_brush_plant},
    {"eightball", paint_eight_ball},
    {"sandpile", paint_sand_pile},
    {"clawrock", paint_claw_rock},
    {"crackedboulder", paint_cracked_boulder},
    {"shedshell", paint_shed_shell},
    {"railpost", paint_rail_post},
    {"thorns", paint_thorns},
};

} // namespace

bool paint_scenery_thing(Image& img, const std::string& shape, const SceneryThing& t) {
    for (const auto& [name, paint] : kThings)
        if (shape == name) {
            paint(img, t);
            return true;
        }
    return false;
}

bool scenery_thing_known(const std::string& shape) {
    for (const auto& [name, paint] : kThings)
        if (shape == name) return true;
    return false;
}

} // namespace kv::art
