/*
 * Exercises the tings the hero collects: how near is near enough, how the magnet pulls them, what
 * they sound like and what the count in global.tings sets off. Tests write shop, cheat or sound
 * settings into the shared global state before they step, because a ting at the hero's place is
 * collected in the very next step. A rainbow ting counts one and throws flying tings that join the
 * count later, once their delay has run out.
 */
#include <cmath>

#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/items_fixture.h"
#include "items/tings.h"
#include "level/rings/furniture.h"
#include "save/achi_got.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;
constexpr float kBodyY = kFloorY - 32;
constexpr int kTingSound = snd_ting0; // the first ting sound, the default

// The hero stands at x 100: its box ends at column 105. An ordinary ting's box is 12 wide
// around its origin, a rainbow ting's 16.
float normal_at_gap(double gap) {
    // Half of 12 is 6: at gap 0 the origin is 112 and the left edge 106, the column after the
    // hero's last.
    return static_cast<float>(kHeroX + 12 + gap);
}
// Half of 16 is 8, so at gap 0 the origin is 114 for the same left edge of 106.
float rainbow_at_gap(double gap) {
    return static_cast<float>(kHeroX + 14 + gap);
}

class TingsTest : public ItemsTest {};

struct GapCase {
    bool rainbow;
    double gap; // empty pixels between the boxes
    bool magnet, bonuses;
    bool collected, pulled;
};

TEST_F(TingsTest, PickUpAndMagnetDistancesAreStrict) {
    // Rows sit on both sides of each limit: a normal ting is collected at 5 but not 6 and pulled
    // at 47 but not 48; a rainbow ting has to overlap by a pixel, and is pulled at 31 but not 32.
    // The pull needs both the magnet and the bonuses.
    const GapCase cases[] = {
        {false, 5, false, true, true, false},   {false, 6, false, true, false, false},
        {false, 47, true, true, false, true},   {false, 48, true, true, false, false},
        {false, 47, false, true, false, false}, {false, 47, true, false, false, false},
        {true, 0, false, true, false, false},   {true, -1, false, true, true, false},
        {true, 31, true, true, false, true},    {true, 32, true, true, false, false},
        {true, 31, true, false, false, false},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.rainbow ? "rainbow" : "normal") << " gap " << c.gap
                                        << " magnet " << c.magnet << " bonuses " << c.bonuses);
        fresh();
        floor_with_hero(kHeroX);
        global.shop_item[3] = c.magnet ? 2 : 1;
        global.shop_bonuses = c.bonuses ? 1 : 0;
        // The conditional operator needs one type for both sides, so one pointer is cast to the
        // common base.
        Instance* t =
            c.rainbow ? static_cast<Instance*>(make<oTing_rainbow>(rainbow_at_gap(c.gap), kBodyY))
                      : make<oTing_normal>(normal_at_gap(c.gap), kBodyY);
        const int id = t->id;
        steps(1);
        EXPECT_EQ(global.tings, c.collected ? 1 : 0);
        // A collected ting has no move flag left to read; the others are looked up again by id.
        if (c.collected) continue;
        ASSERT_TRUE(instance_exists(id));
        const double move = c.rainbow ? instance_find<oTing_rainbow>(id)->move
                                      : instance_find<oTing_normal>(id)->move;
        EXPECT_EQ(move, c.pulled ? 1 : 0);
    }
}

TEST_F(TingsTest, APulledTingHomesFasterEveryStepAndStopsWithoutAHero) {
    floor_with_hero(kHeroX);
    global.shop_item[3] = 2;
    auto* t = make<oTing_normal>(normal_at_gap(40), kBodyY - 40);
    steps(1);
    // The pull gains half a pixel a step: 1, then 1.5.
    EXPECT_FLOAT_EQ(t->speed, 1);
    steps(1);
    EXPECT_FLOAT_EQ(t->speed, 1.5);
    remove_hero();
    steps(1);
    EXPECT_FLOAT_EQ(t->speed, 0);
    EXPECT_FALSE(gone(t->id));
}

TEST_F(TingsTest, ANoteTingPlaysItsPitchAndLeavesTheRunningScale) {
    floor_with_hero(kHeroX);
    global.tingSound = 5;
    auto* t = make<oTing_normal>(kHeroX, kBodyY);
    t->note = 4;
    steps(1);
    // A note counts semitones above the base pitch: 2^(4/12), about 1.26. tingSound stays at 5
    // because a noted ting must not advance the scale.
    EXPECT_NEAR(pitch_of(kTingSound), std::pow(2, 4 / 12.0), 1e-6);
    EXPECT_EQ(global.tingSound, 5);

    make<oTing_normal>(kHeroX, kBodyY); // no note: the running scale
    steps(1);
    EXPECT_NEAR(pitch_of(kTingSound), std::pow(2, 5 / 12.0), 1e-6);
    EXPECT_EQ(global.tingSound, 6);
}

TEST_F(TingsTest, PimCodeChangesTheOrdinaryTingsLookAndSound) {
    floor_with_hero(kHeroX);
    global.cheat[kCheatPims] = 1;
    auto* far = make<oTing_normal>(kHeroX + 200, kBodyY);
    auto* rainbow = make<oTing_rainbow>(kHeroX + 250, kBodyY);
    auto* near = make<oTing_normal>(kHeroX, kBodyY);
    // The note shows that the pim sound replaces even a pitched ting's sound.
    near->note = 4;
    steps(1);
    EXPECT_EQ(far->sprite_index, spr_tings_pim);
    EXPECT_EQ(rainbow->sprite_index, spr_ting_rainbow);
    EXPECT_EQ(playing(snd_tings_pim), 1);
    EXPECT_EQ(playing(kTingSound), 0);
    EXPECT_EQ(global.tings, 1);
}

TEST_F(TingsTest, RainbowTingThrowsEightFlyingTingsWorthNineInAll) {
    floor_with_hero(kHeroX);
    make<oTing_rainbow>(kHeroX, kBodyY);
    steps(1);
    EXPECT_EQ(global.tings, 1);
    EXPECT_EQ(playing(snd_golden), 1);
    EXPECT_EQ(instance_number<oEffect_ting>(), 10);
    std::vector<std::pair<float, float>> launches; // (vspeed, hspeed) in throwing order
    std::vector<oTing_special*> flying;
    // Each one goes to the front, turning the newest-first walk into throwing order.
    for (oTing_special* f : with<oTing_special>())
        flying.insert(flying.begin(), f);
    for (oTing_special* f : flying) {
        EXPECT_EQ(f->canCollect, 0);
        EXPECT_EQ(f->alarm[0], 40);
        launches.emplace_back(f->vspeed, f->hspeed);
    }
    // 1.4 on both axes is a speed of about 1.98, close to the 2 of the straight throws.
    const std::vector<std::pair<float, float>> expected = {
        {2, 0},       {-2, 0},       {0, 2},        {0, -2},
        {1.4f, 1.4f}, {1.4f, -1.4f}, {-1.4f, 1.4f}, {-1.4f, -1.4f}};
    EXPECT_EQ(launches, expected);
    // They start on the hero but cannot be collected before their delay.
    steps(30);
    EXPECT_EQ(global.tings, 1);
    steps(200);
    EXPECT_EQ(global.tings, 9);
    EXPECT_EQ(instance_number<oTing_special>(), 0);
}

TEST_F(TingsTest, TheTingAchievementIsEarnedAtFiveThousandAndOnce) {
    floor_with_hero(kHeroX);
    // Three tings give 4999, 5000 and 5001, so the last one is past the mark again and must not
    // make a second notice.
    global.tings = 4998;
    for (int i = 0; i < 3; ++i) {
        make<oTing_normal>(kHeroX, kBodyY);
        steps(1);
        EXPECT_EQ(global.achievement[17], global.tings >= 5000 ? 2 : 1) << global.tings;
    }
    EXPECT_EQ(global.tings, 5001);
    EXPECT_EQ(instance_number<oAchiGot>(), 1);
}

TEST_F(TingsTest, NothingIsPulledOrCollectedWithoutAHero) {
    floor_with_hero(kHeroX);
    global.shop_item[3] = 2;
    remove_hero();
    auto* normal = make<oTing_normal>(kHeroX, kBodyY);
    auto* rainbow = make<oTing_rainbow>(kHeroX, kBodyY);
    steps(5);
    EXPECT_FALSE(gone(normal->id));
    EXPECT_FALSE(gone(rainbow->id));
    EXPECT_EQ(normal->move + rainbow->move, 0);
    EXPECT_EQ(global.tings, 0);
}

} // namespace
} // namespace kv::test
