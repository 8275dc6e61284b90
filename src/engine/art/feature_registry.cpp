/*
 * Keeps the one table of features and its painters that the game hands over, and answers from it.
 * A feature's row index is its bit in a set, so parsing, trait queries and painters agree only
 * while the row order stands. The paint calls pass straight through to the registered functions.
 */
#include "engine/art/feature_registry.h"

#include <algorithm>

#include "engine/core/hook.h"

namespace kv {

namespace {

struct Registered {
    std::span<const FeatureRow> rows;
    FeaturePainters painters{};
};

// Constant-initialised, so it is ready before a static FeatureRegistration in another source file
// runs its constructor.
constinit RegisteredOnce<Registered> registered{"FeatureRegistration"};

} // namespace

FeatureRegistration::FeatureRegistration(std::span<const FeatureRow> rows,
                                         const FeaturePainters& painters) {
    // Keeps every later shift by a row index below the 64 bits of Features.
    if (rows.size() > kMaxFeatures)
        registration_fault("FeatureRegistration",
                           "of more than 64 features, more than a set holds");
    registered.set({rows, painters});
}

bool parse_features(const std::string& cell, Features& out) {
    out = 0;
    if (cell.empty() || cell == "-") return true;
    const auto rows = registered->rows;
    // The bound includes the size, so "wings," still looks up an empty last name; "wings" ends
    // with at = 6.
    for (size_t at = 0; at <= cell.size();) {
        const size_t comma = std::min(cell.find(',', at), cell.size());
        const std::string name = cell.substr(at, comma - at);
        size_t i = 0;
        while (i < rows.size() && name != rows[i].name)
            ++i;
        // `out` keeps the bits of the names already read.
        if (i == rows.size()) return false;
        out |= Features{1} << i;
        at = comma + 1;
    }
    return true;
}

std::string feature_names() {
    std::string s;
    for (const FeatureRow& r : registered->rows)
        s += (s.empty() ? "" : ", ") + std::string(r.name);
    return s;
}

// With matches in rows 1 and 3 the set is 2 | 8 = 10; zero `traits` match none.
Features features_with(uint8_t traits) {
    Features f = 0;
    const auto rows = registered->rows;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].traits & traits) f |= Features{1} << i;
    return f;
}

// The pointer is called untested, so a registration must fill in all four painters.
PaintBox body_room(PaintBox frame, Features features) {
    return registered->painters.body_room(frame, features);
}

void paint_features_behind(Image& img, PaintBox frame, PaintBox body, Features features,
                           Rgba colour, int sub, int frames) {
    registered->painters.behind(img, frame, body, features, colour, sub, frames);
}

void paint_features_on(Image& img, PaintBox frame, PaintBox body, Features features, Rgba colour,
                       int sub) {
    registered->painters.on(img, frame, body, features, colour, sub);
}

void paint_features_front(Image& img, PaintBox frame, PaintBox body, Features features,
                          Rgba colour) {
    registered->painters.front(img, frame, body, features, colour);
}

} // namespace kv
