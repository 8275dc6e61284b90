// Features: the shapes a creature's kind wears on its body, so that a bat has wings, a fish fins,
// a hoplite a helmet, a crest and a shield and a clown a red nose. The looks table names them per
// kind beside the family (data/art/sprite_looks.tsv); the part looks name them per part
// (data/art/part_looks.tsv), so that a figure's head wears its hat and its body its shell.
//
// A body faces right, the way a sprite faces unflipped: a tail goes at the back (left), claws
// and a shield in front. Features that stand out of the body (wings, legs, a hat) need room in
// the picture: body_room() gives the body's box in a frame that leaves it. A flower's petals ring
// the body, so that a creature hiding in a flower shows its face in the flower's heart.
#pragma once

#include <cstdint>
#include <string>

#include "engine/drawing/image.h"

namespace kv {

enum class Feature : uint8_t {
    Wings,
    Legs,
    ManyLegs,
    Tail,
    Stinger,
    Fins,
    Claws,
    Wheels,
    Puffs,
    Note,
    Spikes,
    Petals, // round the body
    Shell,
    Cracks,
    Checks,
    Shield,
    Bandana, // on the body
    Horns,
    Ears,
    Hat,
    JesterHat,
    Tricorn,
    Crest,
    Helmet,
    Hair,
    Crown,
    Antenna, // on the head
    Nose,
    Fangs,
    Beard,
    Visor,
    OneEye, // the face
    Count
};
using Features = uint32_t; // a set of features, bit (1 << Feature)
static_assert(static_cast<int>(Feature::Count) <= 32);

constexpr bool has(Features set, Feature f) {
    return (set >> static_cast<int>(f)) & 1u;
}

// Reads "-" (none) or a comma-separated list of feature names ("wings,ears"); false for a name
// that is not a feature.
bool parse_features(const std::string& cell, Features& out);
// Every feature name, comma-separated, for messages.
const char* feature_names();

// A box in picture pixels.
struct PaintBox {
    double x, y, w, h;
};

// The body's box in `frame` when it wears `features`: smaller by the room the wings, legs, tail,
// headwear and the rest need round it.
PaintBox body_room(PaintBox frame, Features features);

// The features that stand behind the body (wings, legs, a tail, fins, spikes, a note's stem),
// painted before it; those on the body (a shell, cracks, wheels, claws), painted after it and
// before its face; and those in front (a bandana, a nose, fangs, a beard, headwear, a shield),
// painted last. `frame` bounds what stands out of the body; `colour` is the body's; `sub` and
// `frames` move wings, legs and wheels through the animation.
void paint_features_behind(Image& img, PaintBox frame, PaintBox body, Features features,
                           Rgba colour, int sub, int frames);
void paint_features_on(Image& img, PaintBox frame, PaintBox body, Features features, Rgba colour,
                       int sub);
void paint_features_front(Image& img, PaintBox frame, PaintBox body, Features features,
                          Rgba colour);

} // namespace kv
