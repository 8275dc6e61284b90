// Arenas for the boss-lobby fights' tests: a floor under the whole width (its top at y 224, or
// as the test draws it), the hero where a test wants him, and the boss made in code; the hero
// proof against harm unless a test wants the hurt.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bonus/bonus.h"
#include "bosses/boss_fixture.h"
#include "bosses/lobby/lobby.h"
#include "core/controller.h"
#include "core/globals.h"

namespace kv::test {

constexpr float kLobbyFloor = 223; // a hero or boss standing on the floor has this y

// `width` cells wide, `height` cells high, solid from row `floor_row` down.
inline std::vector<std::string> lobby_arena(int width = 40, int height = 17, int floor_row = 14) {
    std::vector<std::string> rows(static_cast<size_t>(height),
                                  std::string(static_cast<size_t>(width), '.'));
    for (int r = floor_row; r < height; ++r)
        rows[static_cast<size_t>(r)] = std::string(static_cast<size_t>(width), '#');
    return rows;
}

class LobbyTest : public BossTest {
  protected:
    static void harmless() { global.cheat[kCheatInvincible] = 1; }
    int until(const std::function<bool()>& done, int limit = 3000) {
        return step_until(w(), done, limit);
    }
    static GameController* controller() { return first<GameController>(); }
    static double slot3() { return controller() ? controller()->music[3] : -1; }
    // Instances of T, oldest first.
    template <class T> static std::vector<T*> all() {
        std::vector<T*> v;
        for (T* i : with<T>())
            v.push_back(i);
        std::sort(v.begin(), v.end(), [](const T* a, const T* b) { return a->id < b->id; });
        return v;
    }
};

} // namespace kv::test
