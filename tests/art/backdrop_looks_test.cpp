// The worlds' backdrops: the palette table refuses bad rows, the worlds' pictures hang on their
// painters, and an arena's frame is painted across its whole picture and leaves the stage open
// where the boss stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "art/backdrop_art.h"
#include "common/temp_folder.h"
#include "engine/art/sprite_art.h"
#include "engine/art/sprite_table.h"
#include "game_fixture.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

const std::string kArt = std::string(KAVLIN_DATA_DIR) + "/art/";

class BackdropLooks : public ::testing::Test {
  protected:
    void SetUp() override { test::ensure_game(); }
    void TearDown() override { // the game's tables again for the tests after
        std::string error;
        ASSERT_TRUE(load_backdrop_palettes(kArt + "backdrop_palettes.tsv", error)) << error;
        ASSERT_TRUE(load_family_looks(kArt + "sprite_looks.tsv", error)) << error;
        ASSERT_TRUE(load_backdrop_layers(kArt + "backdrop_layers.tsv", error)) << error;
    }
    Image picture(int spr, int sub) const {
        const SpriteInfo* info = sprite_find(spr);
        EXPECT_NE(info, nullptr) << spr;
        return info ? make_placeholder(*info, sprite_art_kind(spr), sub) : Image();
    }
    test::TempFolder folder_;
};

// A world's palette row needs four colours and a name of its own; the worlds it names are the
// motifs a backdrop may carry.
TEST_F(BackdropLooks, BadPaletteRowsAreRefusedWithTheirLine) {
    const std::string path = folder_.file("palettes.tsv");
    std::ofstream(path) << "motif\tsky_top\tsky_bottom\tland\taccent\tpainter\n"
                           "sea\t#000000\t#FFFFFF\t#123456\t#ABCDEF\n"
                           "sea\t#000000\t#FFFFFF\t#123456\t#ABCDEF\n"
                           "dusk\t#12345\t#FFFFFF\t#123456\t#ABCDEF\n"
                           "fog\t#000000\t#FFFFFF\t#12345G\t#ABCDEF\n";
    std::string error;
    EXPECT_FALSE(load_backdrop_palettes(path, error));
    for (int line : {3, 4, 5})
        EXPECT_NE(error.find("palettes.tsv:" + std::to_string(line) + ":"), std::string::npos)
            << error;
    EXPECT_TRUE(backdrop_motif_known("sea"));
    EXPECT_FALSE(backdrop_motif_known("dusk"));
    EXPECT_FALSE(backdrop_motif_known("fog"));
    EXPECT_FALSE(backdrop_motif_known("caves"));
}

// A palette row may name the painter of its world's motifs, one the runtime knows, or none (the
// stars); only the forest painter's worlds paint trees into their plain layers.
TEST_F(BackdropLooks, APaletteRowNamesAPainterTheRuntimeKnowsOrNone) {
    EXPECT_TRUE(backdrop_is_forest(1116));  // the jungle's background
    EXPECT_FALSE(backdrop_is_forest(1132)); // tunevale's
    EXPECT_FALSE(backdrop_is_forest(122));  // an enemy
    const std::string path = folder_.file("palettes.tsv");
    std::ofstream(path) << "motif\tsky_top\tsky_bottom\tland\taccent\tpainter\n"
                           "sea\t#000000\t#FFFFFF\t#123456\t#ABCDEF\tforest\n"
                           "lake\t#000000\t#FFFFFF\t#123456\t#ABCDEF\n"
                           "bay\t#000000\t#FFFFFF\t#123456\t#ABCDEF\tseaweed\n";
    std::string error;
    EXPECT_FALSE(load_backdrop_palettes(path, error));
    EXPECT_NE(error.find("palettes.tsv:4:"), std::string::npos) << error;
    EXPECT_TRUE(backdrop_motif_known("sea"));
    EXPECT_TRUE(backdrop_motif_known("lake"));
    EXPECT_FALSE(backdrop_motif_known("bay"));
}

// The worlds' names are the tables' own: with every world renamed in the three tables that name
// it, the worlds' pictures are the same.
TEST_F(BackdropLooks, TheWorldsPicturesHangOnTheirPaintersNotTheirNames) {
    auto read = [](const std::string& name) {
        std::ifstream in(kArt + name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Each world's name as a whole cell: a row's first, or between tabs.
    auto renamed = [](std::string text) {
        for (const char* world : {"jungle", "tunevale", "mountain", "canvasburg", "theatre",
                                  "caves", "toys", "cake", "void", "magic"})
            for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
                     {std::string("\n") + world + "\t", std::string("\nland_") + world + "\t"},
                     {std::string("\t") + world + "\t", std::string("\tland_") + world + "\t"},
                     {std::string("\t") + world + "\n", std::string("\tland_") + world + "\n"}})
                for (size_t at = text.find(from); at != std::string::npos;
                     at = text.find(from, at + to.size()))
                    text.replace(at, from.size(), to);
        return text;
    };
    const std::vector<std::pair<int, int>> pictures = {{1116, 0}, {1116, 2}, {1100, 0},
                                                       {1119, 1}, {1132, 0}, {1131, 0},
                                                       {1131, 3}, {1131, 5}, {1166, 0}};
    std::vector<Image> before;
    for (const auto& [spr, sub] : pictures)
        before.push_back(picture(spr, sub));
    std::string error;
    for (const char* table : {"backdrop_palettes.tsv", "sprite_looks.tsv", "backdrop_layers.tsv"})
        std::ofstream(folder_.file(table)) << renamed(read(table));
    ASSERT_TRUE(load_backdrop_palettes(folder_.file("backdrop_palettes.tsv"), error)) << error;
    ASSERT_TRUE(load_family_looks(folder_.file("sprite_looks.tsv"), error)) << error;
    ASSERT_TRUE(load_backdrop_layers(folder_.file("backdrop_layers.tsv"), error)) << error;
    ASSERT_FALSE(backdrop_motif_known("jungle"));
    ASSERT_TRUE(backdrop_motif_known("land_jungle"));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Image after = picture(pictures[i].first, pictures[i].second);
        bool same = after.width() == before[i].width() && after.height() == before[i].height();
        for (int y = 0; same && y < after.height(); ++y)
            same = std::equal(after.row(y), after.row(y) + after.width(), before[i].row(y));
        EXPECT_TRUE(same) << "sprite " << pictures[i].first << " picture " << pictures[i].second;
    }
}

// The frames of the bosses' stages, sprite 1131: drawn at the room's left and mirrored at its
// right, they reach across their whole picture. The worlds whose arenas are as wide as the view
// (jungle, tunevale, mountain, caves) leave the rows where a boss stands open past a slim post;
// the toys' and the cake's, in rooms the wide view overhangs, cover the overhang.
TEST_F(BackdropLooks, ArenaFramesReachAcrossAndLeaveTheStageOpen) {
    for (int sub : {0, 1, 2, 4, 5, 6}) {
        const Image img = picture(1131, sub);
        const int w = img.width(), h = img.height();
        int inner = 0;
        for (int y = 0; y < h; ++y)
            for (int x = w * 3 / 4; x < w; ++x)
                inner += img.at(x, y).a > 0;
        EXPECT_GT(inner, 0) << "frame " << sub << " stops short of its inner side";
        const bool wide_room = sub < 5;
        int covered = 0, cells = 0;
        for (int y = h / 3; y < h * 3 / 4; ++y)
            for (int x = wide_room ? w / 4 : 0; x < (wide_room ? w : w / 2); ++x) {
                covered += img.at(x, y).a > 0;
                ++cells;
            }
        if (wide_room)
            EXPECT_LT(covered, cells / 10) << "frame " << sub << " hides the stage";
        else
            EXPECT_EQ(covered, cells) << "frame " << sub << " leaves the overhang open";
    }
}

} // namespace
} // namespace kv
