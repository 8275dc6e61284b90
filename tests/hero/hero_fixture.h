// Rooms for the hero's tests: a level with the controller, a "Collision" tile layer drawn as
// text with the room files' tile characters ('.' empty, '#' solid, '=' platform, '/' and '\'
// slopes, 'I' ice, 'B' bouncy, '~' water, '^' spikes, 'x' deadly drop, ...), the hero and any
// other instances placed in code, and the controls held and let go between steps.
#pragma once

#include <string>
#include <vector>

#include "common/grids.h"
#include "engine/input/input.h"
#include "engine/readers/room_file.h"
#include "game/game_world.h"
#include "hero/player.h"
#include "ids/rooms.h"

namespace kv::test {

// The default bindings.
constexpr int kLeft = vk_left, kRight = vk_right, kUp = vk_up, kDown = vk_down;
constexpr int kJump = 'Z', kFist = 'X', kRun = 'C', kSpecial = 'V';

class HeroTest : public GameWorldTest {
  protected:
    static constexpr int kRoom = rooms::Jungle2_1; // a plain level

    // Starts a level drawn by `rows` with the hero placed at (hx, hy) after the controller and
    // before `others`, as room `number`. Returns the hero.
    oPlayer& level(const std::vector<std::string>& rows, float hx, float hy,
                   std::vector<PlacedInstance> others = {}, int number = kRoom) {
        std::vector<PlacedInstance> all = {placed("oPlayer", hx, hy)};
        all.insert(all.end(), others.begin(), others.end());
        rooms[number] = tile_room(number, rows, all);
        start(number);
        return *hero();
    }

    oPlayer* hero() { return first<oPlayer>(); }
    void hold(int key) { input().key_down(key); }
    void let_go(int key) { input().key_up(key); }
    // Holds a key for `n` steps, then lets it go before the next step.
    void hold_for(int key, int n) {
        hold(key);
        steps(n);
        let_go(key);
    }
    // True when the hero stands on the ground now or does within `limit` steps.
    bool land(int limit = 200) {
        const auto on_ground = [this] { return hero() && hero()->onGround > 0.5; };
        return on_ground() || step_until(w(), on_ground, limit) > 0;
    }
};

} // namespace kv::test
