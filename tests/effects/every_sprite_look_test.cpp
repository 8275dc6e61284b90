// Every sprite of the game has a look of its own in the looks tables, or is listed in
// data/art/no_looks.tsv with the reason it needs none: a sprite left to the plain hashed shape
// is a picture no player can read. The game's start holds its tables to the same check.
#include <gtest/gtest.h>

#include "engine/art/look_check.h"
#include "game_fixture.h"
#include "ids/lists.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

TEST(EverySpriteLook, EachSpriteHasALookOrAListedReason) {
    test::ensure_game();
    EXPECT_EQ(sprite_look_faults(std::string(KAVLIN_DATA_DIR) + "/art", ids::kSprites), "");
}

} // namespace
} // namespace kv
