// A second background picture that fades in, tiled over the view, once the hero has gone below
// the changer's own height.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oBackgroundChanger : public Instance {
  public:
    double opacity = 0; // alpha of the picture: 0 until the hero passes, then up to 1

    void create() override;
    void alarm0() override; // the fade
    void step() override;
    void draw() override;
};

} // namespace kv
