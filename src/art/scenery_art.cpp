// The scenery: muted, no outline, standing on its origin row when that is low in the picture, so
// it reads as a thing of the background resting on the ground. The things with a shape of their
// own are in scenery_things.cpp.
#include <cmath>

#include "art/scenery_art.h"

#include "art/scenery_things.h"
#include "engine/art/family_shapes.h"

namespace kv::art {

namespace {

// Where and how a piece of scenery is painted: in the picture down to its origin row when that
// is in its lower half, muted, swaying with its frames.
SceneryThing scenery_of(const Image& img, const SpriteInfo& info, Rgba colour, int sub,
                        int frames) {
    const int w = img.width(), h = img.height();
    const double base = info.yorig >= h / 2 && info.yorig <= h ? info.yorig : h;
    const Box b{0, 0, static_cast<double>(w), base};
    const Box whole{0, 0, static_cast<double>(w),
                    static_cast<double>(h)}; // for those drawn about their middle
    const double sway = 0.08 * std::sin(2 * kPi * phase(sub, frames));
    return {b, whole, mute(colour, 0.45), sway, phase(sub, frames), sub, frames};
}

// A bush of three lobes, swaying.
void paint_bush(Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                int frames) {
    const SceneryThing t = scenery_of(img, info, colour, sub, frames);
    const double sway = t.sway;
    fill(
        img, t.b,
        [sway](double u, double v) {
            auto lobe = [](double x, double y, double cx, double cy, double r) {
                return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
            };
            return lobe(u, v, -0.45 + sway, 0.3, 0.55) || lobe(u, v, 0.45 + sway, 0.3, 0.55) ||
                   lobe(u, v, sway, -0.15, 0.65) || (v > 0.3 && std::fabs(u) < 0.9);
        },
        t.c, {}, false);
}

// A lumpy rock, darker at its foot.
void paint_rock(Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                int frames) {
    const SceneryThing t = scenery_of(img, info, colour, sub, frames);
    fill(
        img, t.b,
        [](double u, double v) {
            return v >= -0.4 + 0.3 * u * u - 0.15 * std::sin(u * 5) || v > 0.4;
        },
        t.c, {}, false);
    fill(
        img, t.b, [](double, double v) { return v > 0.55; }, shade(t.c, 0.85), {}, false);
}

// A mushroom, its cap swaying on a pale stalk.
void paint_mushroom(Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                    int frames) {
    const SceneryThing t = scenery_of(img, info, colour, sub, frames);
    const double sway = t.sway;
    fill(
        img, t.b, [](double u, double v) { return std::fabs(u) < 0.22 && v > -0.2; },
        lighten(t.c, 0.15), {}, false);
    fill(
        img, t.b,
        [sway](double u, double v) {
            const double x = u - sway;
            return v <= -0.1 && x * x + (v + 0.1) * (v + 0.1) / 0.81 <= 1;
        },
        t.c, {}, false);
}

// A flower on a dark stem, both swaying.
void paint_flower(Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                  int frames) {
    const SceneryThing t = scenery_of(img, info, colour, sub, frames);
    const double sway = t.sway;
    fill(
        img, t.b,
        [sway](double u, double v) { return std::fabs(u - sway * (1 - v) / 2) < 0.1 && v > -0.3; },
        shade(t.c, 0.85), {}, false);
    fill(
        img, t.b,
        [sway](double u, double v) {
            const double x = u - sway, y = v + 0.5, r = std::sqrt(x * x + y * y),
                         a = std::atan2(y, x);
            return r <= 0.3 + 0.25 * tri(a * 5 / (2 * kPi));
        },
        t.c, {}, false);
}

// A pair of wings, flapping.
void paint_wings(Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                 int frames) {
    const SceneryThing t = scenery_of(img, info, colour, sub, frames);
    const double flap = 0.6 + 0.4 * std::cos(2 * kPi * phase(sub, frames));
    fill(
        img, t.b,
        [flap](double u, double v) {
            const double x = std::fabs(u) - 0.45;
            return x * x / 0.25 + v * v / (0.7 * flap) <= 1 ||
                   (std::fabs(u) < 0.1 && std::fabs(v) < 0.6);
        },
        t.c, {}, false);
}

// A pillar with a base and a capital, fluted.
void paint_pillar(Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                  int frames) {
    const SceneryThing t = scenery_of(img, info, colour, sub, frames);
    fill(
        img, t.b, [](double u, double v) { return std::fabs(u) < 0.7 || v > 0.8 || v < -0.85; },
        t.c, {}, false);
    fill(
        img, t.b,
        [](double u, double) { return std::fabs(u + 0.3) < 0.08 || std::fabs(u - 0.3) < 0.08; },
        shade(t.c, 0.85), {}, false);
}

// A blob, swaying.
void paint_blob(Image& img, const SpriteInfo& info, const SpriteLook&, Rgba colour, int sub,
                int frames) {
    const SceneryThing t = scenery_of(img, info, colour, sub, frames);
    const double sway = t.sway;
    fill(
        img, t.b, [sway](double u, double v) { return (u - sway) * (u - sway) + v * v <= 1; }, t.c,
        {}, false);
}

constexpr ShapeRow kScenery[] = {
    {"bush", paint_bush},
    {"rock", paint_rock},
    {"mushroom", paint_mushroom},
    {"flower", paint_flower},
    {"wings", paint_wings},
    {"pillar", paint_pillar},
    {"blob", paint_blob},
    {"eyes", [](Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                int) { paint_eye_pair(img, colour, sub, false); }},
};

// A scenery thing with a shape of its own (scenery_things.h).
void paint_scenery_thing_look(Image& img, const SpriteInfo& info, const SpriteLook& look,
                              Rgba colour, int sub, int frames) {
    paint_scenery_thing(img, look.shape, scenery_of(img, info, colour, sub, frames));
}

const ShapeRegistration kSceneryShapes(Family::Scenery, kScenery);
const ShapeRegistration kSceneryThings(Family::Scenery, scenery_thing_known,
                                       paint_scenery_thing_look);

} // namespace

void paint_eye_pair(Image& img, Rgba colour, int sub, bool angry) {
    const double w = img.width(), h = img.height();
    const Rgba lid = angry ? colour : mute(colour, 0.45), rim = angry ? kInk : Rgba{};
    const Rgba white = angry ? Rgba{250, 240, 214, 255} : Rgba{226, 226, 220, 255};
    struct Eye {
        double cx, cy, rx, ry;
        bool shut;
        double inner; // +1 when the nose is to the right of the eye, -1 to its left
    };
    const Eye eyes[] = {{w * 0.25, h * 0.46, w * 0.19, h * 0.34, sub >= 1, 1},
                        {w * 0.77, h * 0.5, w * 0.23, h * 0.42, sub >= 2, -1}};
    for (const Eye& e : eyes) {
        const Box socket{e.cx - e.rx - 1, e.cy - e.ry - 1, 2 * e.rx + 2, 2 * e.ry + 2};
        fill(img, socket, disc, lid, rim, false);
        const Box ball{e.cx - e.rx + 1, e.cy - e.ry + 1, 2 * e.rx - 2, 2 * e.ry - 2};
        if (e.shut) { // a lid closed over it, its lash line curving down
            fill(
                img, ball,
                [](double u, double v) { return std::fabs(v - 0.3 * (1 - u * u)) < 0.14; }, kInk,
                {}, false);
            continue;
        }
        fill(img, ball, disc, white, {}, false);
        if (angry) { // a brow sloping down towards the nose, over the top of the eye
            const double in = e.inner;
            fill(
                img, socket,
                [in](double u, double v) { return disc(u, v) && v < -0.45 + 0.5 * u * in; }, lid,
                rim, false);
            fill(
                img, socket,
                [in](double u, double v) {
                    return std::fabs(v - (-0.45 + 0.5 * u * in)) < 0.12 && disc(u, v);
                },
                kInk, {}, false);
        }
    }
}

} // namespace kv::art
