// The Glim totem oGlimTotem, which frees one kind of pink helper per room. When the hero comes
// near it holds him, draws sparks (oCS_spark) out of him into its top, then sends freed helpers
// (oCS_pink) flying out of itself and opens the helpers' dialogue, whose end marks the kind freed.
// A totem whose kind is freed already stays still.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oGlimTotem : public Instance {
  public:
    double active = 0; // 1 once the show has started; it starts once
    double done = 0;   // 1 when nothing is left to do: the kind was freed
    double shake = 0;  // written by the dialogue's ending; nothing reads it

    void create() override;
    void step() override;
    void alarm0() override; // a spark, every 3 steps
    void alarm1() override; // the glow at the top, every 10 steps
    void alarm2() override; // a freed helper, every 2 steps
    void alarm3() override; // the dialogue
    void room_start() override;
};

class oCS_spark : public Instance {
  public:
    void create() override;
    void step() override;
};

class oCS_pink : public Instance {
  public:
    double uplift = 0; // added to vspeed every step (negative: it curves up)

    void create() override;
    void step() override;
    void outside_room() override;
    void draw() override;
};

} // namespace kv
