// The story pictures the game paints as scenes: the intro's and the credits' pictures fill the
// screen, each its own, and the mask they open through covers the whole screen once grown, so
// that nothing of the room behind shows through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <vector>

#include "common/same_image.h"
#include "common/temp_folder.h"
#include "engine/art/scene_art.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"
#include "ids/sprites.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

class StoryScenes : public ::testing::Test {
  protected:
    void SetUp() override { test::ensure_game(); }
    Image picture(int spr, int sub) const {
        const SpriteInfo* info = sprite_find(spr);
        EXPECT_NE(info, nullptr) << spr;
        return info ? make_placeholder(*info, sprite_art_kind(spr), sub) : Image();
    }
};

// The intro's nine pictures and the credits' eight.
TEST_F(StoryScenes, TheStoryPicturesFillTheScreenEachItsOwn) {
    std::set<std::vector<uint8_t>> seen;
    for (int n = 0; n < 17; ++n) {
        const int spr = n < 9 ? 1255 : 1173, sub = n < 9 ? n : n - 9;
        const Image img = picture(spr, sub);
        std::vector<uint8_t> bytes;
        int clear = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const Rgba p = img.at(x, y);
                clear += p.a != 255;
                bytes.insert(bytes.end(), {p.r, p.g, p.b});
            }
        EXPECT_EQ(clear, 0) << spr << " picture " << sub;
        EXPECT_TRUE(seen.insert(bytes).second) << spr << " picture " << sub << " repeats another";
    }
}

// The credits' pictures come in the order of the story's end: the Glimmets freed, their tree in
// bloom, the friends together, the villain beaten, the feast, the bow, the sunset and good night.
// Each is the picture that a table naming its scene for it paints.
TEST_F(StoryScenes, TheCreditsPicturesComeInTheOrderOfTheStorysEnd) {
    const char* const order[] = {"freed", "blooming", "together", "villain_beaten",
                                 "feast", "bow",      "sunset",   "good_night"};
    std::vector<Image> shown;
    for (int sub = 0; sub < 8; ++sub)
        shown.push_back(picture(1173, sub));
    const test::TempFolder folder("kavlin_scenes_");
    {
        std::ofstream table(folder.file("scenes.tsv"));
        table << "sprite\tsub_first\tsub_last\tscene\n";
        for (int sub = 0; sub < 8; ++sub)
            table << "1173\t" << sub << "\t" << sub << "\t" << order[sub] << "\n";
    }
    struct GameScenesBack { // the game's table again for the tests after this one
        ~GameScenesBack() {
            std::string error;
            EXPECT_TRUE(load_scene_looks(KAVLIN_DATA_DIR "/art/scene_looks.tsv", error)) << error;
        }
    } back;
    std::string error;
    ASSERT_TRUE(load_scene_looks(folder.file("scenes.tsv"), error)) << error;
    for (int sub = 0; sub < 8; ++sub)
        EXPECT_TRUE(test::same_image(shown[sub], picture(1173, sub))) << sub << " " << order[sub];
}

// The magician of the intro's show is drawn part by part from his sheet: every part its
// animations draw must be painted, or a piece of him goes missing mid-show.
TEST_F(StoryScenes, EveryPartOfTheIntroMagicianIsPainted) {
    const SpriteInfo* info = sprite_find(spr_intromagician1_parts);
    ASSERT_NE(info, nullptr);
    for (int sub = 0; sub < info->frames; ++sub) {
        const Image part = picture(spr_intromagician1_parts, sub);
        int shown = 0;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                shown += part.at(x, y).a > 0;
        EXPECT_GT(shown, 20) << "part " << sub;
    }
}

// His arms are arms: a sleeve raised across its wide box (32 to 41) is as thick as his plain
// sleeve (0), not a rod thicker than his head. A stroke's thickness is taken as its painted
// pixels over the diagonal of what it covers.
TEST_F(StoryScenes, TheIntroMagiciansRaisedSleevesAreAsThickAsHisOthers) {
    auto thickness = [&](int sub) {
        const Image part = picture(spr_intromagician1_parts, sub);
        int painted = 0, left = part.width(), right = -1, top = part.height(), bottom = -1;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                if (part.at(x, y).a) {
                    ++painted;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        return painted / std::max(1.0, std::hypot(right - left + 1, bottom - top + 1));
    };
    const double plain = thickness(0);
    ASSERT_GT(plain, 6);
    for (int sub = 32; sub <= 41; ++sub)
        EXPECT_LE(thickness(sub), plain * 1.25) << "sleeve " << sub;
}

// The show composes its pictures on a surface of 1920 x 1080 and lays the mask, sprite mask_intro,
// at the picture's centre (960, 540) grown 16 times: every surface pixel of the screen must then
// lie inside it, or the magician's room shows through the pictures.
TEST_F(StoryScenes, TheRevealMaskGrownCoversTheWholeScreen) {
    const Image mask = picture(1256, 0);
    const SpriteInfo* info = sprite_find(1256);
    ASSERT_NE(info, nullptr);
    int open = 0;
    for (int sy = 0; sy < 1080; sy += 8)
        for (int sx = 0; sx < 1920; sx += 8) {
            const int mx = info->xorig + static_cast<int>(std::floor((sx - 960) / 16.0)),
                      my = info->yorig + static_cast<int>(std::floor((sy - 540) / 16.0));
            open += !mask.contains(mx, my) || mask.at(mx, my).a != 255;
        }
    EXPECT_EQ(open, 0);
    EXPECT_EQ(mask.at(0, info->yorig).a, 0) << "a star, not a square";
}

// The intro's magician: each of his arms' parts, raised or held out, ends in his hand coming out
// of its sleeve, and his shoes are slippers low in their boxes, no dark blot filling them.
TEST_F(StoryScenes, TheIntroMagiciansArmsEndInHandsAndHisShoesAreSlippers) {
    auto skin = [](Rgba c) {
        return c.a == 255 && c.r > 220 && c.g > 170 && c.g < 220 && c.b < 180;
    };
    // Out at the end away from his shoulder: the right one of the arms held out to the right,
    // the left one of those held out to the left and of those raised up to the left.
    for (int sub : {0, 1, 2, 3, 4, 5, 6, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43}) {
        const Image arm = picture(spr_intromagician1_parts, sub);
        int hand = 0, painted = 0;
        double hand_x = 0, arm_x = 0;
        for (int y = 0; y < arm.height(); ++y)
            for (int x = 0; x < arm.width(); ++x) {
                if (!arm.at(x, y).a) continue;
                ++painted, arm_x += x;
                if (skin(arm.at(x, y))) ++hand, hand_x += x;
            }
        EXPECT_GE(hand, 20) << "arm part " << sub << " has no hand";
        if (hand == 0) continue;
        const bool right = sub <= 6;
        EXPECT_EQ(hand_x / hand > arm_x / painted, right)
            << "arm part " << sub << "'s hand is at his shoulder";
    }
    for (int sub : {7, 8}) { // their boxes 52 by 22, which a blot of an ellipse all but fills
        const Image shoe = picture(spr_intromagician1_parts, sub);
        int painted = 0;
        for (int y = 0; y < shoe.height(); ++y)
            for (int x = 0; x < shoe.width(); ++x)
                painted += shoe.at(x, y).a != 0;
        EXPECT_GT(painted, 0);
        EXPECT_LE(painted * 3, 52 * 22 * 2) << "shoe " << sub << " fills its box: " << painted;
    }
}

// The title menu's inner pages keep their words on a dark enough sky: behind the rows of the
// page's title, its entries and the modes' help, the back picture under the turning light at its
// brightest stays far darker than the white words and the help's colours, but for the few stars.
TEST_F(StoryScenes, TheMenusWordsStandOnADarkSky) {
    const Image back = picture(spr_backdrop, 1), rays = picture(spr_other_rays, 0);
    int brightest_ray = 0;
    for (int y = 0; y < rays.height(); ++y)
        for (int x = 0; x < rays.width(); ++x)
            brightest_ray = std::max<int>(brightest_ray, rays.at(x, y).a);
    // The page is drawn 80 pixels left of the room; its words stand from x 32 to 288, y 0 to 180.
    std::vector<double> lumas;
    for (int y = 0; y < 180; ++y)
        for (int x = 80 + 32; x < 80 + 288; ++x) {
            const Rgba p = back.at(x, y);
            const double l = (p.r * 3 + p.g * 6 + p.b) / 10.0;
            lumas.push_back(l + brightest_ray / 255.0 * (255 - l));
        }
    std::sort(lumas.begin(), lumas.end());
    EXPECT_LE(lumas[lumas.size() * 98 / 100], 130)
        << "the sky behind the menu's words is too light for them";
}

} // namespace
} // namespace kv
