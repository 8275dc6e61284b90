// The magician token, recorded per level in `token`, and the bell of the bell bonus levels,
// counted by the bonus controller. Both circle themselves with a ring of sparkles.
#pragma once

#include "engine/core/hook.h"
#include "engine/core/instance.h"

namespace kv {

class oMagicianToken : public Instance {
  public:
    double tokenId = 0;    // the level id of its entry in `token`
    double alarmSpeed = 3; // steps between two sparkles
    double starLen = 24;   // radius of the sparkle ring
    double starDir = 0;    // direction of the next sparkle, degrees

    void create() override;
    void alarm0() override;
    void alarm1() override;
    void step() override;
};

class oBell : public Instance {
  public:
    double alarmSpeed = 5;
    double starLen = 32;
    double starDir = 0;

    void create() override;
    void alarm0() override;
    void step() override;
};

// One more bell rung for the bonus controller (oBonus); false, counting nothing, when the room
// has none. Set by bonus/bonus.cpp, a layer above.
extern Hook<bool()> ring_bonus_bell;

} // namespace kv
