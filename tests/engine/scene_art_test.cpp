// The scenes' table refuses bad rows and paints the registered scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/temp_folder.h"
#include "engine/art/scene_art.h"
#include "engine/art/sprite_art.h"
#include "engine/art/sprite_table.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

// The runtime's tests paint no scene of the game's: two of their own stand in.
void paint_lit(Image& img, int sub, int frames) {
    // This single opaque pixel is the painter's whole mark; the test reads its alpha back to tell
    // that the painter ran.
    img.at(0, 0) = {255, 255, 255, 255};
}
// Built during static initialisation, so both names are known before a test loads a table that
// uses them.
const SceneRegistration kTestScenes[] = {{"lit", paint_lit}, {"unlit", paint_lit}};

// Loads the game's sprite table before each test, as the scene rows refer to sprites by number,
// and clears sprites and art afterwards so that later tests in the process do not meet them.
class SceneArt : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(load_sprite_table(KAVLIN_DATA_DIR "/sprites.tsv", error)) << error;
    }
    void TearDown() override {
        sprite_clear_all();
        sprite_art_clear();
    }
    test::TempFolder folder_;
};

TEST_F(SceneArt, BadRowsAreRefusedWithTheirLineAndTheGoodOnesPainted) {
    const std::string path = folder_.file("scenes.tsv");
    std::ofstream(path) << "sprite\tsub_first\tsub_last\tscene\n"
                           "1255\t0\t0\tlit\n"
                           "1255\t1\t1\tno_such_scene\n"
                           "1255\t3\t2\tunlit\n";
    std::string error;
    EXPECT_FALSE(load_scene_looks(path, error));
    for (int line : {3, 4})
        EXPECT_NE(error.find("scenes.tsv:" + std::to_string(line) + ":"), std::string::npos)
            << error;
    EXPECT_NE(error.find("(lit, unlit)"), std::string::npos) << error; // the scenes it knows
    const SpriteInfo* info = sprite_find(1255);
    ASSERT_NE(info, nullptr);
    Image img(info->width, info->height);
    // Picture 0 comes from the good row, which takes effect although the load returned false.
    EXPECT_TRUE(paint_scene_picture(img, *info, 0));
    EXPECT_EQ(img.at(0, 0).a, 255); // by the scene's painter
    // Pictures 1 and 3 were named only in refused rows, so nothing paints them.
    EXPECT_FALSE(paint_scene_picture(img, *info, 1));
    EXPECT_FALSE(paint_scene_picture(img, *info, 3));
    load_scene_looks(folder_.file("missing.tsv"), error);
}

} // namespace
} // namespace kv
