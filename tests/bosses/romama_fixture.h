// Romama's stage for the tests: the theatre stage with the wooden horse, Romama riding it and
// the hoplites, shields, statue and fire boys placed in code.
#pragma once

#include <string>
#include <vector>

#include "engine/drawing/draw.h"
#include "theatre_fixture.h"

namespace kv::test {

// The horse stands on the stage floor: its wheels' bottom row 9 px below its origin.
constexpr float kHorseY = 214;

class RomamaStage : public TheatreTest {
  protected:
    // The calls of `function` recorded while `self` draws.
    static std::vector<DrawCall> drawing(Instance& self, const std::string& function) {
        draw_record_clear();
        draw_record_enable(true);
        self.draw();
        draw_record_enable(false);
        std::vector<DrawCall> out;
        for (const DrawCall& c : draw_record())
            if (c.function == function) out.push_back(c);
        return out;
    }
    // A hoplite standing on the floor at x, facing `dirx`, in pose `sprite`.
    template <class T> T* standing(double x, double dirx, int sprite = 452) {
        T* h = make<T>(x, kStageFloor);
        h->onGround = 1;
        h->dirx = dirx;
        h->sprite_index = sprite;
        h->image_index = 0;
        return h;
    }
};

} // namespace kv::test
