// The part sheet a boss is drawn with in the fight at hand.
#pragma once

#include "core/boss_difficulty.h"

namespace kv {

// A boss's harder fight draws it with its second part sheet.
inline int boss_sheet(int sheet, int harder) {
    return harder_fight() ? harder : sheet;
}

} // namespace kv
