// The shapes of the family looks: each shape is painted by a function of its own, which the game
// registers by its name in its family (a ShapeRegistration beside the painters, linked in as the
// kinds' registrations are), so that a new shape is one function and one row. The looks' reader
// takes the shapes a family knows from the same registrations; the runtime knows the names, never
// what they show.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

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

// Registers the shapes of a table of rows in `family` (the table outlives the registration), or
// the shapes `knows` accepts, all painted by `paint` (none: painted elsewhere), for a family whose
// things keep a table of a painter of their own. A shape that two rows or registrations of a
// family give stops the program when it is looked for (the looks' table read, a picture painted).
struct ShapeRegistration {
    ShapeRegistration(Family family, std::span<const ShapeRow> rows);
    ShapeRegistration(Family family, bool (*knows)(const std::string& shape), ShapePainter paint);
};

// The rows registered in the family's tables, in the order of their registration.
std::vector<ShapeRow> family_shape_rows(Family family);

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

} // namespace kv::art
