// The placeholder looks of cut-out figures: a part's shape sits at its offset with its face (a
// claw split at its front, a tail in segments among the shapes) and bad rows are refused. (The
// game's own tables loading without a fault is checked by every test that loads the game.) A room
// makes an instance's pictures as it loads, but of a long animation of large frames only the one
// shown, all together once its start has run; the pictures of rooms left behind are freed down to a
// bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/same_image.h"
#include "common/temp_folder.h"
#include "engine/art/family_art.h"
#include "engine/art/sprite_art.h"
#include "engine/art/sprite_table.h"
#include "engine/drawing/draw.h"

namespace kv {
namespace {

constexpr const char* kHeader =
    "first\tlast\tsub_first\tsub_last\tshape\twidth\theight\tdx\tdy\tcolour\trole\tfeatures\n";

class PlaceholderLooks : public ::testing::Test {
  protected:
    void TearDown() override {
        std::string error;
        write("");
        load_part_looks(path(), error);
        load_family_looks(folder_.file("missing.tsv"), error);
        sprite_clear_all();
        sprite_art_clear();
        sprite_art_make_ahead(true);
        draw_reset();
    }
    std::string path() const { return folder_.file("parts.tsv"); }
    void write(const std::string& rows) const { std::ofstream(path()) << kHeader << rows; }
    test::TempFolder folder_;
};

// A sheet of 14 subimages of 24 x 24 pixels with its origin in the middle.
SpriteInfo add_sheet() {
    SpriteInfo sheet;
    sheet.number = 7;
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
TEST_F(PlaceholderLooks, EachBadRowIsRefusedAloneNamingItsLine) {
    add_sheet();
    SpriteInfo small;
    small.number = 8;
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
         "only the hero's head has a second colour"},
        {"a second colour on a shape of one",
         "sheet\tsheet\t0\t0\tshoe\t12\t6\t0\t0\t#5A3A22/#2F3F8F\tfoot",
         "only the hero's head has a second colour"},
        {"the hero's hair in a colour of its own",
         "sheet\tsheet\t0\t0\tellipse\t12\t12\t0\t0\t#5E4C6E/#120A18\thero", ""},
        {"no width", "sheet\tsheet\t0\t0\tellipse\t0\t16\t0\t0\t#2A2A2A\t-",
         "expected numbers, a shape"},
        {"facing left, a pixel past the left",
         "sheet\tsheet\t0\t0\tellipse\t-16\t16\t-5\t0\t#2A2A2A\t-",
         "the -16x16 shape centred -5, 0"},
        {"facing left, at the left", "sheet\tsheet\t0\t0\tellipse\t-16\t16\t-4\t0\t#2A2A2A\t-", ""},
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

TEST_F(PlaceholderLooks, PartSitsAtItsOffsetWithItsFace) {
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

// A nougat bar (x 2..21, y 2..45): a coat of chocolate on its top, pieces of nut in the light
// nougat, its lower part dipped in chocolate, and its face, the white of its eyes, in the upper
// half of the nougat above the dip.
// A part of a negative width is the part facing left: painted as given and turned about the
// middle of its own box, so that it stays where its offset puts it and its eyes look left.
TEST_F(PlaceholderLooks, APartOfANegativeWidthFacesLeftInItsOwnBox) {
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

TEST_F(PlaceholderLooks, ANougatBarIsDippedInChocolateWithNutsInItAndItsFaceAbove) {
    SpriteInfo sheet;
    sheet.number = 7;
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
TEST_F(PlaceholderLooks, OutfitPartsShowTheirPieces) {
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
TEST_F(PlaceholderLooks, TheHerosHeadShowsHisFaceUnderHisHair) {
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

// Every frame of a short or small sheet is made at once; of an animation over kMadeAtOnce pixels
// only the frame the index names (its whole part, modulo the frames; 0 when not finite), the
// others on their first use, as the same pictures.
TEST_F(PlaceholderLooks, ALongLargeAnimationHasOnlyItsShownFrameMadeAtOnce) {
    auto sheet = [](int number, const char* kind, int frames, int side) {
        SpriteInfo s;
        s.number = number;
        s.kind = kind;
        s.frames = frames;
        s.width = s.height = side;
        sprite_add(s);
    };
    sheet(20, "animation state", 8, 32);   // 8,192 pixels
    sheet(21, "animation state", 40, 128); // 655,360 pixels
    sheet(22, "animation state", 40, 128);
    sheet(23, "part sheet", 40, 128); // drawn many frames a step: never held back
    sheet(24, "animation state", 40, 128);
    sprite_art_make_shown(20, 5.5f);
    sprite_art_make_shown(21, 43.9f);
    sprite_art_make_shown(22, std::nanf(""));
    sprite_art_make_shown(23, 2);
    sprite_art_make_shown(24, -1);
    auto made = [](int spr, int frames) {
        std::string which;
        for (int sub = 0; sub < frames; ++sub)
            which += sprite_frame_made(spr, sub) ? '#' : '.';
        return which;
    };
    EXPECT_EQ(made(20, 8), "########");
    EXPECT_EQ(made(21, 40), "...#" + std::string(36, '.'));
    EXPECT_EQ(made(22, 40), "#" + std::string(39, '.'));
    EXPECT_EQ(made(23, 40), std::string(40, '#'));
    EXPECT_EQ(made(24, 40), std::string(39, '.') + "#");
    // A frame made later is the picture making them all at once gives.
    const Image later = *sprite_frame_image(21, 7);
    sprite_art_clear();
    sprite_art_make(21);
    EXPECT_EQ(made(21, 40), std::string(40, '#'));
    const Image& at_once = *sprite_frame_image(21, 7);
    ASSERT_EQ(later.width(), at_once.width());
    EXPECT_TRUE(
        std::equal(later.row(0), later.row(0) + later.width() * later.height(), at_once.row(0)));
}

namespace {

void add_sheet(int number, const char* kind, int frames, int side) {
    SpriteInfo s;
    s.number = number;
    s.kind = kind;
    s.frames = frames;
    s.width = s.height = side;
    sprite_add(s);
}

bool same_pixels(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.row(0), a.row(0) + a.width() * a.height(), b.row(0));
}

} // namespace

// What a room asks for while it is entered is only gathered, then made at once (on several
// threads: these hold far more pixels than it takes to start them), each picture the same bytes
// as made on its own; a draw in the meantime makes what it draws at once.
TEST_F(PlaceholderLooks, ARoomsPicturesAreMadeTogetherOnceItsStartHasRun) {
    add_sheet(30, "part sheet", 12, 96);
    add_sheet(31, "sprite", 3, 40);
    add_sheet(32, "animation state", 40, 128);
    sprite_art_room_begins();
    sprite_art_make(30);
    sprite_art_make_frame(31, 4); // subimage 1
    sprite_art_make_frame(31, 1); // asked twice, made once
    sprite_art_make_shown(32, 2.5f);
    EXPECT_FALSE(sprite_frame_made(30, 0));
    EXPECT_FALSE(sprite_frame_made(31, 1));
    sprite_frame_image(31, 2);
    EXPECT_TRUE(sprite_frame_made(31, 2));
    sprite_art_room_made();
    for (int sub = 0; sub < 12; ++sub)
        EXPECT_TRUE(sprite_frame_made(30, sub)) << sub;
    EXPECT_TRUE(sprite_frame_made(31, 1));
    EXPECT_FALSE(sprite_frame_made(31, 0));
    EXPECT_TRUE(sprite_frame_made(32, 2));
    EXPECT_FALSE(sprite_frame_made(32, 3));
    std::vector<Image> together;
    for (int sub = 0; sub < 12; ++sub)
        together.push_back(*sprite_frame_image(30, sub));
    together.push_back(*sprite_frame_image(32, 2));
    sprite_art_clear();
    for (int sub = 0; sub < 12; ++sub)
        EXPECT_TRUE(same_pixels(together[static_cast<size_t>(sub)], *sprite_frame_image(30, sub)))
            << sub;
    EXPECT_TRUE(same_pixels(together.back(), *sprite_frame_image(32, 2)));
}

// Pictures made aside while a room is entered are put in place when the room's pictures are
// made, beside those; outside an entry they are put in place at once.
TEST_F(PlaceholderLooks, PicturesMadeAsideArePutInPlaceWithTheRoomsPictures) {
    add_sheet(50, "sprite", 1, 64);
    add_sheet(51, "sprite", 1, 64);
    auto made = [](Rgba c) {
        return [c] {
            std::vector<std::vector<Image>> frames(1);
            frames[0].push_back(Image(64, 64, c));
            return frames;
        };
    };
    sprite_art_room_begins();
    sprite_art_make(50);
    sprite_art_make(51);
    sprite_art_make_aside({50}, made({9, 8, 7, 255}));
    EXPECT_FALSE(sprite_frame_made(50, 0));
    sprite_art_room_made();
    EXPECT_EQ(sprite_frame_image(50, 0)->at(10, 10), (Rgba{9, 8, 7, 255}));
    EXPECT_TRUE(sprite_frame_made(51, 0));
    sprite_art_make_aside({51}, made({1, 2, 3, 255}));
    EXPECT_EQ(sprite_frame_image(51, 0)->at(10, 10), (Rgba{1, 2, 3, 255}));
}

// Pictures asked for before an entry are made beside the steps and put in place by the next
// entry, the same bytes as made there; one made on use meanwhile keeps its place, a sprite whose
// table entry changed in between is made anew, and a picture made already is not asked again.
TEST_F(PlaceholderLooks, PicturesMadeBeforeAnEntryArePutInPlaceByIt) {
    add_sheet(30, "part sheet", 6, 96);
    add_sheet(31, "sprite", 3, 40);
    add_sheet(32, "sprite", 2, 40);
    std::vector<Image> expected;
    for (int sub = 0; sub < 6; ++sub)
        expected.push_back(*sprite_frame_image(30, sub));
    const Image shape = *sprite_frame_image(31, 1);
    sprite_art_clear();
    add_sheet(30, "part sheet", 6, 96);
    add_sheet(31, "sprite", 3, 40);
    add_sheet(32, "sprite", 2, 40);
    sprite_frame_image(32, 0);
    sprite_art_make_before_entry([] {
        sprite_art_make(30);
        sprite_art_make_frame(31, 4); // subimage 1
        sprite_art_make(32);
    });
    EXPECT_FALSE(sprite_frame_made(30, 0));
    const Image on_use = *sprite_frame_image(30, 2); // drawn meanwhile
    add_sheet(32, "sprite", 2, 48);                  // its pictures are now of another size
    sprite_art_room_begins();
    sprite_art_room_made();
    for (int sub = 0; sub < 6; ++sub) {
        ASSERT_TRUE(sprite_frame_made(30, sub)) << sub;
        EXPECT_TRUE(same_pixels(expected[static_cast<size_t>(sub)], *sprite_frame_image(30, sub)))
            << sub;
    }
    EXPECT_TRUE(same_pixels(on_use, *sprite_frame_image(30, 2)));
    EXPECT_TRUE(same_pixels(shape, *sprite_frame_image(31, 1)));
    EXPECT_FALSE(sprite_frame_made(31, 0));
    EXPECT_FALSE(sprite_frame_made(32, 1));
    EXPECT_EQ(sprite_frame_image(32, 1)->width(), 48);
}

// The made pictures of sprites a room has not used are freed, those used least lately first,
// down to the bound; the room's own and pictures set from outside stay. A freed picture is made
// again, the same, on its next use.
TEST_F(PlaceholderLooks, PicturesOfRoomsLeftBehindAreFreedLeastLatelyUsedFirst) {
    constexpr size_t kSheet = 64 * 64 * 4; // the bytes of each sheet's one frame
    for (int spr : {40, 41, 42, 43})
        add_sheet(spr, "sprite", 1, 64);
    sprite_set_frame_images(43, {Image(64, 64, {1, 2, 3, 255})});
    auto room_using = [](int spr) {
        sprite_art_room_begins();
        sprite_art_make(spr);
        sprite_art_room_made();
    };
    room_using(40);
    const Image first = *sprite_frame_image(40, 0);
    sprite_frame_image(43, 0);
    room_using(41);
    room_using(42);
    EXPECT_EQ(sprite_art_bytes().all, 3 * kSheet);
    EXPECT_EQ(sprite_art_bytes().left_behind, 2 * kSheet);
    sprite_art_keep_within(2 * kSheet);
    EXPECT_TRUE(sprite_frame_made(40, 0));
    sprite_art_keep_within(kSheet);
    EXPECT_FALSE(sprite_frame_made(40, 0));
    EXPECT_TRUE(sprite_frame_made(41, 0));
    sprite_art_keep_within(0);
    EXPECT_FALSE(sprite_frame_made(41, 0));
    EXPECT_TRUE(sprite_frame_made(42, 0));
    EXPECT_TRUE(sprite_frame_made(43, 0));
    EXPECT_EQ(sprite_frame_image(43, 0)->at(0, 0), (Rgba{1, 2, 3, 255}));
    EXPECT_TRUE(same_pixels(first, *sprite_frame_image(40, 0)));
}

// A draw wholly off the frame makes no picture but counts as a use of the sprite in its room, as
// a draw that is seen does. Every draw that reaches the frame, if only by a column or a row, at
// any turn and scale, puts the pixels that the same picture set from outside puts.
TEST_F(PlaceholderLooks, ADrawOffTheFrameMakesNoPictureButIsAUse) {
    SpriteInfo s;
    s.kind = "sprite";
    s.frames = 1;
    s.width = 12;
    s.height = 7;
    s.xorig = 3;
    s.yorig = 5;
    for (int spr : {60, 61, 62}) {
        s.number = spr;
        sprite_add(s);
    }
    constexpr size_t kBytes = 12 * 7 * 4;
    sprite_art_room_begins();
    sprite_art_make(60);
    sprite_art_room_made();
    sprite_art_room_begins();
    sprite_art_room_made();
    EXPECT_EQ(sprite_art_bytes().left_behind, kBytes);
    draw_frame_begin(100, 50, 24, 16);
    draw_sprite(60, 0, 89, 60);  // its right edge two pixels left of the frame
    draw_sprite(61, 0, 110, 71); // its top edge on the frame's bottom edge
    EXPECT_EQ(sprite_art_bytes().left_behind, 0u);
    EXPECT_EQ(sprite_art_bytes().all, kBytes);
    EXPECT_FALSE(sprite_frame_made(61, 0));
    draw_sprite(61, 0, 110, 70.5f); // its top edge halfway down the frame's last row
    EXPECT_TRUE(sprite_frame_made(61, 0));

    sprite_set_frame_images(62, {*sprite_frame_image(60, 0)});
    const float turns[] = {0, 90, 33, 180, 300},
                scales[][2] = {{1, 1}, {-1, 1}, {2, 0.5f}, {-0.5f, -2}};
    int seen = 0, unseen = 0;
    for (float turn : turns)
        for (const auto& scale : scales)
            for (float x = 70; x < 154; x += 2.25f)
                for (float y = 20; y < 96; y += 2.25f) {
                    draw_frame_begin(100, 50, 24, 16);
                    draw_sprite_ext(60, 0, x, y, scale[0], scale[1], turn, 0xFFFFFF, 1);
                    const Image from_table = application_surface_image();
                    draw_frame_begin(100, 50, 24, 16);
                    draw_sprite_ext(62, 0, x, y, scale[0], scale[1], turn, 0xFFFFFF, 1);
                    const Image& set = application_surface_image();
                    ASSERT_TRUE(same_pixels(from_table, set))
                        << "at " << x << "," << y << " turned " << turn;
                    ++(same_pixels(set, Image(24, 16, {0, 0, 0, 255})) ? unseen : seen);
                }
    EXPECT_GT(seen, 1000);
    EXPECT_GT(unseen, 1000);
}

// A run that shows nothing makes no picture ahead, and a draw onto frames without pixels needs
// none; a picture asked for is still made, and a frame with pixels has its draws make theirs.
TEST_F(PlaceholderLooks, ARunThatShowsNothingMakesOnlyThePicturesAskedFor) {
    add_sheet(33, "sprite", 2, 40);
    sprite_art_make_ahead(false);
    sprite_art_room_begins();
    sprite_art_make(33);
    sprite_art_make_shown(33, 1);
    sprite_art_room_made();
    sprite_art_make_frame(33, 1);
    draw_reset();
    draw_frames_without_pixels();
    draw_sprite(33, 0, 10, 10);
    EXPECT_FALSE(sprite_frame_made(33, 0));
    EXPECT_FALSE(sprite_frame_made(33, 1));
    EXPECT_TRUE(application_surface_image().empty());
    ASSERT_NE(sprite_frame_image(33, 1), nullptr);
    EXPECT_TRUE(sprite_frame_made(33, 1));
    draw_frame_begin(0, 0, 64, 64);
    draw_sprite(33, 0, 10, 10);
    EXPECT_TRUE(sprite_frame_made(33, 0));
    EXPECT_EQ(application_surface_image().width(), 64);
}

} // namespace
} // namespace kv
