// Rooms for the rides' tests: a level drawn as text in the room files' tile characters ('.'
// empty, '#' solid, '/' and '\' slopes, 'I' ice, '~' water, ...), the hero only where a test
// wants one (every ride acts without a hero), rides placed in code or with creation-code
// settings, a fist held where it is put, and the draw recorder for the looks.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/grids.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/sound/audio.h"
#include "game/game_world.h"
#include "hero/player.h"
#include "ids/rooms.h"

namespace kv::test {

using Settings = std::vector<std::pair<std::string, Value>>;

inline PlacedInstance ride(const std::string& kind, float x, float y, Settings settings = {}) {
    PlacedInstance p = placed(kind, x, y);
    p.settings = std::move(settings);
    return p;
}

class RideTest : public GameWorldTest {
  protected:
    static constexpr int kRoom = rooms::Jungle2_1; // a plain level

    void TearDown() override {
        draw_record_enable(false);
        GameWorldTest::TearDown();
    }

    // Enters a level drawn by `rows`, with the hero at `hero` (none when not given) and then
    // `others`. No step has run yet.
    void level(const std::vector<std::string>& rows, std::optional<std::pair<float, float>> hero,
               std::vector<PlacedInstance> others = {}) {
        std::vector<PlacedInstance> all;
        if (hero) all.push_back(placed("oPlayer", hero->first, hero->second));
        all.insert(all.end(), others.begin(), others.end());
        rooms[kRoom] = tile_room(kRoom, rows, all);
        enter(kRoom);
    }
    // A fresh world for the next case of a table.
    void fresh() {
        TearDown();
        SetUp();
    }

    oPlayer* hero() { return first<oPlayer>(); }
    template <class T> T* make(double x, double y) {
        return instance_create_layer<T>(static_cast<float>(x), static_cast<float>(y), "Instances");
    }
    // The instance of kind T at index n in creation order (0: the oldest).
    template <class T> T* nth(int n = 0) {
        std::vector<T*> all;
        for (T* t : with<T>())
            all.insert(all.begin(), t); // `with` runs newest first
        return n < static_cast<int>(all.size()) ? all[static_cast<size_t>(n)] : nullptr;
    }

    // Puts the hero on `plat` (its feet on the ride's y) at x, standing still and on the ground.
    void stand_on(const Instance& plat, float x) {
        oPlayer& p = *hero();
        p.x = x;
        p.y = plat.y;
        p.yspeed = 0;
        p.onGround = 1;
    }
    // Moves the hero far off onto the floor of kOpen.
    void step_off(float x = 600) {
        hero()->x = x;
        hero()->y = 207;
        hero()->yspeed = 0;
    }

    // A thrown fist, unused, flying in `dir` with that power, that holds its place (no speed,
    // a long reach). A fist needs the hero: without one it vanishes in its first step.
    oFist* fist_at(double x, double y, double dir, double storepower = 10) {
        auto* f = make<oFist>(x, y);
        f->dir = dir;
        f->storepower = storepower;
        f->used = 0;
        f->usedPlum = 0;
        f->spd = 0;
        f->dif = 10000;
        return f;
    }

    // The calls of `function` recorded while `self` draws.
    std::vector<DrawCall> drawing(Instance& self, const std::string& function) {
        draw_record_clear();
        draw_record_enable(true);
        self.draw();
        draw_record_enable(false);
        std::vector<DrawCall> out;
        for (const DrawCall& c : draw_record())
            if (c.function == function) out.push_back(c);
        return out;
    }
    // The one-shot effects of that sprite now in the room.
    int effects(int sprite) {
        int n = 0;
        for (oEffect* e : with<oEffect>())
            n += e->sprite_index == sprite;
        return n;
    }
};

} // namespace kv::test
