// Quilbo's text sign: it plays its line and flash animations in turn, except in Caves2_1, where
// it stands still on its first frame.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oQuilboText : public Instance {
  public:
    void create() override;
    void animation_end() override;
    void draw() override;
};

} // namespace kv
