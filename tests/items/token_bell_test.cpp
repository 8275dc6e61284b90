/*
 * Covers tokens, whose collection is recorded in global.token under their tokenId, and bells,
 * which the bonus controller counts. A token looks at its record in its first step, not on
 * creation, so the tests build the room, then write the records, then step. Several tests place an
 * item out of the hero's reach and move it onto the hero when a touch is wanted. Both kinds send
 * out sparkles in a ring of ten places, one turning each way, and the ring tests read the
 * positions back as angles.
 */
#include <cmath>

#include "bonus/bonus.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/items_fixture.h"
#include "items/locator.h"
#include "items/token_bell.h"
#include "level/rings/furniture.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;
constexpr float kItemX = 300, kItemY = kFloorY - 32;

class TokenBellTest : public ItemsTest {};

struct TokenCase {
    double id_setting; // -1: the default 0
    double entry;      // token[id] before
    bool locator_owned;
    float alpha;
    int locators;
    bool sparkles;
};

TEST_F(TokenBellTest, ATokenLooksAtItsEntryOneStepAfterItsCreationCode) {
    const TokenCase cases[] = {
        {-1, 0, false, 1, 0, true},  {-1, 0, true, 1, 1, true}, {-1, 1, true, 0.5, 0, false},
        {5, 1, true, 0.5, 0, false}, // the creation code's tokenId is the one looked at
        {5, 0, false, 1, 0, true},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id_setting << " entry " << c.entry
                                        << " locator " << c.locator_owned);
        fresh();
        std::vector<std::pair<std::string, Value>> settings;
        // For -1 the setting is left out altogether, so the token runs on its default id.
        if (c.id_setting >= 0) settings.emplace_back("tokenId", Value(c.id_setting));
        floor_with_hero(kHeroX, {placed_with("oMagicianToken", kItemX, kItemY, settings)});
        const size_t id = c.id_setting >= 0 ? static_cast<size_t>(c.id_setting) : 0;
        // Written after the room is built and before the first step, which is when the token
        // looks.
        global.token = {};
        global.token[id] = c.entry;
        global.quilbo_item[1] = c.locator_owned ? 1 : 0;
        auto* token = first<oMagicianToken>();
        steps(1);
        EXPECT_EQ(token->image_alpha, c.alpha);
        EXPECT_EQ(instance_number<oLocator>(), c.locators);
        if (c.locators) {
            EXPECT_EQ(first<oLocator>()->target, token->id);
            EXPECT_EQ(first<oLocator>()->sprite_index, spr_locator);
        }
        // alarm[1] times the sparkles; a token already recorded must not have it running.
        EXPECT_EQ(token->alarm[1] > 0, c.sparkles);
        // Touched, recorded or not: the entry is 1, with the sound and the sparkle.
        const int token_id = token->id;
        token->x = kHeroX;
        steps(1);
        EXPECT_TRUE(gone(token_id));
        EXPECT_EQ(global.token[id], 1);
        EXPECT_EQ(playing(snd_token), 1);
        EXPECT_EQ(level_effects(1074).size(), 1u);
        steps(1);
        EXPECT_EQ(instance_number<oLocator>(), 0); // its target is gone
    }
}

TEST_F(TokenBellTest, TheTokensRingHasTenPlacesClockwiseAndWaitsOutOfView) {
    std::vector<std::string> rows = kFlat; // 100 columns wide
    // Each row repeats its first character 70 times, so the ground reaches under the token at x
    // 1400.
    for (auto& r : rows)
        r += std::string(70, r[0]);
    level(rows, kHeroX, kFloorY,
          {placed("oMagicianToken", kItemX, kItemY), placed("oMagicianToken", 1400, kItemY)});
    auto* near = first<oMagicianToken>();
    oMagicianToken* far = nullptr;
    for (auto* t : with<oMagicianToken>())
        if (t != near) far = t;
    // Alarm 0 fires in the first step and sets alarm 1 to 3 in the same alarm stage: the first
    // sparkle comes two steps later.
    steps(2);
    EXPECT_TRUE(level_effects(1072).empty());
    std::vector<double> dirs;
    for (int k = 0; k < 12; ++k) {
        // One more step reaches the first sparkle, then alarm 1 brings one every 3 steps.
        steps(k == 0 ? 1 : 3);
        const auto sparkles = level_effects(1072);
        ASSERT_FALSE(sparkles.empty());
        const oEffect* s = sparkles.back();
        const double dir = point_direction(near->x, near->y, s->x, s->y);
        EXPECT_NEAR(point_distance(near->x, near->y, s->x, s->y), 24, 0.01);
        dirs.push_back(std::round(dir));
    }
    const std::vector<double> expected = {0, 324, 288, 252, 216, 180, 144, 108, 72, 36, 0, 324};
    EXPECT_EQ(dirs, expected);
    // Each sparkle uses the angle and then turns it by -36. Twelve turns make -432, and dropping
    // one full circle leaves -72.
    EXPECT_EQ(near->starDir, -72);
    // Out of view by more than 64 pixels: the alarm runs on, the ring neither shows nor turns.
    EXPECT_EQ(far->starDir, 0);
    EXPECT_GT(far->alarm[1], 0);
}

TEST_F(TokenBellTest, ATokenIdOutsideTheArrayRecordsNothingAndIsStillCollected) {
    for (double bad : {41.0, -1.0}) {
        SCOPED_TRACE(bad);
        fresh();
        floor_with_hero(kHeroX,
                        {placed_with("oMagicianToken", kItemX, kItemY, {{"tokenId", Value(bad)}})});
        // Owning the locator makes the reading visible: one appears for a token taken as not
        // recorded.
        global.quilbo_item[1] = 1;
        steps(1);
        EXPECT_EQ(first<oMagicianToken>()->image_alpha, 1); // read as not recorded
        EXPECT_EQ(instance_number<oLocator>(), 1);
        first<oMagicianToken>()->x = kHeroX;
        // A copy of the whole array, so a write to any entry would show.
        const auto before = global.token;
        steps(1);
        EXPECT_EQ(instance_number<oMagicianToken>(), 0);
        EXPECT_EQ(global.token, before);
        int lines = 0;
        for (const std::string& l : debug_log_lines())
            lines += l.find("oMagicianToken") != std::string::npos &&
                     l.find("level id") != std::string::npos;
        // One line is expected for the whole case, the first look and the collection together.
        EXPECT_EQ(lines, 1);
    }
}

TEST_F(TokenBellTest, BellsCountForTheBonusControllerAndFreeAGlimmet) {
    floor_with_hero(kHeroX, {placed("oBonus", 0, 0), placed("oBell", kItemX, kItemY),
                             placed("oBell", 400, kItemY)});
    auto* bonus = first<oBonus>();
    EXPECT_EQ(bonus->bells, 0);
    // Checked before any step: the controller already knows of both bells.
    EXPECT_EQ(bonus->bellsMax, 2);
    auto* bell = first<oBell>();
    bell->x = kHeroX;
    steps(1);
    EXPECT_EQ(instance_number<oBell>(), 1);
    EXPECT_EQ(bonus->bells, 1);
    EXPECT_EQ(playing(snd_token_bell), 1);
    auto* g = first<oGlimmet>();
    ASSERT_NE(g, nullptr);
    // Made 8 pixels above the bell, sent straight up at 5; the motion stage of the same step
    // has taken it one step on under its gravity of 0.1.
    EXPECT_EQ(g->xstart, kHeroX);
    EXPECT_EQ(g->ystart, kItemY - 8);
    EXPECT_NEAR(g->vspeed, -4.9, 1e-5);
    EXPECT_NEAR(g->hspeed, 0, 1e-5);
}

TEST_F(TokenBellTest, WithoutTheBonusControllerABellIsNotRung) {
    floor_with_hero(kHeroX, {placed("oBell", kHeroX, kItemY)});
    // The bell stands on the hero, so the absent controller is what keeps it from being rung in
    // these steps.
    steps(3);
    EXPECT_EQ(instance_number<oBell>(), 1);
    EXPECT_EQ(instance_number<oGlimmet>(), 0);
}

TEST_F(TokenBellTest, TheBellsRingTurnsAnticlockwiseAboveItInViewOrNot) {
    floor_with_hero(kHeroX, {placed("oBell", kItemX, kItemY)});
    auto* bell = first<oBell>();
    std::vector<double> dirs;
    for (int k = 0; k < 11; ++k) {
        // A sparkle comes every 5 steps, so each round finds a new one at the end of the list.
        steps(5);
        const oEffect* s = level_effects(1072).back();
        // The ring is centred 8 pixels above the bell's origin, with a radius of 32 against the
        // token's 24.
        EXPECT_NEAR(point_distance(bell->x, bell->y - 8, s->x, s->y), 32, 0.01);
        dirs.push_back(std::round(point_direction(bell->x, bell->y - 8, s->x, s->y)));
    }
    const std::vector<double> expected = {0, 36, 72, 108, 144, 180, 216, 252, 288, 324, 0};
    EXPECT_EQ(dirs, expected);
    // Eleven turns of 36 make 396; less a full circle, 36 is the next place.
    EXPECT_EQ(bell->starDir, 36);
}

} // namespace
} // namespace kv::test
