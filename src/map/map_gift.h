// The gift on the world map, oMap_gift: a still figure that shows frame 0 until the villain's
// event and frame 1 after it, sparkles while the map quakes, and is hidden once the game has
// been completed. The villain's figure moves it, arms and stops its sparkling and changes it.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oMap_gift : public Instance {
  public:
    void create() override;
    void room_start() override;
    void alarm0() override; // one sparkle a step
};

} // namespace kv
