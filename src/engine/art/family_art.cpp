#include "engine/art/family_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "engine/art/backdrop_art.h"
#include "engine/art/family_things.h"
#include "engine/art/paint.h"
#include "engine/art/scenery_things.h"
#include "engine/readers/table_file.h"

namespace kv {

namespace {

using namespace art;

struct FamilyInfo {
    Family family;
    const char* name;
    std::vector<std::string> shapes; // the shapes (or materials) the family knows
    Rgba colour;                     // its colour when a row gives none
};

const std::vector<FamilyInfo>& families() {
    static const std::vector<FamilyInfo> table = {
        {Family::Enemy,
         "enemy",
         {"ellipse", "box", "diamond", "capsule", "flyer", "cloak", "washer", "inflames",
          "spiderleg", "plum"},
         {224, 96, 48, 255}},
        {Family::Boss,
         "boss",
         {"ellipse", "box", "diamond", "capsule", "flyer", "cloak", "washer", "inflames",
          "spiderleg", "plum"},
         {200, 40, 60, 255}},
        {Family::Hazard,
         "hazard",
         {"spikeball", "spikes_up", "spikes_down", "spikes_left", "spikes_right", "flame", "jaw",
          "drop", "bolt", "eyes", "pot", "pot_top", "pot_bottom", "yinyang", "paintblob"},
         {220, 30, 30, 255}},
        {Family::Pickup,
         "pickup",
         {"coin", "gem", "star", "heart", "key", "gift", "medal", "bell", "orb", "fist", "arrow"},
         {255, 210, 60, 255}},
        {Family::Sparkle, "sparkle", {"ring", "star", "burst"}, {255, 250, 200, 255}},
        {Family::Platform,
         "platform",
         {"wood", "stone", "leaf", "cloud", "ice", "toy", "candy", "metal", "pen", "eraser",
          "chocoball", "splat"},
         {140, 90, 45, 255}},
        {Family::Device,
         "device",
         {"cage", "door", "post", "lever", "spring", "sign", "panel", "slider", "hoop", "totem",
          "plate", "bulb", "machine", "fuses", "cabinet", "console", "cradle"},
         {124, 140, 168, 255}},
        {Family::Scenery,
         "scenery",
         {"bush",       "rock",      "mushroom",       "flower",      "wings",     "pillar",
          "blob",       "eyes",      "crystal",        "pot",         "cupcake",   "drum",
          "ball",       "house",     "cane",           "pole",        "pencil",    "heap",
          "twist",      "bars",      "spintop",        "blocks",      "rocket",    "pawn",
          "rook",       "candle",    "utensils",       "pylon",       "mast",      "pipe",
          "skittle",    "puddle",    "splat",          "cairn",       "embers",    "lamp",
          "lifebuoy",   "shells",    "waves",          "planet",      "kite",      "blower",
          "glow",       "lightbulb", "torch",          "violin",      "roundcake", "eraser",
          "rope",       "water",     "barpiece",       "chunk",       "remains",   "notes",
          "bubbles",    "links",     "stones",         "statue",      "toypillar", "pins",
          "musicplant", "lollipop",  "fountain",       "balloons",    "cakeslice", "pinwheel",
          "roadsign",   "starwand",  "icecream",       "stalagmite",  "paperfold", "crate",
          "curtain",    "pine",      "tophat",         "crystalball", "mousehole", "umbrella",
          "sandcastle", "horn",      "speaker",        "sponge",      "scribble",  "toytree",
          "basalt",     "sketch",    "gate",           "obelisk",     "leaf",      "saucerwreck",
          "spool",      "figure",    "window",         "brushplant",  "eightball", "sandpile",
          "ropepiece",  "clawrock",  "crackedboulder", "shedshell",   "railpost",  "thorns"},
         {110, 130, 100, 255}},
        {Family::Backdrop, "backdrop", {"world"}, {90, 140, 110, 255}},
    };
    return table;
}

const FamilyInfo& info_of(Family f) {
    for (const auto& fi : families())
        if (fi.family == f) return fi;
    return families().front();
}

std::vector<SpriteLook>& looks_table() {
    static std::vector<SpriteLook> table;
    return table;
}

// The basic body shapes; "flyer" is a round body with a wing each side, "cloak" a hooded head
// over a cloak flaring out to the ground.
constexpr auto kBoxBody = [](double u, double v) {
    const double r = 0.45, cu = std::clamp(u, -1 + r, 1 - r), cv = std::clamp(v, -1 + r, 1 - r);
    return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
};
constexpr auto kDiamondBody = [](double u, double v) { return std::fabs(u) + std::fabs(v) <= 1; };
constexpr auto kCapsuleBody = [](double u, double v) {
    const double cv = std::clamp(v, -0.4, 0.4);
    return u * u / 0.64 + (v - cv) * (v - cv) / 0.36 <= 1;
};
constexpr auto kFlyerBody = [](double u, double v) {
    const bool body = u * u / 0.36 + v * v / 0.64 <= 1;
    const double wu = std::fabs(u) - 0.62, wv = v + 0.35;
    return body || (wu * wu / 0.14 + wv * wv / 0.2 <= 1);
};
constexpr auto kCloakBody = [](double u, double v) {
    const double hv = v + 0.45;
    return u * u + hv * hv <= 0.3 || (v > -0.5 && std::fabs(u) <= 0.35 + 0.65 * (v + 0.5) / 1.5);
};
constexpr auto kDiscBody = [](double u, double v) { return disc(u, v); };

// Calls f with the body shape of that name (a disc for any other), each its own type, so that
// a creature's many frames call the test straight for each pixel.
template <class F> void with_body_shape(const std::string& s, F&& f) {
    if (s == "box")
        f(kBoxBody);
    else if (s == "diamond")
        f(kDiamondBody);
    else if (s == "capsule")
        f(kCapsuleBody);
    else if (s == "flyer")
        f(kFlyerBody);
    else if (s == "cloak")
        f(kCloakBody);
    else
        f(kDiscBody);
}

// An eye looking right (the way a sprite faces unflipped); a flipped draw turns it.
void paint_eye(Image& img, double cx, double cy, double r, int sub) {
    const bool blink = sub % 8 == 7; // now and then a closed eye, so the frames differ
    if (blink) {
        fill(
            img, {cx - r, cy - r * 0.25, 2 * r, r * 0.5}, [](double, double) { return true; }, kInk,
            {}, false);
        return;
    }
    fill(img, {cx - r, cy - r, 2 * r, 2 * r}, disc, kWhite, kInk, false);
    const double pr = std::max(0.8, r * 0.5);
    fill(img, {cx + r * 0.35 - pr, cy - pr, 2 * pr, 2 * pr}, disc, kInk, {}, false);
}

// Eyes and, for a boss, a frown and teeth on a head or body filling `b`, eyes in its upper part
// towards the front (right). A visor takes the place of the eyes (a robot's), one eye that of two.
void paint_face_in(Image& img, Box b, bool boss, int sub, Features features) {
    const double r = std::max(1.5, std::min(b.w, b.h) * (boss ? 0.11 : 0.14));
    const double ey = b.y + b.h * 0.36, ex = b.x + b.w * 0.5 + r * 0.3;
    if (has(features, Feature::Visor)) {
        const Box band{b.x + b.w * 0.3, ey - r * 1.1, b.w * 0.68, r * 2.2};
        fill(img, band, kBoxBody, {30, 30, 40, 255}, kInk, false);
        fill(
            img, {band.x + band.w * 0.15, ey - r * 0.35, band.w * 0.8, r * 0.7},
            [](double, double) { return true; },
            boss ? Rgba{255, 60, 40, 255} : Rgba{90, 240, 255, 255}, {}, false);
    } else if (has(features, Feature::OneEye)) {
        paint_eye(img, ex + r * 1.1, ey, r * 1.6, sub);
    } else {
        paint_eye(img, ex, ey, r, sub);
        paint_eye(img, ex + r * 2.2, ey, r, sub);
    }
    if (!boss) return;
    if (!has(features, Feature::Visor))
        for (double bx : {ex, ex + r * 2.2}) {
            fill(
                img, {bx - r * 1.2, ey - r * 2.1, r * 2.4, r * 0.9},
                [bx, ex](double u, double v) {
                    return std::fabs(v - (bx <= ex ? u : -u) * 0.6) < 0.5;
                },
                kInk, {}, false);
        }
    const Box mouth{b.x + b.w * 0.3, b.y + b.h * 0.6, b.w * 0.55, b.h * 0.18};
    fill(
        img, mouth, [](double u, double v) { return u * u + v * v * 0.5 <= 1; }, {90, 10, 20, 255},
        kInk, false);
    fill(
        img, mouth, [](double u, double v) { return v < -0.1 && (v + 1) / 0.9 < tri((u + 1) * 3); },
        kWhite, {}, false);
}

// A creature: its features behind, its body in the room they leave, squashing a little on its
// base through the animation, the features on it, its face, and those in front.
void paint_creature(Image& img, const SpriteLook& look, Rgba colour, int sub, int frames,
                    bool boss) {
    const int w = img.width(), h = img.height();
    const PaintBox frame{0, 0, static_cast<double>(w), static_cast<double>(h)};
    PaintBox room = body_room(frame, look.features);
    const double squash = 1 - 0.1 * tri(phase(sub, frames));
    room.y += room.h * (1 - squash);
    room.h *= squash;
    const Box body{room.x, room.y, room.w, room.h};
    paint_features_behind(img, frame, room, look.features, colour, sub, frames);
    with_body_shape(look.shape, [&](const auto& shape) {
        fill(img, body, shape, colour, shade(colour, 0.25));
    });
    paint_features_on(img, frame, room, look.features, colour, sub);
    paint_face_in(img, body, boss, sub, look.features);
    paint_features_front(img, frame, room, look.features, colour);
}

// A pair of eyes set in the scenery, the pupils left out (the kind draws its own, following the
// hero): frame 0 both open, frame 1 the left one shut, any later frame both shut, a blink. The
// eyes sit where the kinds aim their pupils, a quarter and three quarters across, the right one
// larger. An angry pair (a hazard's) frowns under heavy brows and has a dark rim.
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

void paint_hazard(Image& img, const SpriteLook& look, Rgba colour, int sub, int frames) {
    const int w = img.width(), h = img.height();
    const Box all{0, 0, static_cast<double>(w), static_cast<double>(h)};
    const Rgba rim = shade(colour, 0.3);
    const std::string& s = look.shape;
    const double p = phase(sub, frames);
    if (s == "spikeball") {
        const double turn = p * 2 * kPi / 8;
        fill(
            img, all,
            [turn](double u, double v) {
                const double r = std::sqrt(u * u + v * v), a = std::atan2(v, u) + turn;
                return r <= 0.55 + 0.45 * tri(a * 8 / (2 * kPi));
            },
            colour, kInk);
        fill(img, {w * 0.3, h * 0.3, w * 0.4, h * 0.4}, disc, shade(colour, 0.6), {}, false);
        return;
    }
    if (s.rfind("spikes_", 0) == 0) {
        // A row of teeth pointing away from their base, as many as fit eight pixels each.
        // The teeth are at most twice as long as they are wide; a deeper picture is solid behind
        // them, a block with its teeth on one side.
        const bool along = s == "spikes_up" || s == "spikes_down";
        const double base_len = along ? w : h, depth = along ? h : w;
        const int n = std::max(1, static_cast<int>(std::lround(base_len / 8.0)));
        const double tooth = std::min(1.0, 2 * base_len / n / depth); // of the depth
        fill(
            img, all,
            [s, n, tooth](double u, double v) {
                double across = 0, out = 0; // along the base 0..1, and away from it 0..1
                if (s == "spikes_up")
                    across = (u + 1) / 2, out = (1 - v) / 2;
                else if (s == "spikes_down")
                    across = (u + 1) / 2, out = (v + 1) / 2;
                else if (s == "spikes_left")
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
                [s, g](double u, double v) {
                    const double t =
                        (s == "spikes_up" || s == "spikes_down") ? (u + 1) / 2 : (v + 1) / 2;
                    return std::fabs(t - g) < 0.06;
                },
                with_alpha(kWhite, 0.45), {}, false);
        }
        return;
    }
    if (s == "flame") {
        const double flick = 0.12 * std::sin(2 * kPi * p);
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
        return;
    }
    if (s == "eyes") {
        paint_eye_pair(img, colour, sub, true);
        return;
    }
    if (s == "pot") {
        paint_pot_bomb(img, colour, sub, frames);
        return;
    }
    if (s == "pot_top" || s == "pot_bottom") { // a half of a burst pot, painted from a whole one
        Image whole(w, 2 * h);
        paint_pot_bomb(whole, colour, 0, 1);
        const int from = s == "pot_top" ? 0 : h;
        for (int y = 0; y < h; ++y)
            std::copy_n(std::as_const(whole).row(from + y), w, img.row(y));
        return;
    }
    if (s == "jaw") {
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
        return;
    }
    if (s == "yinyang") {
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
            fill(img, {(ex + 1) * w / 2 - eye, (ey + 1) * h / 2 - eye, 2 * eye, 2 * eye}, disc,
                 kWhite, kInk, false);
        return;
    }
    if (s == "drop") {
        fill(
            img, all,
            [](double u, double v) { // round below, pointed on top
                if (u * u / 0.81 + (v - 0.35) * (v - 0.35) / 0.42 <= 1) return true;
                return v < 0.35 && std::fabs(u) <= 0.9 * (v + 1) / 1.35;
            },
            colour, kInk);
        return;
    }
    // "bolt": a zigzag of lightning across the picture.
    fill(
        img, all,
        [p](double u, double v) {
            return std::fabs(v - 1.4 * (tri((u + 1) * 1.5 + p) - 0.5)) < 0.42;
        },
        colour, rim);
}

// The pick-up shapes, each of its own.
Inside pickup_shape(const std::string& s, double spin) {
    if (s == "coin")
        return [spin](double u, double v) { return (u / spin) * (u / spin) + v * v <= 1; };
    if (s == "gem")
        return [](double u, double v) {
            return v < -0.3 ? std::fabs(u) <= 0.7 + (v + 1) * 0.43 && v > -0.8
                            : std::fabs(u) <= (1 - v) / 1.3 * 1.0;
        };
    if (s == "star")
        return [](double u, double v) {
            const double r = std::sqrt(u * u + v * v), a = std::atan2(u, -v);
            return r <= 0.45 + 0.55 * std::pow(tri(a * 5 / (2 * kPi) + 0.5), 2.2);
        };
    if (s == "heart")
        return [](double u, double v) {
            const double x = u * 1.2, y = -v * 1.2 + 0.25;
            const double q = x * x + y * y - 1;
            return q * q * q - x * x * y * y * y <= 0;
        };
    if (s == "key")
        return [](double u, double v) {
            const double ring = u * u + (v + 0.6) * (v + 0.6);
            const bool bow = ring <= 0.16 && ring >= 0.03;
            const bool shaft = std::fabs(u) <= 0.14 && v >= -0.25 && v <= 1;
            const bool bit =
                u >= 0 && u <= 0.5 && ((v >= 0.45 && v <= 0.6) || (v >= 0.78 && v <= 0.95));
            return bow || shaft || bit;
        };
    if (s == "gift")
        return [](double u, double v) { return std::fabs(u) <= 0.9 && v >= -0.55 && v <= 0.95; };
    if (s == "medal")
        return [](double u, double v) {
            return std::max(std::fabs(u) * 0.87 + std::fabs(v) * 0.5, std::fabs(v)) <= 0.95;
        };
    if (s == "bell")
        return [](double u, double v) {
            const double t = (v + 1) / 2;
            return (t > 0.1 && t < 0.85 && std::fabs(u) <= 0.35 + 0.55 * t * t) ||
                   (t >= 0.85 && std::fabs(u) <= 0.2);
        };
    if (s == "fist")
        return [](double u, double v) {
            const double r = 0.35, cu = std::clamp(u, -1 + r, 1 - r),
                         cv = std::clamp(v, -0.7 + r, 1 - r);
            return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
        };
    if (s == "arrow")
        return [](double u, double v) {
            return (u < 0.1 && u > -0.95 && std::fabs(v) <= 0.35) ||
                   (u >= 0.1 && std::fabs(v) <= (1 - u) / 0.9);
        };
    return disc; // "orb"
}

void paint_pickup(Image& img, const SpriteLook& look, Rgba colour, int sub, int frames) {
    const int w = img.width(), h = img.height();
    const Box all{0.5, 0.5, w - 1.0, h - 1.0};
    const double p = phase(sub, frames);
    const double spin =
        look.shape == "coin" ? 0.55 + 0.45 * std::fabs(std::cos(kPi * p)) : 1; // turning
    fill(img, all, pickup_shape(look.shape, spin), colour, shade(colour, 0.5));
    const std::string& s = look.shape;
    if (s == "coin") { // a ring struck into the face
        fill(
            img, {w * 0.25, h * 0.25, w * 0.5, h * 0.5},
            [spin](double u, double v) {
                const double r = (u / spin) * (u / spin) + v * v;
                return r <= 1 && r >= 0.5;
            },
            shade(colour, 0.75), {}, false);
    } else if (s == "gift") { // a ribbon across and a bow
        fill(
            img, all,
            [](double u, double v) {
                return (std::fabs(u) <= 0.15 && v >= -0.55) ||
                       (std::fabs(v - 0.2) <= 0.13 && std::fabs(u) <= 0.9);
            },
            {230, 40, 80, 255}, {}, false);
        fill(
            img, {w * 0.25, 0.5, w * 0.5, h * 0.3},
            [](double u, double v) { return u * u + v * v <= 1 && std::fabs(u) > 0.15; },
            {230, 40, 80, 255}, {}, false);
    } else if (s == "orb") {
        fill(img, {w * 0.15, h * 0.15, w * 0.7, h * 0.7}, disc, lighten(colour, 0.35), {}, false);
    } else if (s == "fist") {
        for (int k = 1; k < 4; ++k)
            fill(
                img, all,
                [k](double u, double v) {
                    return v < -0.1 && std::fabs(u - (-1 + k * 0.5)) < 0.08;
                },
                shade(colour, 0.55), {}, false);
    }
    // The shine: a bright spot up on the left, and a twinkle that comes and goes with the frames.
    const double sr = std::max(1.0, std::min(w, h) * 0.12);
    fill(img, {w * 0.28 - sr, h * 0.28 - sr, 2 * sr, 2 * sr}, disc, kWhite, {}, false);
    if (frames > 1 && sub % 2 == 0) {
        const double tx = w * (0.7 + 0.1 * std::sin(2 * kPi * p)), ty = h * 0.25,
                     tr = std::max(2.0, std::min(w, h) * 0.22);
        fill(
            img, {tx - tr, ty - tr, 2 * tr, 2 * tr},
            [](double u, double v) {
                return std::fabs(u) * std::fabs(v) < 0.02 && std::fabs(u) + std::fabs(v) < 1;
            },
            kWhite, {}, false);
    }
}

// Sparkles and pick-up effects: rings and thin stars, smaller than a pick-up, growing and fading
// through their frames, with no outline and no shine.
void paint_sparkle(Image& img, const SpriteLook& look, Rgba colour, int sub, int frames) {
    const int w = img.width(), h = img.height();
    const double p = phase(sub, frames);
    const double size = 0.35 + 0.35 * p; // of the picture
    const Box b{w * (1 - size) / 2, h * (1 - size) / 2, w * size, h * size};
    if (look.shape == "burst") {
        // A thin ring that opens out and is gone in a moment, half see-through from its first
        // frame: bursts play over the HUD too, which must stay readable under them.
        const double open = 0.45 + 0.55 * p;
        const Box rb{w * (1 - open) / 2, h * (1 - open) / 2, w * open, h * open};
        const double thick = std::max(0.1, 1.6 / std::max(1.0, std::min(rb.w, rb.h) / 2));
        fill(
            img, rb,
            [thick](double u, double v) {
                const double r = std::sqrt(u * u + v * v);
                return r <= 1 && r >= 1 - thick;
            },
            with_alpha(colour, 0.6 * (1 - p) * (1 - p)), {}, false);
        return;
    }
    const Rgba c = with_alpha(colour, 1 - 0.75 * p);
    if (look.shape == "ring") {
        const double thick = std::max(0.2, 2.2 / std::max(1.0, std::min(b.w, b.h)));
        fill(
            img, b,
            [thick](double u, double v) {
                const double r = u * u + v * v;
                return r <= 1 && r >= (1 - thick) * (1 - thick);
            },
            c, {}, false);
        return;
    }
    const double thin = std::max(0.12, 1.0 / std::max(1.0, std::min(b.w, b.h)));
    fill(
        img, b,
        [thin](double u, double v) {
            return std::fabs(u) * std::fabs(v) < thin * 0.5 && std::fabs(u) + std::fabs(v) <= 1;
        },
        c, {}, false);
}

// Platforms: the material from the mask's top row down, so the standing edge is where the hero
// stands, with a bright band along it.
void paint_platform(Image& img, const SpriteInfo& info, const SpriteLook& look, int sub) {
    const int w = img.width(), h = img.height();
    const std::string& m = look.shape;
    struct Material {
        const char* name;
        Rgba body, top;
    };
    static const Material materials[] = {
        {"wood", {140, 90, 45, 255}, {196, 140, 80, 255}},
        {"stone", {128, 128, 140, 255}, {186, 186, 196, 255}},
        {"leaf", {46, 140, 60, 255}, {130, 220, 90, 255}},
        {"cloud", {226, 232, 246, 255}, {255, 255, 255, 255}},
        {"ice", {150, 210, 240, 255}, {230, 250, 255, 255}},
        {"toy", {60, 120, 230, 255}, {250, 210, 60, 255}},
        {"candy", {240, 120, 170, 255}, {255, 236, 246, 255}},
        {"metal", {110, 116, 130, 255}, {200, 206, 220, 255}},
        {"pen", {60, 120, 230, 255}, {250, 210, 60, 255}},
    };
    Material mat = materials[0];
    for (const auto& x : materials)
        if (m == x.name) mat = x;
    if (!look.own_colour) mat.body = look.colour;
    const int top = std::clamp(info.bbox_top, 0, h - 1),
              bottom = std::clamp(std::max(info.bbox_bottom, top), 0, h - 1);
    const Box b{0, static_cast<double>(top), static_cast<double>(w),
                static_cast<double>(bottom - top + 1)};
    const double bh = b.h;
    const Rgba rim = shade(mat.body, 0.4);
    if (m == "cloud") { // puffy: bumps along the top
        const int n = std::max(1, w / 12);
        fill(
            img, b,
            [n](double u, double v) {
                const double t = (u + 1) / 2 * n,
                             x = 2 * (t - std::floor(t)) - 1; // -1..1 across each bump
                return v >= -0.2 || (v + 1) / 0.8 >= 1 - std::sqrt(std::max(0.0, 1 - x * x));
            },
            mat.body, shade(mat.body, 0.7));
        return;
    }
    if (m == "pen") { // a giant pen: the cap is what the hero stands on, the barrel hangs below to
                      // the nib
        const double below = h - (bottom + 1.0),
                     cone = 0.3; // the barrel's last part narrows to the nib
        const Box barrel{w * 0.2, bottom + 1.0, w * 0.6, below};
        fill(
            img, barrel,
            [cone](double u, double v) {
                const double t = (v + 1) / 2;
                return t < 1 - cone || std::fabs(u) <= (1 - t) / cone;
            },
            shade(mat.body, 0.85), rim);
        const Box nib{barrel.x, bottom + 1.0 + below * (1 - cone / 2), barrel.w, below * cone / 2};
        fill(
            img, nib, [](double u, double v) { return std::fabs(u) <= (1 - v) / 2; },
            {40, 36, 48, 255}, {}, false);
    }
    if (m == "leaf") {
        fill(
            img, b, [](double u, double v) { return u * u + v * v * 0.35 <= 1 && v >= -1; },
            mat.body, rim);
    } else {
        fill(
            img, b, [](double, double) { return true; }, mat.body, rim);
    }
    // The material's marks.
    auto mark = [&](const Inside& in, Rgba c) {
        fill(img, {1, top + 1.0, w - 2.0, bh - 2}, in, c, {}, false);
    };
    const double shift = sub * 0.1;
    if (m == "wood") {
        mark(
            [bh](double, double v) {
                return std::fabs(std::fmod((v + 1) * bh / 2 + 40, 5.0) - 2.5) < 0.5;
            },
            shade(mat.body, 0.75));
        mark(
            [w, shift](double u, double) {
                return std::fabs(std::fmod((u + 1) * w / 2 + 8 + shift * 16, 16.0) - 8) > 7.4;
            },
            shade(mat.body, 0.6));
    } else if (m == "stone") {
        mark(
            [w, bh](double u, double v) {
                const double y = (v + 1) * bh / 2,
                             x = (u + 1) * w / 2 + (static_cast<int>(y / 8) % 2) * 6;
                return std::fmod(y, 8.0) < 1 || std::fmod(x, 12.0) < 1;
            },
            shade(mat.body, 0.7));
    } else if (m == "ice") {
        mark(
            [w, bh](double u, double v) {
                return std::fabs(std::fmod((u + 1) * w / 2 + (v + 1) * bh / 2, 10.0) - 5) < 0.7;
            },
            lighten(mat.body, 0.5));
    } else if (m == "candy") {
        mark(
            [w, bh](double u, double v) {
                return std::fmod((u + 1) * w / 2 - (v + 1) * bh / 2 + 100, 10.0) < 4;
            },
            lighten(mat.body, 0.6));
    } else if (m == "toy") { // studs along the top
        const int n = std::max(1, w / 10);
        fill(
            img, {0, static_cast<double>(top), static_cast<double>(w), std::min(4.0, bh)},
            [n](double u, double) { return tri((u + 1) / 2 * n) > 0.45; }, mat.top,
            shade(mat.top, 0.6), false);
    } else if (m == "metal") {
        mark(
            [w, bh](double u, double v) {
                const double x = std::fmod((u + 1) * w / 2, 12.0) - 6,
                             y = (v + 1) * bh / 2 - bh / 2;
                return x * x + y * y < 2;
            },
            lighten(mat.body, 0.5));
    }
    // The standing edge: a bright band two pixels deep along the top, dark below it.
    const double band = std::min(3.0, std::max(1.0, bh / 4));
    fill(
        img, {0, static_cast<double>(top), static_cast<double>(w), band},
        [](double, double) { return true; }, mat.top, {}, false);
}

// Devices and furniture: metal or paint, their state by frame (frame 0 closed or off, the last
// open or on).
void paint_device(Image& img, const SpriteLook& look, Rgba colour, int sub, int frames) {
    const int w = img.width(), h = img.height();
    const Box all{0, 0, static_cast<double>(w), static_cast<double>(h)};
    const Rgba rim = shade(colour, 0.35), light = lighten(colour, 0.45);
    const double p = frames > 1 ? static_cast<double>(sub) / (frames - 1) : 0; // 0 closed .. 1 open
    const std::string& s = look.shape;
    const Rgba on{90, 230, 90, 255}, off{200, 50, 40, 255};
    if (s == "cage") {
        fill(
            img, all, [](double, double v) { return v < -0.8 || v > 0.8; }, colour,
            rim); // top and floor
        const double open = p;
        fill(
            img, all,
            [open](double u, double v) {
                return v >= -0.8 && v <= 0.8 - 1.6 * open &&
                       std::fabs(std::fmod((u + 1) * 3, 1.0) - 0.5) > 0.35;
            },
            light, rim);
        return;
    }
    if (s == "door") {
        fill(
            img, all, [](double u, double v) { return std::fabs(u) > 0.75 || v < -0.85; }, colour,
            rim); // the frame
        fill(
            img, all, [](double u, double v) { return std::fabs(u) <= 0.75 && v >= -0.85; },
            {20, 16, 30, 255}, {}, false);
        const double panel = 1.5 * (1 - p); // the panel swings aside as the door opens
        fill(
            img, all,
            [panel](double u, double v) { return u >= -0.75 && u <= -0.75 + panel && v >= -0.85; },
            light, rim);
        if (panel > 0.4)
            fill(
                img, all,
                [panel](double u, double v) {
                    const double x = u - (-0.75 + panel * 0.8), y = v - 0.1;
                    return x * x + y * y < 0.012;
                },
                kInk, {}, false);
        return;
    }
    if (s == "post") { // a checkpoint: a pole with a flag, down and grey while off, up and bright
                       // once on
        fill(
            img, all,
            [](double u, double v) {
                return std::fabs(u + 0.5) < 0.12 || (v > 0.85 && std::fabs(u + 0.5) < 0.4);
            },
            colour, rim);
        const bool lit = sub > 0;
        const double fy = lit ? -0.95 : 0.1;
        fill(img, all,
             [fy](double u, double v) {
                 return u > -0.38 && v >= fy && v <= fy + 0.6 * (1 - (u + 0.38) / 1.38);
             },
             lit ? on : Rgba{150, 150, 150, 255}, {40, 40, 40, 255});
        return;
    }
    if (s == "lever") {
        fill(
            img, {0, h * 0.7, static_cast<double>(w), h * 0.3}, [](double, double) { return true; },
            colour, rim);
        const double a = (-0.7 + 1.4 * p); // the stick's lean, left when off, right when on
        fill(
            img, {0, 0, static_cast<double>(w), h * 0.75},
            [a](double u, double v) {
                const double t = (1 - v) / 2; // 0 at the base .. 1 at the tip
                return std::fabs(u - a * t) < 0.12 && t <= 0.95;
            },
            light, rim);
        fill(img, {w * (0.5 + a * 0.45) - w * 0.14, 0, w * 0.28, w * 0.28}, disc,
             p > 0.5 ? on : off, kInk);
        return;
    }
    if (s == "spring") {
        const double squeeze =
            0.5 * tri(p * 0.5 + 0.5 * (frames > 1)); // pressed in the middle frames
        const double top = -1 + squeeze * 1.2;
        fill(
            img, all, [](double, double v) { return v > 0.75; }, colour, rim);
        fill(
            img, all, [top](double, double v) { return v >= top && v <= top + 0.25; }, colour, rim);
        fill(
            img, all,
            [top](double u, double v) {
                if (v <= top + 0.25 || v >= 0.75) return false;
                const double t = (v - top - 0.25) / (1 - top - 0.5);
                return std::fabs(u - (tri(t * 3) * 1.2 - 0.6)) < 0.22;
            },
            light, rim);
        return;
    }
    if (s == "sign") { // a board on a post
        fill(img, all, [](double u, double v) { return std::fabs(u) < 0.12 && v > 0; },
             {110, 80, 50, 255}, {60, 40, 24, 255});
        fill(
            img, all,
            [](double u, double v) { return std::fabs(u) < 0.95 && v > -0.95 && v < 0.25; }, colour,
            rim);
        if (frames > 1)
            fill(
                img, all,
                [sub](double u, double v) {
                    return std::fabs(u - 0.7) < 0.15 && std::fabs(v + 0.7) < 0.15 && sub > 0;
                },
                on, {}, false);
        return;
    }
    if (s == "slider") { // a track across, its knob from the left end at frame 0 to the right at
                         // the last
        fill(
            img, all, [](double, double v) { return std::fabs(v) < 0.35; }, shade(colour, 0.6), rim,
            false);
        fill(
            img, all, [p](double u, double v) { return std::fabs(v) < 0.35 && (u + 1) / 2 <= p; },
            light, {}, false);
        const double k = std::min(w, h) * 1.0, kx = (w - k) * p;
        fill(img, {kx, 0, k, static_cast<double>(h)}, kBoxBody, kWhite, kInk, false);
        return;
    }
    if (s == "hoop") { // a thick ring turning about its upright, a spark running round it; a
                       // ring of one frame stands still, face on and without its spark
        const double ph = phase(sub, frames), turn = std::fabs(std::cos(kPi * ph));
        const double rx = 0.35 + 0.6 * turn, thick = 0.3;
        auto ring = [rx, thick](double u, double v) {
            const double r = std::sqrt(u * u / (rx * rx) + v * v);
            return r <= 0.95 && r >= 0.95 - thick / std::max(0.4, rx);
        };
        fill(img, all, ring, colour, rim);
        if (frames <= 1) return;
        const double a = 2 * kPi * p;
        fill(
            img, all,
            [a, rx](double u, double v) {
                const double x = u - 0.8 * rx * std::cos(a), y = v - 0.8 * std::sin(a);
                return x * x + y * y < 0.03;
            },
            kWhite, {}, false);
        return;
    }
    if (s == "plate") { // a curved plate of armour: bevelled, a round boss, rivets at its ends
        auto plate = [](double u, double v) {
            const double bow = 0.25 * (1 - u * u); // its middle bulges up
            return std::fabs(u) < 0.96 && v >= -0.75 - bow && v <= 0.75 - bow;
        };
        fill(img, all, plate, colour, rim);
        fill(
            img, all,
            [plate](double u, double v) {
                const double bow = 0.25 * (1 - u * u);
                return plate(u, v) && std::fabs(u) < 0.85 && std::fabs(v + bow + 0.45) < 0.14;
            },
            light, {}, false);
        fill(
            img, all,
            [](double u, double v) {
                const double y = (v + 0.2) / 0.5;
                return u * u / 0.06 + y * y <= 1;
            },
            light, rim, false);
        fill(
            img, all,
            [](double u, double v) {
                const double y = (v - 0.05) / 0.2;
                return (std::fabs(u) - 0.75) * (std::fabs(u) - 0.75) / 0.008 + y * y <= 1;
            },
            kWhite, {}, false);
        return;
    }
    if (s == "totem") { // a carved pole of stacked faces, its crown gem lit once it is on
        const int n = std::max(2, static_cast<int>(std::lround(h / std::max(16.0, w * 0.9))));
        const double top = -0.78, step = (1 - top) / n;
        fill(
            img, all, [top](double u, double v) { return v >= top && std::fabs(u) < 0.62; }, colour,
            rim);
        for (int i = 0; i < n; ++i) {
            const double y0 = top + i * step;
            fill(
                img, all,
                [y0, step](double u, double v) {
                    return std::fabs(u) < 0.8 && v >= y0 + step * 0.82 && v < y0 + step;
                },
                shade(colour, 0.7), rim); // the block's jutting rim
            fill(
                img, all,
                [y0, step](double u, double v) {
                    return std::fabs(std::fabs(u) - 0.28) < 0.13 &&
                           std::fabs(v - (y0 + step * 0.3)) < step * 0.07;
                },
                p > 0 ? Rgba{255, 240, 150, 255} : kInk, {}, false); // its eyes
            fill(
                img, all,
                [y0, step](double u, double v) {
                    return std::fabs(u) < 0.3 && std::fabs(v - (y0 + step * 0.58)) < step * 0.06;
                },
                shade(colour, 0.4), {}, false); // its mouth
        }
        fill(
            img, all,
            [top](double u, double v) {
                return std::fabs(u) * 2 + std::fabs(v - (top - 0.11)) * 10 <= 1.1;
            },
            p > 0 ? Rgba{255, 240, 150, 255} : light, rim); // the crown gem
        return;
    }
    if (s == "bulb") { // a glass bulb over a screw cap, dark while off and glowing once on
        const Rgba glass = p > 0 ? Rgba{255, 236, 140, 255} : shade(light, 0.8);
        fill(img, all, [](double u, double v) { return std::fabs(u) < 0.38 && v > 0.35; },
             {150, 150, 160, 255}, {70, 70, 80, 255}); // the cap
        fill(
            img, all,
            [](double u, double v) {
                const double y = (v + 0.2) / 0.8;
                return u * u / 0.85 + y * y <= 1 || (v > 0 && v <= 0.45 && std::fabs(u) < 0.45);
            },
            glass, rim);
        fill(
            img, all,
            [](double u, double v) {
                return std::fabs(u + 0.35) < 0.12 && std::fabs(v + 0.4) < 0.18;
            },
            kWhite, {}, false);
        return;
    }
    if (s == "machine") { // a machine on feet: vents on the left, a dial on the right, a lamp
        fill(
            img, all,
            [](double u, double v) { return std::fabs(u) < 0.95 && v > -0.75 && v < 0.85; }, colour,
            rim);
        fill(
            img, all,
            [](double u, double v) { return v >= 0.85 && std::fabs(std::fabs(u) - 0.7) < 0.14; },
            rim, {}, false); // the feet
        fill(
            img, all,
            [](double u, double v) {
                return u > -0.8 && u < -0.1 && v > -0.5 && v < 0.6 &&
                       std::fmod((v + 0.5) * 5 + 10, 1.0) < 0.45;
            },
            shade(colour, 0.45), {}, false); // the vents
        fill(img, {w * 0.58, h * 0.2, w * 0.3, w * 0.3}, disc, kWhite, rim, false);
        fill(
            img, {w * 0.58, h * 0.2, w * 0.3, w * 0.3},
            [](double u, double v) { return std::fabs(u + v) < 0.25 && u < 0.1 && v < 0.1; }, kInk,
            {}, false); // the dial's needle
        fill(img, {w * 0.66, h * 0.62, w * 0.14, w * 0.14}, disc, p > 0 ? on : off, kInk, false);
        return;
    }
    if (s == "fuses") { // a board of fuses in rows, each a dark socket with a bright cartridge
        fill(img, all, kBoxBody, colour, rim);
        fill(
            img, all,
            [](double u, double v) {
                return std::fabs(u) < 0.75 && std::fabs(v) < 0.72 &&
                       std::fabs(std::fmod((u + 0.75) * 2 + 10, 1.0) - 0.5) < 0.3 &&
                       std::fabs(std::fmod((v + 0.72) * 1.39 + 10, 1.0) - 0.5) < 0.36;
            },
            kInk, {}, false);
        fill(
            img, all,
            [](double u, double v) {
                return std::fabs(u) < 0.75 && std::fabs(v) < 0.72 &&
                       std::fabs(std::fmod((u + 0.75) * 2 + 10, 1.0) - 0.5) < 0.12 &&
                       std::fabs(std::fmod((v + 0.72) * 1.39 + 10, 1.0) - 0.5) < 0.28;
            },
            {230, 200, 90, 255}, {}, false);
        return;
    }
    if (s == "cabinet") { // a tall cabinet with two doors one above the other, each with a handle
        fill(
            img, all, [](double u, double v) { return std::fabs(u) < 0.92 && v > -0.95; }, light,
            rim);
        fill(
            img, all,
            [](double u, double v) { return std::fabs(u) < 0.92 && std::fabs(v + 0.3) < 0.04; },
            rim, {}, false);
        fill(
            img, all,
            [](double u, double v) {
                return std::fabs(u - 0.6) < 0.1 &&
                       (std::fabs(v + 0.62) < 0.16 || std::fabs(v - 0.05) < 0.2);
            },
            shade(colour, 0.5), {}, false);
        return;
    }
    if (s == "console") { // a desk with a screen and a row of buttons; the screen lit once on
        fill(
            img, all, [](double u, double v) { return std::fabs(u) < 0.95 && v > 0.15; }, colour,
            rim);
        fill(
            img, all,
            [](double u, double v) { return std::fabs(u) < 0.7 && v > -0.95 && v <= 0.15; },
            shade(colour, 0.7), rim);
        fill(
            img, all,
            [](double u, double v) { return std::fabs(u) < 0.58 && v > -0.8 && v < 0.02; },
            p > 0 ? Rgba{120, 240, 200, 255} : Rgba{20, 40, 40, 255}, {}, false);
        fill(
            img, all,
            [](double u, double v) {
                return std::fabs(u) < 0.8 && std::fabs(v - 0.45) < 0.1 &&
                       std::fabs(std::fmod((u + 0.8) * 2.5 + 10, 1.0) - 0.5) < 0.22;
            },
            p > 0 ? on : off, {}, false);
        return;
    }
    if (s == "cradle") { // a bracket holding a round thing in a cup on a plate
        fill(
            img, all, [](double u, double v) { return std::fabs(u) < 0.8 && v > 0.65; }, colour,
            rim);
        fill(
            img, all,
            [](double u, double v) {
                const double y = v - 0.05, r = u * u + y * y;
                return v > -0.1 && v <= 0.7 && r <= 0.64 && r >= 0.25;
            },
            light, rim);
        fill(
            img, all,
            [](double u, double v) {
                return std::fabs(std::fabs(u) - 0.55) < 0.08 && std::fabs(v - 0.82) < 0.08;
            },
            kInk, {}, false); // the bolts
        return;
    }
    // "panel": a painted box with a lamp, red while off and green once on.
    fill(img, all, kBoxBody, colour, rim);
    fill(img, {w * 0.35, h * 0.35, w * 0.3, h * 0.3}, disc, p > 0 ? on : off, kInk, false);
}

void paint_scenery(Image& img, const SpriteInfo& info, const SpriteLook& look, Rgba colour, int sub,
                   int frames) {
    const int w = img.width(), h = img.height();
    const double base = info.yorig >= h / 2 && info.yorig <= h ? info.yorig : h;
    const Box b{0, 0, static_cast<double>(w), base};
    const Box whole{0, 0, static_cast<double>(w),
                    static_cast<double>(h)}; // for those drawn about their middle
    const Rgba c = mute(colour, 0.45), dark = shade(c, 0.85), pale = lighten(c, 0.15);
    const double sway = 0.08 * std::sin(2 * kPi * phase(sub, frames));
    const std::string& s = look.shape;
    if (s == "bush") {
        fill(
            img, b,
            [sway](double u, double v) {
                auto lobe = [](double x, double y, double cx, double cy, double r) {
                    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
                };
                return lobe(u, v, -0.45 + sway, 0.3, 0.55) || lobe(u, v, 0.45 + sway, 0.3, 0.55) ||
                       lobe(u, v, sway, -0.15, 0.65) || (v > 0.3 && std::fabs(u) < 0.9);
            },
            c, {}, false);
    } else if (s == "rock") {
        fill(
            img, b,
            [](double u, double v) {
                return v >= -0.4 + 0.3 * u * u - 0.15 * std::sin(u * 5) || v > 0.4;
            },
            c, {}, false);
        fill(
            img, b, [](double u, double v) { return v > 0.55; }, dark, {}, false);
    } else if (s == "mushroom") {
        fill(
            img, b, [](double u, double v) { return std::fabs(u) < 0.22 && v > -0.2; }, pale, {},
            false);
        fill(
            img, b,
            [sway](double u, double v) {
                const double x = u - sway;
                return v <= -0.1 && x * x + (v + 0.1) * (v + 0.1) / 0.81 <= 1;
            },
            c, {}, false);
    } else if (s == "flower") {
        fill(
            img, b,
            [sway](double u, double v) {
                return std::fabs(u - sway * (1 - v) / 2) < 0.1 && v > -0.3;
            },
            dark, {}, false);
        fill(
            img, b,
            [sway](double u, double v) {
                const double x = u - sway, y = v + 0.5, r = std::sqrt(x * x + y * y),
                             a = std::atan2(y, x);
                return r <= 0.3 + 0.25 * tri(a * 5 / (2 * kPi));
            },
            c, {}, false);
    } else if (s == "wings") {
        const double flap = 0.6 + 0.4 * std::cos(2 * kPi * phase(sub, frames));
        fill(
            img, b,
            [flap](double u, double v) {
                const double x = std::fabs(u) - 0.45;
                return x * x / 0.25 + v * v / (0.7 * flap) <= 1 ||
                       (std::fabs(u) < 0.1 && std::fabs(v) < 0.6);
            },
            c, {}, false);
    } else if (s == "pillar") {
        fill(
            img, b, [](double u, double v) { return std::fabs(u) < 0.7 || v > 0.8 || v < -0.85; },
            c, {}, false);
        fill(
            img, b,
            [](double u, double) { return std::fabs(u + 0.3) < 0.08 || std::fabs(u - 0.3) < 0.08; },
            dark, {}, false);
    } else if (s == "eyes") {
        paint_eye_pair(img, colour, sub, false);
    } else if (!paint_scenery_thing(
                   img, s, {b, whole, c, sway, phase(sub, frames), sub, frames})) { // "blob"
        fill(
            img, b, [sway](double u, double v) { return (u - sway) * (u - sway) + v * v <= 1; }, c,
            {}, false);
    }
}

} // namespace

void paint_face(Image& img, double x, double y, double w, double h, bool boss, int sub,
                Features features) {
    paint_face_in(img, {x, y, w, h}, boss, sub, features);
}

const char* family_name(Family f) {
    return info_of(f).name;
}

const std::vector<SpriteLook>& sprite_looks() {
    return looks_table();
}

const SpriteLook* sprite_look(int spr) {
    for (const auto& l : looks_table())
        if (spr >= l.first && spr <= l.last) return &l;
    return nullptr;
}

bool load_sprite_looks(const std::string& path, std::string& error) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(path,
                              {whole_column("first", 0, kSpriteNumberLimit - 1),
                               whole_column("last", 0, kSpriteNumberLimit - 1), "family", "shape",
                               "colour", "features"},
                              rows, error, 1);
    looks_table().clear();
    for (const auto& r : rows) {
        SpriteLook l;
        const FamilyInfo* fam = nullptr;
        for (const auto& fi : families())
            if (r.cells[2] == fi.name) fam = &fi;
        l.first = r.whole(0);
        l.last = r.whole(1);
        bool good = l.first <= l.last && fam;
        if (fam) {
            l.family = fam->family;
            l.shape = r.cells[3];
            good = good && (std::find(fam->shapes.begin(), fam->shapes.end(), l.shape) !=
                                fam->shapes.end() ||
                            (fam->family == Family::Backdrop && backdrop_motif_known(l.shape)));
        }
        const std::string& c = r.cells[4];
        l.own_colour = c == "-";
        if (!l.own_colour) {
            unsigned v = 0;
            good =
                good && c.size() == 7 && c[0] == '#' && std::sscanf(c.c_str() + 1, "%6x", &v) == 1;
            l.colour = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                        static_cast<uint8_t>(v), 255};
        } else if (fam) {
            l.colour = fam->colour;
        }
        if (!parse_features(r.cells[5], l.features)) {
            add_table_error(error, path, r.line,
                            std::string("expected features from: ") + feature_names());
            ok = false;
            continue;
        }
        if (!good) {
            add_table_error(error, path, r.line,
                            "expected first <= last, a family (enemy, boss, hazard, pickup, "
                            "sparkle, platform, device, "
                            "scenery, backdrop), a shape of that family and a colour #RRGGBB or -");
            ok = false;
            continue;
        }
        looks_table().push_back(l);
    }
    return ok;
}

Rgba family_part_colour(const SpriteLook& look, int sub) {
    static constexpr double kTones[] = {1.0, 0.8, 1.15, 0.9};
    const double k = kTones[sub % 4];
    return k > 1 ? lighten(look.colour, k - 1) : shade(look.colour, k);
}

void paint_family_look(Image& img, const SpriteInfo& info, const SpriteLook& look, int sub) {
    const int frames = std::max(1, info.frames);
    if (paint_family_thing(img, info, look, sub)) return; // a thing with a shape of its own
    switch (look.family) {
    case Family::Enemy:
        paint_creature(img, look, look.colour, sub, frames, false);
        break;
    case Family::Boss:
        paint_creature(img, look, look.colour, sub, frames, true);
        break;
    case Family::Hazard:
        paint_hazard(img, look, look.colour, sub, frames);
        break;
    case Family::Pickup:
        paint_pickup(img, look, look.colour, sub, frames);
        break;
    case Family::Sparkle:
        paint_sparkle(img, look, look.colour, sub, frames);
        break;
    case Family::Platform:
        paint_platform(img, info, look, sub);
        break;
    case Family::Device:
        paint_device(img, look, look.colour, sub, frames);
        break;
    case Family::Scenery:
        paint_scenery(img, info, look, look.colour, sub, frames);
        break;
    case Family::Backdrop:
        break; // a palette for the background painter, not a shape
    }
}

} // namespace kv
