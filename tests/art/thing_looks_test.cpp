// The hazards, platforms and pick-ups painted with a shape of their own show the piece that makes
// each what it is, where its kind draws it: the scissors' blades open and shut, the knife's point,
// the fork's tines and the eyes its pupils land in, the maraca's eyes and handle, the snowball's
// snow, the plum growing, the pan tipping, the piano key going down, a cymbal ringing away, a
// breaking platform falling apart, the master door's mouth talking, the bosses' shots in their
// halos, pressed plates sinking, the bouncy cloud squashing, the teleporter's light, the pan wall's
// flicker, the locator's arrow, the snow cloud's flakes and the bongos' two drums; the folding
// knife's blade, the door's leaf, frame and face, the water's waves, the eraser's squash, the
// darkness's fringe, thrown and splashed paint, the chocolate ball, the pin, the swings' links,
// the checkpoint's looks, the puzzle pieces, the flames' flicker, the route blocks' arrows, the
// plug knocked out, the rocket ride, the rope holders, the swings' seats, the gamepad icons, the
// worlds' medallions filling piece by piece, the villain's aura and its crackle, the secret boss's
// guard balls, the bobbing ball and the wooden board with its pieces; the health power-ups' hearts
// beside the gold fist, the Glimmets freed, caged and counted, the fairy, the climbing vine, the
// ink and mountain flowers and the treble clef against a dark sky; the water clown's drop, the ink
// pipe and its drop, the honker's bird's wings and feet and the pots the pest mama holds; the pink
// pole's beads and its head's eyes; the mountains' spike traps apart from the mountains' ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "art/story_figures.h"
#include "art/thing_art.h"
#include "engine/art/family_art.h"
#include "engine/art/paint.h"
#include "engine/art/part_art.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/table_file.h"
#include "game_fixture.h"
#include "ids/sprites.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

class ThingLooks : public ::testing::Test {
  protected:
    void SetUp() override { test::ensure_game(); }
    static Image picture(int spr, int sub) {
        const SpriteInfo* info = sprite_find(spr);
        EXPECT_NE(info, nullptr) << spr;
        return info ? make_placeholder(*info, sprite_art_kind(spr), sub) : Image();
    }
};

int luma(Rgba c) {
    return (c.r * 3 + c.g * 6 + c.b) / 10;
}
bool steel(Rgba c) {
    return c.a == 255 && c.b > 190 && c.r > 170 && c.b >= c.r;
}
// The pixels of `img` (as cut, its own coordinates) the test accepts.
int count(const Image& img, const std::function<bool(int, int, Rgba)>& test) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += test(x, y, img.at(x, y));
    return n;
}
// The middle of a cut picture's painted pixels, in its frame.
std::pair<double, double> middle(const Image& img) {
    double sx = 0, sy = 0;
    const int n = count(img, [&](int x, int y, Rgba c) {
        if (c.a) sx += x + 0.5, sy += y + 0.5;
        return c.a != 0;
    });
    return {img.left() + sx / std::max(1, n), img.top() + sy / std::max(1, n)};
}
// The pixel of a body frame where a subimage drawn `dx`, `dy` from the body's own place lands
// with the middle of its painted pixels (both drawn by the sprite's origin).
Rgba landing(const Image& body, const Image& part, int dx, int dy) {
    const auto [mx, my] = middle(part);
    const int x = static_cast<int>(mx + dx) - body.left(),
              y = static_cast<int>(my + dy) - body.top();
    return body.contains(x, y) ? body.at(x, y) : Rgba{};
}
// Whether two frames' pictures differ anywhere.
bool differ(const Image& a, const Image& b) {
    if (a.width() != b.width() || a.height() != b.height() || a.left() != b.left() ||
        a.top() != b.top())
        return true;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.at(x, y) != b.at(x, y)) return true;
    return false;
}
// The pixel at (x, y) of the sprite's frame, of a picture cut to what is painted.
Rgba in_frame(const Image& img, int x, int y) {
    x -= img.left(), y -= img.top();
    return img.contains(x, y) ? img.at(x, y) : Rgba{};
}
// The painted pixels of a frame's rectangle x0..x1, y0..y1 (inclusive).
int painted(const Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            n += in_frame(img, x, y).a != 0;
    return n;
}

TEST_F(ThingLooks, TheScissorsOpenWideAndShut) {
    auto spread = [](const Image& img) { // of the blades' steel near their tips
        int lo = img.width(), hi = -1;
        count(img, [&](int x, int y, Rgba c) {
            if (y < img.height() / 5 && steel(c)) lo = std::min(lo, x), hi = std::max(hi, x);
            return false;
        });
        return hi - lo;
    };
    const Image shut = picture(spr_scissors, 0), wide = picture(spr_scissors, 2);
    EXPECT_GT(spread(wide), spread(shut) + 6);
    EXPECT_LE(spread(shut), 8);
    // Their finger rings at the bottom, one each side, a hole in each.
    const Rgba red = sprite_look(spr_scissors)->colour;
    for (bool left : {true, false})
        EXPECT_GT(count(shut, [&](int x, int y,
                                  Rgba c) { return y > 22 && (x < 16) == left && c == red; }),
                  10);
    EXPECT_EQ(shut.at(9, 27).a, 0);
}

TEST_F(ThingLooks, TheKnifesBladeComesToAPointRightOfItsHandle) {
    const Image knife = picture(spr_swissknife_super, 0);
    const Rgba handle = sprite_look(spr_swissknife_super)->colour;
    auto column = [&](int x) {
        return count(knife, [x](int cx, int, Rgba c) { return cx == x && c.a; });
    };
    EXPECT_GT(count(knife, [&](int x, int, Rgba c) { return x < 30 && c == handle; }), 100);
    EXPECT_GT(count(knife, [](int x, int, Rgba c) { return x > 40 && steel(c); }), 400);
    EXPECT_GE(column(55), 12);
    EXPECT_LE(column(knife.width() - 2), 6);
}

TEST_F(ThingLooks, TheForkHasFourTinesAndItsPupilsLandInItsEyes) {
    const Image body = picture(spr_fork, 0);
    int runs = 0, run = 0; // the runs of steel across a row high in the tines, each a tine wide
    for (int x = 0, y = 6 - body.top(); x <= body.width(); ++x) {
        const bool tine = x < body.width() && body.at(x, y).a && luma(body.at(x, y)) > 120;
        run = tine ? run + 1 : 0;
        runs += run == 2;
    }
    EXPECT_EQ(runs, 4);
    // The fork draws its pupils 14 left of and 19 above its place, and 2 right of and 15 above it.
    EXPECT_EQ(landing(body, picture(spr_fork, 1), -14, -19), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(landing(body, picture(spr_fork, 2), 2, -15), (Rgba{255, 255, 255, 255}));
}

TEST_F(ThingLooks, TheMaracasPupilsLandInItsEyeWhitesOverItsHandle) {
    // The head of the sinking maraca (0) and the whole red maraca that flies as a rocket (4).
    const Image head = picture(spr_maraca_sheet, 0), whole = picture(spr_maraca_sheet, 4);
    // The maraca draws its pupils 2 left of and 4 right of its place, 6 above it.
    for (const Image* body : {&head, &whole}) {
        EXPECT_EQ(landing(*body, picture(spr_maraca_sheet, 2), -2, -6), (Rgba{255, 255, 255, 255}));
        EXPECT_EQ(landing(*body, picture(spr_maraca_sheet, 3), 4, -6), (Rgba{255, 255, 255, 255}));
    }
    // The handle, in subimage 1 (drawn behind the head) and in the whole maraca, hangs below it.
    auto below = [](const Image& img) {
        return count(img, [&](int x, int y, Rgba c) { return y >= 28 && x > 12 && x < 20 && c.a; });
    };
    EXPECT_EQ(below(head), 0);
    EXPECT_GT(below(picture(spr_maraca_sheet, 1)), 8);
    EXPECT_GT(below(whole), 8);
    // The flying maraca is one to shake: under its head a long, thin handle, no row of its lower
    // third wider than a few pixels.
    for (int y = whole.height() * 2 / 3; y < whole.height() - 3; ++y)
        EXPECT_LE(count(whole, [y](int, int row, Rgba c) { return row == y && c.a; }), 6) << y;
    // Where a ride started from, only a faint ring: no pixel of it opaque.
    const Image marker = picture(spr_maraca_sheet, 5);
    EXPECT_GT(count(marker, [](int, int, Rgba c) { return c.a != 0; }), 0);
    EXPECT_EQ(count(marker, [](int, int, Rgba c) { return c.a == 255; }), 0);
}

TEST_F(ThingLooks, TheSnowballIsSnowWhite) {
    const Image ball = picture(spr_snowball, 0);
    const int painted = count(ball, [](int, int, Rgba c) { return c.a != 0; });
    EXPECT_GT(painted, 120);
    EXPECT_GT(count(ball, [](int, int, Rgba c) { return c.a && luma(c) > 190; }), painted * 6 / 10);
    EXPECT_EQ(count(ball, [](int, int, Rgba c) { return c.a && c.r > c.b + 20; }), 0);
}

TEST_F(ThingLooks, APlumGrowsFromABudAndRipplesAfloat) {
    const SpriteInfo* growing = sprite_find(spr_plum_growing);
    ASSERT_NE(growing, nullptr);
    int last = 0;
    for (int f = 0; f < growing->frames; ++f) {
        const int n =
            count(picture(spr_plum_growing, f), [](int, int, Rgba c) { return c.a != 0; });
        EXPECT_GT(n, last) << f;
        last = n;
    }
    EXPECT_EQ(last, count(picture(spr_plum_hanging, 0), [](int, int, Rgba c) { return c.a != 0; }));
    auto pixels = [](const Image& img) {
        std::vector<Rgba> all;
        count(img, [&](int, int, Rgba c) {
            all.push_back(c);
            return false;
        });
        return all;
    };
    EXPECT_NE(pixels(picture(spr_plum_floating, 0)), pixels(picture(spr_plum_floating, 3)));
}

TEST_F(ThingLooks, TheFryingPanTipsItsFrontDownAndUp) {
    auto front_top = [](const Image& img) { // the topmost painted row near its front
        for (int y = 0; y < img.height(); ++y)
            if (img.at(28, y).a) return y;
        return img.height();
    };
    const int level = front_top(picture(spr_pan, 0));
    EXPECT_GT(front_top(picture(spr_pan, 1)), level);
    EXPECT_LT(front_top(picture(spr_pan, 2)), level);
}

TEST_F(ThingLooks, APianoKeyGoesDownWhenPressed) {
    const Image up = picture(spr_key, 0), down = picture(spr_key, 1);
    EXPECT_GT(luma(up.at(8, 0)), 180);
    EXPECT_LT(luma(down.at(8, 0)), 60);
    EXPECT_GT(luma(down.at(8, 10)), 180);
}

TEST_F(ThingLooks, AVanishingCymbalRingsAndFadesAway) {
    auto most_alpha = [](const Image& img) {
        int a = 0;
        count(img, [&](int, int, Rgba c) {
            a = std::max<int>(a, c.a);
            return false;
        });
        return a;
    };
    const SpriteInfo* vanish = sprite_find(spr_cymbal_vanish);
    ASSERT_NE(vanish, nullptr);
    EXPECT_EQ(most_alpha(picture(spr_cymbal_vanish, 0)), 255);
    EXPECT_LT(most_alpha(picture(spr_cymbal_vanish, vanish->frames - 1)), 120);
    // Resting, its brass is solid and its bell stands in the middle, where the hero stands.
    const Image idle = picture(spr_cymbal_plat2_idle, 0);
    EXPECT_NE(idle.at(24, 1).a, 0);
    EXPECT_EQ(idle.at(2, 1).a, 0);
}

TEST_F(ThingLooks, ABreakingPlatformCracksAndItsChunksDropApart) {
    auto top_at = [](const Image& img, int x) { // the topmost painted row of that column
        for (int y = 0; y < img.height(); ++y)
            if (img.at(x, y).a) return y;
        return img.height();
    };
    for (int broken : {spr_stone_plat_broken, spr_nougat_plat_broken}) {
        SCOPED_TRACE(broken);
        const int rest =
            broken == spr_stone_plat_broken ? spr_stone_plat_break : spr_nougat_plat_break;
        const int last = sprite_find(broken)->frames - 1;
        const Image whole = picture(rest, 0), cracked = picture(broken, 1),
                    apart = picture(broken, last);
        for (int x : {6, 42}) // the chunks at its ends have dropped
            EXPECT_GT(top_at(apart, x), top_at(whole, x) + 3) << x;
        // Cracks run down where the slab was whole.
        EXPECT_GT(count(cracked, [&](int x, int y, Rgba c) { return c != whole.at(x, y); }), 20);
    }
}

TEST_F(ThingLooks, TheMasterDoorsMouthOpensAsItTalks) {
    auto rows = [](const Image& img) { // of the mouth, in the lower half
        int top = img.height(), bottom = -1;
        count(img, [&](int, int y, Rgba c) {
            if (c.a && y + img.top() >= 16) top = std::min(top, y), bottom = std::max(bottom, y);
            return false;
        });
        return bottom - top + 1;
    };
    const Image shut = picture(spr_door_mouth, 0), open = picture(spr_door_mouth, 3);
    EXPECT_LE(rows(shut), 4);
    EXPECT_GE(rows(open), 8);
}

TEST_F(ThingLooks, ADoorsFaceHasEyeWhitesWhereItsPupilsLandInAFrameOpenForItsLeaf) {
    // The door draws its pupils 8 left and 9 up, and 2 right and 5 up, of its middle, on the
    // master door's mouth or on a toy-key door's face; the four kinds' faces differ.
    const Image pupil = picture(spr_door_body, 10);
    for (const Image& face :
         {picture(spr_door_mouth, 0), picture(spr_door_body, 11), picture(spr_door_body, 14)}) {
        EXPECT_EQ(landing(face, pupil, -8, -9), (Rgba{255, 255, 255, 255}));
        EXPECT_EQ(landing(face, pupil, 2, -5), (Rgba{255, 255, 255, 255}));
    }
    for (int sub = 12; sub <= 14; ++sub)
        EXPECT_TRUE(differ(picture(spr_door_body, sub), picture(spr_door_body, sub - 1))) << sub;
    // The frame over the door: its lintel above, open between its posts for the leaf below.
    const Image frame = picture(spr_doorframe, 6);
    EXPECT_NE(in_frame(frame, 24, 20).a, 0);
    EXPECT_EQ(painted(frame, 10, 36, 37, 63), 0);
    EXPECT_GT(painted(frame, 0, 36, 7, 63), 100);
}

// The bosses' shots are balls of energy in a flickering see-through halo, told apart from the
// gold pick-ups at a glance.
TEST_F(ThingLooks, AShotIsABallOfEnergyInAFlickeringHalo) {
    for (int shot : {spr_swaybullet, spr_corelit, spr_blueball, spr_vexhollow2_peashot}) {
        SCOPED_TRACE(shot);
        const Image img = picture(shot, 0);
        EXPECT_GT(count(img, [](int, int, Rgba c) { return c.a > 0 && c.a < 255; }), 12);
        EXPECT_EQ(img.at(img.width() / 2, img.height() / 2).a, 255);
        EXPECT_EQ(
            count(img, [](int, int, Rgba c) { return c.a && c.r > 200 && c.g > 150 && c.b < 100; }),
            0); // nothing of a pick-up's gold
    }
    const Image a = picture(spr_blueball, 0), b = picture(spr_blueball, 1);
    EXPECT_GT(count(a, [&](int x, int y, Rgba c) { return c != b.at(x, y); }), 4);
}

// The topmost painted row of column x, or the height when the column is clear.
int top_of(const Image& img, int x) {
    for (int y = 0; y < img.height(); ++y)
        if (img.at(x, y).a) return y;
    return img.height();
}

TEST_F(ThingLooks, PressedPlatesSinkBetweenTheirRailsAndTheBouncyCloudSquashes) {
    for (int pressed : {spr_void_pressed, spr_jail_pressed}) {
        SCOPED_TRACE(pressed);
        const int last = sprite_find(pressed)->frames - 1;
        const Image up = picture(pressed, 0), down = picture(pressed, last);
        EXPECT_GE(top_of(down, 24), top_of(up, 24) + 2);
        EXPECT_EQ(top_of(down, 1), top_of(up, 1)); // the rails stay
    }
    const SpriteInfo* bounce = sprite_find(spr_cloud_bounce);
    ASSERT_NE(bounce, nullptr);
    const Image round = picture(spr_cloud_bounce, 0),
                flat = picture(spr_cloud_bounce, bounce->frames / 2);
    EXPECT_GE(top_of(flat, 6), top_of(round, 6) + 2);
    EXPECT_EQ(top_of(picture(spr_cloud_bounce_idle, 0), 6), top_of(round, 6));
    // Each frame moves on from the one before, none standing still in the sinking or the squash.
    for (int spr : {spr_void_pressed, spr_jail_pressed, spr_cloud_bounce})
        for (int sub = 1; sub < sprite_find(spr)->frames; ++sub)
            EXPECT_TRUE(differ(picture(spr, sub), picture(spr, sub - 1))) << spr << " " << sub;
}

TEST_F(ThingLooks, TheTeleporterPadsLightRunsAcrossIt) {
    auto band = [](const Image& img) { // the leftmost white of its plate
        for (int x = 0; x < img.width(); ++x)
            if (img.at(x, 2) == Rgba{255, 255, 255, 255}) return x;
        return -1;
    };
    const int first = band(picture(spr_teleport, 0)), later = band(picture(spr_teleport, 4));
    EXPECT_GE(first, 0);
    EXPECT_GT(later, first + 8);
}

TEST_F(ThingLooks, ThePanWallFlickersSeeThroughAndDimsBeforeItVanishes) {
    auto strongest = [](const Image& img) { // of the field between its posts
        int a = 0;
        count(img, [&](int x, int, Rgba c) {
            if (x > 6 && x < img.width() - 6) a = std::max<int>(a, c.a);
            return false;
        });
        return a;
    };
    const SpriteInfo* wall = sprite_find(spr_pan_wall);
    ASSERT_NE(wall, nullptr);
    const Image first = picture(spr_pan_wall, 0), next = picture(spr_pan_wall, 1),
                last = picture(spr_pan_wall, wall->frames - 1);
    EXPECT_LT(first.at(10, 3).a, 255);
    EXPECT_GT(first.at(10, 3).a, 0);
    EXPECT_GT(count(first, [&](int x, int y, Rgba c) { return c != next.at(x, y); }), 40);
    EXPECT_LT(strongest(last), strongest(first));
}

TEST_F(ThingLooks, TheLocatorsArrowPointsOutAndGrowsAsItsThingComesNear) {
    auto reach = [](const Image& img) { // the rightmost painted column
        int r = -1;
        count(img, [&](int x, int, Rgba c) {
            if (c.a) r = std::max(r, x);
            return false;
        });
        return r;
    };
    const Image far = picture(spr_locator, 0), near = picture(spr_locator, 4);
    EXPECT_GT(reach(far), 20);
    EXPECT_GT(reach(near), reach(far) + 3);
    EXPECT_EQ(count(far, [](int x, int, Rgba c) { return x < 10 && c.a; }), 0); // it points right
}

TEST_F(ThingLooks, TheSnowCloudDropsFlakesAndABongoIsADrumOfTwoLooks) {
    const Image cloud = picture(spr_snow_cloud, 0);
    EXPECT_GT(count(cloud,
                    [](int, int y, Rgba c) {
                        return y >= 12 && c == Rgba{255, 255, 255, 255};
                    }),
              2); // its flakes under it
    EXPECT_GT(count(cloud, [](int, int y, Rgba c) { return y < 10 && c.a && luma(c) > 60; }), 100);
    for (int bongo : {spr_bongo_left, spr_bongo_middle, spr_bongo_right}) {
        SCOPED_TRACE(bongo);
        const Image rest = picture(bongo, 0), other = picture(bongo, 1);
        EXPECT_GT(luma(rest.at(16, 2)), 180);  // its pale skin on top
        EXPECT_LT(luma(rest.at(16, 14)), 150); // its wooden shell below
        EXPECT_GT(count(rest, [&](int x, int y, Rgba c) { return c != other.at(x, y); }), 10);
    }
}

TEST_F(ThingLooks, TheFoldingKnifesBladeStandsUpThenLiesFlatWhereItHurts) {
    // The strips where the blade hurts, from the knife's origin: upright x -23..-15, y -46..-5;
    // folded out x -57..-18, y 3..14 (the right knife mirrored).
    for (auto [spr, side] : {std::pair{spr_knife_left, -1}, std::pair{spr_knife_right, 1}}) {
        SCOPED_TRACE(spr);
        const SpriteInfo* info = sprite_find(spr);
        ASSERT_NE(info, nullptr);
        const int ox = info->xorig, oy = info->yorig;
        auto strip = [&](const Image& img, int a, int b, int y0, int y1) {
            const int x0 = side < 0 ? ox + a : ox - b, x1 = side < 0 ? ox + b : ox - a;
            return count(img,
                         [&](int x, int y, Rgba c) {
                             x += img.left(), y += img.top();
                             return x >= x0 && x <= x1 && y >= oy + y0 && y <= oy + y1 && steel(c);
                         }) /
                   static_cast<double>((x1 - x0 + 1) * (y1 - y0 + 1));
        };
        const Image up = picture(spr, 0), flat = picture(spr, 1);
        EXPECT_GT(strip(up, -23, -15, -46, -5), 0.4);
        EXPECT_LT(strip(up, -57, -18, 4, 14), 0.05);
        EXPECT_GT(strip(flat, -57, -18, 4, 14), 0.4);
        EXPECT_LT(strip(flat, -23, -15, -46, -8), 0.05);
        // The red handle under the origin, where the hero stands, in both.
        for (const Image* img : {&up, &flat})
            EXPECT_EQ(in_frame(*img, ox + 8, oy + 7), sprite_look(spr)->colour);
    }
}

TEST_F(ThingLooks, TheDoorLeafSwingsOpenFromShutToEdgeOn) {
    const int frames = sprite_find(spr_door_leaf)->frames;
    int before = 1 << 30;
    for (int sub = 0; sub < frames; ++sub) {
        const Image leaf = picture(spr_door_leaf, sub);
        const int n = painted(leaf, 0, 0, 31, 63);
        EXPECT_LT(n, before) << sub; // narrower each frame
        before = n;
    }
    EXPECT_GT(painted(picture(spr_door_leaf, 0), 0, 0, 31, 63), 32 * 64 * 3 / 4); // shut across
    EXPECT_EQ(painted(picture(spr_door_leaf, frames - 1), 8, 0, 31, 63), 0); // open: the way clear
}

TEST_F(ThingLooks, TheWaterRollsTheEraserSquashesAndTheDarknessWrithes) {
    // The water's waves roll along, and its copies side by side join: its first and last columns
    // meet at the same height.
    for (int water : {spr_water_blue, spr_water_black}) {
        SCOPED_TRACE(water);
        const Image a = picture(water, 0), b = picture(water, 2);
        EXPECT_NE(top_of(a, 10), top_of(b, 10));
        EXPECT_LE(std::abs(top_of(a, 0) - top_of(a, a.width() - 1)), 1);
    }
    auto top = [](const Image& img) { // the highest painted row, in the frame
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.at(x, y).a) return y + img.top();
        return img.top() + img.height();
    };
    const int rest = top(picture(spr_eraser, 0));
    EXPECT_GE(top(picture(spr_eraser, 1)), rest + 8); // squashed flat
    EXPECT_LT(top(picture(spr_eraser, 3)), rest);     // springing back up taller
    const Image dark = picture(spr_darkceiling, 0);
    EXPECT_EQ(in_frame(dark, 5, 0), (Rgba{0, 0, 0, 255})); // black above its fringe
    auto fringe = [](const Image& img, int x) {            // how far down the darkness reaches at x
        int y = img.height();
        while (y > 0 && !img.at(x, y - 1).a)
            --y;
        return y;
    };
    EXPECT_NE(fringe(picture(spr_darkceiling, 1), 8), fringe(picture(spr_darkceiling, 3), 8));
}

TEST_F(ThingLooks, ThePaintFliesAndSplashesPaleAndTheChocolateBallRolls) {
    // A thrown blob breaks into drops: more separate bits of paint at its end than at its start.
    auto bits = [](const Image& img) { // runs of paint along its middle row
        int n = 0;
        bool in = false;
        for (int x = 0; x < img.width(); ++x) {
            const bool p = img.at(x, img.height() / 2).a != 0;
            n += p && !in;
            in = p;
        }
        return n;
    };
    const int frames = sprite_find(spr_paintblob)->frames;
    EXPECT_GT(bits(picture(spr_paintblob, frames - 1)), bits(picture(spr_paintblob, 0)));
    // The splash is pale, so the colour it is drawn in shows, and each frame is its own shape.
    const Image s0 = picture(spr_paint_blob, 0), s1 = picture(spr_paint_blob, 1);
    EXPECT_GT(count(s0, [](int, int, Rgba c) { return c.a == 255 && luma(c) > 200; }),
              count(s0, [](int, int, Rgba c) { return c.a != 0; }) / 2);
    EXPECT_NE(painted(s0, 0, 0, 31, 15), painted(s1, 0, 0, 31, 15));
    // The chocolate ball: dark, its sprinkles turning round from frame to frame.
    const Image c0 = picture(spr_choco_ball, 0), c1 = picture(spr_choco_ball, 1);
    EXPECT_GT(count(c0, [](int, int, Rgba c) { return c.a && luma(c) < 110; }),
              count(c0, [](int, int, Rgba c) { return c.a != 0; }) * 3 / 4);
    EXPECT_GT(count(c0, [&](int x, int y, Rgba c) { return c != c1.at(x, y); }), 8);
}

TEST_F(ThingLooks, ThePinSwaysAndTheSwingsLinksAreMarblesAndString) {
    auto point = [](const Image& img) { // the x of its lowest painted pixel, in the frame
        for (int y = img.height() - 1; y >= 0; --y)
            for (int x = 0; x < img.width(); ++x)
                if (img.at(x, y).a) return x + img.left();
        return -1;
    };
    const int frames = sprite_find(spr_pin_hanging)->frames;
    EXPECT_NE(point(picture(spr_pin_hanging, frames / 4)),
              point(picture(spr_pin_hanging, frames * 3 / 4)));
    EXPECT_TRUE(steel(in_frame(picture(spr_pin_hanging, 0), 4, 20))); // its steel shaft
    // The marble chain: two marbles and its ring, each its own; the yo-yo's two knots of string.
    for (auto [link, looks] :
         {std::pair{spr_marble_swing_link, 3}, std::pair{spr_yoyo_swing_link, 2}})
        for (int sub = 1; sub < looks; ++sub) {
            const Image a = picture(link, sub - 1), b = picture(link, sub);
            EXPECT_GT(count(a, [&](int x, int y,
                                   Rgba c) { return c != in_frame(b, x + a.left(), y + a.top()); }),
                      3)
                << link << " " << sub;
        }
}

TEST_F(ThingLooks, EachCheckpointLookIsItsOwnFlag) {
    // The looks a player picks for the checkpoint (0 to 12) each differ from every other one.
    std::vector<Image> looks;
    for (int sub = 0; sub <= 12; ++sub)
        looks.push_back(picture(spr_savepoint_post, sub));
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = 0; b < a; ++b)
            EXPECT_TRUE(differ(looks[a], looks[b])) << a << " " << b;
    // Where nothing is saved, a red ring struck through shows over the post.
    EXPECT_GT(count(picture(spr_savepoint_post, 13),
                    [](int, int, Rgba c) { return c.a && c.r > 200 && c.g < 80; }),
              40);
}

TEST_F(ThingLooks, EachPuzzlePieceIsAPieceOfItsOwn) {
    // A puzzle piece shows one frame picked at random for its life: each differs.
    const int frames = sprite_find(spr_puzzlepiece)->frames;
    for (int a = 1; a < frames; ++a)
        for (int b = 0; b < a; ++b)
            EXPECT_TRUE(differ(picture(spr_puzzlepiece, a), picture(spr_puzzlepiece, b)))
                << a << " " << b;
    // A jigsaw piece: a tab sticks out at an end, or a blank is cut into it.
    const Image tabs = picture(spr_puzzlepiece, 0), blanks = picture(spr_puzzlepiece, 3);
    EXPECT_NE(in_frame(tabs, 1, 8).a, 0);
    EXPECT_EQ(in_frame(blanks, 7, 8).a, 0);
}

TEST_F(ThingLooks, AFlameFlickersOnEveryFrame) {
    for (int spr : {spr_lavapart, spr_flamefall, spr_fireboy})
        for (int sub = 1; sub < sprite_find(spr)->frames; ++sub)
            EXPECT_TRUE(differ(picture(spr, sub), picture(spr, sub - 1))) << spr << " " << sub;
}

TEST_F(ThingLooks, TheRouteBlocksArrowsPointTheirWayAndThePlugIsKnockedOut) {
    // Subimages 1 to 4 point up, right, down and left: the arrow's head spreads wide on the
    // side of its point and its shaft is narrow behind.
    const std::pair<int, int> ways[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int sub = 1; sub <= 4; ++sub) {
        const Image arrow = picture(spr_quilboufo_block, sub);
        const auto [dx, dy] = ways[sub - 1];
        const int px = -dy * 7, py = dx * 7; // across it
        EXPECT_NE(in_frame(arrow, 16 + dx * 2 + px, 16 + dy * 2 + py).a, 0) << sub;
        EXPECT_EQ(in_frame(arrow, 16 - dx * 4 + px, 16 - dy * 4 + py).a, 0) << sub;
    }
    // The plug stands in its socket, flies up out of it, and leaves it empty.
    const Image in = picture(spr_quilbo_plug, 0), out = picture(spr_quilbo_plug, 1),
                empty = picture(spr_quilbo_plug, 2);
    EXPECT_NE(in_frame(in, 16, 20).a, 0);
    EXPECT_EQ(in_frame(empty, 16, 20).a, 0);
    EXPECT_EQ(painted(empty, 0, 0, 31, 23), 0);
    EXPECT_GT(count(out, [&](int, int y, Rgba c) { return steel(c) && y + out.top() < 24; }),
              3); // its bare prongs
}

TEST_F(ThingLooks, TheRocketRideAndTheRopeHoldersShowTheirTwoParts) {
    // The rocket is pale for the colour it is drawn in, and its start marker only a faint ring.
    const Image rocket = picture(spr_quilbo_rocket_sheet, 0),
                marker = picture(spr_quilbo_rocket_sheet, 1);
    EXPECT_GT(luma(in_frame(rocket, 12, 20)), 200);
    EXPECT_EQ(count(marker, [](int, int, Rgba c) { return c.a > 160; }), 0);
    EXPECT_GT(count(marker, [](int, int, Rgba c) { return c.a != 0; }), 20);
    // The eye bolt and the block's ring each have a hole the rope runs through.
    EXPECT_EQ(in_frame(picture(spr_holder, 0), 16, 13).a, 0);
    EXPECT_TRUE(steel(in_frame(picture(spr_holder, 0), 16, 10)));
    EXPECT_EQ(in_frame(picture(spr_holder, 1), 16, 24).a, 0);
    EXPECT_NE(in_frame(picture(spr_holder, 1), 16, 12).a, 0);
}

TEST_F(ThingLooks, TheYoyoSwingsSeatIsARoundYoyoWithItsHub) {
    const Image yoyo = picture(spr_yoyo_swing_seat, 0);
    EXPECT_TRUE(steel(in_frame(yoyo, 12, 8))); // its hub in the middle
    EXPECT_EQ(in_frame(yoyo, 1, 1).a, 0);      // round, no box
    EXPECT_EQ(in_frame(yoyo, 12, 14), sprite_look(spr_yoyo_swing_seat)->colour);
}

TEST_F(ThingLooks, EachGamepadButtonIconIsItsOwn) {
    // The gamepad setup page shows a button by its icon: no two icons of a sheet alike.
    for (int sheet : {spr_pause_pad_icons, spr_pause_other_pad_icons}) {
        std::vector<Image> icons;
        for (int sub = 0; sub < sprite_find(sheet)->frames; ++sub)
            icons.push_back(picture(sheet, sub));
        for (size_t a = 0; a < icons.size(); ++a)
            for (size_t b = 0; b < a; ++b)
                EXPECT_TRUE(differ(icons[a], icons[b])) << sheet << ": " << a << " " << b;
    }
}

TEST_F(ThingLooks, AWorldsMedallionFillsPieceByPieceInItsOwnColour) {
    // Frame n of a present counter shows n pieces in place, clockwise from the top: four
    // quarters, or two halves for the final area's medallion of three frames.
    const int medallions[] = {spr_medallion_piece_jungle,   spr_medallion_piece_tunevale,
                              spr_medallion_piece_mountain, spr_medallion_piece_canvasburg,
                              spr_medallion_piece_caves,    spr_medallion_piece_toys,
                              spr_medallion_piece_cake,     spr_medallion_piece_final};
    std::vector<Rgba> colours;
    for (int spr : medallions) {
        SCOPED_TRACE(spr);
        const Rgba c = sprite_look(spr)->colour;
        EXPECT_EQ(std::count(colours.begin(), colours.end(), c), 0); // a world's own
        colours.push_back(c);
        const int pieces = sprite_find(spr)->frames - 1;
        auto piece_of = [pieces](int x, int y) { // of a pixel of the 32 by 32 frame
            const double a = std::atan2(x + 0.5 - 16, 16 - (y + 0.5));
            return static_cast<int>((a < 0 ? a + 2 * 3.14159265 : a) / (2 * 3.14159265) * pieces) %
                   pieces;
        };
        for (int found = 0; found <= pieces; ++found) {
            const Image img = picture(spr, found);
            std::vector<int> in(pieces);
            count(img, [&](int x, int y, Rgba p) {
                if (p == c) ++in[piece_of(x + img.left(), y + img.top())];
                return false;
            });
            for (int k = 0; k < pieces; ++k)
                if (k < found)
                    EXPECT_GT(in[k], 120 / pieces) << found << " " << k;
                else
                    EXPECT_EQ(in[k], 0) << found << " " << k;
        }
    }
}

TEST_F(ThingLooks, TheVillainsAuraGlowsWhiteAndItsTopLayerCracklesRoundHisHead) {
    // The glow is drawn tinted by the aura's hue: white through, fading out from its heart.
    const Image glow = picture(spr_vexhollow2_glow, 0);
    EXPECT_EQ(count(glow, [](int, int, Rgba c) { return c.a && (c.r < 255 || c.b < 255); }), 0);
    EXPECT_GT(in_frame(glow, 16, 16).a, 240);
    EXPECT_GT(in_frame(glow, 16, 16).a, in_frame(glow, 16, 8).a);
    EXPECT_GT(in_frame(glow, 16, 8).a, in_frame(glow, 16, 2).a);
    EXPECT_EQ(in_frame(glow, 0, 0).a, 0);
    // Its top layer, over his head (the head's middle 44 below the picture's top at 32 across),
    // leaves his face clear: arcs round the head, not an orb over it.
    for (int spr : {spr_vexhollow2_idle_overlay, spr_vexhollow2_spawn_overlay,
                    spr_vexhollow2_hurt_overlay, spr_vexhollow2_fist_overlay}) {
        SCOPED_TRACE(spr);
        for (int sub : {0, 1, 5}) {
            const Image top = picture(spr, sub);
            auto round_head = [&](double out) {
                return count(top, [&](int x, int y, Rgba c) {
                    const double u = (x + top.left() + 0.5 - 32) / 30.5,
                                 v = (y + top.top() + 0.5 - 44) / 42;
                    return c.a && u * u + v * v <= out * out;
                });
            };
            EXPECT_EQ(round_head(0.65), 0) << sub;
            EXPECT_GT(round_head(1.1), 20) << sub;
        }
    }
}

TEST_F(ThingLooks, TheSecretBossesGuardBallsAreWhiteForTheirDamagesTint) {
    // The boss tints each ball redder by its damage, so the shell is white and the ball round.
    const Image ball = picture(spr_secret_boss_ball, 1);
    EXPECT_GT(count(ball, [](int, int, Rgba c) { return c == Rgba{255, 255, 255, 255}; }), 80);
    EXPECT_EQ(in_frame(ball, 0, 0).a, 0);
    EXPECT_LT(luma(in_frame(ball, 8, 8)), 200); // the band round it
}

TEST_F(ThingLooks, TheBobbingBallIsARoundBallAndTheBoardIsAPlankedBlock) {
    const Image ball = picture(spr_quilboball, 0);
    const Rgba c = sprite_look(spr_quilboball)->colour;
    for (auto [x, y] : {std::pair{1, 1}, std::pair{30, 1}, std::pair{1, 30}, std::pair{30, 30}})
        EXPECT_EQ(in_frame(ball, x, y).a, 0) << x << " " << y; // round, no box
    EXPECT_EQ(in_frame(ball, 16, 20), c);
    EXPECT_EQ(in_frame(ball, 8, 16), (Rgba{255, 255, 255, 255})); // a white panel
    // The board fills its block, which the hero runs into, with upright planks.
    const Image board = picture(spr_board_block, 0);
    EXPECT_EQ(painted(board, 0, 0, 41, 47), 42 * 48);
    int seams = 0, run = 0; // the dark seams across a row between its battens
    for (int x = 0; x < 42; ++x) {
        run = luma(in_frame(board, x, 24)) < 60 ? run + 1 : 0;
        seams += run == 1;
    }
    EXPECT_GE(seams, 4);
    // Its broken pieces are its wood, splintered apart, not a ring.
    const Image piece = picture(spr_board_block_pieces, 0);
    EXPECT_GT(
        count(piece, [&](int, int, Rgba p) { return p == sprite_look(spr_board_block)->colour; }),
        100);
}

// The health power-ups are hearts, the big one red and the small one pink where the gold fist
// beside them on the same sheet is gold: two lobes with a notch between them over a point. The big
// one beats, its picture swelling from 0 to 3; the small one bounces, stretched (9) and squashed
// (10).
TEST_F(ThingLooks, TheHealthPowerUpsAreHeartsToldApartFromTheGoldFist) {
    auto red = [](Rgba c) { return c.a == 255 && c.r > c.g + 80 && c.r > c.b + 40; };
    auto gold = [](Rgba c) { return c.a == 255 && c.r > 180 && c.g > 150 && c.b < 120; };
    auto pink = [&](Rgba c) { return red(c) && c.g > 80 && c.b > 110; };
    // The box of a picture's painted pixels (a picture may come cut to it or whole).
    struct Box {
        int left, top, right, bottom;
    };
    auto painted_box = [](const Image& img) {
        Box b{img.width(), img.height(), -1, -1};
        count(img, [&](int x, int y, Rgba c) {
            if (c.a)
                b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x),
                     std::max(b.bottom, y)};
            return false;
        });
        return b;
    };
    int last = 0;
    for (int sub : {0, 1, 2, 3, 8, 9, 10}) {
        SCOPED_TRACE(sub);
        const Image heart = picture(spr_fist_parts, sub);
        const Box b = painted_box(heart);
        const int painted = count(heart, [](int, int, Rgba c) { return c.a != 0; });
        EXPECT_GT(count(heart, [&](int, int, Rgba c) { return red(c); }), painted / 2);
        EXPECT_EQ(count(heart, [&](int, int, Rgba c) { return gold(c); }), 0);
        // The big one deep red, the small one pink in every pose.
        const int pinks = count(heart, [&](int, int, Rgba c) { return pink(c); });
        if (sub <= 3)
            EXPECT_EQ(pinks, 0);
        else
            EXPECT_GT(pinks, painted / 2);
        // The notch: one of its two top rows is painted in two runs, the lobes either side of it.
        auto runs = [&](int y) {
            int n = 0;
            for (int x = b.left; x <= b.right; ++x)
                n += heart.at(x, y).a && (x == b.left || !heart.at(x - 1, y).a);
            return n;
        };
        EXPECT_TRUE(runs(b.top) == 2 || runs(b.top + 1) == 2);
        // The point: the bottom row is narrow.
        EXPECT_LE(count(heart, [&](int, int y, Rgba c) { return y == b.bottom && c.a; }),
                  (b.right - b.left + 1) / 3);
        if (sub <= 3) {
            EXPECT_GT(painted, last) << "the big power swells as it beats";
        }
        last = painted;
        if (sub == 9) {
            EXPECT_LT(b.right - b.left, b.bottom - b.top) << "stretched as it flies";
        }
        if (sub == 10) {
            EXPECT_GT(b.right - b.left, b.bottom - b.top) << "squashed as it lands";
        }
    }
    const Image fist = picture(spr_fist_parts, 16);
    EXPECT_GT(count(fist, [&](int, int, Rgba c) { return gold(c); }),
              count(fist, [](int, int, Rgba c) { return c.a != 0; }) / 2);
}

// The Glimmets in play are the story's little creatures: the one a cage frees, the one it holds
// and the pause menu's caged one are all the story's first Glimmet, its yellow body the colour
// they show most, with two eye whites and the bright tip of the feeler on its head.
TEST_F(ThingLooks, TheGlimmetsInPlayAreTheStorysLittleCreatures) {
    const Rgba yellow = art::kGlimmetColours[0];
    struct Shown {
        int spr, sub;
    };
    for (const Shown& s : {Shown{spr_glimmet, 0}, Shown{spr_glimmet, 1}, Shown{spr_glimmet_fly, 0},
                           Shown{spr_cage_closed_parts, 4}, Shown{spr_cage_golden_parts, 6},
                           Shown{spr_pause_cage_total, 0}}) {
        SCOPED_TRACE(std::to_string(s.spr) + "/" + std::to_string(s.sub));
        const Image img = picture(s.spr, s.sub);
        const int body = count(img, [&](int, int, Rgba c) { return c == yellow; });
        EXPECT_GT(body, 25);
        for (Rgba other : {Rgba{120, 230, 220, 255}, Rgba{255, 150, 200, 255}})
            EXPECT_EQ(count(img, [&](int, int, Rgba c) { return c == other; }), 0);
        EXPECT_GE(count(img, [](int, int, Rgba c) { return c == Rgba{255, 255, 255, 255}; }), 2);
        // The bright tip of the feeler on its head.
        EXPECT_GT(count(img, [&](int, int, Rgba c) { return c == art::lighten(yellow, 0.6); }), 0);
    }
    // Freed, it leaps up happy and falls back worried.
    EXPECT_TRUE(differ(picture(spr_glimmet, 0), picture(spr_glimmet, 1)));
}

// Every cage's body is a cage of bars, the closed, the broken and the golden one alike (once a
// plain disc of a stray colour stood for the last two), the golden one in gold.
TEST_F(ThingLooks, EachCagesBodyIsBarsAndTheGoldenOneIsGold) {
    for (const int sheet : {spr_cage_closed_parts, spr_cage_broken_parts, spr_cage_golden_parts}) {
        SCOPED_TRACE(sheet);
        const Image img = picture(sheet, 0);
        // Across its middle, the bars stand with the see-through gaps between them.
        int bars = 0;
        for (int x = 1, y = img.height() / 2; x < img.width(); ++x)
            if (img.at(x, y).a && !img.at(x - 1, y).a) ++bars;
        EXPECT_GE(bars, 4);
    }
    const Image golden = picture(spr_cage_golden_parts, 0);
    // Gold and its shades: yellow, its blue far below its red and green.
    EXPECT_GT(count(golden, [](int, int, Rgba c) { return c.a && c.r >= c.g && c.g > c.b + 40; }),
              count(golden, [](int, int, Rgba c) { return c.a != 0; }) / 2);
}

// The fairy that switches the hero's size is a little fairy: golden hair, a pink dress and
// see-through wings that beat through her frames.
TEST_F(ThingLooks, TheFairyIsALittleFairyBeatingHerWings) {
    const Image up = picture(spr_fairy, 0), down = picture(spr_fairy, 2);
    auto of = [](const Image& img, auto test) {
        return count(img, [&](int, int, Rgba c) { return test(c); });
    };
    EXPECT_GT(of(up, [](Rgba c) { return c == Rgba{240, 200, 72, 255}; }), 6);        // hair
    EXPECT_GT(of(up, [](Rgba c) { return c == Rgba{224, 112, 192, 255}; }), 10);      // dress
    EXPECT_GT(of(up, [](Rgba c) { return c.a > 100 && c.a < 255 && c.b > 200; }), 6); // wings
    EXPECT_TRUE(differ(up, down));
}

// The climbing vine its marker stretches tall: two thin stems and leaves, green, its stems in its
// top row where they are in its bottom one, so that a vine stacked on another runs on as one.
TEST_F(ThingLooks, TheVineIsThinStemsAndLeavesThatRunOn) {
    const Image vine = picture(spr_vine, 0);
    const int w = vine.width(), h = vine.height();
    for (int x = 0; x < w; ++x)
        EXPECT_EQ(vine.at(x, 0).a != 0, vine.at(x, h - 1).a != 0) << x;
    int thin = 0;
    for (int y = 0; y < h; ++y)
        thin += count(vine, [&](int, int row, Rgba c) { return row == y && c.a; }) <= w / 2;
    EXPECT_GE(thin, h / 2) << "a vine, not a bar filling its picture";
    EXPECT_EQ(count(vine, [](int, int, Rgba c) { return c.a && !(c.g > c.r && c.g > c.b); }), 0);
}

// The ink flower and the mountain flower are not the same flower: blue petals inked in black
// against a star of white petals; and the treble prop is a clef before the five lines of a stave.
TEST_F(ThingLooks, TheFlowersAreTheirOwnAndTheTrebleIsAClefOnAStave) {
    auto blue = [](Rgba c) { return c.a == 255 && c.b > c.r + 60 && c.b > c.g + 40; };
    auto white = [](Rgba c) { return c.a == 255 && c.r > 225 && c.g > 225 && c.b > 215; };
    const Image ink = picture(spr_inkflower, 0), mountain = picture(spr_monflower, 0);
    EXPECT_GT(count(ink, [&](int, int, Rgba c) { return blue(c); }), 30);
    EXPECT_EQ(count(ink, [&](int, int, Rgba c) { return white(c); }), 0);
    EXPECT_GT(count(mountain, [&](int, int, Rgba c) { return white(c); }), 30);
    EXPECT_EQ(count(mountain, [&](int, int, Rgba c) { return blue(c); }), 0);
    const Image treble = picture(spr_trebble, 0);
    int lines = 0;
    for (int y = 0; y < treble.height(); ++y)
        lines += treble.at(0, y).a && treble.at(treble.width() - 1, y).a;
    EXPECT_EQ(lines, 5);
    const int mid = treble.width() / 2;
    EXPECT_GT(count(treble, [&](int x, int,
                                Rgba c) { return std::abs(x - mid) < 8 && luma(c) < 60 && c.a; }),
              20)
        << "the clef edged in ink";
}

// The clef is drawn as a clef's pen stroke, thin, so that its loop and curl stay open at its
// size: few of its ivory pixels lie with ivory all round them, as those of a filled lump would.
TEST_F(ThingLooks, TheTrebleClefIsAThinStrokeNotALump) {
    const Image treble = picture(spr_trebble, 0);
    const Rgba ivory{250, 244, 222, 255};
    auto is_ivory = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < treble.width() && y < treble.height() &&
               treble.at(x, y) == ivory;
    };
    int inner = 0;
    const int all = count(treble, [&](int x, int y, Rgba) {
        if (!is_ivory(x, y)) return false;
        bool round = true;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                round = round && is_ivory(x + dx, y + dy);
        inner += round;
        return true;
    });
    ASSERT_GT(all, 30);
    EXPECT_LT(inner * 5, all) << inner << " of " << all << " ivory pixels inside the stroke";
}

// The light a colour gives off, 0 (black) to 1 (white), as the eye weighs its channels.
double luminance(Rgba c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// The treble clef stands out of the dark sky it stands on (the sandbox's night blue and the
// black of a room without a backdrop) by the contrast of its clef, on the average of its pixels.
TEST_F(ThingLooks, TheTrebleClefStandsOutOfADarkSky) {
    const Image treble = picture(spr_trebble, 0);
    const int mid = treble.width() / 2;
    double light = 0;
    const int n = count(treble, [&](int x, int, Rgba c) {
        if (std::abs(x - mid) >= 8 || c.a != 255) return false;
        light += luminance(c);
        return true;
    });
    ASSERT_GT(n, 40);
    for (const Rgba sky : {Rgba{70, 90, 120, 255}, Rgba{0, 0, 0, 255}})
        EXPECT_GE((light / n + 0.05) / (luminance(sky) + 0.05), 3.0)
            << int(sky.r) << "," << int(sky.g) << "," << int(sky.b);
}

// The water clown's drop is water, blue through and through, with no red or orange in it.
TEST_F(ThingLooks, TheWaterClownsDropIsWater) {
    const Image drop = picture(spr_waterdrop, 0);
    const int painted = count(drop, [](int, int, Rgba c) { return c.a == 255 && luma(c) > 60; });
    EXPECT_GT(painted, 30);
    EXPECT_EQ(count(drop, [](int, int, Rgba c) { return c.a && luma(c) > 60 && c.b < c.r + 60; }),
              0);
}

// The ink pipe hangs from the edge it is placed under, the top of its picture (its origin's
// row): the pipe runs down from there to its mouth, and a drop of ink hangs below the mouth;
// the drop it lets fall is that ink.
TEST_F(ThingLooks, TheInkPipeHangsFromItsTopEdgeWithItsInkDrop) {
    auto ink = [](Rgba c) { return c.a == 255 && luma(c) < 70 && c.b > c.r + 20; };
    const Image pipe = picture(spr_scen_inkpipe, 0);
    ASSERT_EQ(pipe.top(), 0) << "the picture reaches its top edge";
    const int mid = pipe.width() / 2;
    int mouth = 0; // the last row of the pipe's metal down its middle from the top
    while (mouth < pipe.height() && pipe.at(mid, mouth).a && !ink(pipe.at(mid, mouth)))
        ++mouth;
    EXPECT_GE(mouth, pipe.height() / 2) << "the pipe down from the top";
    EXPECT_GT(count(pipe, [&](int, int y, Rgba c) { return y >= mouth && ink(c); }), 10)
        << "the ink hanging under its mouth";
    // That ink is a drop hanging free below the pipe's metal, a third of the pipe's width across
    // at least, as tall as it is wide or taller, and round below: its widest row in its lower half.
    auto metal = [&](Rgba c) { return c.a == 255 && !ink(c) && c.b < c.r + 40; };
    int metal_bottom = -1, left = pipe.width(), right = -1, top = pipe.height(), bottom = -1;
    std::vector<int> across(static_cast<size_t>(pipe.height()));
    count(pipe, [&](int x, int y, Rgba c) {
        if (metal(c)) metal_bottom = std::max(metal_bottom, y);
        if (y < mouth || !ink(c)) return false;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
        ++across[static_cast<size_t>(y)];
        return true;
    });
    const int wide = right - left + 1, high = bottom - top + 1;
    EXPECT_LT(metal_bottom, top) << "the drop below the pipe's mouth";
    EXPECT_GE(wide * 3, pipe.width()) << "the drop's width";
    EXPECT_GE(high, wide) << "the drop's height";
    const auto widest = std::max_element(across.begin(), across.end()) - across.begin();
    EXPECT_GE(widest * 2, top + bottom) << "round below";
    const Image drop = picture(spr_scen_inkdrop, 0);
    EXPECT_GT(count(drop, [&](int, int, Rgba c) { return ink(c); }), 15);
}

// The honker is a bird, the pest mama the boss that drops pots: the honker's wings are opaque
// and feathered, no dark band across them (a pot's), and its feet are short webbed feet, no long
// bars; the pest mama's hands hold the pot she drops, its blue, its dial and its metal rim, and
// her wing is clear.
TEST_F(ThingLooks, TheHonkerIsABirdAndThePestMamaHoldsHerPots) {
    struct Extent {
        int w = 0, h = 0;
    };
    auto extent = [](const Image& img) {
        int l = img.width(), r = -1, t = img.height(), b = -1;
        count(img, [&](int x, int y, Rgba c) {
            if (c.a) l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
            return false;
        });
        return Extent{r - l + 1, b - t + 1};
    };
    for (int sub = 22; sub <= 26; ++sub) {
        const Extent foot = extent(picture(spr_honker_parts, sub));
        EXPECT_LE(foot.w, 3 * foot.h) << "foot " << sub << " is a bar";
        EXPECT_LE(foot.w, 36) << "foot " << sub;
    }
    // The wide eyes its hurt opens with are drawn without the pupils of its other eyes: each
    // has its own.
    for (const int sub : {0, 1})
        EXPECT_GT(count(picture(spr_honker_parts, sub),
                        [](int, int, Rgba c) { return c.a == 255 && luma(c) < 60; }),
                  4)
            << "eye " << sub << " has a pupil";
    for (const int sub : {14, 16, 17, 18, 20, 21}) {
        const Image wing = picture(spr_honker_parts, sub);
        EXPECT_EQ(count(wing, [](int, int, Rgba c) { return c.a && c.a != 255; }), 0)
            << "wing " << sub << " opaque";
        const int widest = extent(wing).w;
        int banded = 0; // rows of the wing's breadth dark from edge to edge
        for (int y = 0; y < wing.height(); ++y) {
            const int across = count(wing, [&](int, int row, Rgba c) { return row == y && c.a; });
            const int dark =
                count(wing, [&](int, int row, Rgba c) { return row == y && c.a && luma(c) < 130; });
            banded += across > widest / 2 && dark * 10 >= across * 8;
        }
        EXPECT_EQ(banded, 0) << "wing " << sub;
    }
    // The pot she drops: a navy belly, a cream dial on it.
    auto navy = [](Rgba c) {
        return c.a == 255 && c.b > c.r + 60 && c.b > c.g + 40 && luma(c) < 110;
    };
    const Image pot = picture(spr_spacepot, 0);
    Rgba dial{}; // its lightest colour
    count(pot, [&](int, int, Rgba c) {
        if (c.a == 255 && luma(c) > luma(dial)) dial = c;
        return false;
    });
    for (const int sub : {10, 11}) {
        const Image held = picture(spr_pestmama_parts, sub);
        EXPECT_GE(count(held, [&](int, int, Rgba c) { return navy(c); }) * 3,
                  count(held, [](int, int, Rgba c) { return c.a != 0; }))
            << "hand " << sub << ": the pot's blue";
        EXPECT_GT(count(held, [&](int, int, Rgba c) { return c == dial; }), 2) << "hand " << sub;
        EXPECT_GT(count(held, [](int, int, Rgba c) { return steel(c); }), 3) << "hand " << sub;
    }
    // Her wing, which her idle sweeps across her face, is a clear insect's wing: most of it lets
    // her face through, and no dark band crosses it.
    const Image wing = picture(spr_pestmama_parts, 14);
    const int painted = count(wing, [](int, int, Rgba c) { return c.a != 0; });
    EXPECT_GE(count(wing, [](int, int, Rgba c) { return c.a && c.a <= 100; }) * 2, painted)
        << "a clear membrane";
    EXPECT_LE(count(wing, [](int, int, Rgba c) { return c.a > 100; }) * 3, painted)
        << "veins, not a band";
}

// The Gloomkin, the orb widow and the spider fight in dark caves in their own dark colours: the
// Gloomkin's hat and robe (its hands and feet are of the robe's cloth, laid on it) and every part
// of the widow and the spider whose own colour is too dark for a dark outline to show (the widow's
// body, legs and abdomen, the spider's legs) are edged in a pale light, so that each figure stands
// out of the cave as the hero's dark skins do.
TEST_F(ThingLooks, TheDarkFiguresDarkPartsAreEdgedInALight) {
    std::vector<std::pair<int, int>> parts = {{spr_gloomkin_parts, 0}, {spr_gloomkin_parts, 10}};
    for (const int sheet : {spr_orbwidow_parts, spr_spider_parts}) {
        const SpriteInfo& info = *sprite_find(sheet);
        for (int sub = 0; sub < info.frames; ++sub) {
            Image given(info.width, info.height); // the parts the table gives a look
            if (paint_part_look(given, info, sub)) parts.emplace_back(sheet, sub);
        }
    }
    int dark = 0;
    for (const auto& [sheet, sub] : parts) {
        SCOPED_TRACE(sheet);
        const Image part = picture(sheet, sub);
        auto clear = [&](int u, int v) {
            return u < 0 || v < 0 || u >= part.width() || v >= part.height() || !part.at(u, v).a;
        };
        auto on_rim = [&](int x, int y) {
            return clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1);
        };
        // The part's own colour: the one of middle lightness among its pixels inside the rim.
        std::vector<Rgba> inside;
        count(part, [&](int x, int y, Rgba c) {
            if (c.a && !on_rim(x, y)) inside.push_back(c);
            return false;
        });
        if (inside.empty()) continue;
        std::nth_element(inside.begin(), inside.begin() + inside.size() / 2, inside.end(),
                         [](Rgba a, Rgba b) { return art::lightness(a) < art::lightness(b); });
        if (sheet != spr_gloomkin_parts && !art::too_dark_for_ink(inside[inside.size() / 2]))
            continue;
        ++dark;
        int edged = 0, rim = 0;
        count(part, [&](int x, int y, Rgba c) {
            if (c.a && on_rim(x, y)) {
                ++rim;
                edged += luma(c) > 120;
            }
            return false;
        });
        EXPECT_GE(edged * 10, rim * 9) << "part " << sub;
    }
    EXPECT_GT(dark, 30);
}

// The stone giant and the pile of stones beside him are of rough stone, not plain slabs and
// discs: each block lit on its upper left, shadowed on its lower right and cracked across.
TEST_F(ThingLooks, TheStoneGiantAndHisPileAreCrackedStone) {
    for (const auto& [sheet, sub] :
         {std::pair{spr_bouldrek_parts, 0}, {spr_bouldrek_parts, 21}, {spr_stonepile_parts, 0}}) {
        const Image block = picture(sheet, sub);
        // The stone's own colour: the commonest of its pixels.
        std::map<uint32_t, int> tally;
        const int n = count(block, [&](int, int, Rgba c) {
            if (c.a) ++tally[(c.r << 16) | (c.g << 8) | c.b];
            return c.a != 0;
        });
        const uint32_t most =
            std::max_element(tally.begin(), tally.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        const Rgba body{static_cast<uint8_t>(most >> 16), static_cast<uint8_t>(most >> 8),
                        static_cast<uint8_t>(most), 255};
        const int lit =
            count(block, [&](int, int, Rgba c) { return c.a && luma(c) > luma(body) + 15; });
        const int dark = count(block, [&](int, int, Rgba c) {
            return c.a && luma(c) < luma(body) - 10 && luma(c) > luma(body) * 0.7;
        });
        EXPECT_GT(lit * 20, n) << sheet << " part " << sub << ": its lit face";
        EXPECT_GT(dark * 20, n) << sheet << " part " << sub << ": its shadow and cracks";
    }
}

// The honker's folded wings as the look table declares them: its rows painted in the wings' grey,
// but for its raised wings, drawn as limbs from corner to corner (slash, backslash). Each is a
// wing of long feathers: across its lower part, below the middle, its grey is parted by darker
// lines into three feathers.
TEST_F(ThingLooks, EveryFoldedWingOfTheHonkerEndsInThreeFeathers) {
    constexpr Rgba kWingGrey{0xB4, 0xB4, 0xC4, 255};
    std::vector<TableRow> rows;
    std::string error;
    ASSERT_TRUE(
        read_table_file(KAVLIN_DATA_DIR "/art/part_looks.tsv",
                        {"first", "last", whole_column("sub_first", 0, kSpriteFrameLimit - 1),
                         whole_column("sub_last", 0, kSpriteFrameLimit - 1), "shape", "width",
                         "height", "dx", "dy", "colour", "role", "features"},
                        rows, error, 1))
        << error;
    std::vector<int> wings;
    for (const TableRow& r : rows) {
        const std::string &first = r.cells[0], &shape = r.cells[4], &colour = r.cells[9];
        if (first != "spr_honker_parts" || colour != "#B4B4C4" || shape == "slash" ||
            shape == "backslash")
            continue;
        for (int sub = r.whole(2); sub <= r.whole(3); ++sub)
            wings.push_back(sub);
    }
    ASSERT_GE(wings.size(), 4u);
    for (const int sub : wings) {
        const Image wing = picture(spr_honker_parts, sub);
        int top = wing.height(), bottom = -1;
        count(wing, [&](int, int y, Rgba c) {
            if (c.a) top = std::min(top, y), bottom = std::max(bottom, y);
            return false;
        });
        // The most feathers a row of its lower part crosses: runs of its grey.
        int most = 0;
        for (int y = top + (bottom - top) * 6 / 10; y <= top + (bottom - top) * 9 / 10; ++y) {
            int runs = 0;
            for (int x = 0; x < wing.width(); ++x)
                runs += wing.at(x, y) == kWingGrey && (x == 0 || wing.at(x - 1, y) != kWingGrey);
            most = std::max(most, runs);
        }
        EXPECT_EQ(most, 3) << "wing " << sub;
    }
}

// The pink pole is a column of pink beads, light and dark in turn, that joins up from one bead to
// the next, under a head whose eyes are shut (3) until the hero holds on and then wide open (4);
// the locked pole's head (5) is grey.
TEST_F(ThingLooks, ThePinkPoleIsAColumnOfBeadsUnderAHeadThatOpensItsEyes) {
    auto pink = [](Rgba c) { return c.a == 255 && c.r > 150 && c.r > c.g + 60 && c.b > c.g; };
    auto white = [](Rgba c) { return c.a == 255 && c.r > 235 && c.g > 235 && c.b > 235; };
    const SpriteInfo* info = sprite_find(spr_pinkpole);
    ASSERT_NE(info, nullptr);
    const int mid = info->xorig;
    for (int sub : {1, 2}) {
        const Image bead = picture(spr_pinkpole, sub);
        EXPECT_GE(count(bead, [&](int, int, Rgba c) { return pink(c); }), 60) << sub;
        // Painted at the top and the bottom row of its frame, so that the beads make one column.
        EXPECT_NE(in_frame(bead, mid, 0).a, 0) << sub;
        EXPECT_NE(in_frame(bead, mid, info->height - 1).a, 0) << sub;
    }
    EXPECT_TRUE(differ(picture(spr_pinkpole, 1), picture(spr_pinkpole, 2)));
    auto whites = [&](int sub, bool left) {
        const Image head = picture(spr_pinkpole, sub);
        return count(head, [&](int x, int, Rgba c) {
            return white(c) && ((x + head.left() < mid) == left);
        });
    };
    for (bool left : {true, false}) {
        EXPECT_EQ(whites(3, left), 0) << "the sleeping head's eyes are open";
        EXPECT_GE(whites(4, left), 6) << "the woken head's eyes are shut";
        EXPECT_EQ(whites(5, left), 0) << "the locked head's eyes are open";
    }
    EXPECT_GE(count(picture(spr_pinkpole, 3), [&](int, int, Rgba c) { return pink(c); }), 60);
    EXPECT_EQ(count(picture(spr_pinkpole, 5), [&](int, int, Rgba c) { return pink(c); }), 0);
}

// The spike traps of the mountains stand out from the mountains' rock, snow and slabs: few of
// each one's pixels (a fifth at most) come near one of the ground's colours.
TEST_F(ThingLooks, TheMountainsSpikeTrapsStandOutFromTheirGround) {
    // The mountains' colours as the table of the worlds' ground gives them (other tests of this
    // program load tables of their own in its place).
    std::vector<TableRow> rows;
    std::string error;
    ASSERT_TRUE(read_table_file(KAVLIN_DATA_DIR "/art/world_looks.tsv",
                                {"name", "rooms", "ground", "surface", "plank", "ground_colour",
                                 "surface_colour", "plank_colour", "accent"},
                                rows, error))
        << error;
    std::vector<Rgba> grounds;
    for (const TableRow& r : rows)
        for (size_t column : {5, 6, 7})
            if (Rgba c; r.cells[0] == "mountain" && art::parse_colour(r.cells[column], c))
                grounds.push_back(c);
    ASSERT_EQ(grounds.size(), 3u);
    auto near_ground = [&](Rgba c) {
        for (Rgba g : grounds)
            if (std::abs(c.r - g.r) + std::abs(c.g - g.g) + std::abs(c.b - g.b) < 60) return true;
        return false;
    };
    const std::pair<int, const char*> traps[] = {
        {spr_spiket_hor_move, "the rolling trap"},
        {spr_spiket_hor_wakeup, "the rolling trap waking"},
        {spr_spike_traps_asleep, "the sleeping trap"},
        {spr_spiket_ver_small, "the small rising stakes"},
        {spr_spiket_ver_big, "the big rising stakes"},
    };
    for (const auto& [spr, name] : traps) {
        const Image trap = picture(spr, 0);
        const int body = count(trap, [](int, int, Rgba c) { return c.a == 255; });
        const int lost =
            count(trap, [&](int, int, Rgba c) { return c.a == 255 && near_ground(c); });
        EXPECT_LE(lost * 5, body) << name << " is lost on the mountains' ground: " << lost << " of "
                                  << body << " pixels";
    }
}

} // namespace
} // namespace kv
