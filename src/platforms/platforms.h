// Platforms and climbables the hero stands on or holds: the planted and painted lily pads and
// the vines. Only what the hero and its fist use of them is here so far.
#pragma once

#include "engine/instance.h"
#include "terrain/blocks.h"

namespace kv {

// The lily pad a super seed grows where it is planted.
class oPlantedLily : public oBlockHalf {};

// A platform the paint fist leaves over paintable tiles; it lasts 6 seconds, then shrinks away.
class oPaintplatform : public oBlockHalf {
public:
    int col = 0;  // the colour it is drawn with, set by its creator

    void create() override;
    void alarm0() override;
    void step() override;

private:
    bool shrinking_ = false;
};

// A vine: its mask is the climbable area; the hero hangs at its x + 8.
class oBlockVine : public Instance {};

}  // namespace kv
