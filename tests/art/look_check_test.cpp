// The start's check that every sprite the game draws finds its look: a looks table cut short, or
// a row lost from the middle of one, leaves sprites, parts or frames lacking theirs, and the check
// names them. (The game's start names the damaged table itself first, by its digest; this holds
// the check a table edited on purpose and built with meets.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "animation/figure_sheets.h"
#include "common/table_cuts.h"
#include "common/temp_folder.h"
#include "engine/art/look_check.h"
#include "engine/art/scene_art.h"
#include "engine/art/sprite_art.h"
#include "engine/art/sprite_words.h"
#include "game_fixture.h"
#include "ids/lists.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

const std::string kArt = std::string(KAVLIN_DATA_DIR) + "/art";

using test::cut_after_rows;
using test::text_of;
using test::without_row;

// The table `text` cut just before its first row that begins with `row`, the rows before kept.
std::string cut_before_row(const std::string& text, const std::string& row) {
    const size_t at = text.find("\n" + row);
    EXPECT_NE(at, std::string::npos) << "the table has no row beginning " << row;
    return at == std::string::npos ? text : text.substr(0, at + 1);
}

// Loads the looks table `table` (of the art folder `art`) with its loader.
void load(const std::string& art, const std::string& table) {
    std::string error;
    const std::string path = art + "/" + table;
    if (table == "part_looks.tsv") load_part_looks(path, error);
    if (table == "sprite_words.tsv") load_sprite_words(path, error);
    if (table == "scene_looks.tsv") load_scene_looks(path, error);
    if (table == "sprite_looks.tsv") load_family_looks(path, error);
}

class LookCheck : public ::testing::Test {
  protected:
    void SetUp() override { test::ensure_game(); }
    // The check's faults with `table` given `text`, the game's other tables as they are.
    std::string faults_with(const std::string& table, const std::string& text) {
        fs::copy_file(kArt + "/no_looks.tsv", folder_.file("no_looks.tsv"),
                      fs::copy_options::overwrite_existing);
        std::ofstream(folder_.file(table), std::ios::binary) << text;
        load(folder_.path(), table);
        std::vector<FigureSheet> figures;
        std::string error;
        load_figure_sheets(kArt + "/figures.tsv", figures, error);
        const std::string faults =
            sprite_look_faults(folder_.path(), ids::kSprites, figure_drawn_parts(figures));
        load(kArt, table); // the game's again
        return faults;
    }
    test::TempFolder folder_{"kavlin_looks_"};
};

TEST_F(LookCheck, ALooksTableCutShortOrHoledNamesWhatItLacks) {
    const std::string art = folder_.path();
    const std::string parts = art + "/part_looks.tsv: lacks the parts of part sheets (a row of "
                                    "part_looks.tsv or scene_looks.tsv, or a reason in "
                                    "no_looks.tsv): ",
                      frames = art + ": lacks the looks of frames of sprites that have no family "
                                     "look (a row of part_looks.tsv, sprite_words.tsv or "
                                     "scene_looks.tsv): ";
    const std::string holed = without_row(text_of(kArt + "/part_looks.tsv"),
                                          "spr_bulkmite_parts\tspr_bulkmite_parts\t14\t14\t");
    const std::string unstarred =
        without_row(text_of(kArt + "/scene_looks.tsv"), "1256\t0\t0\treveal_star\n");
    const struct {
        std::string table, text, message;
    } cases[] = {
        {"part_looks.tsv", cut_after_rows(text_of(kArt + "/part_looks.tsv"), 198), parts},
        // Cut inside a sheet's rows: the parts its figure draws past the cut, or, of a sheet the
        // code draws from, its last parts.
        {"part_looks.tsv", cut_after_rows(text_of(kArt + "/part_looks.tsv"), 682), parts},
        {"part_looks.tsv",
         cut_before_row(text_of(kArt + "/part_looks.tsv"),
                        "spr_lava_dark_parts\tspr_lava_dark_parts\t21\t"),
         parts + "242 spr_lava_dark_parts frame 21, "},
        // Cut inside the rows of the pose pictures, which the figures draw in chosen frames.
        {"part_looks.tsv",
         cut_before_row(text_of(kArt + "/part_looks.tsv"),
                        "spr_orbwidow_poses\tspr_orbwidow_poses2\t74\t"),
         parts + "6714 spr_orbwidow_poses frame 74, "},
        // A row lost from the middle of a figure's part looks: the parts its animations draw.
        {"part_looks.tsv", holed, parts + "165 spr_bulkmite_parts frame 14;"},
        // Cut inside the rows of a sprite with no family look to fall back on.
        {"sprite_words.tsv", cut_after_rows(text_of(kArt + "/sprite_words.tsv"), 119),
         frames + "6402 "},
        {"scene_looks.tsv", cut_before_row(text_of(kArt + "/scene_looks.tsv"), "1123\t2\t2\t"),
         frames + "1123 spr_backdrop frame 2;"},
        // The intro's star lost: the light it was painted on needs no look of its own, but the
        // star's painter is left with no frame.
        {"scene_looks.tsv", unstarred,
         art + "/scene_looks.tsv: lacks the rows of scenes the game paints (a scene's painter "
               "with no frame to paint): reveal_star;"},
        {"sprite_looks.tsv", cut_after_rows(text_of(kArt + "/sprite_looks.tsv"), 58),
         art + ": lacks the looks of sprites ("},
        {"sprite_words.tsv", cut_after_rows(text_of(kArt + "/sprite_words.tsv"), 100),
         art + ": lacks the looks of sprites ("},
        {"no_looks.tsv", cut_after_rows(text_of(kArt + "/no_looks.tsv"), 2),
         parts + "944 spr_cage_closed_parts frame 0, "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const std::string faults = faults_with(c.table, c.text);
        EXPECT_NE(faults.find(c.message), std::string::npos) << faults.substr(0, 400);
        fs::remove(folder_.file(c.table));
    }
    EXPECT_EQ(faults_with("part_looks.tsv", text_of(kArt + "/part_looks.tsv")), "");
}

// Two rows for one thing, of which the first would win unseen: a scene for a frame, a sprite or
// a kind that needs no look listed twice.
TEST_F(LookCheck, TwoRowsForOneThingAreRefusedWithTheLineOfTheFirst) {
    const std::string scenes = folder_.file("scenes.tsv");
    std::ofstream(scenes) << "sprite\tsub_first\tsub_last\tscene\n1173\t0\t1\tfreed\n"
                          << "1173\t2\t2\tblooming\n1173\t1\t3\tblooming\n";
    std::string error;
    EXPECT_FALSE(load_scene_looks(scenes, error));
    load(kArt, "scene_looks.tsv"); // the game's again
    EXPECT_EQ(error, scenes + ":4: subimage 1 of sprite 1173 has its scene from line 2 already\n");

    const std::string no_looks = text_of(kArt + "/no_looks.tsv");
    const std::string faults =
        faults_with("no_looks.tsv", no_looks + "159\tnamed again\nkind:mask\tnever drawn\n");
    const int lines = static_cast<int>(std::count(no_looks.begin(), no_looks.end(), '\n'));
    const std::string path = folder_.file("no_looks.tsv");
    EXPECT_NE(
        faults.find(path + ":" + std::to_string(lines + 1) + ": lists sprite 159, which line "),
        std::string::npos)
        << faults;
    EXPECT_NE(faults.find(path + ":" + std::to_string(lines + 2) + ": lists kind:mask again"),
              std::string::npos)
        << faults;
}

} // namespace
} // namespace kv
