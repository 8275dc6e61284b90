#include "map/map_land.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "art/map_art.h"
#include "art/world_art.h"
#include "engine/art/picture_threads.h"
#include "engine/art/room_pictures.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/room.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "ids/kinds.h"
#include "ids/rooms.h"
#include "ids/sprites.h"
#include "map/map_dots.h"
#include "map/medallion.h"
#include "story/transition.h"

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

// What the land is painted for: the places, by node number, and the roads between them.
struct LandPlan {
    int w = 0, h = 0;
    std::vector<MapSite> sites;
    std::vector<std::pair<int, int>> roads; // pairs of indices into `sites`
    bool operator==(const LandPlan&) const = default;
};

// The size of the map's picture, as its sprite's table entry gives it, when it has one. It is
// read on the main thread, which alone may change the sprite table, and handed to the planning.
std::optional<std::pair<int, int>> map_picture_size() {
    const SpriteInfo* info = sprite_find(spr_map);
    if (!info) return std::nullopt;
    return std::pair{info->width, info->height};
}

// The plan for `nodes` on a picture of `size`, its top standing at `top` in the room.
std::optional<LandPlan> plan_for(const std::vector<LandNode>& nodes, double top,
                                 std::optional<std::pair<int, int>> size) {
    if (!size) return std::nullopt;
    const double left = 0;            // the picture stands at the room's left edge
    std::map<int, MapSite> by_number; // nodes by their number, for the paths
    for (const LandNode& n : nodes)
        by_number[n.number] = {n.x - left, n.y - top, map_world_look(n.wid)};
    LandPlan plan{size->first, size->second, {}, {}};
    std::map<int, int> index;
    for (const auto& [number, site] : by_number) {
        index[number] = static_cast<int>(plan.sites.size());
        plan.sites.push_back(site);
    }
    for (const auto& [from, to] : kMapPaths)
        if (index.count(from) && index.count(to)) plan.roads.emplace_back(index[from], index[to]);
    return plan;
}

// The plan for the nodes as the map room's layout `map` places them on a picture of `size`.
std::optional<LandPlan> plan_of_layout(const RoomDesc& map,
                                       std::optional<std::pair<int, int>> size) {
    auto setting = [](const PlacedInstance& p, const char* name) {
        for (const auto& [variable, value] : p.settings)
            if (variable == name && value.is_real()) return static_cast<int>(value.real());
        return 0;
    };
    std::vector<LandNode> nodes;
    for (const PlacedInstance& p : map.instances)
        if (const Kind* kind = KindRegistry::get().find(p.kind);
            kind && kind->number == kinds::oMapMedallion)
            nodes.push_back({p.x, p.y, setting(p, "coord_id"), setting(p, "wid")});
    double top = 0;
    for (const Layer& l : map.layers)
        if (l.name == "Background") top = l.y;
    return plan_for(nodes, top, size);
}

// The plan for the nodes as the map room's layout places them.
std::optional<LandPlan> plan_of_the_map_layout() {
    if (!World::has_current() || !World::current().hooks.room_source) return std::nullopt;
    const std::optional<RoomDesc> map = World::current().hooks.room_source(kMapRoom);
    return map ? plan_of_layout(*map, map_picture_size()) : std::nullopt;
}

using Land = std::pair<Image, Image>; // the map's picture and its dark twin

std::atomic<int> paintings{0};

Land paint(const LandPlan& plan, unsigned helpers) {
    ++paintings;
    Land land = paint_world_map(plan.w, plan.h, plan.sites, plan.roads, helpers);
    land.first.find_runs_now();
    land.second.find_runs_now();
    return land;
}

// The land is painted once for a plan: a visit after the first finds it made. Painted ahead of
// the map's entry for the plan of the map room's layout (`ahead_for`, given by the thread that
// paints it once it has read the layout, and kept), it waits in `ahead` until the map takes it.
struct Painting {
    LandPlan made_for;
    std::shared_future<std::optional<LandPlan>> ahead_for;
    std::future<Land> ahead;
};

Painting& painting() {
    static Painting p;
    return p;
}

bool made_for(const LandPlan& plan) {
    return painting().made_for == plan && sprite_frame_made(spr_map, 0);
}

// Has the land painted for `plan`: beside the rest of the room change, on threads of its own,
// or taken from the painting ahead for the same plan.
void make_land_for(const LandPlan& plan) {
    Painting& p = painting();
    if (made_for(plan)) return;
    std::shared_ptr<std::future<Land>> ahead;
    if (p.ahead.valid() && p.ahead_for.get() == plan)
        ahead = std::make_shared<std::future<Land>>(std::move(p.ahead));
    sprite_art_make_aside({spr_map, spr_map_dark}, [plan, ahead] {
        Land land = ahead ? ahead->get() : paint(plan, picture_helpers());
        std::vector<std::vector<Image>> made(2);
        made[0].push_back(std::move(land.first));
        made[1].push_back(std::move(land.second));
        return made;
    });
    p.made_for = plan;
}

} // namespace

void make_map_land() {
    std::vector<LandNode> nodes;
    for (oMapMedallion* node : with<oMapMedallion>())
        nodes.push_back(
            {node->x, node->y, static_cast<int>(node->coord_id), static_cast<int>(node->wid)});
    const int layer = layer_get_id("Background");
    if (const std::optional<LandPlan> plan =
            plan_for(nodes, layer >= 0 ? layer_get_y(layer) : 0, map_picture_size()))
        make_land_for(*plan);
}

void make_map_land_as_the_map_room_lays_it() {
    if (const std::optional<LandPlan> plan = plan_of_the_map_layout()) make_land_for(*plan);
}

void map_land_settle() {
    if (const Painting& p = painting(); p.ahead.valid()) p.ahead.wait();
}

int map_land_paintings() {
    return paintings;
}

static void paint_land_ahead() {
    if (!sprite_art_makes_ahead() || !World::has_current()) return;
    Painting& p = painting();
    // Being painted, or painted and not taken yet; or made for the layout's plan already.
    if (p.ahead.valid()) return;
    if (p.ahead_for.valid() && (!p.ahead_for.get() || made_for(*p.ahead_for.get()))) return;
    // The map room's layout is read, and the land planned and painted, on one thread: the room
    // goes on meanwhile, and the change to the map leaves time to spare.
    const std::shared_future<RoomDesc> map = read_room_ahead(World::current(), kMapRoom);
    if (!map.valid()) return;
    // The painting reads the world looks' tables: the process's end waits for it before they go.
    static const bool settled_at_exit = std::atexit(map_land_settle) == 0;
    (void)settled_at_exit;
    auto planned = std::make_shared<std::promise<std::optional<LandPlan>>>();
    try {
        p.ahead_for = planned->get_future().share();
        p.ahead = std::async(std::launch::async, [map, planned, size = map_picture_size()] {
            const std::optional<LandPlan> plan = plan_of_layout(map.get(), size);
            planned->set_value(plan);
            return plan ? paint(*plan, 0) : Land();
        });
    } catch (const std::system_error&) {
        p.ahead_for = {}; // no thread to be had: the map's entry paints it
    }
}

static const HookSetting set_paint_map_land_ahead(paint_map_land_ahead, paint_land_ahead);

} // namespace kv
