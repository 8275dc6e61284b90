// Arenas for the final villain fight's tests: the 320-pixel band (solid from x 320 on) with the
// floor's top at y 256, the hero on it where a test wants him (or none), fists placed in code,
// and the closing iris's destination.
#pragma once

#include <string>
#include <vector>

#include "bosses/vexhollow/vexhollow_bosses.h"
#include "story/transition.h"
#include "vexhollow_fixture.h"

namespace kv::test {

constexpr float kFinalFloor = 255; // a hero standing on the floor has this y

inline std::vector<std::string> final_arena() {
    std::vector<std::string> rows(17, std::string(20, '.') + std::string(10, '#'));
    rows[16] = std::string(30, '#');
    return rows;
}

class Vex2Test : public VexTest {
  protected:
    // The arena, with the hero on the floor at `hero_x` (none when negative), proof against harm.
    void final_arena_at(float hero_x = 100) {
        if (hero_x >= 0)
            level(final_arena(), std::pair<float, float>{hero_x, kFinalFloor});
        else
            level(final_arena());
        global.cheat[kCheatInvincible] = 1;
    }
    static double iris_destination() {
        auto* t = first<oTransitionIn>();
        return t ? t->destination : -1;
    }
};

} // namespace kv::test
