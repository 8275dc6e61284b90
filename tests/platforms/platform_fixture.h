// Rooms for the platforms' tests: the hero fixture's level, with platforms placed by kind and
// settings as creation code gives them, and the draw recorder for the looks.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/grids.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "hero/hero_fixture.h"

namespace kv::test {

using Settings = std::vector<std::pair<std::string, Value>>;

inline PlacedInstance with_settings(const std::string& kind, float x, float y,
                                    Settings settings = {}) {
    PlacedInstance p = placed(kind, x, y);
    p.settings = std::move(settings);
    return p;
}

class PlatformTest : public HeroTest {
  protected:
    void TearDown() override {
        draw_record_enable(false);
        HeroTest::TearDown();
    }
    // A fresh world for the next case of a table.
    void fresh() {
        TearDown();
        SetUp();
    }
    // The instance of kind T at index n in creation order (0: the oldest).
    template <class T> T* nth(int n = 0) {
        std::vector<T*> all;
        for (T* t : with<T>())
            all.insert(all.begin(), t); // `with` runs newest first
        return n < static_cast<int>(all.size()) ? all[static_cast<size_t>(n)] : nullptr;
    }
    // Puts the hero standing on `plat` (its feet on the platform's y) at x.
    void stand_on(const Instance& plat, float x) {
        oPlayer& p = *hero();
        p.x = x;
        p.y = plat.y;
        p.yspeed = 0;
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
    // The hero touches `plat` for one step, then stands on the floor far from it.
    void touch_once(const Instance& plat) {
        stand_on(plat, plat.x + (plat.bbox_right() - plat.bbox_left()) / 2.0f);
        steps(1);
        step_off();
    }
    void step_off() {
        hero()->x = 560;
        hero()->y = 207;
        hero()->yspeed = 0;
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
