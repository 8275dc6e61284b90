// The iris transitions: timing of the opening and the closing iris, where the hole closes, the
// world banner wait, the room read ahead and the mask as the draw record shows it.
#include <cmath>
#include <future>
#include <utility>
#include <vector>

#include "engine/art/sprite_art.h"
#include "game/game_world.h"
#include "hero/player.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/mosquito_ride.h"
#include "story/transition.h"

namespace kv {
namespace {

using test::game_room;
using test::GameWorldTest;
using test::placed;

// Some tests enter this room as it stands, while others first overwrite rooms[kLevel] with a small
// layout of their own.
constexpr int kLevel = 10;

// Both getters search again on each call and give null when there is no such iris, so a test can
// follow an iris through its removal without holding a stale pointer.
class TransitionTest : public GameWorldTest {
  protected:
    oTransitionIn* closing() { return first<oTransitionIn>(); }
    oTransitionOut* opening() { return first<oTransitionOut>(); }
    // Starts on the map (no opening iris there).
    void start_on_map() {
        start(rooms::Map);
        steps(1);
    }
};

// Each growth step adds a fiftieth of what is missing to 500: 0 becomes 10, then 19.8, so after n
// growths the radius is 500 * (1 - 0.98^n). Growth starts at step 4, which puts the 26th at step
// 29 and the 48th at step 51.
TEST_F(TransitionTest, OpeningIrisIsBlackThreeStepsThenGrowsUntilItGoes) {
    start(kLevel);
    ASSERT_NE(opening(), nullptr);
    EXPECT_DOUBLE_EQ(opening()->depth, -110);
    steps(3);
    EXPECT_DOUBLE_EQ(opening()->radius, 0);
    steps(1);
    EXPECT_NEAR(opening()->radius, 10, 1e-9);
    steps(25);
    EXPECT_NEAR(opening()->radius, 500 * (1 - std::pow(0.98, 26)), 1e-6);
    steps(22); // step 51: the 48th and last growth
    ASSERT_NE(opening(), nullptr);
    EXPECT_NEAR(opening()->radius, 310.41, 0.01);
    steps(1);
    EXPECT_EQ(opening(), nullptr);
}

// The closing and the room change fall on different steps: done is set at step 52 with the map
// still current, and the change comes at step 53.
TEST_F(TransitionTest, TransitionInClosesThenChangesRoom) {
    start_on_map();
    transition_in(rooms::Gameover);
    ASSERT_NE(closing(), nullptr);
    EXPECT_DOUBLE_EQ(closing()->destination, rooms::Gameover);
    EXPECT_DOUBLE_EQ(closing()->world, -1);
    steps(3);
    EXPECT_NEAR(closing()->radius, 393.64, 0.01);
    steps(49); // step 52 finds the radius below 0 and closes
    ASSERT_NE(closing(), nullptr);
    EXPECT_DOUBLE_EQ(closing()->done, 1);
    EXPECT_EQ(room(), rooms::Map);
    steps(1);
    EXPECT_EQ(room(), rooms::Gameover);
    EXPECT_DOUBLE_EQ(global.previousworld, -1);
}

TEST_F(TransitionTest, HoleClosesOnTheHeroOrTheViewCentre) {
    struct Case {
        const char* kind;
        bool visible;
        bool on_hero; // else on the view's centre
    };
    // With a visible oPlayer at (200, 150) the hole closes on (200, 118), 32 above its origin. A
    // hidden one, an oPlayer_vimbo or no hero at all gives the middle of the 480 by 270 view.
    const Case cases[] = {
        {"oPlayer", true, true},
        {"oPlayer", false, false},
        {"oPlayer_vimbo", true, false},
        {nullptr, true, false},
    };
    for (const auto& c : cases) {
        std::vector<PlacedInstance> others;
        if (c.kind) others.push_back(placed(c.kind, 200, 150));
        rooms[kLevel] = game_room(kLevel, others);
        enter(kLevel);
        // The lookup by oPlayer has to find the oPlayer_vimbo too, as its result is used
        // unchecked.
        if (c.kind) first<oPlayer>()->visible = c.visible;
        // Worked out before the iris is made, because the hero and the camera are both moved
        // afterwards.
        const double cx = c.on_hero ? 200 : camera_get_view_x(view_camera0) + 240;
        const double cy = c.on_hero ? 150 - 32 : camera_get_view_y(view_camera0) + 135;
        transition_in(rooms::Map);
        // The centre is fixed at creation.
        if (c.kind) first<oPlayer>()->x += 100;
        camera_set_view_pos(view_camera0, 0, 0);
        EXPECT_DOUBLE_EQ(closing()->posx, cx)
            << (c.kind ? c.kind : "none") << " visible " << c.visible;
        EXPECT_DOUBLE_EQ(closing()->posy, cy)
            << (c.kind ? c.kind : "none") << " visible " << c.visible;
        // Removed so that closing() in the next pass cannot return this pass's iris.
        for (auto* iris : with<oTransitionIn>())
            iris->instance_destroy();
    }
}

TEST_F(TransitionTest, HoleClosesAboveTheVictoryPoseUnlessItIsTheRideOne) {
    // Sprite 33 puts the hole 32 above the pose's origin. With sprite 106 the pose is ignored and
    // the view's centre is used.
    const std::pair<int, bool> cases[] = {{33, true}, {106, false}}; // sprite, on the pose
    for (const auto& [sprite, on_pose] : cases) {
        rooms[kLevel] = game_room(kLevel, {placed("oPlayerWin", 200, 150)});
        enter(kLevel);
        oPlayerWin* win = first<oPlayerWin>();
        ASSERT_NE(win, nullptr);
        win->sprite_index = sprite;
        const double vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
        transition_in(rooms::Map);
        EXPECT_DOUBLE_EQ(closing()->posx, on_pose ? win->x : vx + 240) << "sprite " << sprite;
        EXPECT_DOUBLE_EQ(closing()->posy, on_pose ? win->y - 32 : vy + 135) << "sprite " << sprite;
        for (auto* iris : with<oTransitionIn>())
            iris->instance_destroy();
    }
}

TEST_F(TransitionTest, OpeningHoleIsCentredOnTheViewInBothRatios) {
    struct Case {
        double ratio, cx, cy;
    };
    // The centres are half of 320 by 240 for ratio 0 and half of 480 by 270 for ratio 1.
    const Case cases[] = {{0, 160, 120}, {1, 240, 135}};
    start_on_map(); // the game start sets the ratio from the options
    for (const auto& c : cases) {
        // Set before the room is entered, so that the opening iris made there already finds this
        // ratio.
        global.aspectratio = c.ratio;
        rooms[kLevel] = game_room(kLevel, {placed("oPlayer", 50, 60)});
        enter(kLevel);
        steps(4); // the hole has begun to grow
        ASSERT_NE(opening(), nullptr);
        draw_record_clear();
        draw_record_enable(true);
        steps(1);
        draw_record_enable(false);
        // Without this flag a step that drew no circle would pass, since the checks in the loop
        // would not run.
        bool drawn = false;
        for (const auto& d : draw_record()) {
            if (d.function == "draw_circle_color") {
                drawn = true;
                EXPECT_DOUBLE_EQ(d.args[0], c.cx) << "ratio " << c.ratio;
                EXPECT_DOUBLE_EQ(d.args[1], c.cy) << "ratio " << c.ratio;
            }
        }
        EXPECT_TRUE(drawn) << "ratio " << c.ratio;
        const Image* mask = surface_image(opening()->dark);
        ASSERT_NE(mask, nullptr);
        // The mask keeps this size in both ratios; with ratio 0 just the hole's centre moves.
        EXPECT_EQ(mask->width(), 480);
        EXPECT_EQ(mask->height(), 270);
    }
}

TEST_F(TransitionTest, NewWorldPlaysTheJingleAndWaitsWithTheBanner) {
    start_on_map();
    // Made directly instead of through transition_in, so that world is set before the iris takes
    // its first step.
    auto* iris = instance_create_layer<oTransitionIn>(0, 0, "Instances");
    iris->destination = kLevel;
    iris->world = 2;
    steps(1);
    EXPECT_TRUE(audio_is_playing(mus_world_banner));
    EXPECT_EQ(game()->music[2], mus_world_banner);
    steps(51); // closed
    EXPECT_DOUBLE_EQ(global.previousworld, 2);
    steps(30);
    EXPECT_GT(closing()->opa, 0);
    // Counted from the closing at step 52: 30 steps have already passed, so this ends on the 599th
    // step of the wait, and the 600th changes the room.
    steps(599 - 30);
    EXPECT_EQ(room(), rooms::Map);
    steps(1);
    EXPECT_EQ(room(), kLevel);
    EXPECT_FALSE(audio_is_playing(mus_world_banner));
}

TEST_F(TransitionTest, ConfirmAfterTheClosingCutsTheBannerShort) {
    start_on_map();
    auto* iris = instance_create_layer<oTransitionIn>(0, 0, "Instances");
    iris->destination = kLevel;
    iris->world = 3;
    steps(10);
    tap(vk_space); // while still closing: nothing
    // Together with the 10 steps before the tap this goes past the closing at step 52. Had the
    // early press been remembered, the room would have changed by now.
    steps(50);
    EXPECT_EQ(room(), rooms::Map);
    tap(vk_space);
    steps(1);
    EXPECT_EQ(room(), kLevel);
}

TEST_F(TransitionTest, SameWorldOrLastBonusWorldHasNoBanner) {
    // World 4 equals previousworld, and 10 differs from it but has no banner either. Both change
    // rooms after 53 steps, as an iris without a world does, and leave previousworld at 4.
    for (double world : {4.0, 10.0}) {
        enter(rooms::Map);
        global.previousworld = 4;
        auto* iris = instance_create_layer<oTransitionIn>(0, 0, "Instances");
        iris->destination = kLevel;
        iris->world = world;
        steps(1);
        EXPECT_FALSE(audio_is_playing(mus_world_banner)) << world;
        steps(52);
        EXPECT_EQ(room(), kLevel) << world;
        EXPECT_DOUBLE_EQ(global.previousworld, 4) << world;
    }
}

// The room the iris goes to, not the one it closes on, is read ahead for its pictures, and the
// map's layout is not read for its land unless the iris goes to the map.
TEST_F(TransitionTest, TheIrisReadsAheadTheRoomItGoesTo) {
    // Put back at the end of the test. The checks in between are EXPECTs, as a failing ASSERT
    // would return early and leave the setting changed.
    const bool was_ahead = sprite_art_makes_ahead();
    sprite_art_make_ahead(true);
    const std::pair<int, int> changes[] = {{kLevel, rooms::Gameover}, {rooms::Map, kLevel}};
    for (const auto& [from, to] : changes) {
        SCOPED_TRACE(from);
        enter(from);
        std::vector<int> asked;
        w().hooks.room_ahead.set([&asked](int room) {
            asked.push_back(room);
            return std::shared_future<RoomDesc>();
        });
        transition_in(to);
        // The hook holds a reference to asked, which dies with this pass, so it must be taken out
        // before then.
        w().hooks.room_ahead.replace(nullptr);
        // Comparing the whole list also catches a second request or one for the room being left.
        EXPECT_EQ(asked, std::vector<int>{to});
    }
    sprite_art_make_ahead(was_ahead);
}

TEST_F(TransitionTest, MaskSubtractsAWhiteSurfaceWithABlackHole) {
    rooms[kLevel] = game_room(kLevel, {placed("oPlayer", 300, 200)});
    start(kLevel);
    camera_set_view_pos(view_camera0, 100, 50);
    // The opening iris draws a mask and a circle of its own, which would mix with the closing
    // one's in the record.
    for (auto* o : with<oTransitionOut>())
        o->instance_destroy();
    transition_in(rooms::Map);
    const int dark = closing()->dark;
    draw_record_clear();
    draw_record_enable(true);
    steps(1);
    draw_record_enable(false);
    std::vector<std::string> seen;
    bool in_mask = false;
    for (const auto& c : draw_record()) {
        if (c.function == "surface_set_target" && c.args[0] == dark) in_mask = true;
        if (!in_mask) continue;
        seen.push_back(c.function);
        if (c.function == "draw_clear") {
            EXPECT_EQ(c.args[0], c_white);
        }
        if (c.function == "draw_circle_color") {
            // The mask is drawn in view coordinates, so the view's corner is taken off the hero's
            // point (300, 200 - 32). With the view at (100, 50) that is (200, 118). The camera is
            // read again here in case the step moved it.
            EXPECT_DOUBLE_EQ(c.args[0], 300 - camera_get_view_x(view_camera0));
            EXPECT_DOUBLE_EQ(c.args[1], 168 - camera_get_view_y(view_camera0));
            EXPECT_NEAR(c.args[2], closing()->radius, 1e-3);
        }
        // Tested after the push, so the return to normal blending is the last entry in seen. The
        // earlier blend change sets another mode and does not end the loop.
        if (c.function == "gpu_set_blendmode" && c.args[0] == bm_normal) break;
    }
    // The surface is finished and released before the blend mode changes. Subtracting white
    // blackens the picture, while the black hole takes nothing away and leaves the scene visible.
    const std::vector<std::string> expected = {
        "surface_set_target", "draw_clear",   "draw_circle_color", "surface_reset_target",
        "gpu_set_blendmode",  "draw_surface", "gpu_set_blendmode"};
    EXPECT_EQ(seen, expected);
}

TEST_F(TransitionTest, LostSurfaceIsMadeAgain) {
    start_on_map();
    transition_in(kLevel);
    steps(1);
    draw_lose_surfaces();
    steps(1);
    // The id is read from the iris again, because the new surface need not have the old one's.
    EXPECT_TRUE(surface_exists(closing()->dark));
}

TEST_F(TransitionTest, FinalWorldBannerFollowsTheStory) {
    // For world 9 the banner shows subimage 2 while chaosevent is 0 and subimage 7 when it is 1.
    for (auto [chaos, sub] : {std::pair{0.0, 2.0}, std::pair{1.0, 7.0}}) {
        enter(rooms::Map);
        global.chaosevent = chaos;
        auto* iris = instance_create_layer<oTransitionIn>(0, 0, "Instances");
        iris->world = 9;
        draw_record_clear();
        draw_record_enable(true);
        steps(1);
        draw_record_enable(false);
        bool drawn = false;
        for (const auto& c : draw_record())
            if (c.function == "draw_sprite_ext" && c.args[0] == spr_world_banner) {
                drawn = true;
                EXPECT_DOUBLE_EQ(c.args[1], sub);
            }
        EXPECT_TRUE(drawn) << chaos;
        // This iris was given no destination, so it is removed long before it could close.
        iris->instance_destroy();
    }
}

} // namespace
} // namespace kv
