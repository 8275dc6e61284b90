// The parallax background behind a room: one of 43 sets of layers picked by `backId`, with the
// shake that bosses start, the pulsing alpha of some layers and the drift of set 22.
#pragma once

#include <string>

#include "engine/core/instance.h"

namespace kv {

class oBackground : public Instance {
  public:
    double backId = 0;      // the set, 0 to 42
    double shake = 0;       // vertical jolt of the single-picture sets; bosses set it
    double opa = 1;         // alpha of the pulsing layers, 0.5 to 1
    double opachange = 0.1; // change of opa a step
    double offset = 0;      // leftward drift of one band of set 22
    double offset2 = 0;     // ... and of another
    double offsetLimit = 0; // where the drifts fall back to 0
    double lavapos = 0;     // a swing that sets 38 runs and no layer reads
    double lavat = 2;

    void create() override;
    void room_start() override;
    void alarm0() override; // damps the shake
    void alarm1() override; // opa falling
    void alarm2() override; // opa rising
    void alarm3() override; // offset drift
    void alarm4() override; // offset2 drift
    void alarm5() override; // the lava swing
    void draw() override;
};

// The number of background sets.
constexpr int kBackgroundSets = 43;

// Reads every set's layers (data/game/backgrounds.tsv), the sprite table read first. A row naming
// no sprite, a form, place or alpha the background does not draw, or a place that divides by 0
// is left out and named in `error` ("path:line: what"); false when the file cannot be read or a
// row was left out.
bool load_background_layers(const std::string& path, std::string& error);

} // namespace kv
