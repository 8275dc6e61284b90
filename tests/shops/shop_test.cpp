// The item and skin shop, the bought wares at level start and the locator shop.
#include "cutscenes/cutscene_fixture.h"
#include "effects/effect.h"
#include "ids/sprites.h"
#include "shops/shop_fixture.h"
#include "shops/shop_screens.h"
#include "shops/start_bonus.h"

namespace kv::test {
namespace {

// Checks that a purchase changes the game's shared state exactly and that a refusal leaves it
// alone. The screen tests open the hub room, wake a screen by setting active by hand, put wares
// and tings into global, press space and compare global, the sounds and the drawn texts. In
// shop_item 0 is locked, 1 on sale and 2 bought. The level-start test enters a room with
// oStartBonus, which turns bought wares 1 and 2 into their bonuses and sets them back to 1. The
// locator shop keeps its own quilbo_item, where 0 is on sale and 1 bought.
class ShopScreenTest : public ShopTest {
  protected:
    // gamemode is set after the room has made the screen, so it cannot influence the screen's
    // creation. A test of what creation does has to set global.gamemode first and create the
    // screen itself, as the casual test does.
    oPictureShop& shop(double gamemode = 1) {
        shop_room({placed("oPictureShop", 160, 48)});
        global.gamemode = gamemode;
        oPictureShop& s = *first<oPictureShop>();
        s.active = 1;
        return s;
    }
    void confirm() {
        // Without this, a sound left from an earlier press could still be playing and pass for the
        // answer to this one.
        quiet();
        tap(vk_space);
    }
};

// What each ware gives: a life, its own state, or one skin flag.
TEST_F(ShopScreenTest, EveryWareTakesItsExactCostAndGivesWhatItSells) {
    for (int n = 0; n < kShopWares; ++n) {
        SCOPED_TRACE(n);
        fresh();
        oPictureShop& s = shop();
        global.shop_item.fill(1);
        const auto skins = global.unlock_skin;
        const auto checkpoints = global.unlock_checkpoint;
        const double lives = global.lives;
        s.selected = n;
        // The strip shifts 50 pixels left per ware, so this puts it at rest on ware n: with xstart
        // 160, ware 3 needs x 10.
        s.x = static_cast<float>(s.xstart - 50 * n);
        // The refusal must take nothing: only then does adding 1 later make exactly the cost,
        // which has to suffice and leave 0.
        global.tings = s.cost[static_cast<size_t>(n)] - 1; // one short
        confirm();
        EXPECT_TRUE(played(kSndMenuRefuse));
        EXPECT_DOUBLE_EQ(global.shop_item[static_cast<size_t>(n)], 1);
        global.tings += 1; // exactly the cost
        confirm();
        EXPECT_TRUE(played(kSndMenuChoose));
        EXPECT_DOUBLE_EQ(global.tings, 0);

        auto skins_after = skins;
        auto checkpoints_after = checkpoints;
        // Ware 5 gives skin 1 and ware 20 skin 16; ware 22 opens checkpoint 1. Whole arrays are
        // compared, so a ware that also set a neighbour's flag would fail, and wares 0 to 4 must
        // leave both arrays as they were.
        if (n >= 5 && n <= 20) skins_after[static_cast<size_t>(n - 4)] = 1;
        if (n == 21) skins_after[21] = 1; // its name's skin, not skin 17
        if (n >= 22) checkpoints_after[static_cast<size_t>(n - 21)] = 1;
        EXPECT_EQ(global.unlock_skin, skins_after);
        EXPECT_EQ(global.unlock_checkpoint, checkpoints_after);
        EXPECT_DOUBLE_EQ(global.lives, lives + (n == 0 ? 1 : 0));
        EXPECT_DOUBLE_EQ(global.shop_item[static_cast<size_t>(n)], n == 0 ? 1 : 2);
    }
}

TEST_F(ShopScreenTest, CasualSellsNoLivesAndWritesTheSavedStateAtEveryVisit) {
    shop_room({});
    global.gamemode = 0;
    global.shop_item[0] = 1; // as a slot may hold it
    // Mode and state have to be set before this call, because creating the screen rewrites
    // shop_item[0]: the next line finds 2 without a step in between.
    instance_create_layer<oPictureShop>(160, 48, "Instances")->active = 1;
    EXPECT_DOUBLE_EQ(global.shop_item[0], 2);
    EXPECT_TRUE(has(texts_of(*first<oPictureShop>()), "OUT OF STOCK"));
    // Far more than a life costs, so the refusal comes from the stock and not from the price.
    global.tings = 1000;
    const double lives = global.lives;
    confirm();
    EXPECT_TRUE(played(kSndMenuRefuse));
    EXPECT_DOUBLE_EQ(global.lives, lives);
    EXPECT_DOUBLE_EQ(global.tings, 1000);
}

TEST_F(ShopScreenTest, ClassicSellsLivesAgainAndAgain) {
    shop_room({});
    global.gamemode = 1;
    instance_create_layer<oPictureShop>(160, 48, "Instances")->active = 1;
    // A life costs 100: 250 goes to 150, then to 50, and the third press buys nothing.
    global.tings = 250;
    const double lives = global.lives;
    confirm();
    confirm();
    confirm();
    EXPECT_DOUBLE_EQ(global.lives, lives + 2);
    EXPECT_DOUBLE_EQ(global.tings, 50);
    EXPECT_DOUBLE_EQ(global.shop_item[0], 1);
}

TEST_F(ShopScreenTest, ALockedWareShowsOnlyItsLockedPictureAndLocked) {
    oPictureShop& s = shop();
    global.shop_item[11] = 0;
    s.selected = 11;
    s.x = static_cast<float>(s.xstart - 50 * 11);
    const std::vector<DrawCall> frame = calls_of(s);
    std::vector<std::string> texts;
    bool locked_picture = false;
    for (const DrawCall& c : frame) {
        if (c.function == "draw_text") texts.push_back(c.text);
        // The arguments are sprite, frame and x. Ware 11 stands 550 right of the strip's x of
        // -390, at 160, so the neighbours' pictures don't count. The || keeps a hit when another
        // picture is drawn at 160 afterwards.
        if (c.function == "draw_sprite_ext" && c.args[0] == spr_shop_wares && c.args[2] == 160)
            locked_picture = locked_picture || c.args[1] == 1;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"LOCKED", "BACK TO MAP"}));
    EXPECT_TRUE(locked_picture);
}

TEST_F(ShopScreenTest, BackToMapLeavesThroughTheIrisOnce) {
    oPictureShop& s = shop();
    s.selectedVer = 1;
    confirm();
    EXPECT_TRUE(played(kSndMenuChoose));
    // An ASSERT, since the next line dereferences the transition.
    ASSERT_EQ(instance_number<oTransitionIn>(), 1);
    EXPECT_DOUBLE_EQ(first<oTransitionIn>()->destination, 3);
    confirm();
    EXPECT_EQ(instance_number<oTransitionIn>(), 1);
}

// ---- the bought wares at level start ----

struct StartCase {
    const char* what;
    // States of wares 1, 2 and 4 before the level, then healthBonus before it.
    double big, fist, better, bonus_before;
    double bonus_after;
    // The x of each expected oEffectHud in order of creation: one per point of bonus gained, 8
    // apart, starting at 52 + 8 * bonus_before. A bonus of 1 that grows to 3 gives 60 and 68.
    std::vector<float> flashes;
    double fist_type;
};

TEST_F(ShopTest, StartBonusGivesEachBoughtWareOnceAndPutsItBackOnSale) {
    const StartCase cases[] = {
        {"nothing bought", 1, 1, 1, 0, 0, {}, 0},
        {"big power-up", 2, 1, 1, 0, 2, {52, 60}, 0},
        {"with the better power-ups", 2, 1, 2, 0, 4, {52, 60, 68, 76}, 0},
        {"added to a bonus", 2, 1, 1, 1, 3, {60, 68}, 0},
        {"fist pack", 1, 2, 1, 0, 0, {}, 1},
        {"both", 2, 2, 1, 0, 2, {52, 60}, 1},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        shop_room({});
        global.healthMax = 3;
        global.healthBonus = c.bonus_before;
        global.shop_bonuses = 0; // the better power-ups count whatever the option says
        global.shop_item[1] = c.big;
        global.shop_item[2] = c.fist;
        global.shop_item[4] = c.better;
        global.fistType = 0;
        global.fistBonus = 1;
        rooms[964] = game_room(964, {placed("oStartBonus", 0, 0)});
        enter(964);
        std::vector<float> xs;
        for (auto* e : with<oEffectHud>())
            xs.insert(xs.begin(), e->x); // with runs newest first
        EXPECT_EQ(xs, c.flashes);
        EXPECT_DOUBLE_EQ(global.healthBonus, c.bonus_after);
        EXPECT_DOUBLE_EQ(global.fistType, c.fist_type);
        EXPECT_DOUBLE_EQ(global.fistBonus, c.fist_type > 0 ? 3 : 1);
        EXPECT_DOUBLE_EQ(global.shop_item[1], 1);
        EXPECT_DOUBLE_EQ(global.shop_item[2], 1);
        // A second entry gives nothing more.
        enter(964);
        // The wares are back at 1, so nothing is due; the first entry's flashes must also be gone
        // with their room.
        EXPECT_EQ(instance_number<oEffectHud>(), 0);
        EXPECT_DOUBLE_EQ(global.healthBonus, c.bonus_after);
    }
}

// ---- the locator shop ----

TEST_F(ShopTest, LocatorsCost1500AndABoughtOneIsOutOfStock) {
    for (double tings : {1500.0, 1499.0}) {
        SCOPED_TRACE(tings);
        fresh();
        shop_room({placed("oPictureQuilbo", 240, 48)});
        oPictureQuilbo& q = *first<oPictureQuilbo>();
        q.active = 1;
        // The second locator, so that a purchase written to the wrong index shows in
        // quilbo_item[0].
        q.selected = 1;
        global.tings = tings;
        quiet();
        tap(vk_space);
        const bool bought = tings >= 1500;
        EXPECT_TRUE(played(bought ? kSndMenuChoose : kSndMenuRefuse));
        EXPECT_DOUBLE_EQ(global.tings, bought ? 0 : 1499);
        EXPECT_DOUBLE_EQ(global.quilbo_item[1], bought ? 1 : 0);
        EXPECT_DOUBLE_EQ(global.quilbo_item[0], 0);
        EXPECT_TRUE(has(texts_of(q), bought ? "OUT OF STOCK" : "PURCHASE"));
        if (bought) {
            // Bought once only; the other ware shows its own state.
            global.tings = 5000;
            quiet();
            tap(vk_space);
            EXPECT_TRUE(played(kSndMenuRefuse));
            q.selected = 0;
            EXPECT_TRUE(has(texts_of(q), "PURCHASE"));
        }
    }
}

} // namespace
} // namespace kv::test
