// The scrolling cameras: the ride camera's first view, easing, floor and clamps, its stop at
// the exit sign and its speed markers; the ride's photographer; the walking levels' scrolling
// camera with its starters and movers.
#include <string>
#include <vector>

#include "common/step_until.h"
#include "core/globals.h"
#include "engine/core/log.h"
#include "ids/kinds.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/devices/savepoint.h"
#include "level/liquids/liquids.h"
#include "ride_fixture.h"
#include "rides/mosquito_ride.h"
#include "rides/ride_cameras.h"

namespace kv::test {
namespace {

// A 1600 by 640 room of open air, a floor along row 25 (the hero's feet at y 399).
std::vector<std::string> wide_room(int cols = 100, int rows = 40) {
    std::vector<std::string> r(static_cast<size_t>(rows),
                               std::string(static_cast<size_t>(cols), '.'));
    if (rows > 26) r[25] = r[26] = std::string(static_cast<size_t>(cols), '#');
    return r;
}
constexpr float kFeet = 399;
// The view keeps to multiples of 0.1 by taking off the remainder, which in binary reals can be
// just under 0.1 for a whole number.
constexpr double kGrain = 0.11;

class Cameras : public RideTest {
  protected:
    double vx() { return camera_get_view_x(view_camera0); }
    double vy() { return camera_get_view_y(view_camera0); }
    void view_at(double x, double y) {
        camera_set_view_pos(view_camera0, static_cast<float>(x), static_cast<float>(y));
    }
    // Enters the wide room in that aspect ratio (0: 320 x 240, 1: 480 x 270).
    void room(double aspect, std::optional<std::pair<float, float>> hero,
              std::vector<PlacedInstance> others, std::vector<std::string> rows = wide_room()) {
        level(rows, hero, std::move(others));
        global.aspectratio = aspect;
        camera_set_view_size(view_camera0, aspect == 0 ? 320 : 480, aspect == 0 ? 240 : 270);
    }
    template <class T> int count() {
        int n = 0;
        for (T* t : with<T>())
            n += t != nullptr;
        return n;
    }
};

TEST_F(Cameras, TheRideCameraStartsTheViewAtItsPointLessHalfOfFourThreeAndEasesATenthAWay) {
    struct Case {
        double aspect, view_x, view_y, cam_x, cam_y, want_x, want_y;
    };
    const Case cases[] = {
        {0, 240, 180, 401, 300, 240.1, 180},  // a tenth of one pixel, kept by the floor
        {0, 0, 0, 1000, 300, 84, 18},         // a tenth of (840, 180)
        {1, 0, 0, 1000, 300, 76, 16.5},       // centred in the wide view: (760, 165)
        {0, 1280, 400, 1590, 630, 1280, 400}, // held at the room's right and bottom
        {1, 1120, 370, 1590, 630, 1120, 370}, {0, 0, 0, 10, 10, 0, 0}, // and at its left and top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cam_x);
        fresh();
        room(c.aspect, {}, {ride("oVimbocamera", 400, 300)});
        auto* cam = first<oVimbocamera>();
        view_at(c.view_x, c.view_y);
        cam->x = static_cast<float>(c.cam_x);
        cam->y = static_cast<float>(c.cam_y);
        cam->end_step();
        EXPECT_NEAR(vx(), c.want_x, kGrain);
        EXPECT_LE(vx(), c.want_x + 1e-4);
        EXPECT_NEAR(vy(), c.want_y, kGrain);
    }
}

TEST_F(Cameras, ARideRoomSmallerThanTheViewHoldsItAtTheCornerWithOneLogLine) {
    room(1, {}, {ride("oVimbocamera", 160, 120), ride("oMovingcamera", 160, 120)},
         wide_room(19, 14));
    debug_log_clear();
    steps(5);
    EXPECT_DOUBLE_EQ(vx(), 0);
    EXPECT_DOUBLE_EQ(vy(), 0);
    int lines = 0;
    for (const std::string& l : debug_log_lines())
        lines += l.find("smaller than the view") != std::string::npos;
    EXPECT_EQ(lines, 2); // one for each camera, not one a step
}

TEST_F(Cameras, TheRideCameraStopsForGoodAtTheExitSignAndScrollsToTheRoomsEdgeWithoutOne) {
    room(1, {}, {ride("oVimbocamera", 500, 300), ride("oSignExit", 550, 399)});
    auto* cam = first<oVimbocamera>();
    cam->create();               // again, in the wide view the room was not yet set to
    EXPECT_DOUBLE_EQ(vx(), 340); // Create's corner: (x - 160, y - 120) in the wide view too
    EXPECT_DOUBLE_EQ(vy(), 180);
    EXPECT_DOUBLE_EQ(cam->xspeed, 1);
    EXPECT_DOUBLE_EQ(cam->yspeed, 0);
    steps(100);
    EXPECT_FLOAT_EQ(cam->x, 550);
    EXPECT_DOUBLE_EQ(cam->xspeed, 0);
    cam->xspeed = 2; // a marker met past the sign moves it once, then the sign stops it again
    cam->yspeed = 1;
    steps(2);
    EXPECT_FLOAT_EQ(cam->x, 552);
    EXPECT_FLOAT_EQ(cam->y, 301);

    fresh();
    room(0, {}, {ride("oVimbocamera", 1500, 300)});
    steps(300);
    EXPECT_GT(first<oVimbocamera>()->x, 1790);
    EXPECT_DOUBLE_EQ(first<oVimbocamera>()->xspeed, 1);
    EXPECT_NEAR(vx(), 1600 - 320, kGrain);
}

TEST_F(Cameras, AMarkerGivesTheCameraItsSpeedOnceAndTwoInOneStepBothAct) {
    room(0, {},
         {ride("oVimbocamera", 100, 300),
          ride("oVimbocamera_speed", 140, 300, {{"xspeed", 2}, {"yspeed", -1}})});
    auto* cam = first<oVimbocamera>();
    steps(8); // the boxes of 32 meet once the point is within 32 px
    EXPECT_DOUBLE_EQ(cam->xspeed, 1);
    steps(1);
    EXPECT_DOUBLE_EQ(cam->xspeed, 2);
    EXPECT_DOUBLE_EQ(cam->yspeed, -1);
    EXPECT_EQ(count<oVimbocamera_speed>(), 0);

    fresh();
    room(0, {},
         {ride("oVimbocamera", 100, 300), ride("oVimbocamera_speed", 140, 300, {{"xspeed", 3}}),
          ride("oVimbocamera_speed", 140, 300, {{"yspeed", 1}})});
    cam = first<oVimbocamera>();
    steps(9);
    EXPECT_EQ(count<oVimbocamera_speed>(), 0);
    EXPECT_DOUBLE_EQ(cam->xspeed, 0); // the later marker acts last
    EXPECT_DOUBLE_EQ(cam->yspeed, 1);
}

TEST_F(Cameras, ThePhotographerRecordsTheCameraStrictlyWithin128ToItsLeftOnce) {
    struct Case {
        double cam_x;
        bool rider;
        double gamemode;
        bool fires;
    };
    const Case cases[] = {
        {472, true, 1, false}, // x - 128
        {473, true, 1, true},   {599, true, 1, true},
        {600, true, 1, false}, // the photographer's own x
        {500, false, 1, false}, {500, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cam_x);
        fresh();
        global.gamemode = c.gamemode;
        std::vector<PlacedInstance> others = {
            ride("oVimbocamera", static_cast<float>(c.cam_x), 300, {{"xspeed", 0}}),
            ride("oVimbosavepoint", 600, 399)};
        if (c.rider) others.push_back(ride("oPlayer_vimbo", 300, 300));
        room(0, {}, others);
        auto* photo = first<oVimbosavepoint>();
        EXPECT_EQ(photo->visible, c.gamemode != 2);
        steps(1);
        EXPECT_EQ(photo->done == 1, c.fires);
        EXPECT_EQ(global.savepos[0] == c.cam_x, c.fires);
        if (c.fires) {
            EXPECT_DOUBLE_EQ(global.savepos[1], 300);
        }
        EXPECT_EQ(photo->sprite_index == spr_ride_cameras_flash, c.fires);
        EXPECT_EQ(step_until(
                      w(), [] { return audio_is_playing(snd_flash); }, 20) > 0,
                  c.fires);
    }
}

TEST_F(Cameras, ThePhotographerClicksAtFrameTenAndScrollingBackDoesNotFireAgain) {
    room(0, {},
         {ride("oVimbocamera", 550, 300), ride("oVimbosavepoint", 600, 399),
          ride("oPlayer_vimbo", 300, 300)});
    auto* photo = first<oVimbosavepoint>();
    auto* cam = first<oVimbocamera>();
    steps(1);
    ASSERT_EQ(photo->done, 1);
    EXPECT_GT(step_until(
                  w(), [] { return audio_is_playing(snd_flash); }, 30),
              0);
    EXPECT_DOUBLE_EQ(photo->photoframe, 10);
    steps(6); // 16 frames of flash, then the idle again
    EXPECT_EQ(photo->sprite_index, spr_photo_idle);
    global.savepos = {-1, -1};
    audio_stop_all();
    cam->x = 500;
    cam->xspeed = 1;
    EXPECT_EQ(step_until(
                  w(), [] { return audio_is_playing(snd_flash); }, 30),
              -1);
    EXPECT_DOUBLE_EQ(global.savepos[0], -1);
}

TEST_F(Cameras, TheScrollingCameraStandsUntilAStarterAndPausesForThePhoto) {
    room(0, {{200, kFeet}},
         {ride("oMovingcamera", 400, 300), ride("oCamerastarter", 500, 384, {{"xspeed", 1}}),
          ride("oSavepoint", 1400, 399)});
    auto* cam = first<oMovingcamera>();
    cam->room_start();           // (the hero's, at a greater depth, came after it)
    EXPECT_DOUBLE_EQ(vx(), 240); // (x - 160, y - 120)
    steps(30);
    EXPECT_FLOAT_EQ(cam->x, 400);
    hero()->x = 500;
    steps(1);
    EXPECT_EQ(count<oCamerastarter>(), 0);
    EXPECT_DOUBLE_EQ(cam->xspeed, 1);
    const float before = cam->x;
    first<oSavepoint>()->playerhere = 1;
    steps(10);
    EXPECT_FLOAT_EQ(cam->x, before);
    first<oSavepoint>()->playerhere = 0;
    steps(10);
    EXPECT_FLOAT_EQ(cam->x, before + 10);
}

TEST_F(Cameras, OnlyACameraWithBonusHurtsAHeroBehindTheViewEachTimeHisInvincibilityEnds) {
    for (double bonus : {0.0, 2.0}) {
        SCOPED_TRACE(bonus);
        fresh();
        room(0, {{100, kFeet}}, {ride("oMovingcamera", 600, 300, {{"bonus", bonus}})});
        global.healthMax = global.healthCurrent = 10;
        steps(30); // the view reaches 440 and more: the hero at 100 is behind it
        ASSERT_LT(hero()->x, vx());
        const double after_first = global.healthCurrent;
        EXPECT_DOUBLE_EQ(after_first, bonus > 0 ? 9 : 10);
        if (bonus == 0) continue;
        const int again = step_until(
            w(), [&] { return global.healthCurrent < after_first; }, 300);
        EXPECT_GT(again, 1);
        EXPECT_GT(hero()->inviTimer, 0);
    }
}

TEST_F(Cameras, TheHeroIsHeldAtTheViewsLeftPlus320AndTheViewClampsTo320By240InEitherView) {
    for (double aspect : {0.0, 1.0}) {
        SCOPED_TRACE(aspect);
        fresh();
        room(aspect, {{1000, kFeet}}, {ride("oMovingcamera", 1590, 630)});
        steps(200);
        EXPECT_NEAR(vx(), 1600 - 320, kGrain); // 160 px past the right edge in the wide view
        EXPECT_NEAR(vy(), 640 - 240, kGrain);  // and 30 px past the bottom
        view_at(500, 400);
        first<oMovingcamera>()->x = 660;
        hero()->x = 1200;
        steps(1);
        EXPECT_FLOAT_EQ(hero()->x, 820);
    }
}

TEST_F(Cameras, VictoryHoldsTheViewAndOnlyLeavingOnTheRightStopsTheCamera) {
    room(0, {}, {ride("oMovingcamera", 400, 300, {{"xspeed", 2}})});
    global.victory = 1;
    const double x0 = vx();
    steps(20);
    EXPECT_DOUBLE_EQ(vx(), x0);
    EXPECT_FLOAT_EQ(first<oMovingcamera>()->x, 440); // the point goes on
    global.victory = 0;

    for (double dir : {1.0, -1.0}) {
        SCOPED_TRACE(dir);
        fresh();
        room(0, {},
             {ride("oMovingcamera", dir > 0 ? 1590 : 10, 300,
                   {{"xspeed", 2 * dir}, {"yspeed", 0.5}})});
        auto* cam = first<oMovingcamera>();
        steps(40);
        EXPECT_DOUBLE_EQ(cam->xspeed, dir > 0 ? 0 : -2);
        EXPECT_DOUBLE_EQ(cam->yspeed, dir > 0 ? 0 : 0.5);
        if (dir > 0) {
            EXPECT_GT(cam->x, 1600);
        }
    }
}

TEST_F(Cameras, AStarterSetsTheLiquidsGoingAndATypeOneMakesAStillHurtingCamera) {
    room(0, {{200, kFeet}},
         {ride("oMovingcamera", 400, 300), ride("oWater", 0, 600), ride("oLava", 0, 620),
          ride("oCamerastarter", 200, 384, {{"type", 1}, {"xspeed", 0}, {"yspeed", -0.5}})});
    steps(1);
    for (Liquid* l :
         {static_cast<Liquid*>(first<oWater>()), static_cast<Liquid*>(first<oLava>())}) {
        EXPECT_DOUBLE_EQ(l->xspeed, 0);
        EXPECT_DOUBLE_EQ(l->yspeed, -0.5);
    }
    ASSERT_EQ(count<oMovingcamera>(), 2);
    auto* made = nth<oMovingcamera>(1);
    EXPECT_FLOAT_EQ(made->x, 264);
    EXPECT_FLOAT_EQ(made->y, 384);
    EXPECT_DOUBLE_EQ(made->bonus, 2);
    EXPECT_DOUBLE_EQ(made->yspeed, 0); // made after the hand-over
    EXPECT_DOUBLE_EQ(nth<oMovingcamera>(0)->yspeed, -0.5);
    EXPECT_EQ(count<oCamerastarter>(), 0);
}

TEST_F(Cameras, AMoverSpeedsEveryCameraAndItsDestroyRemovesOnlyTheOneThatMetIt) {
    room(0, {{300, kFeet}},
         {ride("oMovingcamera", 400, 300, {{"xspeed", 1}}), ride("oMovingcamera", 1000, 300),
          ride("oCameramover", 440, 300, {{"xspeed", 3}})});
    steps(9);
    EXPECT_EQ(count<oCameramover>(), 0);
    EXPECT_DOUBLE_EQ(nth<oMovingcamera>(0)->xspeed, 3);
    EXPECT_DOUBLE_EQ(nth<oMovingcamera>(1)->xspeed, 3);

    fresh();
    room(0, {{300, kFeet}},
         {ride("oMovingcamera", 400, 300, {{"xspeed", 1}}),
          ride("oCameramover", 440, 300, {{"destroy", 1}})});
    steps(9);
    EXPECT_FALSE(instance_exists(kinds::oMovingcamera));
    EXPECT_EQ(count<oCameramover>(), 0);
    hero()->x = 900;
    const double before = vx();
    steps(5);
    EXPECT_GT(vx(), before); // the hero's camera has the view again

    fresh();
    room(0, {},
         {ride("oMovingcamera", 400, 300, {{"xspeed", 1}}), ride("oMovingcamera", 1000, 300),
          ride("oCameramover", 440, 300, {{"destroy", 1}})});
    steps(9);
    ASSERT_EQ(count<oMovingcamera>(), 1);
    EXPECT_FLOAT_EQ(first<oMovingcamera>()->xstart, 1000); // the camera that met no mover stays
}

} // namespace
} // namespace kv::test
