// Rooms for the enemy framework's tests: a level with the controller and a "Collision" tile
// layer drawn as text (the room files' tile characters: '.' empty, '#' solid, '=' platform,
// '/' and '\' slopes, 'B' bouncy, '~' water, ...), the hero where a test wants one, other
// instances placed in code, and a fist that stands where it is put until something hits it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/grids.h"
#include "core/globals.h"
#include "engine/readers/room_file.h"
#include "engine/sound/audio.h"
#include "game/game_world.h"
#include "hero/player.h"
#include "ids/rooms.h"

namespace kv::test {

class EnemyTest : public GameWorldTest {
  protected:
    static constexpr int kRoom = rooms::Jungle2_1; // a plain level

    // Starts a level drawn by `rows`, with the hero at `hero` (none when not given) and then
    // `others`, and runs its first step.
    void level(const std::vector<std::string>& rows,
               std::optional<std::pair<float, float>> hero = {},
               std::vector<PlacedInstance> others = {}) {
        std::vector<PlacedInstance> all;
        if (hero) all.push_back(placed("oPlayer", hero->first, hero->second));
        all.insert(all.end(), others.begin(), others.end());
        rooms[kRoom] = tile_room(kRoom, rows, all);
        enter(kRoom); // a later call enters the new room afresh
        steps(1);     // the camera takes its place for the room
    }

    template <class T> T* make(double x, double y) {
        return instance_create_layer<T>(static_cast<float>(x), static_cast<float>(y), "Instances");
    }
    oPlayer* hero() { return first<oPlayer>(); }

    // A thrown fist, unused, flying in `dir`, that holds its place (no speed, a long reach).
    // A fist needs the hero: without one it vanishes in its first step.
    oFist* fist_at(double x, double y, double dir) {
        auto* f = make<oFist>(x, y);
        f->dir = dir;
        f->spd = 0;
        f->dif = 10000;
        return f;
    }

    // Whether the hero has just been hurt: his invincibility has started.
    bool hurt() { return hero() && hero()->inviTimer > 0; }
};

// A placed instance with settings, as a room file gives them.
inline PlacedInstance placed_with(const std::string& kind, float x, float y,
                                  std::vector<std::pair<std::string, Value>> settings) {
    PlacedInstance p = placed(kind, x, y);
    p.settings = std::move(settings);
    return p;
}

} // namespace kv::test
