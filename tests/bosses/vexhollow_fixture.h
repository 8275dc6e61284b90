// Arenas for the first villain fight's tests: the 320-pixel band (solid from x 320 on), the
// floor's top at y 240 and a one-way ledge at y 192 over x 16 to 79, the hero where a test
// wants him, fists placed in code and the draw recorder for what a kind draws.
#pragma once

#include <string>
#include <vector>

#include "bosses/boss_fixture.h"
#include "bosses/boss_stats.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "effects/effect.h"
#include "engine/drawing/draw.h"
#include "engine/sound/audio.h"

namespace kv::test {

constexpr float kVexFloor = 239; // a hero standing on the floor has this y

inline std::vector<std::string> vex_arena() {
    std::vector<std::string> rows(17, std::string(20, '.') + std::string(10, '#'));
    for (int r = 15; r < 17; ++r)
        rows[static_cast<size_t>(r)] = std::string(30, '#');
    rows[12].replace(1, 4, "====");
    return rows;
}

class VexTest : public BossTest {
  protected:
    // The arena, with the hero on the floor at `hero_x` (none when negative), proof against harm.
    void arena(float hero_x = 40) {
        if (hero_x >= 0)
            level(vex_arena(), std::pair<float, float>{hero_x, kVexFloor});
        else
            level(vex_arena());
        global.cheat[kCheatInvincible] = 1;
    }
    // A punch at (x, y) that strikes in this step's collisions; the fist is gone afterwards.
    void punch(double px, double py) {
        const int id = fist_at(px, py, -1)->id;
        steps(1);
        if (Instance* f = instance_find(id)) f->instance_destroy();
    }
};

} // namespace kv::test
