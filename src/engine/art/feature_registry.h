// Features: the shapes a creature's kind wears on its body (wings, a tail, a hat), so that kinds of
// one family and shape are told apart. The looks table names them per kind beside the family
// (data/art/sprite_looks.tsv); the part looks name them per part (data/art/part_looks.tsv), so that
// a figure's head wears its hat and its body its shell.
//
// The game registers its features at start-up (a FeatureRegistration beside their painters): their
// names, in the order of their bits in a set, what the runtime's own painters ask of each (whether
// a head wears it, whether it spreads wide, whether it takes the eyes' place), and the painters of
// a set of them. The readers take the names from the registration; the runtime knows the names and
// those answers, never what a feature shows. There is one registration for the program: a second
// one stops it, as does a use of the features with none (RegisteredOnce, engine/core/hook.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/drawing/image.h"

namespace kv {

using Features = uint64_t;          // a set of features, bit (1 << the feature's row)
constexpr size_t kMaxFeatures = 64; // the bits of a set

// A box in picture pixels.
struct PaintBox {
    double x, y, w, h;
};

// What the runtime's painters ask of a feature, as bits of FeatureRow::traits.
enum FeatureTrait : uint8_t {
    kFeatureOnHead = 1,      // a part's head wears it of its kind's features (the rest: the body)
    kFeatureSpreads = 2,     // stands out of a part as wide as its subimage lets it
    kFeatureVisor = 4,       // a band takes the place of the face's eyes and brows
    kFeatureOneEye = 8,      // one eye takes the place of two
    kFeatureCoversHair = 16, // worn over the crown, where a head's own hair would show
};

struct FeatureRow {
    const char* name;
    uint8_t traits; // FeatureTrait bits
};

// The painters of a set of features. body_room gives the body's box in `frame` when it wears the
// set: smaller by the room they need round it. The others paint the features that stand behind
// the body, before it; those on it, after it and before its face; and those in front, last.
// `frame` bounds what stands out of the body; `colour` is the body's; `sub` and `frames` move
// them through the animation.
struct FeaturePainters {
    PaintBox (*body_room)(PaintBox frame, Features features);
    void (*behind)(Image& img, PaintBox frame, PaintBox body, Features features, Rgba colour,
                   int sub, int frames);
    void (*on)(Image& img, PaintBox frame, PaintBox body, Features features, Rgba colour, int sub);
    void (*front)(Image& img, PaintBox frame, PaintBox body, Features features, Rgba colour);
};

// Registers the features of a table of at most kMaxFeatures rows (the table outlives the
// registration); a longer table stops the program.
struct FeatureRegistration {
    FeatureRegistration(std::span<const FeatureRow> rows, const FeaturePainters& painters);
};

// Reads "-" (none) or a comma-separated list of feature names ("wings,ears"); false for a name
// that is not a feature.
bool parse_features(const std::string& cell, Features& out);
// Every feature name, comma-separated, for messages.
std::string feature_names();
// The features with any of the `traits`.
Features features_with(uint8_t traits);

// The registered painters (FeaturePainters).
PaintBox body_room(PaintBox frame, Features features);
void paint_features_behind(Image& img, PaintBox frame, PaintBox body, Features features,
                           Rgba colour, int sub, int frames);
void paint_features_on(Image& img, PaintBox frame, PaintBox body, Features features, Rgba colour,
                       int sub);
void paint_features_front(Image& img, PaintBox frame, PaintBox body, Features features,
                          Rgba colour);

} // namespace kv
