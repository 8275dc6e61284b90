// The level-name box and the world banner: their slides, what they draw for each kind of node,
// the best time text, and the banner's change of world.
#include <optional>

#include "core/time_text.h"
#include "engine/drawing/sprite.h"
#include "game/game.h"
#include "ids/sprites.h"
#include "map/map_text.h"
#include "map_world.h"
#include "save/achi_got.h"

namespace kv {
namespace {

using test::calls_of;
using test::node;
using test::with_setting;

class TextsTest : public test::MapTest {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        map_room({node(1, 100, 100, {0, 0, 0, 2}), node(2, 160, 100, {0, 0, 1, 0}),
                  with_setting(node(3, 220, 100), "wid", 8),
                  with_setting(node(4, 280, 100), "wid", 2)},
                 100, 100);
        start(rooms::Map);
        steps(1);
    }
    oMapText* box(double lvlId) {
        auto* b = instance_create_layer<oMapText>(0, 0, "Instances");
        b->lvlId = lvlId;
        return b;
    }
    // The sprites a box draws, as (sprite, frame, x offset from the view's centre, alpha) where
    // alpha is 1 for draw_sprite.
    struct Drawn {
        double sprite, frame, dx, alpha;
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> icons(oMapText* b) {
        b->difx = 0;
        b->dify = 0;
        draw_record_clear();
        draw_record_enable(true);
        b->draw();
        draw_record_enable(false);
        const float cx = camera_get_view_x(view_camera0) + camera_get_view_width(view_camera0) / 2;
        std::vector<Drawn> out;
        for (const DrawCall& c : draw_record()) {
            if (c.function == "draw_sprite")
                out.push_back({c.args[0], c.args[1], c.args[2] - cx, 1});
            if (c.function == "draw_sprite_ext")
                out.push_back({c.args[0], c.args[1], c.args[2] - cx, c.args[8]});
        }
        return out;
    }
    std::vector<std::string> texts(oMapText* b) {
        draw_record_clear();
        draw_record_enable(true);
        b->draw();
        draw_record_enable(false);
        std::vector<std::string> out;
        for (const DrawCall& c : calls_of(draw_record(), "draw_text"))
            out.push_back(c.text);
        return out;
    }
};

TEST_F(TextsTest, BoxSlidesInInSixStepsAndGoesEightStepsAfterGone) {
    oMapText* b = box(0);
    EXPECT_EQ(b->depth, -101);
    EXPECT_EQ(b->difx, -240);
    EXPECT_EQ(b->dify, 60);
    const int id = b->id;
    steps(6);
    EXPECT_EQ(b->difx, 0);
    EXPECT_EQ(b->dify, 0);
    b->gone = 1;
    steps(7);
    ASSERT_NE(instance_find<oMapText>(id), nullptr);
    steps(1);
    EXPECT_EQ(instance_find<oMapText>(id), nullptr);

    oMapText* back = box(0);
    steps(2);
    back->gone = 1;
    steps(1);
    EXPECT_EQ(back->difx, -120) << "turned back from where it was";
    EXPECT_EQ(back->dify, 50);
}

TEST_F(TextsTest, IconsByLevel) {
    global.levelcompleted[5] = 1;
    global.cage[5] = {1, 1, 1, 1, 1, 0};
    global.token[5] = 1;
    global.token[31] = 1;
    global.present[36] = 1;
    struct Case {
        double lvlId;
        std::vector<Drawn> drawn;
    };
    const double f = 0.2f; // faded
    const std::vector<Case> cases = {
        {-1, {}},
        {5,
         {{1065, 0, -72, 1},
          {1035, 1, -64, 1},
          {1175, 6, -24, 1},
          {1035, 0, -16, 1},
          {1010, 0, 24, 1},
          {1035, 1, 32, 1},
          {1016, 0, 72, 1},
          {1035, 0, 80, 1}}},
        {28,
         {{1065, 0, -72, 1},
          {1035, 0, -64, 1},
          {1175, 6, -24, f},
          {1010, 0, 24, f},
          {1016, 0, 72, f}}},
        {29,
         {{1065, 0, -72, 1},
          {1035, 0, -64, 1},
          {1175, 6, -24, f},
          {1010, 0, 24, 1},
          {1035, 0, 32, 1},
          {1016, 0, 72, 1},
          {1035, 0, 80, 1}}},
        {31,
         {{1065, 0, -72, 1},
          {1035, 0, -64, 1},
          {1175, 6, -24, f},
          {1010, 0, 24, 1},
          {1035, 1, 32, 1},
          {1016, 0, 72, f}}},
        {35,
         {{1065, 0, -72, 1},
          {1035, 0, -64, 1},
          {1175, 6, -24, f},
          {1010, 0, 24, 1},
          {1035, 0, 32, 1},
          {1016, 0, 72, f}}},
        {36,
         {{1065, 0, -72, 1},
          {1035, 0, -64, 1},
          {1175, 6, -24, f},
          {1010, 0, 24, 1},
          {1035, 0, 32, 1},
          {1016, 0, 72, 1},
          {1035, 1, 80, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lvlId);
        EXPECT_EQ(icons(box(c.lvlId)), c.drawn);
    }
}

TEST_F(TextsTest, NamesAndTheBestTimeFollowTheTimerOption) {
    global.levelTime[5] = 3930;
    oMapText* level = box(5);
    oMapText* hub = box(-1);
    hub->customName = "THE SHOP";
    global.timer_mode = 0;
    EXPECT_EQ(texts(level), (std::vector<std::string>{global.levelname[5]}));
    global.timer_mode = 1;
    global.timer_decimals = 1;
    EXPECT_EQ(texts(level), (std::vector<std::string>{global.levelname[5], "BEST TIME", "1:5.5"}));
    EXPECT_EQ(texts(hub), (std::vector<std::string>{"THE SHOP"}))
        << "a node without a level: the name only";
}

// A drawn thing's rectangle on the screen, right and bottom edges excluded; a text's or a
// sprite's.
struct Extent {
    double left, top, right, bottom;
    bool text;
    bool meets(const Extent& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// The rectangles of the sprites and texts that `who` draws, the texts by the font and alignment
// it sets before them.
std::vector<Extent> drawn_extents(Instance& who) {
    draw_record_clear();
    draw_record_enable(true);
    who.draw();
    draw_record_enable(false);
    std::vector<Extent> out;
    double halign = fa_left;
    for (const DrawCall& c : draw_record()) {
        if (c.function == "draw_set_font") draw_set_font(static_cast<int>(c.args[0]));
        if (c.function == "draw_set_halign") halign = c.args[0];
        if (c.function == "draw_sprite" || c.function == "draw_sprite_ext") {
            const int spr = static_cast<int>(c.args[0]);
            const double x = c.args[2] - sprite_get_xoffset(spr),
                         y = c.args[3] - sprite_get_yoffset(spr);
            out.push_back({x, y, x + sprite_get_width(spr), y + sprite_get_height(spr), false});
        }
        if (c.function == "draw_text") {
            const double w = string_width(c.text), h = string_height(c.text);
            const double x = c.args[0] - (halign == fa_right ? w : halign == fa_center ? w / 2 : 0);
            out.push_back({x, c.args[1], x + w, c.args[1] + h, true});
        }
    }
    return out;
}

// In both views the game offers, the texts along the map's bottom (the tings with their icon,
// and a level's best time under its label) keep clear of the icon row and its marks, from no
// tings to the most a slot holds and from no time to the longest the timer shows, at every
// number of decimals.
TEST_F(TextsTest, TheBottomTextsKeepClearOfTheIconRow) {
    global.timer_mode = 1;
    for (const auto& [ratio, width] : {std::pair{0.0, 320.0}, {1.0, 480.0}}) {
        global.aspectratio = ratio;
        room_goto(rooms::Map);
        steps(1);
        ASSERT_EQ(camera_get_view_width(view_camera0), width);
        const double middle =
            camera_get_view_y(view_camera0) + camera_get_view_height(view_camera0) / 2;
        oMapText* b = box(5);
        b->difx = 0;
        b->dify = 0;
        for (const double tings : {0.0, 412.0, 99999.0, 999999999.0})
            for (const double time : {0.0, 5400.0, 999999999.0})
                for (int decimals = 0; decimals < 3; ++decimals) {
                    global.tings = tings;
                    global.levelTime[5] = time;
                    global.timer_decimals = decimals;
                    // The box's icons and marks, and its texts below the name at the top.
                    std::vector<Extent> row, texts = drawn_extents(*first<oGame>());
                    for (const Extent& e : drawn_extents(*b))
                        if (e.top > middle) (e.text ? texts : row).push_back(e);
                    ASSERT_EQ(row.size(), 8u);
                    ASSERT_EQ(texts.size(), 4u); // the tings' icon and count, label and time
                    for (const Extent& t : texts)
                        for (const Extent& m : row)
                            EXPECT_FALSE(t.meets(m))
                                << "view " << width << ", " << tings << " tings, time " << time
                                << " with " << decimals << " decimals: at " << t.left << ", "
                                << t.top << " it meets the icon row at " << m.left << ", " << m.top;
                }
    }
}

// The bottom line (the tings, a level's best time) stands 26 pixels above the view's bottom where
// that keeps 2 pixels below the icon row, whose bottom is 242 pixels below the view's top: from a
// view 270 high on, the wide view's; in a lower view it stands 2 pixels above the row, whose top
// is 200 pixels below the view's top.
TEST_F(TextsTest, TheBottomLineStandsBelowTheIconRowFromAViewOf270On) {
    const float above = 200 - 2 - static_cast<float>(sprite_get_height(spr_font_hud));
    const struct {
        float height, top;
    } cases[] = {{240, above}, {269, above}, {270, 244}, {271, 245}, {300, 274}};
    for (const auto& c : cases)
        for (const float vy : {0.0f, 37.5f})
            EXPECT_FLOAT_EQ(map_bottom_line(vy, c.height), vy + c.top) << c.height << " " << vy;
}

TEST_F(TextsTest, BestTimeText) {
    struct Case {
        double steps;
        const char* text[3];
    };
    const Case cases[] = {
        {3930, {"1:5", "1:5.5", "1:5.50"}},   {7261, {"2:1", "2:1.0", "2:1.02"}},
        {600, {"0:10", "0:10.0", "0:10.00"}}, {0, {"0:0", "0:0.0", "0:0.00"}},
        {59, {"0:0", "0:0.9", "0:0.98"}},     {3600, {"1:0", "1:0.0", "1:0.00"}},
    };
    for (const Case& c : cases)
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(time_text(c.steps, d), c.text[d]) << c.steps << " " << d;
    EXPECT_EQ(time_text(600, 3), std::nullopt);
}

TEST_F(TextsTest, BannerChangesOnlyForAnotherWorld) {
    // The first arrival: the name changes at once and slides in over 6 steps.
    EXPECT_EQ(banner()->world, 1);
    steps(6);
    EXPECT_EQ(banner()->dify, 0);
    global.levelcompleted[0] = 1;
    hold(vk_right);
    steps(40); // on to node 2, of the same world
    release(vk_right);
    EXPECT_EQ(global.mapx, 160);
    EXPECT_EQ(banner()->dify, 0);
    EXPECT_EQ(banner()->up, 0);

    hero()->x = 280; // onto node 4, world 2
    hero()->moving = 1;
    steps(1);
    EXPECT_EQ(banner()->up, 1);
    EXPECT_EQ(banner()->dify, 10) << "the banner steps after the nodes";
    steps(4);
    EXPECT_EQ(banner()->world, 1);
    steps(1);
    EXPECT_EQ(banner()->dify, 60);
    EXPECT_EQ(banner()->world, 2) << "6 steps out, then the new name";
    steps(6);
    EXPECT_EQ(banner()->dify, 0);
}

TEST_F(TextsTest, BannerFontsAndHiding) {
    auto drawn = [&] {
        draw_record_clear();
        draw_record_enable(true);
        banner()->draw();
        draw_record_enable(false);
        return draw_record();
    };
    banner()->world = 8;
    auto calls = drawn();
    EXPECT_TRUE(calls_of(calls, "shader_set").empty()) << "world 8 without recolouring";
    ASSERT_EQ(calls_of(calls, "draw_text").size(), 1u);
    EXPECT_EQ(calls_of(calls, "draw_text")[0].text, global.worldname[7]);
    EXPECT_EQ(calls_of(calls, "draw_set_font").back().args[0], global.font_bonus);

    banner()->world = 3;
    calls = drawn();
    ASSERT_EQ(calls_of(calls, "shader_set_uniform_f").size(), 1u);
    EXPECT_FLOAT_EQ(calls_of(calls, "shader_set_uniform_f")[0].args[1],
                    global.worldcolour[2] / 256);
    EXPECT_EQ(calls_of(calls, "draw_set_font").back().args[0], global.font_medium);
    EXPECT_EQ(calls_of(calls, "draw_text")[0].text, global.worldname[2]);

    hero()->chaos = 1;
    EXPECT_TRUE(calls_of(drawn(), "draw_text").empty());
    hero()->chaos = 0;
    banner()->world = 0;
    EXPECT_TRUE(calls_of(drawn(), "draw_text").empty());
}

// A notice shown on the map hangs below the banner and the level's name box (a room that was
// not entered says so there), and in the next room from the view's top again.
TEST_F(TextsTest, NoticesHangBelowTheNames) {
    show_notice("ROOM NOT ENTERED", "ITS FILE IS MISSING OR DAMAGED");
    oAchiGot* notice = first<oAchiGot>();
    ASSERT_TRUE(notice);
    steps(60);
    EXPECT_DOUBLE_EQ(notice->top, 44);
    const double vy = camera_get_view_y(view_camera0);
    draw_record_clear();
    draw_record_enable(true);
    notice->draw();
    draw_record_enable(false);
    const auto rect = calls_of(draw_record(), "draw_rectangle");
    ASSERT_EQ(rect.size(), 1u);
    EXPECT_DOUBLE_EQ(rect[0].args[1] - vy, 43);
    const auto lines = calls_of(draw_record(), "draw_text");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].args[1] - vy, 44 + 48 - 42, 0.1);
    room_goto(rooms::Startup);
    steps(1);
    EXPECT_DOUBLE_EQ(notice->top, 0);
}

} // namespace
} // namespace kv
