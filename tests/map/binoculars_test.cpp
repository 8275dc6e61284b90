// The binoculars darkness: the window opening on every entry, its clamps in the view, its
// target while the villain's event holds the hero, the black frames after Alt and Enter and
// after the pause, nothing at all once the game is completed, a lost surface made again, and
// the room-start order that starts the window at the hero's layout place.
#include "engine/art/sprite_art.h"
#include "engine/drawing/image.h"
#include "events_world.h"
#include "frontend/pause.h"
#include "ids/sprites.h"

namespace kv {
namespace {

using test::node;

constexpr int kSprWindow = spr_binoculars_window;

class BinocularsTest : public test::EventsTest {
  protected:
    // The window's draw in one frame: (x, y, xscale, yscale) in the surface, or none.
    std::vector<std::vector<double>> window_draws(const std::vector<DrawCall>& calls) {
        std::vector<std::vector<double>> out;
        for (const DrawCall& c : test::calls_of(calls, "draw_sprite_ext"))
            if (c.args[0] == kSprWindow)
                out.push_back({c.args[2], c.args[3], c.args[4], c.args[5]});
        return out;
    }
    // Whether the frame fills the view black before laying the surface over it.
    bool black_frame(const std::vector<DrawCall>& calls) {
        const float vw = camera_get_view_width(view_camera0),
                    vh = camera_get_view_height(view_camera0);
        for (const DrawCall& c : test::calls_of(calls, "draw_rectangle"))
            if (c.args[2] - c.args[0] == vw && c.args[3] - c.args[1] == vh) return true;
        return false;
    }
};

TEST_F(BinocularsTest, OpensFromNothingInAHundredSteps) {
    events_room({node(1, 300, 300)}, 300, 300);
    start(rooms::Startup);
    room_goto(rooms::Map);
    steps(1);
    EXPECT_EQ(binoculars()->image_xscale, 0);
    EXPECT_EQ(binoculars()->depth, -90);
    int grown = 0;
    for (int i = 0; i < 200; ++i) {
        const float before = binoculars()->image_xscale;
        steps(1);
        if (binoculars()->image_xscale > before) ++grown;
        EXPECT_EQ(binoculars()->image_yscale, binoculars()->image_xscale);
    }
    EXPECT_EQ(grown, 100);
    EXPECT_NEAR(binoculars()->image_xscale, 1, 1e-5);
    auto draws = window_draws(frame_calls());
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NEAR(draws[0][2], 1, 1e-5);
}

TEST_F(BinocularsTest, TheWindowStaysInsideTheView) {
    struct Case {
        float hx, hy;  // the hero, in a 640 by 480 room
        double wx, wy; // the window's centre in the 480 by 270 view
    };
    // The camera settles at (0..160, 0..240); the window's centre keeps 115 from the sides
    // and 113 to 127 from the top.
    const Case cases[] = {
        {20, 20, 115, 113},   {320, 240, 240, 127}, {630, 470, 365, 127},
        {320, 120, 240, 120}, {200, 250, 200, 127}, {600, 30, 365, 113},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hx) + " " + std::to_string(c.hy));
        events_room({node(1, c.hx, c.hy)}, c.hx, c.hy);
        visit();
        steps_undrawn(300);
        auto draws = window_draws(frame_calls());
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0][0], c.wx);
        EXPECT_EQ(draws[0][1], c.wy);
    }
}

TEST_F(BinocularsTest, HeldByTheEventTheWindowGoesToTheFixedPointAndBack) {
    events_room({node(1, 300, 300)}, 300, 300);
    visit();
    steps(100);
    EXPECT_NEAR(binoculars()->x, 300, 1e-3);
    hero()->chaos = 1;
    steps(1);
    EXPECT_EQ(binoculars()->xx, 121);
    EXPECT_EQ(binoculars()->yy, 141);
    EXPECT_NEAR(binoculars()->x, 300 - 179 * 0.1, 1e-3);
    steps(200);
    EXPECT_NEAR(binoculars()->x, 121, 1e-3);
    EXPECT_NEAR(binoculars()->y, 141, 1e-3);
    hero()->chaos = 0;
    steps(1);
    EXPECT_NEAR(binoculars()->x, 121 + 179 * 0.1, 1e-3) << "a tenth of the way back";
    EXPECT_NEAR(binoculars()->y, 141 + 159 * 0.1, 1e-3);
}

TEST_F(BinocularsTest, BlackFramesWhileAltAndEnterAreHeldAndOnceAfterThePause) {
    events_room({node(1, 300, 300)}, 300, 300);
    visit();
    steps(5);
    EXPECT_FALSE(black_frame(frame_calls()));
    hold(vk_lalt);
    EXPECT_FALSE(black_frame(frame_calls())) << "Alt alone";
    hold(vk_enter);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(black_frame(frame_calls())) << "every frame both are held";
    release(vk_lalt);
    release(vk_enter);
    EXPECT_FALSE(black_frame(frame_calls()));

    auto* pause = instance_create_layer<oPause>(0, 0, "Instances");
    const int pause_id = pause->id;
    steps(10);
    EXPECT_TRUE(window_draws(frame_calls()).empty()) << "deactivated under the menu";
    instance_activate_all();
    instance_destroy(pause_id);
    auto calls = frame_calls();
    EXPECT_TRUE(black_frame(calls)) << "the first frame after the pause";
    EXPECT_EQ(window_draws(calls).size(), 1u) << "and the window over it";
    EXPECT_FALSE(black_frame(frame_calls())) << "only one";
}

TEST_F(BinocularsTest, ACompletedGameDrawsNothingAndMakesNoSurface) {
    events_room({node(1, 300, 300)}, 300, 300);
    visit([] { global.gamecompleted = 1; });
    auto calls = frame_calls();
    EXPECT_FALSE(binoculars()->visible);
    EXPECT_TRUE(window_draws(calls).empty());
    EXPECT_TRUE(test::calls_of(calls, "surface_create").empty());
    EXPECT_EQ(binoculars()->dark, -1);
    steps(100);
    EXPECT_NEAR(binoculars()->image_xscale, 1, 1e-5) << "the step still runs";
}

TEST_F(BinocularsTest, ALostSurfaceIsMadeAgain) {
    events_room({node(1, 300, 300)}, 300, 300);
    visit();
    const int first_surface = static_cast<int>(binoculars()->dark);
    ASSERT_TRUE(surface_exists(first_surface));
    draw_lose_surfaces();
    auto calls = frame_calls();
    auto made = test::calls_of(calls, "surface_create");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].args[0], 480);
    EXPECT_EQ(made[0].args[1], 270);
    EXPECT_TRUE(surface_exists(static_cast<int>(binoculars()->dark)));
    EXPECT_EQ(window_draws(calls).size(), 1u);
    EXPECT_TRUE(test::calls_of(frame_calls(), "surface_create").empty()) << "kept from then on";
}

// Room-start events go by depth: the window (-90) looks at the hero (-4) before the hero has
// taken its stored place and its hold, so it starts at the hero's place in the layout.
TEST_F(BinocularsTest, StartsAtTheHerosLayoutPlaceAndGlides) {
    events_room({node(1, 300, 300), node(2, 400, 300)}, 300, 300);
    start(rooms::Startup);
    global.levelcompleted[0] = 1; // node 2 opens
    global.mapx = 400;
    global.mapy = 300;
    global.chaosevent = 1;
    room_goto(rooms::Map);
    steps(1);
    EXPECT_EQ(hero()->x, 400);
    EXPECT_EQ(hero()->chaos, 1);
    EXPECT_EQ(binoculars()->x, 300) << "not on the stored place";
    EXPECT_EQ(binoculars()->y, 300) << "nor on the event's point";
    steps(1);
    EXPECT_NEAR(binoculars()->x, 300 + (121 - 300) * 0.1, 1e-3) << "glides to the held point";
}

} // namespace
} // namespace kv

namespace kv {
namespace {

// The window's picture is dark where the map shows: two black discs side by side on a clear
// ground, centred on the sprite's origin.
TEST(BinocularWindowPicture, TwoBlackDiscsOnAClearGround) {
    test::ensure_game();
    const Image* img = sprite_frame_image(1126, 0);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width(), 230);
    EXPECT_EQ(img->height(), 226);
    for (auto [px, py] : {std::pair{69, 113}, {161, 113}, {115, 113}, {5, 113}, {224, 113}}) {
        const Rgba c = img->at(px, py);
        EXPECT_EQ(c.a, 255) << px;
        EXPECT_EQ(c.r + c.g + c.b, 0) << px;
    }
    for (auto [px, py] : {std::pair{0, 0}, {115, 50}, {115, 176}, {69, 40}, {229, 225}})
        EXPECT_EQ(img->at(px, py).a, 0) << px << " " << py;
}

} // namespace
} // namespace kv
