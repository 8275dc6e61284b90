#include "map/map_land.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/art/map_art.h"
#include "engine/art/sprite_art.h"
#include "engine/art/world_art.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/world.h"
#include "map/map_dots.h"
#include "map/medallion.h"

namespace kv {

namespace {

constexpr int kSprMap = 2800, kSprMapDark = 2801;

// The world look of each world number of the nodes (wid 1 to 10): the seven worlds, the hub, the
// final area and the last bonus level's dark legacy.
const char* const kWorldLooks[] = {"jungle", "tunevale", "mountain", "canvasburg", "caves",
                                   "toys",   "cake",     "hub",      "final",      "legacy"};

} // namespace

const WorldLook* map_world_look(int wid) {
    if (wid < 1 || wid > 10) return nullptr;
    for (const WorldLook& l : world_looks())
        if (l.name == kWorldLooks[wid - 1]) return &l;
    return nullptr;
}

void draw_world_plate(int wid, float cx, float top, const std::string& text) {
    const WorldLook* look = map_world_look(wid);
    if (!look || text.empty()) return;
    auto colour = [](Rgba c, double k) {
        return make_colour_rgb(static_cast<int>(c.r * k), static_cast<int>(c.g * k),
                               static_cast<int>(c.b * k));
    };
    const float half = static_cast<float>(string_width(text)) / 2 + 10,
                height = static_cast<float>(string_height(text));
    draw_set_colour(colour(look->surface_colour, 0.8));
    draw_rectangle(cx - half - 2, top - 1, cx + half + 2, top + height + 2, false);
    draw_set_colour(colour(look->ground_colour, 0.45));
    draw_rectangle(cx - half, top + 1, cx + half, top + height, false);
    draw_set_colour(c_white);
}

void make_map_land() {
    const SpriteInfo* info = sprite_find(kSprMap);
    if (!info) return;
    // The picture stands at the room's left edge, its top where the layer puts it.
    const int layer = layer_get_id("Background");
    const float left = 0, top = layer >= 0 ? layer_get_y(layer) : 0;
    std::map<int, MapSite> by_number; // nodes by their number, for the paths
    for (oMapMedallion* node : with<oMapMedallion>()) {
        const int wid = static_cast<int>(node->wid);
        const WorldLook* look = map_world_look(wid);
        by_number[static_cast<int>(node->coord_id)] = {node->x - left, node->y - top, look};
    }
    std::vector<MapSite> sites;
    std::map<int, int> index;
    for (const auto& [number, site] : by_number) {
        index[number] = static_cast<int>(sites.size());
        sites.push_back(site);
    }
    // The land is painted once for a layout: a visit after the first finds it made.
    static std::vector<std::pair<double, double>> painted_for;
    std::vector<std::pair<double, double>> places;
    for (const MapSite& s : sites)
        places.emplace_back(s.x, s.y);
    if (places == painted_for && sprite_frame_made(kSprMap, 0)) return;
    std::vector<std::pair<int, int>> roads;
    for (const auto& [from, to] : kMapPaths)
        if (index.count(from) && index.count(to)) roads.emplace_back(index[from], index[to]);
    // Painted beside the rest of the room change, on threads of its own.
    sprite_art_make_aside({kSprMap, kSprMapDark},
                          [w = info->width, h = info->height, sites, roads] {
                              auto [light, dark] = paint_world_map(w, h, sites, roads);
                              std::vector<std::vector<Image>> made(2);
                              made[0].push_back(std::move(light));
                              made[1].push_back(std::move(dark));
                              return made;
                          });
    painted_for = places;
}

} // namespace kv
