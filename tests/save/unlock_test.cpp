// Revealing and earning achievements, and the notice oAchiGot that earning shows.
#include <cmath>

#include "engine/drawing/draw.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "save/achi_got.h"
#include "save/achievements.h"
#include "save_fixture.h"

namespace kv {
namespace {

using test::SaveTest;

// Live notices and the file they leave behind. A notice leaves the world by itself when its time
// is up, so tests call notices() again after running steps and do not keep old pointers.
class UnlockTest : public SaveTest {
  protected:
    std::vector<oAchiGot*> notices() {
        std::vector<oAchiGot*> out;
        w().each(kind_of<oAchiGot>(),
                 [&](Instance* i) { out.push_back(static_cast<oAchiGot*>(i)); });
        return out;
    }
    std::map<std::string, Value> file() const { return entries(kAchievementsFile); }

    // A notice as it is drawn: its panel's first and last rows and the rows its lines begin on,
    // below the view's top.
    struct Drawn {
        double top = 0, bottom = 0;
        std::vector<double> lines;
    };
    std::vector<Drawn> drawn() {
        const double cy = camera_get_view_y(view_camera0);
        std::vector<Drawn> out;
        for (oAchiGot* n : notices()) {
            // Clearing before each notice ties the recorded calls to that one notice; without it
            // the second would also be given the first's lines.
            draw_record_clear();
            draw_record_enable(true);
            n->draw();
            draw_record_enable(false);
            // -1e9 stays where no panel was drawn, far from any real row, so callers can test for
            // a value below -1e8.
            Drawn d{-1e9, -1e9, {}};
            for (const DrawCall& c : draw_record()) {
                if (c.function == "draw_rectangle")
                    d.top = c.args[1] - cy, d.bottom = c.args[3] - cy;
                if (c.function == "draw_text") d.lines.push_back(c.args[1] - cy);
            }
            out.push_back(d);
        }
        return out;
    }
};

TEST_F(UnlockTest, RevealingShowsAHiddenOneAndWritesNothing) {
    // One achievement in each state: 0 hidden, 1 shown, 2 earned. Revealing may raise 0 to 1 but
    // must leave 2 alone, or an earned one would be lost.
    global.achievement[0] = 0;
    global.achievement[1] = 1;
    global.achievement[2] = 2;
    for (int i : {0, 1, 2})
        open_achievement(i);
    EXPECT_DOUBLE_EQ(global.achievement[0], 1);
    EXPECT_DOUBLE_EQ(global.achievement[1], 1);
    EXPECT_DOUBLE_EQ(global.achievement[2], 2);
    EXPECT_FALSE(file_exists(kAchievementsFile));
    EXPECT_TRUE(notices().empty());
}

TEST_F(UnlockTest, EarningShowsOneNoticeAndWritesEveryState) {
    open_achievement(22);
    unlock_achievement(5);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_DOUBLE_EQ(notices()[0]->whichAchi, 5);
    EXPECT_DOUBLE_EQ(notices()[0]->limit, 48);
    // Each notice takes 48 more than those before it, and achiOffset keeps the sum: 0 + 48 here,
    // so the next would rest at 96.
    EXPECT_DOUBLE_EQ(global.achiOffset, 48);
    const auto states = file();
    ASSERT_EQ(states.size(), 38u);
    EXPECT_EQ(states.at("achi5"), Value(2.0));
    EXPECT_EQ(states.at("achi22"), Value(1.0)); // revealed earlier in the run
    EXPECT_EQ(states.at("achi17"), Value(1.0));
    EXPECT_EQ(states.at("achi0"), Value(0.0));

    // Earned already: no notice, no write.
    file_delete(kAchievementsFile);
    // With the file deleted first, a second write would show as the file coming back.
    unlock_achievement(5);
    EXPECT_EQ(notices().size(), 1u);
    EXPECT_FALSE(file_exists(kAchievementsFile));
}

TEST_F(UnlockTest, TheLastOneFollowsWhenAllOthersAreEarned) {
    // Earns 0 to 36 except 12, which is only shown. Number 37 is not set here, since it must
    // follow within the same call that earns 12.
    for (int i = 0; i < 37; ++i)
        global.achievement[i] = i == 12 ? 1 : 2;
    unlock_achievement(12);
    const auto n = notices();
    ASSERT_EQ(n.size(), 2u);
    EXPECT_DOUBLE_EQ(n[0]->whichAchi, 12);
    EXPECT_DOUBLE_EQ(n[0]->limit, 48);
    EXPECT_DOUBLE_EQ(n[1]->whichAchi, 37);
    EXPECT_DOUBLE_EQ(n[1]->limit, 96);
    EXPECT_EQ(file().at("achi37"), Value(2.0));
    EXPECT_EQ(file().at("achi12"), Value(2.0));
    // One jingle for both.
    const auto playing = audio_debug_playing();
    EXPECT_EQ(std::count_if(playing.begin(), playing.end(),
                            [](const AudioVoiceState& v) { return v.sound == mus_achievement; }),
              1);
}

TEST_F(UnlockTest, AStartWithAllButTheLastEarnsItAtTheNextEarning) {
    // 3 is earned already and so brings no notice of its own; the call still has to find 0 to 36
    // complete and earn 37, whose notice is then the first and rests at 48.
    for (int i = 0; i < 37; ++i)
        global.achievement[i] = 2;
    unlock_achievement(3);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_DOUBLE_EQ(notices()[0]->whichAchi, 37);
    EXPECT_DOUBLE_EQ(notices()[0]->limit, 48);
    EXPECT_EQ(file().at("achi37"), Value(2.0));
}

TEST_F(UnlockTest, ANumberThatNamesNoAchievementOnlyLogs) {
    const std::vector<double> before(global.achievement.begin(), global.achievement.end());
    // One below the first number, one past the last (37), a fraction, a NaN and a value too large
    // for an int; none may be turned into an index.
    for (double n : {-1.0, 38.0, 2.5, std::nan(""), 1e300}) {
        debug_log_clear();
        open_achievement(n);
        unlock_achievement(n);
        EXPECT_EQ(debug_log_lines().size(), 2u) << n;
    }
    EXPECT_EQ(std::vector<double>(global.achievement.begin(), global.achievement.end()), before);
    EXPECT_TRUE(notices().empty());
    EXPECT_FALSE(file_exists(kAchievementsFile));
}

// Notices shown together (a room not entered and two achievements) stack apart: no panel covers
// another's band, and no line is drawn outside its own panel, as they slide down, rest and slide
// up, from the view's top or from below the world map's names.
TEST_F(UnlockTest, NoticesShownTogetherStackApartEachReadable) {
    constexpr double kLine = 10; // rows of a line of the small font
    for (const double top : {0.0, 44.0}) {
        SCOPED_TRACE(top);
        show_notice("ROOM NOT ENTERED", "ITS FILE IS MISSING OR DAMAGED");
        unlock_achievement(5);
        unlock_achievement(6);
        ASSERT_EQ(notices().size(), 3u);
        for (int step = 1; step <= 240; ++step) {
            for (oAchiGot* n : notices())
                n->top = top;
            steps(1);
            if (notices().empty()) break;
            const std::vector<Drawn> d = drawn();
            for (size_t i = 0; i < d.size(); ++i) {
                for (double line : d[i].lines) {
                    EXPECT_GE(line, d[i].top) << step << " notice " << i;
                    // When no panel was drawn, bottom is still -1e9, so a line without its panel
                    // fails here too.
                    EXPECT_LE(line + kLine, d[i].bottom) << step << " notice " << i;
                    EXPECT_GE(line, top) << step << " notice " << i;
                }
                if (d[i].top < -1e8) continue; // no panel yet, or none any more
                // The panel's first row lies one above the top, hence the - 1.
                EXPECT_GE(d[i].top, top - 1) << step << " notice " << i;
                for (size_t j = 0; j < i; ++j) {
                    if (d[j].top < -1e8) continue;
                    // Strict on both sides: a panel ending on row 48 and another beginning on row
                    // 48 would share that row and fail.
                    EXPECT_TRUE(d[i].top > d[j].bottom || d[j].top > d[i].bottom)
                        << step << " notices " << j << " and " << i;
                }
            }
            // At rest: every notice shows both its lines.
            if (step == 100) {
                for (const Drawn& n : d)
                    EXPECT_EQ(n.lines.size(), 2u);
            }
        }
        // Also fails if the 240 steps ran out with a notice still showing.
        EXPECT_TRUE(notices().empty());
        // Back to unearned, or the second pass would get no notices from 5 and 6.
        global.achievement[5] = global.achievement[6] = 0;
    }
}

TEST_F(UnlockTest, ANoticeLivesFourSecondsAcrossRoomsAndGivesItsPlaceBack) {
    unlock_achievement(0);
    unlock_achievement(1);
    steps(8);
    // Eases down: about 27 of 48 pixels after 8 steps.
    EXPECT_NEAR(notices()[0]->yoff, 48 * (1 - std::pow(0.9, 8)), 1e-9);
    enter(rooms::Map); // the notices come along
    const int entered = static_cast<int>(w().step_count());
    // step_count also covers steps the room change may have taken, so this brings the total to 239
    // of the 240 whatever it took.
    steps(239 - entered);
    ASSERT_EQ(notices().size(), 2u);
    EXPECT_DOUBLE_EQ(notices()[0]->done, 1);
    EXPECT_LT(notices()[0]->yoff, 0);
    steps(1);
    EXPECT_TRUE(notices().empty());
    EXPECT_DOUBLE_EQ(global.achiOffset, 0);
}

TEST_F(UnlockTest, ANoticeThatEndsGivesItsPlaceBackWhileALaterOneStillShows) {
    unlock_achievement(0); // rests at 48
    steps(100);
    unlock_achievement(1); // rests at 96
    steps(140);            // the first is gone; the second still shows at 96
    ASSERT_EQ(notices().size(), 1u);
    // 96 for two notices less the 48 the first returned. The next one rests at this sum plus 48,
    // so at 96 again.
    EXPECT_DOUBLE_EQ(global.achiOffset, 48);
    unlock_achievement(2); // takes the place the second still uses
    ASSERT_EQ(notices().size(), 2u);
    EXPECT_DOUBLE_EQ(notices()[0]->limit, 96);
    EXPECT_DOUBLE_EQ(notices()[1]->limit, 96);
}

TEST_F(UnlockTest, TheNoticeDrawsItsPanelAndTextsAtTheViewsRightEdge) {
    // The list compared at the end is exact, so texts or alpha changes drawn by the HUD would
    // break it.
    game()->noHud = 1;
    unlock_achievement(21);
    oAchiGot* n = notices()[0];
    // yoff already equals limit, so the easing has no gap to close and the step draws at exactly
    // 48.
    n->yoff = 48; // at rest
    n->limit = 48;
    draw_record_enable(true);
    steps(1);
    draw_record_enable(false);
    const float cx = camera_get_view_x(view_camera0), cw = camera_get_view_width(view_camera0);
    const float cy = camera_get_view_y(view_camera0);
    std::vector<std::string> seen;
    for (const DrawCall& c : draw_record()) {
        if (c.function == "draw_rectangle") {
            EXPECT_EQ(c.args, (std::vector<double>{cx + cw - 256, cy - 1, cx + cw, cy + 48, 0}));
        }
        if (c.function == "draw_text") {
            seen.push_back(c.text);
            EXPECT_EQ(c.args[0], cx + cw - 128);
            // At rest the two lines begin 48 - 42 = 6 and 48 - 22 = 26 rows below the view's top.
            EXPECT_EQ(c.args[1], cy + 48 - (c.text == "ACHIEVEMENT UNLOCKED!" ? 42 : 22));
        }
        if (c.function == "shader_set_uniform_f")
            seen.push_back("offset " + std::to_string(c.args[1] * 256));
        if (c.function == "draw_set_alpha") seen.push_back("alpha " + std::to_string(c.args[0]));
    }
    // Order counts as well as content: alpha is back at 1 before the texts, and each offset is set
    // before the line it belongs to.
    EXPECT_EQ(seen, (std::vector<std::string>{"alpha 0.750000", "alpha 1.000000", "offset 7.000000",
                                              "ACHIEVEMENT UNLOCKED!", "offset 10.000000",
                                              "RIGHT BACK AT YA"}));
}

} // namespace
} // namespace kv
