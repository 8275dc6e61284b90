#include "ids/sounds.h"
#include "level/devices/fairy_keys.h"
#include "level/devices_fixture.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;

class FairyKeysTest : public DevicesTest {};

TEST_F(FairyKeysTest, TheFairySwitchesTheSizeOncePer100Steps) {
    floor_with_hero(kHeroX);
    make<oFairy>(kHeroX, kFloorY - 20);
    steps(1);
    EXPECT_EQ(hero()->tiny, 2);
    EXPECT_EQ(playing(snd_fairy_keys_shrink), 1);
    EXPECT_EQ(level_effects(1074).size(), 1u);
    steps(99);
    EXPECT_EQ(hero()->tiny, 2);
    steps(1);
    EXPECT_EQ(hero()->tiny, 1);
    EXPECT_EQ(playing(snd_magic), 1);
    // Any size but normal comes back to normal.
    oFairy& f = *first<oFairy>();
    f.cooldown = 0;
    hero()->tiny = 3;
    f.collide_player(*hero());
    EXPECT_EQ(hero()->tiny, 1);
}

TEST_F(FairyKeysTest, AKeyGoesDownUnderAFallingOrStandingHeroOnlyAndPlaysItsNoteOncePerPress) {
    floor_with_hero(kHeroX + 200);
    oKey& k = *make<oKey>(kHeroX - 8, kFloorY - 47);
    EXPECT_EQ(k.snd, snd_confirm);
    oPlayer& h = *hero();
    h.x = kHeroX;
    h.yspeed = -2; // rising through it
    k.collide_player(h);
    EXPECT_EQ(k.image_index, 0);
    h.yspeed = 0;
    k.collide_player(h);
    k.collide_player(h);
    EXPECT_EQ(k.image_index, 1);
    EXPECT_EQ(playing(snd_confirm), 1);
    // Off the key and on no ledge: up again in the key's step.
    h.x = kHeroX + 200;
    k.step();
    EXPECT_EQ(k.image_index, 0);
}

TEST_F(FairyKeysTest, AHangingHeroHoldsEveryKeyDownAndPressesTheOneBesideIt) {
    floor_with_hero(kHeroX + 200);
    steps(1); // the hero's box stands from its first step
    oKey& beside = *make<oKey>(kHeroX + 6, kFloorY - 47); // 1 pixel right of the hero's box
    oKey& far = *make<oKey>(kHeroX + 100, kFloorY - 47);
    beside.snd = snd_key2;
    far.image_index = 1;
    oPlayer& h = *hero();
    h.x = kHeroX;
    h.ledge = 1;
    beside.step();
    far.step();
    EXPECT_EQ(beside.image_index, 1);
    EXPECT_EQ(playing(snd_key2), 1);
    EXPECT_EQ(far.image_index, 1); // held while any ledge is held
    h.ledge = 0;
    far.step();
    EXPECT_EQ(far.image_index, 0);
}

} // namespace
} // namespace kv::test
