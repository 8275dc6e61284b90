// The scenery things with a shape of their own (crystals, pots, cupcakes, candles, a kite...),
// painted for the scenery family's looks.
#pragma once

#include <string>

#include "engine/art/paint.h"
#include "engine/drawing/image.h"

namespace kv::art {

// Where and how a thing is painted: in the box `b` standing on its bottom edge (u and v from -1
// to 1, v = 1 the ground), or `whole`, the picture, for those drawn about its middle; in the
// muted colour `c`, swaying by `sway` and at `phase` (0 to 1) of its frames; `sub` is the frame
// of `frames`, for the things whose frames are variants.
struct SceneryThing {
    Box b, whole;
    Rgba c;
    double sway, phase;
    int sub, frames;
};

// Paints the thing the shape names and returns true, or returns false for a shape that names
// none of them.
bool paint_scenery_thing(Image& img, const std::string& shape, const SceneryThing& t);
// Whether the shape names one of the things.
bool scenery_thing_known(const std::string& shape);

} // namespace kv::art
