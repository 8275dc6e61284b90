// The platforms' sprite data against what their code relies on.
#include <cmath>

#include "engine/drawing/sprite.h"
#include "game_fixture.h"

namespace kv::test {
namespace {

TEST(PlatformData, SpritesWhoseFrameIndexesAnOffsetTableHaveNoMoreFramesThanEntries) {
    ensure_game();
    const std::pair<int, int> sprites[] = {
        {1506, 6}, {858, 7}, {859, 7}, {806, 8}}; // toy car, jail, cymbal
    for (auto [spr, entries] : sprites)
        EXPECT_LE(sprite_get_number(spr), entries) << "sprite " << spr;
}

// Whether counting by `step` from `from` lands exactly (within the game's tolerance) on `to`.
bool lands_on(double from, double to, double step) {
    const double n = std::abs(to - from) / step;
    return std::abs(n - std::round(n)) * step <= 0.00001;
}

TEST(PlatformData, FrameCountersLandExactlyWhereTheirPhasesEnd) {
    ensure_game();
    const double lily = sprite_get_speed(804) / 60; // the planted lily's frame per step
    EXPECT_TRUE(lands_on(0, 16, lily));
    EXPECT_TRUE(lands_on(16, 8, lily));
    EXPECT_TRUE(lands_on(16, 0, lily));
    // The runs backwards from the last frame of the vanishing cloud and the stood-on sprites.
    for (int spr : {790, 857, 859})
        EXPECT_TRUE(lands_on(sprite_get_number(spr) - 1, 0, sprite_get_speed(spr) / 60))
            << "sprite " << spr;
}

} // namespace
} // namespace kv::test
