// Rooms for the tests of the level devices: the items' flat floor with the hero (its feet at
// y 127, its box from x - 7 to x + 5 and 64 high), the devices placed or made in code, and the
// draw calls of a step.
#pragma once

#include <string>
#include <vector>

#include "engine/drawing/draw.h"
#include "items/items_fixture.h"

namespace kv::test {

class DevicesTest : public ItemsTest {
  protected:
    // One step with the draw recorder on; the calls of `function` with that sprite (any sprite
    // when negative).
    std::vector<DrawCall> drawn(const std::string& function, int sprite = -1) {
        draw_record_clear();
        draw_record_enable(true);
        steps(1);
        draw_record_enable(false);
        std::vector<DrawCall> out;
        for (const DrawCall& c : draw_record())
            if (c.function == function && (sprite < 0 || (!c.args.empty() && c.args[0] == sprite)))
                out.push_back(c);
        return out;
    }
};

} // namespace kv::test
