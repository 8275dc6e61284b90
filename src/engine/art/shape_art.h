// The plain shapes of the looks: the colours a sprite's number and subimage hash to, a shape
// (ellipse, rounded box, diamond, triangle, limb, ...) filled in a colour with a darker outline,
// and the light dot that runs round an animated sprite's shape with its frames. The plain look
// of a sprite and the parts of the cut-out figures are painted from them.
#pragma once

#include "engine/drawing/image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kv::art {

constexpr double kOutlineShade = 0.55;    // the outline is the fill darkened to this
constexpr double kCreatureOutline = 0.25; // a creature's parts have a dark outline

// A well-mixed hash of a number, and of a sprite's number, subimage and a third number, so that
// the same sprite always gets the same colours.
uint64_t mix(uint64_t z);
uint64_t hash_of(int number, int sub, int extra = 0);

// A clear, saturated colour from a hash: any hue, fairly strong and bright so that the darker
// outline stands out.
Rgba colour_of(uint64_t h);

enum class Shape {
    Ellipse,
    RoundedBox,
    Triangle,
    Capsule,
    Diamond,
    Twin,
    Slash,
    Backslash,
    Stilt,
    Backstilt,
    Needle,
    Backneedle,
    Coil,
    Pawn,
    Drum,
    Spikeball,
    Mushroom,
    Sax,
    Pincer,
    Chain,
    Mast,
    Knee,
    CrankBox,
    Brush,
    Pack,
    Nougat,
    Hull,
    Gown,
    Shoe,
    ToeUp,
    HeelUp,
    Glove,
    SpikyHair,
    HairDome,
    Torso,
    Toadstool,
    Camera,
    Apron,
    SpikeBar,
    Heart
};

// Whether (u, v), from -1 to 1 across a heart shape's frame, lies on its shine: a light oval on
// its left lobe, up towards the top.
inline bool on_heart_shine(double u, double v) {
    const double a = (u + 0.45) / 0.2, b = (v + 0.42) / 0.14;
    return a * a + b * b <= 1;
}

// How far a shoe shape is turned: flat, its toe raised (a foot stepping forward) or its heel
// raised (a foot pushing off behind), in radians, the toe lifted for a positive turn.
inline double shoe_turn(Shape shape) {
    return shape == Shape::ToeUp ? 0.45 : shape == Shape::HeelUp ? -0.45 : 0;
}

// The pieces of a shoe shape w x h pixels, its toe to the right (the way a figure faces
// unflipped): the upper, the darker sole along its bottom and the lighter cap over its toe;
// None outside it. A turned shoe is the shoe as large as fits its frame, turned about the
// frame's centre.
enum class ShoePiece { None, Upper, Sole, Toecap };
inline ShoePiece shoe_piece(double px, double py, int w, int h, double turn) {
    const double c = std::cos(turn), s = std::sin(std::fabs(turn)), c2 = c * c - s * s;
    const double len = (w * c - h * s) / c2, tall = (h * c - w * s) / c2;
    const double x = px - w / 2.0, y = py - h / 2.0, sn = std::sin(turn);
    // Back into the flat shoe's own frame, len x tall pixels from its top-left corner.
    const double X = x * c - y * sn + len / 2, Y = x * sn + y * c + tall / 2;
    if (X < 0 || X > len || Y < 0 || Y > tall) return ShoePiece::None;
    const double hx = len * 0.6, r = std::min(hx, tall) * 0.4; // the heel and ankle
    const double cx = std::clamp(X, r, hx - r), cy = std::clamp(Y, r, tall - r);
    const bool heel = (X - cx) * (X - cx) + (Y - cy) * (Y - cy) <= r * r;
    const double tu = (X - len * 0.6) / (len * 0.4), tv = (Y - tall) / (tall * 0.62);
    if (!heel && tu * tu + tv * tv > 1 && !(X < len * 0.6 && Y > tall * 0.38))
        return ShoePiece::None;
    if (Y > tall * 0.78) return ShoePiece::Sole;
    return X > len * 0.72 ? ShoePiece::Toecap : ShoePiece::Upper;
}

// The pieces of a glove shape w x h pixels, a mitten reaching to the front (right) from the cuff
// round its wrist at the back, its thumb standing up from its top; None outside it.
enum class GlovePiece { None, Cuff, Mitten, Thumb };
inline GlovePiece glove_piece(double px, double py, int w, int h) {
    const double u = px / w, v = py / h;
    const double mu = (u - 0.6) / 0.4, mv = (v - 0.6) / 0.4;
    const double tu = (u - 0.5) / 0.16, tv = (v - 0.24) / 0.24;
    if (mu * mu + mv * mv <= 1) return GlovePiece::Mitten;
    if (tu * tu + tv * tv <= 1) return GlovePiece::Thumb;
    if (u <= 0.3 && v >= 0.22 && v <= 0.96) return GlovePiece::Cuff;
    return GlovePiece::None;
}

// Whether the pixel centred (px, py) of a spiky hair shape w x h pixels is in it: a shock of
// hair swept back, its spikes up along the top, hanging lower at the back (left) than over the
// forehead at the front.
bool in_spiky_hair(double px, double py, int w, int h);

// Whether the pixel centred (px, py) of a hair dome shape w x h pixels is in it: a head seen from
// behind, all hair, round below and spiky along its top.
bool in_hair_dome(double px, double py, int w, int h);

// How far the pixel centred (px, py) of a torso shape w x h pixels lies from its middle: below 1
// inside the shape, a round body between an oval and a box, the same above and below, before and
// behind, so that it reads as a body whichever side of it the head is on.
inline double torso_reach(double px, double py, int w, int h) {
    const double u = std::fabs(px / w * 2 - 1), v = std::fabs(py / h * 2 - 1);
    return u * u * std::sqrt(u) + v * v * std::sqrt(v);
}

// Whether that pixel lies in the torso's rim, which a part paints a shade darker.
inline bool in_torso_rim(double px, double py, int w, int h) {
    return torso_reach(px, py, w, h) > 0.5;
}

// Whether the pixel centred (px, py) of a mast shape w pixels wide is on its pole, which a
// part paints in wood over the sail.
inline bool on_mast_pole(double px, int w) {
    return std::fabs(px - w / 2.0) <= std::max(1.5, w * 0.045);
}

// The pieces of a crank box shape w x h pixels that are its crank, the handle at its right side
// that a part paints over the box's colour: the metal shaft, an axle out from the middle of the
// box's side and an arm up the frame's right edge, and the round knob at the arm's top.
enum class CrankPiece { None, Shaft, Knob };
inline CrankPiece crank_piece(double px, double py, int w, int h) {
    const double t = std::max(1.5, h * 0.09), arm = w - t - 1, axle = h * 0.55;
    const double r = std::max(2.5, h * 0.18), kx = w - r, ky = r;
    if ((px - kx) * (px - kx) + (py - ky) * (py - ky) <= r * r) return CrankPiece::Knob;
    if (px >= w * 0.84 - 1 && px <= arm && std::fabs(py - axle) <= t) return CrankPiece::Shaft;
    if (std::fabs(px - arm) <= t && py >= ky && py <= axle + t) return CrankPiece::Shaft;
    return CrankPiece::None;
}

// The pieces of a brush shape w x h pixels: a forearm along the bottom left (in the part's colour)
// and, held in its hand, a big paint brush that rises from it to the top right corner, its wooden
// handle, its metal band and its bristles, their tips wet with paint; None outside the shape.
// Held so, the brushes of two arms side by side, one a little ahead of and above the other, lie
// along one line and read as one brush in both hands.
enum class BrushPiece { None, Arm, Handle, Band, Bristles, Paint };
inline BrushPiece brush_piece(double px, double py, int w, int h) {
    const double ya = h * 0.8, hand = w * 0.37, r = std::max(1.5, h * 0.12);
    const double cx = std::clamp(px, r, hand);
    if ((px - cx) * (px - cx) + (py - ya) * (py - ya) <= r * r) return BrushPiece::Arm;
    const double ax = w - 1.0 - hand, ay = h * 0.25 - ya, len = std::sqrt(ax * ax + ay * ay);
    const double t = ((px - hand) * ax + (py - ya) * ay) / (len * len);
    const double off = std::fabs((px - hand) * ay - (py - ya) * ax) / len; // from the brush's axis
    if (t < 0 || t > 1) return BrushPiece::None;
    if (t < 0.5) return off <= std::max(1.5, h * 0.07) ? BrushPiece::Handle : BrushPiece::None;
    if (t < 0.57) return off <= h * 0.14 ? BrushPiece::Band : BrushPiece::None;
    if (t < 0.82) // the bristles widen from the band
        return off <= h * (0.16 + 0.08 * (t - 0.57) / 0.25) ? BrushPiece::Bristles
                                                            : BrushPiece::None;
    const double s = (t - 0.82) / 0.18; // to the tuft's rounded tip
    return off <= h * 0.24 * std::sqrt(std::max(0.0, 1 - s * s * s * s)) ? BrushPiece::Paint
                                                                         : BrushPiece::None;
}

// The pieces of a toadstool shape (a mushroom's outline) at (u, v), from -1 to 1 across its
// frame: the stem below the cap, white spots on the cap's left and top, clear of the eyes a face
// puts on its front, and the cap.
enum class ToadstoolPiece { Cap, Spot, Stem };
inline ToadstoolPiece toadstool_piece(double u, double v) {
    if (v > 0.1) return ToadstoolPiece::Stem;
    constexpr double spots[][3] = {{-0.62, -0.25, 0.2}, {-0.22, -0.72, 0.18}, {0.38, -0.78, 0.15}};
    for (const auto& s : spots) {
        const double du = (u - s[0]) / s[2], dv = (v - s[1]) / (s[2] * 1.3);
        if (du * du + dv * dv <= 1) return ToadstoolPiece::Spot;
    }
    return ToadstoolPiece::Cap;
}

// The pieces of a camera shape w x h pixels, from the side, its lens to the right: its body
// over the lower left, the lens barrel out of its right side, the glass at the barrel's end, and
// a flash gun standing on its top at the back, its lamp's face to the front; None outside.
enum class CameraPiece { None, Body, Barrel, Glass, Flash, Lamp };
inline CameraPiece camera_piece(double px, double py, int w, int h) {
    const double body = w * 0.7, top = h * 0.4;
    if (px >= body && px <= w && py >= h * 0.52 && py <= h * 0.92)
        return px >= w - std::max(1.0, w * 0.1) ? CameraPiece::Glass : CameraPiece::Barrel;
    if (px >= w * 0.08 && px <= w * 0.44 && py <= top + 1)
        return px >= w * 0.36 ? CameraPiece::Lamp : CameraPiece::Flash;
    const double r = std::min(body, h - top) * 0.25;
    const double cx = std::clamp(px, r, body - r), cy = std::clamp(py, top + r, h - r);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r ? CameraPiece::Body
                                                                  : CameraPiece::None;
}

// The pieces of an apron shape w x h pixels: a shirt's torso from the side, facing right, and the
// white apron hung over its front from the chest down, its strap round the neck and its tie round
// the waist; None outside the torso.
enum class ApronPiece { None, Shirt, Apron, Tie };
inline ApronPiece apron_piece(double px, double py, int w, int h) {
    const double r = std::min(w, h) * 0.3;
    const double cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
    if ((px - cx) * (px - cx) + (py - cy) * (py - cy) > r * r) return ApronPiece::None;
    const double bib = h * 0.28, waist = h * 0.58;
    if (std::fabs(py - waist) <= std::max(0.75, h * 0.04) && px <= w * 0.7) return ApronPiece::Tie;
    if (py >= bib && px >= w * (py < waist ? 0.45 : 0.3)) return ApronPiece::Apron;
    if (py < bib && std::fabs(px - (w * 0.45 + (bib - py) * 0.4)) <= 0.75) return ApronPiece::Apron;
    return ApronPiece::Shirt;
}

// Whether the pixel centred (px, py) of a spike bar shape w x h pixels is on one of its spikes:
// a row of them, each about eight pixels wide, pointing down from under the bar that takes the
// top two fifths of the frame to the frame's bottom.
inline double spike_bar_height(int h) {
    return h * 0.4;
}
inline bool on_spike(double px, double py, int w, int h) {
    const double bar = spike_bar_height(h);
    if (py < bar - 1) return false;
    const int n = std::max(1, static_cast<int>(std::lround(w / 8.0)));
    const double pitch = static_cast<double>(w) / n, k = std::floor(px / pitch);
    const double cx = (k + 0.5) * pitch, t = (py - bar) / (h - bar);
    return std::fabs(px - cx) <= pitch / 2 * (1 - t);
}

// A ship's hull from the side in a w x h frame, its bow to the left: the top of its side at
// (px) (the deck's rail, a fifth of the way down, the raised stern at the right up to the
// frame's top), and its bottom there (the keel, curving up to a point at the bow and a little at
// the stern).
inline double hull_top(double px, int w, int h) {
    const double t = px / w, rail = h * 0.15, ramp = std::clamp((t - 0.8) / 0.05, 0.0, 1.0);
    return rail * (1 - ramp);
}
inline double hull_bottom(double px, int w, int h) {
    const double t = px / w, rail = h * 0.15;
    if (t < 0.3) { // the bow: the stem curves from the rail's point down to the keel
        const double s = 1 - t / 0.3;
        return rail + (h - rail) * (1 - s * s);
    }
    if (t > 0.9) return h * (1 - 0.25 * ((t - 0.9) / 0.1) * ((t - 0.9) / 0.1)); // the stern
    return h;
}
// Whether the pixel centred (px, py) is in one of the hull's row of portholes, and in its brass
// rim (`rim`) or its dark glass.
enum class HullPiece { None, Plank, Wale, Rim, Glass };
inline HullPiece hull_piece(double px, double py, int w, int h) {
    const double rail = h * 0.15, r = std::max(2.5, h * 0.07), cy = h * 0.45;
    for (int k = 0; k < 5; ++k) {
        const double cx = w * (0.32 + 0.11 * k), d = std::hypot(px - cx, py - cy);
        if (d <= r) return d > r - 1.6 ? HullPiece::Rim : HullPiece::Glass;
    }
    if (py - hull_top(px, w, h) < std::max(2.0, h * 0.06)) return HullPiece::Wale;
    const double plank = std::max(4.0, h * 0.11);
    return std::fmod(py - rail, plank) < 1 ? HullPiece::Plank : HullPiece::None;
}

// The height of the rolled blanket strapped across the top of a pack shape h pixels high.
inline double pack_roll_height(int h) {
    return std::max(4.0, h * 0.4);
}

// The height of a drum's head, the ellipse on top of a drum shape h pixels high.
inline double drum_head_height(int h) {
    return std::max(4.0, h * 0.34);
}

// Fills the shape with `fill` and darkens its rim to the outline (`outline` times the fill).
// The shape fills the w x h box whose top-left pixel is (x0, y0), inside the picture.
void paint_shape_in(Image& img, int x0, int y0, int w, int h, Shape shape, Rgba fill,
                    double outline);
// The shape over the whole picture.
void paint_shape(Image& img, Shape shape, Rgba fill, double outline = kOutlineShade);

// A light dot on a circle round the centre, its angle given by the frame, so that an animated
// sprite visibly runs through its frames.
void paint_frame_dot(Image& img, int sub, int frames, Rgba fill);

} // namespace kv::art
