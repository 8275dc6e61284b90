// A game world for the tests of the effects, backgrounds and darkness: rooms of a chosen size
// built in code, the camera put where a test wants it, and the draw calls of a step.
#pragma once

#include <string>
#include <vector>

#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "game/game_world.h"
#include "ids/rooms.h"

namespace kv::test {

class EffectsWorld : public GameWorldTest {
  protected:
    static constexpr int kRoom = rooms::Mountain1_1;

    // Enters a room of that size (view 480 by 270 at its top left) holding the controller and
    // `others` (again when a test enters a second one), and waits until the opening iris has gone.
    void enter_room(int width, int height, std::vector<PlacedInstance> others = {}) {
        RoomDesc r = game_room(kRoom, std::move(others));
        r.width = width;
        r.height = height;
        rooms[kRoom] = r;
        enter(kRoom);
        steps(60);
    }

    // One step with the draw recorder on; its draw calls.
    std::vector<DrawCall> recorded_step() {
        draw_record_clear();
        draw_record_enable(true);
        steps(1);
        draw_record_enable(false);
        return draw_record();
    }

    // The calls of one function, or of the sprite-drawing functions with that sprite.
    static std::vector<DrawCall> only(const std::vector<DrawCall>& calls,
                                      const std::string& function, int sprite = -1) {
        std::vector<DrawCall> out;
        for (const DrawCall& c : calls)
            if (c.function == function && (sprite < 0 || (!c.args.empty() && c.args[0] == sprite)))
                out.push_back(c);
        return out;
    }
};

} // namespace kv::test
