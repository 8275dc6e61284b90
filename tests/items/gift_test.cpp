/*
 * Hits a gift and follows it from its first blow to its opening. Most tests call on_fist directly
 * with a new fist for each blow, so no throw has to be timed; one test sends a real throw through
 * the collision stage. Five counted blows open the gift, which records its id in global.present
 * and leaves a medallion piece, a flying box and two explosion effects. The remaining tests cover
 * the id ranges, the look of a gift already found, and the change between the hit and idle
 * animations.
 */
#include "enemies/enemy_dead.h"
#include "engine/core/log.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/gift.h"
#include "items/items_fixture.h"
#include "items/locator.h"
#include "items/present_medallion.h"
#include "level/rings/furniture.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;
// Far enough from the hero, 200 to the right, that only the blows made by the tests reach the
// gift.
constexpr float kGiftX = 300;

class GiftTest : public ItemsTest {
  protected:
    oGift& gift_with_id(double id) {
        floor_with_hero(kHeroX, {placed_with("oGift", kGiftX, kFloorY, {{"giftId", Value(id)}})});
        steps(1);
        return *first<oGift>();
    }
    // A blow of a fresh throw.
    void hit(oGift& g) { g.on_fist(*make<oFist>(g.x, g.y - 20)); }
};

TEST_F(GiftTest, FiveCountedHitsWithRisingTonesOpenIt) {
    oGift& g = gift_with_id(0);
    // The id is kept because the gift is destroyed by the fifth hit, after which g must not be
    // used.
    const int gift = g.id;
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        hit(g);
        EXPECT_EQ(g.hp, 5 - n);
        EXPECT_EQ(g.sprite_index, spr_cage_hit);
        EXPECT_EQ(g.image_index, 0);
        EXPECT_EQ(playing(snd_hit), n);
        // Each of the first four hits has its own tone, sounds 30 to 33, so each is heard once
        // while snd_hit adds up.
        EXPECT_EQ(playing(29 + n), 1);
        EXPECT_EQ(level_effects(1073).size(), static_cast<size_t>(n));
    }
    EXPECT_EQ(playing(snd_gift_fifth_tone), 0);
    hit(g);
    EXPECT_EQ(playing(snd_gift_fifth_tone), 1);
    EXPECT_EQ(playing(snd_hit), 5);
    EXPECT_EQ(global.present[0], 1);
    EXPECT_EQ(playing(snd_explosion), 1);
    EXPECT_EQ(playing(snd_open_jingle), 1);
    steps(1);
    EXPECT_TRUE(gone(gift));
    auto* piece = first<oMedallionpiece>();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->sprite_index, spr_medallion_piece_jungle);
    // The start position is compared because the step may already have moved the piece.
    EXPECT_EQ(piece->xstart, kGiftX);
    EXPECT_EQ(piece->ystart, kFloorY - 16);
    auto* flying = first<oEnemyDead>();
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->sprite_index, spr_gift_flying);
    EXPECT_EQ(flying->image_index, 3);
    EXPECT_EQ(flying->image_speed, 0);
    EXPECT_EQ(flying->vspeed, -8);
    EXPECT_EQ(flying->xstart, kGiftX);
    EXPECT_EQ(flying->ystart, kFloorY);
    const auto behind = level_effects(1089), front = level_effects(1088);
    ASSERT_EQ(behind.size(), 1u);
    ASSERT_EQ(front.size(), 1u);
    EXPECT_EQ(behind[0]->y, kFloorY - 8);
    // A lower depth is drawn nearer the viewer, so 6 lies behind and -11 in front.
    EXPECT_EQ(behind[0]->depth, 6);
    EXPECT_EQ(front[0]->y, kFloorY + 8);
    EXPECT_EQ(front[0]->depth, -11);
}

TEST_F(GiftTest, AThrowCountsOnceWhateverItTouches) {
    oGift& g = gift_with_id(0);
    auto* fist = make<oFist>(g.x, g.y - 20);
    // The first contact sets used on the fist, and the gift ignores a fist that has it set. Three
    // contacts therefore take hp from 5 to 4, not to 2.
    for (int i = 0; i < 3; ++i)
        g.on_fist(*fist);
    EXPECT_EQ(g.hp, 4);
    EXPECT_EQ(fist->used, 1);
    EXPECT_EQ(fist->returning, 1);
    auto* spent = make<oFist>(g.x, g.y - 20);
    spent->used = 1;
    g.on_fist(*spent);
    EXPECT_EQ(g.hp, 4);
    EXPECT_EQ(playing(snd_hit), 1);
}

TEST_F(GiftTest, TheHerosThrowHitsItInTheCollisionStage) {
    floor_with_hero(kHeroX, {placed("oGift", kHeroX + 40, kFloorY)});
    tap(kFist);
    steps(30);
    // One point lost over all 30 steps: a real throw also counts once.
    EXPECT_EQ(first<oGift>()->hp, 4);
}

struct IdCase {
    double id;
    int piece_sprite; // -1: the piece keeps its own
    bool recorded;
};

TEST_F(GiftTest, TheMedallionPieceShowsTheWorldOfTheId) {
    // The ids sit on both sides of each change of sprite, such as 3 and 4, or 11 and 12. Ids 28
    // and 30 are recorded but leave the piece's sprite alone. The last valid entry is 36, so 37
    // and -1 test both ends of the array.
    const IdCase cases[] = {{0, 1020, true},  {3, 1020, true},  {4, 1021, true},  {11, 1022, true},
                            {12, 1023, true}, {19, 1024, true}, {20, 1025, true}, {27, 1026, true},
                            {28, -1, true},   {29, 1027, true}, {30, -1, true},   {36, 1027, true},
                            {37, -1, false},  {-1, -1, false}};
    for (const IdCase& c : cases) {
        SCOPED_TRACE(c.id);
        fresh();
        oGift& g = gift_with_id(c.id);
        const auto before = global.present;
        // With one point left, the next blow is the one that opens it.
        g.hp = 1;
        hit(g);
        auto* piece = first<oMedallionpiece>();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->sprite_index, c.piece_sprite);
        if (c.recorded) {
            EXPECT_EQ(global.present[static_cast<size_t>(c.id)], 1);
        } else {
            // Outside the array: nothing written, one line in the log, and the gift still opens.
            EXPECT_EQ(global.present, before);
            // Two cases expect exactly one line, so each must start without such lines from the
            // case before.
            int lines = 0;
            for (const std::string& l : debug_log_lines())
                lines +=
                    l.find("oGift") != std::string::npos && l.find("level id") != std::string::npos;
            EXPECT_EQ(lines, 1);
        }
        EXPECT_EQ(instance_number<oEnemyDead>(), 1);
    }
}

TEST_F(GiftTest, AFoundGiftShowsAtHalfAlphaWithoutALocator) {
    for (bool found : {true, false}) {
        SCOPED_TRACE(found);
        fresh();
        floor_with_hero(kHeroX, {placed_with("oGift", kGiftX, kFloorY, {{"giftId", Value(5)}})});
        // Written after the room has started but before the first step, so the gift has to read
        // the entry during that step.
        global.present[5] = found ? 1 : 0;
        // Set in both cases, so that only the found state decides whether a locator appears.
        global.quilbo_item[1] = 1;
        steps(1);
        auto* g = first<oGift>();
        EXPECT_EQ(g->image_alpha, found ? 0.5f : 1.0f);
        EXPECT_EQ(instance_number<oLocator>(), found ? 0 : 1);
        if (!found) {
            EXPECT_EQ(first<oLocator>()->target, g->id);
        }
        // Found or not, it opens with the same hits.
        for (int n = 0; n < 5; ++n)
            hit(*g);
        EXPECT_EQ(global.present[5], 1);
    }
}

TEST_F(GiftTest, TheHitAnimationPlaysOnceThenTheIdleGoesOnFromTheWrap) {
    oGift& g = gift_with_id(0);
    // Frame 30 does not exist in the 21-frame hit sprite, so the blow has to reset the index.
    g.image_index = 30; // well into the idle animation
    hit(g);
    ASSERT_EQ(g.sprite_index, spr_cage_hit);
    EXPECT_EQ(g.image_index, 0);
    steps(20); // the hit sprite's 21 frames at one a step: frame 20 is its last
    EXPECT_EQ(g.sprite_index, spr_cage_hit);
    EXPECT_EQ(g.image_index, 20);
    // Step 21 wraps the index from 20 to 0 and brings the idle sprite back in the same step.
    steps(1);
    EXPECT_EQ(g.sprite_index, spr_cage_idle);
    EXPECT_EQ(g.image_index, 0);
    steps(1);
    EXPECT_EQ(g.sprite_index, spr_cage_idle);
    EXPECT_GT(g.image_index, 0);
}

} // namespace
} // namespace kv::test
