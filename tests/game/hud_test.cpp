// The heads-up display as the draw record shows it: hero picture, lives, health and bonus
// pips, fist, powers, fist power-up and tings, the map's bands, and where it is hidden.
#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "frontend/pause.h"
#include "game_world.h"
#include "ids/rooms.h"
#include "ids/sprites.h"

namespace kv {
namespace {

using test::game_room;
using test::GameWorldTest;

// Corner of the view that frame() sets before it records. The expected positions are sums with it,
// and as neither part is zero, a draw that left out the view's corner would not match.
constexpr float vx = 100, vy = 40;

// The display's calls of one frame, as "function arg arg ... [text]". A pause menu draws after
// the display: its calls, from its white draw colour and backdrop (sprite spr_backdrop) on, are
// left out.
std::vector<std::string> hud_calls() {
    std::vector<std::string> out;
    const auto& record = draw_record();
    for (size_t i = 0; i < record.size(); ++i) {
        const DrawCall& c = record[i];
        // The display's own frame also starts with draw_set_colour, so that call alone cannot mark
        // the menu: the call after it must draw the backdrop as well. The size test stands before
        // the look ahead, so nothing is read past the last record.
        if (c.function == "draw_set_colour" && i + 1 < record.size() &&
            record[i + 1].function == "draw_sprite" && record[i + 1].args[0] == spr_backdrop)
            break;
        // Searching back from position 0 can match only at the start, so this drops the calls
        // whose name begins with draw_frame.
        if (c.function.rfind("draw_frame", 0) == 0) continue;
        if (c.function == "draw_sprite_ext" && c.args[0] < 0)
            continue; // instances without a sprite
        std::ostringstream line;
        // The stream keeps its default six significant digits: 105 is written as 105, but 16777215
        // as 1.67772e+07. Two lines are therefore equal when their numbers agree to six digits.
        line << c.function;
        for (double a : c.args)
            line << " " << a;
        if (!c.text.empty()) line << " [" << c.text << "]";
        out.push_back(line.str());
    }
    return out;
}

// Builds an expected line with the spacing, number format and brackets of hud_calls(), since the
// tests compare whole strings: a change to the format in one must be made in the other.
std::string call(const std::string& f, std::initializer_list<double> args,
                 const std::string& text = "") {
    std::ostringstream line;
    line << f;
    for (double a : args)
        line << " " << a;
    if (!text.empty()) line << " [" << text << "]";
    return line.str();
}

std::string sprite(double spr, double sub, double x, double y) {
    return call("draw_sprite", {spr, sub, x, y});
}

// A test sets the globals it needs, calls frame() and compares the lines that come back with lines
// built by call() and sprite().
class HudTest : public GameWorldTest {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        start(10);
        steps(60); // the opening iris is gone
    }
    // Records a single step. The record is cleared first, so that calls of an earlier frame do not
    // mix in, and globals must be set before the call to show in the result.
    std::vector<std::string> frame() {
        camera_set_view_pos(view_camera0, vx, vy);
        draw_record_clear();
        draw_record_enable(true);
        steps(1);
        draw_record_enable(false);
        return hud_calls();
    }
    // What a hidden display still calls: it sets colour and font, but no alignment, picture or
    // text follows.
    std::vector<std::string> state_only() const {
        return {call("draw_set_colour", {16777215}),
                call("draw_set_font", {double(global.font_hud)})};
    }
};

TEST_F(HudTest, DrawsLivesHealthFistPowersAndTings) {
    global.gamemode = 1;
    global.lives = 10;
    global.skin = 5;
    global.healthMax = 3;
    global.healthCurrent = 2;
    global.healthBonus = 1;
    global.fistType = 1;
    global.fistBonus = 2;
    global.paintfist = 1;
    global.tings = 123;
    // Compared as a whole, so the order counts too: full pips come after the empty ones they
    // cover. With healthMax 3 the empty pips stand at 24, 32 and 40, healthCurrent 2 fills the
    // first two, and the bonus pip follows at 24 + 8 * 3 = 48.
    const std::vector<std::string> expected = {
        call("draw_set_colour", {16777215}),
        call("draw_set_font", {double(global.font_hud)}),
        call("draw_set_halign", {0}),
        sprite(spr_hud_face, 5, vx + 5, vy + 5),
        sprite(spr_hud_face_frame, 0, vx + 5, vy + 5),
        call("draw_text", {vx + 44, vy + 5}, "10"),
        sprite(spr_hud_health_pip, 1, vx + 24, vy + 28),
        sprite(spr_hud_health_pip, 1, vx + 32, vy + 28),
        sprite(spr_hud_health_pip, 1, vx + 40, vy + 28),
        sprite(spr_hud_health_pip, 0, vx + 24, vy + 28),
        sprite(spr_hud_health_pip, 0, vx + 32, vy + 28),
        sprite(spr_hud_bonus_pip, 0, vx + 48, vy + 28),
        sprite(spr_hud_fist, 1, vx + 11, vy + 35),
        sprite(spr_hud_powers, 2, vx + 8, vy + 83), // only the paint fist: its own row
        sprite(spr_hud_fist_pip, 0, vx + 24, vy + 37),
        sprite(spr_hud_fist_pip, 0, vx + 32, vy + 37),
        sprite(spr_hud_fist_pip, 1, vx + 40, vy + 37),
        sprite(spr_hud_tings, 0, vx + 5, vy + 247),
        call("draw_text", {vx + 38, vy + 244}, "123"),
    };
    EXPECT_EQ(frame(), expected);
}

TEST_F(HudTest, LivesAreNotCountedInCasualOrInABonusLevel) {
    global.healthMax = 5;
    global.healthBonus = 1;
    global.fistBonus = 0;
    // The first pair is casual mode outside a bonus level, the second another mode inside one, so
    // each condition is tested without the other.
    for (auto [mode, inbonus] : {std::pair{0.0, 0.0}, std::pair{1.0, 1.0}}) {
        global.gamemode = mode;
        global.inbonus = inbonus;
        auto calls = frame();
        EXPECT_NE(
            std::find(calls.begin(), calls.end(), sprite(spr_hud_lives_free, 0, vx + 54, vy + 18)),
            calls.end());
        // The full display writes two texts, lives and tings; with the lives uncounted just one
        // may remain.
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [](auto& c) { return c.rfind("draw_text", 0) == 0; }),
                  1);
        // Bonus pips follow the fifth regular pip; no fist power-up pips.
        EXPECT_NE(
            std::find(calls.begin(), calls.end(), sprite(spr_hud_bonus_pip, 0, vx + 64, vy + 28)),
            calls.end());
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [](auto& c) { return c.find("draw_sprite 1052") == 0; }),
                  0);
    }
}

// Health and skin as a damaged slot can hold them: at most 64 pips of each row, drawn in one
// frame; a fraction still draws its last pip, as the count loops always did.
TEST_F(HudTest, HealthAndSkinFromADamagedSlotDrawABoundedDisplay) {
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    // Inputs, then the expected pip counts, face frame and x of the first bonus pip. A row draws a
    // pip for each whole index below its value, so 2.5 gives 3, NaN and negative values give none,
    // and 1e7 stops at 64. The bonus row starts after the bounded but unrounded maximum: 2.5 puts
    // it at 24 + 20 = 44 from the view's edge, infinity at 24 + 512 = 536.
    struct Case {
        double max, current, bonus, skin;
        long empty, full, bonuses;
        double picture, first_bonus_x;
    } cases[] = {
        {1e7, 1e7, 0, nan, 64, 64, 0, 0, 0},
        {inf, inf, inf, 1e300, 64, 64, 64, 2147483647, vx + 24 + 8 * 64},
        {nan, nan, nan, nan, 0, 0, 0, 0, 0},
        {-inf, -1e300, 1, 2, 0, 0, 1, 2, vx + 24},
        {2.5, 1.5, 0.5, 2, 3, 2, 1, 2, vx + 24 + 8 * 2.5},
    };
    for (const Case& c : cases) {
        global.healthMax = c.max;
        global.healthCurrent = c.current;
        global.healthBonus = c.bonus;
        global.skin = c.skin;
        const std::vector<std::string> calls = frame();
        // Counts lines by their beginning. The space that ends the shorter prefixes keeps a frame
        // number such as 1 from matching 10 as well.
        auto count = [&calls](const std::string& prefix) {
            return std::count_if(calls.begin(), calls.end(),
                                 [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        };
        EXPECT_EQ(count("draw_sprite 1050 1 "), c.empty) << c.max;
        EXPECT_EQ(count("draw_sprite 1050 0 "), c.full) << c.current;
        EXPECT_EQ(count("draw_sprite 1051 "), c.bonuses) << c.bonus;
        EXPECT_EQ(count(sprite(spr_hud_face, c.picture, vx + 5, vy + 5)), 1) << c.skin;
        // Cases without bonus pips hold 0 as first_bonus_x, which is no position to look for.
        if (c.bonuses > 0) {
            EXPECT_EQ(count(sprite(spr_hud_bonus_pip, 0, c.first_bonus_x, vy + 28)), 1) << c.max;
        }
    }
}

TEST_F(HudTest, FourThreeViewPutsTheTingsHigher) {
    camera_set_view_size(view_camera0, 320, 240);
    global.tings = 7;
    auto calls = frame();
    // The tings are the last two calls of the display. Both stand 30 higher than in the 270 high
    // view, which is the difference to this view's height of 240.
    EXPECT_EQ(calls[calls.size() - 2], sprite(spr_hud_tings, 0, vx + 5, vy + 217));
    EXPECT_EQ(calls.back(), call("draw_text", {vx + 38, vy + 214}, "7"));
}

TEST_F(HudTest, HiddenUnderThePauseMenuInTheTitleMenuAndWithNoHud) {
    instance_create_layer<oPause>(0, 0, "Instances");
    EXPECT_EQ(frame(), state_only());
    // The menu has to go before the next check, or it would hide the display by itself and noHud
    // would not be tested.
    first<oPause>()->instance_destroy();

    game()->noHud = 1;
    EXPECT_EQ(frame(), state_only());

    enter(rooms::Menu);
    steps(60);
    EXPECT_EQ(frame(), state_only());
}

TEST_F(HudTest, MapDrawsItsBandsAndTingsEvenWhenPaused) {
    enter(rooms::Map);
    global.tings = 42;
    instance_create_layer<oPause>(0, 0, "Instances");
    // Unlike in a level, the pause menu does not cut the list down to state_only(). The bands are
    // drawn in colour 0, so the colour must go back to white before the tings.
    const std::vector<std::string> expected = {
        call("draw_set_colour", {16777215}),
        call("draw_set_font", {double(global.font_hud)}),
        call("draw_set_colour", {0}),
        call("draw_set_halign", {0}),
        call("draw_rectangle", {vx, vy, vx + 480, vy + 47, 0}),
        call("draw_rectangle", {vx, vy + 192, vx + 480, vy + 270, 0}),
        call("draw_set_colour", {16777215}),
        sprite(spr_hud_tings, 0, vx + 5, vy + 247),
        call("draw_text", {vx + 38, vy + 244}, "42"),
    };
    EXPECT_EQ(frame(), expected);
}

} // namespace
} // namespace kv
