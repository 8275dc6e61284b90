// The shapes of the figures' parts besides the plain ones: the things they are (a spring, a pawn,
// a drum, a mushroom and a toadstool, a saxophone, a claw, a tail of segments, a ship's mast and
// hull, an insect's leg, a crank box, a paint brush, a pack, a nougat bar, a gown, a camera, an
// apron, a spike bar, a heart, a bird's feathered wing and webbed foot, a pot bomb, a rough stone,
// whole or hollowed) and the pieces of other stuff painted over them in their own colours.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/art/paint.h"
#include "engine/art/part_art.h"

namespace kv {

namespace {

using namespace art;

// Whether the pixel centred (px, py) of a mast shape w pixels wide is on its pole, which a
// part paints in wood over the sail.
bool on_mast_pole(double px, int w) {
    return std::fabs(px - w / 2.0) <= std::max(1.5, w * 0.045);
}

// The pieces of a crank box shape w x h pixels that are its crank, the handle at its right side
// that a part paints over the box's colour: the metal shaft, an axle out from the middle of the
// box's side and an arm up the frame's right edge, and the round knob at the arm's top.
enum class CrankPiece { None, Shaft, Knob };
CrankPiece crank_piece(double px, double py, int w, int h) {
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
BrushPiece brush_piece(double px, double py, int w, int h) {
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
ToadstoolPiece toadstool_piece(double u, double v) {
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
CameraPiece camera_piece(double px, double py, int w, int h) {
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
ApronPiece apron_piece(double px, double py, int w, int h) {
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
double spike_bar_height(int h) {
    return h * 0.4;
}
bool on_spike(double px, double py, int w, int h) {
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
double hull_top(double px, int w, int h) {
    const double t = px / w, rail = h * 0.15, ramp = std::clamp((t - 0.8) / 0.05, 0.0, 1.0);
    return rail * (1 - ramp);
}
double hull_bottom(double px, int w, int h) {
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
HullPiece hull_piece(double px, double py, int w, int h) {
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
double pack_roll_height(int h) {
    return std::max(4.0, h * 0.4);
}

// The height of a drum's head, the ellipse on top of a drum shape h pixels high.
double drum_head_height(int h) {
    return std::max(4.0, h * 0.34);
}

// The outlines, each a function of the pixel's centre in the frame (ShapeInside).

// A spring from the side: rings of wire down the frame, each over the next.
bool in_coil(double, double, double u, double v, int, int h) {
    const int turns = std::max(2, h / 5);
    const double band = 2.0 / turns, ry = band * 0.8;
    for (int k = 0; k < turns; ++k) {
        const double dv = (v + 1 - band * (k + 0.5)) / ry, d = u * u + dv * dv;
        if (d <= 1 && d >= 0.45) return true;
    }
    return false;
}

// A chess pawn: a ball on a collar over a body that flares to its base.
bool in_pawn(double px, double py, double, double, int w, int h) {
    const double cx = w / 2.0, r = w * 0.33, dx = std::fabs(px - cx);
    if ((px - cx) * (px - cx) + (py - r) * (py - r) <= r * r) return true;
    if (py < 2 * r - 1) return false;
    if (py <= 2 * r + h * 0.07) return dx <= w * 0.4;
    if (py >= h * 0.86) return dx <= w * 0.5;
    const double t = std::min(1.0, (py - 2 * r) / (h * 0.86 - 2 * r));
    return dx <= w * (0.2 + 0.22 * t);
}

// A drum from the side and a little above: its head an ellipse on top, its shell down to the
// curve of its lower rim.
bool in_drum(double, double py, double u, double, int, int h) {
    if (std::fabs(u) > 1) return false;
    const double e = drum_head_height(h) / 2, arc = e * std::sqrt(1 - u * u);
    return py >= e - arc && py <= h - e + arc;
}

// A ball ringed with twelve short spikes.
bool in_spikeball(double, double, double u, double v, int, int) {
    const double r = std::sqrt(u * u + v * v), a = std::atan2(v, u);
    return r <= 0.7 + 0.3 * tri(a * 12 / (2 * kPi));
}

// A domed cap over the top half, on a stem half as wide down to the base (a mushroom, and a
// toadstool painted in pieces, toadstool_piece).
bool in_mushroom(double, double, double u, double v, int, int) {
    return (v <= 0.1 && u * u + (v - 0.1) * (v - 0.1) / 1.21 <= 1) ||
           (v > 0.1 && std::fabs(u) <= 0.45);
}

// A saxophone from the side: its neck crooked to the right along the top, its body down the
// left, widening, the bow round the bottom and the bell up the right, flared at its mouth.
bool in_sax(double px, double py, double, double, int w, int h) {
    const double t = py / h, cx = w * 0.53, cy = h * 0.75;
    if (t < 0.1 && px >= w * 0.13 && px <= w * 0.8) return true;
    if (t <= 0.75 && std::fabs(px - w * 0.3) <= w * (0.17 + 0.06 * t)) return true;
    if (t >= 0.75) {
        const double a = (px - cx) / (w * 0.47), b = (py - cy) / (h * 0.25);
        return a * a + b * b <= 1;
    }
    if (t < 0.28) return false;
    const double flare = t < 0.36 ? 0.23 : 0.12 + 0.07 * (0.75 - t) / 0.39;
    return std::fabs(px - w * 0.76) <= w * flare;
}

// A club: a stick from its handle at the top left corner, swelling down to a round knob at the
// bottom right as thick as nine tenths of the shorter side.
bool in_club(double px, double py, double, double, int w, int h) {
    const double head = std::min(w, h) * 0.45, grip = std::max(1.5, head * 0.35);
    const double ax = grip, ay = grip, bx = w - head, by = h - head;
    const double len = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    const double t =
        len > 0 ? std::clamp(((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / len, 0.0, 1.0) : 1;
    const double qx = ax + t * (bx - ax) - px, qy = ay + t * (by - ay) - py,
                 r = grip + (head - grip) * t;
    return qx * qx + qy * qy <= r * r;
}

// A claw: an oval split at its front by a notch between two fingers.
bool in_pincer(double, double, double u, double v, int, int) {
    return u * u + v * v <= 1 && !(u > -0.2 && std::fabs(v) < (u + 0.2) * 0.45);
}

// A tail of segments: ovals in a row along the longer side, each a little longer than its share
// so that they overlap.
bool in_chain(double, double, double u, double v, int w, int h) {
    const bool tall = h > w;
    const double along = tall ? v : u, across = tall ? u : v;
    const double ratio = tall ? static_cast<double>(h) / w : static_cast<double>(w) / h;
    const int n = std::max(1, static_cast<int>(std::lround(ratio * 1.2)));
    const double share = 2.0 / n, t = (along + 1) / share;
    const double k = std::min(n - 1.0, std::floor(t)), d = (t - k - 0.5) / 0.6;
    return d * d + across * across <= 1;
}

// A ship's mast: a pole up the middle with a pennant at its top, and a square sail across it,
// wider below and bellied out at its foot.
bool in_mast(double px, double py, double, double, int w, int h) {
    if (on_mast_pole(px, w)) return true;
    const double t = py / h, x = px - w / 2.0;
    if (t < 0.1) return x > 0 && x <= w * 0.28 * (1 - std::fabs(t - 0.05) / 0.05);
    const double s = (t - 0.14) / 0.56; // 0 at the yard, 1 at the sail's foot
    return s >= 0 && s <= 1 + 0.12 * (1 - x * x / (w * w * 0.25)) &&
           std::fabs(x) <= w * (0.34 + 0.14 * std::min(s, 1.0));
}

// An insect's leg, three pixels thick: from its hip at the right side up to a knee at the top
// left, down to its ankle at the middle of the bottom and along the bottom to its toes.
bool in_knee(double px, double py, double, double, int w, int h) {
    const double kx = std::max(1.5, w * 0.15), fx = w * 0.45, y = h - 1.5;
    return near_segment(px, py, w - 1.5, h * 0.25, kx, 1.5, 1.5) ||
           near_segment(px, py, kx, 1.5, fx, y, 1.5) ||
           near_segment(px, py, fx, y, w * 0.8, y, 1.5);
}

// A box over the left of the frame with a crank at its right side.
bool in_crank_box(double px, double py, double, double, int w, int h) {
    const double bw = w * 0.84;
    return in_rounded_box(px, py, 0, 0, bw, h, std::min(bw, static_cast<double>(h)) * 0.3) ||
           crank_piece(px, py, w, h) != CrankPiece::None;
}

// A forearm holding a big paint brush up before it (brush_piece).
bool in_brush(double px, double py, double, double, int w, int h) {
    return brush_piece(px, py, w, h) != BrushPiece::None;
}

// A ship's hull from the side, its bow to the left (hull_top, hull_bottom).
bool in_hull(double px, double py, double, double, int w, int h) {
    return py >= hull_top(px, w, h) && py <= hull_bottom(px, w, h);
}

// A skirt from the side: from a waist half the frame wide at the top it flares to the frame's
// width at its hem, which falls in four scallops.
bool in_gown(double px, double py, double, double, int w, int h) {
    const double half = w * (0.25 + 0.25 * py / h);
    return std::fabs(px - w / 2.0) <= half &&
           py <= h * (0.88 + 0.12 * std::fabs(std::sin(4 * kPi * px / w)));
}

// A cloak hanging from a figure's shoulders: round across the top, it falls and flares a little to
// the frame's width at its hem, which hangs in three points.
bool in_cloak(double px, double py, double, double, int w, int h) {
    const double top = (h * 0.25 - py) / (h * 0.25); // from 1 at the top to 0 under the shoulders
    const double half = w * (0.38 + 0.12 * py / h) * (top > 0 ? std::sqrt(1 - top * top) : 1);
    return std::fabs(px - w / 2.0) <= half &&
           py <= h * (0.86 + 0.14 * std::fabs(std::sin(3 * kPi * px / w)));
}

// A camera from the side (camera_piece).
bool in_camera(double px, double py, double, double, int w, int h) {
    return camera_piece(px, py, w, h) != CameraPiece::None;
}

// A torso in an apron (apron_piece).
bool in_apron(double px, double py, double, double, int w, int h) {
    return apron_piece(px, py, w, h) != ApronPiece::None;
}

// A bar along the top with a row of spikes under it (on_spike).
bool in_spike_bar(double px, double py, double, double, int w, int h) {
    return in_rounded_box(px, py, 0, 0, w, spike_bar_height(h), 1.5) || on_spike(px, py, w, h);
}

// A heart: two round lobes along the top with a notch between them, narrowing from under them to
// its point at the bottom middle.
bool in_heart(double, double, double u, double v, int, int) {
    const double lobe = (std::fabs(u) - 0.48) * (std::fabs(u) - 0.48) + (v + 0.45) * (v + 0.45);
    return lobe <= 0.52 * 0.52 || (v >= -0.45 && std::fabs(u) <= (1 - v) / 1.45);
}

// Whether (u, v), from -1 to 1 across a heart shape's frame, lies on its shine: a light oval on
// its left lobe, up towards the top.
bool on_heart_shine(double u, double v) {
    const double a = (u + 0.45) / 0.2, b = (v + 0.42) / 0.14;
    return a * a + b * b <= 1;
}

// A bird's folded wing: an oval, its lower half parted into three long feathers.
bool in_feathers(double, double, double u, double v, int, int) {
    return u * u + v * v <= 1;
}

// A bird's leg and webbed foot from the side, its toes to the right: a thin shank from the top of
// the box down to the ankle at the back, and from there the web along the bottom, thickening to
// the front, where it parts into three rounded toes.
double web_top(double u) {
    return 0.62 - 0.24 * (u + 1) / 2;
}
bool in_webfoot(double, double, double u, double v, int, int) {
    if (v < web_top(u)) return std::fabs(u + 0.55) <= 0.14;
    const double s = (v - web_top(u)) / (1 - web_top(u)) * 2 - 1; // -1 top .. 1 sole
    return u >= -0.8 && u <= 0.72 + 0.28 * std::fabs(std::cos(1.5 * kPi * s));
}

// A number from 0 to 16 set by a stone's size, which places its lumps and its cracks so that
// stones of other sizes differ.
int stone_seed(int w, int h) {
    return (w * 7 + h * 13) % 17;
}

// A rough stone, a block with rounded corners whose edge swells and dips in a few broad lumps.
bool in_stone(double, double, double u, double v, int w, int h) {
    const double a = std::atan2(v, u), phase = stone_seed(w, h) * 0.37;
    const double lump = 0.06 * (0.5 + 0.5 * std::sin(5 * a + phase));
    return std::pow(std::fabs(u), 6) + std::pow(std::fabs(v), 6) <= 1 - lump;
}

// A rough stone with a round hollow out of its upper left, where a head drawn behind it sits and
// shows: the hollow's middle a little over a third across and a fifth down, as wide as three
// quarters of the stone.
bool in_hollow_stone(double px, double py, double u, double v, int w, int h) {
    const double hx = px - w * 0.36, hy = py - h * 0.2, r = w * 0.38;
    return in_stone(px, py, u, v, w, h) && hx * hx + hy * hy > r * r;
}

// A pot bomb: a round belly under a metal rim, a dial on its belly and a short fuse up from the
// rim to its spark at the top right.
enum class PotPiece { None, Belly, Rim, Dial, Hand, Fuse, Spark };
PotPiece pot_piece(double u, double v) {
    const double du = (u - 0.6) / 0.32, dv = (v + 0.78) / 0.22;
    if (du * du + dv * dv <= 1) return PotPiece::Spark;
    if (std::fabs(u + v + 0.2) <= 0.12 && v >= -0.75 && v < -0.5) return PotPiece::Fuse;
    if (std::fabs(u) <= 0.45 && v >= -0.72 && v < -0.42) return PotPiece::Rim;
    const double bv = (v - 0.2) / 0.8;
    if (u * u + bv * bv > 1) return PotPiece::None;
    const double r = std::hypot(u, (v - 0.3) / 0.9);
    if (r <= 0.4)
        return std::fabs(u) <= 0.12 && v < 0.3 && v > 0.02 ? PotPiece::Hand : PotPiece::Dial;
    return PotPiece::Belly;
}
bool in_pot_bomb(double, double, double u, double v, int, int) {
    return pot_piece(u, v) != PotPiece::None;
}

// A bar of nougat standing on its end: a box with corners barely rounded.
bool in_nougat(double px, double py, double, double, int w, int h) {
    return in_rounded_box(px, py, 0, 0, w, h, std::min(w, h) * 0.15);
}

// A pack from the side: a rolled blanket across its top, its round ends standing out over the
// sack's shoulders, the sack down to the bottom.
bool in_pack(double px, double py, double, double, int w, int h) {
    const double e = pack_roll_height(h), r = e / 2;
    return in_rounded_box(px, py, 0, 0, w, e, r) ||
           in_rounded_box(px, py, 0, r, w, h, std::min(w * 0.3, (h - r) * 0.3));
}

// The painters of the pieces.

constexpr Rgba kMastWood{92, 58, 30, 255};    // a mast's pole
constexpr Rgba kMetal{182, 186, 196, 255};    // a crank, a brush's band
constexpr Rgba kHandleWood{150, 96, 48, 255}; // a brush's handle
constexpr Rgba kBristles{232, 210, 150, 255};
constexpr Rgba kWetPaint{212, 40, 40, 255}; // a brush's tips, a crank's knob
constexpr Rgba kBedroll{176, 62, 44, 255};  // the blanket rolled on top of a pack
constexpr Rgba kBuckle{214, 216, 224, 255};

// Over a pack shape painted in its w x h box at (x0, y0) of `img`: the blanket rolled across its
// top in a red of its own, the seam where it sits on the sack, a darker flap over the sack's top
// and two straps down from the roll to a buckle each at the flap's edge.
void paint_pack(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    const double e = pack_roll_height(h), flap = e + (h - e) * 0.4;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            Rgba& p = img.at(x, y);
            if (!p.a) continue;
            const double px = x - x0 + 0.5, py = y - y0 + 0.5;
            const bool rim = p != fill,
                       strap = std::fabs(px - w * 0.3) < 1 || std::fabs(px - w * 0.7) < 1;
            if (py < e) // the roll, tied by the straps
                p = rim || py > e - 1 ? shade(kBedroll, outline)
                    : strap           ? shade(fill, 0.5)
                                      : kBedroll;
            else if (rim)
                continue;
            else if (strap && py < flap)
                p = py > flap - 2 ? kBuckle : shade(fill, 0.5);
            else if (py < flap)
                p = py > flap - 1 ? shade(fill, 0.55) : shade(fill, 0.8);
        }
}

// Over a drum shape painted in `part`: its head, a light skin in a metal hoop, the metal hoop
// round the foot of its shell and a light cord laced up and down the shell between them. Returns
// the shell's box below the head, where a face goes.
PaintBox paint_drum(Image& part, Rgba fill) {
    const int w = part.width(), h = part.height();
    const double e = drum_head_height(h) / 2;
    const Rgba metal{204, 208, 220, 255}, skin{242, 234, 214, 255}, cord = lighten(fill, 0.7);
    const double top = 2 * e + 1.5, foot = h - 3.0, turns = std::max(2, w / 12);
    const double period = w / turns, slope = 2 * (foot - top) / period,
                 thick = 0.6 * std::sqrt(1 + slope * slope);
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && part.at(x, y).a;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!opaque(x, y) || !opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) ||
                !opaque(x, y + 1))
                continue; // the outline stays
            const double px = x + 0.5, py = y + 0.5, u = px / w * 2 - 1, v = (py - e) / e;
            const double arc = e * std::sqrt(std::max(0.0, 1 - u * u));
            Rgba& p = part.at(x, y);
            if (u * u + v * v <= 1)
                p = u * u + v * v >= 0.6 ? metal : skin;
            else if (py < e + arc + 1.5 || py > h - e + arc - 3)
                p = metal;
            else {
                const double phase = px / period - std::floor(px / period);
                const double line = top + std::fabs(2 * phase - 1) * (foot - top);
                if (std::fabs(py - line) <= thick) p = cord;
            }
        }
    return {0, 2 * e, static_cast<double>(w), h - 2 * e};
}

// Over a hull shape painted in `fill` in the w x h box at (x0, y0): the seams of its planks, the
// lighter wale along the top of its side and a row of portholes, dark glass in brass rims.
void paint_hull(Image& img, int x0, int y0, int w, int h, Rgba fill) {
    const Rgba brass{208, 168, 80, 255}, glass{36, 28, 40, 255};
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            Rgba& p = img.at(x, y);
            if (!p.a || p != fill) continue; // the outline stays
            switch (hull_piece(x - x0 + 0.5, y - y0 + 0.5, w, h)) {
            case HullPiece::Plank:
                p = shade(fill, 0.7);
                break;
            case HullPiece::Wale:
                p = lighten(fill, 0.3);
                break;
            case HullPiece::Rim:
                p = brass;
                break;
            case HullPiece::Glass:
                p = glass;
                break;
            case HullPiece::None:
                break;
            }
        }
}

// A pot bomb's pieces, by PotPiece: the belly keeps the part's colour.
constexpr Rgba kPotColours[] = {{},
                                {},
                                {196, 204, 216, 255},
                                {246, 240, 220, 255},
                                {200, 30, 30, 255},
                                {70, 56, 44, 255},
                                {255, 200, 60, 255}};
// The colours of a brush's pieces, by BrushPiece: the arm keeps the part's colour.
constexpr Rgba kBrushColours[] = {{}, {}, kHandleWood, kMetal, kBristles, kWetPaint};
// A toadstool's stem and spots, by ToadstoolPiece: the cap keeps the part's colour.
constexpr Rgba kToadstoolColours[] = {{}, {250, 248, 240, 255}, {236, 224, 196, 255}};
// A camera's pieces, by CameraPiece: the body keeps the part's colour.
constexpr Rgba kCameraColours[] = {
    {}, {}, {70, 70, 80, 255}, {96, 150, 210, 255}, kMetal, {255, 250, 214, 255}};
// An apron's pieces, by ApronPiece: the shirt keeps the part's colour.
constexpr Rgba kApronColours[] = {{}, {}, {246, 244, 236, 255}, {196, 190, 178, 255}};

// A mast's pole is dark wood over the cloth.
void paint_mast(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    repaint(img, x0, y0, w, h, fill, outline,
            [&](double px, double, Rgba p, Rgba) { return on_mast_pole(px, w) ? kMastWood : p; });
}

// A crank box's crank is metal with a red knob.
void paint_crank_box(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    repaint(img, x0, y0, w, h, fill, outline, [&](double px, double py, Rgba p, Rgba) {
        const CrankPiece piece = crank_piece(px, py, w, h);
        return piece == CrankPiece::None ? p : piece == CrankPiece::Knob ? kWetPaint : kMetal;
    });
}

// A brush's handle is wood, its band metal and its bristles straw with red paint on their tips,
// held by the arm in the part's colour.
void paint_brush(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    repaint(img, x0, y0, w, h, fill, outline, [&](double px, double py, Rgba p, Rgba) {
        const BrushPiece piece = brush_piece(px, py, w, h);
        return piece != BrushPiece::None && piece != BrushPiece::Arm
                   ? kBrushColours[static_cast<int>(piece)]
                   : p;
    });
}

// A toadstool's stem and spots; a face painted on it stays.
void paint_toadstool(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    repaint(img, x0, y0, w, h, fill, outline, [&](double px, double py, Rgba p, Rgba edge) {
        if (p != fill && p != edge) return p;
        const Rgba c =
            kToadstoolColours[static_cast<int>(toadstool_piece(px / w * 2 - 1, py / h * 2 - 1))];
        return c.a ? c : p;
    });
}

void paint_camera(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    repaint(img, x0, y0, w, h, fill, outline, [&](double px, double py, Rgba p, Rgba) {
        const Rgba k = kCameraColours[static_cast<int>(camera_piece(px, py, w, h))];
        return k.a ? k : p;
    });
}

void paint_apron(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    repaint(img, x0, y0, w, h, fill, outline, [&](double px, double py, Rgba p, Rgba) {
        const Rgba k = kApronColours[static_cast<int>(apron_piece(px, py, w, h))];
        return k.a ? k : p;
    });
}

// A spike bar's spikes are metal under the bar's lit top.
void paint_spike_bar(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    repaint(img, x0, y0, w, h, fill, outline, [&](double px, double py, Rgba p, Rgba) {
        if (py >= spike_bar_height(h) && on_spike(px, py, w, h)) return kMetal;
        return py < 2 && p == fill ? lighten(fill, 0.4) : p;
    });
}

// The partings between a wing's three long feathers, darker lines from its middle down to its
// lower edge, leaning back (to the right, the back of a figure that faces left).
void paint_feathers(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    repaint(img, x0, y0, w, h, fill, outline, [&](double px, double py, Rgba p, Rgba edge) {
        if (p != fill || py < h * 0.45) return p;
        for (const double from : {w / 3.0, w * 2 / 3.0})
            if (near_segment(px, py, from - w * 0.08, h * 0.45, from + w * 0.08, h, 0.6))
                return edge;
        return p;
    });
}

// A foot's shank a shade darker than its web.
void paint_webfoot(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    repaint(img, x0, y0, w, h, fill, outline, [&](double px, double py, Rgba p, Rgba) {
        if (p != fill) return p;
        const double u = px / w * 2 - 1, v = py / h * 2 - 1;
        return v < web_top(u) ? shade(fill, 0.85) : p;
    });
}

// A stone's light on its upper left face and shadow on its lower right, and two cracks: one down
// from its top edge, one in from its right, each with a short branch.
void paint_stone(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    const double k = stone_seed(w, h) / 17.0; // where along its edge each crack starts
    auto near = [](double px, double py, double ax, double ay, double bx, double by) {
        return near_segment(px, py, ax, ay, bx, by, 0.6);
    };
    repaint(img, x0, y0, w, h, fill, outline, [&](double px, double py, Rgba p, Rgba edge) {
        if (p == edge) return p;
        const double u = px / w * 2 - 1, v = py / h * 2 - 1;
        const double cx = w * (0.3 + 0.3 * k), mx = w * (0.45 + 0.2 * k), my = h * 0.45;
        const double ry = h * (0.55 + 0.2 * (1 - k));
        if (near(px, py, cx, 0, mx, my) || near(px, py, mx, my, mx - w * 0.12, my + h * 0.18) ||
            near(px, py, w, ry, w * 0.72, ry - h * 0.1) ||
            near(px, py, w * 0.72, ry - h * 0.1, w * 0.66, ry + h * 0.06))
            return shade(fill, 0.6);
        if (u + v < -0.9) return lighten(fill, 0.22);
        if (u + v > 0.8) return shade(fill, 0.82);
        return p;
    });
}

// A pot bomb's rim, dial, fuse and spark.
void paint_pot_bomb(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    repaint(img, x0, y0, w, h, fill, outline, [&](double px, double py, Rgba p, Rgba edge) {
        if (p == edge) return p;
        const Rgba k = kPotColours[static_cast<int>(pot_piece(px / w * 2 - 1, py / h * 2 - 1))];
        return k.a ? k : p;
    });
}

// A heart's shine on its left lobe.
void paint_heart(Image& img, int x0, int y0, int w, int h, Rgba fill, double outline) {
    repaint(img, x0, y0, w, h, fill, outline, [&](double px, double py, Rgba p, Rgba) {
        return p == fill && on_heart_shine(px / w * 2 - 1, py / h * 2 - 1) ? lighten(fill, 0.6) : p;
    });
}

void paint_hull_pieces(Image& img, int x0, int y0, int w, int h, Rgba fill, double) {
    paint_hull(img, x0, y0, w, h, fill);
}

// Over a nougat shape painted in `part`: a thin coat of chocolate on its top, pieces of nut set
// in the light nougat (pistachio green and almond brown, one to a cell of a grid, each placed by
// a hash of its cell) and the lower part dipped in chocolate, its edge running in waves. Returns
// the box of the nougat above the dip, where a face goes.
PaintBox paint_nougat(Image& part, Rgba fill) {
    const int w = part.width(), h = part.height();
    const Rgba chocolate{92, 50, 26, 255}, pistachio{134, 172, 82, 255}, almond{198, 146, 92, 255};
    const double dip = h * 0.64, coat = std::max(2.0, h * 0.04), wave = std::max(1.0, h * 0.015);
    const int cell = std::max(6, w / 5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba& p = part.at(x, y);
            if (!p.a || p != fill) continue; // the outline stays
            const double px = x + 0.5, py = y + 0.5;
            const double edge = dip + wave * std::sin(px / w * 3 * kPi);
            if (py < coat || py > edge) {
                p = chocolate;
                continue;
            }
            const int cx = x / cell, cy = y / cell;
            const uint64_t k = hash_of(cx, cy, w);
            const double nx = (cx + 0.3 + 0.4 * static_cast<double>(k & 255) / 255) * cell,
                         ny = (cy + 0.3 + 0.4 * static_cast<double>((k >> 8) & 255) / 255) * cell;
            const double u = (px - nx) / (cell * 0.28), v = (py - ny) / (cell * 0.2);
            if (u * u + v * v <= 1 && ny < edge - 2) p = (k >> 16) & 1 ? pistachio : almond;
        }
    return {0, 0, static_cast<double>(w), dip};
}

constexpr PartShape kShapes[] = {
    {"coil", shape_cells<in_coil>},
    {"pawn", shape_cells<in_pawn>},
    {"drum", shape_cells<in_drum>, nullptr, paint_drum},
    {"spikeball", shape_cells<in_spikeball>},
    {"mushroom", shape_cells<in_mushroom>},
    {"sax", shape_cells<in_sax>},
    {"pincer", shape_cells<in_pincer>},
    {"club", shape_cells<in_club>},
    {"chain", shape_cells<in_chain>},
    {"mast", shape_cells<in_mast>, paint_mast},
    {"knee", shape_cells<in_knee>},
    {"crankbox", shape_cells<in_crank_box>, paint_crank_box},
    {"brush", shape_cells<in_brush>, paint_brush},
    {"pack", shape_cells<in_pack>, paint_pack},
    {"nougat", shape_cells<in_nougat>, nullptr, paint_nougat},
    {"hull", shape_cells<in_hull>, paint_hull_pieces},
    {"gown", shape_cells<in_gown>},
    {"cloak", shape_cells<in_cloak>},
    {"toadstool", shape_cells<in_mushroom>, paint_toadstool},
    {"camera", shape_cells<in_camera>, paint_camera},
    {"apron", shape_cells<in_apron>, paint_apron},
    {"spikebar", shape_cells<in_spike_bar>, paint_spike_bar},
    {"heart", shape_cells<in_heart>, paint_heart},
    {"feathers", shape_cells<in_feathers>, paint_feathers},
    {"webfoot", shape_cells<in_webfoot>, paint_webfoot},
    {"potbomb", shape_cells<in_pot_bomb>, paint_pot_bomb},
    {"stone", shape_cells<in_stone>, paint_stone},
    {"hollowstone", shape_cells<in_hollow_stone>, paint_stone},
};

const PartShapeRegistration kShapeRegistration(kShapes);

} // namespace

} // namespace kv
