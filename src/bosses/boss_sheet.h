// The part sheet a boss is drawn with in the fight at hand.
#pragma once

#include "core/globals.h"
#include "engine/core/value.h"

namespace kv {

// A boss's harder fight (boss difficulty 1) draws it with its second part sheet.
inline int boss_sheet(int sheet, int harder) {
    return real_eq(global.bossdifficulty, 1) ? harder : sheet;
}

} // namespace kv
