// The layer in front of a level's objects: one of 21 looks picked by `foreId` (a row of scenery
// along the bottom of the screen, side columns, side pieces fixed in the room, colour washes,
// a band along the lava), the repeating lightning that ends in a clap, and the white flashes
// that bosses start by setting alarm 5.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oForeground : public Instance {
  public:
    double foreId = 0;       // the look, 0 to 20
    double thunder = 0;      // 1: lightning flashes repeat
    double col = 0;          // brightness of the lightning, 0 to 270 in steps of 30
    double offset = 0;       // drift of the row of look 7
    double offsetLimit = 0;  // where offset wraps to 0
    double lavaAlpha = 0.7;  // opacity of the lava band of look 9
    double thunderAlpha = 0; // opacity of the white flash, 0 to 1

    void alarm0() override; // lightning rising
    void alarm1() override; // lightning falling, then the clap
    void alarm2() override; // the drift of look 7
    void alarm4() override; // white flash falling
    void alarm5() override; // white flash rising
    void room_start() override;
    void draw() override;
};

// The number of foreground looks.
constexpr int kForegroundLooks = 21;

} // namespace kv
