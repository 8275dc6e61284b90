// The one-up statue: a life in "CLASSIC", eight flying tings in "CASUAL", a hurt in "DEMISE";
// a fist hit sends it flying to the hero.
#pragma once

#include "engine/core/instance.h"
#include "ids/sprites.h"

namespace kv {

class oFist;

class oOneup : public Instance {
  public:
    double moving = 0;    // 1 once the fist has hit it: it flies to the hero
    double spdReturn = 0; // speed of the next flying step; grows by 1 a step
    double spriteParts =
        spr_fist_parts; // part sheet of its animation (spr_oneup_parts: the rigged statue)

    void create() override;
    void step() override;
    void room_start() override;
    void draw() override;
    void on_fist(oFist& fist);
};

} // namespace kv
