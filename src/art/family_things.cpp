// The creatures whose shape is their own rather than one of the family's bodies: a washing
// machine glaring out of its porthole, a creature in flames, a giant spider's leg and feet, a plum
// a creature carries. Each keeps the family's manner (a boss frowns, a creature is outlined dark)
// and moves through its frames; the enemy and boss families know them besides their bodies.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/art/canvas.h"
#include "engine/art/family_shapes.h"
#include "engine/art/paint.h"

namespace kv::art {

namespace {

// A rounded box of corner radius `r` in pixels, filled in `c` with a dark rim, lit from above.
void rounded_box(Image& img, double x0, double y0, double x1, double y1, double r, Rgba c,
                 Rgba rim) {
    const double w = x1 - x0, h = y1 - y0, ru = 2 * r / w, rv = 2 * r / h;
    fill(
        img, {x0, y0, w, h},
        [ru, rv](double u, double v) {
            const double cu = std::clamp(u, -1 + ru, 1 - ru), cv = std::clamp(v, -1 + rv, 1 - rv);
            const double du = (u - cu) / ru, dv = (v - cv) / rv;
            return du * du + dv * dv <= 1;
        },
        c, rim);
}

// A front-loading washing machine that is a boss: a white cabinet on short feet, a strip of
// controls along its top (two buttons, a little lit window and a dial whose pointer turns), and
// in its round chrome door one big eye glaring out through the wash, under a frowning lid, the
// suds turning round it through the frames; a grim slot of teeth below the door. It jolts from
// side to side as it plays.
void paint_washer(Image& img, Rgba colour, int sub, int frames) {
    const double w = img.width(), h = img.height(), p = phase(sub, frames), s = h / 80;
    const double ox = std::round(2 * s * std::sin(2 * kPi * p)), cx = w / 2 + ox;
    Pen pen{img};
    for (double side : {-1.0, 1.0}) // the feet
        pen.rect(cx + side * w * 0.36 - 4 * s, h - 5 * s, cx + side * w * 0.36 + 4 * s, h,
                 {60, 60, 68, 255});
    const double x0 = cx - w * 0.44, x1 = cx + w * 0.44, top = 3 * s, bottom = h - 4 * s;
    rounded_box(img, x0, top, x1, bottom, 6 * s, colour, kInk);
    const double strip = top + 15 * s;
    pen.rect(x0 + 2, strip, x1 - 2, strip + 1, shade(colour, 0.7));
    for (double bx : {x0 + 8 * s, x0 + 15 * s}) // the buttons
        pen.disc(bx, top + 8 * s, 2.2 * s, {150, 156, 170, 255});
    pen.rect(cx - 8 * s, top + 5 * s, cx + 6 * s, top + 11 * s, {30, 40, 44, 255});
    pen.rect(cx - 6 * s, top + 7 * s, cx - 6 * s + 3 * s * (1 + sub % 3), top + 9 * s,
             {120, 240, 160, 255}); // the window's light, counting through the frames
    const double dx = x1 - 10 * s, dy = top + 8 * s, dr = 4.5 * s, da = 2 * kPi * p;
    pen.disc(dx, dy, dr + 0.8, kInk);
    pen.disc(dx, dy, dr, {190, 196, 208, 255});
    pen.stroke(dx, dy, dx + dr * 0.8 * std::sin(da), dy - dr * 0.8 * std::cos(da), 0.8 * s, kInk);
    // The door: a chrome ring round the glass, the wash inside it and the eye in its middle.
    const double dcx = cx, dcy = strip + (bottom - strip) * 0.46, ring = std::min(w * 0.34, 24 * s);
    pen.disc(dcx, dcy, ring + 1, kInk);
    pen.disc(dcx, dcy, ring, {196, 202, 214, 255});
    pen.disc(dcx, dcy - ring * 0.2, ring * 0.75, {226, 230, 238, 255});
    const double glass = ring * 0.78;
    pen.disc(dcx, dcy, glass + 1, kInk);
    pen.disc(dcx, dcy, glass, {150, 196, 236, 255});
    pen.area(dcx - glass, dcy, dcx + glass, dcy + glass, {70, 120, 200, 255},
             [&](double x, double y) {
                 const double dxr = x - dcx, dyr = y - dcy;
                 return dxr * dxr + dyr * dyr <= glass * glass &&
                        y > dcy + glass * 0.1 * std::sin(dxr / glass * 4 + 2 * kPi * p);
             });
    for (int k = 0; k < 3; ++k) { // the suds, going round
        const double a = 2 * kPi * (p + k / 3.0), r = glass * 0.72;
        pen.disc(dcx + r * std::cos(a), dcy + r * std::sin(a), glass * (0.14 + 0.04 * k),
                 {246, 250, 255, 255});
    }
    const double er = glass * 0.48;
    pen.disc(dcx, dcy, er + 1, kInk);
    pen.disc(dcx, dcy, er, kWhite);
    pen.disc(dcx + er * 0.4, dcy + er * 0.1, er * 0.45, kInk); // the pupil, looking ahead
    pen.disc(dcx + er * 0.25, dcy - er * 0.1, er * 0.12, kWhite);
    pen.poly({dcx - er * 1.3, dcy - er * 1.25, dcx + er * 1.3, dcy - er * 0.55, dcx + er * 1.3,
              dcy - er * 0.15, dcx - er * 1.3, dcy - er * 0.7},
             shade(colour, 0.4)); // the frowning lid
    // The slot of teeth under the door.
    const double my = bottom - 9 * s, mw = w * 0.24;
    pen.rect(cx - mw, my - 2.5 * s, cx + mw, my + 2.5 * s, kInk);
    pen.rect(cx - mw + 1, my - 1.5 * s, cx + mw - 1, my + 1.5 * s, {90, 10, 20, 255});
    for (double x = cx - mw + 1; x + 3 * s <= cx + mw - 1; x += 3 * s)
        pen.poly({x, my - 1.5 * s, x + 3 * s, my - 1.5 * s, x + 1.5 * s, my + 0.5 * s}, kWhite);
}

// A leg of a giant spider, drawn as a chain: frame 0 one round segment of it, with a joint's
// pale band and a bristle; the later frames its feet, a hooked claw tapering down to a sharp
// tip that stamps on the floor, those of the left legs (the first half of the feet) hooked out
// to the left and those of the right legs to the right, each reaching a little further than the
// one before.
void paint_spider_leg(Image& img, Rgba colour, int sub, int frames) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    Pen pen{img};
    if (sub == 0) {
        pen.disc(cx, cy, w * 0.42, kInk);
        pen.disc(cx, cy, w * 0.34, colour);
        pen.rect(cx - w * 0.3, cy - 1, cx + w * 0.3, cy + 1, lighten(colour, 0.35));
        pen.stroke(cx + w * 0.2, cy - h * 0.2, cx + w * 0.45, cy - h * 0.45, 0.6, kInk);
        return;
    }
    // the side the claw hooks to, and how far and low it reaches: each foot its own
    const double out = sub <= (frames - 1) / 2 ? -1 : 1, k = (sub - 1) % 3;
    const double tx = cx + out * w * (0.3 + 0.08 * k), ty = h * (0.84 + 0.06 * k);
    pen.poly({cx - w * 0.3, h * 0.05, cx + w * 0.3, h * 0.05, cx + w * 0.2, h * 0.55, tx + out,
              ty + 1, cx - w * 0.2, h * 0.55},
             kInk);
    pen.poly({cx - w * 0.2, h * 0.12, cx + w * 0.2, h * 0.12, cx + w * 0.1, h * 0.55, tx, ty - 1,
              cx - w * 0.1, h * 0.55},
             colour);
    pen.rect(cx - w * 0.2, h * 0.3, cx + w * 0.2, h * 0.3 + 1, lighten(colour, 0.35));
}

// A big plum, the fruit a creature carries on its head for the hero to ride: a plump oval of
// deep purple with a dark outline and a pale bloom where the light falls, a short stem and a
// leaf on its top.
void paint_plum(Image& img, Rgba colour) {
    const double w = img.width(), h = img.height();
    fill(img, {w * 0.04, h * 0.22, w * 0.92, h * 0.76}, disc, colour, kInk);
    fill(img, {w * 0.2, h * 0.32, w * 0.26, h * 0.22}, disc, lighten(colour, 0.45), {}, false);
    Pen pen{img};
    pen.stroke(w * 0.5, h * 0.28, w * 0.56, h * 0.04, std::max(0.7, w * 0.035), {96, 64, 40, 255});
    pen.ellipse(w * 0.68, h * 0.12, w * 0.13, h * 0.09, {92, 160, 70, 255}); // the leaf
    pen.rect(w * 0.5, h * 0.48, w * 0.5 + 1, h * 0.86, shade(colour, 0.75)); // its crease
}

// A creature wrapped in fire, falling from the sky or rising into it: tongues of flame licking up
// round it and past its head, orange outside and yellow within, flickering through the frames,
// and the creature itself (its look's body and features, an ellipse) smaller in the flames' heart.
void paint_in_flames(Image& img, const SpriteInfo& info, const SpriteLook& look, int sub) {
    const double w = img.width(), h = img.height(), flick = sub % 2 ? 1.0 : -1.0;
    const double half = w / 3; // the flames keep to the middle of the picture, as wide as a body
    Pen pen{img};
    static constexpr Rgba kFlame[] = {
        {232, 86, 24, 255}, {250, 170, 40, 255}, {255, 236, 140, 255}};
    for (int layer = 0; layer < 3; ++layer) {
        const double k = 1 - 0.22 * layer, cx = w / 2, base = h * (0.98 - 0.08 * layer);
        std::vector<double> p{cx - half * k, base - h * 0.3 * k};
        for (int t = 0; t < 5; ++t) { // the tongues, across from left to right
            const double x = cx + half * k * (t - 2) / 2.5,
                         lean = half * 0.11 * flick * (t % 2 ? 1 : -1);
            p.insert(p.end(), {x + lean, base - h * (0.62 + 0.3 * (t % 2 == sub % 2)) * k,
                               x + half * 0.22 * k, base - h * 0.48 * k});
        }
        p.insert(p.end(), {cx + half * k, base - h * 0.3 * k, cx + half * 0.65 * k, base,
                           cx - half * 0.65 * k, base});
        pen.poly(p, kFlame[layer]);
    }
    SpriteInfo small = info;
    small.width = static_cast<int>(w * 0.6);
    small.height = static_cast<int>(h * 0.62);
    Image body(small.width, small.height);
    SpriteLook plain = look;
    plain.shape = "ellipse";
    paint_family_look(body, small, plain, sub);
    const int ox = static_cast<int>((w - small.width) / 2), oy = static_cast<int>(h - small.height);
    for (int y = 0; y < body.height(); ++y)
        for (int x = 0; x < body.width(); ++x)
            if (img.contains(x + ox, y + oy)) blend_over(img.at(x + ox, y + oy), body.at(x, y));
}

constexpr ShapeRow kCreatureThings[] = {
    {"washer", [](Image& i, const SpriteInfo&, const SpriteLook&, Rgba c, int sub,
                  int frames) { paint_washer(i, c, sub, frames); }},
    {"inflames", [](Image& i, const SpriteInfo& info, const SpriteLook& look, Rgba, int sub,
                    int) { paint_in_flames(i, info, look, sub); }},
    {"plum",
     [](Image& i, const SpriteInfo&, const SpriteLook&, Rgba c, int, int) { paint_plum(i, c); }},
    {"spiderleg", [](Image& i, const SpriteInfo&, const SpriteLook&, Rgba c, int sub,
                     int frames) { paint_spider_leg(i, c, sub, frames); }},
};

const ShapeRegistration kEnemyThings(Family::Enemy, kCreatureThings);
const ShapeRegistration kBossThings(Family::Boss, kCreatureThings);

} // namespace

} // namespace kv::art
