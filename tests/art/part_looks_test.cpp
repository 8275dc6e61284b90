// The looks of the parts of cut-out figures, with the game's part shapes and roles: a part's
// shape sits at its offset with its face (a claw split at its front, a tail in segments among the
// shapes), what a part is made of shows in its pieces, the hero's head shows his face under his
// hair, and bad rows are refused. (The game's own table loading without a fault is checked by
// every test that loads the game.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "common/same_image.h"
#include "common/temp_folder.h"
#include "engine/art/part_art.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

constexpr const char* kHeader =
    "first\tlast\tsub_first\tsub_last\tshape\twidth\theight\tdx\tdy\tcolour\trole\tfeatures\n";

// The test's sheets take numbers no sprite of the game's has.
constexpr int kSheetNumber = kSpriteNumberLimit - 10;

class PartLooks : public ::testing::Test {
  protected:
    void TearDown() override {
        std::string error;
        load_part_looks(KAVLIN_DATA_DIR "/art/part_looks.tsv", error); // the game's again
    }
    std::string path() const { return folder_.file("parts.tsv"); }
    void write(const std::string& rows) const { std::ofstream(path()) << kHeader << rows; }
    test::TempFolder folder_;
};

// A sheet of 16 subimages of 24 x 24 pixels with its origin in the middle.
SpriteInfo add_sheet() {
    SpriteInfo sheet;
    sheet.number = kSheetNumber;
    sheet.name = "sheet";
    sheet.width = sheet.height = 24;
    sheet.xorig = sheet.yorig = 12;
    sheet.frames = 16;
    sprite_add(sheet);
    return sheet;
}

// Each fault alone in a table of one row, so that each check is seen to refuse it by itself. A
// shape must lie inside the subimage of every sprite of its range: one pixel past an edge is
// refused, one that reaches the edge is not.
TEST_F(PartLooks, EachBadRowIsRefusedAloneNamingItsLine) {
    add_sheet();
    SpriteInfo small;
    small.number = kSheetNumber + 1;
    small.name = "small";
    small.width = small.height = 8;
    small.xorig = small.yorig = 4;
    sprite_add(small);
    const struct {
        const char* what;
        std::string row, message; // message "" for a row that is good
    } cases[] = {
        {"not an offset", "sheet\tsheet\t1\t1\tellipse\t12\t12\tup\t0\t#F2C79B\t-", "dx \"up\""},
        {"no such role", "sheet\tsheet\t2\t2\tellipse\t12\t12\t0\t0\t#F2C79B\tsmile",
         "expected numbers, a shape"},
        {"a number, not a name", "7\t7\t0\t0\tellipse\t8\t8\t0\t0\t#2A2A2A\t-",
         "no sprite is named 7"},
        {"an unknown last sprite", "sheet\tspr_nowhere\t0\t0\tellipse\t8\t8\t0\t0\t#2A2A2A\t-",
         "no sprite is named spr_nowhere"},
        {"far outside", "sheet\tsheet\t0\t0\tellipse\t1\t1\t-4096\t-4096\t#2A2A2A\t-",
         "the 1x1 shape centred -4096, -4096 from the origin of sheet reaches outside its 24x24 "
         "subimage"},
        {"a pixel past the left", "sheet\tsheet\t0\t0\tellipse\t16\t16\t-5\t0\t#2A2A2A\t-",
         "the 16x16 shape centred -5, 0"},
        {"at the left", "sheet\tsheet\t0\t0\tellipse\t16\t16\t-4\t0\t#2A2A2A\t-", ""},
        {"a pixel past the right", "sheet\tsheet\t0\t0\tellipse\t16\t16\t5\t0\t#2A2A2A\t-",
         "the 16x16 shape centred 5, 0"},
        {"at the right", "sheet\tsheet\t0\t0\tellipse\t16\t16\t4\t0\t#2A2A2A\t-", ""},
        {"a pixel past the top", "sheet\tsheet\t0\t0\tellipse\t16\t16\t0\t-5\t#2A2A2A\t-",
         "the 16x16 shape centred 0, -5"},
        {"at the top", "sheet\tsheet\t0\t0\tellipse\t16\t16\t0\t-4\t#2A2A2A\t-", ""},
        {"a pixel past the bottom", "sheet\tsheet\t0\t0\tellipse\t16\t16\t0\t5\t#2A2A2A\t-",
         "the 16x16 shape centred 0, 5"},
        {"at the bottom", "sheet\tsheet\t0\t0\tellipse\t16\t16\t0\t4\t#2A2A2A\t-", ""},
        {"a torso", "sheet\tsheet\t0\t0\ttorso\t12\t12\t0\t0\town\tbody", ""},
        {"a second colour on a torso", "sheet\tsheet\t0\t0\ttorso\t12\t12\t0\t0\town/#2F3F8F\tbody",
         "only a hero part has a second colour"},
        {"a second colour on a shape of one",
         "sheet\tsheet\t0\t0\tshoe\t12\t6\t0\t0\t#5A3A22/#2F3F8F\tfoot",
         "only a hero part has a second colour"},
        {"a pale edge", "sheet\tsheet\t0\t0\tellipse\t12\t12\t0\t0\t#2A1038/pale\tbody", ""},
        {"cloth", "sheet\tsheet\t0\t0\tellipse\t12\t12\t0\t0\t#2A1038/cloth\tbody", ""},
        {"a hero part of cloth", "sheet\tsheet\t0\t0\tellipse\t12\t12\t0\t0\t#5E4C6E/cloth\thero",
         "the hero part's colour is its own"},
        {"an edge of no such kind",
         "sheet\tsheet\t0\t0\tellipse\t12\t12\t0\t0\t#2A1038/bright\tbody",
         "only a hero part has a second colour"},
        {"the hero's hair in a colour of its own",
         "sheet\tsheet\t0\t0\tellipse\t12\t12\t0\t0\t#5E4C6E/#120A18\thero", ""},
        {"no width", "sheet\tsheet\t0\t0\tellipse\t0\t16\t0\t0\t#2A2A2A\t-",
         "expected numbers, a shape"},
        {"facing left, a pixel past the left",
         "sheet\tsheet\t0\t0\tellipse\t-16\t16\t-5\t0\t#2A2A2A\t-",
         "the -16x16 shape centred -5, 0"},
        {"facing left, at the left", "sheet\tsheet\t0\t0\tellipse\t-16\t16\t-4\t0\t#2A2A2A\t-", ""},
        {"subimages backwards", "sheet\tsheet\t5\t4\tellipse\t8\t8\t0\t0\t#2A2A2A\t-",
         "its subimages run from 5 back to 4"},
        {"sprites backwards", "small\tsheet\t0\t0\tellipse\t8\t8\t0\t0\t#2A2A2A\t-",
         "small comes after sheet"},
        {"outside the range's smaller sprite",
         "sheet\tsmall\t0\t0\tellipse\t16\t16\t0\t0\t#2A2A2A\t-",
         "the 16x16 shape centred 0, 0 from the origin of small reaches outside its 8x8 subimage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.row + "\n");
        std::string error;
        const bool ok = load_part_looks(path(), error);
        EXPECT_EQ(ok, c.message.empty()) << error;
        if (c.message.empty()) {
            EXPECT_EQ(error, "");
            continue;
        }
        EXPECT_EQ(error.rfind(path() + ":2: " + c.message, 0), 0u) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
}

// The first row to cover a subimage wins: a row that covers some subimages earlier rows cover
// takes the rest, and one whose every subimage they cover, which would draw none, is refused.
TEST_F(PartLooks, ARowThatGivesNoSubimageItsLookIsRefused) {
    add_sheet();
    const std::string part = "\tellipse\t8\t8\t0\t0\t#2A2A2A\t-\n";
    write("sheet\tsheet\t0\t3" + part + "sheet\tsheet\t2\t5" + part + "sheet\tsheet\t1\t4" + part +
          "sheet\tsheet\t6\t6" + part + "sheet\tsheet\t6\t6" + part);
    std::string error;
    EXPECT_FALSE(load_part_looks(path(), error));
    EXPECT_EQ(error, path() +
                         ":4: rows before it (line 2 the first) cover every subimage of it, "
                         "which it gives no look\n" +
                         path() +
                         ":6: rows before it (line 5 the first) cover every subimage "
                         "of it, which it gives no look\n");
    FrameMarks looked;
    mark_part_look_frames(looked);
    for (int sub = 0; sub <= 6; ++sub)
        EXPECT_TRUE(looked.has(kSheetNumber, sub)) << sub;
}

TEST_F(PartLooks, PartSitsAtItsOffsetWithItsFace) {
    const SpriteInfo sheet = add_sheet();
    write(
        "sheet\tsheet\t0\t0\tellipse\t16\t16\t4\t-4\t#F2C79B\teyes\n" // a head, up and to the front
        "sheet\tsheet\t3\t3\tslash\t16\t16\t0\t0\t#2F3F8F\t-\n"
        "sheet\tsheet\t4\t4\tellipse\t12\t12\t0\t0\t#F4F0E0\teye\n"
        "sheet\tsheet\t5\t5\tbackstilt\t24\t16\t0\t0\t#2F3F8F\t-\n"
        "sheet\tsheet\t6\t6\tbackslash\t24\t16\t0\t0\t#2F3F8F\t-\n"
        "sheet\tsheet\t7\t7\tbackneedle\t16\t16\t0\t0\t#2A2A2A\t-\n"
        "sheet\tsheet\t8\t8\tpincer\t20\t16\t0\t0\t#4A68C0\thand\n"
        "sheet\tsheet\t9\t9\tchain\t8\t24\t0\t0\t#2A4A98\ttail\n"
        "sheet\tsheet\t10\t10\tmast\t20\t24\t0\t0\t#E8DDC0\t-\n"
        "sheet\tsheet\t11\t11\tknee\t20\t16\t0\t0\t#2A2A2A\tleg\n"
        "sheet\tsheet\t12\t12\tcrankbox\t24\t16\t0\t0\t#C23B6A\tprop\n"
        "sheet\tsheet\t13\t13\tbrush\t24\t16\t0\t0\t#F0C8A0\tlower_arm\n"
        "sheet\tsheet\t14\t14\thull\t24\t16\t0\t0\t#7A4A24\t-\n"
        "sheet\tsheet\t15\t15\tgown\t24\t16\t0\t0\t#8A3A9A\tbody\n");
    std::string error;
    ASSERT_TRUE(load_part_looks(path(), error)) << error;

    // Each part is kept cut to its content, and looked at here in its frame.
    auto part = [&sheet](int sub) {
        return test::in_frame(make_placeholder(sheet, ArtKind::PartSheet, sub), 24, 24);
    };
    // The head fills x 8..23, y 0..15 and nothing else, and its picture is cut to that box; its
    // eyes look to the front (right).
    const Image cut_head = make_placeholder(sheet, ArtKind::PartSheet, 0);
    EXPECT_GE(cut_head.left(), 8);
    EXPECT_LE(cut_head.left() + cut_head.width(), 24);
    EXPECT_LE(cut_head.top() + cut_head.height(), 16);
    const Image head = part(0);
    int outside = 0, eyes_front = 0, eyes_back = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const Rgba c = head.at(x, y);
            if (c.a && (x < 8 || y > 15)) ++outside;
            if (c.a && c.r > 240 && c.g > 240 && c.b > 240) (x >= 16 ? eyes_front : eyes_back) += 1;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(eyes_front, eyes_back);
    EXPECT_GE(eyes_front, 4);
    // A slash runs from the bottom left to the top right, leaving the other corners empty.
    const Image limb = part(3);
    EXPECT_NE(limb.at(5, 18).a, 0);
    EXPECT_NE(limb.at(18, 5).a, 0);
    EXPECT_EQ(limb.at(5, 5).a, 0);
    EXPECT_EQ(limb.at(18, 18).a, 0);
    // A stilt runs from corner to corner as a slash does, but thinner: a backstilt from the top
    // left to the bottom right of its 24 x 16 box (y 4..19), a third as thick as a backslash.
    const Image stilt = part(5);
    const Image thick = part(6);
    EXPECT_NE(stilt.at(2, 5).a, 0);
    EXPECT_NE(stilt.at(21, 18).a, 0);
    EXPECT_EQ(stilt.at(2, 18).a, 0);
    EXPECT_EQ(stilt.at(21, 5).a, 0);
    int stilt_column = 0, thick_column = 0;
    for (int y = 0; y < 24; ++y) {
        stilt_column += stilt.at(12, y).a != 0;
        thick_column += thick.at(12, y).a != 0;
    }
    EXPECT_GE(stilt_column, 2);
    EXPECT_LE(3 * stilt_column, thick_column + 2);
    // A needle runs the same way (a backneedle from the top left to the bottom right) and stays
    // three pixels thick however large its box.
    const Image needle = part(7);
    EXPECT_NE(needle.at(5, 5).a, 0);
    EXPECT_NE(needle.at(18, 18).a, 0);
    EXPECT_EQ(needle.at(5, 18).a, 0);
    EXPECT_EQ(needle.at(18, 5).a, 0);
    for (int y = 6; y < 18; ++y) {
        int across = 0;
        for (int x = 0; x < 24; ++x)
            across += needle.at(x, y).a != 0;
        EXPECT_LE(across, 5) << "row " << y; // a slash of this box takes nine
    }
    // A pincer (x 2..21, y 4..19) is split at its front into two fingers and whole at its back.
    const Image claw = part(8);
    EXPECT_EQ(claw.at(20, 12).a, 0);
    EXPECT_NE(claw.at(17, 7).a, 0);
    EXPECT_NE(claw.at(17, 17).a, 0);
    EXPECT_NE(claw.at(4, 12).a, 0);
    // A chain (x 8..15, y 0..23) is four segments down its length: its side is notched between
    // them, where a capsule's would run straight.
    const Image chain = part(9);
    int runs = 0;
    for (int y = 0; y < 24; ++y)
        runs += chain.at(8, y).a != 0 && (y == 0 || chain.at(8, y - 1).a == 0);
    EXPECT_EQ(runs, 4);
    for (int y = 1; y < 23; ++y)
        EXPECT_NE(chain.at(12, y).a, 0) << "row " << y; // the segments overlap down the middle
    // A mast (x 2..21, y 0..23): a dark pole up the middle below its pale sail, the sail across
    // both sides of it, and the pennant at its top flying to the right only.
    const Image mast = part(10);
    EXPECT_LT(mast.at(12, 21).r, 120);
    EXPECT_NE(mast.at(12, 21).a, 0);
    EXPECT_EQ(mast.at(5, 21).a, 0);
    EXPECT_GT(mast.at(5, 10).r, 200);
    EXPECT_GT(mast.at(18, 10).r, 200);
    EXPECT_NE(mast.at(14, 1).a, 0);
    EXPECT_EQ(mast.at(8, 1).a, 0);
    // A knee (x 2..21, y 4..19) is a thin leg from its hip at the right side up to its knee at the
    // top left, down to its ankle at the bottom and along to its toes, with nothing between.
    const Image knee = part(11);
    for (auto [x, y] : {std::pair{20, 8}, {5, 5}, {8, 12}, {11, 18}, {17, 18}})
        EXPECT_NE(knee.at(x, y).a, 0) << x << "," << y;
    for (auto [x, y] : {std::pair{12, 12}, {3, 18}, {20, 4}})
        EXPECT_EQ(knee.at(x, y).a, 0) << x << "," << y;
    // A crank box (x 0..23, y 4..19): the box in its colour at the left, the crank at its right
    // side grey metal with a red knob at the top, clear below the crank's axle.
    const Image box = part(12);
    EXPECT_EQ(box.at(8, 12), (Rgba{0xC2, 0x3B, 0x6A, 255}));
    const Rgba knob = box.at(21, 6), shaft = box.at(21, 10);
    EXPECT_TRUE(knob.r > 150 && knob.g < 80) << int(knob.r) << "," << int(knob.g);
    EXPECT_TRUE(shaft.a && std::abs(shaft.r - shaft.b) < 30 && shaft.g > 120);
    EXPECT_EQ(box.at(22, 18).a, 0);
    // A brush (x 0..23, y 4..19): the forearm in its colour along the bottom left, the brush's
    // wooden handle rising from its hand through a metal band to straw bristles, their red tips at
    // the top right.
    const Image brush = part(13);
    EXPECT_EQ(brush.at(4, 16), (Rgba{0xF0, 0xC8, 0xA0, 255}));
    const Rgba handle = brush.at(13, 14), band = brush.at(16, 12), bristles = brush.at(18, 10),
               tip = brush.at(21, 8);
    EXPECT_TRUE(handle.a && handle.r > handle.g && handle.g > handle.b && handle.r < 180);
    EXPECT_TRUE(band.a && std::abs(band.r - band.b) < 30 && band.g > 120)
        << int(band.r) << "," << int(band.g) << "," << int(band.b);
    EXPECT_TRUE(bristles.a && bristles.r > 200 && bristles.g > 180 && bristles.b < 170)
        << int(bristles.r) << "," << int(bristles.g) << "," << int(bristles.b);
    EXPECT_TRUE(tip.r > 150 && tip.g < 80) << int(tip.r) << "," << int(tip.g);
    EXPECT_EQ(brush.at(2, 5).a, 0);
    // A hull (x 0..23, y 4..19): its bow at the left curves from the rail down to the keel, its
    // stern at the right stands up to the top, its side has a porthole of dark glass.
    const Image hull = part(14);
    EXPECT_EQ(hull.at(1, 18).a, 0);
    EXPECT_NE(hull.at(12, 18).a, 0);
    EXPECT_NE(hull.at(22, 4).a, 0);
    EXPECT_EQ(hull.at(12, 4).a, 0);
    const Rgba glass = hull.at(7, 11);
    EXPECT_TRUE(glass.a && glass.r < 60 && glass.g < 60) << int(glass.r) << "," << int(glass.g);
    // A gown (x 0..23, y 4..19): half as wide at its waist on top as at its hem, which falls in
    // scallops, their points reaching the bottom and clear between them.
    const Image gown = part(15);
    EXPECT_EQ(gown.at(2, 4).a, 0);
    EXPECT_NE(gown.at(12, 4).a, 0);
    EXPECT_NE(gown.at(2, 16).a, 0);
    EXPECT_NE(gown.at(3, 19).a, 0);
    EXPECT_EQ(gown.at(12, 19).a, 0);
    // A lone eye is white at its back and dark at its front, where its pupil looks.
    const Image eye = part(4);
    int dark_front = 0, dark_back = 0;
    for (int y = 6; y < 18; ++y)
        for (int x = 6; x < 18; ++x) {
            const Rgba c = eye.at(x, y);
            if (c.a && c.r < 60 && c.g < 60 && c.b < 60) (x >= 12 ? dark_front : dark_back) += 1;
        }
    EXPECT_GE(dark_front, 6);
    EXPECT_GT(dark_front, 2 * dark_back);
    EXPECT_GT(eye.at(7, 12).r, 200);
}

// A part too dark for its dark outline to show, marked "/pale", is edged in a pale light of its
// own colour; a light part so marked keeps its dark outline, and so does a dark part unmarked. A
// part marked "/cloth" has no edge at all: its rim is its own colour.
TEST_F(PartLooks, ADarkPartMarkedPaleIsEdgedInALight) {
    const SpriteInfo sheet = add_sheet();
    write("sheet\tsheet\t0\t0\tellipse\t16\t16\t0\t0\t#2A1038/pale\tbody\n"
          "sheet\tsheet\t1\t1\tellipse\t16\t16\t0\t0\t#2A1038\tbody\n"
          "sheet\tsheet\t2\t2\tellipse\t16\t16\t0\t0\t#C8A0E0/pale\tbody\n"
          "sheet\tsheet\t3\t3\tellipse\t16\t16\t0\t0\t#2A1038/cloth\tbody\n");
    std::string error;
    ASSERT_TRUE(load_part_looks(path(), error)) << error;
    auto luma = [](Rgba c) { return (c.r * 3 + c.g * 6 + c.b) / 10; };
    // The lightest pixel of the rim (the row through the middle, from the left edge in) and the
    // middle pixel.
    auto edge_and_middle = [&](int sub) {
        const Image img = test::in_frame(make_placeholder(sheet, ArtKind::PartSheet, sub), 24, 24);
        int x = 0;
        while (x < 24 && !img.at(x, 12).a)
            ++x;
        return std::pair{luma(img.at(x, 12)), luma(img.at(12, 12))};
    };
    const auto [pale_edge, pale_middle] = edge_and_middle(0);
    EXPECT_GT(pale_edge, 140) << "a pale light round the dark part";
    EXPECT_LT(pale_middle, 40) << "the part itself as dark as it is";
    EXPECT_LT(edge_and_middle(1).first, 40) << "unmarked: its dark outline";
    const auto [light_edge, light_middle] = edge_and_middle(2);
    EXPECT_LT(light_edge, light_middle) << "a light part keeps its dark outline";
    const auto [cloth_edge, cloth_middle] = edge_and_middle(3);
    EXPECT_EQ(cloth_edge, cloth_middle) << "cloth: no edge";
}

// A part of a negative width is the part facing left: painted as given and turned about the
// middle of its own box, so that it stays where its offset puts it and its eyes look left.
TEST_F(PartLooks, APartOfANegativeWidthFacesLeftInItsOwnBox) {
    const SpriteInfo sheet = add_sheet();
    write("sheet\tsheet\t0\t0\tellipse\t-16\t16\t-4\t-4\t#F2C79B\teyes\n"
          "sheet\tsheet\t1\t1\tellipse\t16\t16\t-4\t-4\t#F2C79B\teyes\n");
    std::string error;
    ASSERT_TRUE(load_part_looks(path(), error)) << error;
    const Image left = test::in_frame(make_placeholder(sheet, ArtKind::PartSheet, 0), 24, 24);
    const Image right = test::in_frame(make_placeholder(sheet, ArtKind::PartSheet, 1), 24, 24);
    int outside = 0, eyes_front = 0, eyes_back = 0, unmatched = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const Rgba c = left.at(x, y);
            if (c.a && (x > 15 || y > 15)) ++outside;
            if (c.a && c.r > 240 && c.g > 240 && c.b > 240) (x < 8 ? eyes_front : eyes_back) += 1;
            if (x < 16 && c != right.at(15 - x, y)) ++unmatched;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GE(eyes_front, 4);
    EXPECT_GT(eyes_front, eyes_back);
    EXPECT_EQ(unmatched, 0) << "the part facing right, turned";
}

// A nougat bar (x 2..21, y 2..45): a coat of chocolate on its top, pieces of nut in the light
// nougat, its lower part dipped in chocolate, and its face, the white of its eyes, in the upper
// half of the nougat above the dip.
TEST_F(PartLooks, ANougatBarIsDippedInChocolateWithNutsInItAndItsFaceAbove) {
    SpriteInfo sheet;
    sheet.number = kSheetNumber;
    sheet.name = "sheet";
    sheet.width = 24;
    sheet.height = 48;
    sheet.xorig = 12;
    sheet.yorig = 24;
    sheet.frames = 1;
    sprite_add(sheet);
    write("sheet\tsheet\t0\t0\tnougat\t20\t44\t0\t0\t#E8DCC0\teyes\n");
    std::string error;
    ASSERT_TRUE(load_part_looks(path(), error)) << error;
    const Image bar = test::in_frame(make_placeholder(sheet, ArtKind::PartSheet, 0), 24, 48);
    const Rgba chocolate{92, 50, 26, 255}, nougat{0xE8, 0xDC, 0xC0, 255};
    const int dip = 2 + 44 * 64 / 100; // the dip's edge waves a pixel or two about this row
    int white = 0, low_white = 0, nuts = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 24; ++x) {
            const Rgba c = bar.at(x, y);
            const bool eye = c.a && c.r > 240 && c.g > 240 && c.b > 240;
            white += eye;
            low_white += eye && y >= 2 + (dip - 2) / 2;
            nuts += y < dip && (c == Rgba{134, 172, 82, 255} || c == Rgba{198, 146, 92, 255});
        }
    EXPECT_GE(white, 8);
    EXPECT_EQ(low_white, 0);
    EXPECT_GE(nuts, 10);
    EXPECT_EQ(bar.at(12, 3), chocolate); // the coat
    EXPECT_EQ(bar.at(8, 20), nougat);
    for (int y = dip + 3; y < 45; ++y)
        EXPECT_EQ(bar.at(12, y), chocolate) << "row " << y;
}

// The pieces of a figure's outfit: a torso in its shirt, the same seen from above and below, from
// before and behind, its rim darker than its middle, a shoe's dark sole under its upper with its
// toe to the front (right), raised or lowered as it is turned, and a glove's cuff at the back of
// its mitten, darker than the mitten.
TEST_F(PartLooks, OutfitPartsShowTheirPieces) {
    const SpriteInfo sheet = add_sheet();
    write("sheet\tsheet\t0\t0\ttorso\t12\t20\t0\t0\t#DC2A93\tbody\n"
          "sheet\tsheet\t1\t1\tshoe\t16\t8\t0\t0\t#5A3A22\tfoot\n"
          "sheet\tsheet\t2\t2\ttoeup\t16\t12\t0\t0\t#5A3A22\tfoot\n"
          "sheet\tsheet\t3\t3\theelup\t16\t12\t0\t0\t#5A3A22\tfoot\n"
          "sheet\tsheet\t4\t4\tglove\t12\t12\t0\t0\t#FAFAFA\thand\n");
    std::string error;
    ASSERT_TRUE(load_part_looks(path(), error)) << error;
    auto part = [&sheet](int sub) {
        return test::in_frame(make_placeholder(sheet, ArtKind::PartSheet, sub), 24, 24);
    };
    const Image torso = part(0); // x 6..17, y 2..21
    const Rgba shirt{0xDC, 0x2A, 0x93, 255};
    EXPECT_EQ(torso.at(12, 12), shirt);
    EXPECT_NE(torso.at(12, 3), shirt); // the rim
    EXPECT_TRUE(torso.at(12, 3).a);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            EXPECT_EQ(torso.at(x, y), torso.at(x, 23 - y)) << x << ", " << y;
            EXPECT_EQ(torso.at(x, y), torso.at(23 - x, y)) << x << ", " << y;
        }
    // Where each shoe reaches highest, and whether its sole (darker than the upper) is under it.
    const Rgba upper{0x5A, 0x3A, 0x22, 255};
    // The lowest row the shoe reaches under the back (x 4..11) or the front (x 12..19) of its box.
    auto bottom = [](const Image& img, bool front) {
        for (int y = 23; y >= 0; --y)
            for (int x = front ? 12 : 4; x < (front ? 20 : 12); ++x)
                if (img.at(x, y).a) return y;
        return -1;
    };
    const Image shoe = part(1), toe_up = part(2), heel_up = part(3);
    int sole = 0, uppers_low = 0;
    for (int x = 4; x < 20; ++x)
        for (int y = 14; y < 16; ++y) {
            const Rgba c = shoe.at(x, y);
            sole += c.a && c.r < upper.r;
            uppers_low += c == upper;
        }
    EXPECT_GE(sole, 12);
    EXPECT_EQ(uppers_low, 0);
    EXPECT_EQ(bottom(shoe, false), bottom(shoe, true));           // a flat sole ...
    EXPECT_GT(bottom(toe_up, false), bottom(toe_up, true) + 2);   // ... its toe raised ...
    EXPECT_GT(bottom(heel_up, true), bottom(heel_up, false) + 2); // ... or its heel
    const Image glove = part(4);                                  // x 6..17, y 6..17
    const Rgba cuff = glove.at(7, 13), mitten = glove.at(14, 13);
    EXPECT_EQ(mitten, (Rgba{0xFA, 0xFA, 0xFA, 255}));
    EXPECT_TRUE(cuff.a && cuff.r < mitten.r);
}

// The hero's head shows his face: his eyes, a rosy cheek behind them and a small mouth under
// them, on his skin, under his spiky hair, which is in the row's second colour, brown without one
// (his hair goes with his head, so his sheets' hair parts are coloured none: clear).
TEST_F(PartLooks, TheHerosHeadShowsHisFaceUnderHisHair) {
    const SpriteInfo sheet = add_sheet();
    write("sheet\tsheet\t0\t0\tellipse\t18\t17\t0\t3\t#5E4C6E/#120A18\thero\n"
          "sheet\tsheet\t1\t1\tellipse\t18\t17\t0\t3\t#F2C79B\thero\n"
          "sheet\tsheet\t2\t2\tspikyhair\t20\t12\t0\t0\tnone\t-\n");
    std::string error;
    ASSERT_TRUE(load_part_looks(path(), error)) << error;
    const Rgba skin{0x5E, 0x4C, 0x6E, 255}, hair{0x12, 0x0A, 0x18, 255}, brown{90, 58, 30, 255},
        mouth{120, 44, 52, 255};
    // The pixels of `c` in the rows from y0 to y1 of the picture.
    auto count = [](const Image& img, auto is, int y0 = 0, int y1 = 24) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < img.width(); ++x)
                n += is(img.at(x, y));
        return n;
    };
    auto part = [&sheet](int sub) {
        return test::in_frame(make_placeholder(sheet, ArtKind::PartSheet, sub), 24, 24);
    };
    const Image dark = part(0), light = part(1); // the head's rows 7..23
    EXPECT_GE(count(
                  dark, [&](Rgba c) { return c == hair; }, 0, 12),
              25); // over the crown
    EXPECT_EQ(count(dark, [&](Rgba c) { return c == brown; }), 0);
    EXPECT_EQ(count(
                  dark, [&](Rgba c) { return c == hair; }, 16, 24),
              0); // not over the face
    EXPECT_GE(count(dark, [&](Rgba c) { return c == mouth; }), 2);
    // The cheek: rosier than the skin round it.
    EXPECT_GE(count(dark, [&](Rgba c) { return c.a && c.r > skin.r + 20 && c.g < skin.g; }), 2);
    EXPECT_GE(count(
                  light, [&](Rgba c) { return c == brown; }, 0, 12),
              25);
    EXPECT_EQ(count(part(2), [](Rgba c) { return c.a != 0; }), 0);
}

} // namespace
} // namespace kv
