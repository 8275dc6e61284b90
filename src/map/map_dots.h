// The dotted paths between the nodes of the world map.
#pragma once

#include <array>
#include <utility>

namespace kv {

// The map's 43 paths, each (from, to) by node number, in the order they are drawn; a path
// shows once its `to` node is open.
extern const std::array<std::pair<int, int>, 43> kMapPaths;

// Draws the path from node `from` towards node `to`: dots of sprite spr_map_dots_dot 8 pixels
// apart, starting on `from` and stopping short of `to`, each on a whole pixel. Nothing while `to`
// is closed, or when either node is not in the room.
double map_dots(double from, double to);

} // namespace kv
