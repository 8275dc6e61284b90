// Every sprite of the game has a look of its own in the looks tables, or is listed in
// data/art/no_looks.tsv with the reason it needs none: a sprite left to the plain hashed shape
// is a picture no player can read; each part the figures' animations draw has its own look, and
// each frame of a sprite with no family look to fall back on its own row. The game's start holds
// its tables to the same check.
#include <gtest/gtest.h>

#include "animation/figure_sheets.h"
#include "engine/art/look_check.h"
#include "game_fixture.h"
#include "ids/lists.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

TEST(EverySpriteLook, EachSpriteHasALookOrAListedReason) {
    test::ensure_game();
    const std::string art = std::string(KAVLIN_DATA_DIR) + "/art";
    std::vector<FigureSheet> figures;
    std::string error;
    ASSERT_TRUE(load_figure_sheets(art + "/figures.tsv", figures, error)) << error;
    EXPECT_EQ(sprite_look_faults(art, ids::kSprites, figure_drawn_parts(figures)), "");
}

} // namespace
} // namespace kv
