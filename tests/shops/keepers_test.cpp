// The keepers and the shop hero: which animation each keeper's sprite draws with which scales,
// the photographer's frame counter, and the hero in the chosen skin.
#include "animation/animation.h"
#include "ids/sprites.h"
#include "shops/keepers.h"
#include "shops/shop_fixture.h"

namespace kv::test {
namespace {

using Calls = std::vector<std::pair<std::string, std::vector<double>>>;

template <class F> Calls record(F draw) {
    draw_record_clear();
    draw_record_enable(true);
    draw();
    draw_record_enable(false);
    Calls out;
    for (const DrawCall& c : draw_record())
        out.emplace_back(c.function, c.args);
    return out;
}

TEST_F(ShopTest, EachKeeperDrawsItsCharacterWithItsOwnScaleRule) {
    struct Case {
        int sprite;
        const char* anim;
        int sheet;
        double xscale, yscale; // for an instance scaled (2, 3)
    };
    const Case cases[] = {
        {1233, "anim_gamemaster", 1232, 1, 1}, // the game master ignores the scales
        {1231, "anim_magician", 1230, 2, 3},
        {968, "anim_photo_idle", 967, 2, 3}, // paced by photoframe
        {1228, "anim_quilbo3", 1225, -2, 3}, // Quilbo faces the other way
    };
    shop_room({});
    oShopNpc& k = *instance_create_layer<oShopNpc>(100, 150, "Instances");
    k.image_xscale = 2;
    k.image_yscale = 3;
    k.image_index = 3;
    k.photoframe = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anim);
        k.sprite_index = c.sprite;
        k.image_index = 3;
        const Calls keeper = record([&] { k.draw(); });
        AnimCall call;
        call.sheet = c.sheet;
        call.x = k.x;
        call.y = k.y;
        call.xscale = c.xscale;
        call.yscale = c.yscale;
        const Calls expected = record([&] { anim_draw(c.anim, k, call); });
        EXPECT_FALSE(keeper.empty());
        EXPECT_EQ(keeper, expected);
    }
    k.sprite_index = spr_fist_skin0; // no keeper's sprite: nothing
    EXPECT_TRUE(record([&] { k.draw(); }).empty());
}

TEST_F(ShopTest, ThePhotoFrameRunsInQuartersAndWrapsAt37ForEveryKeeper) {
    shop_room({placed("oShopNpc", 100, 150)});
    oShopNpc& k = *first<oShopNpc>();
    k.sprite_index = spr_gamemaster; // not the photographer
    k.photoframe = 0;
    steps(147);
    EXPECT_DOUBLE_EQ(k.photoframe, 36.75);
    steps(1);
    EXPECT_DOUBLE_EQ(k.photoframe, 0);
}

TEST_F(ShopTest, TheShopHeroStandsIdleInTheChosenSkin) {
    shop_room({placed("oShopPlayer", 100, 207)});
    oShopPlayer& p = *first<oShopPlayer>();
    EXPECT_DOUBLE_EQ(p.dirx, 1);
    EXPECT_DOUBLE_EQ(p.cheatscale, 1);
    EXPECT_DOUBLE_EQ(p.depth, 10);
    for (double skin : {0.0, 3.0}) {
        SCOPED_TRACE(skin);
        global.skin = skin;
        AnimCall call;
        call.sheet = global.skins[static_cast<size_t>(skin)];
        call.x = p.x;
        call.y = p.y;
        const Calls hero = record([&] { p.draw(); });
        EXPECT_FALSE(hero.empty());
        EXPECT_EQ(hero, record([&] { anim_draw("anim_player_idle", p, call); }));
    }
    // The skin shows at the next draw.
    const Calls in_skin3 = record([&] { p.draw(); });
    global.skin = 0;
    EXPECT_NE(record([&] { p.draw(); }), in_skin3);
}

} // namespace
} // namespace kv::test
