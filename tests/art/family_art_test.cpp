// The family looks of the placeholder pictures: what each family's picture must show for a
// player to read it, and the looks table's reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/temp_folder.h"
#include "engine/art/family_art.h"
#include "engine/art/family_shapes.h"
#include "engine/art/sprite_art.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

constexpr const char* kHeader = "first\tlast\tfamily\tshape\tcolour\tfeatures\n";

class FamilyArtTest : public ::testing::Test {
  protected:
    void TearDown() override {
        std::string error;
        load_family_looks(KAVLIN_DATA_DIR "/art/sprite_looks.tsv", error); // the game's again
    }
    std::string path() const { return folder_.file("looks.tsv"); }
    void write(const std::string& rows) const { std::ofstream(path()) << kHeader << rows; }
    test::TempFolder folder_;
};

SpriteInfo sprite(int number, int w, int h, int frames, int yorig = 0, int bbox_top = 0) {
    SpriteInfo s;
    s.number = number;
    s.width = w;
    s.height = h;
    s.frames = frames;
    s.xorig = w / 2;
    s.yorig = yorig;
    s.bbox_top = bbox_top;
    s.bbox_right = w - 1;
    s.bbox_bottom = h - 1;
    return s;
}

int luma(Rgba c) {
    return (c.r * 3 + c.g * 6 + c.b) / 10;
}
bool white(Rgba c) {
    return c.a == 255 && c.r > 240 && c.g > 240 && c.b > 240;
}
bool dark(Rgba c) {
    return c.a == 255 && luma(c) < 50;
}
int count(const Image& img, const std::function<bool(int, int, Rgba)>& test) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += test(x, y, img.at(x, y));
    return n;
}

TEST_F(FamilyArtTest, EachFamilyShowsWhatItIs) {
    write("1\t1\tenemy\tellipse\t#E0702A\n"
          "2\t2\tboss\tbox\t#C83A3A\n"
          "3\t3\thazard\tspikes_up\t#2A2A30\n"
          "4\t4\tpickup\tcoin\t#FFD23C\n"
          "5\t5\tsparkle\tring\t-\n"
          "6\t6\tplatform\twood\t-\n"
          "7\t7\tdevice\tdoor\t-\n"
          "8\t8\tscenery\tbush\t#40C040\n" // a vivid green, muted when painted
          "9\t9\tbackdrop\tworld\t#3E9A4A\n"
          "10\t10\tplatform\tpen\t-\n"
          "11\t11\thazard\tyinyang\t#1A1A1E\n");
    std::string error;
    ASSERT_TRUE(load_family_looks(path(), error)) << error;
    auto picture = [](const SpriteInfo& s, int sub) {
        return make_placeholder(s, ArtKind::Shape, sub);
    };

    // An enemy has a dark outline and eyes in front, on the right where it faces unflipped.
    const Image enemy = picture(sprite(1, 32, 32, 4), 0);
    EXPECT_GT(count(enemy, [](int, int, Rgba c) { return dark(c); }), 40);
    const int eyes_right = count(enemy, [](int x, int, Rgba c) { return white(c) && x >= 16; });
    const int eyes_left = count(enemy, [](int x, int, Rgba c) { return white(c) && x < 16; });
    EXPECT_GT(eyes_right, eyes_left);
    EXPECT_GT(eyes_left + eyes_right, 10);
    // A boss shows teeth in the lower half of its face, which an enemy has not.
    auto teeth = [](int, int y, Rgba c) { return white(c) && y > 18; };
    EXPECT_GT(count(picture(sprite(2, 48, 48, 1), 0),
                    [&](int x, int y, Rgba c) { return teeth(x, y * 32 / 48, c); }),
              5);
    EXPECT_EQ(count(enemy, teeth), 0);

    // A row of spikes: near its top, points with gaps between them; its base solid.
    const Image spikes = picture(sprite(3, 32, 16, 1), 0);
    const int tips = count(spikes, [](int, int y, Rgba c) { return y == 4 && c.a; });
    EXPECT_GT(tips, 0);
    EXPECT_LT(tips, 16);
    EXPECT_EQ(count(spikes, [](int, int y, Rgba c) { return y == 14 && !c.a; }), 0);

    // A yin-yang: its colour's lobe round the eye at the top right and the pale one round the eye
    // at the bottom left, each reaching over into the other's half, and a white eye on each.
    const Image yinyang = picture(sprite(11, 32, 32, 1), 0);
    for (auto [x, y] : {std::pair{16, 20}, {10, 10}, {5, 16}})
        EXPECT_TRUE(luma(yinyang.at(x, y)) > 180 && !white(yinyang.at(x, y))) << x << "," << y;
    for (auto [x, y] : {std::pair{15, 8}, {20, 20}, {26, 16}})
        EXPECT_TRUE(dark(yinyang.at(x, y))) << x << "," << y;
    for (auto [x, y] : {std::pair{11, 18}, {21, 10}})
        EXPECT_TRUE(white(yinyang.at(x, y))) << x << "," << y;

    // A pick-up is gold with a white shine; its sparkle is a see-through ring that fades.
    const Image coin = picture(sprite(4, 12, 12, 8), 0);
    EXPECT_GT(count(coin, [](int, int, Rgba c) { return white(c); }), 0);
    EXPECT_GT(count(coin, [](int, int,
                             Rgba c) { return c.a == 255 && c.r > 200 && c.g > 140 && c.b < 120; }),
              30);
    const SpriteInfo ring = sprite(5, 16, 16, 6);
    const Image first = picture(ring, 0), last = picture(ring, 5);
    auto most_alpha = [](const Image& img) {
        int a = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                a = std::max<int>(a, img.at(x, y).a);
        return a;
    };
    EXPECT_GT(most_alpha(first), most_alpha(last));
    EXPECT_LT(most_alpha(last), 200);
    EXPECT_EQ(last.at(8, 8).a, 0); // hollow

    // A platform starts at its mask's top row, with a bright edge there.
    const Image plank = picture(sprite(6, 48, 16, 1, 0, 4), 0);
    EXPECT_EQ(count(plank, [](int, int y, Rgba c) { return y < 4 && c.a; }), 0);
    EXPECT_GT(luma(plank.at(24, 4)), luma(plank.at(24, 10)) + 30);

    // A giant pen: its cap is the mask's rows, and below them its barrel runs down to a dark nib
    // at the picture's bottom, the part that hurts.
    SpriteInfo pen = sprite(10, 48, 150, 1);
    pen.bbox_bottom = 15;
    const Image giant = picture(pen, 0);
    EXPECT_GT(count(giant, [](int, int y, Rgba c) { return y > 16 && y < 100 && c.a; }), 80 * 20);
    EXPECT_GT(count(giant, [](int, int y, Rgba c) { return y > 130 && dark(c); }), 20);
    EXPECT_EQ(
        count(giant, [](int x, int y, Rgba c) { return y > 140 && (x < 18 || x > 30) && c.a; }), 0);

    // A device shows its state: the closed door's middle is its panel, the open one's is dark.
    const SpriteInfo door = sprite(7, 32, 64, 3);
    EXPECT_GT(luma(picture(door, 0).at(16, 32)), luma(picture(door, 2).at(16, 32)) + 60);

    // Scenery is muted, without outline, and stands on its origin row.
    const Image bush = picture(sprite(8, 32, 32, 1, 24), 0);
    EXPECT_EQ(count(bush, [](int, int y, Rgba c) { return y >= 24 && c.a; }), 0);
    EXPECT_GT(count(bush, [](int, int, Rgba c) { return c.a != 0; }), 200);
    EXPECT_EQ(count(bush,
                    [](int, int, Rgba c) {
                        return c.a && (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 80 ||
                                       luma(c) < 60);
                    }),
              0);

    // A background takes its world's colour: here a green sky.
    const Image sky = make_placeholder(sprite(9, 64, 64, 2), ArtKind::Background, 0);
    EXPECT_GT(sky.at(10, 2).g, sky.at(10, 2).r);
    EXPECT_GT(sky.at(10, 2).g, sky.at(10, 2).b);
}

// Kinds of one family and shape are told apart by what they wear: each feature changes the
// silhouette where a player sees it.
TEST_F(FamilyArtTest, FeaturesShapeTheKind) {
    write("1\t1\tenemy\tellipse\t#E0702A\n"
          "2\t2\tenemy\tellipse\t#E0702A\twings\n"
          "3\t3\tenemy\tellipse\t#E0702A\thelmet,crest,shield\n"
          "4\t4\tenemy\tellipse\t#E0702A\tlegs\n"
          "5\t5\tenemy\tellipse\t#E0702A\tnote\n"
          "6\t6\tboss\tbox\t#C83A3A\tvisor,antenna\n"
          "7\t7\tenemy\tellipse\t#E0702A\t-\n");
    std::string error;
    ASSERT_TRUE(load_family_looks(path(), error)) << error;
    auto picture = [](int spr) {
        return make_placeholder(sprite(spr, 40, 40, 1), ArtKind::Shape, 0);
    };
    const Image plain = picture(1), wings = picture(2), hoplite = picture(3), legs = picture(4),
                note = picture(5), robot = picture(6);
    auto opaque = [](int x0, int y0, int x1, int y1) {
        return [=](int x, int y, Rgba c) { return x >= x0 && x < x1 && y >= y0 && y < y1 && c.a; };
    };
    // Wings spread into the upper corners, which a plain round body leaves empty.
    EXPECT_EQ(count(plain, opaque(0, 0, 4, 8)), 0);
    EXPECT_GT(count(wings, opaque(0, 0, 4, 20)), 3);
    // A helmet's grey and a crest's red above the head; a shield's bronze in front.
    EXPECT_GT(
        count(hoplite, [](int, int y, Rgba c) { return y < 12 && c.a && c.r > 180 && c.g < 80; }),
        5);
    EXPECT_GT(count(hoplite,
                    [](int, int y, Rgba c) {
                        return y < 20 && c.a && std::abs(c.r - c.b) < 20 && c.r > 150;
                    }),
              5);
    EXPECT_GT(count(hoplite,
                    [](int x, int, Rgba c) {
                        return x > 20 && c.a && c.r > 150 && c.g > 100 && c.b < 90 &&
                               c.r > c.g + 20;
                    }),
              10);
    // Legs: two feet on the bottom row with a gap between them, where the plain body is one blob.
    std::vector<int> feet;
    for (int x = 0; x < 40; ++x)
        if (legs.at(x, 38).a && (feet.empty() || !legs.at(x - 1, 38).a)) feet.push_back(x);
    EXPECT_EQ(feet.size(), 2u);
    // A note: its stem rises on the right over an empty top left.
    EXPECT_GT(count(note, opaque(24, 0, 40, 10)), 5);
    EXPECT_EQ(count(note, opaque(0, 0, 12, 10)), 0);
    // A robot's red visor takes the place of its white eyes (its teeth stay, lower down); its
    // antennae stand thin out of the top, where a plain body is wide.
    EXPECT_EQ(count(robot, [](int, int y, Rgba c) { return white(c) && y < 24; }), 0);
    EXPECT_GT(
        count(robot, [](int, int y, Rgba c) { return y < 24 && c.a && c.r > 200 && c.g < 100; }),
        5);
    EXPECT_GT(count(robot, opaque(0, 0, 40, 6)), 2);
    EXPECT_LT(count(robot, opaque(0, 0, 40, 6)), count(plain, opaque(0, 0, 40, 6)) / 2);
}

// A family takes the shapes its painters are registered by, the scenery also its things and a
// backdrop its plain palette, and no other family's.
TEST_F(FamilyArtTest, EachFamilyTakesTheShapesItPaints) {
    struct Case {
        const char *family, *shape;
        bool known;
    };
    const Case cases[] = {
        {"boss", "flyer", true},        {"hazard", "pot_bottom", true}, {"pickup", "fist", true},
        {"sparkle", "burst", true},     {"platform", "pen", true},      {"device", "cradle", true},
        {"scenery", "eyes", true},      {"scenery", "lightbulb", true}, {"backdrop", "world", true},
        {"scenery", "door", false},     {"device", "crystal", false},   {"sparkle", "coin", false},
        {"platform", "ellipse", false}, {"enemy", "world", false},
    };
    for (const Case& c : cases) {
        write(std::string("1\t1\t") + c.family + "\t" + c.shape + "\t-\n");
        std::string error;
        EXPECT_EQ(load_family_looks(path(), error), c.known) << c.family << " " << c.shape;
    }
}

// Each shape a family registers paints a picture of its own: no row paints nothing, and no two
// rows of a family paint the same picture.
TEST(FamilyShapes, EachShapePaintsItsOwnPicture) {
    const SpriteInfo info = sprite(1, 32, 32, 4, 28, 8);
    for (Family family : {Family::Enemy, Family::Hazard, Family::Pickup, Family::Sparkle,
                          Family::Platform, Family::Device, Family::Scenery}) {
        std::vector<std::pair<std::string, Image>> pictures;
        for (const art::ShapeRow& row : art::family_shape_rows(family)) {
            SpriteLook look;
            look.family = family;
            look.shape = row.name;
            look.colour = {200, 120, 60, 255};
            Image img(info.width, info.height);
            paint_family_look(img, info, look, 3);
            EXPECT_GT(count(img, [](int, int, Rgba c) { return c.a != 0; }), 20) << row.name;
            for (const auto& [other, picture] : pictures)
                EXPECT_FALSE(std::equal(img.row(0), img.row(0) + 32 * 32, picture.row(0)))
                    << row.name << " paints as " << other;
            pictures.emplace_back(row.name, img);
        }
    }
}

// A thing's shape is its family's: a scenery row named like a platform thing (the rocket ride,
// the eraser, the water), or an enemy's named like one (the plum), is painted by its own family.
TEST(FamilyShapes, AThingsShapeNameStaysWithinItsFamily) {
    const SpriteInfo info = sprite(1, 32, 32, 4, 28, 2);
    const std::pair<Family, const char*> kept[] = {{Family::Scenery, "rocket"},
                                                   {Family::Scenery, "eraser"},
                                                   {Family::Scenery, "water"},
                                                   {Family::Enemy, "plum"}};
    for (const auto& [family, shape] : kept) {
        SpriteLook own, thing;
        own.family = family;
        thing.family = Family::Platform;
        own.shape = thing.shape = shape;
        own.colour = thing.colour = {200, 120, 60, 255};
        Image a(info.width, info.height), b(info.width, info.height);
        paint_family_look(a, info, own, 1);
        paint_family_look(b, info, thing, 1);
        EXPECT_FALSE(std::equal(a.row(0), a.row(0) + 32 * 32, b.row(0))) << shape;
    }
}

TEST_F(FamilyArtTest, BadRowsAreReportedAndSkipped) {
    write("1\t1\tenemy\tellipse\t#E0702A\n"
          "2\t2\tgoblin\tellipse\t#E0702A\n" // no such family
          "3\t3\tenemy\tcoin\t#E0702A\n"     // a shape of another family
          "4\t4\tpickup\tcoin\tgold\n"       // not a colour
          "6\t5\tscenery\tbush\t-\n"         // first after last
          "x\t7\tscenery\tbush\t-\n"         // not a number
          "8\t9\tplatform\tstone\t-\n"
          "10\t10\tenemy\tellipse\t-\twings,tentacles\n"); // not a feature
    std::string error;
    EXPECT_FALSE(load_family_looks(path(), error));
    for (int line : {3, 4, 5, 6, 7, 9})
        EXPECT_NE(error.find("looks.tsv:" + std::to_string(line) + ":"), std::string::npos)
            << line << "\n"
            << error;
    EXPECT_EQ(error.find("looks.tsv:2:"), std::string::npos) << error;
    ASSERT_NE(sprite_look(1), nullptr);
    EXPECT_EQ(sprite_look(1)->family, Family::Enemy);
    ASSERT_NE(sprite_look(9), nullptr);
    EXPECT_EQ(sprite_look(9)->shape, "stone");
    for (int spr : {2, 3, 4, 5, 7, 10})
        EXPECT_EQ(sprite_look(spr), nullptr) << spr;

    error.clear();
    EXPECT_FALSE(load_family_looks(folder_.file("missing.tsv"), error));
    EXPECT_NE(error.find("missing.tsv"), std::string::npos) << error;
    EXPECT_EQ(sprite_look(1), nullptr);
}

// The first row to cover a sprite wins, so a row may come before a later one only wholly inside
// it, as the exception to its range; a row none of whose sprites it wins, and one that takes some
// of an earlier row's sprites but not all, is refused with its line.
TEST_F(FamilyArtTest, RowsThatClaimOneSpriteTwiceAreRefused) {
    const std::string exception = "5\t5\tenemy\tbox\t#E0702A\n",
                      range = "4\t8\tenemy\tellipse\t-\n";
    const struct {
        std::string rows, fault; // the fault of line 4, the third row ("" for none)
    } cases[] = {
        // An exception before its range, two exceptions (line 3 first).
        {exception + "7\t7\tenemy\tbox\t-\n" + range, ""},
        {exception + range + "5\t5\tenemy\tdiamond\t-\n",
         "rows before it (line 2 the first) cover every sprite of it"},
        {exception + "6\t6\tenemy\tbox\t-\n" + "5\t6\tenemy\tdiamond\t-\n",
         "rows before it (line 2 the first) cover every sprite of it"},
        {exception + range + "8\t9\tenemy\tdiamond\t-\n",
         "its sprites 8 to 9 meet those of line 3 (4 to 8), which come first and are not all "
         "inside it"},
        {exception + range + "3\t4\tenemy\tdiamond\t-\n",
         "its sprites 3 to 4 meet those of line 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        write(c.rows);
        std::string error;
        EXPECT_EQ(load_family_looks(path(), error), c.fault.empty());
        if (c.fault.empty())
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find("looks.tsv:4: " + c.fault), std::string::npos) << error;
        ASSERT_NE(sprite_look(5), nullptr);
        EXPECT_EQ(sprite_look(5)->shape, "box"); // the exception, wherever a row is refused
    }
}

} // namespace
} // namespace kv
