// The map controller and the autosave: the level state and the late-game states at entry, the
// milestone and achievement checks, the announcements one by one, and the save after them.
#include <filesystem>
#include <functional>

#include "engine/core/log.h"
#include "engine/readers/file_writer.h"
#include "engine/sound/audio.h"
#include "ids/achievements.h"
#include "ids/sounds.h"
#include "map/map_vexhollow.h"
#include "map_world.h"
#include "save/achievements.h"
#include "save/save_fixture.h"

namespace kv {
namespace {

using test::node;

// Milestone texts are compared whole with the panel, line breaks included. This one belongs to
// milestone 0, the next to milestone 1 and the last to milestone 9.
constexpr const char* kForest =
    "YOU HAVE ASSEMBLED THE FOREST MEDALLION!\nNEW ITEMS UNLOCKED IN THE SHOP!";
constexpr const char* kMusic =
    "YOU HAVE ASSEMBLED THE MUSIC MEDALLION!\nNEW ITEMS UNLOCKED IN THE SHOP!";
constexpr const char* kMagician =
    "YOU HAVE BEATEN ALL THE\nMAGICIAN BONUS LEVELS!\nPLUM SKIN UNLOCKED!";

// Gives every test a map of one node, with positions that don't matter to the checks. The layer is
// added to the room's description, so it is there at each entry, including the second visit within
// one test.
class ControllerTest : public test::MapTest {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        RoomDesc r;
        map_room({node(1, 100, 100)}, 100, 100);
        // Background layers as the map room has them.
        Layer dark;
        // LateGameStates looks this layer up by name. It starts at alpha 0, so an alpha of 1 after
        // entry can only come from the entry itself.
        dark.name = "Background2";
        dark.type = LayerType::Background;
        dark.bg_alpha = 0;
        rooms[rooms::Map].layers.push_back(dark);
    }
    // Pending writes are waited for first, so false means that no file was written and not that it
    // is still on its way. The negative checks below depend on that.
    bool saved(const std::string& file) {
        wait_for_file_writes();
        return std::filesystem::exists(file_path(file));
    }
    // The announcement on screen, "" when none.
    std::string panel() { return controller()->showMilestone > 0.5 ? saver()->milestoneText : ""; }
    bool logged(const std::string& text) {
        for (const std::string& l : debug_log_lines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ControllerTest, EntryResetsTheLevelStateAndClearsTheCodes) {
    visit([] {
        // The values are all different from the ones expected after entry, so a reset that didn't
        // happen would show.
        global.currentlevel = 7;
        global.levelTimer = 500;
        global.savepos = {320, 64};
        // Three codes are switched on but only two are expected to be cleared. The third must
        // outlive the entry, so clearing the whole array would fail here.
        global.cheat[kCheatHugeParts] = global.cheat[kCheatInvincible] =
            global.cheat[kCheatDarkKavlin] = 1;
        global.achiTracker = 1;
    });
    EXPECT_EQ(global.currentlevel, -1);
    EXPECT_EQ(global.levelTimer, 0);
    EXPECT_EQ(global.savepos, (std::array<double, 2>{0, 0}));
    EXPECT_EQ(global.cheat[kCheatHugeParts], 0);
    EXPECT_EQ(global.cheat[kCheatInvincible], 0);
    EXPECT_EQ(global.cheat[kCheatDarkKavlin], 1);
    EXPECT_EQ(global.achiTracker, 0);
    EXPECT_EQ(controller()->depth, -3);
    EXPECT_EQ(saver()->depth, -111);
    EXPECT_EQ(banner()->depth, -101);
}

// Walks through the pairs of game completed and chaos event. A completed game outranks the event:
// with 1 and 1 there is no villain and the usual map music plays, while 0 and 1 brings the figure
// and silence.
TEST_F(ControllerTest, LateGameStates) {
    struct Case {
        double completed, chaos;
        bool final_name, silent, villain, dark;
    };
    const Case cases[] = {
        {0, 0, false, false, false, false}, {1, 1, true, false, false, false},
        {1, 2, true, false, false, false},  {0, 1, true, true, true, false},
        {0, 2, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.completed) + " " + std::to_string(c.chaos));
        debug_log_clear();
        rooms[rooms::Map].instances[0].settings = {{"music[0]", 273}};
        visit([&] {
            global.gamecompleted = c.completed;
            global.chaosevent = c.chaos;
        });
        EXPECT_EQ(global.worldname[8], c.final_name ? "FINAL SHOWDOWN" : "???");
        // The usual music is missing in two different cases: silence while the villain's event
        // runs, and the dark music in its place once the event has reached 2.
        EXPECT_EQ(audio_is_playing(mus_map), !c.silent && !c.dark);
        const oMap_vexhollow* villain = first<oMap_vexhollow>();
        EXPECT_EQ(villain != nullptr, c.villain) << "the villain's figure";
        if (villain) {
            EXPECT_EQ(villain->xstart, 336);
            EXPECT_EQ(villain->ystart, 95);
        }
        EXPECT_EQ(layer_background_get_alpha(layer_background_get_id(layer_get_id("Background2"))),
                  c.dark ? 1 : 0);
        EXPECT_EQ(audio_is_playing(mus_dark_map), c.dark);
        EXPECT_EQ(game()->music[2], c.dark ? 259 : 0);
    }
}

// Each case sets progress, enters the map and compares the complete lists, so a milestone or
// achievement too many fails as well as one too few. A milestone is 0 when not reached, 1 when
// waiting to be announced and 2 once announced.
TEST_F(ControllerTest, ChecksQueueMilestonesAndEarnAchievements) {
    using Setup = std::function<void(Globals&)>;
    struct Case {
        const char* what;
        Setup setup;
        std::vector<int> pending; // milestones at 1 after the checks
        std::vector<int> earned;  // achievements earned
    };
    // The inner lambda holds its own copy of the list, because the parameter is gone by the time
    // visit() runs the setup.
    auto presents = [](std::vector<int> ls) {
        return [ls](Globals& g) {
            for (int l : ls)
                g.present[static_cast<size_t>(l)] = 1;
        };
    };
    auto cages = [](Globals& g) {
        for (auto& l : g.cage)
            l = {1, 1, 1, 1, 1, 1};
    };
    const Case cases[] = {
        {"the forest gifts", presents({0, 1, 2, 3}), {0}, {}},
        {"three forest gifts", presents({0, 1, 2}), {}, {}},
        {"the candy gifts", presents({24, 25, 26, 27}), {6}, {}},
        {"the dark gifts", presents({29, 36}), {7}, {}},
        {"every cage", cages, {}, {19}},
        {"every cage, game beaten",
         [&](Globals& g) {
             // The same cages as in the case before. Only the completed game differs, so milestone
             // 10 must come from the two together.
             cages(g);
             g.gamecompleted = 1;
         },
         {10},
         {19}},
        {"tokens and gifts",
         [](Globals& g) {
             // This fills 0 to 27 and the next lines add 29, gift 36 and tokens 30 to 40. Index 28
             // stays empty in both arrays, and achievement 20 is still expected, so it must not be
             // required.
             for (size_t i = 0; i < 28; ++i)
                 g.token[i] = g.present[i] = 1;
             g.token[29] = g.present[29] = g.present[36] = 1;
             for (size_t i = 30; i <= 40; ++i)
                 g.token[i] = 1;
         },
         {0, 1, 2, 3, 4, 5, 6, 7},
         {20}},
        {"the mountain levels",
         [](Globals& g) {
             for (size_t l = 8; l < 12; ++l)
                 g.levelcompleted[l] = 1;
         },
         {},
         {2}},
        {"every level", [](Globals& g) { g.levelcompleted.fill(1); }, {}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"the regular magician levels",
         [](Globals& g) {
             // The bound is inclusive: 0 to 20 makes 21 levels, each at 2.
             for (size_t i = 0; i <= 20; ++i)
                 g.magician[i] = 2;
         },
         {9},
         {}},
        {"magician levels 21 to 23 do not count",
         [](Globals& g) {
             for (size_t i = 0; i < 24; ++i)
                 g.magician[i] = 2;
             // One regular level drops back to 1 while 21 to 23 stay at 2. That leaves 20 of the
             // 21 regular levels, and the three extra ones must not make up for it.
             g.magician[20] = 1;
         },
         {},
         {}},
        {"an announced milestone stays announced",
         [&](Globals& g) {
             presents({0, 1, 2, 3})(g);
             // The gifts would queue milestone 0 again if the check ignored the 2. The list of
             // pending ones looks for 1 only, so it stays empty when the 2 is kept.
             g.milestone[0] = 2;
         },
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wait_for_file_writes(); // the last case's achievements land before the file goes
        // Achievements reach this file, so one left behind could count as earned in the next case.
        // Removing a file that doesn't exist is no error, which covers the first case.
        std::filesystem::remove(file_path(kAchievementsFile));
        visit([&] { c.setup(global); });
        // Read before the first announcement is due, while a queued milestone is still at 1. Both
        // lists are filled in rising order, so the expected ones must be written that way too.
        std::vector<int> pending, earned;
        for (int k = 0; k < kMilestoneCount; ++k)
            if (global.milestone[static_cast<size_t>(k)] == 1) pending.push_back(k);
        for (int a = 0; a < kAchievementCount; ++a)
            if (global.achievement[static_cast<size_t>(a)] == 2) earned.push_back(a);
        EXPECT_EQ(pending, c.pending);
        EXPECT_EQ(earned, c.earned);
    }
}

TEST_F(ControllerTest, FullCompletionEarnsTheLastAchievementAndItsSkinInOnePass) {
    start(rooms::Startup);
    std::filesystem::copy_file(test::slot_fixture("all_flags.txt"), file_path("kavtalv1.txt"));
    load_game("kavtalv1.txt");
    // Cleared after the load, so that the 1 at the end must come from this entry and not from the
    // slot file.
    global.unlock_skin[23] = 0;
    // Two achievements are left open. Number 33 has to be earned before the last one is checked,
    // or the last would not follow within the single step run below.
    for (int a = 0; a < kAchievementCount; ++a)
        if (a != 33 && a != achis::UltimateCompletionist)
            global.achievement[static_cast<size_t>(a)] = 2;
    room_goto(rooms::Map);
    steps(1);
    EXPECT_EQ(global.achievement[33], 2);
    EXPECT_EQ(global.achievement[achis::UltimateCompletionist], 2);
    EXPECT_EQ(global.unlock_skin[23], 1);
}

TEST_F(ControllerTest, PendingMilestonesAreAnnouncedInOrderThenTheSlotIsSaved) {
    visit([] {
        // The slot index counts from 0 and the file name from 1, so index 2 writes kavtalv3.txt.
        choose_slot(2);
        // Together with the magician levels below this queues milestones 0 and 9. With 1 already
        // waiting, the order of announcement must be 0, 1, 9.
        for (size_t l = 0; l < 4; ++l)
            global.present[l] = 1;
        global.milestone[1] = 1; // pending from an earlier visit; its gifts are gone
        for (size_t i = 0; i <= 20; ++i)
            global.magician[i] = 2;
    });
    // visit() has already run one step, so these eight end on the ninth, one short of the first
    // announcement.
    steps(8);
    EXPECT_EQ(panel(), "") << "ten steps after room start";
    steps(1);
    EXPECT_EQ(panel(), kForest);
    // The milestone turns to 2 and its shop items unlock when the text appears, not when the
    // player confirms it.
    EXPECT_EQ(global.milestone[0], 2);
    EXPECT_EQ(global.shop_item[11], 1);
    EXPECT_EQ(global.shop_item[25], 1);
    // Item 12 belongs to the next milestone, so rewards are handed out one announcement at a time.
    EXPECT_EQ(global.shop_item[12], 0);
    steps(100);
    EXPECT_EQ(panel(), kForest) << "until it is confirmed";

    tap(vk_enter);
    EXPECT_TRUE(controller()->pressed);
    EXPECT_EQ(panel(), kForest) << "the next one comes a step later";
    steps(1);
    EXPECT_EQ(panel(), kMusic);
    EXPECT_EQ(global.shop_item[12], 1);
    EXPECT_EQ(global.shop_item[26], 1);
    // The press is used up by the change of panel. If it stayed set, the music text would be
    // passed over without a key.
    EXPECT_EQ(controller()->pressed, 0);
    tap(vk_enter);
    steps(1);
    EXPECT_EQ(panel(), kMagician);
    EXPECT_EQ(global.unlock_skin[18], 1);
    // The last panel is still open, so nothing may be written yet: the save comes after the whole
    // queue and includes its rewards.
    EXPECT_FALSE(saved("kavtalv3.txt"));
    tap(vk_enter);
    steps(1);
    EXPECT_EQ(panel(), "");
    EXPECT_TRUE(saved("kavtalv3.txt")) << "slot index 2";
    EXPECT_FALSE(saved("kavtalv1.txt"));
    EXPECT_EQ(saver()->showsave, 1);
    steps(119);
    EXPECT_EQ(saver()->showsave, 1);
    steps(1);
    EXPECT_EQ(saver()->showsave, 0) << "the notice shows for 120 steps";
}

TEST_F(ControllerTest, EveryVisitSavesOnce) {
    visit();
    steps(9);
    ASSERT_TRUE(saved("kavtalv1.txt")) << "the 10th step after room start";
    EXPECT_EQ(saver()->showsave, 1);
    // With the file gone, finding it again would prove a second save, which its mere presence
    // could not.
    std::filesystem::remove(file_path("kavtalv1.txt"));
    steps(300);
    EXPECT_FALSE(saved("kavtalv1.txt")) << "once a visit";
    room_goto(rooms::Map);
    steps(11);
    EXPECT_TRUE(saved("kavtalv1.txt")) << "and again on the next visit";
}

TEST_F(ControllerTest, AGameWithoutAChosenSlotSavesNoneAndShowsNoNotice) {
    std::filesystem::copy_file(test::slot_fixture("world1.txt"), file_path("kavtalv1.txt"));
    // The slot file exists from the start, so its bytes are compared: an overwrite would not show
    // in a check for existence.
    const std::string before = test::read_bytes(file_path("kavtalv1.txt"));
    start(rooms::Startup);
    room_goto(rooms::Map); // as `kavlin --room Map` without --slot enters it
    steps(30);
    EXPECT_EQ(saver()->showsave, 0);
    EXPECT_EQ(test::read_bytes(file_path("kavtalv1.txt")), before);
}

TEST_F(ControllerTest, TheVillainsEventHoldsAnnouncementsAndTheSave) {
    visit([] {
        global.chaosevent = 1;
        global.milestone[4] = 1;
    });
    steps(200);
    EXPECT_EQ(panel(), "");
    EXPECT_EQ(global.milestone[4], 1);
    EXPECT_FALSE(saved("kavtalv1.txt"));
    global.chaosevent = 2; // the end of the villain's fade
    // One step is enough, because the ten steps of waiting ran out long ago and only the event was
    // holding the queue.
    steps(1);
    EXPECT_NE(panel(), "");
    tap(vk_enter);
    steps(1);
    EXPECT_TRUE(saved("kavtalv1.txt"));
}

TEST_F(ControllerTest, AutosaveOffStillAnnouncesAndWritesNothing) {
    visit([] {
        // Switches off the file and the notice alone; the queue must still be worked through and
        // its panel closed by the key.
        global.autosave = 0;
        global.milestone[2] = 1;
    });
    steps(9);
    EXPECT_NE(panel(), "");
    tap(vk_enter);
    steps(200);
    EXPECT_EQ(panel(), "");
    EXPECT_FALSE(saved("kavtalv1.txt"));
    EXPECT_EQ(saver()->showsave, 0);
}

TEST_F(ControllerTest, SaverDrawsTheVeilAndTheMessageOrTheNotice) {
    visit([] { global.milestone[0] = 1; });
    steps(9);
    auto calls = frame_calls();
    const float cw = camera_get_view_width(view_camera0), ch = camera_get_view_height(view_camera0);
    auto rects = test::calls_of(calls, "draw_rectangle");
    // The veil is recognised by its size, right minus left and bottom minus top, so the test
    // doesn't depend on where the camera stands.
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const DrawCall& c) {
        return c.args[2] - c.args[0] == cw && c.args[3] - c.args[1] == ch;
    })) << "the veil over the whole view";
    auto texts = test::calls_of(calls, "draw_text");
    ASSERT_FALSE(texts.empty());
    // The last text drawn lies on top, so the message must come after all other text of the frame.
    EXPECT_EQ(texts.back().text, kForest);
    // Confirming the only milestone leads to the save in the next step, and the notice takes the
    // message's place.
    tap(vk_enter);
    steps(1);
    texts = test::calls_of(frame_calls(), "draw_text");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "GAME AUTOSAVED");
}

} // namespace
} // namespace kv
