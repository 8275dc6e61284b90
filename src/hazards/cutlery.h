// The fixed cutlery: the big knife and the fork.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oFist;

class oSwissKnifeSuper : public Instance {
  public:
    void step() override;
    void on_fist(oFist& f);
};

class oFork : public Instance {
  public:
    double lookdir = 0;
    void create() override;
    void step() override;
    void draw() override;
    void on_fist(oFist& f);
};

} // namespace kv
