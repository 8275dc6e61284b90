#include "game/paths.h"

#include <array>

#include "engine/runner/world.h"

namespace kv {

namespace {
struct GamePath {
    int number;
    Path path;
};

// Each a closed loop starting at (0, 0), so that a kind following it relative to its place
// sways about that place and runs on from lap to lap without a jump.
const std::array<GamePath, 2>& game_paths() {
    static const std::array<GamePath, 2> table{{
        // The first fake water: 18 pixels right and back, a lap of 120 steps at 0.3.
        {2, Path{{{0, 0}, {18, 0}}, true}},
        // The second: 15 pixels left and back, a lap of 100 steps at 0.3.
        {3, Path{{{0, 0}, {-15, 0}}, true}},
    }};
    return table;
}
}  // namespace

void add_game_paths() {
    for (const GamePath& p : game_paths()) path_add(p.number, p.path);
}

}  // namespace kv
