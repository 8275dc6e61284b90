// The map room's file: the 43 nodes with their settings, the links between them, the paths the
// controller draws, and the layout's rules (spacing, the final area's place, the pictures).
#include <cmath>
#include <future>
#include <map>
#include <set>
#include <vector>

#include "core/tables.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "map/map_dots.h"
#include "map/map_land.h"
#include "map_world.h"
#include "story/transition.h"

namespace kv {
namespace {

using test::kMapRoomFile;
using test::read_room;

struct NodeRow {
    int n, type, wid, lvlId, lvlRoom;
    double need, need2;
    int up, down, left, right;
    const char* name;
    int colour;
};

// Every node as its creation code sets it, defaults filled in.
const NodeRow kNodes[] = {
    {1, 0, 1, 0, 6, 0, 0, 29, 0, 0, 2, "", 0},
    {2, 0, 1, 1, 10, 0, 0, 3, 37, 1, 5, "", 0},
    {3, 0, 1, 2, 14, 1, 0, 0, 2, 4, 0, "", 0},
    {4, 0, 1, 3, 17, 2, 0, 0, 0, 0, 3, "", 0},
    {5, 0, 2, 4, 23, 1, 0, 6, 30, 2, 0, "", 0},
    {6, 0, 2, 5, 28, 4, 0, 9, 5, 7, 0, "", 0},
    {7, 0, 2, 6, 32, 5, 0, 31, 0, 8, 6, "", 0},
    {8, 0, 2, 7, 35, 6, 0, 40, 0, 0, 7, "", 0},
    {9, 0, 3, 8, 40, 5, 0, 10, 6, 0, 0, "", 0},
    {10, 0, 3, 9, 42, 8, 0, 32, 9, 0, 11, "", 0},
    {11, 0, 3, 10, 45, 9, 0, 12, 13, 10, 0, "", 0},
    {12, 0, 3, 11, 50, 10, 0, 0, 11, 0, 0, "", 0},
    {13, 0, 4, 12, 55, 10, 0, 11, 15, 0, 14, "", 0},
    {14, 0, 4, 14, 62, 12, 0, 0, 16, 13, 0, "", 0},
    {15, 0, 4, 13, 59, 12, 0, 13, 33, 0, 16, "", 0},
    {16, 0, 4, 15, 66, 13, 14, 14, 17, 15, 38, "", 0},
    {17, 0, 5, 16, 71, 15, 0, 16, 0, 0, 18, "", 0},
    {18, 0, 5, 17, 74, 16, 0, 0, 39, 17, 19, "", 0},
    {19, 0, 5, 18, 80, 17, 0, 0, 34, 18, 20, "", 0},
    {20, 0, 5, 19, 86, 18, 0, 21, 0, 19, 42, "", 0},
    {21, 0, 6, 20, 92, 19, 0, 22, 20, 0, 0, "", 0},
    {22, 0, 6, 21, 95, 20, 0, 35, 21, 24, 23, "", 0},
    {23, 0, 6, 22, 98, 21, 0, 0, 0, 22, 0, "", 0},
    {24, 0, 6, 23, 101, 21, 0, 0, 0, 25, 22, "", 0},
    {25, 0, 7, 24, 105, 23, 0, 0, 0, 26, 24, "", 0},
    {26, 0, 7, 25, 108, 24, 0, 0, 25, 0, 27, "", 0},
    {27, 0, 7, 26, 112, 25, 0, 28, 0, 26, 36, "", 0},
    {28, 0, 7, 27, 115, 26, 0, 0, 27, 0, 0, "", 0},
    {29, 1, 8, -1, 128, 0, 0, 0, 1, 0, 0, "MAGICIAN'S CHALLENGES", 0},
    {30, 3, 8, -1, 129, 4, 0, 5, 0, 0, 0, "THE SHOP", 5},
    {31, 4, 2, 30, 39, 6, 0, 0, 7, 0, 0, "", 0},
    {32, 4, 3, 31, 54, 9, 0, 0, 10, 0, 0, "", 0},
    {33, 4, 4, 32, 70, 14, 0, 15, 0, 0, 0, "", 0},
    {34, 4, 5, 33, 90, 18, 0, 19, 0, 0, 0, "", 0},
    {35, 4, 6, 34, 104, 21, 0, 0, 22, 0, 0, "", 0},
    {36, 4, 7, 35, 120, 26, 0, 0, 0, 27, 0, "", 0},
    {37, 2, 8, -1, 131, 1, 0, 2, 0, 0, 0, "FENNORA'S GARDEN", 6},
    {38, 5, 8, -1, 130, 15, 0, 0, 0, 16, 0, "THE CASINO", 11},
    {39, 6, 8, -1, 132, 17, 0, 18, 0, 0, 0, "QUILBO'S WARES", 7},
    {40, 7, 9, 28, 121, 7, 0, 0, 8, 41, 0, "", 0},
    {41, 8, 9, 29, 122, 28, 0, 0, 0, 0, 40, "", 0},
    {42, 7, 10, 36, 162, 0, 0, 43, 0, 20, 0, "", 0},
    {43, 7, 8, -1, 167, 36, 0, 0, 42, 0, 0, "BREAKOUT MINIGAME", 1},
};

class MapRoomTest : public test::MapTest {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        room_from_file(kMapRoomFile);
        start_file_room();
    }
    std::vector<int> neighbours(const oMapMedallion& m) {
        return {static_cast<int>(m.coord_up), static_cast<int>(m.coord_down),
                static_cast<int>(m.coord_left), static_cast<int>(m.coord_right)};
    }
};

TEST_F(MapRoomTest, NodesMatchTheNodeTable) {
    ASSERT_EQ(instance_number<oMapMedallion>(), 43);
    for (const NodeRow& r : kNodes) {
        SCOPED_TRACE("node " + std::to_string(r.n));
        oMapMedallion* m = node_at(r.n);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->type, r.type);
        EXPECT_EQ(m->wid, r.wid);
        EXPECT_EQ(m->lvlId, r.lvlId);
        EXPECT_EQ(m->lvlRoom, r.lvlRoom);
        EXPECT_EQ(m->need, r.need);
        EXPECT_EQ(m->need2, r.need2);
        EXPECT_EQ(neighbours(*m), (std::vector<int>{r.up, r.down, r.left, r.right}));
        EXPECT_EQ(m->customName, r.name);
        EXPECT_EQ(m->customColour, r.colour);
        EXPECT_EQ(m->depth, -5);
        EXPECT_EQ(m->image_speed, 0);
    }
}

// The levels' table puts each level in the world of the node that enters it, the world the map
// names it under; every level has its node.
TEST_F(MapRoomTest, EachLevelIsInTheWorldOfItsNode) {
    const GameTables& t = game_tables();
    std::set<int> levels;
    for (const NodeRow& r : kNodes) {
        if (r.lvlId < 0) continue;
        levels.insert(r.lvlId);
        EXPECT_EQ(t.levelworld[static_cast<size_t>(r.lvlId)], r.wid)
            << "level " << r.lvlId << " (" << t.levelname[static_cast<size_t>(r.lvlId)]
            << ") is entered by node " << r.n << " in world " << r.wid;
    }
    EXPECT_EQ(levels.size(), t.levelworld.size());
}

TEST_F(MapRoomTest, LinksAreTwoWayAndOppositeAndAreExactlyThePaths) {
    const int opposite[] = {1, 0, 3, 2};
    std::set<std::pair<int, int>> links;
    for (const NodeRow& r : kNodes) {
        const std::vector<int> out = neighbours(*node_at(r.n));
        for (int d = 0; d < 4; ++d) {
            const int other = out[static_cast<size_t>(d)];
            if (other == 0) continue;
            links.insert({std::min(r.n, other), std::max(r.n, other)});
            const std::vector<int> back = neighbours(*node_at(other));
            if ((r.n == 25 && other == 26) || (r.n == 26 && other == 25)) {
                // From 25 left leads to 26, and from 26 down leads back.
                EXPECT_EQ(back[r.n == 25 ? 1 : 2], r.n);
                continue;
            }
            EXPECT_EQ(back[static_cast<size_t>(opposite[d])], r.n) << r.n << " -> " << other;
        }
    }
    std::set<std::pair<int, int>> paths;
    for (auto [a, b] : kMapPaths)
        paths.insert({std::min(a, b), std::max(a, b)});
    EXPECT_EQ(paths.size(), kMapPaths.size());
    EXPECT_EQ(paths, links);
}

TEST_F(MapRoomTest, LayoutKeepsNodesApartAndOffOtherLinks) {
    EXPECT_GE(room_width(), 480);
    EXPECT_GE(room_height(), 270);
    EXPECT_EQ(node_at(41)->x, 55);
    EXPECT_EQ(node_at(41)->y, 119);
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->x, node_at(1)->x);
    EXPECT_EQ(hero()->y, node_at(1)->y);
    for (auto [a, b] : kMapPaths) {
        const oMapMedallion *p = node_at(a), *q = node_at(b);
        const double dx = q->x - p->x, dy = q->y - p->y, len = std::hypot(dx, dy);
        EXPECT_GE(len, 40) << a << "-" << b << ": a nearer neighbour would be passed";
        for (oMapMedallion* o : with<oMapMedallion>()) {
            if (o == p || o == q) continue;
            const double t =
                std::clamp(((o->x - p->x) * dx + (o->y - p->y) * dy) / (len * len), 0.0, 1.0);
            EXPECT_GE(std::hypot(p->x + t * dx - o->x, p->y + t * dy - o->y), 4)
                << "node " << o->coord_id << " on the link " << a << "-" << b;
        }
    }
    // Both pictures start at y 48 and reach 30 pixels below the room (the 16:9 view may show
    // that much); the villain's start and the held camera point lie on them.
    for (const char* name : {"Background", "Background2"}) {
        const Layer* l = w().layer(layer_get_id(name));
        ASSERT_NE(l, nullptr) << name;
        EXPECT_EQ(l->y, 48);
        EXPECT_GE(l->y + sprite_get_height(l->bg_sprite), room_height() + 30) << name;
        EXPECT_GE(sprite_get_width(l->bg_sprite), room_width()) << name;
        for (auto [px, py] : {std::pair{336.0, 95.0}, std::pair{121.0, 141.0}}) {
            EXPECT_GE(py, l->y);
            EXPECT_LT(px, sprite_get_width(l->bg_sprite));
        }
    }
    EXPECT_EQ(layer_background_get_alpha(layer_background_get_id(layer_get_id("Background2"))), 0);
}

TEST_F(MapRoomTest, EveryEntryClearsTheShopVisit) {
    global.visitedshop = 1;
    enter(rooms::Map);
    EXPECT_EQ(global.visitedshop, 0);
    EXPECT_EQ(game()->music[0], mus_map);
}

// The pixels of the map's picture and of its dark twin.
std::vector<Rgba> map_land() {
    std::vector<Rgba> pixels;
    for (int spr : {spr_map, spr_map_dark}) {
        const Image* img = sprite_frame_image(spr, 0);
        if (img)
            pixels.insert(pixels.end(), img->row(0),
                          img->row(0) + static_cast<size_t>(img->width()) * img->height());
    }
    return pixels;
}

// The land painted while the iris closes onto the map is the land the map's entry paints, and it
// is painted once: ahead (the map's layout read for it as the iris starts, and again for the
// room's pictures), and taken at the entry; not again when asked again meanwhile, nor on the next
// trip to the map.
TEST_F(MapRoomTest, TheLandPaintedAheadIsTheLandTheEntryPaints) {
    enter(rooms::Gameover);
    sprite_art_clear();
    const int paintings = map_land_paintings();
    std::vector<int> asked;
    w().hooks.room_ahead.set([this, &asked](int room) {
        asked.push_back(room);
        std::promise<RoomDesc> read;
        read.set_value(*w().hooks.room_source(room));
        return read.get_future().share();
    });
    transition_in(rooms::Map);
    w().hooks.room_ahead.replace(nullptr);
    EXPECT_EQ(asked, (std::vector<int>{rooms::Map, rooms::Map}));
    paint_map_land_ahead(); // asked again while it paints
    ASSERT_TRUE(run_until_room_entered());
    ASSERT_EQ(room(), rooms::Map);
    EXPECT_EQ(map_land_paintings(), paintings + 1);
    const std::vector<Rgba> ahead = map_land();
    enter(rooms::Gameover);
    transition_in(rooms::Map);
    ASSERT_TRUE(run_until_room_entered());
    EXPECT_EQ(map_land_paintings(), paintings + 1) << "painted again for the same nodes";
    sprite_art_clear();
    enter(rooms::Map);
    const std::vector<Rgba> painted = map_land();
    ASSERT_EQ(painted.size(), 2u * sprite_get_width(spr_map) * sprite_get_height(spr_map));
    EXPECT_TRUE(ahead == painted);
}

// Land painted ahead for the nodes where the layout places them is not taken for nodes that stand
// elsewhere, and is still taken once they stand there again.
TEST_F(MapRoomTest, TheLandPaintedAheadIsOnlyTakenForItsNodes) {
    sprite_art_clear();
    const int paintings = map_land_paintings();
    paint_map_land_ahead();
    node_at(1)->x += 40;
    make_map_land();
    const std::vector<Rgba> taken = map_land();
    sprite_art_clear();
    make_map_land();
    const std::vector<Rgba> painted = map_land();
    ASSERT_FALSE(painted.empty());
    EXPECT_TRUE(taken == painted);
    node_at(1)->x -= 40;
    sprite_art_clear();
    make_map_land();
    EXPECT_EQ(map_land_paintings(), paintings + 3); // ahead, and twice for the moved node
}

} // namespace
} // namespace kv
