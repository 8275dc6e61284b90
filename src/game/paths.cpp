#include "game/paths.h"

#include <array>

#include "engine/runner/world.h"

namespace kv {

namespace {
struct GamePath {
    int number;
    Path path;
};

// The fake waters' are closed loops starting at (0, 0), so that a kind following it relative to
// its place sways about that place and runs on from lap to lap without a jump. The washing
// machine's are open, followed relative to where it starts them.
const std::array<GamePath, 4>& game_paths() {
    static const std::array<GamePath, 4> table{{
        // The first fake water: 18 pixels right and back, a lap of 120 steps at 0.3.
        {2, Path{{{0, 0}, {18, 0}}, true}},
        // The second: 15 pixels left and back, a lap of 100 steps at 0.3.
        {3, Path{{{0, 0}, {-15, 0}}, true}},
        // The machine's entry: from its place above the stage's right down onto the stage.
        {4, Path{{{0, 0}, {-40, 40}, {-100, 128}}, false}},
        // The beaten machine's exit: up and out over the top of the room.
        {5, Path{{{0, 0}, {60, -100}, {120, -360}}, false}},
    }};
    return table;
}
} // namespace

void add_game_paths() {
    for (const GamePath& p : game_paths())
        path_add(p.number, p.path);
}

} // namespace kv
