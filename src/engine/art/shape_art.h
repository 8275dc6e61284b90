// The plain shapes of the looks: the colours a sprite's number and subimage hash to, a shape
// filled in a colour with a darker outline, and the light dot that runs round an animated
// sprite's shape with its frames. The plain look of a sprite and the parts of the cut-out figures
// are painted from them. A shape is the function that marks its pixels in a frame: the runtime's
// own are the plain figures (ellipse, rounded box, diamond, triangle, limb, ...); the game's part
// shapes are made the same way (shape_cells) and registered with the part looks (part_art.h).
#pragma once

#include "engine/drawing/image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

// Marks the pixels of a w x h frame (row by row) that lie inside a shape with 1, the others 0.
using ShapeCells = void (*)(uint8_t* cells, int w, int h);

// Whether the centre (px, py) of a pixel of a w x h frame lies inside a shape; (u, v) is the
// centre from -1 to 1 across the frame, px / w * 2 - 1 and py / h * 2 - 1.
using ShapeInside = bool (*)(double px, double py, double u, double v, int w, int h);

// The cells of the shape `Inside` tells, its loops compiled once a shape, so that no pixel goes
// through a call.
template <ShapeInside Inside> void shape_cells(uint8_t* cells, int w, int h) {
    std::vector<double> across(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x)
        across[static_cast<size_t>(x)] = (x + 0.5) / w * 2 - 1;
    for (int y = 0; y < h; ++y) {
        const double py = y + 0.5, v = py / h * 2 - 1;
        uint8_t* row = cells + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x)
            row[x] = Inside(x + 0.5, py, across[static_cast<size_t>(x)], v, w, h);
    }
}

// The runtime's plain shapes.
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
    Backneedle
};
ShapeCells plain_shape(Shape shape);

// Whether (px, py) lies within r of the segment from (ax, ay) to (bx, by).
inline bool near_segment(double px, double py, double ax, double ay, double bx, double by,
                         double r) {
    const double len = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    const double t =
        len > 0 ? std::clamp(((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / len, 0.0, 1.0) : 0;
    const double qx = ax + t * (bx - ax) - px, qy = ay + t * (by - ay) - py;
    return qx * qx + qy * qy <= r * r;
}

// Whether (px, py) lies inside the box [x0, x1] x [y0, y1] with its corners rounded to radius r.
inline bool in_rounded_box(double px, double py, double x0, double y0, double x1, double y1,
                           double r) {
    const double cx = std::clamp(px, x0 + r, x1 - r), cy = std::clamp(py, y0 + r, y1 - r);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
}

// Fills the shape with `fill` and darkens its rim to the outline (`outline` times the fill): its
// pixels with a 4-neighbour outside it or on the frame's edge (a frame under 3 pixels has no room
// for a rim). The shape fills the w x h box whose top-left pixel is (x0, y0), inside the picture.
void paint_shape_in(Image& img, int x0, int y0, int w, int h, ShapeCells shape, Rgba fill,
                    double outline);
inline void paint_shape_in(Image& img, int x0, int y0, int w, int h, Shape shape, Rgba fill,
                           double outline) {
    paint_shape_in(img, x0, y0, w, h, plain_shape(shape), fill, outline);
}
// The shape over the whole picture.
void paint_shape(Image& img, ShapeCells shape, Rgba fill, double outline = kOutlineShade);
inline void paint_shape(Image& img, Shape shape, Rgba fill, double outline = kOutlineShade) {
    paint_shape(img, plain_shape(shape), fill, outline);
}

// A light dot on a circle round the centre, its angle given by the frame, so that an animated
// sprite visibly runs through its frames.
void paint_frame_dot(Image& img, int sub, int frames, Rgba fill);

} // namespace kv::art
