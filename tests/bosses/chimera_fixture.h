// Rooms for the tests of the villain's curse and the dark chimera's fight: the arena of room 119
// (320 by 272, the floor's top at y 224, solid walls 16 px wide at both sides, one-way ledges at
// y 176 over x 96 to 127 and 192 to 255, clear of where the bosses drop), the hero where a test
// wants him, and the chimera, its paintings and its bosses made in code.
#pragma once

#include <string>
#include <vector>

#include "bosses/boss_fixture.h"
#include "bosses/chimera/curse.h"
#include "bosses/chimera/dark_chimera.h"
#include "bosses/chimera/fusion.h"
#include "bosses/chimera/glass_painting.h"
#include "engine/drawing/draw.h"
#include "engine/sound/audio.h"

namespace kv::test {

constexpr float kArenaFloor = 223; // a hero standing on the floor has this y

inline std::vector<std::string> chimera_arena() {
    std::vector<std::string> rows(17, "#" + std::string(18, '.') + "#");
    for (int r = 14; r < 17; ++r)
        rows[static_cast<size_t>(r)] = std::string(20, '#');
    rows[11].replace(6, 2, "==");
    rows[11].replace(12, 4, "====");
    return rows;
}

class ChimeraFightTest : public BossTest {
  protected:
    // The arena, with the hero on the floor at `hero_x` (none when negative), proof against harm.
    void arena(float hero_x = 40) {
        if (hero_x >= 0)
            level(chimera_arena(), std::pair<float, float>{hero_x, kArenaFloor});
        else
            level(chimera_arena());
        global.cheat[kCheatInvincible] = 1;
    }
    template <class T> static int count() { return static_cast<int>(with<T>().size()); }
};

} // namespace kv::test
