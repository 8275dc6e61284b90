// The world map's picture: the land under the nodes, painted from where the nodes stand (each
// node's region in its world's look, the roads of the map's paths, a plinth at every node) and
// kept as the pictures of the map's background and of its dark twin.
#pragma once

namespace kv {

// Paints the land for the map room's nodes as they stand now, unless it is painted already for
// nodes standing there.
void make_map_land();

}  // namespace kv
