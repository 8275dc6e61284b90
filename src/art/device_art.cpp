// The devices and furniture: metal or paint, their state by frame (frame 0 closed or off, the
// last open or on).
#include <algorithm>
#include <cmath>

#include "engine/art/canvas.h"
#include "engine/art/family_shapes.h"

namespace kv::art {

namespace {

constexpr Rgba kOn{90, 230, 90, 255}, kOff{200, 50, 40, 255}; // a lamp lit, and unlit

Rgba device_rim(Rgba colour) {
    return shade(colour, 0.35);
}
Rgba device_light(Rgba colour) {
    return lighten(colour, 0.45);
}
// 0 at the first frame (closed or off) .. 1 at the last (open or on).
double device_state(int sub, int frames) {
    return frames > 1 ? static_cast<double>(sub) / (frames - 1) : 0;
}

// A cage: its top and floor, and bars that rise out of sight as it opens.
void paint_cage(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                int frames) {
    const Box all = picture_box(img);
    const Rgba rim = device_rim(colour), light = device_light(colour);
    const double p = device_state(sub, frames);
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
}

// A door in its frame: dark inside, its panel swinging aside as it opens.
void paint_door(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                int frames) {
    const Box all = picture_box(img);
    const Rgba rim = device_rim(colour), light = device_light(colour);
    const double p = device_state(sub, frames);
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
}

// A checkpoint: a pole with a flag, down and grey while off, up and bright once on.
void paint_post(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub, int) {
    const Box all = picture_box(img);
    const Rgba rim = device_rim(colour);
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
         lit ? kOn : Rgba{150, 150, 150, 255}, {40, 40, 40, 255});
}

// A lever on its base, its knob red while off and green once on.
void paint_lever(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                 int frames) {
    const int w = img.width(), h = img.height();
    const Rgba rim = device_rim(colour), light = device_light(colour);
    const double p = device_state(sub, frames);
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
    fill(img, {w * (0.5 + a * 0.45) - w * 0.14, 0, w * 0.28, w * 0.28}, disc, p > 0.5 ? kOn : kOff,
         kInk);
}

// A spring between a base and a top plate, pressed in the middle frames.
void paint_spring(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                  int frames) {
    const Box all = picture_box(img);
    const Rgba rim = device_rim(colour), light = device_light(colour);
    const double p = device_state(sub, frames);
    const double squeeze = 0.5 * tri(p * 0.5 + 0.5 * (frames > 1)); // pressed in the middle frames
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
}

// The pink pole: a column of round pink segments, light and dark in turn (subimages 1 and 2,
// and 0 as the dark one), each a bead of the column overlapping the next, and its head over the
// top segment: eyes shut while nobody holds on (3), wide open while the hero does (4), and grey
// and asleep while the pole is not yet granted (5).
void paint_pinkpole(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub, int) {
    const double w = img.width(), h = img.height(), cx = w / 2;
    Pen pen{img};
    Figure f(device_rim(colour), 1);
    if (sub < 3) {
        const Rgba bead = sub == 1 ? colour : shade(colour, 0.78);
        f.ellipse(cx, h / 2, w * 0.36, h * 0.5, bead);
        f.draw(pen);
        pen.ellipse(cx - w * 0.12, h * 0.4, w * 0.08, h * 0.18, device_light(bead)); // its shine
        return;
    }
    const bool locked = sub >= 5;
    const Rgba skin = locked ? Rgba{150, 140, 150, 255} : lighten(colour, 0.15);
    f.ellipse(cx, h * 0.52, w * 0.47, h * 0.46, skin);
    f.draw(pen);
    pen.ellipse(cx, h * 0.8, w * 0.2, h * 0.08, shade(skin, 0.7)); // its little mouth
    for (double side : {-1.0, 1.0}) {
        const double ex = cx + side * w * 0.2, ey = h * 0.42;
        if (sub == 4) { // wide awake: white eyes, the pupils looking down at the hero
            pen.ellipse(ex, ey, w * 0.15, h * 0.2, {255, 255, 255, 255});
            pen.disc(ex, ey + h * 0.06, w * 0.08, kInk);
        } else { // shut: a lid's dark line bowed down
            pen.stroke(ex - w * 0.12, ey, ex, ey + h * 0.07, 0.6, kInk);
            pen.stroke(ex, ey + h * 0.07, ex + w * 0.12, ey, 0.6, kInk);
        }
    }
}

// A board on a post.
void paint_sign(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                int frames) {
    const Box all = picture_box(img);
    const Rgba rim = device_rim(colour);
    fill(img, all, [](double u, double v) { return std::fabs(u) < 0.12 && v > 0; },
         {110, 80, 50, 255}, {60, 40, 24, 255});
    fill(
        img, all, [](double u, double v) { return std::fabs(u) < 0.95 && v > -0.95 && v < 0.25; },
        colour, rim);
    if (frames > 1)
        fill(
            img, all,
            [sub](double u, double v) {
                return std::fabs(u - 0.7) < 0.15 && std::fabs(v + 0.7) < 0.15 && sub > 0;
            },
            kOn, {}, false);
}

// A track across, its knob from the left end at frame 0 to the right at the last.
void paint_slider(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                  int frames) {
    const int w = img.width(), h = img.height();
    const Box all = picture_box(img);
    const Rgba rim = device_rim(colour), light = device_light(colour);
    const double p = device_state(sub, frames);
    fill(
        img, all, [](double, double v) { return std::fabs(v) < 0.35; }, shade(colour, 0.6), rim,
        false);
    fill(
        img, all, [p](double u, double v) { return std::fabs(v) < 0.35 && (u + 1) / 2 <= p; },
        light, {}, false);
    const double k = std::min(w, h) * 1.0, kx = (w - k) * p;
    fill(img, {kx, 0, k, static_cast<double>(h)}, kBoxBody, kWhite, kInk, false);
}

// A thick ring turning about its upright, a spark running round it; a ring of one frame stands
// still, face on and without its spark.
void paint_hoop(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                int frames) {
    const Box all = picture_box(img);
    const Rgba rim = device_rim(colour);
    const double p = device_state(sub, frames);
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
}

// A curved plate of armour: bevelled, a round boss, rivets at its ends.
void paint_plate(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int, int) {
    const Box all = picture_box(img);
    const Rgba rim = device_rim(colour), light = device_light(colour);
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
}

// A carved pole of stacked faces, its crown gem lit once it is on.
void paint_totem(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                 int frames) {
    const int w = img.width(), h = img.height();
    const Box all = picture_box(img);
    const Rgba rim = device_rim(colour), light = device_light(colour);
    const double p = device_state(sub, frames);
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
}

// A glass bulb over a screw cap, dark while off and glowing once on.
void paint_bulb(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                int frames) {
    const Box all = picture_box(img);
    const Rgba rim = device_rim(colour), light = device_light(colour);
    const double p = device_state(sub, frames);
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
        [](double u, double v) { return std::fabs(u + 0.35) < 0.12 && std::fabs(v + 0.4) < 0.18; },
        kWhite, {}, false);
}

// A machine on feet: vents on the left, a dial on the right, a lamp.
void paint_machine(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                   int frames) {
    const int w = img.width(), h = img.height();
    const Box all = picture_box(img);
    const Rgba rim = device_rim(colour);
    const double p = device_state(sub, frames);
    fill(
        img, all, [](double u, double v) { return std::fabs(u) < 0.95 && v > -0.75 && v < 0.85; },
        colour, rim);
    fill(
        img, all,
        [](double u, double v) { return v >= 0.85 && std::fabs(std::fabs(u) - 0.7) < 0.14; }, rim,
        {}, false); // the feet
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
        [](double u, double v) { return std::fabs(u + v) < 0.25 && u < 0.1 && v < 0.1; }, kInk, {},
        false); // the dial's needle
    fill(img, {w * 0.66, h * 0.62, w * 0.14, w * 0.14}, disc, p > 0 ? kOn : kOff, kInk, false);
}

// A board of fuses in rows, each a dark socket with a bright cartridge.
void paint_fuses(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int, int) {
    const Box all = picture_box(img);
    const Rgba rim = device_rim(colour);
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
}

// A tall cabinet with two doors one above the other, each with a handle.
void paint_cabinet(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int, int) {
    const Box all = picture_box(img);
    const Rgba rim = device_rim(colour), light = device_light(colour);
    fill(
        img, all, [](double u, double v) { return std::fabs(u) < 0.92 && v > -0.95; }, light, rim);
    fill(
        img, all,
        [](double u, double v) { return std::fabs(u) < 0.92 && std::fabs(v + 0.3) < 0.04; }, rim,
        {}, false);
    fill(
        img, all,
        [](double u, double v) {
            return std::fabs(u - 0.6) < 0.1 &&
                   (std::fabs(v + 0.62) < 0.16 || std::fabs(v - 0.05) < 0.2);
        },
        shade(colour, 0.5), {}, false);
}

// A desk with a screen and a row of buttons; the screen lit once on.
void paint_console(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                   int frames) {
    const Box all = picture_box(img);
    const Rgba rim = device_rim(colour);
    const double p = device_state(sub, frames);
    fill(
        img, all, [](double u, double v) { return std::fabs(u) < 0.95 && v > 0.15; }, colour, rim);
    fill(
        img, all, [](double u, double v) { return std::fabs(u) < 0.7 && v > -0.95 && v <= 0.15; },
        shade(colour, 0.7), rim);
    fill(
        img, all, [](double u, double v) { return std::fabs(u) < 0.58 && v > -0.8 && v < 0.02; },
        p > 0 ? Rgba{120, 240, 200, 255} : Rgba{20, 40, 40, 255}, {}, false);
    fill(
        img, all,
        [](double u, double v) {
            return std::fabs(u) < 0.8 && std::fabs(v - 0.45) < 0.1 &&
                   std::fabs(std::fmod((u + 0.8) * 2.5 + 10, 1.0) - 0.5) < 0.22;
        },
        p > 0 ? kOn : kOff, {}, false);
}

// A bracket holding a round thing in a cup on a plate.
void paint_cradle(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int, int) {
    const Box all = picture_box(img);
    const Rgba rim = device_rim(colour), light = device_light(colour);
    fill(
        img, all, [](double u, double v) { return std::fabs(u) < 0.8 && v > 0.65; }, colour, rim);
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
}

// A painted box with a lamp, red while off and green once on.
void paint_panel(Image& img, const SpriteInfo&, const SpriteLook&, Rgba colour, int sub,
                 int frames) {
    const int w = img.width(), h = img.height();
    fill(img, picture_box(img), kBoxBody, colour, device_rim(colour));
    fill(img, {w * 0.35, h * 0.35, w * 0.3, h * 0.3}, disc,
         device_state(sub, frames) > 0 ? kOn : kOff, kInk, false);
}

constexpr ShapeRow kDevices[] = {
    {"cage", paint_cage},       {"door", paint_door},     {"post", paint_post},
    {"lever", paint_lever},     {"spring", paint_spring}, {"sign", paint_sign},
    {"panel", paint_panel},     {"slider", paint_slider}, {"hoop", paint_hoop},
    {"totem", paint_totem},     {"plate", paint_plate},   {"bulb", paint_bulb},
    {"machine", paint_machine}, {"fuses", paint_fuses},   {"cabinet", paint_cabinet},
    {"console", paint_console}, {"cradle", paint_cradle}, {"pinkpole", paint_pinkpole},
};

const ShapeRegistration kDeviceShapes(Family::Device, kDevices);

} // namespace

} // namespace kv::art
