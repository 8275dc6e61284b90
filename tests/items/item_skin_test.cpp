#include "ids/sounds.h"
#include "items/item_skin.h"
#include "items/items_fixture.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;
constexpr float kItemY = kFloorY - 32;

class ItemSkinTest : public ItemsTest {};

// The unlock entry a case names, in the globals or in a copy of their two arrays.
template <class Hero, class Gnat>
double& entry_of(bool hero_skin, int entry, Hero& skins, Gnat& gnat) {
    return hero_skin ? skins[static_cast<size_t>(entry)] : gnat[static_cast<size_t>(entry)];
}

struct SkinCase {
    float frame;
    bool hero_skin; // which array
    int entry;      // -1: none
};

// A whole frame past the sprite's six wraps onto them as the engine advances the index; a frame
// between two whole ones names no skin.
const SkinCase kSkins[] = {{0, true, 22}, {1, true, 19}, {2, false, 1},     {3, false, 2},
                           {4, false, 4}, {5, false, 3}, {1.5f, false, -1}, {4.25f, false, -1}};

TEST_F(ItemSkinTest, TheFrameSaysWhichSkinIsUnlocked) {
    for (const SkinCase& c : kSkins) {
        SCOPED_TRACE(c.frame);
        fresh();
        floor_with_hero(kHeroX,
                        {placed_with("oItemSkin", 300, kItemY, {{"image_index", Value(c.frame)}})});
        auto expected_skin = global.unlock_skin;
        auto expected_gnat = global.unlock_gnatrix;
        if (c.entry >= 0) entry_of(c.hero_skin, c.entry, expected_skin, expected_gnat) = 1;
        auto* item = first<oItemSkin>();
        const int id = item->id;
        EXPECT_EQ(item->image_alpha, 1);
        item->x = kHeroX;
        steps(3);
        EXPECT_TRUE(gone(id));
        EXPECT_EQ(global.unlock_skin, expected_skin);
        EXPECT_EQ(global.unlock_gnatrix, expected_gnat);
        EXPECT_EQ(playing(snd_token), 1);
        EXPECT_EQ(level_effects(1074).size(), 1u);
    }
}

TEST_F(ItemSkinTest, ASkinOwnedAtRoomStartShowsHalfTransparentAndGivesNothing) {
    for (const SkinCase& c : kSkins) {
        if (c.entry < 0) continue;
        SCOPED_TRACE(c.frame);
        fresh();
        floor_with_hero(kHeroX,
                        {placed_with("oItemSkin", 300, kItemY, {{"image_index", Value(c.frame)}})});
        entry_of(c.hero_skin, c.entry, global.unlock_skin, global.unlock_gnatrix) = 1;
        enter(kRoom); // the room starts again with the skin owned
        auto* item = first<oItemSkin>();
        EXPECT_EQ(item->got, 1);
        EXPECT_EQ(item->image_alpha, 0.5);
        // Collected with its sound, unlocking nothing: the entry is set back to 0 to see that.
        entry_of(c.hero_skin, c.entry, global.unlock_skin, global.unlock_gnatrix) = 0;
        item->x = kHeroX;
        steps(1);
        EXPECT_EQ(instance_number<oItemSkin>(), 0);
        EXPECT_EQ(entry_of(c.hero_skin, c.entry, global.unlock_skin, global.unlock_gnatrix), 0);
        EXPECT_EQ(playing(snd_token), 1);
    }
}

TEST_F(ItemSkinTest, AnItemSentLeftStopsBeyondTheRoomsEdge) {
    floor_with_hero(kHeroX);
    auto* item = make<oItemSkin>(-60, kItemY);
    item->hspeed = -5;
    steps(20);
    EXPECT_EQ(item->hspeed, 0);
    EXPECT_LT(item->x, -96);
    EXPECT_GE(item->x, -101);
    const float stopped = item->x;
    steps(5);
    EXPECT_EQ(item->x, stopped);
}

} // namespace
} // namespace kv::test
