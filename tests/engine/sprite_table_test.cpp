#include "engine/art/sprite_table.h"
#include "engine/drawing/sprite.h"

#include <gtest/gtest.h>

#include "common/temp_folder.h"

#include "kavlin_data_dir.h"
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace kv {
namespace {

const std::string kGameTable = std::string(KAVLIN_DATA_DIR) + "/sprites.tsv";
const std::string kHeader = "number\tname\tkind\tframes\twidth\theight\txorig\tyorig\tbbox_"
                            "left\tbbox_top\tbbox_right\tbbox_bottom\tspeed\t"
                            "invented\n";

class SpriteTableTest : public ::testing::Test {
  protected:
    void SetUp() override { sprite_clear_all(); }
    void TearDown() override { sprite_clear_all(); }
    std::string write(const std::string& text) {
        std::string path = dir_ + "/sprites.tsv";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    const test::TempFolder folder_{"kavlin_sprites_"};
    const std::string dir_ = folder_.path();
};

// The sprite numbers in the game's table, in file order.
std::vector<int> game_sprite_numbers() {
    std::ifstream in(kGameTable);
    std::vector<int> numbers;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') numbers.push_back(std::stoi(line));
    return numbers;
}

TEST_F(SpriteTableTest, GameTableLoadsAndEveryRowIsSane) {
    std::string error;
    ASSERT_TRUE(load_sprite_table(kGameTable, error)) << error;
    std::vector<int> numbers = game_sprite_numbers();
    // At least the 936 sprites the game names, each number once: the blocks of our own sprites
    // (1500 on) grow with every kind, so their count is not pinned here.
    EXPECT_GE(numbers.size(), 936u);
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size());
    for (int n : numbers) {
        const SpriteInfo* s = sprite_find(n);
        ASSERT_NE(s, nullptr) << n;
        EXPECT_GE(s->frames, 1) << n;
        EXPECT_GE(s->bbox_left, 0) << n;
        EXPECT_GE(s->bbox_top, 0) << n;
        EXPECT_LE(s->bbox_left, s->bbox_right) << n;
        EXPECT_LE(s->bbox_top, s->bbox_bottom) << n;
        EXPECT_LT(s->bbox_right, s->width) << n;
        EXPECT_LT(s->bbox_bottom, s->height) << n;
        EXPECT_GT(s->speed, 0) << n;
        EXPECT_FALSE(s->kind.empty()) << n;
    }
}

TEST_F(SpriteTableTest, GameTableHoldsTheFrameCountsTheGameNeeds) {
    std::string error;
    ASSERT_TRUE(load_sprite_table(kGameTable, error)) << error;
    // Every hero skin sheet holds the 145 parts the hero's animations draw.
    for (int n : {78, 79, 80, 81, 84, 85, 86, 87, 88,  89,  90,  91,
                  92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103})
        EXPECT_GE(sprite_get_number(n), 145) << n;
    struct Case {
        int sprite, frames;
    };
    // Animation states pace their animation frame for frame; a few counts the game states.
    for (Case c :
         {Case{0, 14}, Case{47, 25}, Case{208, 142}, Case{969, 16}, Case{1048, 24}, Case{1177, 8},
          Case{242, 23}, Case{817, 39}, Case{960, 31}, Case{992, 15}, Case{993, 6}, Case{994, 5}})
        EXPECT_EQ(sprite_get_number(c.sprite), c.frames) << c.sprite;
    // The hero's standing mask is as tall as the ducking mask plus the 32 pixels the stand-up
    // test probes above it, and both end at the feet (the origin row).
    const SpriteInfo* stand = sprite_find(52);
    const SpriteInfo* duck = sprite_find(54);
    EXPECT_EQ(stand->bbox_bottom - stand->yorig, 0);
    EXPECT_EQ(duck->bbox_bottom - duck->yorig, 0);
    EXPECT_EQ(stand->bbox_bottom - stand->bbox_top, duck->bbox_bottom - duck->bbox_top + 32);
}

TEST_F(SpriteTableTest, GoodRowsLoadWithEveryColumn) {
    std::string error;
    std::string path = write("# comment\n\n" + kHeader +
                             "7\tspr_a\teffect\t3\t20\t10\t4\t5\t1\t2\t18\t9\t30\t1\r\n");
    ASSERT_TRUE(load_sprite_table(path, error)) << error;
    const SpriteInfo* s = sprite_find(7);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "spr_a");
    EXPECT_EQ(s->kind, "effect");
    EXPECT_EQ(s->frames, 3);
    EXPECT_EQ(s->width, 20);
    EXPECT_EQ(s->height, 10);
    EXPECT_EQ(s->xorig, 4);
    EXPECT_EQ(s->yorig, 5);
    EXPECT_EQ(s->bbox_left, 1);
    EXPECT_EQ(s->bbox_top, 2);
    EXPECT_EQ(s->bbox_right, 18);
    EXPECT_EQ(s->bbox_bottom, 9);
    EXPECT_DOUBLE_EQ(s->speed, 30);
}

// The table holds a few sprites numbered in the thousands beside the many low ones: each is found
// by its number, the numbers between are none, and a sprite stays where it is while others are
// added or it is replaced.
TEST_F(SpriteTableTest, SpritesFarApartAreFoundAndStayWhereTheyAre) {
    SpriteInfo low;
    low.number = 3;
    low.name = "low";
    sprite_add(low);
    const SpriteInfo* at = sprite_find(3);
    for (int n : {9999, 7001, 0, 40}) {
        SpriteInfo s;
        s.number = n;
        s.name = "n" + std::to_string(n);
        sprite_add(s);
    }
    SpriteInfo beyond;
    beyond.number = kSpriteNumberLimit;
    sprite_add(beyond);
    low.width = 12;
    sprite_add(low);
    EXPECT_EQ(sprite_find(3), at);
    EXPECT_EQ(at->width, 12);
    for (int n : {0, 40, 7001, 9999}) {
        ASSERT_NE(sprite_find(n), nullptr) << n;
        EXPECT_EQ(sprite_find(n)->name, "n" + std::to_string(n));
    }
    for (int n : {-1, 1, 41, 7000, 9998, kSpriteNumberLimit})
        EXPECT_EQ(sprite_find(n), nullptr) << n;
    std::vector<int> order;
    detail::g_sprites.for_each([&](const SpriteInfo& s) { order.push_back(s.number); });
    EXPECT_EQ(order, (std::vector<int>{0, 3, 40, 7001, 9999}));
    sprite_clear_all();
    EXPECT_EQ(sprite_find(3), nullptr);
}

TEST_F(SpriteTableTest, BadRowsAreNamedByFileAndLineAndLeftOut) {
    struct Case {
        std::string row, message;
    };
    const Case cases[] = {
        {"2\tb\tsprite\t1\t8\t8\t0\t0\t0\t0\t7", "expected 14 tab-separated cells, found 11"},
        {"2\tb\tsprite\tmany\t8\t8\t0\t0\t0\t0\t7\t7\t60\t1",
         "frames \"many\" is not a whole number from 1 to 1024"},
        {"2\tb\tsprite\t0\t8\t8\t0\t0\t0\t0\t7\t7\t60\t1",
         "frames \"0\" is not a whole number from 1 to 1024"},
        // Numbers past what the game keeps by sprite number, and sizes past any picture it makes.
        {"2147483647\tb\tsprite\t1\t8\t8\t0\t0\t0\t0\t7\t7\t60\t1",
         "number \"2147483647\" is not a whole number from 0 to 9999"},
        {"99999999\tb\tsprite\t1\t8\t8\t0\t0\t0\t0\t7\t7\t60\t1", "number \"99999999\""},
        {"2\tb\tsprite\t1\t5000\t8\t0\t0\t0\t0\t7\t7\t60\t1",
         "width \"5000\" is not a whole number from 1 to 4096"},
        {"2\tb\tsprite\t1\t8\t8\t0\t-9999\t0\t0\t7\t7\t60\t1", "yorig \"-9999\""},
        {"2\tb\tsprite\t1\t8\t8\t0\t0\t0\t0\t7\t7\t1e300\t1",
         "speed \"1e300\" is not a number from 0 to 1000"},
        {"2\tb\tsprite\t1\t8\t8\t0\t0\t0\t0\t8\t7\t60\t1", "bounding box outside its 8x8 pixels"},
        {"2\tb\tsprite\t1\t8\t8\t0\t0\t5\t0\t4\t7\t60\t1", "bounding box outside"},
        {"2\tb\tsprite\t1\t0\t8\t0\t0\t0\t0\t0\t7\t60\t1",
         "width \"0\" is not a whole number from 1 to 4096"},
        {"2\tb\tblob\t1\t8\t8\t0\t0\t0\t0\t7\t7\t60\t1", "unknown kind \"blob\""},
        {"2\tb\tsprite\t1\t8\t8\t0\t0\t0\t0\t7\t7\tfast\t1", "speed \"fast\" is not a number"},
        {"2\tb\tsprite\t1\t8\t8\t0\t0\t0\t0\t7\t7\t60\t2",
         "invented \"2\" is not a whole number from 0 to 1"},
        {"1\tb\tsprite\t1\t8\t8\t0\t0\t0\t0\t7\t7\t60\t1", "sprite 1 appears twice"},
        {"2\ta\tsprite\t1\t8\t8\t0\t0\t0\t0\t7\t7\t60\t1", "the name \"a\" appears twice"},
    };
    for (const Case& c : cases) {
        sprite_clear_all();
        std::string path = write(kHeader + "1\ta\tsprite\t1\t8\t8\t0\t0\t0\t0\t7\t7\t60\t0\n" +
                                 c.row + "\n" + "3\tc\tsprite\t1\t8\t8\t0\t0\t0\t0\t7\t7\t60\t0\n");
        std::string error;
        EXPECT_FALSE(load_sprite_table(path, error)) << c.row;
        EXPECT_NE(error.find(path + ":3: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The good rows around the bad one still load; the bad one does not replace sprite 1.
        EXPECT_NE(sprite_find(1), nullptr);
        EXPECT_EQ(sprite_find(1)->name, "a");
        EXPECT_NE(sprite_find(3), nullptr);
        EXPECT_EQ(sprite_find(2), nullptr);
    }
}

TEST_F(SpriteTableTest, MissingFileAndWrongHeaderAreReported) {
    std::string error;
    EXPECT_FALSE(load_sprite_table(dir_ + "/none.tsv", error));
    EXPECT_NE(error.find(dir_ + "/none.tsv: cannot be read"), std::string::npos) << error;

    error.clear();
    std::string path = write("# header follows\nnumber\tname\tframes\n1\ta\t1\n");
    EXPECT_FALSE(load_sprite_table(path, error));
    EXPECT_NE(error.find(path + ":2: expected the header"), std::string::npos) << error;
    EXPECT_EQ(sprite_find(1), nullptr);
}

} // namespace
} // namespace kv
