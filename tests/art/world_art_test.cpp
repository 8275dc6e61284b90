// The world looks' table and the pictures painted from it: the terrain's pieces, and the ground
// the runner has painted for a room.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "art/world_art.h"
#include "common/world_looks_fixture.h"
#include "engine/art/picture_threads.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/input/input_script.h"
#include "engine/runner/runner.h"
#include "engine/runner/world.h"
#include "game_fixture.h"

namespace kv {
namespace {

constexpr int kFirst = test::kFirstLookSheet;

class WorldArtTest : public test::WorldLooksTest {};

TEST_F(WorldArtTest, RowsInErrorAreReportedAndTheLongestPrefixWins) {
    std::string error;
    EXPECT_FALSE(load_world_looks(
        write("cave\tCaves\tstone\tcrystals\tslab\t#3A3448\t#2A2434\t#4A4458\t#60E0F0\n"
              "bad\tX\tcheese\tgrass\twood\t#000000\t#000000\t#000000\t#000000\n"
              "worse\tY\tsoil\tgrass\twood\t#00000g\t#000000\t#000000\t#000000\n"
              "stage\tCaves1_4 Stage\tboards\tstage\twood\t#8A4A2A\t#D8A060\t#A0603A\t#F0D080\n"),
        kFirst, error));
    EXPECT_NE(error.find("looks.tsv:3:"), std::string::npos) << error;
    EXPECT_NE(error.find("looks.tsv:4:"), std::string::npos) << error;
    ASSERT_EQ(world_looks().size(), 2u);
    EXPECT_EQ(world_look_of_room("Caves2_1")->name, "cave");
    EXPECT_EQ(world_look_of_room("Caves1_4")->name, "stage");
    EXPECT_EQ(world_look_of_room("Sandbox")->name, "cave"); // no prefix: the first row
    // Each look has its two sheets, made like any sprite's pictures.
    const WorldLook& stage = world_looks()[1];
    EXPECT_EQ(stage.tiles_sprite, kFirst + 2);
    ASSERT_NE(sprite_find(stage.caps_sprite), nullptr);
    EXPECT_EQ(sprite_find(stage.caps_sprite)->yorig, kCapRise);
}

// The longest prefix wins whether the row of the shorter one comes before or after it.
TEST_F(WorldArtTest, TheLongestPrefixWinsInEitherOrderOfTheRows) {
    const std::string
        cave = "cave\tCaves\tstone\tcrystals\tslab\t#3A3448\t#2A2434\t#4A4458\t#60E0F0\n",
        stage = "stage\tCaves1_4\tboards\tstage\twood\t#8A4A2A\t#D8A060\t#A0603A\t#F0D080\n";
    for (const std::string& rows : {cave + stage, stage + cave}) {
        std::string error;
        ASSERT_TRUE(load_world_looks(write(rows), kFirst, error)) << error;
        EXPECT_EQ(world_look_of_room("Caves1_4")->name, "stage") << rows;
        EXPECT_EQ(world_look_of_room("Caves1_45")->name, "stage") << rows;
        EXPECT_EQ(world_look_of_room("Caves1_3")->name, "cave") << rows;
        EXPECT_EQ(world_look_of_room("Caves2_1")->name, "cave") << rows;
    }
}

// Each colour is read channel by channel: red, green and blue from their own two digits.
TEST_F(WorldArtTest, ColoursAreReadChannelByChannel) {
    std::string error;
    ASSERT_TRUE(load_world_looks(
        write("j\tJ\tsoil\tgrass\twood\t#123456\t#789ABC\t#DEF012\t#a0b0c0\n"), kFirst, error))
        << error;
    const WorldLook& l = world_looks()[0];
    const auto channels = [](Rgba c) { return std::array<int, 4>{c.r, c.g, c.b, c.a}; };
    EXPECT_EQ(channels(l.ground_colour), (std::array<int, 4>{0x12, 0x34, 0x56, 255}));
    EXPECT_EQ(channels(l.surface_colour), (std::array<int, 4>{0x78, 0x9A, 0xBC, 255}));
    EXPECT_EQ(channels(l.plank_colour), (std::array<int, 4>{0xDE, 0xF0, 0x12, 255}));
    EXPECT_EQ(channels(l.accent), (std::array<int, 4>{0xA0, 0xB0, 0xC0, 255}));
}

// The caps sheet holds the look's surface for ground cells and frost for ice cells, in every
// block column: a frost cap is the white rim, a surface cap the look's surface colour.
TEST_F(WorldArtTest, FrostCapsAreWhiteAndSurfaceCapsTheLooksOwn) {
    std::string error;
    ASSERT_TRUE(load_world_looks(
        write("j\tJ\tsoil\tgrass\twood\t#7C5230\t#46AA3C\t#C4965A\t#4A2E18\n"), kFirst, error))
        << error;
    const int sheet = world_looks()[0].caps_sprite;
    for (int bx = 0; bx < kTextureBlocks; ++bx) {
        SCOPED_TRACE(bx);
        EXPECT_NE(cap_piece_frame(CapPiece::Frost, bx), cap_piece_frame(CapPiece::Surface, bx));
        const Image& frost = *sprite_frame_image(sheet, cap_piece_frame(CapPiece::Frost, bx));
        const Image& surface = *sprite_frame_image(sheet, cap_piece_frame(CapPiece::Surface, bx));
        int white = 0, green = 0;
        for (int x = 0; x < kTerrainCell; ++x) {
            const Rgba f = frost.at(x, kCapRise), g = surface.at(x, kCapRise);
            white += f.a == 255 && f.r >= 240 && f.g >= 240 && f.b >= 240;
            green += g.a > 0 && g.g > g.r && g.g > g.b;
        }
        EXPECT_EQ(white, kTerrainCell); // the cell's top row, all frost
        EXPECT_GT(green, kTerrainCell / 2);
    }
}

TEST_F(WorldArtTest, PiecesCoverWhatTheirTilesHold) {
    std::string error;
    ASSERT_TRUE(load_world_looks(
        write("j\tJ\tsoil\tgrass\twood\t#7C5230\t#46AA3C\t#C4965A\t#4A2E18\n"), kFirst, error));
    std::array<std::array<double, kTerrainCell>, kSlopeKinds> tops{};
    for (int i = 0; i < kTerrainCell; ++i)
        tops[0][static_cast<size_t>(i)] = kTerrainCell - 1 - i; // rising to the right
    set_terrain_slopes(tops);
    const int sheet = world_looks()[0].tiles_sprite;
    const Image& slope =
        *sprite_frame_image(sheet, terrain_piece_frame(TerrainPiece::Slope, 1, 2, 0));
    EXPECT_EQ(slope.at(0, kTerrainCell - 2).a, 0); // above the slope: clear
    EXPECT_EQ(slope.at(0, kTerrainCell - 1).a, 255);
    EXPECT_EQ(slope.at(kTerrainCell - 1, 0).a, 255);
    const Image& ground =
        *sprite_frame_image(sheet, terrain_piece_frame(TerrainPiece::Ground, 0, 0));
    for (int y = 0; y < kTerrainCell; ++y)
        for (int x = 0; x < kTerrainCell; ++x)
            ASSERT_EQ(ground.at(x, y).a, 255);
    const Image& hurt = *sprite_frame_image(sheet, terrain_piece_frame(TerrainPiece::Hurt, 0, 0));
    EXPECT_EQ(hurt.at(0, 0).a, 0); // between two spikes' tips
    EXPECT_GT(hurt.at(1, 3).a, 0); // near a tip
    EXPECT_GT(hurt.at(8, kTerrainCell - 1).r,
              2 * hurt.at(8, kTerrainCell - 1).g); // red under the spikes
    const Image& water =
        *sprite_frame_image(sheet, terrain_piece_frame(TerrainPiece::Water, 0, 0, 0));
    EXPECT_GT(water.at(5, 5).a, 0);
    EXPECT_LT(water.at(5, 5).a, 255); // seen through
    // Blocks of the texture follow on across cells: the last block's right column meets the
    // first block's left one as neighbouring columns inside a block meet.
    const Image& last = *sprite_frame_image(
        sheet, terrain_piece_frame(TerrainPiece::Ground, kTextureBlocks - 1, 0));
    auto step = [](const Image& a, int xa, const Image& b, int xb) {
        int d = 0;
        for (int y = 0; y < kTerrainCell; ++y)
            d += std::abs(a.at(xa, y).r - b.at(xb, y).r) + std::abs(a.at(xa, y).g - b.at(xb, y).g);
        return d;
    };
    int inside = 0;
    for (int x = 1; x < kTerrainCell; ++x)
        inside = std::max(inside, step(ground, x - 1, ground, x));
    EXPECT_LE(step(last, kTerrainCell - 1, ground, 0), inside);
}

// A room's load paints its world look's ground only when its terrain has a cell to cut from it:
// the start screen's empty grid does not, the first room with ground does.
TEST_F(WorldArtTest, TheGroundIsPaintedForTheFirstTerrainWithACell) {
    test::ensure_game();
    std::string error;
    ASSERT_TRUE(load_world_looks(
        write("cave\tCaves\tstone\tcrystals\tslab\t#3A3448\t#2A2434\t#4A4458\t#60E0F0\n"), kFirst,
        error))
        << error;
    auto room = [](int number, int cell) {
        RoomDesc r;
        r.number = number;
        r.name = "Caves" + std::to_string(number);
        Layer terrain;
        terrain.name = "Terrain";
        terrain.type = LayerType::Tiles;
        terrain.tiles.columns = terrain.tiles.rows = 4;
        terrain.tiles.cells.assign(16, 0);
        terrain.tiles.cells[5] = cell;
        r.layers.push_back(terrain);
        return r;
    };
    draw_reset();
    World w;
    w.hooks.room_source.set(
        [&](int n) -> std::optional<RoomDesc> { return room(n, n == 1 ? 0 : 1); });
    InputScript script;
    ASSERT_TRUE(connect_world(w, RunOptions{}, script, error)) << error;
    const WorldLook& cave = world_looks()[0];
    w.start(1);
    EXPECT_FALSE(world_look_ground_painted(cave));
    w.goto_room(2);
    w.run_steps(2);
    ASSERT_EQ(w.room(), 2);
    EXPECT_TRUE(world_look_ground_painted(cave));
}

} // namespace
} // namespace kv
