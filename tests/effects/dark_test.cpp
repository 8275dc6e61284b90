// The darkness layer: the lights painted into its mask, the lava's light, the black frame after
// Alt with Enter, a lost surface and the first frame.
#include "effects_world.h"
#include "engine/input/input.h"
#include "hazards/lava_ball.h"
#include "level/scenery/dark.h"
#include "level/scenery/light_scenery.h"

namespace kv {
namespace {

using test::EffectsWorld;
using test::placed;

constexpr int kLight = 1096;
const int kWarm = make_colour_hsv(152, 255, 255);
const int kCold = make_colour_hsv(170, 255, 255);

PlacedInstance scaled(const std::string& kind, float x, float y, float xs, float ys) {
    PlacedInstance p = placed(kind, x, y);
    p.xscale = xs;
    p.yscale = ys;
    return p;
}

class DarkTest : public EffectsWorld {
  protected:
    oDark* dark() { return first<oDark>(); }
    // The calls made into the mask in one step: from its target being set to its reset.
    static std::vector<DrawCall> mask_calls(const std::vector<DrawCall>& calls) {
        std::vector<DrawCall> out;
        bool in = false;
        for (const DrawCall& c : calls) {
            if (c.function == "surface_set_target")
                in = true;
            else if (c.function == "surface_reset_target")
                in = false;
            else if (in)
                out.push_back(c);
        }
        return out;
    }
    static void hold(std::initializer_list<int> keys, bool down) {
        for (int k : keys)
            down ? input().key_down(k) : input().key_up(k);
    }
};

TEST_F(DarkTest, LightsArePaintedInTheirOrderAtTheirSourcesLessTheViewCorner) {
    // Placed in an order other than the painting order, a second fairy and the dark bulb too.
    // The fire line is set as grown: it never lights a next segment nor burns out.
    PlacedInstance fire = placed("oFireline", 900, 300);
    fire.settings = {{"grow", Value(1)}};
    PlacedInstance magma = scaled("oMagmaMan", 800, 300, -1, 1);
    magma.settings = {{"movespeed", Value(0)}, {"grav", Value(0)}}; // held: it would walk and fall
    enter_room(2000, 1000,
               {scaled("oDark", 0, 0, 1.5, 0.5), fire, magma, placed("oThunder", 500, 200),
                scaled("oLightbulb", 600, 200, 2, 1), placed("oLightbulb2", 620, 200),
                placed("oLightPim", 550, 250), scaled("oButterflyCave", 500, 250, 1, 2),
                scaled("oLavaballMedium", 450, 300, 2, 2), scaled("oLavaball", 400, 300, 3, 1),
                scaled("oTorch", 300, 300, 2, 2), placed("oTorch", 250, 300),
                scaled("oLightFairy", 200, 200, 4, 4), placed("oLightFairy", 220, 200)});
    for (Instance* ball :
         {world().first(kind_of<oLavaball>()), world().first(kind_of<oLavaballMedium>())})
        ball->y = 300; // held where they were placed (the room has no floor)
    for (auto* b : with<oLavaball>())
        b->grav = b->yspeed = 0;
    for (auto* b : with<oLavaballMedium>())
        b->grav = b->yspeed = 0;
    // The step before the drawing turns their hues by half a step and puts them on their circles,
    // whose radius of 0 keeps them on their places.
    first<oLightPim>()->hue2 = 39.5;
    first<oButterflyCave>()->hue2 = 199.5;
    first<oLightPim>()->dis = 0;
    first<oButterflyCave>()->dis = 0;
    camera_set_view_pos(view_camera0, 100, 50);
    auto calls = mask_calls(recorded_step());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].function, "draw_clear");
    EXPECT_EQ(calls[0].args[0], c_white);
    struct Want {
        double x, y, xs, ys;
        int colour;
    };
    const std::vector<Want> want = {
        {100, 150, 1.5, 0.5, kWarm}, // the first fairy only, with the darkness's own scales
        {200, 190, 2, 2, kWarm},     // the torches, oldest first, 60 above
        {150, 190, 1, 1, kWarm},
        {300, 250, 1.5, 0.5, kWarm},                      // a small ball at half its scales
        {350, 250, 2, 2, kWarm},                          // a medium ball at its own
        {400, 200, 1, 2, make_colour_hsv(200, 200, 255)}, // the butterfly's and the Pim's own hues
        {450, 200, 1, 1, make_colour_hsv(40, 200, 255)},
        {508, 166, 3, 1.5, kCold},   // the bulb, off its corner, at 1.5 times its scales
        {400, 150, 0.5, 0.5, kCold}, // the thunder ball at half
        {700, 218, -1, 1, kWarm},    // the magma man, 32 above
        {800, 242, 0.5, 0.5, kWarm}, // the fire line, 8 above, at half
    };
    ASSERT_EQ(calls.size(), want.size() + 1);
    for (size_t i = 0; i < want.size(); ++i) {
        const DrawCall& c = calls[i + 1];
        EXPECT_EQ(c.function, "draw_sprite_ext") << i;
        EXPECT_EQ(c.args[0], kLight) << i;
        EXPECT_EQ(c.args[1], 0) << i;
        EXPECT_FLOAT_EQ(static_cast<float>(c.args[2]), static_cast<float>(want[i].x)) << i;
        EXPECT_FLOAT_EQ(static_cast<float>(c.args[3]), static_cast<float>(want[i].y)) << i;
        EXPECT_FLOAT_EQ(static_cast<float>(c.args[4]), static_cast<float>(want[i].xs)) << i;
        EXPECT_FLOAT_EQ(static_cast<float>(c.args[5]), static_cast<float>(want[i].ys)) << i;
        EXPECT_EQ(c.args[6], 0) << i;
        EXPECT_EQ(c.args[7], want[i].colour) << i;
        EXPECT_EQ(c.args[8], 1) << i;
    }
}

TEST_F(DarkTest, LavaLightsEverythingBelowItsSurface) {
    enter_room(2000, 1000,
               {placed("oDark", 0, 0), placed("oLava", 0, 400), placed("oTorch", 300, 300)});
    camera_set_view_pos(view_camera0, 100, 250);
    auto calls = mask_calls(recorded_step());
    ASSERT_EQ(calls.size(), 5u); // clear, the torch, then the lava's two
    EXPECT_EQ(calls[2].function, "draw_sprite_ext");
    EXPECT_EQ(calls[2].args, (std::vector<double>{1113, 0, 0, 150, 480, 1, 0, double(kWarm), 1}));
    EXPECT_EQ(calls[3].function, "draw_set_colour");
    EXPECT_EQ(calls[3].args[0], kWarm);
    EXPECT_EQ(calls[4].function, "draw_rectangle");
    EXPECT_EQ(calls[4].args, (std::vector<double>{0, 151, 480, 270, 0}));
}

TEST_F(DarkTest, TheMaskIsLaidOverTheViewSubtractivelyAndTheViewIsBlackButAroundTheLights) {
    PlacedInstance back = placed("oBackground", 0, 0);
    back.settings = {{"backId", Value(1)}};
    enter_room(2000, 1000, {back, placed("oDark", 0, 0), placed("oTorch", 240, 260)});
    camera_set_view_pos(view_camera0, 0, 0);
    auto calls = recorded_step();
    std::vector<std::string> order;
    for (const DrawCall& c : calls)
        if (c.function == "gpu_set_blendmode" || c.function == "draw_surface")
            order.push_back(c.function);
    EXPECT_EQ(order,
              (std::vector<std::string>{"gpu_set_blendmode", "draw_surface", "gpu_set_blendmode"}));
    steps(1);
    const Image& frame = application_surface_image();
    const Rgba far = frame.at(20, 120), lit = frame.at(240, 200);
    EXPECT_EQ(far.r + far.g + far.b, 0);
    EXPECT_GT(lit.r + lit.g, 0); // the warm light takes away the blue only
    EXPECT_EQ(lit.b, 0);
}

TEST_F(DarkTest, AltWithEnterGivesOneBlackFrame) {
    enter_room(2000, 1000, {placed("oDark", 0, 0)});
    camera_set_view_pos(view_camera0, 30, 40);
    auto black = [](const std::vector<DrawCall>& calls) {
        for (const DrawCall& c : calls)
            if (c.function == "draw_rectangle" &&
                c.args == std::vector<double>{30, 40, 510, 310, 0})
                return true;
        return false;
    };
    for (std::initializer_list<int> keys : {std::initializer_list<int>{vk_lalt}, {vk_enter}}) {
        hold(keys, true);
        EXPECT_FALSE(black(recorded_step()));
        hold(keys, false);
    }
    hold({vk_ralt, vk_enter}, true);
    auto calls = recorded_step();
    hold({vk_ralt, vk_enter}, false);
    EXPECT_TRUE(black(calls));
    EXPECT_EQ(dark()->resized, 0);
    EXPECT_FALSE(black(recorded_step()));
    // The pause menu asks for the same when it closes.
    dark()->resized = 1;
    EXPECT_TRUE(black(recorded_step()));
}

TEST_F(DarkTest, ALostSurfaceIsMadeAgainAndTheFirstFrameLaysAnUnpaintedMask) {
    enter_room(2000, 1000, {placed("oTorch", 100, 100)});
    instance_create_layer<oDark>(0, 0, "Instances");
    EXPECT_EQ(dark()->dark, -1);
    auto first_frame = recorded_step();
    std::vector<std::string> order;
    for (const DrawCall& c : first_frame)
        if (c.function == "surface_create" || c.function == "draw_surface" ||
            c.function == "draw_clear")
            order.push_back(c.function);
    // Laid over the view before the end of the draw has painted it: a new surface is clear.
    EXPECT_EQ(order, (std::vector<std::string>{"surface_create", "draw_surface", "draw_clear"}));
    const double made = dark()->dark;
    EXPECT_TRUE(surface_exists(static_cast<int>(made)));

    draw_lose_surfaces();
    // A lost surface is skipped, then made again at the next draw begin.
    auto again = recorded_step();
    EXPECT_EQ(only(again, "surface_create").size(), 1u);
    EXPECT_TRUE(surface_exists(static_cast<int>(dark()->dark)));
    EXPECT_NE(dark()->dark, made);
    EXPECT_FALSE(mask_calls(again).empty());

    // Leaving the room frees it.
    const int last = static_cast<int>(dark()->dark);
    enter_room(480, 270);
    EXPECT_FALSE(surface_exists(last));
}

TEST_F(DarkTest, TheMaskIsMadeAsTheRoomStartsNotInItsFirstStep) {
    rooms[kRoom] = test::game_room(kRoom, {placed("oDark", 0, 0)});
    enter(kRoom);
    EXPECT_TRUE(surface_exists(static_cast<int>(dark()->dark)));
    EXPECT_TRUE(only(recorded_step(), "surface_create").empty());
}

TEST_F(DarkTest, DestroyFreesTheSurface) {
    enter_room(480, 270, {placed("oDark", 0, 0)});
    const int s = static_cast<int>(dark()->dark);
    EXPECT_TRUE(surface_exists(s));
    dark()->instance_destroy();
    EXPECT_FALSE(surface_exists(s));
}

} // namespace
} // namespace kv
