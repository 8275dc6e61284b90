// The figures' table check: a row is left out and named when any of its animations, the last as
// much as the first, is unknown or draws a subimage past its sheet's frames.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "animation/animation.h"
#include "animation/figure_sheets.h"
#include "common/temp_folder.h"
#include "game_fixture.h"

namespace kv {
namespace {

TEST(FigureSheets, EveryAnimationOfARowIsCheckedAgainstItsSheet) {
    test::ensure_game();
    // The moth's sheet (sprite 262) has 28 frames; the hero's idle draws far more subimages.
    const int hero_needs = anim_figure_subimages("anim_player_idle");
    ASSERT_GT(hero_needs, 28);
    const std::string past = "sprite 262 has 28 frames in the sprite table (";
    const std::string draws =
        "), but anim_player_idle draws its subimages up to " + std::to_string(hero_needs - 1);
    const struct {
        const char* what;
        const char* animations;
        std::vector<std::string> said; // parts of the fault named, none when the row is read
    } cases[] = {
        {"all fit", "anim_moth_idle,anim_moth_kick", {}},
        {"the last draws past the sheet",
         "anim_moth_idle,anim_moth_kick,anim_player_idle",
         {past, draws}},
        {"the first draws past the sheet", "anim_player_idle,anim_moth_idle", {past, draws}},
        {"the only one draws past the sheet", "anim_player_idle", {past, draws}},
        {"the last is unknown",
         "anim_moth_idle,anim_moth_nap",
         {"there is no animation anim_moth_nap"}},
        {"the first is unknown",
         "anim_moth_nap,anim_moth_idle",
         {"there is no animation anim_moth_nap"}},
    };
    const test::TempFolder folder;
    const std::string path = folder.file("figures.tsv");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path) << "sheet\tfigure\tanimations\n262\tmoth\t" << c.animations << "\n";
        std::vector<FigureSheet> out;
        std::string error;
        const bool ok = load_figure_sheets(path, out, error);
        EXPECT_EQ(ok, c.said.empty()) << error;
        EXPECT_EQ(out.size(), c.said.empty() ? 1u : 0u);
        if (!c.said.empty()) {
            EXPECT_EQ(error.rfind(path + ":2: ", 0), 0u) << error;
        }
        for (const std::string& part : c.said)
            EXPECT_NE(error.find(part), std::string::npos) << error;
    }
}

// A sheet is one figure's: a second row for it is refused, the first kept.
TEST(FigureSheets, ASheetGivenTwiceIsRefused) {
    test::ensure_game();
    const test::TempFolder folder;
    const std::string path = folder.file("figures.tsv");
    std::ofstream(path) << "sheet\tfigure\tanimations\n262\tmoth\tanim_moth_idle\n"
                        << "262\tmoth2\tanim_moth_kick\n";
    std::vector<FigureSheet> out;
    std::string error;
    EXPECT_FALSE(load_figure_sheets(path, out, error));
    EXPECT_EQ(error, path + ":3: sprite 262 is the sheet of moth already\n");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].figure, "moth");
}

} // namespace
} // namespace kv
