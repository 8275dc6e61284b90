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
    Pack,
    Nougat
};

// Whether the pixel centred (px, py) of a mast shape w pixels wide is on its pole, which a
// part paints in wood over the sail.
inline bool on_mast_pole(double px, int w) {
    return std::fabs(px - w / 2.0) <= std::max(1.5, w * 0.045);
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
