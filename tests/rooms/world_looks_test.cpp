// Every laid-out room of a world stands on that world's ground and shows that world's
// backdrop, and no two worlds look alike but for their colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "art/backdrop_art.h"
#include "art/world_art.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/draw.h"
#include "engine/readers/room_file.h"
#include "engine/readers/table_file.h"
#include "game/game_world.h"
#include "game_fixture.h"

namespace kv::test {
namespace {

// The worlds by the folder of their rooms: the look of their ground and the motifs of their
// backdrops; a world's bonus rooms are named "Bonus" and the world's name.
struct WorldCase {
    const char* folder;
    const char* bonus; // the name its bonus rooms take after "Bonus"
    const char* look;
    const char* motif;
};
constexpr WorldCase kWorlds[] = {
    {"jungle", "Jungle", "jungle", "jungle"},
    {"tunevale", "Tunevale", "tunevale", "tunevale"},
    {"mountain", "Mountain", "mountain", "mountain"},
    {"canvasburg", "Canvasburg", "canvasburg", "canvasburg"},
    {"caves", "Caves", "caves", "caves"},
    {"toys", "Toys", "toys", "toys"},
    {"cake", "Cake", "cake", "cake"},
    {"final", "-", "final", "void"},
};

// Rooms whose set of backgrounds is another world's (the sets go by room) or that have none.
const std::set<std::string> kBorrowedBackdrops = {"Canvasburg4_2", "Toys2_2", "Toys2_3",
                                                  "LonelyCliff"};
const std::set<std::string> kNoBackdrop = {"CavesSecret", "Final1", "Final5"};
// Rooms with a look of their own: the stages of Canvasburg's theatre, on boards, and the lonely
// cliff on the mountain's rock.
struct OwnLook {
    const char* look;
    const char* motif;
};
const std::map<std::string, OwnLook> kOwnLooks = {{"Canvasburg1_4", {"theatre", "theatre"}},
                                                  {"Canvasburg3_4", {"theatre", "theatre"}},
                                                  {"Canvasburg4_4", {"theatre", "theatre"}},
                                                  {"LonelyCliff", {"mountain", "mountain"}}};

struct RoomRow {
    std::string name, folder;
};

std::vector<RoomRow> room_rows() {
    std::vector<TableRow> rows;
    std::string error;
    EXPECT_TRUE(read_table_file(std::string(KAVLIN_DATA_DIR) + "/rooms.tsv",
                                {"number", "name", "world"}, rows, error))
        << error;
    std::vector<RoomRow> out;
    for (const TableRow& r : rows)
        out.push_back({r.cells[1], r.cells[2]});
    return out;
}

// The world of a room, or nullptr for the front end, the hub and the other rooms of no world.
const WorldCase* world_of(const RoomRow& r) {
    for (const WorldCase& w : kWorlds) {
        if (r.folder == w.folder) return &w;
        const std::string bonus = std::string("Bonus") + w.bonus;
        if (r.folder == "bonus" && r.name.compare(0, bonus.size(), bonus) == 0) return &w;
    }
    return nullptr;
}

bool laid_out(const RoomRow& r) {
    RoomFile file;
    std::string error;
    return read_room_file(std::string(KAVLIN_DATA_DIR) + "/rooms/" + r.folder + "/" + r.name +
                              ".room",
                          file, error, test::room_names()) &&
           file.laid_out;
}

// Where a picture's brightness steps from one pixel to the next: what stays of its drawing once
// the hues are taken away.
std::vector<bool> edges(const Image& img) {
    std::vector<bool> out;
    auto lum = [&](int x, int y) {
        const Rgba p = img.at(x, y);
        return (0.3 * p.r + 0.59 * p.g + 0.11 * p.b) * p.a / 255;
    };
    for (int y = 0; y + 1 < img.height(); ++y)
        for (int x = 0; x + 1 < img.width(); ++x)
            out.push_back(
                std::fabs(lum(x, y) - lum(x + 1, y)) + std::fabs(lum(x, y) - lum(x, y + 1)) > 10);
    return out;
}

// How much two pictures' edges coincide: 1 for the same drawing in any colours.
double overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    size_t both = 0, either = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? static_cast<double>(both) / either : 1;
}

// A look's ground texture and its surface, laid out as the terrain lays them.
Image ground_of(const WorldLook& l) {
    Image out(kTexture, kTexture + kTerrainCell + kCapRise);
    for (int by = 0; by < kTextureBlocks; ++by)
        for (int bx = 0; bx < kTextureBlocks; ++bx) {
            const Image* block = sprite_frame_image(
                l.tiles_sprite, terrain_piece_frame(TerrainPiece::Ground, bx, by));
            for (int y = 0; y < kTerrainCell; ++y)
                for (int x = 0; x < kTerrainCell; ++x)
                    out.at(bx * kTerrainCell + x, by * kTerrainCell + y) = block->at(x, y);
        }
    for (int bx = 0; bx < kTextureBlocks; ++bx) {
        const Image* cap =
            sprite_frame_image(l.caps_sprite, cap_piece_frame(CapPiece::Surface, bx));
        for (int y = 0; y < cap->height(); ++y)
            for (int x = 0; x < kTerrainCell; ++x)
                out.at(bx * kTerrainCell + x, kTexture + y) = cap->at(x, y);
    }
    return out;
}

class WorldLooks : public GameWorldTest {};

TEST_F(WorldLooks, EveryRoomOfAWorldStandsOnItsGround) {
    int checked = 0;
    for (const RoomRow& r : room_rows()) {
        const WorldCase* w = world_of(r);
        if (!w) continue;
        const WorldLook* look = world_look_of_room(r.name);
        ASSERT_NE(look, nullptr) << r.name;
        const auto own = kOwnLooks.find(r.name);
        EXPECT_EQ(look->name, own != kOwnLooks.end() ? own->second.look : w->look) << r.name;
        ++checked;
    }
    EXPECT_GT(checked, 130);
    EXPECT_EQ(world_look_of_room("NormalShop")->name, "hub");
    EXPECT_EQ(world_look_of_room("Sandbox")->name,
              world_looks().front().name); // a room of no world
}

// Each laid-out room of a world is played for a step, and every background and foreground
// picture it draws must carry its world's motifs.
TEST_F(WorldLooks, EveryLaidOutRoomOfAWorldShowsItsBackdrop) {
    int rooms = 0;
    for (const RoomRow& r : room_rows()) {
        const WorldCase* w = world_of(r);
        if (!w || !laid_out(r) || kBorrowedBackdrops.count(r.name)) continue;
        SCOPED_TRACE(r.name);
        const auto own = kOwnLooks.find(r.name);
        const std::string expected = own != kOwnLooks.end() ? own->second.motif : w->motif;
        const int number = load_room_file(r.name);
        ASSERT_GE(number, 0);
        enter(number);
        draw_record_enable(true);
        draw_record_clear();
        steps(1);
        draw_record_enable(false);
        std::set<std::string> seen;
        for (const DrawCall& c : draw_record()) {
            if (c.function.rfind("draw_sprite", 0) != 0 || c.args.size() < 2) continue;
            const int spr = static_cast<int>(c.args[0]);
            const ArtKind kind = sprite_art_kind(spr);
            if (kind != ArtKind::Background && kind != ArtKind::Backdrop &&
                kind != ArtKind::Foreground)
                continue;
            if (!sprite_find(spr) || sprite_find(spr)->width <= 1)
                continue; // the lava's band of light
            const std::string motif = backdrop_motif(spr, static_cast<int>(c.args[1]));
            EXPECT_EQ(motif, expected) << "sprite " << spr << ":" << c.args[1];
            seen.insert(motif);
        }
        EXPECT_EQ(seen.empty(), kNoBackdrop.count(r.name) == 1) << "a backdrop drawn or not";
        ++rooms;
    }
    EXPECT_GT(rooms, 40);
}

// The ground of any two worlds differs in its drawing, not only in its colours; so does the back
// of the backdrop of each world's first level.
TEST_F(WorldLooks, NoTwoWorldsLookAlikeButForTheirColours) {
    const std::vector<std::string> looks = {"jungle",  "tunevale", "mountain", "canvasburg",
                                            "theatre", "caves",    "toys",     "cake",
                                            "final",   "hub"};
    std::map<std::string, std::vector<bool>> grounds;
    for (const std::string& name : looks) {
        const auto it = std::find_if(world_looks().begin(), world_looks().end(),
                                     [&](const WorldLook& l) { return l.name == name; });
        ASSERT_NE(it, world_looks().end()) << name;
        grounds[name] = edges(ground_of(*it));
    }
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_LT(overlap(grounds[looks[i]], grounds[looks[j]]), 0.5)
                << looks[i] << " and " << looks[j];

    // The back layer of each world's first level: the jungle's, Tunevale's, ... the final area's.
    const std::vector<std::pair<int, int>> backs = {{1116, 0}, {1132, 0}, {1137, 0}, {1143, 0},
                                                    {1152, 0}, {1157, 0}, {1160, 0}, {1168, 0}};
    std::vector<std::vector<bool>> skies;
    for (const auto& [spr, sub] : backs)
        skies.push_back(edges(*sprite_frame_image(spr, sub)));
    for (size_t i = 0; i < skies.size(); ++i)
        for (size_t j = i + 1; j < skies.size(); ++j)
            EXPECT_LT(overlap(skies[i], skies[j]), 0.5)
                << backs[i].first << " and " << backs[j].first;
}

// Copies of a layer side by side, and of a wall above one another, join without a seam: the
// columns (rows) at the two edges are as alike as most neighbouring columns inside.
TEST_F(WorldLooks, LayersJoinTheirCopiesWithoutASeam) {
    auto step = [](const Image& img, int x0, int x1, bool down) {
        double d = 0;
        const int n = down ? img.width() : img.height();
        for (int i = 0; i < n; ++i) {
            const Rgba a = down ? img.at(i, x0) : img.at(x0, i),
                       b = down ? img.at(i, x1) : img.at(x1, i);
            d += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) +
                 std::abs(a.a - b.a);
        }
        return d / n;
    };
    for (const auto& [spr, sub, down] : std::vector<std::tuple<int, int, bool>>{{1132, 0, false},
                                                                                {1137, 1, false},
                                                                                {1141, 3, false},
                                                                                {1145, 2, false},
                                                                                {1152, 1, false},
                                                                                {1157, 2, false},
                                                                                {1161, 4, false},
                                                                                {1168, 1, false},
                                                                                {1104, 0, false},
                                                                                {1135, 0, true},
                                                                                {1151, 1, true},
                                                                                {1155, 0, true},
                                                                                {1140, 1, true}}) {
        const Image& img = *sprite_frame_image(spr, sub);
        const int last = (down ? img.height() : img.width()) - 1;
        std::vector<double> inside;
        for (int k = 1; k <= last; ++k)
            inside.push_back(step(img, k - 1, k, down));
        std::sort(inside.begin(), inside.end());
        EXPECT_LE(step(img, last, 0, down), inside[inside.size() * 98 / 100] + 1)
            << spr << ":" << sub << (down ? " downwards" : " across");
    }
}

} // namespace
} // namespace kv::test
