// The hazards, platforms, devices, pick-ups and sparkles with a shape of their own (a mallet, a
// maraca, a plum, scissors, a big knife, a fork, a frying pan, piano keys, a snowball, a cymbal, a
// crumbling slab, a talking mouth, a world's medallion, an aura's glow and its crackle, a guard
// ball, a ball to ride, a wooden board), painted for their families' looks so that each reads as
// the one thing it is and shows its motion through its frames. Their painters stand by family in
// hazard_things, platform_things, device_things and pickup_things; what they share is here.
#pragma once

#include <algorithm>
#include <string>

#include "engine/art/family_shapes.h"
#include "engine/art/paint.h"
#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"

namespace kv::art {

// The height above the origin of a mallet's head at each frame of its swing: at rest high up,
// then down to strike the origin row at the middle frame and back up. The mallet's hurt circle
// follows the head through the same heights.
inline constexpr int kMalletHeights[] = {128, 128, 128, 96, 64, 32, 0, 32, 64, 96, 128, 128};

// Where a maraca's body paints the middle of its left eye, in its picture; its right eye stands
// 6 pixels to the right. The maraca draws its pupils from subimages 2 and 3 at 2 pixels left of
// and 4 right of its origin, 6 above it, and the pupil subimages put the pupils so that they land
// there.
inline constexpr int kMaracaEyeX = 14, kMaracaEyeY = 8, kMaracaPupilsAbove = 6;

inline constexpr Rgba kSteel{200, 204, 216, 255};
inline constexpr Rgba kDarkSteel{112, 118, 132, 255};
inline constexpr Rgba kWood{150, 98, 52, 255};

// Clears the pixels of the disc, a hole through what is painted there.
inline void punch(Image& img, double cx, double cy, double r) {
    for (int y = std::max(0, static_cast<int>(cy - r));
         y <= std::min(img.height() - 1, static_cast<int>(cy + r)); ++y)
        for (int x = std::max(0, static_cast<int>(cx - r));
             x <= std::min(img.width() - 1, static_cast<int>(cx + r)); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) img.at(x, y) = {};
        }
}

// A family's things, a table of rows, registered as the shapes the family knows besides those
// of its own tables: a thing's subimages are often its parts (a pupil, a handle) rather than
// whole pictures of it, so the family's own shapes leave them out.
template <const auto& Rows> struct ThingShapes {
    static const ShapeRow* row(const std::string& shape) {
        for (const ShapeRow& r : Rows)
            if (shape == r.name) return &r;
        return nullptr;
    }
    static bool known(const std::string& shape) { return row(shape) != nullptr; }
    static void paint(Image& img, const SpriteInfo& info, const SpriteLook& look, Rgba colour,
                      int sub, int frames) {
        if (const ShapeRow* r = row(look.shape)) r->paint(img, info, look, colour, sub, frames);
    }
};

} // namespace kv::art
