// The chess master, the chess king and the bad cake chase. Only their kinds stand so far, with
// the king's switch (`active`).
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oChessmaster : public Instance {};

class oChessmaster_king1 : public Instance {
public:
    double active = 0;
};

class oBadcake_chase : public Instance {};

}  // namespace kv
