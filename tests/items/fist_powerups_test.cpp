/*
 * Puts power fists and gold fists on the hero, runs one step and reads what the pick-up left
 * behind: the global fist level and type, the sound, and the effects on the screen and in the
 * level. Items made in code work for most of this, but the ride look needs a fist placed in the
 * room, because it is decided when the room starts.
 */
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/fist_powerups.h"
#include "items/items_fixture.h"
#include "rides/mosquito_ride.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;
constexpr float kBodyY = kFloorY - 32;

class FistPowerupsTest : public ItemsTest {
  protected:
    // The flat floor with `hero_kind` standing at x 100 and a power fist placed further on.
    void ride_room(const std::string& hero_kind) {
        rooms[kRoom] = tile_room(
            kRoom, kFlat, {placed(hero_kind, kHeroX, kFloorY), placed("oPowerfist", 300, kBodyY)});
        start(kRoom);
    }
};

TEST_F(FistPowerupsTest, PowerFistsRaiseTheLevelToThreeAndSparkleOnItsPip) {
    floor_with_hero(kHeroX);
    // Screen x of the flash by pick-up: 28 for level 1 and 8 more for each level after it. The
    // fourth fist leaves the level at 3, so it flashes at 44 again.
    const float pips[] = {28, 36, 44, 44};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        make<oPowerfist>(kHeroX, kBodyY);
        steps(1);
        EXPECT_EQ(global.fistBonus, std::min(n, 3));
        const auto flash = hud_effects(1075);
        // Flashes of earlier rounds are still alive, so the count grows with n and the last entry,
        // the highest id, is the new one.
        ASSERT_EQ(flash.size(), static_cast<size_t>(n));
        EXPECT_EQ(flash.back()->x, pips[n - 1]);
        EXPECT_EQ(flash.back()->y, 41);
        EXPECT_EQ(level_effects(1074).size(), static_cast<size_t>(n));
    }
    EXPECT_EQ(playing(snd_fist_powerups_pickup), 4);
}

TEST_F(FistPowerupsTest, TheRideLookIsChosenAtRoomStart) {
    ride_room("oPlayer_vimbo");
    auto* placed_fist = first<oPowerfist>();
    const int placed_id = placed_fist->id;
    EXPECT_EQ(placed_fist->style, 1);
    EXPECT_EQ(make<oPowerfist>(200, kBodyY)->style, 0); // made later: no room start of its own

    // The riding hero collects it as the walking hero does.
    auto* rider = first<oPlayer_vimbo>();
    // Mask and x are set by hand so that rider and fist overlap in the next step.
    rider->mask_index = mask_player;
    rider->x = placed_fist->x;
    steps(1);
    EXPECT_TRUE(gone(placed_id));
    EXPECT_EQ(global.fistBonus, 1);

    fresh();
    ride_room("oPlayer");
    EXPECT_EQ(first<oPowerfist>()->style, 0);
}

TEST_F(FistPowerupsTest, TheGoldFistGivesTheGoldenFist) {
    floor_with_hero(kHeroX);
    for (int n = 1; n <= 2; ++n) {
        const int gold = make<oGoldfist>(kHeroX, kBodyY)->id;
        steps(1);
        EXPECT_TRUE(gone(gold));
        EXPECT_EQ(global.fistType, 1);
        EXPECT_EQ(global.fistBonus, 0);
        EXPECT_EQ(playing(snd_fist_powerups_pickup), n);
    }
    EXPECT_TRUE(hud_effects(1075).empty());
}

} // namespace
} // namespace kv::test
