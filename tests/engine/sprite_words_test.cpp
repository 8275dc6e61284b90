#include "engine/art/sprite_words.h"

#include "engine/art/sprite_art.h"

#include <gtest/gtest.h>

#include "common/temp_folder.h"

#include <fstream>
#include <string>

namespace kv {

namespace {

// Tests here reuse this one number, so when they run in one process the rows of an earlier load
// must be gone after the next one; otherwise a subimage expected to keep its picture would be
// painted over.
constexpr int kSpr = 9100;
constexpr const char* kHeader =
    "sprite\tsub_first\tsub_last\tplate\tscale\tx\ty\tink\tpart\ttext\n";

SpriteInfo frame(int w, int h) {
    SpriteInfo info;
    info.number = kSpr;
    info.width = w;
    info.height = h;
    info.frames = 4;
    return info;
}

// Loads a words table made of the header and `body`; the error text of the load.
std::string load(const test::TempFolder& dir, const std::string& body) {
    const std::string path = dir.file("words.tsv");
    // The unnamed stream is closed at the end of this statement, which puts the whole text on disk
    // before the loader opens the file.
    std::ofstream(path) << kHeader << body;
    std::string error;
    load_sprite_words(path, error);
    return error;
}

Image painted(const SpriteInfo& info, int sub) {
    Image img(info.width, info.height, {10, 200, 10, 255}); // the picture the words go over
    paint_sprite_words(img, info, sub);
    return img;
}

// The limits sit between the row ink #FF2020 (255, 32, 32) and the green backdrop (10, 200, 10),
// which fails on red and on green. White ink fails too, so only red words can be measured this
// way.
bool is_ink(Rgba c) {
    return c.a == 255 && c.r > 200 && c.g < 100 && c.b < 100;
}

// The rows and columns holding ink of the row's red letters.
struct Ink {
    // With no ink found, left and top stay huge and right and bottom stay -1, so a span taken from
    // them is meaningless; check count first.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1, count = 0;
};
Ink ink_of(const Image& img) {
    Ink k;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (is_ink(img.at(x, y))) {
                k.left = std::min(k.left, x), k.right = std::max(k.right, x);
                k.top = std::min(k.top, y), k.bottom = std::max(k.bottom, y);
                ++k.count;
            }
    return k;
}

} // namespace

TEST(PlaceholderWordsTest, TextIsCentredShrunkToFitAndSplitIntoHalvesThatMakeTheWhole) {
    test::TempFolder dir;
    ASSERT_EQ(load(dir, "9100\t0\t0\tclear\t8\t50\t50\t#FF2020\tall\tKAVLIN\n"
                        "9100\t1\t1\tclear\t8\t50\t50\t#FF2020\ttop\tKAVLIN\n"
                        "9100\t2\t2\tclear\t8\t50\t50\t#FF2020\tbottom\tKAVLIN\n"),
              "");
    // A frame too narrow for scale 8: the word is drawn smaller, whole and centred.
    const SpriteInfo info = frame(200, 80);
    const Image all = painted(info, 0);
    const Ink k = ink_of(all);
    ASSERT_GT(k.count, 0);
    EXPECT_GT(k.left, 0);
    EXPECT_LT(k.right, info.width - 1);
    // The middle of the 200x80 frame is (100, 40), so the word's middle may lie from 96 to 104
    // across and from 34 to 46 down.
    EXPECT_NEAR((k.left + k.right) / 2.0, info.width / 2.0, 4);
    EXPECT_NEAR((k.top + k.bottom) / 2.0, info.height / 2.0, 6);
    EXPECT_EQ(all.at(0, 0).a, 0) << "the clear plate leaves no trace of the picture under it";

    // The two halves hold the upper and the lower part, and laid together they are the word.
    const Image top = painted(info, 1), bottom = painted(info, 2);
    EXPECT_LT(ink_of(top).bottom, ink_of(bottom).top);
    for (int y = 0; y < info.height; ++y)
        for (int x = 0; x < info.width; ++x) {
            // Alpha 0 in the top half means nothing was drawn there, so the pixel is taken from
            // the bottom half. This works because the clear plate removes the opaque backdrop
            // first.
            const Rgba half = top.at(x, y).a ? top.at(x, y) : bottom.at(x, y);
            ASSERT_EQ(half, all.at(x, y)) << x << "," << y;
        }
}

TEST(PlaceholderWordsTest, FullAndEmptyMarksDifferInShapeNotOnlyInColour) {
    test::TempFolder dir;
    ASSERT_EQ(load(dir, "9100\t0\t0\tdisc:#E83030\t1\t50\t50\t#FFFFFF\tall\t-\n"
                        "9100\t1\t1\tring:#F0F0F0\t1\t50\t50\t#FFFFFF\tall\t-\n"
                        "9100\t2\t2\tbox:#8A5A2B\t1\t50\t50\t#FFFFFF\tall\t-\n"),
              "");
    // In an 8x8 frame (4, 4) is the middle, (4, 0) lies on the rim and (0, 0) falls outside the
    // circle, so three pixels are enough to tell a disc from a ring.
    const SpriteInfo pip = frame(8, 8);
    const Image full = painted(pip, 0), empty = painted(pip, 1);
    EXPECT_EQ(full.at(4, 4), (Rgba{0xE8, 0x30, 0x30, 255}));
    EXPECT_LT(full.at(4, 0).r, 0xE8) << "a full mark has a darker rim";
    EXPECT_EQ(empty.at(4, 0), (Rgba{0xF0, 0xF0, 0xF0, 255})) << "an empty mark keeps its outline";
    EXPECT_LT(empty.at(4, 4).a, 128) << "and is seen through inside";
    EXPECT_EQ(full.at(0, 0).a, 0);
    EXPECT_EQ(empty.at(0, 0).a, 0);
    const Image board = painted(frame(20, 10), 2);
    EXPECT_EQ(board.at(10, 5), (Rgba{0x8A, 0x5A, 0x2B, 255}));
    // A subimage no row covers keeps its picture.
    EXPECT_EQ(painted(pip, 3).at(4, 4), (Rgba{10, 200, 10, 255}));
}

TEST(PlaceholderWordsTest, DefinedWordsStandInForTheirKeys) {
    test::TempFolder dir;
    sprite_words_define("world0", "JUNGLE");
    ASSERT_EQ(load(dir, "9100\t0\t0\tclear\t2\t50\t50\t#FF2020\tall\t{world0}\n"
                        "9100\t1\t1\tclear\t2\t50\t50\t#FF2020\tall\tJUNGLE\n"
                        "9100\t2\t2\tclear\t2\t50\t50\t#FF2020\tall\t{NOTHING}\n"
                        "9100\t3\t3\tclear\t2\t50\t50\t#FF2020\tall\tNOTHING\n"),
              "");
    const SpriteInfo info = frame(160, 30);
    const Image named = painted(info, 0), literal = painted(info, 1);
    EXPECT_GT(ink_of(named).count, 0);
    for (int y = 0; y < info.height; ++y)
        for (int x = 0; x < info.width; ++x)
            ASSERT_EQ(named.at(x, y), literal.at(x, y));
    // Nine characters against seven at the same scale: the braces show as extra width. The frame
    // must stay wide enough for the longer word, since shrinking both to fit could hide the
    // difference.
    EXPECT_GT(ink_of(painted(info, 2)).right - ink_of(painted(info, 2)).left,
              ink_of(painted(info, 3)).right - ink_of(painted(info, 3)).left)
        << "an undefined key is drawn as written, braces and all";
}

TEST(PlaceholderWordsTest, FaultyRowsAreReportedAndTheGoodOnesKept) {
    test::TempFolder dir;
    const std::string error = load(dir, "9100\t0\t0\tbox:#12345\t1\t50\t50\t#FFFFFF\tall\t-\n"
                                        "9100\t0\t0\tclear\t9\t50\t50\t#FFFFFF\tall\tA\n"
                                        "9100\t0\t0\tclear\t1\t50\t50\t#FFFFFF\tmiddle\tA\n"
                                        "9100\t1\t1\tdisc:#FF0000\t1\t50\t50\t#FFFFFF\tall\t-\n");
    for (const char* line : {":2:", ":3:", ":4:"})
        EXPECT_NE(error.find(line), std::string::npos) << error;
    EXPECT_EQ(error.find(":5:"), std::string::npos) << error;
    const SpriteInfo pip = frame(8, 8);
    // The three refused rows all name subimage 0, so the untouched backdrop shows that none of
    // them was kept.
    EXPECT_EQ(painted(pip, 0).at(4, 4), (Rgba{10, 200, 10, 255}));
    EXPECT_EQ(painted(pip, 1).at(4, 4), (Rgba{255, 0, 0, 255}));

    std::string missing;
    EXPECT_FALSE(load_sprite_words(dir.file("none.tsv"), missing));
    EXPECT_FALSE(missing.empty());
}

} // namespace kv
