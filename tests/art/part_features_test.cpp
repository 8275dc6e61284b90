// The features the parts of a cut-out figure wear, as the game registers them: wings spread out
// of their part as far as its subimage lets them, where a tail keeps close to the part.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

#include "common/temp_folder.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"
#include "ids/sprites.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

class PartFeatures : public ::testing::Test {
  protected:
    void SetUp() override { test::ensure_game(); }
    void TearDown() override {
        std::string error;
        load_part_looks(KAVLIN_DATA_DIR "/art/part_looks.tsv", error); // the game's again
    }
    test::TempFolder folder_;
};

// A body 12 pixels wide (x 22 to 33) in the middle of a 56-pixel subimage of a part sheet: its
// wings reach out to the subimage's sides; its tail stands within 30% of the body's width of it.
TEST_F(PartFeatures, WingsSpreadAcrossTheSubimageAndATailKeepsClose) {
    const SpriteInfo* sheet = sprite_find(spr_pestmama_parts);
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->width, 56);
    for (const auto& [features, spreads] : {std::pair{"wings", true}, std::pair{"tail", false}}) {
        SCOPED_TRACE(features);
        const std::string path = folder_.file("parts.tsv");
        std::ofstream(path) << "first\tlast\tsub_first\tsub_last\tshape\twidth\theight\tdx\tdy\t"
                               "colour\trole\tfeatures\n"
                            << "spr_pestmama_parts\tspr_pestmama_parts\t0\t0\tellipse\t12\t16\t0\t0"
                               "\t#C04040\tbody\t"
                            << features << "\n";
        std::string error;
        ASSERT_TRUE(load_part_looks(path, error)) << error;
        const Image cut = make_placeholder(*sheet, ArtKind::PartSheet, 0); // cut to what it shows
        const int left = cut.left(), right = cut.left() + cut.width() - 1;
        if (spreads) {
            EXPECT_LE(left, 3);
            EXPECT_GE(right, 52);
        } else {
            EXPECT_GE(left, 18);
            EXPECT_LE(right, 37);
        }
    }
}

} // namespace
} // namespace kv
