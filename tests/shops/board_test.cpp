// The magician board: opening by tokens, the boss rushes after the game is beaten, achievement
// 29, the best times, the return from a bonus level and what entering an entry sets.
#include "bonus/bonus.h"
#include "cutscenes/cutscene_fixture.h"
#include "engine/sound/audio.h"
#include "shops/shop_fixture.h"
#include "shops/shop_screens.h"

namespace kv::test {
namespace {

class BoardTest : public ShopTest {
  protected:
    // The board made once the game has started and `prepare` has set the progress.
    template <class F> oPictureMagician& board(F prepare, bool awake = true) {
        // The board counts tokens and opens its entries as it is created, so prepare has to run
        // before that, and after shop_room. Setting active by hand skips the wait for the
        // magician's greeting.
        shop_room({});
        prepare();
        oPictureMagician& b = *instance_create_layer<oPictureMagician>(160, 48, "Instances");
        b.active = awake ? 1 : 0;
        return b;
    }
    void show(oPictureMagician& b, int n) {
        b.selected = n;
        // Entries lie 50 pixels apart, so the board moves left as the number grows: entry 5 puts x
        // at xstart - 250. Both fields are set so that they agree.
        b.x = static_cast<float>(b.xstart - 50 * n);
    }
};

TEST_F(BoardTest, WithoutTokensEverythingIsLocked) {
    oPictureMagician& b = board([] {});
    for (double m : global.magician)
        EXPECT_DOUBLE_EQ(m, 0);
    const auto texts = texts_of(*first<oPictureMagician>());
    // The cost reads owned / needed, so the first entry needs one token. A locked entry shows
    // neither its name nor a best time.
    EXPECT_EQ(texts, (std::vector<std::string>{"COST: 0 / 1", "LOCKED", "BACK TO MAP"}));
    quiet();
    tap(vk_space);
    EXPECT_TRUE(played(kSndMenuRefuse));
    EXPECT_EQ(instance_number<oTransitionIn>(), 0);
    (void)b;
}

TEST_F(BoardTest, TokensOpenEntriesAndTheRushesWaitForTheBeatenGame) {
    auto tokens34 = [] {
        for (size_t i = 0; i < 34; ++i)
            global.token[i + 7] = i < 34 ? 1 : 0; // any 34 of the 41
        // An entry already at 2 has to stay 2; opening by tokens may only raise 0 to 1.
        global.magician[3] = 2;
    };
    oPictureMagician& b = board(tokens34);
    EXPECT_DOUBLE_EQ(b.coinsum, 34);
    for (size_t i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        // 34 tokens open 0 to 21. Entry 22 also has its 34, yet stays 0 because the game is not
        // beaten.
        EXPECT_DOUBLE_EQ(global.magician[i], i == 3 ? 2 : i <= 21 ? 1 : 0);
    }
    show(b, 22);
    EXPECT_TRUE(has(texts_of(*first<oPictureMagician>()), "COST: 34 / 34"));

    // The same tokens again with gamecompleted set, so this flag alone explains why 22 now opens.
    fresh();
    board([&] {
        tokens34();
        global.gamecompleted = 1;
    });
    EXPECT_DOUBLE_EQ(global.magician[22], 1);
    EXPECT_DOUBLE_EQ(global.magician[23], 0); // 40 tokens
    EXPECT_DOUBLE_EQ(global.magician[3], 2);
}

TEST_F(BoardTest, Achievement29ComesWithTheTwentyOneBonusLevels) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        fresh();
        board([&] {
            for (size_t i = 0; i < 21; ++i)
                global.magician[i] = 2;
            if (!all) global.magician[20] = 1;
            global.magician[21] = 1; // the dark magician's challenge does not count
        });
        EXPECT_DOUBLE_EQ(global.achievement[29], all ? 2 : 1);
    }
}

TEST_F(BoardTest, BestTimesHaveTwoDecimalsAndTheRushesNone) {
    // Times are stored in steps, 60 to a second: 3930 / 60 = 65.5 seconds, shown as 1:5.50, with
    // the seconds not padded to two digits. A 0 still prints as a time.
    const std::pair<double, const char*> cases[] = {
        {0, "0:0.00"}, {3930, "1:5.50"}, {600, "0:10.00"}};
    for (const auto& [steps60, text] : cases) {
        SCOPED_TRACE(text);
        fresh();
        board([&] {
            global.magician[0] = 1;
            global.magicianTime[0] = steps60;
        });
        const auto texts = texts_of(*first<oPictureMagician>());
        EXPECT_TRUE(has(texts, text));
        EXPECT_TRUE(has(texts, "BEST TIME: "));
        EXPECT_TRUE(has(texts, "SWINGING IN THE JUNGLE"));
    }
    fresh();
    // State 1 is set by hand with no tokens and the game not beaten; the board leaves an open
    // entry open and shows its name.
    oPictureMagician& b = board([] { global.magician[22] = 1; });
    show(b, 22);
    const auto texts = texts_of(*first<oPictureMagician>());
    EXPECT_FALSE(has(texts, "BEST TIME: "));
    EXPECT_TRUE(has(texts, "BOSS RUSH"));
}

TEST_F(BoardTest, AReturnSkipsTheGreetingAndStandsOnTheLastEntry) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back);
        fresh();
        shop_room({});
        global.visitedshop = back ? 1 : 0;
        global.lastshopselection = 5;
        instance_create_layer<oBossrushController>(0, 0, "Instances");
        rooms[128] = game_room(128, {box_at(100, 100, {{"MAGICIAN", "HELLO."}}, 12),
                                     placed("oPictureMagician", 160, 48)});
        enter(128);
        oPictureMagician& b = *first<oPictureMagician>();
        EXPECT_EQ(instance_number<oBossrushController>(), 0);
        EXPECT_EQ(instance_number<oCS_Text>(), back ? 0 : 1);
        // Set after either arrival, so the next one counts as a return.
        EXPECT_DOUBLE_EQ(global.visitedshop, 1);
        EXPECT_DOUBLE_EQ(b.selected, back ? 5 : 0);
        EXPECT_FLOAT_EQ(b.x, back ? 160 - 250 : 160);
        steps(1);
        EXPECT_DOUBLE_EQ(b.active, back ? 1 : 0);
    }
}

TEST_F(BoardTest, EnteringSetsTheRunAndStopsTheMusicButTheMapKeepsIt) {
    const int kMusic = 285;
    for (int n : {0, 22, 23}) {
        SCOPED_TRACE(n);
        fresh();
        oPictureMagician& b = board([] {
            global.magician.fill(1);
            // Starts at 1 so that entries 0 and 22 setting it to 0 can be seen.
            global.bossdifficulty = 1;
        });
        show(b, n);
        game()->music[0] = kMusic;
        audio_play_sound(kMusic, 1, true);
        tap(vk_space);
        ASSERT_EQ(instance_number<oTransitionIn>(), 1);
        // Both rushes lead to room 155; what differs between them is bossdifficulty, 0 for entry
        // 22 and 1 for 23.
        EXPECT_DOUBLE_EQ(first<oTransitionIn>()->destination, n == 0 ? 133 : 155);
        EXPECT_DOUBLE_EQ(global.bossdifficulty, n == 23 ? 1 : 0);
        EXPECT_DOUBLE_EQ(global.lastshopselection, n);
        EXPECT_FALSE(audio_is_playing(kMusic));
    }
    fresh();
    // No progress is set, so this also shows that the way back to the map works while the selected
    // entry is locked.
    oPictureMagician& b = board([] {});
    b.selectedVer = 1;
    game()->music[0] = kMusic;
    audio_play_sound(kMusic, 1, true);
    tap(vk_space);
    ASSERT_EQ(instance_number<oTransitionIn>(), 1);
    EXPECT_DOUBLE_EQ(first<oTransitionIn>()->destination, 3);
    EXPECT_TRUE(audio_is_playing(kMusic));
}

} // namespace
} // namespace kv::test
