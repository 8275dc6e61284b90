// The platforms and rides with a shape of their own: a maraca, a plum, the water's surface, a
// paint splash, a chocolate ball, an eraser, the swings' links and seats, puzzle pieces, a rocket,
// piano keys, a cymbal, pressed plates, a bouncy cloud, a teleporter, an energy barrier, bongos, a
// crumbling slab, a bobbing ball, a wooden board, a pencil sharpener and a screw.
#include "art/thing_art.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/art/canvas.h"

namespace kv::art {

namespace {

// The yellow zigzag band and the dots under it across a maraca's head, the ellipse about (cx, cy).
void maraca_bands(Image& img, double cx, double cy, double rx, double ry) {
    const Rgba band{250, 214, 70, 255};
    fill(
        img, {cx - rx, cy - ry, 2 * rx, 2 * ry},
        [](double u, double v) {
            const double zig = 0.35 + 0.12 * (tri(u * 3) - 0.5);
            return u * u + v * v <= 0.9 && std::fabs(v - zig) < 0.11;
        },
        band, {}, false);
    Pen pen{img};
    for (double u : {-0.6, -0.2, 0.2, 0.6}) // dots below the zigzag
        pen.disc(cx + u * rx, cy + ry * 0.68, std::max(0.8, img.width() * 0.035), band);
}

// A maraca, the platform with eyes: its round head striped in yellow, two eye whites up on it
// (subimage 0), its handle below (1, drawn behind the head), the pupils (2 and 3, put so that
// the maraca's draw lands them in the whites), the whole maraca that flies as a rocket (4) and a
// faint ring where that ride started from (5). The flying one is a maraca to shake: an egg of a
// head tapering at its foot into a long, thin wooden handle wound with a grip and ending in a
// knob, its eye whites where the same pupils land.
void paint_maraca(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int) {
    const double w = img.width(), h = img.height();
    const double cx = w / 2, cy = h * 0.36, rx = w / 2 - 0.5, ry = h * 0.36;
    Pen pen{img};
    Figure eyes(kInk, 1.0);
    for (int dx : {0, 6})
        eyes.ellipse(kMaracaEyeX + dx + 0.5, kMaracaEyeY + 0.5, 3.2, 3.4, kWhite);
    if (sub == 2 || sub == 3) {
        pen.disc(w / 2, kMaracaEyeY + kMaracaPupilsAbove + 0.5, 1.6, kInk);
        return;
    }
    if (sub == 5) { // a thin half see-through ring round where the head stood
        pen.area(
            cx - rx, cy - ry, cx + rx, cy + ry, with_alpha(kWhite, 0.45), [&](double x, double y) {
                const double u = (x - cx) / (rx - 1), v = (y - cy) / (ry - 1), d = u * u + v * v;
                return d <= 1 && d >= 0.8;
            });
        return;
    }
    if (sub == 4) {
        const double hrx = w * 0.29, hry = h * 0.28, hcy = hry + 1;
        const double neck = hcy + hry * 0.8, foot = h - 2, grip = std::max(1.1, w * 0.035);
        Figure f(kInk);
        f.stroke(cx, neck, cx, foot - 1, grip, kWood);
        f.ellipse(cx, foot, grip * 1.6, 1.8, kWood);
        f.poly({cx - hrx * 0.55, hcy + hry * 0.6, cx + hrx * 0.55, hcy + hry * 0.6, cx + grip * 1.2,
                neck + 3, cx - grip * 1.2, neck + 3},
               c);
        f.ellipse(cx, hcy, hrx, hry, c);
        f.draw(pen);
        for (double y = neck + 4; y < foot - 2; y += 2.5) // the grip wound round the handle
            pen.stroke(cx - grip, y, cx + grip, y + 1, 0.6, shade(kWood, 0.6));
        maraca_bands(img, cx, hcy, hrx, hry);
        pen.ellipse(cx - hrx * 0.55, hcy - hry * 0.55, hrx * 0.22, hry * 0.14, lighten(c, 0.55));
        eyes.draw(pen);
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
    maraca_bands(img, cx, cy, rx, ry);
    pen.ellipse(cx - rx * 0.55, cy - ry * 0.55, rx * 0.22, ry * 0.14, lighten(c, 0.55));
    eyes.draw(pen);
}

// A plum, ripe and purple: round, a crease down one side from the dimple of its stem, a dusty
// shine. Of several frames it swells to ripe from three quarters of its size, hanging from its
// top (the hero stands on it from its first frame, on its whole box); afloat, ripples
// spread from it at the waterline through the frames.
template <bool Afloat>
void paint_plum(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height();
    const double grown = Afloat || frames <= 1 ? 1 : 0.7 + 0.3 * (sub + 1) / frames;
    const double rx = (w / 2 - 0.5) * grown, ry = (h / 2 - 0.5) * grown, cx = w / 2, cy = ry + 0.5;
    Pen pen{img};
    if (Afloat) { // ripples at the waterline, spreading out through the frames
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

// A jigsaw piece lying flat, the hero standing on its top: a board in a toy colour with a round
// tab sticking out or a round blank cut in at each end and a shine along its top. Each subimage
// is a piece of its own (one is picked for each): its colour and which ends have tabs.
void paint_puzzle_piece(Image& img, const SpriteInfo&, const SpriteLook&, Rgba, int sub, int) {
    static constexpr Rgba kColours[] = {
        {220, 60, 60, 255}, {60, 120, 230, 255}, {70, 180, 80, 255}, {240, 190, 40, 255}};
    const double w = img.width(), h = img.height(), r = std::min(h * 0.22, w * 0.1);
    const Rgba c = kColours[wrap(sub, 4)];
    const bool left_tab = wrap(sub, 4) < 2, right_tab = wrap(sub, 4) % 2 == 0;
    const double x0 = r * 2, x1 = w - r * 2;
    Pen pen{img};
    Figure f(shade(c, 0.45), 1.0);
    f.poly({x0, 0.5, x1, 0.5, x1, h - 0.5, x0, h - 0.5}, c);
    if (left_tab) f.ellipse(x0 - r + 0.5, h / 2, r, r, c);
    if (right_tab) f.ellipse(x1 + r - 0.5, h / 2, r, r, c);
    f.draw(pen);
    if (!left_tab) punch(img, x0, h / 2, r);
    if (!right_tab) punch(img, x1, h / 2, r);
    pen.rect(x0 + 1, 1.5, x1 - 1, 3, lighten(c, 0.4));
    pen.rect(x0 + 1, h - 3, x1 - 1, h - 1.5, shade(c, 0.75));
}

// The rocket ride, pale so that the colour it is drawn in shows: subimage 0 a rocket standing
// on its fins, the hero riding on its flat top, a round window in it; 1 a faint ring where its
// ride starts.
void paint_rocket(Image& img, const SpriteInfo&, const SpriteLook&, Rgba, int sub, int) {
    const double w = img.width(), h = img.height(), cx = w / 2;
    Pen pen{img};
    if (sub == 1) {
        for (double a = 0; a < 2 * kPi; a += kPi / 10)
            pen.disc(cx + w * 0.4 * std::cos(a), h / 2 + h * 0.4 * std::sin(a), 1.0,
                     with_alpha(kWhite, 0.45));
        return;
    }
    const Rgba body{236, 236, 244, 255}, trim{200, 60, 60, 255};
    Figure f(kInk, 1.0);
    f.poly({cx - 13, h - 1, cx - 7, h - 10, cx - 7, h - 3}, trim); // its fins
    f.poly({cx + 13, h - 1, cx + 7, h - 10, cx + 7, h - 3}, trim);
    f.poly({cx - 9, 1, cx + 9, 1, cx + 8, h - 4, cx - 8, h - 4}, body);
    f.poly({cx - 5, h - 4, cx + 5, h - 4, cx + 3, h - 1, cx - 3, h - 1}, kDarkSteel); // nozzle
    f.ellipse(cx, h * 0.4, 4, 4, {90, 170, 230, 255});
    f.draw(pen);
    pen.rect(cx - 8.5, 1.5, cx + 8.5, 3.5, trim); // the band round its top
    pen.rect(cx - 7, 5, cx - 5.5, h - 6, kWhite); // its shine
    pen.disc(cx - 1.5, h * 0.4 - 1.5, 1.3, kWhite);
}

// A yo-yo seen face on, the yo-yo swing's seat: a round body in its colour, a pale rim and a hub
// where its string is wound, a shine on its top.
void paint_yoyo(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int, int) {
    const double w = img.width(), h = img.height(), r = std::min(w, h) / 2 - 0.5;
    Pen pen{img};
    Figure f(kInk, 1.0);
    f.ellipse(w / 2, h / 2, r, r, c);
    f.draw(pen);
    pen.ellipse(w / 2, h / 2, r * 0.55, r * 0.55, lighten(c, 0.35));
    pen.ellipse(w / 2, h / 2, r * 0.25, r * 0.25, kSteel); // its hub
    pen.ellipse(w / 2 - r * 0.4, h / 2 - r * 0.55, r * 0.3, r * 0.18, with_alpha(kWhite, 0.8));
}

// A piano key, in its colour, ivory or ebony: lit along its left side, shaded along its right,
// its front a bevel at the bottom. Of two frames, the second is pressed: it has gone down into
// the keyboard, a dark slot above it.
void paint_piano_key(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub,
                     int frames) {
    const double w = img.width(), h = img.height();
    const bool pressed = frames > 1 && sub > 0;
    const double top = pressed ? std::max(2.0, h * 0.05) : 0;
    const bool light = (c.r * 3 + c.g * 6 + c.b) / 10 > 128;
    const Rgba body = pressed ? shade(c, 0.9) : c;
    Pen pen{img};
    if (pressed) pen.rect(0, 0, w, top, kInk);
    Figure f(kInk, 1.0);
    const double r = std::min(w * 0.2, 2.5);
    f.poly({1, top, w - 1, top, w - 1, h - 1 - r, w - 1 - r, h - 1, 1 + r, h - 1, 1, h - 1 - r},
           body); // inside the picture by the outline's width, so that the outline shows
    f.draw(pen);
    pen.rect(1.5, top + 0.5, 2.5, h - 3, lighten(body, light ? 0.6 : 0.3));
    pen.rect(w - 2.5, top + 0.5, w - 1.5, h - 3, shade(body, light ? 0.85 : 0.7));
    pen.rect(1.5, h - std::max(3.0, h * 0.08), w - 1.5, h - 1.5,
             light ? shade(body, 0.88) : lighten(body, 0.25)); // its front
}

// A cymbal from the side, brass: a thin brim curving down to its edges under the dome of its bell
// in the middle, where the hero stands. Through the frames a glint runs along the brim; vanishing,
// it rings, shaking ever harder, arcs of its ringing round it, and fades away.
template <bool Vanish>
void paint_cymbal(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height();
    const double p = frames > 1 ? static_cast<double>(sub) / (frames - 1) : 0;
    const double shake = Vanish ? std::sin(sub * 2.4) * (0.5 + 1.5 * p) : 0;
    const double fade = Vanish ? 1 - 0.8 * p : 1;
    auto brim = [&](double x) { // the brim's top at x, lowest at the edges
        const double u = (x - w / 2) / (w / 2);
        return h * 0.25 + h * 0.22 * u * u + shake * u;
    };
    Pen pen{img};
    if (Vanish) // the arcs of its ringing, spreading as it goes
        for (int k : {-1, 1}) {
            const double r = w * (0.2 + 0.25 * p);
            for (double a = -0.6; a <= 0.6; a += 0.1)
                pen.put(static_cast<int>(w / 2 + k * r * std::cos(a)),
                        static_cast<int>(h * 0.4 + r * 0.3 * std::sin(a)),
                        with_alpha(lighten(c, 0.6), 0.8 * (1 - p)));
        }
    Figure f(with_alpha(kInk, fade), 1.0);
    std::vector<double> pts;
    for (int i = 0; i <= 12; ++i) {
        const double x = 0.5 + (w - 1) * i / 12;
        pts.push_back(x);
        pts.push_back(brim(x));
    }
    for (int i = 12; i >= 0; --i) {
        const double x = 0.5 + (w - 1) * i / 12;
        pts.push_back(x);
        pts.push_back(brim(x) + std::max(2.0, h * 0.3) * (1 - 0.6 * std::fabs(2.0 * i / 12 - 1)));
    }
    const Rgba brass = with_alpha(c, fade);
    f.poly(pts, brass);
    f.ellipse(w / 2, brim(w / 2), w * 0.13, h * 0.3, brass);
    f.draw(pen);
    pen.ellipse(w / 2 - w * 0.03, brim(w / 2) - h * 0.12, w * 0.05, h * 0.08,
                with_alpha(lighten(c, 0.6), fade));
    const double gx = 2 + (w - 4) * p; // the glint along the brim
    pen.rect(gx - 1.5, brim(gx) + 0.5, gx + 1.5, brim(gx) + 1.5, with_alpha(kWhite, fade * 0.9));
}

// A slab in its colour, bright along its top, darker below, specked. Of several frames it breaks:
// cracks run down it, then its four chunks part and drop, further apart each frame.
void paint_crumbling(Image& img, const SpriteInfo& info, const SpriteLook&, Rgba c, int sub,
                     int frames) {
    const double w = img.width(), h = img.height();
    const double p = frames > 1 ? static_cast<double>(sub) / (frames - 1) : 0;
    const double top = std::clamp(info.bbox_top, 0, img.height() - 1);
    const double bottom =
        std::clamp(std::max(info.bbox_bottom, info.bbox_top), 0, img.height() - 1) + 1;
    Pen pen{img};
    constexpr int kChunks = 4;
    for (int i = 0; i < kChunks; ++i) {
        const double x0 = w * i / kChunks, x1 = w * (i + 1) / kChunks;
        const double part = frames > 1 ? std::max(0.0, p - 0.2) / 0.8 : 0; // once cracked through
        const double drop = part * part * h * (0.45 + 0.2 * (i % 2)), spread = part * (i - 1.5) * 2;
        const double lean = part * (i % 2 ? 1.5 : -1.5);
        const double gap = p > 0 ? 0.5 : 0;
        const double a0 = x0 + gap + spread, a1 = x1 - gap + spread;
        Figure f(kInk, 1.0);
        f.poly({a0 + 0.5, top + 0.5 + drop - lean, a1 - 0.5, top + 0.5 + drop + lean, a1 - 0.5,
                bottom - 1 + drop + lean, a0 + 0.5, bottom - 1 + drop - lean},
               c);
        f.draw(pen);
        pen.rect(a0 + 1, top + 1 + drop - std::fabs(lean), a1 - 1,
                 top + 3 + drop - std::fabs(lean) * 0.5, lighten(c, 0.45)); // its bright top
        for (int k = 0; k < 3; ++k) {                                       // specks
            const uint32_t r = hash3(i, k, 7);
            pen.rect(a0 + 2 + unit(r) * (x1 - x0 - 5),
                     top + 5 + drop + unit(r >> 8) * (bottom - top - 8),
                     a0 + 3.5 + unit(r) * (x1 - x0 - 5),
                     top + 6 + drop + unit(r >> 8) * (bottom - top - 8), shade(c, 0.7));
        }
    }
    if (p > 0 && p <= 0.2 + 1e-9) // the cracks, before the chunks part
        for (int i = 1; i < kChunks; ++i) {
            const double x = w * i / kChunks;
            for (double y = top; y < bottom; y += 2)
                pen.rect(x - 0.5 + ((static_cast<int>(y) / 2) % 2 ? 0.8 : -0.8), y, x + 0.5, y + 2,
                         kInk);
        }
}

// A metal plate in its colour between two dark rails, bright along its top, riveted. Resting, a
// glint goes from rivet to rivet through the frames; pressed, the plate sinks between its rails
// through the frames, a little further each, down to 3 pixels.
template <bool Pressed>
void paint_press_plate(Image& img, const SpriteInfo& info, const SpriteLook&, Rgba c, int sub,
                       int frames) {
    const double w = img.width();
    const double top = std::clamp(info.bbox_top, 0, img.height() - 1);
    const double bottom =
        std::clamp(std::max(info.bbox_bottom, info.bbox_top), 0, img.height() - 1) + 1;
    const double dip = Pressed ? std::min<double>(wrap(sub, frames), (bottom - top) * 0.4) : 0;
    Pen pen{img};
    Figure f(kInk, 1.0);
    f.poly({3, top + dip + 0.5, w - 3, top + dip + 0.5, w - 3, bottom - 1, 3, bottom - 1}, c);
    f.poly({0.5, top + 0.5, 2.5, top + 0.5, 2.5, bottom - 1, 0.5, bottom - 1}, kDarkSteel);
    f.poly({w - 2.5, top + 0.5, w - 0.5, top + 0.5, w - 0.5, bottom - 1, w - 2.5, bottom - 1},
           kDarkSteel);
    f.draw(pen);
    pen.rect(3.5, top + dip + 1, w - 3.5, top + dip + 3, lighten(c, 0.45)); // its bright top
    pen.rect(3.5, bottom - 3, w - 3.5, bottom - 1.5, shade(c, 0.7));
    const int n = std::max(1, static_cast<int>((w - 8) / 10));
    for (int k = 0; k < n; ++k) {
        const double x = 4 + (w - 8) * (k + 0.5) / n, y = (top + dip + bottom) / 2 + 0.5;
        pen.disc(x, y, 1.2, !Pressed && frames > 1 && k == sub % n ? kWhite : lighten(c, 0.3));
    }
}

// A puffy cloud, white with a grey rim, its bumps along the top where the hero stands. Of several
// frames it squashes under the hero's bounce and swells back: flatter and wider, then round again.
void paint_bouncy_cloud(Image& img, const SpriteInfo& info, const SpriteLook&, Rgba, int sub,
                        int frames) {
    const double w = img.width();
    const double top = std::clamp(info.bbox_top, 0, img.height() - 1);
    const double bottom =
        std::clamp(std::max(info.bbox_bottom, info.bbox_top), 0, img.height() - 1) + 1;
    const double squash = std::sin(kPi * phase(wrap(sub, frames), frames));
    const Rgba white{238, 242, 252, 255};
    Pen pen{img};
    Figure f(shade(white, 0.65), 1.0);
    constexpr int kBumps = 4;
    const double rb = (w - 2) / kBumps / 2 * (1 - 0.25 * squash), sink = 4 * squash;
    for (int i = 0; i < kBumps; ++i) {
        const double cx = w / 2 + (w - 2) / kBumps * (i + 0.5 - kBumps / 2.0) * (1 + 0.05 * squash);
        f.ellipse(cx, top + 1 + rb + sink, rb, rb * (1 - 0.3 * squash), white);
    }
    f.poly({1.5, top + 1 + rb + sink, w - 1.5, top + 1 + rb + sink, w - 1.5, bottom - 1.5, 1.5,
            bottom - 1.5},
           white);
    f.draw(pen);
    pen.rect(2, bottom - 4, w - 2, bottom - 2, {214, 222, 238, 255}); // its shaded underside
}

// A teleporter pad: a dark metal base under a plate lit in its colour, three lamps along it, a
// band of light running across it and its glow swelling and fading through the frames.
void paint_teleporter(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub,
                      int frames) {
    const double w = img.width(), h = img.height(), p = phase(sub, frames);
    Pen pen{img};
    Figure f(kInk, 1.0);
    f.poly({1.5, h * 0.5, w - 1.5, h * 0.5, w - 3, h - 1, 3, h - 1}, kDarkSteel);
    f.poly({3, h * 0.2, w - 3, h * 0.2, w - 3, h * 0.5, 3, h * 0.5}, c);
    f.draw(pen);
    const double glow = 0.3 + 0.7 * tri(p);
    pen.rect(3.5, h * 0.2 + 0.5, w - 3.5, h * 0.5, with_alpha(lighten(c, 0.7), glow));
    const double bx = 4 + (w - 8) * p;
    pen.rect(bx - 1.5, h * 0.2 + 0.5, bx + 1.5, h * 0.5, kWhite); // the running band
    for (int k = 0; k < 3; ++k)
        pen.disc(w * (0.25 + 0.25 * k), h * 0.72, 0.9, k == sub % 3 ? kWhite : shade(c, 0.8));
}

// A wall of flickering energy between two metal posts: see-through, its bright lines running
// down and a crackle down its middle, each frame another; it dims towards its last frame, before
// it vanishes a while.
void paint_barrier(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height();
    const double p = frames > 1 ? static_cast<double>(sub) / (frames - 1) : 0;
    const double strength = 1 - 0.6 * p;
    Pen pen{img};
    pen.rect(4, 0, w - 4, h, with_alpha(c, 0.3 * strength));
    for (double y = std::fmod(sub * 5.0, 12.0); y < h; y += 12) // its lines running down
        pen.rect(4, y, w - 4, y + 2, with_alpha(lighten(c, 0.5), 0.6 * strength));
    double x = w / 2;
    for (double y = 0; y < h; y += 8) { // the crackle down its middle
        const double nx = w / 2 + (unit(hash3(sub, static_cast<int>(y), 3)) - 0.5) * (w - 14);
        pen.stroke(x, y, nx, y + 8, 0.7, with_alpha(kWhite, 0.9 * strength));
        x = nx;
    }
    Figure f(kInk, 1.0);
    for (double px : {2.5, w - 2.5})
        f.poly({px - 1.5, 1, px + 1.5, 1, px + 1.5, h - 1, px - 1.5, h - 1}, kDarkSteel);
    f.draw(pen);
}

// A bongo drum from the side: its pale skin on top, where the hero lands, its wooden shell below,
// banded, a cord laced round it. The two frames are the two drums a bongo kind shows still: the
// second darker, a ring of tacks round its skin.
void paint_bongo(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int) {
    const double w = img.width(), h = img.height(), skin = std::max(3.0, h * 0.22);
    const bool second = sub % 2 == 1;
    const Rgba shell = second ? shade(c, 0.75) : c, hide{236, 222, 186, 255};
    Pen pen{img};
    Figure f(kInk, 1.0);
    f.poly({1.5, skin / 2 + 0.5, w - 1.5, skin / 2 + 0.5, w - 4, h - 1, 4, h - 1}, shell);
    f.ellipse(w / 2, skin / 2 + 0.5, w / 2 - 1.5, skin / 2, hide);
    f.draw(pen);
    if (second)
        for (int k = 0; k < 7; ++k) // the tacks round its skin
            pen.disc(4 + (w - 8) * k / 6.0, skin + 1.5, 0.9, kSteel);
    for (double y : {skin + 1.5, h - 4.0}) // its bands
        pen.rect(2.5 + (y / h) * 2, y, w - 2.5 - (y / h) * 2, y + 1.5, shade(shell, 0.55));
    for (int k = 0; k < 6; ++k) { // the cord laced between them
        const double x0 = 4 + (w - 8) * k / 6.0, x1 = 4 + (w - 8) * (k + 1) / 6.0;
        pen.stroke(x0, skin + 3.5, x1, h - 4.5, 0.5, hide);
        pen.stroke(x1, skin + 3.5, x0, h - 4.5, 0.5, hide);
    }
}

// The surface of deep water, the band along its top (the kind fills below it in the same
// colour): a crest of small waves, a pale line of foam on each, that roll along by a part of a
// wave each frame. A whole number of waves spans the picture, so copies set side by side join.
void paint_water(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int frames) {
    const double w = img.width(), h = img.height();
    const int waves = std::max(1, static_cast<int>(std::lround(w / 20)));
    const double shift = 2 * kPi * phase(sub, frames), amp = std::min(2.0, h * 0.12);
    auto crest = [&](double x) {
        return amp * 1.2 + amp * std::sin(2 * kPi * waves * x / w + shift);
    };
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double d = y + 0.5 - crest(x + 0.5); // below the crest
            if (d < 0) continue;
            img.at(x, y) = d < 1.2 ? mixed(c, kWhite, 0.75)
                           : d < 3 ? lighten(c, 0.25)
                                   : mixed(c, shade(c, 0.8), std::min(1.0, d / h));
        }
    Pen pen{img};
    for (int k = 0; k < waves; ++k) { // a glint under each crest, rolling with it
        const double x = (k + 0.25) * w / waves - shift / (2 * kPi) * w / waves;
        const double gx = x - w * std::floor(x / w);
        pen.rect(gx - 2, h * 0.55, gx + 2, h * 0.55 + 1, with_alpha(lighten(c, 0.5), 0.7));
    }
}

// A flat splash of paint lying where a throw left it, pale so the colour it is drawn in shows:
// a lumpy round pool with drips and spatters about it and a wet shine. Each frame is a splash of
// its own shape (one is picked for each).
void paint_paint_splat(Image& img, const SpriteInfo& info, const SpriteLook&, Rgba, int sub, int) {
    const double w = img.width(), h = img.height();
    const double top = std::clamp(info.bbox_top, 0, img.height() - 1);
    const double cx = w / 2, cy = (top + h) / 2, rx = w * 0.42, ry = (h - top) * 0.38;
    const Rgba paint{244, 244, 248, 255};
    Pen pen{img};
    Figure f({150, 150, 160, 255}, 1.0);
    std::vector<double> pool;
    constexpr int kPoints = 16;
    for (int i = 0; i < kPoints; ++i) {
        const double a = 2 * kPi * i / kPoints;
        const double lump = 0.82 + 0.18 * std::sin(a * 3 + sub * 1.7) + 0.1 * std::cos(a * 5 - sub);
        pool.push_back(cx + rx * lump * std::cos(a));
        pool.push_back(cy + ry * lump * std::sin(a));
    }
    f.poly(pool, paint);
    for (int k = 0; k < 3; ++k) { // the spatters, placed by the splash
        const double a = 2 * kPi * (k / 3.0 + sub * 0.23);
        f.ellipse(cx + rx * 1.05 * std::cos(a), cy + ry * 1.15 * std::sin(a), 1.6, 1.3, paint);
    }
    f.draw(pen);
    pen.ellipse(cx - rx * 0.3, cy - ry * 0.35, rx * 0.3, ry * 0.22, kWhite); // its wet shine
    pen.ellipse(cx + rx * 0.25, cy + ry * 0.3, rx * 0.35, ry * 0.2, {214, 214, 222, 255});
}

// A round chocolate ball, a truffle: dark and glossy, a light fixed on its top left, and
// sprinkles on it that roll round with it, an eighth of a turn's part each frame.
void paint_choco_ball(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub,
                      int frames) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    const double r = std::min(w, h) / 2 - 1, turn = kPi / 2 * phase(sub, frames);
    Pen pen{img};
    Figure f(shade(c, 0.4), 1.0);
    f.ellipse(cx, cy, r, r, c);
    f.draw(pen);
    pen.ellipse(cx + r * 0.15, cy + r * 0.2, r * 0.7, r * 0.65, shade(c, 0.8));
    static const Rgba kSprinkles[] = {
        {250, 240, 220, 255}, {240, 110, 150, 255}, {250, 210, 80, 255}, {120, 200, 240, 255}};
    for (int k = 0; k < 8; ++k) { // sprinkles round it, rolling with its turn
        const double a = turn + kPi / 4 * k + (k % 2) * 0.3, d = r * (k % 2 ? 0.4 : 0.72);
        const double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        const double la = a + kPi / 2 + k; // each lies its own way
        pen.stroke(x - std::cos(la) * 1.3, y - std::sin(la) * 1.3, x + std::cos(la) * 1.3,
                   y + std::sin(la) * 1.3, 0.6, kSprinkles[k % 4]);
    }
    pen.ellipse(cx - r * 0.4, cy - r * 0.45, r * 0.28, r * 0.18, with_alpha(kWhite, 0.75));
}

// A big pink rubber eraser lying on the ground, a paper sleeve round its middle, its corners
// worn round. Frame 0 it rests; after a bounce (frames 1 on) it squashes down flat and wide,
// springs back up taller and settles.
void paint_eraser(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int frames) {
    static constexpr double kSquash[] = {0, 0.45, 0.3, -0.12, 0.06, 0};
    const double w = img.width(), h = img.height();
    const int n = static_cast<int>(std::size(kSquash));
    const double k = frames > 1 ? kSquash[std::min(n - 1, wrap(sub, frames) * n / frames)] : 0;
    const double rest = h * 0.85, tall = rest * (1 - k), spread = (w - 4) * (1 + k * 0.12) / 2;
    const double x0 = std::max(0.5, w / 2 - spread), x1 = std::min(w - 0.5, w / 2 + spread);
    const double y1 = h - 0.5, y0 = std::max(0.5, y1 - tall), r = std::min(4.0, tall * 0.3);
    Pen pen{img};
    Figure f(shade(c, 0.5), 1.0);
    f.poly({x0 + r, y0, x1 - r, y0, x1, y0 + r, x1, y1, x0, y1, x0, y0 + r}, c);
    const double s0 = w * 0.52, s1 = w * 0.86; // the paper sleeve
    f.poly({s0, y0 - 0.5, s1, y0 - 0.5, s1, y1, s0, y1}, {70, 120, 200, 255});
    f.draw(pen);
    pen.rect(x0 + r, y0 + 1, s0 - 1, y0 + std::max(1.5, tall * 0.12), lighten(c, 0.35));
    pen.rect(s0 + 2, y0 + tall * 0.35, s1 - 2, y0 + tall * 0.35 + 1, kWhite); // its printing
    pen.rect(s0 + 2, y0 + tall * 0.55, s1 - 6, y0 + tall * 0.55 + 1, kWhite);
    pen.rect(x0 + 1, y1 - std::max(1.5, tall * 0.15), s0 - 1, y1 - 0.5, shade(c, 0.8));
}

// A link of a swing's chain. marblelink: frames 0 and 1 are the two kinds of marble strung on
// the chain, round glass balls with a coloured swirl; 2 the steel ring it hangs from. yoyolink:
// a knot of the yo-yo's string, frame 0 the near part, 1 the far part and where it hangs from.
template <bool Marble>
void paint_swing_link(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    const double r = std::min(w, h) / 2 - 0.5;
    Pen pen{img};
    if (Marble && sub == 2) { // the ring the chain hangs from
        Figure f(kInk, 1.0);
        f.ellipse(cx, cy, r, r, kSteel);
        f.draw(pen);
        pen.disc(cx, cy, r * 0.45, kDarkSteel);
        pen.disc(cx - r * 0.35, cy - r * 0.35, r * 0.25, kWhite);
        return;
    }
    if (Marble) {
        Figure f(shade(c, 0.45), 0.8);
        f.ellipse(cx, cy, r, r, with_alpha(c, 0.9));
        f.draw(pen);
        const Rgba swirl = sub == 0 ? Rgba{60, 120, 220, 255} : Rgba{220, 70, 70, 255};
        pen.stroke(cx - r * 0.6, cy + r * 0.3, cx + r * 0.5, cy - r * 0.2, r * 0.22, swirl);
        pen.disc(cx - r * 0.35, cy - r * 0.4, r * 0.25, kWhite);
        return;
    }
    const Rgba string = sub == 0 ? c : lighten(c, 0.5); // a yo-yo's string, knotted
    pen.disc(cx, cy, r, shade(string, 0.5));
    pen.disc(cx, cy, r * 0.7, string);
    pen.stroke(cx - r * 0.5, cy + r * 0.4, cx + r * 0.5, cy - r * 0.4, 0.4, lighten(string, 0.5));
}

// A bobbing ball to ride: big and round, its panels in its colour and white like a beach ball's,
// a shine up on its left.
void paint_bobbing_ball(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int, int) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    const double r = std::min(w, h) / 2 - 0.5;
    Pen pen{img};
    pen.disc(cx, cy, r, kInk);
    pen.area(cx - r, cy - r, cx + r, cy + r, c, [&](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= (r - 1) * (r - 1);
    });
    pen.area(cx - r, cy - r, cx + r, cy + r, kWhite, [&](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        const double panel = dx / (r * std::sqrt(std::max(0.05, 1 - dy * dy / (r * r))));
        return dx * dx + dy * dy <= (r - 1) * (r - 1) && std::fabs(panel) > 0.3 &&
               std::fabs(panel) < 0.7;
    });
    pen.disc(cx, cy - r + 2.5, 1.6, shade(c, 0.6)); // the valve
    pen.ellipse(cx - r * 0.45, cy - r * 0.45, r * 0.22, r * 0.15, with_alpha(kWhite, 0.8));
}

// A wooden board across the way: upright planks with dark seams, two battens nailed across them.
void paint_board(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int, int) {
    const double w = img.width(), h = img.height();
    Pen pen{img};
    pen.rect(0, 0, w, h, kInk);
    const int planks = std::max(1, static_cast<int>(std::lround(w / 10)));
    for (int k = 0; k < planks; ++k) {
        const double x0 = w * k / planks + 1, x1 = w * (k + 1) / planks - 0.5;
        pen.rect(x0, 1, x1, h - 1, k % 2 ? shade(c, 0.9) : c);
        pen.rect(x0 + 1, h * (0.2 + 0.13 * k), x0 + 3, h * (0.2 + 0.13 * k) + 1,
                 shade(c, 0.7)); // a knot in its grain
    }
    for (double y : {h * 0.22, h * 0.7}) {
        pen.rect(1, y, w - 1, y + std::max(3.0, h * 0.12), shade(c, 0.75));
        for (int k = 0; k < planks; ++k)
            pen.disc(w * (k + 0.5) / planks, y + std::max(1.5, h * 0.06), 0.8, kDarkSteel);
    }
}

// A pencil sharpener from the side, standing on its base: a steel block, the cone of its pencil
// hole at the front (left) under the blade screwed along its top, and the grooves of its grip
// at the back.
void paint_sharpener(Image& img, const SpriteInfo&, const SpriteLook&, Rgba, int, int) {
    const double w = img.width(), h = img.height();
    Pen pen{img};
    pen.rect(0, 0, w, h, kInk);
    pen.rect(1, 1, w - 1, h - 1, kSteel);
    pen.rect(1, h - 3, w - 1, h - 1, kDarkSteel);   // the shadowed foot
    pen.rect(1, 1, w - 1, 2, lighten(kSteel, 0.5)); // the lit top
    const double hx = w * 0.28, hy = h * 0.58, hr = std::min(w * 0.2, h * 0.34);
    pen.disc(hx, hy, hr, kInk); // the hole, a cone narrowing inwards
    pen.disc(hx, hy, hr * 0.72, shade(kDarkSteel, 0.7));
    pen.disc(hx + hr * 0.15, hy, hr * 0.36, kInk);
    pen.rect(1, 2, w * 0.58, 4, shade(kSteel, 0.8)); // the blade over it
    pen.rect(1, 4, w * 0.58, 5, kInk);               // its cutting edge
    pen.disc(w * 0.5, 3, 1.2, kDarkSteel);           // the screw that holds it
    for (double x = w * 0.66; x < w - 2; x += 3)     // the grip
        pen.rect(x, h * 0.3, x + 1, h - 4, kDarkSteel);
}

// A big screw lying on its side, its point to the left: the shaft with the slanting ridges of
// its thread, narrowing to the point, and the domed head at the right, the slot cut into its
// end; the head fills the picture's height from its top, where it is stood on.
void paint_screw(Image& img, const SpriteInfo&, const SpriteLook&, Rgba, int, int) {
    const double w = img.width(), h = img.height();
    Pen pen{img};
    const double head0 = w * 0.58, head1 = w * 0.84, top = h * 0.22, bottom = h * 0.8,
                 tip = h * 0.5, taper = w * 0.12;
    const std::vector<double> shaft = {0,   tip,       taper,  top,   head0 + 2,
                                       top, head0 + 2, bottom, taper, bottom};
    pen.poly(shaft, kInk);
    pen.poly({1.5, tip, taper + 0.5, top + 1, head0 + 2, top + 1, head0 + 2, bottom - 1,
              taper + 0.5, bottom - 1},
             kDarkSteel);
    // The thread: ridges slanting across the shaft, lit on their tops.
    for (double x = taper * 0.5; x < head0; x += 5) {
        const double half = x < taper ? (bottom - top) / 2 * x / taper : (bottom - top) / 2;
        pen.stroke(x + 1.5, tip - half + 1, x - 1.5, tip + half - 1, 1.0, kSteel);
        pen.stroke(x + 2.5, tip - half + 1, x + 0.5, tip + half - 1, 0.5, shade(kDarkSteel, 0.6));
    }
    pen.rect(head0, 0, head1 - 4, h, kInk); // the head, its right end domed
    pen.ellipse(head1 - 4, h / 2, 4, h / 2, kInk);
    pen.rect(head0 + 1, 1, head1 - 4, h - 1, kSteel);
    pen.ellipse(head1 - 4, h / 2, 3, h / 2 - 1, kSteel);
    pen.rect(head0 + 1, 1, head1 - 4, 3, lighten(kSteel, 0.5));
    pen.rect(head0 + 1, h - 4, head1 - 4, h - 1, kDarkSteel);
    pen.rect(head1 - 3, h * 0.4, head1, h * 0.6, kInk); // the slot
}

// A climbing vine hanging down the picture, which its marker stretches tall over where the hero
// climbs: two stems twisting round each other and small leaves off them, left and right, that the
// stretch draws out into long hanging leaves. Its top row meets its bottom, so that vines stacked
// one on another run on as one.
void paint_vine(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int, int) {
    const double w = img.width(), h = img.height(), cx = w / 2, a = w * 0.14;
    Pen pen{img};
    const Rgba stem = shade(c, 0.6), leaf = c, vein = shade(c, 0.75);
    auto at = [&](double y, double k) { return cx + k * a * std::sin(2 * kPi * y / h); };
    for (int y = 0; y < img.height(); ++y)
        for (double k : {1.0, -1.0}) {
            const double x = at(y + 0.5, k);
            pen.rect(x - 1.6, y, x + 1.6, y + 1, shade(stem, 0.7));
            pen.rect(x - 0.9, y, x + 0.9, y + 1, stem);
        }
    for (double side : {1.0, -1.0}) { // a leaf off each stem, where the stems stand apart
        const double ly = h * (side > 0 ? 0.25 : 0.75), lx = at(ly, side);
        const double rx = w * 0.22, ry = std::max(1.5, h * 0.14);
        pen.ellipse(lx + side * rx, ly, rx + 0.8, ry + 0.8, shade(leaf, 0.6));
        pen.ellipse(lx + side * rx, ly, rx, ry, leaf);
        pen.ellipse(lx + side * rx * 0.8, ly - ry * 0.35, rx * 0.45, ry * 0.35, lighten(leaf, 0.3));
        pen.stroke(lx, ly, lx + side * rx * 1.7, ly, 0.35, vein);
    }
}

constexpr ShapeRow kPlatformThings[] = {
    {"vine", paint_vine},
    {"maraca", paint_maraca},
    {"plum", paint_plum<false>},
    {"plum_afloat", paint_plum<true>},
    {"water", paint_water},
    {"paintsplat", paint_paint_splat},
    {"chocoball", paint_choco_ball},
    {"eraser", paint_eraser},
    {"marblelink", paint_swing_link<true>},
    {"yoyolink", paint_swing_link<false>},
    {"puzzle", paint_puzzle_piece},
    {"rocket", paint_rocket},
    {"yoyo", paint_yoyo},
    {"pianokey", paint_piano_key},
    {"cymbal", paint_cymbal<false>},
    {"cymbal_vanish", paint_cymbal<true>},
    {"pressplate", paint_press_plate<false>},
    {"pressplate_pressed", paint_press_plate<true>},
    {"bouncycloud", paint_bouncy_cloud},
    {"teleporter", paint_teleporter},
    {"barrier", paint_barrier},
    {"bongo", paint_bongo},
    {"crumbling", paint_crumbling},
    {"bobbingball", paint_bobbing_ball},
    {"board", paint_board},
    {"sharpener", paint_sharpener},
    {"screw", paint_screw},
};

const ShapeRegistration kPlatformThingShapes(Family::Platform, ThingShapes<kPlatformThings>::known,
                                             ThingShapes<kPlatformThings>::paint);

} // namespace

} // namespace kv::art
