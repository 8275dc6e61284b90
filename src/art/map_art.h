// The world map's land: an island under the map's places, each place's region in its world's
// colours and with its world's things (trees, notes, peaks, houses, crystals, blocks, cakes),
// the roads between the places and a plinth at each place, over a sea. Painted once from where
// the places stand and kept as the map's picture, so that a frame only copies it.
#pragma once

#include "art/world_art.h"
#include "engine/drawing/image.h"

#include <utility>
#include <vector>

namespace kv {

struct MapSite {
    double x = 0, y = 0;             // in the picture's pixels
    const WorldLook* look = nullptr; // the world whose region it is (none: the hub's stone)
    bool operator==(const MapSite&) const = default;
};

// The land for `sites` joined by `roads` (pairs of indices into `sites`), w x h pixels: the map
// as it is, and its dark twin for the villain's dark map. Painted on the calling thread and up
// to `helpers` threads beside it (the bytes are the same however many).
std::pair<Image, Image> paint_world_map(int w, int h, const std::vector<MapSite>& sites,
                                        const std::vector<std::pair<int, int>>& roads,
                                        unsigned helpers);

} // namespace kv
