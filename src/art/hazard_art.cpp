// The hazards: red, orange or black, with spikes, teeth or flames.
#include <algorithm>
#include <cmath>
#include <utility>

#include "art/scenery_art.h"
#include "engine/art/family_shapes.h"

namespace kv::art {

namespace {

// A pot bomb filling the picture: a round belly under a metal rim, a timer dial on the belly whose
// hand goes round with the frames, and a short fuse from the lid whose spark flickers.
void paint_pot_bomb(Image& img, Rgba colour, int sub, int frames) {
    const double w = img.width(), h = img.height(), p = phase(sub, frames);
    const Rgba metal{196, 204, 216, 255};
    // The fuse: a dark wick bending up to the right from the middle of the lid.
    fill(
        img, {w * 0.45, h * 0.04, w * 0.32, h * 0.26},
        [](double u, double v) {
            const double c = -0.9 * u + 0.25 * (1 - u * u); // the wick's curve, low on the left
            return std::fabs(v - c) <= 0.42;
        },
        {70, 56, 44, 255}, {}, false);
    fill(img, {w * 0.08, h * 0.28, w * 0.84, h * 0.7}, disc, colour, kInk);
    fill(img, {w * 0.28, h * 0.2, w * 0.44, h * 0.17}, kBoxBody, metal, shade(metal, 0.45));
    const double r = std::max(2.0, w * 0.19), cx = w * 0.5, cy = h * 0.64;
    fill(img, {cx - r, cy - r, 2 * r, 2 * r}, disc, {246, 240, 220, 255}, kInk, false);
    const double a = 2 * kPi * p; // the hand, from twelve o'clock round clockwise
    const double hx = std::sin(a), hy = -std::cos(a);
    fill(
        img, {cx - r, cy - r, 2 * r, 2 * r},
        [hx, hy](double u, double v) {
            const double t = std::clamp(u * hx + v * hy, 0.0, 0.75);
            const double du = u - t * hx, dv = v - t * hy;
            return du * du + dv * dv <= 0.06;
        },
        {200, 30, 30, 255}, {}, false);
    const double s = std::max(1.5, w * (sub % 2 ? 0.09 : 0.13)); // the spark, flickering
    fill(img, {w * 0.78 - s, h * 0.07 - s, 2 * s, 2 * s}, disc, {255, 200, 60, 255},
         {255, 110, 30, 255}, false);
}

// A body ringed with `spikes` spikes, each `depth` of its reach long, turning on by one spike
// through its frames, a darker core of `core` of its width in its middle.
void paint_spiked(Image& img, Rgba colour, int sub, int frames, int spikes, double depth,
                  double core) {
    const int w = img.width(), h = img.height();
    const double turn = phase(sub, frames) * 2 * kPi / spikes;
    fill(
        img, picture_box(img),
        [turn, spikes, depth](double u, double v) {
            const double r = std::sqrt(u * u + v * v), a = std::atan2(v, u) + turn;
            return r <= 1 - depth + depth * tri(a * spikes / (2 * kPi));
        },
        colour, kInk);
    fill(img, {w * (1 - core) / 2, h * 0.3, w * core, h * 0.4}, disc, shade(colour, 0.6), {},
         false);
}

// A ball of eight spikes turning through its frames.
void paint_spikeball(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                     int frames) {
    paint_spiked(img, colour, sub, frames, 8, 0.45, 0.4);
}

// A long roller ringed with short spikes, rolling round through its frames.
void paint_spikeroller(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                       int frames) {
    paint_spiked(img, colour, sub, frames, 18, 0.3, 0.7);
}

// The way a row of spikes points, away from its base.
enum class Facing { Up, Down, Left, Right };

// A row of teeth pointing away from their base, as many as fit eight pixels each. The teeth are
// at most twice as long as they are wide; a deeper picture is solid behind them, a block with its
// teeth on one side.
template <Facing F>
void paint_spikes(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                  int frames) {
    const int w = img.width(), h = img.height();
    const Box all = picture_box(img);
    const double p = phase(sub, frames);
    const bool along = F == Facing::Up || F == Facing::Down;
    const double base_len = along ? w : h, depth = along ? h : w;
    const int n = std::max(1, static_cast<int>(std::lround(base_len / 8.0)));
    const double tooth = std::min(1.0, 2 * base_len / n / depth); // of the depth
    fill(
        img, all,
        [n, tooth](double u, double v) {
            double across = 0, out = 0; // along the base 0..1, and away from it 0..1
            if (F == Facing::Up)
                across = (u + 1) / 2, out = (1 - v) / 2;
            else if (F == Facing::Down)
                across = (u + 1) / 2, out = (v + 1) / 2;
            else if (F == Facing::Left)
                across = (v + 1) / 2, out = (u + 1) / 2;
            else
                across = (v + 1) / 2, out = (1 - u) / 2;
            const double into = (out - (1 - tooth)) / tooth; // 0..1 over the teeth
            return out <= std::max(0.2 * tooth, 1 - tooth + 0.2 * tooth) ||
                   into <= tri(across * n + 0.5) * 0.98;
        },
        colour, kInk);
    if (frames > 1) { // a glint running along the teeth through the frames
        const double g = p;
        fill(
            img, all,
            [along, g](double u, double v) {
                const double t = along ? (u + 1) / 2 : (v + 1) / 2;
                return std::fabs(t - g) < 0.06;
            },
            with_alpha(kWhite, 0.45), {}, false);
    }
}

// A row of tall stakes side by side on a foot along the bottom edge, as many as fit eight pixels
// each: a straight steel shaft up to a long sharp point, the middle ones reaching the top and the
// outer ones a little lower, so that the row fills the picture from the ground up. The shafts
// are lit down their left side and edged in a pale light of their steel, so that the row shows as
// stakes on the darkest sky.
void paint_tall_spikes(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int, int) {
    const int n = std::max(1, static_cast<int>(std::lround(img.width() / 8.0)));
    const double point = 3.5 * img.width() / n / img.height(); // of the height
    auto stake = [n, point](double u, double v, double& side) {
        const double across = (u + 1) / 2 * n, up = (1 - v) / 2; // up: 0 at the foot, 1 top
        const int i = std::clamp(static_cast<int>(across), 0, n - 1);
        const double off = std::fabs(i + 0.5 - n / 2.0) / (n / 2.0); // 0 middle, <1 outer
        const double top = 1 - 0.12 * off;
        side = across - i; // 0 to 1 across its own stake
        const double half = 0.34 * std::clamp((top - up) / point, 0.0, 1.0); // narrower to its tip
        return up <= 0.06 || (up <= top && std::fabs(side - 0.5) <= half);
    };
    fill(
        img, picture_box(img),
        [&](double u, double v) {
            double side;
            return stake(u, v, side);
        },
        colour, pale_edge(colour));
    fill(
        img, picture_box(img),
        [&](double u, double v) { // the light down each shaft's left side
            double side;
            return stake(u, v, side) && (1 - v) / 2 > 0.06 && side > 0.3 && side < 0.42;
        },
        lighten(colour, 0.35));
}

// The top or the bottom half of a burst pot, painted from a whole one.
template <bool Top>
void paint_pot_half(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int, int) {
    const int w = img.width(), h = img.height();
    Image whole(w, 2 * h);
    paint_pot_bomb(whole, colour, 0, 1);
    const int from = Top ? 0 : h;
    for (int y = 0; y < h; ++y)
        std::copy_n(std::as_const(whole).row(from + y), w, img.row(y));
}

// A flame flickering from side to side, its yellow heart inside.
void paint_flame(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                 int frames) {
    const Box all = picture_box(img);
    const double p = phase(sub, frames);
    // Its flicker, off the beat of the frames so that no two frames in a row sway alike.
    const double flick = 0.12 * std::sin(2 * kPi * p + 0.46);
    auto flame = [flick](double scale) {
        return [flick, scale](double u, double v) {
            const double t = (v + 1) / 2; // 0 at the top, 1 at the base
            const double half =
                scale * (0.25 + 0.75 * std::sqrt(t)) *
                (t > 0.8 ? std::sqrt(std::max(0.0, 1 - (t - 0.8) / 0.2 * (t - 0.8) / 0.2)) : 1);
            const double wave = 0.15 * std::sin(t * 9 + flick * 20) * (1 - t);
            return t >= 1 - scale && std::fabs(u - wave - flick * (1 - t)) <= half;
        };
    };
    fill(img, all, flame(1.0), colour, shade(colour, 0.45));
    fill(img, all, flame(0.55), {255, 220, 60, 255}, {}, false);
}

// A round head whose toothed mouth opens and shuts through the frames.
void paint_jaw(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub, int frames) {
    const int w = img.width(), h = img.height();
    const Box all = picture_box(img);
    const double p = phase(sub, frames);
    fill(img, all, kDiscBody, colour, kInk);
    const Box mouth{w * 0.15, h * 0.38, w * 0.85, h * 0.34};
    const double open = 0.3 + 0.5 * tri(p);
    fill(
        img, mouth, [open](double u, double v) { return std::fabs(v) <= open && u > -1; },
        {60, 0, 10, 255}, {}, false);
    fill(
        img, mouth,
        [open](double u, double v) {
            const double t = tri((u + 1) * 3);
            return (v < 0 && v + 1 < t * (1 - open) + 0.15) ||
                   (v > 0 && 1 - v < t * (1 - open) + 0.15);
        },
        kWhite, {}, false);
    paint_eye(img, w * 0.35, h * 0.22, std::max(1.5, std::min(w, h) * 0.1), sub);
}

void paint_yinyang(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int, int) {
    const int w = img.width(), h = img.height();
    const Box all = picture_box(img);
    // A yin-yang in the colour and a pale one, its two lobes round the points where the kind
    // draws its pupils (11, 18 and 21, 10 of its 32 by 32 picture); a white eye on each, wide
    // enough for the pupil to roll about in it.
    const double ax = 11.0 / 32 * 2 - 1, ay = 18.0 / 32 * 2 - 1, bx = 21.0 / 32 * 2 - 1,
                 by = 10.0 / 32 * 2 - 1;
    const double mx = (ax + bx) / 2, my = (ay + by) / 2,
                 r2 = ((bx - ax) * (bx - ax) + (by - ay) * (by - ay)) / 4;
    fill(img, all, kDiscBody, {236, 230, 218, 255}, kInk);
    fill(
        img, all,
        [=](double u, double v) {
            if (u * u + v * v > 0.86) return false; // the rim stays
            const auto in = [&](double cx, double cy) {
                return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r2;
            };
            const bool side = (u - mx) * (ay - by) - (v - my) * (ax - bx) > 0;
            return in(bx, by) || (side && !in(ax, ay));
        },
        colour, {}, false);
    const double eye = std::max(2.0, w * 0.16);
    for (auto [ex, ey] : {std::pair{ax, ay}, std::pair{bx, by}})
        fill(img, {(ex + 1) * w / 2 - eye, (ey + 1) * h / 2 - eye, 2 * eye, 2 * eye}, disc, kWhite,
             kInk, false);
}

// A drop, round below and pointed on top.
void paint_drop(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int, int) {
    const Box all = picture_box(img);
    fill(
        img, all,
        [](double u, double v) { // round below, pointed on top
            if (u * u / 0.81 + (v - 0.35) * (v - 0.35) / 0.42 <= 1) return true;
            return v < 0.35 && std::fabs(u) <= 0.9 * (v + 1) / 1.35;
        },
        colour, kInk);
}

// A zigzag of lightning across the picture.
void paint_bolt(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                int frames) {
    const double p = phase(sub, frames);
    fill(
        img, picture_box(img),
        [p](double u, double v) {
            return std::fabs(v - 1.4 * (tri((u + 1) * 1.5 + p) - 0.5)) < 0.42;
        },
        colour, shade(colour, 0.3));
}

constexpr ShapeRow kHazards[] = {
    {"spikeball", paint_spikeball},
    {"spikeroller", paint_spikeroller},
    {"spikes_up", paint_spikes<Facing::Up>},
    {"spikes_down", paint_spikes<Facing::Down>},
    {"spikes_left", paint_spikes<Facing::Left>},
    {"spikes_right", paint_spikes<Facing::Right>},
    {"spikes_tall", paint_tall_spikes},
    {"flame", paint_flame},
    {"jaw", paint_jaw},
    {"drop", paint_drop},
    {"bolt", paint_bolt},
    {"eyes", [](Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                int) { paint_eye_pair(img, colour, sub, true); }},
    {"pot", [](Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
               int frames) { paint_pot_bomb(img, colour, sub, frames); }},
    {"pot_top", paint_pot_half<true>},
    {"pot_bottom", paint_pot_half<false>},
    {"yinyang", paint_yinyang},
};

const ShapeRegistration kHazardShapes(Family::Hazard, kHazards);

} // namespace

} // namespace kv::art
