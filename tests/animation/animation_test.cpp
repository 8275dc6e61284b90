// The cut-out animation interpreter on the draw record: parts in order, mirroring, scaling,
// missing frames, extra offsets, reversed animations and the hero form's routing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "animation/anim_data.h"
#include "animation/animation.h"
#include "animation/draw_vexhollow.h"
#include "engine/art/sprite_art.h"
#include "engine/core/log.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "game_fixture.h"
#include "ids/sprites.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

// Draws animations for two small instance kinds and checks what comes out, either in the draw
// record or in a list filled by a replaced hero drawer. The fixture loads the animation folder
// into its own table, and most expected values are worked out from that table's offsets and
// factors, so the checks follow the data instead of fixed pixels. Parts of the hero's form land
// only in the list, the others in the record, which each test switches on and clears before a draw
// it measures. The drawer hooks are shared by the whole program, so whatever a test replaces has
// to be put back before the next one runs.
struct tFigure : Instance {
    float frame = 0;
    bool shield = false;
};
KindRegistration<tFigure> reg_tFigure("tFigure", [](KindBuilder<tFigure>& k) {
    k.props({9500, -1, -1, 0, false, true, false});
    // Both members are registered by name. FrameSourcesAndTheShieldPart writes them on the
    // instance and expects the parts drawn to change with them.
    k.var("frame", &tFigure::frame).var("shield", &tFigure::shield);
});

// A villain-like figure: its feet show only while `feet` is true.
struct tVillain : Instance {
    double feet = 0;
};
KindRegistration<tVillain> reg_tVillain("tVillain", [](KindBuilder<tVillain>& k) {
    k.props({9501, -1, -1, 0, false, true, false});
    // tFigure registers no such variable, which gives the villain test a kind whose feet must stay
    // hidden without one.
    k.var("feet", &tVillain::feet);
});

// One captured call of the hero's drawer. The fields stand in the order of the drawer's arguments
// after the instance, because the capture fills them by position; all are doubles, so a swapped
// pair would still compile.
struct Part {
    double sheet, sub, x, y, xs, ys, angle, colour, alpha;
};

// The capturing drawer is a lambda without captures, so it reaches the list through this function.
// The list outlives each test, which is why SetUp empties it.
std::vector<Part>& routed() {
    static std::vector<Part> parts;
    return parts;
}

class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ensure_game();
        draw_reset();
        routed().clear();
        // The replacement stores the part and draws nothing, so hero parts never show in the draw
        // record. The call hands back the drawer that was set before, kept for TearDown.
        game_drawer = hero_part_drawer.replace_for_test(
            [](Instance&, double sheet, double sub, double x, double y, double xs, double ys,
               double angle, double colour, double alpha) {
                routed().push_back({sheet, sub, x, y, xs, ys, angle, colour, alpha});
            });
        table = load_animation_folder(std::string(KAVLIN_DATA_DIR) + "/animations");
    }
    // Without this, tests run later in the same program would still have their hero parts
    // swallowed by the capture.
    void TearDown() override { hero_part_drawer.replace_for_test(game_drawer); }
    AnimationTable table;
    Hook<AnimPartDraw>::Fn game_drawer = nullptr;
};

TEST_F(AnimationTest, GenericFormDrawsEachPartAtItsOffsetBackToFront) {
    World w;
    w.start(0);
    auto* f = instance_create_layer<tFigure>(100, 100, "Instances");
    const Animation* a = table.find("anim_cage_idle");
    ASSERT_NE(a, nullptr);
    draw_record_enable(true);
    struct Case {
        float image_index;
        double xs, ys;
    };
    // The indices tell rounding down from rounding to nearest: 0.5 must give frame 0 and 1.99
    // frame 1, not 2. The scales cover plain, mirrored, and half width with the figure upside
    // down.
    for (Case c : {Case{0.5f, 1, 1}, Case{1.99f, -1, 1}, Case{1, 0.5, -1}}) {
        SCOPED_TRACE(testing::Message() << c.image_index << " " << c.xs << " " << c.ys);
        draw_record_clear();
        f->image_index = c.image_index;
        AnimCall call;
        call.sheet = 1;
        call.x = 100;
        call.y = 100;
        call.xscale = c.xs;
        call.yscale = c.ys;
        call.colour = 16777215 + 16777216; // bits above the low 24 are dropped
        ASSERT_TRUE(anim_draw("anim_cage_idle", *f, call));
        auto parts = a->frame_parts(static_cast<long long>(std::floor(c.image_index)));
        const auto& rec = draw_record();
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(rec.size(), parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(rec[i].function, "draw_sprite_ext");
            EXPECT_EQ(rec[i].args[1], parts[i].subimage);
            // The scale acts on the offset and then the position is added: with xs -1, a part 10
            // to the right lands at 90. The part's own factor is multiplied too, so a part already
            // mirrored in the data turns back to plain.
            EXPECT_FLOAT_EQ(rec[i].args[2], 100 + parts[i].dx * c.xs);
            EXPECT_FLOAT_EQ(rec[i].args[3], 100 + parts[i].dy * c.ys);
            EXPECT_FLOAT_EQ(rec[i].args[4], parts[i].kx * c.xs);
            EXPECT_FLOAT_EQ(rec[i].args[5], parts[i].ky * c.ys);
            // 33554431 went in; keeping the low 24 bits leaves 16777215.
            EXPECT_EQ(rec[i].args[7], 16777215);
        }
    }
    // A frame outside the table (negative or past the end) draws nothing.
    for (float idx : {-0.5f, 1000.0f}) {
        draw_record_clear();
        // -0.5 must round down to frame -1, which does not exist. Cutting off the fraction would
        // give frame 0 and draw the cage.
        f->image_index = idx;
        EXPECT_TRUE(anim_draw("anim_cage_idle", *f, AnimCall{}));
        EXPECT_TRUE(draw_record().empty()) << idx;
    }
    draw_record_enable(false);
    // The result tells whether the name is known, not whether anything was drawn: the empty frames
    // above still return true.
    EXPECT_FALSE(anim_draw("anim_no_such_thing", *f, AnimCall{}));
}

// The instance's own drawing: the pose its sprite selects, drawn from the sheet at its position
// with the given horizontal scale and its own vertical scale, as the full call set-up would be;
// an unlisted sprite or an instance far from the view draws nothing.
TEST_F(AnimationTest, DrawLookDrawsThePoseOfTheSpriteAsTheFullCallWould) {
    World w;
    w.start(0);
    auto* f = instance_create_layer<tFigure>(100, 100, "Instances");
    f->image_index = 1;
    f->image_yscale = -1;
    constexpr int kIdle = 7, kHit = 8;
    // kHit is listed twice with different poses, and the case below expects anim_cage_hit, so the
    // first matching entry must win.
    const Look looks[] = {
        {kIdle, "anim_cage_idle"}, {kHit, "anim_cage_hit"}, {kHit, "anim_cage_idle"}};
    draw_record_enable(true);
    // The lambda returns the record by value. `got` and `want` therefore stay separate lists
    // although each later call clears the record.
    auto drawn_by = [&](auto draw) {
        draw_record_clear();
        draw();
        return draw_record();
    };
    struct Case {
        int sprite;
        float x;
        const char* expected; // null: nothing drawn
    };
    // The third case uses sprite 9, which no entry lists; the fourth uses a listed sprite but
    // stands far outside the view.
    for (Case c : {Case{kIdle, 100, "anim_cage_idle"}, Case{kHit, 120, "anim_cage_hit"},
                   Case{kHit + 1, 100, nullptr}, Case{kIdle, 100000, nullptr}}) {
        SCOPED_TRACE(testing::Message() << c.sprite << " at " << c.x);
        f->sprite_index = c.sprite;
        f->x = c.x;
        const auto got = drawn_by([&] { draw_look(*f, looks, 3, -0.5); });
        if (!c.expected) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        const auto want = drawn_by([&] {
            AnimCall call;
            call.sheet = 3;
            call.x = c.x;
            call.y = 100;
            call.xscale = -0.5;
            call.yscale = -1;
            anim_draw(c.expected, *f, call);
        });
        // Two empty lists would compare equal, so the reference drawing must hold something first.
        ASSERT_FALSE(want.empty());
        for (const auto& drawn :
             {got, drawn_by([&] { anim_draw_self(c.expected, *f, spr_player_jump, -0.5); })}) {
            ASSERT_EQ(drawn.size(), want.size());
            for (size_t i = 0; i < drawn.size(); ++i)
                EXPECT_EQ(drawn[i].args, want[i].args) << i;
        }
    }
    draw_record_enable(false);
}

TEST_F(AnimationTest, HeroFormTakesTheCallersPositionAndTheClimbExtraOffsets) {
    World w;
    w.start(0);
    auto* f = instance_create_layer<tFigure>(50, 80, "Instances");
    const Animation* up = table.find("anim_player_climb_up");
    const Animation* down = table.find("anim_player_climb_down");
    ASSERT_TRUE(up && down);
    // The first, an inner and the last frame of a 36-frame climb; frame k down is set against
    // frame 35 - k up, so 7 pairs with 28.
    for (int k : {0, 7, 35}) {
        SCOPED_TRACE(k);
        // Climbing down is climbing up played backwards, two pixels lower (+5 against +2).
        f->image_index = static_cast<float>(k);
        routed().clear();
        // x and y are left at their defaults, yet the checks below start from 50 and 80, where the
        // instance was created.
        AnimCall half;
        half.xscale = -0.5; // a half-size hero facing left
        half.yscale = 0.5;
        half.sheet = 52;
        anim_draw("anim_player_climb_down", *f, half);
        std::vector<Part> d = routed();
        routed().clear();
        f->image_index = static_cast<float>(35 - k);
        anim_draw("anim_player_climb_up", *f, half);
        std::vector<Part> u = routed();
        ASSERT_EQ(d.size(), u.size());
        // Rules out a pass in which neither direction drew a part and the loop checked nothing.
        ASSERT_FALSE(d.empty());
        auto parts = up->frame_parts(35 - k);
        for (size_t i = 0; i < d.size(); ++i) {
            EXPECT_EQ(d[i].sub, u[i].sub);
            EXPECT_DOUBLE_EQ(d[i].x, u[i].x);
            // 5 - 2 = 3 even at half size; scaled offsets would differ by 1.5.
            EXPECT_DOUBLE_EQ(d[i].y - u[i].y, 3); // the extra offsets are not scaled
            EXPECT_DOUBLE_EQ(u[i].x, 50 + parts[i].dx * -0.5);
            // A part with dy -20 lands at 80 + 2 - 10 = 72 going up, and at 75 going down.
            EXPECT_DOUBLE_EQ(u[i].y, 80 + 2 + parts[i].dy * 0.5);
            EXPECT_DOUBLE_EQ(u[i].xs, parts[i].kx * -0.5);
            EXPECT_EQ(u[i].sheet, 52);
        }
    }
}

TEST_F(AnimationTest, FrameSourcesAndTheShieldPart) {
    World w;
    w.start(0);
    auto* f = instance_create_layer<tFigure>(0, 0, "Instances");
    draw_record_enable(true);
    // The medallion sparkle follows the caller's own frame; its entries 10 and 11 hold nothing.
    const Animation* m = table.find("anim_medallionsparkle");
    ASSERT_NE(m, nullptr);
    for (float fr : {9.0f, 10.0f, 11.5f}) {
        draw_record_clear();
        f->frame = fr;
        // Held at 0 while `frame` changes, so an animation read from image_index would keep
        // drawing frame 0 and fail at 10 and 11.5.
        f->image_index = 0;
        anim_draw("anim_medallionsparkle", *f, AnimCall{});
        EXPECT_EQ(draw_record().size(), m->frame_parts(static_cast<long long>(fr)).size()) << fr;
        // The count above only agrees with the table; this also pins that the table's entries 10
        // and 11 are empty.
        if (fr >= 10) {
            EXPECT_TRUE(draw_record().empty());
        }
    }
    // The hoplite's front part shows only with its shield.
    const Animation* h = table.find("anim_hoplite_walk");
    ASSERT_NE(h, nullptr);
    f->image_index = 0;
    draw_record_clear();
    f->shield = true;
    anim_draw("anim_hoplite_walk", *f, AnimCall{});
    size_t with_shield = draw_record().size();
    draw_record_clear();
    f->shield = false;
    anim_draw("anim_hoplite_walk", *f, AnimCall{});
    // Exactly one part goes with the shield. The sum avoids with_shield - 1, which would wrap
    // round if nothing had been drawn, as sizes are unsigned.
    EXPECT_EQ(draw_record().size() + 1, with_shield);
    draw_record_enable(false);
}

TEST_F(AnimationTest, VillainPartsGoThroughTheVillainDrawerWhichHidesTheFeetUnlessShown) {
    World w;
    w.start(0);
    auto* v = instance_create_layer<tVillain>(0, 0, "Instances");
    auto* other = instance_create_layer<tFigure>(0, 0, "Instances"); // a kind without feet
    const Animation* a = table.find("anim_vexhollow_idle");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->form, AnimForm::villain);
    AnimCall call;
    // The fraction is there to be dropped: the record must show sheet 40.
    call.sheet = 40.7;
    call.x = 200;
    call.y = 150;
    call.xscale = -1;
    call.colour = 255 + 16777216;
    call.alpha = 0.5;
    int feet_parts = 0;
    for (const AnimPart& p : a->frame_parts(0))
        feet_parts += p.subimage >= 10 && p.subimage <= 14;
    // If frame 0 held no feet, the hidden and shown cases would expect the same parts and prove
    // nothing.
    ASSERT_GT(feet_parts, 0);
    draw_record_enable(true);
    struct Case {
        Instance* self;
        double feet;
        bool shown;
    };
    // The variable counts as true only above one half: 0.5 still hides the feet and 0.6 shows
    // them.
    for (Case c :
         {Case{v, 0, false}, Case{v, 0.5, false}, Case{v, 0.6, true}, Case{other, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.self->object_index << " feet " << c.feet);
        v->feet = c.feet;
        c.self->image_index = 0;
        draw_record_clear();
        ASSERT_TRUE(anim_draw("anim_vexhollow_idle", *c.self, call));
        // Built in table order, so the comparison by index also checks that leaving out the feet
        // keeps the other parts in order.
        std::vector<AnimPart> want;
        for (const AnimPart& p : a->frame_parts(0))
            if (c.shown || p.subimage < 10 || p.subimage > 14) want.push_back(p);
        const auto& rec = draw_record();
        ASSERT_EQ(rec.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(rec[i].function, "draw_sprite_ext");
            EXPECT_EQ(rec[i].args[0], 40);
            EXPECT_EQ(rec[i].args[1], want[i].subimage);
            EXPECT_FLOAT_EQ(rec[i].args[2], 200 - want[i].dx);
            EXPECT_FLOAT_EQ(rec[i].args[3], 150 + want[i].dy);
            EXPECT_FLOAT_EQ(rec[i].args[4], -want[i].kx);
            EXPECT_EQ(rec[i].args[7], 255);
            EXPECT_FLOAT_EQ(rec[i].args[8], 0.5);
        }
    }
    // The drawer on its own: subimages 10 to 14 are the feet.
    v->feet = 0;
    // The bounds are compared with the unrounded subimage: 12.5 is hidden, while 14.5 is drawn
    // although its whole part is 14.
    for (double sub : {9.0, 10.0, 12.5, 14.0, 14.5, 15.0}) {
        draw_record_clear();
        draw_vexhollow(*v, 40, sub, 0, 0, 1, 1, 0, c_white, 1);
        EXPECT_EQ(draw_record().size(), sub >= 10 && sub <= 14 ? 0u : 1u) << sub;
    }
    draw_record_enable(false);
}

// The game sets each form's drawer once: a second setting, or drawing a form whose drawer is
// unset, stops the program naming the drawer.
TEST_F(AnimationTest, APartDrawerIsSetOnceAndAFormWithoutOneStops) {
    // A death test runs its statement in a child process, so the drawer set in this process is
    // left as it was.
    EXPECT_DEATH((HookSetting<AnimPartDraw>{villain_part_drawer, draw_vexhollow}),
                 "villain_part_drawer given twice");
    World w;
    w.start(0);
    auto* v = instance_create_layer<tVillain>(0, 0, "Instances");
    v->feet = 1;
    // TearDown restores only the hero's drawer, so this test keeps the villain's and puts it back
    // itself.
    const Hook<AnimPartDraw>::Fn game = villain_part_drawer.replace_for_test(nullptr);
    EXPECT_DEATH(anim_draw("anim_vexhollow_idle", *v, AnimCall{}), "villain_part_drawer");
    villain_part_drawer.replace_for_test(game);
}

// Each form is drawn by its own drawer: the hero's form by the hero's, the ride's by the ride's
// and the villain's by the villain's.
TEST_F(AnimationTest, EachFormDrawsThroughItsOwnDrawer) {
    World w;
    w.start(0);
    auto* v = instance_create_layer<tVillain>(100, 100, "Instances");
    v->feet = 1;
    // Static, because the counting lambdas capture nothing; they are set to zero again before each
    // case.
    static int ride_parts = 0, villain_parts = 0;
    const Hook<AnimPartDraw>::Fn ride =
        ride_part_drawer.replace_for_test([](Instance&, double, double, double, double, double,
                                             double, double, double, double) { ++ride_parts; });
    const Hook<AnimPartDraw>::Fn villain = villain_part_drawer.replace_for_test(
        [](Instance&, double, double, double, double, double, double, double, double, double) {
            ++villain_parts;
        });
    const struct {
        const char* anim;
        bool hero, ride, villain;
    } cases[] = {{"anim_player_climb_down", true, false, false},
                 {"anim_kavgnat_idle", false, true, false},
                 {"anim_vexhollow_idle", false, false, true}};
    for (const auto& c : cases) {
        routed().clear();
        ride_parts = villain_parts = 0;
        // The same instance serves every case, so only the animation's form can decide which
        // drawer is reached. All three are checked each time, to catch parts sent to a second
        // drawer as well.
        anim_draw(c.anim, *v, AnimCall{});
        EXPECT_EQ(!routed().empty(), c.hero) << c.anim;
        EXPECT_EQ(ride_parts > 0, c.ride) << c.anim;
        EXPECT_EQ(villain_parts > 0, c.villain) << c.anim;
    }
    ride_part_drawer.replace_for_test(ride);
    villain_part_drawer.replace_for_test(villain);
}

TEST_F(AnimationTest, AFrameThatIsNotAFiniteNumberDrawsNothing) {
    World w;
    w.start(0);
    auto* f = instance_create_layer<tFigure>(0, 0, "Instances");
    const Animation* cage = table.find("anim_cage_idle");
    ASSERT_NE(cage, nullptr);
    draw_record_enable(true);
    const float inf = std::numeric_limits<float>::infinity();
    // Converting NaN, an infinity or a value beyond the integer's range to an integer is undefined
    // in C++, so these must be turned away before the conversion. 1e30 is finite but far above the
    // 64-bit limit of about 9.2e18.
    for (float idx : {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 1e30f, -1e30f}) {
        draw_record_clear();
        f->image_index = idx;
        EXPECT_TRUE(anim_draw("anim_cage_idle", *f, AnimCall{}));
        EXPECT_TRUE(draw_record().empty()) << idx;
    }
    // The frame argument of the prickly fruit, and the reversed duck.
    for (double fr : {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300}) {
        draw_record_clear();
        AnimCall call;
        call.frame = fr;
        EXPECT_TRUE(anim_draw("anim_prickly", *f, call));
        f->image_index = static_cast<float>(fr);
        EXPECT_TRUE(anim_draw("anim_player_duck_stop", *f, call));
        EXPECT_TRUE(draw_record().empty()) << fr;
        // Hero parts would go to the captured list and leave the record empty, so both have to be
        // looked at.
        EXPECT_TRUE(routed().empty()) << fr;
    }
    // Minus zero is frame 0.
    draw_record_clear();
    f->image_index = -0.0f;
    anim_draw("anim_cage_idle", *f, AnimCall{});
    // Rounding minus zero down keeps its sign, but it converts to plain 0; a check on the sign bit
    // alone would wrongly drop the frame.
    EXPECT_EQ(draw_record().size(), cage->frame_parts(0).size());
    draw_record_enable(false);
}

} // namespace
// What a kind makes when its room starts is every part its animation draws, of every frame, so
// that the steps that play it on from its first frame paint none of their own.
TEST_F(AnimationTest, MakingBeforeTheFirstStepMakesEveryFrameTheAnimationDraws) {
    const Animation* spawn = table.find("anim_vexhollow_spawn"); // the villain's landing
    ASSERT_NE(spawn, nullptr);
    constexpr int kSheet = spr_vexhollow_parts;
    World w;
    w.start(0);
    auto* f = instance_create_layer<tFigure>(0, 0, "Instances");
    // Drops pictures made by earlier tests, which would otherwise satisfy the checks below.
    sprite_art_clear();
    // Nothing is drawn in this test after the clearing, so the frames found made below come from
    // this call.
    anim_make("anim_vexhollow_spawn", anim_call(*f, kSheet, f->x, f->y, 1));
    for (long long fr = 0; fr < static_cast<long long>(spawn->present.size()); ++fr)
        for (const AnimPart& p : spawn->frame_parts(fr))
            EXPECT_TRUE(sprite_frame_made(kSheet, p.subimage)) << fr << ": " << p.subimage;
}

} // namespace kv
