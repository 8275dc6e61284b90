// Stages for the theatre fights' tests: 480 by 272, a floor whose top is at y 224 under the whole
// width, the hero where a test wants him (or none), and the kinds placed in code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bosses/boss_fixture.h"
#include "bosses/theatre/theatre_bosses.h"
#include "common/step_until.h"
#include "core/controller.h"
#include "effects/background.h"

namespace kv::test {

constexpr float kStageFloor = 223; // a figure standing on the floor has this y

inline std::vector<std::string> theatre_stage() {
    std::vector<std::string> rows(17, std::string(30, '.'));
    for (int r = 14; r < 17; ++r)
        rows[static_cast<size_t>(r)] = std::string(30, '#');
    return rows;
}

class TheatreTest : public BossTest {
  protected:
    // The stage with the hero at `hero_x` (none when negative), proof against harm unless
    // `harm`, and a background to shake.
    void stage(float hero_x = 100, double difficulty = 0, bool harm = false) {
        if (hero_x >= 0)
            level(theatre_stage(), std::pair<float, float>{hero_x, kStageFloor});
        else
            level(theatre_stage());
        global.bossdifficulty = difficulty;
        if (!harm) global.cheat[kCheatInvincible] = 1;
        make<oBackground>(0, 0);
    }
    int until(const std::function<bool()>& done, int limit = 3000) {
        return step_until(w(), done, limit);
    }
    static double hp() { return first<oBossStats>() ? first<oBossStats>()->hp : -1; }
};

} // namespace kv::test
