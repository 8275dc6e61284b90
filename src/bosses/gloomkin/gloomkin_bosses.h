// The three Gloomkin bosses. Only their kinds stand so far, with the flag that sends a beaten
// boss away (`escape`).
#pragma once

#include "engine/instance.h"

namespace kv {

class oGloomkin1 : public Instance {
public:
    double escape = 0;
};

class oGloomkin2 : public Instance {
public:
    double escape = 0;
};

class oGloomkin3 : public Instance {
public:
    double escape = 0;
};

}  // namespace kv
