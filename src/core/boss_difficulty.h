// Whether the boss fight at hand is the harder one.
#pragma once

#include "core/globals.h"
#include "engine/core/value.h"

namespace kv {

// Boss difficulty 1 (the true boss rush) makes every fight the harder one: its faster attacks,
// its extra shots and its second part sheet.
inline bool harder_fight() {
    return real_eq(global.bossdifficulty, 1);
}

} // namespace kv
