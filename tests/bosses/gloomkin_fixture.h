// Arenas for the Gloomkin fights' tests: 480 pixels wide (the fights' points and the room's
// middle, 240, assume it), a floor whose top is at y 224, the hero where a test wants him.
#pragma once

#include <string>
#include <vector>

#include "bosses/boss_fixture.h"
#include "bosses/boss_stats.h"
#include "bosses/gloomkin/darkball.h"
#include "bosses/gloomkin/gloomkin_bosses.h"
#include "effects/effect.h"
#include "enemies/shots.h"
#include "engine/sound/audio.h"

namespace kv::test {

constexpr float kArenaFloor = 223; // a hero standing on the floor has this y

inline std::vector<std::string> arena() {
    std::vector<std::string> rows(17, std::string(30, '.'));
    for (int r = 14; r < 17; ++r)
        rows[static_cast<size_t>(r)] = std::string(30, '#');
    return rows;
}

class GloomkinTest : public BossTest {
  protected:
    // The hero proof against harm, for the long runs in which the boss shoots at him.
    static void shots_harmless(bool on = true) { global.cheat[kCheatInvincible] = on ? 1 : 0; }
    // Lets the hero move again while the empty bar would hold him (a held hero cannot be hurt).
    void release_hero() {
        for (oBossStats* b : with<oBossStats>())
            b->nofreeze = 1;
        hero()->freeze = 0;
    }
};

} // namespace kv::test
