// The part shapes and roles a program registers: the part looks' reader takes them by name and
// the painter paints with them; a name registered twice, a runtime shape's among them, stops the
// program at its registration, and so does code that asks for a role nothing registered.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/temp_folder.h"
#include "engine/art/part_art.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"

namespace kv {
namespace {

constexpr Rgba kStripe{1, 2, 3, 255}, kMark{4, 5, 6, 255};

bool in_half(double, double, double u, double, int, int) {
    return u < 0; // the frame's left half
}
// The shape's top row in its own colour.
void paint_stripe(Image& img, int x0, int y0, int w, int, Rgba, double) {
    for (int x = x0; x < x0 + w; ++x)
        if (img.at(x, y0).a) img.at(x, y0) = kStripe;
}
// A mark at the middle of the part's face.
void paint_mark(Image& part, PaintBox face, const PartPlace&) {
    part.at(static_cast<int>(face.x + face.w / 4), static_cast<int>(face.y + face.h / 2)) = kMark;
}

constexpr PartShape kShapes[] = {{"half", art::shape_cells<in_half>, paint_stripe}};
constexpr PartRole kRoles[] = {{"marked", kRoleOwnPicture, nullptr, paint_mark}};
const PartShapeRegistration kShapeRegistration(kShapes);
const PartRoleRegistration kRoleRegistration(kRoles);

class PartRegistration : public ::testing::Test {
  protected:
    void TearDown() override {
        std::string error;
        std::ofstream(path()) << kHeader;
        read_part_looks(path(), error);
        sprite_clear_all();
    }
    std::string path() const { return folder_.file("parts.tsv"); }
    static constexpr const char* kHeader =
        "first\tlast\tsub_first\tsub_last\tshape\twidth\theight\tdx\tdy\tcolour\trole\tfeatures\n";
    test::TempFolder folder_;
};

TEST_F(PartRegistration, TheReaderTakesARegisteredShapeAndRoleAndPaintsWithThem) {
    SpriteInfo sheet;
    sheet.number = 3;
    sheet.name = "sheet";
    sheet.width = sheet.height = 16;
    sheet.xorig = sheet.yorig = 8;
    sheet.frames = 1;
    sprite_add(sheet);
    std::ofstream(path()) << kHeader << "sheet\tsheet\t0\t0\thalf\t16\t16\t0\t0\t#808080\tmarked\n";
    std::string error;
    ASSERT_TRUE(read_part_looks(path(), error)) << error;
    Image img(16, 16);
    ASSERT_TRUE(paint_part_look(img, sheet, 0));
    EXPECT_EQ(img.at(4, 8), kMark);   // the role's painter, on the part's own picture
    EXPECT_EQ(img.at(3, 0), kStripe); // the shape's pieces
    EXPECT_EQ(img.at(12, 8).a, 0);    // outside the shape
    EXPECT_EQ(img.at(5, 5), (Rgba{128, 128, 128, 255}));
}

TEST_F(PartRegistration, AnUnknownNameIsAnErrorOfTheRowNamingTheRegisteredOnes) {
    SpriteInfo sheet;
    sheet.number = 3;
    sheet.name = "sheet";
    sheet.width = sheet.height = 16;
    sprite_add(sheet);
    std::ofstream(path()) << kHeader << "sheet\tsheet\t0\t0\tblob\t8\t8\t0\t0\t#808080\tmarked\n";
    std::string error;
    EXPECT_FALSE(read_part_looks(path(), error));
    EXPECT_NE(error.find(":2: expected numbers, a shape (ellipse, box,"), std::string::npos);
    EXPECT_NE(error.find(", half), "), std::string::npos) << error;
    EXPECT_NE(error.find("a role (-, marked)"), std::string::npos) << error;
}

TEST(PartRegistrationDeathTest, ANameRegisteredTwiceStopsTheProgram) {
    static constexpr PartShape again[] = {{"half", art::shape_cells<in_half>}};
    static constexpr PartShape plain[] = {{"ellipse", art::shape_cells<in_half>}};
    static constexpr PartRole role[] = {{"marked"}};
    EXPECT_DEATH(PartShapeRegistration{again}, "PartShapeRegistration of half given twice");
    EXPECT_DEATH(PartShapeRegistration{plain}, "PartShapeRegistration of ellipse given twice");
    EXPECT_DEATH(PartRoleRegistration{role}, "PartRoleRegistration of marked given twice");
}

TEST(PartRegistrationDeathTest, ARoleAskedForThatNothingRegisteredStopsTheProgram) {
    EXPECT_EQ(part_role("marked").on_part, paint_mark);
    EXPECT_DEATH(part_role("nobody"),
                 "PartRoleRegistration of nobody used, but nothing linked in gives it");
}

} // namespace
} // namespace kv
