// The glass paintings on the wall of the dark chimera's arena. A painting acts only through what
// the fight sets in it: a flicker (alarm 0) when a boss of its picture is hit, a glow (alarms 1 to
// 3) when one is summoned, at every defeat and at each of the chimera's death flashes, and the
// shatter (alarm 4) at the chimera's burst. With the harder bosses each shows its hard twin.
#pragma once

#include <span>

#include "engine/core/instance.h"

namespace kv {

// A picture and its hard twin, one sprite higher: the fight tells paintings apart by these.
struct PaintingPair {
    int normal, hard;
    bool holds(int sprite) const { return sprite == normal || sprite == hard; }
};

class oGlasspainting : public Instance {
  public:
    double light = 0;       // opacity of the glow layer, 0 to 1
    double flashtimer = 10; // toggles still to come in a flicker
    int col = 0xFFFFFF;     // blend colour of every layer

    void create() override;
    void room_start() override;
    void alarm0() override; // one toggle of a flicker
    void alarm1() override; // a glow starts afresh
    void alarm2() override; // the glow rising
    void alarm3() override; // the glow falling
    void alarm4() override; // the shatter
    void draw() override;
};

// Flickers the paintings that show any of `pairs`.
void paintings_flicker(std::span<const PaintingPair> pairs);
// Lights the paintings that show any of `pairs` (a summon).
void paintings_light(std::span<const PaintingPair> pairs);
// Every painting dark at once, then glowing afresh (a defeat, a death flash).
void paintings_glow_all();

} // namespace kv
