// The pictures of the hub's screens and of the game's last passers-by, measured on their pixels:
// each ware, locator and slot symbol shows the colours of the thing it stands for (a hero skin's
// shirt and head, a checkpoint post's skin, the level's item), each boss rush portrait is a boss's
// head filling its frame rather than a word, the rising traps' stakes come to points and are
// edged pale on a dark sky, and the hero's friend is no longer the plain scenery figure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/colours.h"
#include "engine/art/paint.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"
#include "ids/sprites.h"

namespace kv {
namespace {

class ShopPictures : public ::testing::Test {
  protected:
    void SetUp() override { test::ensure_game(); }
};

Image picture(int spr, int sub) {
    const SpriteInfo* info = sprite_find(spr);
    EXPECT_NE(info, nullptr) << spr;
    return info ? make_placeholder(*info, sprite_art_kind(spr), sub) : Image();
}

int distance(Rgba a, Rgba b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The main colour of a picture: the average of its commonest kind of opaque colour (its channels
// taken in eighths), the dark ink of outlines left out, so that a lit gradient counts as one.
Rgba main_colour(const Image& img) {
    return test::main_colour_of(img, [](Rgba p) { return art::lightness(p) >= 25; });
}

// The opaque pixels of a picture within a small distance of the colour.
int pixels_near(const Image& img, Rgba c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.at(x, y).a > 200 && distance(img.at(x, y), c) <= 45;
    return n;
}

int painted(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.at(x, y).a > 0;
    return n;
}

// Each picture of the shop, the locator shop and the slot machine shows the main colour of each
// thing it stands for, over a few pixels at least: the hero skins' wares their skin's shirt
// (part 0 of its sheet) and head (part 22), the checkpoint skins' wares their post's skin, the
// items the level's look of them; the frame over them darkens none. And no two wares look the
// same.
TEST_F(ShopPictures, EachWareShowsTheColoursOfWhatItStandsFor) {
    struct Shows {
        int spr, sub;
        std::vector<std::pair<int, int>> things; // sprite and subimage of each thing shown
    };
    std::vector<Shows> cases = {
        {spr_shop_wares, 2, {{spr_player_skin0, 22}}}, // the extra life: the hero's head
        {spr_shop_wares, 3, {{spr_fist_parts, 0}}},    // the big power's heart
        {spr_shop_wares, 4, {{spr_fist_parts, 15}}},   // the golden fist
        {spr_shop_wares, 5, {{spr_ting, 0}}},          // the magnet draws a ting
        {spr_shop_wares, 6, {{spr_fist_parts, 0}}},
        {spr_quilbo_locators, 1, {{spr_pause_cage_total, 0}}},
        {spr_quilbo_locators, 2, {{spr_map_gift, 0}, {spr_token, 0}}},
        {spr_slot_machine, 2, {{spr_player_skin0, 22}}},
        {spr_slot_machine, 4, {{spr_ting, 0}}},
        {spr_slot_machine, 5, {{spr_token, 0}}},
    };
    const int skins[] = {spr_player_skin1,  spr_player_skin2,  spr_player_skin3,  spr_player_skin4,
                         spr_player_skin5,  spr_player_skin6,  spr_player_skin7,  spr_player_skin8,
                         spr_player_skin9,  spr_player_skin10, spr_player_skin11, spr_player_skin12,
                         spr_player_skin13, spr_player_skin14, spr_player_skin15, spr_player_skin16,
                         spr_player_skin21};
    for (int n = 0; n < 17; ++n)
        cases.push_back({spr_shop_wares, 7 + n, {{skins[n], 0}, {skins[n], 22}}});
    for (int n = 1; n <= 12; ++n)
        cases.push_back({spr_shop_wares, 23 + n, {{spr_savepoint_post, n}}});
    for (const Shows& c : cases) {
        const Image img = picture(c.spr, c.sub);
        for (auto [thing, sub] : c.things) {
            const Rgba want = main_colour(picture(thing, sub));
            EXPECT_GE(pixels_near(img, want), 6)
                << c.spr << " picture " << c.sub << " shows too little of sprite " << thing
                << " subimage " << sub << "'s colour";
        }
    }
    // The extra life carries the one-up statues' "1UP" under the head: a line of green letters
    // across its lowest third.
    const Image life = picture(spr_shop_wares, 2);
    int green = 0;
    for (int y = life.height() * 2 / 3; y < life.height(); ++y)
        for (int x = 0; x < life.width(); ++x) {
            const Rgba p = life.at(x, y);
            green += p.a == 255 && p.g > 200 && p.r < 140 && p.b < 140;
        }
    EXPECT_GE(green, 20) << "the extra life shows no 1UP";
    // The pale ring drawn over each ware and locator leaves them their colours: its inside is
    // clear.
    for (int spr : {spr_shop_wares, spr_quilbo_locators}) {
        const Image frame = picture(spr, 0);
        EXPECT_EQ(frame.at(frame.width() / 2, frame.height() / 2).a, 0) << spr;
        EXPECT_NE(painted(frame), 0) << spr;
    }
    std::vector<Image> wares;
    for (int sub = 2; sub < 36; ++sub)
        wares.push_back(picture(spr_shop_wares, sub));
    for (size_t a = 0; a < wares.size(); ++a)
        for (size_t b = a + 1; b < wares.size(); ++b) {
            int differ = 0;
            for (int y = 0; y < wares[a].height(); ++y)
                for (int x = 0; x < wares[a].width(); ++x)
                    differ += distance(wares[a].at(x, y), wares[b].at(x, y)) > 30;
            EXPECT_GE(differ, 8) << "wares " << a + 2 << " and " << b + 2 << " look the same";
        }
}

// Each boss rush portrait is a picture that fills its frame with a solid body, not a name's thin
// strokes, and each boss's is its own.
TEST_F(ShopPictures, EachPortraitIsABossFillingItsFrame) {
    std::vector<Image> seen;
    for (int sub = 2; sub <= 20; ++sub) {
        const Image img = picture(spr_boss_rush_portraits, sub);
        EXPECT_GE(painted(img), img.width() * img.height() / 8) << "portrait " << sub;
        bool solid = false; // a block of 8 by 8 painted pixels, as no letter's strokes are
        for (int y = 0; y + 8 <= img.height() && !solid; ++y)
            for (int x = 0; x + 8 <= img.width() && !solid; ++x) {
                solid = true;
                for (int v = 0; v < 8 && solid; ++v)
                    for (int u = 0; u < 8 && solid; ++u)
                        solid = img.at(x + u, y + v).a == 255;
            }
        EXPECT_TRUE(solid) << "portrait " << sub << " has no solid body";
        for (size_t k = 0; k < seen.size(); ++k) {
            int differ = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    differ += distance(img.at(x, y), seen[k].at(x, y)) > 30;
            EXPECT_GE(differ, 40) << "portraits " << sub << " and " << k + 2 << " look the same";
        }
        seen.push_back(img);
    }
}

// The rising traps' stakes come to points: in each of their frames, each stake's painted run is
// a pixel or two wide at its top and several pixels wide lower down; and their rim is a pale
// edge that shows on a dark sky, lighter than their steel.
TEST_F(ShopPictures, TheRisingStakesArePointedAndEdgedPale) {
    for (int spr : {spr_spiket_ver_small, spr_spiket_ver_big}) {
        const Image img = picture(spr, 0);
        // The runs of painted pixels across a row.
        auto runs = [&](int y) {
            std::vector<int> widths;
            int run = 0;
            for (int x = 0; x <= img.width(); ++x) {
                if (x < img.width() && img.at(x, y).a) {
                    ++run;
                } else if (run) {
                    widths.push_back(run);
                    run = 0;
                }
            }
            return widths;
        };
        int top = 0;
        while (top < img.height() && runs(top).empty())
            ++top;
        ASSERT_LT(top, img.height()) << spr;
        for (int w : runs(top))
            EXPECT_LE(w, 2) << spr << ": a blunt top, row " << top;
        const std::vector<int> shafts = runs(img.height() / 2);
        ASSERT_FALSE(shafts.empty()) << spr;
        for (int w : shafts)
            EXPECT_GE(w, 4) << spr << ": a thin shaft";
        int edge_x = 0;
        while (edge_x < img.width() && !img.at(edge_x, img.height() / 2).a)
            ++edge_x;
        const Rgba edge = img.at(edge_x, img.height() / 2),
                   steel = img.at(edge_x + shafts[0] - 2, img.height() / 2);
        EXPECT_GT(art::lightness(edge), art::lightness(steel) + 10) << spr << ": no pale edge";
        EXPECT_GT(art::lightness(edge), 45) << spr << ": an edge lost on a dark sky";
    }
}

// The hero's friend is a figure of his own: his shape is not the plain scenery figure's (the two
// silhouettes overlap in less than four fifths of what either covers), frame by frame, and the
// map's flyby and the front end's passer-by are painted figures, the hero's skin on them, not a
// plain shape.
TEST_F(ShopPictures, TheFriendAndThePassersByAreFiguresOfTheirOwn) {
    for (int sub = 0; sub < 4; ++sub) {
        const Image friend_ = picture(spr_frobble, sub), other = picture(spr_scen_noseless, sub);
        int both = 0, either = 0; // of the two silhouettes
        for (int y = 0; y < friend_.height(); ++y)
            for (int x = 0; x < friend_.width(); ++x) {
                both += friend_.at(x, y).a && other.at(x, y).a;
                either += friend_.at(x, y).a || other.at(x, y).a;
            }
        EXPECT_LT(both * 10, either * 8) << "frame " << sub << ": the plain figure's shape";
    }
    const Rgba skin{242, 199, 155, 255};
    for (int sub = 0; sub < 4; ++sub)
        EXPECT_GE(pixels_near(picture(spr_map_kavgnat, sub), skin), 4) << "flyby frame " << sub;
    EXPECT_NE(painted(picture(spr_map_kavgnat, 0)), 0);
    const Image morvil = picture(spr_morvil, 0);
    int left = 0, right = 0; // his head goes first, to the left
    for (int y = 0; y < morvil.height(); ++y)
        for (int x = 0; x < morvil.width(); ++x)
            if (distance(morvil.at(x, y), skin) <= 30 && morvil.at(x, y).a)
                (x < morvil.width() / 2 ? left : right) += 1;
    EXPECT_GT(left, 2 * right + 10);
}

} // namespace
} // namespace kv
