// Arenas for the Kragg fights' tests: 480 by 272, a floor whose top is at y 224 under the whole
// width, the hero where a test wants him, and the boss placed in code.
#pragma once

#include <string>
#include <vector>

#include "bosses/boss_fixture.h"
#include "bosses/boss_stats.h"
#include "bosses/kragg/kragg.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/sound/audio.h"

namespace kv::test {

constexpr float kFloor = 223; // a hero standing on the floor, and Kragg, have this y

inline std::vector<std::string> kragg_arena(int width_tiles = 30) {
    std::vector<std::string> rows(17, std::string(static_cast<size_t>(width_tiles), '.'));
    for (int r = 14; r < 17; ++r)
        rows[static_cast<size_t>(r)] = std::string(static_cast<size_t>(width_tiles), '#');
    return rows;
}

class KraggTest : public BossTest {
  protected:
    // The hero proof against harm, for the long runs.
    static void harmless() { global.cheat[kCheatInvincible] = 1; }
    // Runs until `done` holds; the steps it took.
    int until(const std::function<bool()>& done, int limit = 3000) {
        return step_until(w(), done, limit);
    }
    static int state(const Instance* k) { return k->sprite_index; }
};

} // namespace kv::test
