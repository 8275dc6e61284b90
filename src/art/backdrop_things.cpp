// The worlds' things the backdrops stand about (notes, peaks, pines, houses, cakes, toys,
// crystals, stars, hats) and the pieces framing the stage of a boss's room, each painter's own.
#include <algorithm>
#include <cmath>

#include "art/backdrop_paint.h"

namespace kv::backdrop {

// --- the worlds' things -----------------------------------------------------------------------

void note(Canvas& cv, double x, double y, double s, Rgba c) { // an eighth note, its head at (x, y)
    cv.ellipse(x, y, 4 * s, 3 * s, c);
    cv.rect(x + 2.8 * s, y - 14 * s, x + 4 * s, y, c);
    cv.triangle(x + 4 * s, y - 14 * s, 2.5 * s, y - 8 * s, c);
}

void staff(Canvas& cv, double y, double amp, int periods, Rgba c) { // five wavy lines of a stave
    for (int x = 0; x < cv.w(); ++x)
        for (int line = 0; line < 5; ++line) {
            const double yy = y + line * 5 + amp * std::sin(2 * kPi * periods * (x + 0.5) / cv.w());
            cv.put(x, static_cast<int>(std::lround(yy)), c);
        }
}

void peak(Canvas& cv, double x, double base, double height, double half, Rgba rock, Rgba snow) {
    cv.triangle(x, base - height, half, base, rock);
    cv.triangle(x + half * 0.12, base - height, half * 0.5, base - height * 0.55,
                shade(rock, 0.82)); // the shaded face
    cv.triangle(x, base - height, half * 0.32, base - height * 0.7, snow);
}

void pine(Canvas& cv, double x, double base, double height, Rgba c, Rgba snow) {
    cv.rect(x - 1.5, base - height * 0.2, x + 1.5, base, shade(c, 0.7));
    for (int k = 0; k < 3; ++k) {
        const double top = base - height + k * height * 0.25, bottom = top + height * 0.45;
        cv.triangle(x, top, height * (0.22 + 0.07 * k), bottom, c);
        cv.triangle(x, top, height * 0.08, top + height * 0.1, snow);
    }
}

void house(Canvas& cv, double x, double base, double width, double height, Rgba wall, Rgba roof,
           Rgba window) {
    cv.rect(x - width / 2, base - height, x + width / 2, base, wall);
    cv.triangle(x, base - height - width * 0.45, width * 0.62, base - height, roof);
    for (double wy = base - height + 5; wy + 5 < base; wy += 9)
        for (double wx = x - width / 2 + 4; wx + 4 < x + width / 2; wx += 8)
            cv.rect(wx, wy, wx + 4, wy + 5, window);
}

void theatre_hall(Canvas& cv, double x, double base, double width, double height, Rgba wall,
                  Rgba roof) {
    cv.rect(x - width / 2, base - height, x + width / 2, base, wall);
    cv.triangle(x, base - height - width * 0.22, width * 0.56, base - height, roof);
    for (int k = 0; k < 5; ++k) { // columns in front
        const double cx = x - width * 0.4 + k * width * 0.2;
        cv.rect(cx - 2, base - height + 3, cx + 2, base, lighten(wall, 0.4));
    }
    cv.ellipse(x, base - height - width * 0.22 - 4, width * 0.12, width * 0.12, roof); // the dome
}

void cake_tier(Canvas& cv, double x, double base, double width, int tiers, Rgba sponge, Rgba cream,
               Rgba flame) {
    double b = base, wd = width;
    for (int t = 0; t < tiers; ++t) {
        const double h = wd * 0.35;
        cv.rect(x - wd / 2, b - h, x + wd / 2, b, sponge);
        cv.rect(x - wd / 2, b - h, x + wd / 2, b - h + 3, cream);
        for (double dx = -wd / 2 + 3; dx < wd / 2 - 1; dx += 6)
            cv.ellipse(x + dx, b - h + 3, 2, 3.5, cream); // drips
        b -= h;
        wd *= 0.7;
    }
    for (int k = -1; k <= 1; ++k) { // candles on the top tier
        const double cx = x + k * wd * 0.35;
        cv.rect(cx - 1, b - 9, cx + 1, b, kWhite);
        cv.ellipse(cx, b - 11, 1.5, 2.5, flame);
    }
}

void cupcake(Canvas& cv, double x, double base, double s, Rgba cup, Rgba cream, Rgba cherry) {
    cv.shape(x - 9 * s, base - 9 * s, x + 9 * s, base, cup, [=](double px, double py) {
        const double t = (base - py) / (9 * s);
        return std::fabs(px - x) <= (6 + 3 * t) * s;
    });
    cv.ellipse(x, base - 11 * s, 10 * s, 5 * s, cream);
    cv.ellipse(x, base - 15 * s, 6 * s, 4 * s, cream);
    cv.disc(x, base - 20 * s, 2.5 * s, cherry);
}

void block_stack(Canvas& cv, double x, double base, double size, int blocks, int seed) {
    double b = base;
    for (int k = 0; k < blocks; ++k) {
        const Rgba c = kToys[hash3(seed, k, 3) % 5];
        const double off = (unit(hash3(seed, k, 4)) - 0.5) * size * 0.3;
        cv.rect(x - size / 2 + off, b - size, x + size / 2 + off, b, c);
        cv.rect(x - size / 2 + off, b - size, x + size / 2 + off, b - size + 2, lighten(c, 0.4));
        cv.rect(x - size * 0.2 + off, b - size * 0.7, x + size * 0.2 + off, b - size * 0.3,
                lighten(c, 0.55)); // a letter
        b -= size;
    }
}

void ring_stack(Canvas& cv, double x, double base, double size, int seed) { // a stacking-rings toy
    double b = base;
    for (int k = 0; k < 4; ++k) {
        const double rx = size * (0.5 - 0.08 * k), ry = size * 0.16;
        cv.ellipse(x, b - ry, rx, ry, kToys[(hash3(seed, 0, 5) + static_cast<uint32_t>(k)) % 5]);
        b -= ry * 1.7;
    }
    cv.rect(x - 1.5, b - size * 0.25, x + 1.5, b, {200, 150, 90, 255});
    cv.disc(x, b - size * 0.25, 3, kToys[0]);
}

void ball(Canvas& cv, double x, double base, double r, int seed) {
    const Rgba a = kToys[hash3(seed, 1, 6) % 5], b = kToys[(hash3(seed, 1, 6) + 2) % 5];
    cv.shape(x - r, base - 2 * r, x + r, base, a, [=](double px, double py) {
        const double dx = px - x, dy = py - (base - r);
        return dx * dx + dy * dy <= r * r;
    });
    cv.shape(x - r, base - 2 * r, x + r, base, b, [=](double px, double py) {
        const double dx = px - x, dy = py - (base - r);
        return dx * dx + dy * dy <= r * r && std::fabs(dy + dx * 0.3) < r * 0.22;
    });
    cv.disc(x - r * 0.35, base - r * 1.4, r * 0.18, alpha(kWhite, 200));
}

void crystal(Canvas& cv, double x, double base, double height, Rgba c) {
    for (int k = -1; k <= 1; ++k) {
        const double hx = x + k * height * 0.28, hh = height * (k == 0 ? 1.0 : 0.65);
        cv.triangle(hx, base - hh, height * 0.14, base - hh * 0.25, lighten(c, 0.25));
        cv.rect(hx - height * 0.14, base - hh * 0.25, hx + height * 0.14, base, c);
        cv.rect(hx, base - hh * 0.7, hx + height * 0.14, base, shade(c, 0.75));
    }
}

void island(Canvas& cv, double x, double top, double width, Rgba c, Rgba glow) { // a floating rock
    cv.rect(x - width / 2, top, x + width / 2, top + 3, lighten(c, 0.2));
    cv.triangle(x, top + width * 0.7, width / 2, top + 3, c);
    cv.rect(x - width / 2, top, x + width / 2, top + 1, glow);
}

void star(Canvas& cv, double x, double y, double r, Rgba c) {
    cv.triangle(x, y - r, r * 0.3, y, c);
    cv.triangle(x, y + r, r * 0.3, y, c);
    cv.shape(x - r, y - r * 0.3, x + r, y + r * 0.3, c, [=](double px, double py) {
        return std::fabs(py - y) <= r * 0.3 * (1 - std::fabs(px - x) / r);
    });
}

void hat(Canvas& cv, double x, double base, double s, Rgba c, Rgba band) {
    cv.rect(x - 10 * s, base - 2 * s, x + 10 * s, base, c);
    cv.rect(x - 6 * s, base - 16 * s, x + 6 * s, base - 2 * s, c);
    cv.rect(x - 6 * s, base - 6 * s, x + 6 * s, base - 4 * s, band);
}

// The pieces framing the stage of a boss's room: drawn at the left, and mirrored at the right.

// A red curtain, drawn aside with a gold rope.
void stage_pair(Canvas& cv, const Palette& p) {
    const int w = cv.w(), h = cv.h();
    for (int x = 0; x < w; ++x) {
        const double u = (x + 0.5) / w;
        const double f = 0.7 + 0.3 * std::cos(2 * kPi * 5 * u);
        for (int y = 0; y < h; ++y) {
            const double edge =
                w * (0.55 + 0.35 * std::pow(std::fabs(y - h * 0.55) / (h * 0.55), 2));
            if (x < edge) cv.put(x, y, shade({170, 28, 40, 255}, f * (y < h * 0.08 ? 1.1 : 1)));
        }
    }
    cv.rect(0, h * 0.53, w * 0.62, h * 0.57, p.accent);
    cv.disc(w * 0.62, h * 0.58, 5, p.accent);
}

namespace {

// The other pieces are a corner of the world's stuff framing the stage: a post down the outer
// side, a bracket from its top curving in along the picture's top and thinning out at its inner
// side, and a foot at the bottom. The middle is left open, so that a boss passing behind the
// frame stays in view wherever the room's view puts it.

// The toybox's and the sweets' frames stand in rooms 320 pixels wide, which the wide screen's
// view overhangs by 80 pixels at each side: their posts are broad enough to cover that. The other
// painters' stand in rooms as wide as the view, where the post stays slim.
double broad_post(const Canvas& cv) {
    return cv.w() * 0.53;
}
double slim_post(const Canvas& cv) {
    return cv.w() * 0.12;
}

// The bracket's lower edge at `x`.
double bracket(const Canvas& cv, double x) {
    const double t = 1 - std::clamp(x / cv.w(), 0.0, 1.0);
    return 9 + cv.h() * 0.2 * std::pow(t, 1.6);
}

// The post and the bracket in `body`, lit along their inner edges.
void frame(Canvas& cv, double post, Rgba body, Rgba lit) {
    const int w = cv.w(), h = cv.h();
    cv.rect(0, 0, post, h, body);
    cv.rect(post - 2, 0, post, h, lit);
    for (int x = 0; x < w; ++x) {
        const int bottom = static_cast<int>(bracket(cv, x + 0.5));
        for (int y = 0; y < bottom; ++y)
            cv.put(x, y, y == bottom - 1 ? lit : body);
    }
}

// The line the foot stands on: the floor's rows.
double foot_line(const Canvas& cv) {
    return cv.h() - 30;
}
} // namespace

// A trunk under a canopy, vines hanging from it, ferns at its foot.
void forest_pair(Canvas& cv, const Palette& p) {
    const int w = cv.w(), h = cv.h();
    const double post = slim_post(cv);
    const double foot = foot_line(cv);
    const Rgba bark{110, 74, 44, 255}, leaf = p.accent;
    cv.rect(0, 0, post, h, bark);
    for (int k = 0; k < 4; ++k)
        cv.rect(post * (0.2 + 0.2 * k), 0, post * (0.2 + 0.2 * k) + 1, h, shade(bark, 0.75));
    cv.rect(post - 2, 0, post, h, lighten(bark, 0.25));
    for (int k = 0; k < 14; ++k) {
        const double x = w * k / 13.0;
        cv.disc(std::min(x, w - 10.0), bracket(cv, x) - 6, 8 + 4 * (1 - x / w),
                k % 2 ? leaf : shade(leaf, 0.8));
    }
    for (int k = 0; k < 3; ++k) { // vines
        const double x = w * (0.3 + 0.25 * k), len = h * (0.18 + 0.12 * ((k + 1) % 3));
        for (int y = static_cast<int>(bracket(cv, x) - 4); y < bracket(cv, x) + len; ++y)
            cv.put(static_cast<int>(x + 2 * std::sin(y * 0.15)), y, shade(leaf, 0.6));
        for (double y = bracket(cv, x) + 8; y < bracket(cv, x) + len; y += 12)
            cv.ellipse(x + 2 * std::sin(y * 0.15) + 3, y, 3.5, 2, leaf);
    }
    for (int k = 0; k < 4; ++k)
        cv.ellipse(post + k * 8, foot + 14 - 3 * (k % 2), 12, 6, shade(leaf, 0.7 + 0.08 * k));
}

// A brass pipe, a stave curving along the top with its notes.
void music_pair(Canvas& cv, const Palette& p) {
    const int w = cv.w(), h = cv.h();
    const double post = slim_post(cv);
    const double foot = foot_line(cv);
    const Rgba brass{220, 170, 60, 255};
    cv.rect(0, 0, post, h, brass);
    cv.rect(post * 0.3, 0, post * 0.45, h, lighten(brass, 0.45));
    cv.rect(post - 2, 0, post, h, shade(brass, 0.7));
    for (int y = 30; y < h; y += 60)
        cv.rect(0, y, post + 2, y + 5, shade(brass, 0.8)); // the pipe's joints
    for (int x = 0; x < w; ++x)
        for (int line = 0; line < 5; ++line)
            cv.put(x, static_cast<int>(bracket(cv, x + 0.5) - 4 - line * 4), shade(p.land, 0.6));
    for (int k = 0; k < 4; ++k) {
        const double x = post + 14 + k * (w - post - 30) / 4.0;
        note(cv, x, bracket(cv, x) - 10 - 4 * (k % 3), 1.3, p.accent);
    }
    cv.ellipse(post + 10, foot + 12, 18, 10, shade(brass, 0.8)); // a drum at its foot
    cv.ellipse(post + 10, foot + 6, 18, 5, {240, 230, 210, 255});
}

// An ice pillar, a snowy ledge with icicles hanging from it.
void peaks_pair(Canvas& cv, const Palette& p) {
    const int w = cv.w(), h = cv.h();
    const double post = slim_post(cv);
    const double foot = foot_line(cv);
    const Rgba ice{170, 210, 240, 255}, rock = shade(p.land, 0.8);
    frame(cv, post, rock, lighten(rock, 0.3));
    cv.rect(0, 0, post, h, ice);
    cv.rect(post * 0.25, 0, post * 0.4, h, lighten(ice, 0.6));
    for (int x = 0; x < w; ++x) {
        const int b = static_cast<int>(bracket(cv, x + 0.5));
        for (int y = std::max(0, b - 6); y < b; ++y)
            cv.put(x, y, kWhite);
    }
    for (int k = 0; k < 9; ++k) {
        const double x = post + 6 + k * (w - post - 16) / 9.0;
        cv.triangle(x, bracket(cv, x) + 8 + 10 * ((k * 7) % 3), 3, bracket(cv, x) - 1,
                    lighten(ice, 0.3));
    }
    cv.ellipse(post, foot + 16, 28, 12, kWhite);
}

// A rock column, stalactites from the roof, crystals at its foot.
void cavern_pair(Canvas& cv, const Palette& p) {
    const int w = cv.w(), h = cv.h();
    const double post = slim_post(cv);
    const double foot = foot_line(cv);
    const Rgba rock = shade(p.land, 0.75);
    frame(cv, post, rock, lighten(rock, 0.25));
    for (int y = 18; y < h; y += 22)
        cv.rect(2, y, post - 4, y + 2, shade(rock, 0.7));
    for (int k = 0; k < 7; ++k) {
        const double x = post + 8 + k * (w - post - 18) / 7.0;
        cv.triangle(x, bracket(cv, x) + 10 + 8 * ((k * 5) % 3), 5, bracket(cv, x) - 1, rock);
    }
    crystal(cv, post + 10, foot + 28, 26, p.accent);
}

// A wall of toy blocks, bunting along the top.
void toybox_pair(Canvas& cv, const Palette& p) {
    const int w = cv.w(), h = cv.h();
    const double post = broad_post(cv);
    const double foot = foot_line(cv);
    const double size = post / 3;
    for (int b = 0; b * size < h; ++b)
        for (int col = 0; col < 3; ++col) {
            const Rgba c2 = kToys[(b * 2 + col * 3) % 5];
            const double x0 = col * size, y0 = b * size;
            cv.rect(x0, y0, x0 + size, y0 + size, shade(c2, 0.7)); // its edge
            cv.rect(x0, y0, x0 + size - 1, y0 + size - 1, c2);
            cv.rect(x0, y0, x0 + size - 1, y0 + 2, lighten(c2, 0.4));
            cv.rect(x0 + size * 0.3, y0 + size * 0.3, x0 + size * 0.7, y0 + size * 0.7,
                    lighten(c2, 0.55)); // a letter
        }
    cv.rect(post - 2, 0, post, h, shade(p.land, 0.5));
    for (int x = 0; x < w; ++x)
        cv.put(x, static_cast<int>(bracket(cv, x + 0.5)), shade(p.land, 0.5));
    for (int k = 0; k < 8; ++k) {
        const double x = post + 4 + k * (w - post - 14) / 8.0;
        cv.triangle(x + 4, bracket(cv, x + 4) + 12, 5, bracket(cv, x + 4), kToys[k % 5]);
    }
    ball(cv, post + 12, foot + 30, 12, 3);
}

// A candy-cane post, cream along the top with drips and cherries.
void sweets_pair(Canvas& cv, const Palette& p) {
    const int w = cv.w(), h = cv.h();
    const double post = broad_post(cv);
    const double foot = foot_line(cv);
    cv.rect(0, 0, post, h, kWhite);
    for (int y = -static_cast<int>(post); y < h; y += 16)
        cv.shape(0, y, post, y + post + 8, {220, 40, 70, 255},
                 [=](double x, double yy) { return yy - y >= x * 0.5 && yy - y < x * 0.5 + 7; });
    const Rgba cream{255, 245, 250, 255};
    for (int x = 0; x < w; ++x) {
        const int b = static_cast<int>(bracket(cv, x + 0.5));
        for (int y = 0; y < b; ++y)
            cv.put(x, y, cream);
    }
    for (int k = 0; k < 8; ++k) {
        const double x = post + 6 + k * (w - post - 14) / 8.0;
        cv.ellipse(x, bracket(cv, x), 3, 5 + 3 * (k % 2), cream);
        if (k % 3 == 1) cv.disc(x, bracket(cv, x) - 6, 3, p.accent);
    }
    cupcake(cv, post + 12, foot + 30, 1.2, {200, 120, 170, 255}, cream, p.accent);
}

// A frame of the world's stone with its stars.
void stone_pair(Canvas& cv, const Palette& p) {
    const int w = cv.w(), h = cv.h();
    const Rgba c = shade(p.land, 0.7);
    const double post = slim_post(cv);
    frame(cv, post, c, lighten(c, 0.3));
    for (int k = 0; k < 4; ++k)
        star(cv, post + 10 + k * (w - post - 20) / 4.0, h * 0.04 + 4, 5, p.accent);
}
} // namespace kv::backdrop
