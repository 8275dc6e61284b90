// The hub rooms' figures: the keeper oShopNpc (the game master, the magician, the photographer
// or Quilbo, chosen by its sprite) and the shop hero oShopPlayer, standing idle in the chosen
// skin. Both are decoration.
#pragma once

#include "engine/core/instance.h"
#include "hero/player.h"

namespace kv {

class oShopNpc : public Instance {
  public:
    double photoframe = 0; // the photographer's frame, a quarter frame a step, wrapping at 37

    void room_start() override;
    void step() override;
    void draw() override;
};

class oShopPlayer : public Instance, public HeroLook {
  public:
    double ring = 0;
    double fistFrame = 0;

    void create() override;
    void draw() override;
};

} // namespace kv
