#include "map/map_land.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/art/map_art.h"
#include "engine/art/sprite_art.h"
#include "engine/art/world_art.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/room.h"
#include "engine/runner/world.h"
#include "ids/rooms.h"
#include "ids/sprites.h"
#include "map/map_dots.h"
#include "map/medallion.h"

namespace kv {

namespace {

constexpr int kMapRoom = rooms::Map;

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

namespace {

// A node of the map as the land is painted for it: where it stands in the room, its number and
// its world's number.
struct LandNode {
    double x, y;
    int number, wid;
};

// Has the land painted for `nodes`, the picture's top standing at `top` in the room.
void make_land_for(const std::vector<LandNode>& nodes, double top) {
    const SpriteInfo* info = sprite_find(spr_map);
    if (!info) return;
    const double left = 0;            // the picture stands at the room's left edge
    std::map<int, MapSite> by_number; // nodes by their number, for the paths
    for (const LandNode& n : nodes)
        by_number[n.number] = {n.x - left, n.y - top, map_world_look(n.wid)};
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
    if (places == painted_for && sprite_frame_made(spr_map, 0)) return;
    std::vector<std::pair<int, int>> roads;
    for (const auto& [from, to] : kMapPaths)
        if (index.count(from) && index.count(to)) roads.emplace_back(index[from], index[to]);
    // Painted beside the rest of the room change, on threads of its own.
    sprite_art_make_aside({spr_map, spr_map_dark},
                          [w = info->width, h = info->height, sites, roads] {
                              auto [light, dark] = paint_world_map(w, h, sites, roads);
                              std::vector<std::vector<Image>> made(2);
                              made[0].push_back(std::move(light));
                              made[1].push_back(std::move(dark));
                              return made;
                          });
    painted_for = places;
}

} // namespace

void make_map_land() {
    std::vector<LandNode> nodes;
    for (oMapMedallion* node : with<oMapMedallion>())
        nodes.push_back(
            {node->x, node->y, static_cast<int>(node->coord_id), static_cast<int>(node->wid)});
    const int layer = layer_get_id("Background");
    make_land_for(nodes, layer >= 0 ? layer_get_y(layer) : 0);
}

void make_map_land_as_the_map_room_lays_it() {
    if (!World::has_current() || !World::current().room_source) return;
    const std::optional<RoomDesc> map = World::current().room_source(kMapRoom);
    if (!map) return;
    auto setting = [](const PlacedInstance& p, const char* name) {
        for (const auto& [variable, value] : p.settings)
            if (variable == name && value.is_real()) return static_cast<int>(value.real());
        return 0;
    };
    std::vector<LandNode> nodes;
    for (const PlacedInstance& p : map->instances)
        if (p.kind == "oMapMedallion")
            nodes.push_back({p.x, p.y, setting(p, "coord_id"), setting(p, "wid")});
    double top = 0;
    for (const Layer& l : map->layers)
        if (l.name == "Background") top = l.y;
    make_land_for(nodes, top);
}

} // namespace kv
