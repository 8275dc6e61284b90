// Rooms for the hero's tests: a level with the controller, a "Collision" tile layer drawn as
// text with the room files' tile characters ('.' empty, '#' solid, '=' platform, '/' and '\'
// slopes, 'I' ice, 'B' bouncy, '~' water, '^' spikes, 'x' deadly drop, ...), the hero and any
// other instances placed in code, and the controls held and let go between steps.
#pragma once

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/readers/room_file.h"
#include "game/game_world.h"
#include "hero/player.h"

namespace kv::test {

// The default bindings.
constexpr int kLeft = vk_left, kRight = vk_right, kUp = vk_up, kDown = vk_down;
constexpr int kJump = 'Z', kFist = 'X', kRun = 'C', kSpecial = 'V';

// A floor along row 8 (its top at y 128); the hero stands with its feet at y 127.
constexpr float kFloorY = 127;
const std::vector<std::string> kFlat = {
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "##############################",
    "##############################",
};

class HeroTest : public GameWorldTest {
protected:
    static constexpr int kRoom = 10;  // a plain level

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
    // Runs steps until the hero stands on the ground (at most `limit`); false when it never does.
    bool land(int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (hero() && hero()->onGround > 0.5) return true;
            steps(1);
        }
        return hero() && hero()->onGround > 0.5;
    }
};

}  // namespace kv::test
