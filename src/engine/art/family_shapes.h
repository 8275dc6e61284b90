// The shapes of the family looks: each shape is painted by a function of its own, registered by
// its name in its family's table, so that a new shape is one function and one row. The looks'
// reader takes the shapes a family knows from the same tables.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/art/family_art.h"
#include "engine/art/paint.h"
#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"

namespace kv::art {

// Paints subimage `sub` of the `frames` of the sprite `info` in its look and `colour` into `img`
// (transparent, the sprite's size).
using ShapePainter = void (*)(Image& img, const SpriteInfo& info, const SpriteLook& look,
                              Rgba colour, int sub, int frames);

struct ShapeRow {
    const char* name;
    ShapePainter paint;
};

// The row of that name, or nullptr.
const ShapeRow* shape_row(std::span<const ShapeRow> rows, const std::string& name);

// The shapes of each family (a platform's are its materials); enemies and bosses share their
// bodies. The scenery also knows the things of scenery_things.h.
std::span<const ShapeRow> creature_shapes();
std::span<const ShapeRow> hazard_shapes();
std::span<const ShapeRow> pickup_shapes();
std::span<const ShapeRow> sparkle_shapes();
std::span<const ShapeRow> platform_shapes();
std::span<const ShapeRow> device_shapes();
std::span<const ShapeRow> scenery_shapes();

// Paints the scenery thing the look names (scenery_things.h).
void paint_scenery_thing_look(Image& img, const SpriteInfo& info, const SpriteLook& look,
                              Rgba colour, int sub, int frames);

// The whole picture as a box.
inline Box picture_box(const Image& img) {
    return {0, 0, static_cast<double>(img.width()), static_cast<double>(img.height())};
}

// Body shapes shared by creatures and things: a box with round corners and a disc.
inline constexpr auto kBoxBody = [](double u, double v) {
    const double r = 0.45, cu = std::clamp(u, -1 + r, 1 - r), cv = std::clamp(v, -1 + r, 1 - r);
    return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
};
inline constexpr auto kDiscBody = [](double u, double v) { return disc(u, v); };

// An eye looking right (the way a sprite faces unflipped); a flipped draw turns it.
void paint_eye(Image& img, double cx, double cy, double r, int sub);

// A pair of eyes set in the scenery, the pupils left out (the kind draws its own, following the
// hero): frame 0 both open, frame 1 the left one shut, any later frame both shut, a blink. The
// eyes sit where the kinds aim their pupils, a quarter and three quarters across, the right one
// larger. An angry pair (a hazard's) frowns under heavy brows and has a dark rim.
void paint_eye_pair(Image& img, Rgba colour, int sub, bool angry);

} // namespace kv::art
