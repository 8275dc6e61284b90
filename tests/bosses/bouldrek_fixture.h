// Arenas for the stone boss's tests: the 384-pixel band walled by the room's left edge and
// solid terrain from x 384 on, the floor top at y 256, the stone pile at x 192 on the floor
// when a test wants it, the hero where a test wants him, and fists that hold their place.
#pragma once

#include <string>
#include <vector>

#include "bosses/boss_fixture.h"
#include "bosses/boss_stats.h"
#include "bosses/bouldrek/bouldrek.h"
#include "effects/effect.h"
#include "engine/sound/audio.h"

namespace kv::test {

constexpr float kArenaFloorY = 255; // a figure standing on the floor has this y
constexpr float kPileX = 192;

inline std::vector<std::string> bouldrek_arena() {
    std::vector<std::string> rows(17, std::string(24, '.') + std::string(6, '#'));
    rows[16] = std::string(30, '#');
    return rows;
}

class BouldrekTest : public BossTest {
  protected:
    oStonePile* pile = nullptr;

    // The arena with the pile (unless `with_pile` is false) and the hero at (hero_x, hero_y).
    void arena(bool with_pile = true, float hero_x = 20, float hero_y = kArenaFloorY,
               double difficulty = 0) {
        level(bouldrek_arena(), std::pair<float, float>{hero_x, hero_y});
        global.bossdifficulty = difficulty; // after the game start, which sets the default
        global.cheat[kCheatInvincible] =
            1; // the hero is proof against harm unless a test wants him hurt
        pile = with_pile ? make<oStonePile>(kPileX, kArenaFloorY) : nullptr;
    }
    // The pile's stones landing on the side `sprite` (372 right, 373 left) in the next step.
    void stones_next_step(int sprite) {
        pile->sprite_index = sprite;
        pile->image_index = 6;
    }
};

} // namespace kv::test
