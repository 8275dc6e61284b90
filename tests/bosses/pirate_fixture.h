// Stages for the pirate play's tests: 480 pixels wide, a floor of tile 1 whose top is at y 224,
// a ship where a test wants it, the hero optional, and a fist that holds its place with `used` 0.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bosses/boss_fixture.h"
#include "bosses/boss_stats.h"
#include "bosses/pirates/pirate_ship.h"
#include "bosses/pirates/pirates.h"
#include "effects/effect.h"
#include "engine/sound/audio.h"
#include "game/game.h"

namespace kv::test {

constexpr float kStageFloor = 223; // y of a figure standing on the floor (its bottom row)

// The stage: 17 rows of 16 pixels, the floor from row 14 (y 224) down, of `floor` tiles.
inline std::vector<std::string> stage(char floor = '#') {
    std::vector<std::string> rows(17, std::string(30, '.'));
    for (int r = 14; r < 17; ++r)
        rows[static_cast<size_t>(r)] = std::string(30, floor);
    return rows;
}

class PirateTest : public BossTest {
  protected:
    void TearDown() override {
        global.levelcompleted[12] = 0;
        BossTest::TearDown();
    }

    // The stage with the hero standing at `hero_x` (none when negative).
    void begin(float hero_x = -1, std::vector<std::string> rows = stage()) {
        if (hero_x >= 0)
            level(rows, std::pair<float, float>{hero_x, kStageFloor});
        else
            level(rows);
    }
    oPirateship* ship_at(double x, double y) { return make<oPirateship>(x, y); }

    // The hero proof against harm, for runs in which only the pirates' course matters.
    static void harmless(bool on = true) { global.cheat[kCheatInvincible] = on ? 1 : 0; }
    // The instances of a kind, oldest first.
    template <class T> static std::vector<T*> oldest_first() {
        std::vector<T*> all;
        for (T* i : with<T>())
            all.insert(all.begin(), i);
        return all;
    }
    // Steps until `done` holds (the steps taken, -1 when it never did within `limit`).
    int until(const std::function<bool()>& done, int limit = 3000) {
        return step_until(w(), done, limit);
    }
};

} // namespace kv::test
