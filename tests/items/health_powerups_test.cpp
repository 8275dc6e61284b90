/*
 * Lets the hero touch each kind of health power-up for one step and checks health, bonus, fist,
 * sounds and effects against a table. Each row starts in a new world with health 1 of 3 and sets
 * the globals that change the outcome: game mode, bonus already held, the one-health cheat and the
 * shop. A last test checks that an item out of reach does nothing.
 */
#include "ids/sprites.h"
#include "items/health_powerups.h"
#include "items/items_fixture.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;
constexpr float kBodyY = kFloorY - 32;

enum class Kind { Big, Medium, Super };

struct PowerCase {
    Kind kind;
    double gamemode, bonus_before, cheat6;
    bool better_bought, bonuses_on;
    double health_after, bonus_after; // health from 1 of 3
    std::vector<float> flashes;       // x of each screen flash, in creation order
    bool gold;
    int sound;
};

class HealthPowerupsTest : public ItemsTest {};

TEST_F(HealthPowerupsTest, HealthBonusFistAndFlashesByKindModeAndShop) {
    // Flashes mark the bonus points added, with point n at x 52 + 8 * (n - 1). The super power
    // with 1 point held and the better power-ups adds 4, giving 5, and flashes points 2 to 5 at
    // 60, 68, 76 and 84. The big power with 1 held adds just 1, so it flashes at 60 alone.
    const PowerCase cases[] = {
        // big power: full health, 2 bonus (4 with the better power-ups), 1 when some is left
        {Kind::Big, 0, 0, 0, false, true, 3, 2, {52, 60}, false, 27},
        {Kind::Big, 0, 0, 0, true, true, 3, 4, {52, 60, 68, 76}, false, 27},
        {Kind::Big, 0, 0, 0, true, false, 3, 2, {52, 60}, false, 27},
        {Kind::Big, 1, 1, 0, true, true, 3, 2, {60}, false, 27},
        {Kind::Big, 0, 0, 1, false, true, 1, 2, {52, 60}, false, 27},
        {Kind::Big, 2, 1, 0, true, true, 1, 0, {}, false, 27}, // rigged: a hurt takes the bonus
        // medium power: two points back, never above the maximum, no bonus
        {Kind::Medium, 0, 1, 0, true, true, 3, 1, {}, false, 27},
        {Kind::Medium, 2, 0, 0, false, true, 3, 0, {}, false, 27},
        {Kind::Medium, 0, 0, 1, false, true, 1, 0, {}, false, 27},
        // super power: full health, bonus on top of any, the golden fist at full power
        {Kind::Super, 0, 1, 0, true, true, 3, 5, {60, 68, 76, 84}, true, 35},
        {Kind::Super, 2, 0, 0, false, true, 3, 2, {52, 60}, true, 35},
        {Kind::Super, 0, 0, 1, false, true, 1, 2, {52, 60}, true, 35},
    };
    for (const PowerCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << static_cast<int>(c.kind) << " mode " << c.gamemode << " bonus "
                     << c.bonus_before << " cheat6 " << c.cheat6 << " better " << c.better_bought
                     << " bonuses " << c.bonuses_on);
        fresh();
        floor_with_hero(kHeroX);
        // The globals must be set before the item is made: spriteParts is checked before any step,
        // so it already depends on the game mode at creation.
        global.gamemode = c.gamemode;
        global.healthCurrent = 1;
        global.healthBonus = c.bonus_before;
        global.cheat[kCheatOneHp] = c.cheat6;
        // The larger bonus needs both settings: entry 4 at 2 and shop_bonuses at 1. With the
        // bonuses off, a bought upgrade still gives 2.
        global.shop_item[4] = c.better_bought ? 2 : 1;
        global.shop_bonuses = c.bonuses_on ? 1 : 0;
        // The casts give the branches of the conditional one common pointer type.
        Instance* p = c.kind == Kind::Big ? static_cast<Instance*>(make<oBigpower>(kHeroX, kBodyY))
                      : c.kind == Kind::Medium
                          ? static_cast<Instance*>(make<oMediumpower>(kHeroX, kBodyY))
                          : make<oSuperpower>(kHeroX, kBodyY);
        if (c.kind == Kind::Big) {
            EXPECT_EQ(static_cast<oBigpower*>(p)->spriteParts,
                      c.gamemode == 2 ? spr_oneup_parts : spr_fist_parts);
        }
        const int id = p->id;
        steps(1);
        EXPECT_TRUE(gone(id));
        EXPECT_EQ(global.healthCurrent, c.health_after);
        EXPECT_EQ(global.healthBonus, c.bonus_after);
        std::vector<float> flashes;
        for (oEffectHud* e : hud_effects(1075)) {
            flashes.push_back(e->x);
            EXPECT_EQ(e->y, 32);
        }
        // Compares number, position and order at once; hud_effects sorts by id, which matches the
        // order of creation.
        EXPECT_EQ(flashes, c.flashes);
        EXPECT_EQ(global.fistType, c.gold ? 1 : 0);
        EXPECT_EQ(global.fistBonus, c.gold ? 3 : 0);
        EXPECT_EQ(playing(c.sound), 1);
        const auto sparkle = level_effects(1074);
        ASSERT_EQ(sparkle.size(), 1u);
        // The medium power sparkles 8 higher than the other two.
        EXPECT_EQ(sparkle[0]->y, c.kind == Kind::Medium ? kBodyY - 8 : kBodyY);
        EXPECT_EQ(level_effects(1072).size(), c.kind == Kind::Super ? 10u : 0u);
    }
}

// At 100 to the right, the item stays clear of the hero's box, which reaches only to x + 5.
TEST_F(HealthPowerupsTest, PowerUpsWaitWhileNoHeroTouchesThem) {
    floor_with_hero(kHeroX);
    auto* big = make<oBigpower>(kHeroX + 100, kBodyY);
    steps(3);
    EXPECT_FALSE(gone(big->id));
    EXPECT_EQ(global.healthBonus, 0);
}

} // namespace
} // namespace kv::test
