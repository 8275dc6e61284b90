// The hero's skins, measured on the hero as play draws him in each: standing still, composed
// from his skin's sheet as his idle draws it, no two skins look alike, in play or in the shop's
// bust of him, and a skin whose name names a colour wears it as its main colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "animation/anim_data.h"
#include "common/colours.h"
#include "common/temp_folder.h"
#include "core/tables.h"
#include "engine/art/paint.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "frontend/pause.h"
#include "game/game_world.h"
#include "ids/rooms.h"
#include "ids/sprites.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

// How far apart two pixels look, a clear one all apart from an opaque one.
double apart(Rgba a, Rgba b) {
    if (!a.a || !b.a) return a.a == b.a ? 0 : 100;
    return test::lab_apart(a, b);
}

// The hero standing still in the skin of sheet `sheet` (or the mosquito he rides in its skin):
// the parts of the first frame of his idle,
// each drawn from the sheet's picture at its offset, mirrored as the frame mirrors it, on a
// canvas of 128 by 128 with his anchor half way across and five eighths of the way down.
Image standing(const Animation& idle, int sheet) {
    constexpr int kSize = 128;
    Image out(kSize, kSize);
    for (const AnimPart& p : idle.frame_parts(0)) {
        // On the ride the mosquito's parts come from the ride's sheet; the hero's, which every
        // ride skin shares, are left out.
        if (p.sheet == AnimSheet::hero) continue;
        const int spr = sheet;
        const SpriteInfo* info = sprite_find(spr);
        const Image* img = info ? sprite_frame_image(spr, p.subimage) : nullptr;
        if (!img) continue;
        for (int y = 0; y < img->height(); ++y)
            for (int x = 0; x < img->width(); ++x) {
                const Rgba c = img->at(x, y);
                if (!c.a) continue;
                const int ox = img->left() + x - info->xorig, oy = img->top() + y - info->yorig;
                const int px = kSize / 2 + (p.kx > 0 ? p.dx + ox : p.dx - ox - 1),
                          py = kSize * 5 / 8 + (p.ky > 0 ? p.dy + oy : p.dy - oy - 1);
                if (px >= 0 && py >= 0 && px < kSize && py < kSize) out.at(px, py) = c;
            }
    }
    return out;
}

// The share of the pixels either picture paints that look plainly different in the other (a
// pixel one paints and the other leaves clear counts as different).
double share_apart(const Image& a, const Image& b) {
    int either = 0, differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgba p = a.at(x, y), q = b.at(x, y);
            if (!p.a && !q.a) continue;
            ++either;
            differ += apart(p, q) >= 25;
        }
    return either ? static_cast<double>(differ) / either : 0;
}

// The main colour of a picture: the average of its commonest kind of opaque colour (its channels
// taken in eighths), the dark ink of outlines left out.
Rgba main_colour(const Image& img) {
    return test::main_colour_of(img, [](Rgba p) { return !(p == art::kInk); });
}

// A colour's hue in degrees and its lightness (L*).
double hue(Rgba c) {
    const auto [l, a, b] = test::lab(c);
    const double h = std::atan2(b, a) * 180 / 3.14159265358979;
    return h < 0 ? h + 360 : h;
}

class SkinLooks : public test::GameWorldTest {
  protected:
    void SetUp() override {
        test::GameWorldTest::SetUp();
        AnimationTable table;
        load_animation_file(std::string(KAVLIN_DATA_DIR) + "/animations/hero_basic.anim", table);
        const Animation* idle = table.find("anim_player_idle");
        ASSERT_NE(idle, nullptr);
        for (int sheet : game_tables().skins)
            heroes.push_back(standing(*idle, sheet));
        AnimationTable rides;
        load_animation_file(std::string(KAVLIN_DATA_DIR) + "/animations/hero_extra_kavgnat.anim",
                            rides);
        const Animation* ride = rides.find("anim_kavgnat_idle");
        ASSERT_NE(ride, nullptr);
        for (int sheet : game_tables().skinsgnat)
            mosquitoes.push_back(standing(*ride, sheet));
    }
    std::vector<Image> heroes;     // the hero standing in each skin, by skin
    std::vector<Image> mosquitoes; // the mosquito he rides in each of its skins, by skin
};

// Standing in play, every skin of the game's list shows the hero in a look of its own: a good
// share of his pixels look plainly different in any other skin (colours alone near one another
// do not); so does each mosquito skin the hero rides, each checkpoint post's skin where it is not
// every skin's (its pole, base and SAVE) and in the mark over its SAVE, the HUD's face of him in
// each skin, and the shop's bust of him in each skin it sells.
TEST_F(SkinLooks, NoTwoSkinsLookAlike) {
    ASSERT_EQ(heroes.size(), static_cast<size_t>(kSkinCount));
    for (size_t a = 0; a < heroes.size(); ++a)
        for (size_t b = a + 1; b < heroes.size(); ++b)
            EXPECT_GE(share_apart(heroes[a], heroes[b]), 0.25)
                << "skins " << a << " and " << b << " look alike standing in play";
    ASSERT_EQ(mosquitoes.size(), static_cast<size_t>(kGnatSkinCount));
    for (size_t a = 0; a < mosquitoes.size(); ++a)
        for (size_t b = a + 1; b < mosquitoes.size(); ++b)
            EXPECT_GE(share_apart(mosquitoes[a], mosquitoes[b]), 0.25)
                << "mosquito skins " << a << " and " << b << " look alike";
    const SpriteInfo* post = sprite_find(spr_savepoint_post);
    ASSERT_NE(post, nullptr);
    std::vector<Image> posts;
    for (int skin = 0; skin < kCheckpointSkinCount; ++skin)
        posts.push_back(make_placeholder(*post, sprite_art_kind(spr_savepoint_post), skin));
    // The post's pole, base and the SAVE over it are every skin's: measured on the rest.
    ASSERT_FALSE(posts.empty());
    const Image& first = posts[0];
    for (const Image& p : posts)
        ASSERT_TRUE(p.width() == first.width() && p.height() == first.height());
    std::vector<Image> banners = posts;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            bool shared = true;
            for (const Image& p : posts)
                shared = shared && p.at(x, y) == first.at(x, y);
            if (shared)
                for (Image& b : banners)
                    b.at(x, y) = Rgba{};
        }
    for (size_t a = 0; a < banners.size(); ++a)
        for (size_t b = a + 1; b < banners.size(); ++b)
            EXPECT_GE(share_apart(banners[a], banners[b]), 0.25)
                << "checkpoint skins " << a << " and " << b << " look alike";
    // Above the SAVE (the rows over the first row that is white in every skin) each post's pole
    // wears a mark of its own, which the word leaves clear.
    int word_top = first.height();
    for (int y = 0; y < first.height() && word_top == first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (const Rgba c = first.at(x, y);
                c.a && c.r == 255 && c.g == 255 && c.b == 255 && banners[0].at(x, y).a == 0)
                word_top = y;
    std::vector<Image> marks;
    for (const Image& p : banners) {
        Image mark(p.width(), p.height());
        int painted = 0;
        for (int y = 0; y < word_top; ++y)
            for (int x = 0; x < p.width(); ++x)
                if ((mark.at(x, y) = p.at(x, y)).a) ++painted;
        EXPECT_GE(painted, 12) << "checkpoint skin " << marks.size()
                               << " has no mark over its SAVE";
        marks.push_back(mark);
    }
    for (size_t a = 0; a < marks.size(); ++a)
        for (size_t b = a + 1; b < marks.size(); ++b)
            EXPECT_GE(share_apart(marks[a], marks[b]), 0.4)
                << "checkpoint skins " << a << " and " << b << " wear the same mark";
    // The HUD's face in each skin, in the corner of the screen, is the hero in that skin: no two
    // alike where a few of his pixels at least (his collar) tell them apart.
    const SpriteInfo* face = sprite_find(spr_hud_face);
    ASSERT_NE(face, nullptr);
    std::vector<Image> faces;
    for (int skin = 0; skin < kSkinCount; ++skin)
        faces.push_back(make_placeholder(*face, sprite_art_kind(spr_hud_face), skin));
    for (size_t a = 0; a < faces.size(); ++a)
        for (size_t b = a + 1; b < faces.size(); ++b)
            EXPECT_GE(share_apart(faces[a], faces[b]), 0.01)
                << "the HUD's faces of skins " << a << " and " << b << " look alike";
    const SpriteInfo* wares = sprite_find(spr_shop_wares);
    ASSERT_NE(wares, nullptr);
    std::vector<Image> busts;
    for (int sub = 7; sub <= 23; ++sub) // the hero skins' wares
        busts.push_back(make_placeholder(*wares, sprite_art_kind(spr_shop_wares), sub));
    for (size_t a = 0; a < busts.size(); ++a)
        for (size_t b = a + 1; b < busts.size(); ++b)
            EXPECT_GE(share_apart(busts[a], busts[b]), 0.1) // the ring and his face the same
                << "the shop's skin wares " << a + 7 << " and " << b + 7 << " look alike";
}

// A skin named for a colour wears it as its main colour standing in play, the names taken from
// the pause menu's list of skins: blue a blue, a plum's a purple, dark a dark one.
TEST_F(SkinLooks, ASkinNamedForAColourWearsIt) {
    enter(rooms::Jungle1_1);
    const oPause* menu = instance_create_layer<oPause>(0, 0, "Instances");
    ASSERT_NE(menu, nullptr);
    struct Named {
        const char* word;
        double hue_from, hue_to; // on the L*a*b* hue circle, in degrees
        double light_from, light_to;
    };
    const Named kColours[] = {
        {"BLUE", 250, 320, 20, 70},
        {"PLUM", 320, 360, 15, 50},
        {"DARK", 0, 360, 0, 40},
    };
    int named = 0;
    for (size_t s = 0; s < heroes.size(); ++s)
        for (const Named& c : kColours) {
            const std::string& name = menu->skinname[s];
            if (name.find(c.word) == std::string::npos) continue;
            ++named;
            const Rgba main = main_colour(heroes[s]);
            const double h = hue(main), l = test::lab(main)[0];
            EXPECT_TRUE(h >= c.hue_from && h <= c.hue_to && l >= c.light_from && l <= c.light_to)
                << name << " (skin " << s << ") wears " << int(main.r) << "," << int(main.g) << ","
                << int(main.b) << " most, hue " << h << " lightness " << l;
        }
    EXPECT_GE(named, 5); // blue, the plum, and the three dark skins
}

// A skin looks table in error names the line and the fault of each bad row (a sheet the sprite
// table lacks, a colour that is none, a feature that is not one) and keeps its good rows: the
// blue skin stays blue, and a part of a colour no row names stays as its part look paints it.
TEST_F(SkinLooks, ABadRowIsNamedAndTheGoodOnesKept) {
    test::TempFolder dir;
    const std::string path = dir.file("skin_looks.tsv");
    std::ofstream(path) << "first\tlast\tfrom\tto\tfeatures\n"
                           "spr_player_skin1\tspr_player_skin1\town\t#2F62D8\t-\n"
                           "spr_player_skin99\tspr_player_skin99\town\t#2F62D8\t-\n"
                           "spr_player_skin2\tspr_player_skin2\town\tblue\t-\n"
                           "spr_player_skin3\tspr_player_skin3\town\t#2F62D8\tbowtie\n";
    std::string error;
    EXPECT_FALSE(load_skin_looks(path, error));
    EXPECT_NE(error.find(":3: no sprite is named spr_player_skin99"), std::string::npos) << error;
    EXPECT_NE(error.find(":4: expected the colour"), std::string::npos) << error;
    EXPECT_NE(error.find(":5: expected features from:"), std::string::npos) << error;
    const SpriteInfo* blue = sprite_find(spr_player_skin1);
    const SpriteInfo* plain = sprite_find(spr_player_skin3);
    ASSERT_TRUE(blue && plain);
    EXPECT_EQ(main_colour(make_placeholder(*blue, ArtKind::PartSheet, 0)),
              (Rgba{47, 98, 216, 255}));
    const Image shoe = make_placeholder(*plain, ArtKind::PartSheet, 60);
    EXPECT_EQ(main_colour(shoe), main_colour(make_placeholder(*sprite_find(spr_player_skin0),
                                                              ArtKind::PartSheet, 60)));
    error.clear();
    ASSERT_TRUE(load_skin_looks(std::string(KAVLIN_DATA_DIR) + "/art/skin_looks.tsv", error))
        << error;
}

} // namespace
} // namespace kv
