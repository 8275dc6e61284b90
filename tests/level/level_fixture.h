// Rooms for the tests of the level furniture: the hero's test rooms (a controller, a "Collision"
// layer drawn as text, the hero and other instances placed in code), with helpers to make
// instances during play, to take the newest instance of a kind and to hand a fist to a kind.
#pragma once

#include <string>
#include <vector>

#include "engine/runner/world.h"
#include "hero/hero_fixture.h"
#include "hero/player.h"

namespace kv::test {

class LevelTest : public HeroTest {
  protected:
    template <class T> T* make(float x, float y) {
        return instance_create_layer<T>(x, y, "Instances");
    }
    // The newest active instance of the kind (descendants included), or nullptr.
    Instance* newest(int kind) {
        auto list = w().snapshot(kind);
        return list.empty() ? nullptr : list.front();
    }
    template <class T> T* newest() { return static_cast<T*>(newest(kind_of<T>())); }
    // A thrown fist of the given charge, away from everything.
    oFist* fist(double storepower = 10, double air = 0) {
        auto* f = make<oFist>(-500, -500);
        f->storepower = storepower;
        f->air = air;
        return f;
    }
    // A level with the hero far off on the floor, out of the way of what the test places.
    oPlayer& quiet_level(std::vector<PlacedInstance> others = {}) {
        return level(kFlat, 460, kFloorY, std::move(others));
    }
    // A level drawn by `rows` as room `number` (the rooms some kinds tell apart), the hero at
    // (hx, hy). Built anew in each call of a test; the globals carry over, as between rooms.
    oPlayer& room_of(const std::vector<std::string>& rows, int number, float hx, float hy,
                     std::vector<PlacedInstance> others = {}) {
        std::vector<PlacedInstance> all = {placed("oPlayer", hx, hy)};
        all.insert(all.end(), others.begin(), others.end());
        rooms[number] = tile_room(number, rows, all);
        enter(number);
        return *hero();
    }
    oPlayer& flat_room(int number, float hx, float hy, std::vector<PlacedInstance> others = {}) {
        return room_of(kFlat, number, hx, hy, std::move(others));
    }
    bool logged(const std::string& part) {
        for (const auto& l : debug_log_lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

} // namespace kv::test
