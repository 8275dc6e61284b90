// The pose pictures: the frames a row names draw its part from the pose sheet, every other frame,
// part and sheet its own subimage; a row that cannot hold, and a pose sheet's picture no row
// gives (a table cut short), is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "animation/animation.h"
#include "animation/pose_parts.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/world.h"
#include "game_fixture.h"
#include "ids/sprites.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

struct tPosed : Instance {};
KindRegistration<tPosed> reg_tPosed("tPosed", [](KindBuilder<tPosed>& k) {
    k.props({9502, -1, -1, 0, false, true, false});
});

constexpr int kSheet = 9990, kPoses = 9991, kLone = 9992, kOdd = 9993, kOddPoses = 9994,
              kOwn = 9995, kNoPoses = 9996;

SpriteInfo sheet_like_the_honkers(int number, const char* name, int frames, int xorig = 56) {
    SpriteInfo s = *sprite_find(spr_honker_parts);
    s.number = number;
    s.name = name;
    s.frames = frames;
    s.xorig = xorig;
    return s;
}

// The figures of the game's figures.tsv.
std::vector<FigureSheet> game_figures() {
    std::vector<FigureSheet> figures;
    std::string error;
    EXPECT_TRUE(
        load_figure_sheets(std::string(KAVLIN_DATA_DIR) + "/art/figures.tsv", figures, error))
        << error;
    return figures;
}

class PoseParts : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ensure_game();
        sprite_add(sheet_like_the_honkers(kSheet, "spr_ztest_parts", 27));
        sprite_add(sheet_like_the_honkers(kPoses, "spr_ztest_poses", 2));
        dir_ = std::filesystem::temp_directory_path() /
               ("kavlin_pose_parts_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // Plain sprites from here on, so that no later reading of the table finds them.
        for (int n : {kSheet, kPoses, kLone, kOdd, kOddPoses, kOwn, kNoPoses})
            if (const SpriteInfo* found = sprite_find(n)) {
                SpriteInfo s = *found;
                s.kind = "sprite";
                sprite_add(s);
            }
        std::string error;
        EXPECT_TRUE(load_pose_parts(std::string(KAVLIN_DATA_DIR) + "/art/pose_parts.tsv",
                                    anim_figure_drawn, anim_paced_frames, game_figures(), error))
            << error;
        std::filesystem::remove_all(dir_);
    }
    // Reads the game's table with these rows after its own; its faults. `line` is the line of
    // the first of them.
    std::string load(const std::vector<std::string>& rows, int* line = nullptr) {
        const std::string path = (dir_ / "pose_parts.tsv").string();
        std::ifstream game(std::string(KAVLIN_DATA_DIR) + "/art/pose_parts.tsv");
        std::ofstream out(path);
        int lines = 0;
        for (std::string l; std::getline(game, l); ++lines)
            out << l << "\n";
        if (line) *line = lines + 1;
        for (const std::string& r : rows)
            out << r << "\n";
        out.close();
        std::string error;
        std::vector<FigureSheet> figures = game_figures();
        // The test's sheets draw the honker's figure in two of its animations.
        for (int sheet : {kSheet, kLone, kOdd, kOwn})
            figures.push_back({sheet, "ztest", {"anim_honker_hurt", "anim_honker_jump"}});
        const bool ok = load_pose_parts(path, anim_figure_drawn, anim_paced_frames, figures, error);
        EXPECT_EQ(ok, error.empty()) << error;
        return error;
    }
    std::filesystem::path dir_;
};

bool drawn_as(std::optional<PartPicture> got, int sheet, int sub) {
    return got && got->sheet == sheet && got->sub == sub;
}

TEST_F(PoseParts, TheRowsFramesDrawTheirPartFromThePoseSheet) {
    ASSERT_EQ(load({"spr_ztest_parts\tspr_ztest_parts\tanim_honker_hurt\t7\t14\t22\t0",
                    "spr_ztest_parts\tspr_ztest_parts\tanim_honker_jump\t0\t27\t22\t1"}),
              "");
    EXPECT_TRUE(drawn_as(pose_part("anim_honker_hurt", kSheet, 7, 22), kPoses, 0));
    EXPECT_TRUE(drawn_as(pose_part("anim_honker_hurt", kSheet, 14, 22), kPoses, 0));
    EXPECT_TRUE(drawn_as(pose_part("anim_honker_jump", kSheet, 3, 22), kPoses, 1));
    EXPECT_FALSE(pose_part("anim_honker_hurt", kSheet, 6, 22));
    EXPECT_FALSE(pose_part("anim_honker_hurt", kSheet, 15, 22));
    EXPECT_FALSE(pose_part("anim_honker_hurt", kSheet, 8, 23));
    EXPECT_FALSE(pose_part("anim_honker_hurt", spr_pestmama_parts, 8, 22)); // no row names it
    EXPECT_FALSE(pose_part("anim_honker_land", kSheet, 8, 22));

    // The animation draws it so: in hurt frame 8 both its subimage-22 feet from the pose sheet,
    // every other part from the sheet.
    World w;
    w.start(0);
    // And its room's start makes those pictures too: the jump's, which nothing else draws here.
    sprite_art_clear();
    AnimCall jump;
    jump.sheet = kSheet;
    anim_make("anim_honker_jump", jump);
    EXPECT_TRUE(sprite_frame_made(kPoses, 1));
    auto* self = instance_create_layer<tPosed>(0, 0, "Instances");
    self->image_index = 8;
    draw_record_enable(true);
    draw_record_clear();
    AnimCall call;
    call.sheet = kSheet;
    ASSERT_TRUE(anim_draw("anim_honker_hurt", *self, call));
    int posed = 0, own = 0;
    for (const DrawCall& c : draw_record()) {
        if (c.function != "draw_sprite_ext") continue;
        if (c.args[0] == kPoses) {
            EXPECT_EQ(c.args[1], 0);
            ++posed;
        } else {
            EXPECT_EQ(c.args[0], kSheet);
            EXPECT_NE(c.args[1], 22);
            ++own;
        }
    }
    draw_record_enable(false);
    EXPECT_EQ(posed, 2);
    EXPECT_EQ(own, 8);
}

TEST_F(PoseParts, ASheetNamedWithNoPartsPosesInItsOwnPictures) {
    // As the hero's: one sheet for each skin, in its colours, and no pose sheet.
    sprite_add(sheet_like_the_honkers(kOwn, "spr_zown", 27));
    ASSERT_EQ(load({"spr_ztest_parts\tspr_ztest_parts\tanim_honker_hurt\t7\t14\t22\t0",
                    "spr_ztest_parts\tspr_ztest_parts\tanim_honker_jump\t0\t27\t22\t1",
                    "spr_zown\tspr_zown\tanim_honker_hurt\t7\t14\t22\t25"}),
              "");
    EXPECT_TRUE(drawn_as(pose_part("anim_honker_hurt", kOwn, 8, 22), kOwn, 25));
    EXPECT_FALSE(pose_part("anim_honker_hurt", kOwn, 6, 22));
    // Its room's start makes that picture, which no part of the animation draws as it stands.
    World w;
    w.start(0);
    sprite_art_clear();
    AnimCall call;
    call.sheet = kOwn;
    anim_make("anim_honker_hurt", call);
    EXPECT_TRUE(sprite_frame_made(kOwn, 25));
}

TEST_F(PoseParts, ARowThatCannotHoldIsNamed) {
    const std::string good = "spr_ztest_parts\tspr_ztest_parts\tanim_honker_hurt\t";
    const struct {
        std::string row, fault;
    } cases[] = {
        {"spr_nothing\tspr_ztest_parts\tanim_honker_hurt\t0\t1\t22\t1",
         "no sprite is named spr_nothing"},
        {"spr_ztest_parts\tspr_ztest_parts\tanim_nothing\t0\t1\t22\t1",
         "there is no animation anim_nothing"},
        {"spr_ztest_parts\tspr_ztest_parts\tanim_honker_hurt\t9\t8\t22\t1",
         "its frames run from 9 back to 8"},
        {"spr_ztest_parts\tspr_ztest_parts\tanim_honker_hurt\t0\t1\t25\t1",
         "anim_honker_hurt draws no part 25"},
        {"spr_honker_hurt\tspr_honker_hurt\tanim_honker_hurt\t0\t1\t22\t1",
         "spr_honker_hurt is not a part sheet"},
        {"spr_zlone_parts\tspr_zlone_parts\tanim_honker_hurt\t0\t1\t22\t1",
         "there is no pose sheet spr_zlone_poses of spr_zlone_parts"},
        {"spr_zodd_parts\tspr_zodd_parts\tanim_honker_hurt\t0\t1\t22\t0",
         "spr_zodd_poses is not the size of spr_zodd_parts or has another origin"},
        {"spr_ztest_parts\tspr_ztest_parts\tanim_honker_hurt\t0\t1\t22\t2",
         "spr_ztest_poses has no subimage 2"},
        // Frames past the animation's 28, some or all of them.
        {"spr_ztest_parts\tspr_ztest_parts\tanim_honker_jump\t0\t999\t22\t1",
         "anim_honker_jump has 28 frames, but the row runs to frame 999"},
        {"spr_ztest_parts\tspr_ztest_parts\tanim_honker_jump\t28\t28\t22\t1",
         "anim_honker_jump has 28 frames, but the row runs to frame 28"},
        // The honker lands, but not the figure of the test's sheet.
        {"spr_ztest_parts\tspr_ztest_parts\tanim_honker_land\t0\t1\t22\t1",
         "the figure drawn from spr_ztest_parts never plays anim_honker_land (figures.tsv)"},
        // A frame given a pose twice: the first row would win unseen, whichever pose.
        {"spr_ztest_parts\tspr_ztest_parts\tanim_honker_hurt\t12\t20\t22\t0",
         "frame 12 of anim_honker_hurt draws part 22 of spr_ztest_parts from a pose line "},
        {"spr_ztest_parts\tspr_ztest_parts\tanim_honker_hurt\t0\t7\t22\t0",
         "frame 7 of anim_honker_hurt draws part 22 of spr_ztest_parts from a pose line "},
        {"spr_ztest_poses\tspr_ztest_poses\tanim_honker_hurt\t0\t1\t22\t1",
         "spr_ztest_poses is a pose sheet, which no figure draws from itself"},
    };
    sprite_add(sheet_like_the_honkers(kLone, "spr_zlone_parts", 27));
    sprite_add(sheet_like_the_honkers(kOdd, "spr_zodd_parts", 27));
    sprite_add(sheet_like_the_honkers(kOddPoses, "spr_zodd_poses", 1, 50));
    // A part sheet whose name holds "_poses" but is no sheet's pose sheet needs no row.
    sprite_add(sheet_like_the_honkers(kNoPoses, "spr_z_poses_old", 1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        int line = 0;
        const std::string error =
            load({good + "7\t10\t22\t0", good + "11\t14\t22\t1", c.row}, &line);
        EXPECT_NE(error.find(":" + std::to_string(line + 2) + ": " + c.fault), std::string::npos)
            << error;
        // And the odd pose sheet's picture, which no good row gives: nothing else.
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 2) << error;
    }
    // A pose sheet's picture that no row gives.
    const std::string error = load({good + "7\t14\t22\t0"});
    EXPECT_NE(error.find("no row gives subimage 1 of spr_ztest_poses to a frame"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("no row gives subimage 0 of spr_zodd_poses to a frame"), std::string::npos)
        << error;
}

} // namespace
} // namespace kv
