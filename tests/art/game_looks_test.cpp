// The game's looks over the whole of its tables: a burst stays see-through over the HUD, and a
// background joins its copy without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "art/backdrop_art.h"
#include "engine/art/family_art.h"
#include "engine/art/sprite_art.h"
#include "engine/art/sprite_strips.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

class GameLooks : public ::testing::Test {
  protected:
    void SetUp() override { test::ensure_game(); }
};

// The bursts and puffs 1074 and 1075 also play over the HUD (a new health pip flashes there):
// every frame must leave what is under it readable, and they fade out.
TEST_F(GameLooks, BurstsLeaveTheHudReadable) {
    for (int spr : {1074, 1075}) {
        const SpriteInfo* info = sprite_find(spr);
        ASSERT_NE(info, nullptr);
        int previous = 1 << 30;
        for (int sub = 0; sub < info->frames; ++sub) {
            const Image img = make_placeholder(*info, ArtKind::Shape, sub);
            int most = 0, total = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    most = std::max<int>(most, img.at(x, y).a);
                    total += img.at(x, y).a;
                }
            EXPECT_LE(most, 160) << spr << " frame " << sub;
            EXPECT_EQ(img.at(info->xorig, info->yorig).a, 0)
                << spr << " frame " << sub; // the pip shows through
            EXPECT_LT(total, previous) << spr << " frame " << sub;
            previous = total;
        }
    }
}

// Every skin's sheet wears the hero's parts: each body (parts 0 to 21) a torso of his size, the
// same seen from above and below, since his poses place it with his head on any side; each foot
// (60 to 84) a shoe, small beside his body, flat or turned as his poses move it.
TEST_F(GameLooks, EverySkinWearsTheHerosParts) {
    constexpr int kToeUp[] = {63, 72, 83}, kHeelUp[] = {71, 76, 84};
    auto turned = [](const int(&subs)[3], int sub) {
        return std::find(std::begin(subs), std::end(subs), sub) != std::end(subs);
    };
    int skins = 0;
    for (int number = 0; number < kSpriteNumberLimit; ++number) {
        const SpriteInfo* info = sprite_find(number);
        if (!info || info->name.rfind("spr_player_skin", 0) != 0) continue;
        ++skins;
        for (int sub = 0; sub <= 21; ++sub) {
            SCOPED_TRACE(info->name + " body " + std::to_string(sub));
            const Image body = make_placeholder(*info, ArtKind::PartSheet, sub);
            ASSERT_GT(body.width(), 0);
            EXPECT_LE(body.width(), 30);
            EXPECT_LE(body.height(), 40);
            for (int y = 0; y < body.height() / 2; ++y)
                for (int x = 0; x < body.width(); ++x)
                    ASSERT_EQ(body.at(x, y), body.at(x, body.height() - 1 - y)) << x << ", " << y;
        }
        for (int sub = 60; sub <= 84; ++sub) {
            SCOPED_TRACE(info->name + " foot " + std::to_string(sub));
            const Image foot = make_placeholder(*info, ArtKind::PartSheet, sub);
            EXPECT_GE(foot.left(), 0);
            EXPECT_GE(foot.top(), 0);
            EXPECT_LE(foot.left() + foot.width(), info->width);
            EXPECT_LE(foot.top() + foot.height(), info->height);
            EXPECT_LE(foot.width(), 16);
            EXPECT_LE(foot.height(), 12);
            // The lowest row the shoe reaches under its back and under its toe (the right).
            auto lowest = [&foot](int x0, int x1) {
                for (int y = foot.height() - 1; y >= 0; --y)
                    for (int x = x0; x < x1; ++x)
                        if (foot.at(x, y).a) return y;
                return -1;
            };
            const int w = foot.width(), back = lowest(0, w / 4), toe = lowest(w - w / 4, w);
            if (turned(kToeUp, sub))
                EXPECT_LE(toe, back - 2) << "a toe-up shoe's toe is raised";
            else if (turned(kHeelUp, sub))
                EXPECT_LE(back, toe - 2) << "a heel-up shoe's heel is raised";
            else
                EXPECT_LE(std::abs(toe - back), 1) << "a flat shoe stands flat";
        }
    }
    EXPECT_EQ(skins, 24);
}

// The back of his head (part 37 of every skin), where no face is drawn, is a dome of hair under
// its spikes, as the picture's painted pixels show it: five sixths as tall as it is wide, the hair
// unbroken down the middle from the spikes' base to the bottom, and widest, the whole width,
// across the dome's middle, from half way down to two thirds.
TEST_F(GameLooks, TheBackOfTheHerosHeadIsADomeOfHair) {
    constexpr int kHair = 37;
    int skins = 0;
    for (int number = 0; number < kSpriteNumberLimit; ++number) {
        const SpriteInfo* info = sprite_find(number);
        if (!info || info->name.rfind("spr_player_skin", 0) != 0) continue;
        ++skins;
        SCOPED_TRACE(info->name);
        const Image cut = make_placeholder(*info, ArtKind::PartSheet, kHair);
        const int w = cut.width(), h = cut.height();
        EXPECT_NEAR(h, w * 5 / 6, 1);
        int down = h / 4; // below the spikes' base, the hair through the middle
        while (down < h && cut.at(w / 2, down).a && cut.at(w / 2 - 1, down).a)
            ++down;
        EXPECT_EQ(down, h) << "the hair ends above the bottom";
        int first = -1, last = -1; // the rows painted across the whole width
        for (int y = 0; y < h; ++y) {
            bool whole = true;
            for (int x = 0; x < w; ++x)
                whole = whole && cut.at(x, y).a;
            if (!whole) continue;
            if (first < 0) first = y;
            last = y;
        }
        EXPECT_NEAR(first, h / 2, 1);
        EXPECT_NEAR(last, h * 2 / 3, 1);
    }
    EXPECT_EQ(skins, 24);
}

// The super helicopter's sheets stand in for the hero's whirl of hair (parts 57 to 59) and are
// the same whirl; skin 4's fist trails links of a chain (its frames 2 and 3, plain and gold), each
// smaller than the fist and in the colour of its kind of fist.
TEST_F(GameLooks, TheHerosExtrasReadAsHisOwn) {
    auto pixels = [](const SpriteInfo& info, ArtKind kind, int sub) {
        const Image img = make_placeholder(info, kind, sub);
        std::vector<std::pair<int, int>> out; // opaque pixels from the origin
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.at(x, y).a)
                    out.emplace_back(img.left() + x - info.xorig, img.top() + y - info.yorig);
        return out;
    };
    const SpriteInfo* hero = sprite_find(78);
    ASSERT_NE(hero, nullptr);
    for (int number : {77, 83}) { // spr_player_superheli, spr_player_superheli2
        const SpriteInfo* sheet = sprite_find(number);
        ASSERT_NE(sheet, nullptr) << number;
        for (int sub = 0; sub < 3; ++sub)
            EXPECT_EQ(pixels(*sheet, ArtKind::PartSheet, sub),
                      pixels(*hero, ArtKind::PartSheet, 57 + sub))
                << number << " frame " << sub;
    }
    const SpriteInfo* fist = sprite_find(64); // skin 4's
    ASSERT_NE(fist, nullptr);
    for (int link = 2; link <= 3; ++link) {
        const ArtKind kind = sprite_art_kind(64);
        EXPECT_LT(pixels(*fist, kind, link).size() * 2, pixels(*fist, kind, link - 2).size())
            << "link " << link;
        const Image img = make_placeholder(*fist, kind, link);
        long long red = 0, blue = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.at(x, y).a) red += img.at(x, y).r, blue += img.at(x, y).b;
        EXPECT_EQ(red > blue * 3 / 2, link == 3) << "link " << link << ": gold with the gold fist";
    }
}

// A background's plain pictures (those the layer table gives no role) repeat side by side: where
// a copy meets the next, no more rows may change sharply than between the columns beside the
// join, or a seam shows.
TEST_F(GameLooks, BackgroundsJoinWithoutASeam) {
    std::string error;
    load_backdrop_layers("", error); // no roles: every layer plain
    auto sharp_rows = [](const Image& img, int a, int b) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y) {
            const Rgba p = img.at(a, y), q = img.at(b, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) +
                     std::abs(p.a - q.a) >
                 48;
        }
        return n;
    };
    int checked = 0;
    for (const SpriteLook& look : sprite_looks()) {
        if (look.family != Family::Backdrop) continue;
        for (int spr = look.first; spr <= look.last; ++spr) {
            const SpriteInfo* info = sprite_find(spr);
            const ArtKind kind = sprite_art_kind(spr);
            if (!info || info->width < 64 ||
                (kind != ArtKind::Background && kind != ArtKind::Backdrop))
                continue;
            for (int sub = 0; sub < info->frames; ++sub) {
                if (sprite_strip_frame(*info, sub)) continue; // an artist's picture
                const Image img = make_placeholder(*info, kind, sub);
                const int w = img.width();
                const int beside = std::max(sharp_rows(img, 0, 1), sharp_rows(img, w - 2, w - 1));
                EXPECT_LE(sharp_rows(img, w - 1, 0), 2 * beside + 2)
                    << "sprite " << spr << " subimage " << sub;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 10);
    ASSERT_TRUE(load_backdrop_layers(KAVLIN_DATA_DIR "/art/backdrop_layers.tsv", error)) << error;
}

// The plain layers: a parallax layer and a foreground leave their upper part clear, a backdrop and
// a sky are opaque.
TEST_F(GameLooks, LayersLeaveTheirUpperPartClear) {
    SpriteInfo wide;
    wide.number = 9100;
    wide.frames = 3;
    wide.width = 480;
    wide.height = 288;
    struct Case {
        ArtKind kind;
        int sub;
        bool top_clear;
    };
    for (Case c : {Case{ArtKind::Background, 0, false}, Case{ArtKind::Background, 1, true},
                   Case{ArtKind::Background, 2, true}, Case{ArtKind::Backdrop, 2, false},
                   Case{ArtKind::Foreground, 0, true}}) {
        Image img = make_placeholder(wide, c.kind, c.sub);
        EXPECT_EQ(img.at(240, 2).a == 0, c.top_clear) << static_cast<int>(c.kind) << " " << c.sub;
        EXPECT_EQ(img.at(240, 286).a, 255) << static_cast<int>(c.kind) << " " << c.sub;
        // Copies side by side join: the first and last columns reach the same height.
        int first = 0, last = 0;
        while (first < 288 && img.at(0, first).a == 0)
            ++first;
        while (last < 288 && img.at(479, last).a == 0)
            ++last;
        EXPECT_NEAR(first, last, 3) << static_cast<int>(c.kind) << " " << c.sub;
    }
    SpriteInfo column = wide;
    column.width = 32;
    column.frames = 2;
    Image left = make_placeholder(column, ArtKind::Foreground, 0),
          right = make_placeholder(column, ArtKind::Foreground, 1);
    EXPECT_EQ(left.at(0, 100).a, 255);
    EXPECT_EQ(left.at(31, 100).a, 0);
    EXPECT_EQ(right.at(31, 100).a, 255);
    EXPECT_EQ(right.at(0, 100).a, 0);
}

} // namespace
} // namespace kv
