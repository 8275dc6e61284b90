// The skin item: its frame says which hero or mosquito skin it unlocks; one already owned shows
// half transparent and gives nothing.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oItemSkin : public Instance {
  public:
    double got = 0;        // 1 when its skin was owned at room start
    double alarmSpeed = 3; // steps between two sparkles
    double starLen = 24;   // radius of the sparkle ring
    double starDir = 0;    // direction of the next sparkle, degrees

    void create() override;
    void alarm1() override;
    void step() override;
    void room_start() override;
};

} // namespace kv
