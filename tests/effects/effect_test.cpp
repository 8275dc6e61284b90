// One-shot effects, note sparkles, ting sparkles and the hopping ting, and the flying debris.
#include <set>

#include "core/scripts.h"
#include "effects/effect.h"
#include "effects/note_sparkle.h"
#include "effects_world.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/drawing/sprite.h"
#include "ids/sprites.h"

namespace kv {
namespace {

using test::EffectsWorld;

// At 60 steps a second this moves half a frame a step, so 8 frames take 16 steps.
constexpr int kEightFrames = 1082; // 8 frames at 30 a second: 16 steps a run

// Every test begins in a 2000 by 1000 room that has already run 60 steps, with its view 480 by
// 270.
class EffectTest : public EffectsWorld {
  protected:
    void SetUp() override {
        EffectsWorld::SetUp();
        enter_room(2000, 1000);
    }
};

TEST_F(EffectTest, EffectsPlayTheirSpriteOnceAndOnly1077RunsOnInto1078) {
    struct Case {
        int sprite;
        // 1077 counts 32 because its own 16 steps are followed by the 16 of 1078.
        int steps_alive; // whole runs of 16 steps
    };
    for (Case c : {Case{1077, 32}, Case{1078, 16}, Case{kEightFrames, 16}}) {
        effect(100, 100, c.sprite, 0, 1);
        effect_hud(10, 10, c.sprite, 1);
        int alive = 0;
        // The cap of 100 ends the loop for an effect that stays on; the count then misses 16 or 32
        // and the test fails instead of hanging.
        while (instance_exists<oEffect>() && alive < 100) {
            // The room effect and the HUD effect are made together and must live equally long:
            // both present before each step, both gone after the loop.
            EXPECT_EQ(instance_exists<oEffectHud>(), true) << c.sprite;
            steps(1);
            ++alive;
        }
        EXPECT_EQ(alive, c.steps_alive) << c.sprite;
        EXPECT_FALSE(instance_exists<oEffectHud>()) << c.sprite;
    }
}

TEST_F(EffectTest, AnEffectWithoutFramesIsRemovedAtOnceWithALogLine) {
    for (int spr : {-1, 99999}) {
        // Cleared for each sprite, so the lines counted below come from this pair of effects
        // alone.
        debug_log_clear();
        effect(100, 100, spr, 0, 1);
        effect_hud(10, 10, spr, 1);
        steps(1);
        EXPECT_FALSE(instance_exists<oEffect>()) << spr;
        EXPECT_FALSE(instance_exists<oEffectHud>()) << spr;
        int lines = 0;
        for (const std::string& l : debug_log_lines())
            lines += l.find("has no frames") != std::string::npos;
        // One line from each of the two effects.
        EXPECT_EQ(lines, 2) << spr;
    }
}

TEST_F(EffectTest, AHudEffectKeepsItsPlaceOnTheScreenWhileTheViewScrolls) {
    effect_hud(64, 16, kEightFrames, 1);
    for (float cx : {0.f, 300.f, 1000.f}) {
        camera_set_view_pos(view_camera0, cx, cx / 2);
        auto calls = only(recorded_step(), "draw_sprite", kEightFrames);
        ASSERT_EQ(calls.size(), 1u);
        // Arguments 2 and 3 are x and y, after sprite and frame. With the view at 300, 150 the
        // effect made at 64, 16 must be drawn at 364, 166.
        EXPECT_EQ(calls[0].args[2], cx + 64);
        EXPECT_EQ(calls[0].args[3], cx / 2 + 16);
    }
}

// ---- note sparkles ----

struct SparkleCase {
    const char* kind;
    // The frame value at which the sparkle stops showing its run and begins its wait; random
    // starts lie below it.
    int run_end;
    std::set<int> parts; // frames of its animation that have a part
};

const SparkleCase kSparkleCases[] = {
    {"oEffect_note_yellow", 5, {0, 1, 2, 4, 5, 6}},
    {"oEffect_note_cyan", 8, {0, 1, 2, 3, 4, 6}},
    {"oEffect_note_purple", 38, {}}, // every frame 0 to 36: filled in below
    {"oEffect_note_bluepurple", 28, {}},
    {"oEffect_note_green", 11, {0, 1, 2, 3, 4, 5, 6, 7, 9}},
};

// An empty set stands for frames 0 to run_end - 2: purple, with run_end 38, gets 0 to 36.
std::set<int> parts_of(const SparkleCase& c) {
    if (!c.parts.empty()) return c.parts;
    std::set<int> all;
    for (int f = 0; f < c.run_end - 1; ++f)
        all.insert(f);
    return all;
}

// The kind is looked up by name because the case table holds strings. The name must be registered
// and its class must derive from NoteSparkle, as the cast is unchecked.
NoteSparkle* make_sparkle(const char* kind, float x, float y) {
    return static_cast<NoteSparkle*>(instance_create_layer(
        x, y, "Instances", KindRegistry::get().find(std::string(kind))->number));
}

TEST_F(EffectTest, NoteSparklesStartInsideTheirRunAndAtRandom) {
    for (const SparkleCase& c : kSparkleCases) {
        std::set<double> starts;
        // Enough tries for both ends to turn up: if the 38 purple starts are equally likely, one
        // given start is missed about 3 times in 10,000.
        for (int i = 0; i < 300; ++i) {
            NoteSparkle* s = make_sparkle(c.kind, 0, 0);
            EXPECT_EQ(s->frame, kv::floor(s->frame)) << c.kind;
            starts.insert(s->frame);
            EXPECT_EQ(s->depth, 2);
            EXPECT_EQ(s->pauseFrame, 0);
            s->instance_destroy();
        }
        // The set is sorted, so its first and last elements are the lowest and highest start.
        // Yellow must span exactly 0 to 4.
        EXPECT_EQ(*starts.begin(), 0) << c.kind;
        EXPECT_EQ(*starts.rbegin(), c.run_end - 1) << c.kind;
    }
}

TEST_F(EffectTest, NoteSparklesRunShowTheirFramesWaitUnseenAndRestartAtZero) {
    camera_set_view_pos(view_camera0, 0, 0);
    for (const SparkleCase& c : kSparkleCases) {
        NoteSparkle* s = make_sparkle(c.kind, 200, 100);
        const int id = s->id;
        // Replaces the random start with one below the smallest run_end, 5, so each kind is seen
        // running before it waits.
        s->frame = 2;
        // The sprite's speed is in frames a second and the game runs 60 steps a second.
        const double per_step = sprite_get_speed(s->sprite_index) / 60;
        // -1 means not seen yet; the checks below use the signs to tell running, waiting and
        // restarted apart.
        int pause_step = -1, restart_step = -1;
        for (int i = 1; i <= 400 && restart_step < 0; ++i) {
            auto calls = only(recorded_step(), "draw_sprite_ext", spr_notesparkle_parts);
            // Fetched again by id after the step, so that a sparkle destroyed during it gives null
            // here and not a stale pointer.
            s = static_cast<NoteSparkle*>(instance_find(id));
            ASSERT_NE(s, nullptr);
            if (pause_step < 0 && s->pauseFrame > 0.5) {
                pause_step = i;
                EXPECT_TRUE(real_ge(s->frame, c.run_end)) << c.kind;
                EXPECT_TRUE(real_lt(s->frame - per_step, c.run_end))
                    << c.kind; // the first step past it
            }
            if (pause_step > 0 && restart_step < 0 && s->pauseFrame < 0.5) {
                // Alarm 0 put it back to 0 before this step's advance.
                restart_step = i;
                EXPECT_NEAR(s->frame, per_step, 1e-9) << c.kind;
            }
            // Drawn in exactly the frames that have a part; the drawn frame is the one before this
            // step's advance.
            if (restart_step < 0 && pause_step < 0) {
                const int shown = static_cast<int>(kv::floor(s->frame));
                EXPECT_EQ(calls.empty(), !parts_of(c).count(shown))
                    << c.kind << " frame " << s->frame;
            }
            if (pause_step > 0 && restart_step < 0) {
                // Waiting: the counter runs on past the run's end and, beyond the last part, the
                // sparkle is not seen.
                EXPECT_TRUE(real_ge(s->frame, c.run_end)) << c.kind;
                // Yellow starts waiting at 5 but still has parts 5 and 6, so it may be seen early
                // in the wait; nothing may be drawn once the counter is above 7.
                if (s->frame > *parts_of(c).rbegin() + 1) {
                    EXPECT_TRUE(calls.empty()) << c.kind << " " << s->frame;
                }
            }
        }
        // The wait lasts one second. A restart that is not found leaves -1 here, which fails this
        // check as well.
        EXPECT_EQ(restart_step - pause_step, 60) << c.kind;
        EXPECT_EQ(s->pauseFrame, 0) << c.kind;
        s->instance_destroy();
    }
}

// ---- tings ----

TEST_F(EffectTest, ATingSparkleTakesARandomFrameUpToImageNumberAndLeavesWithTheView) {
    camera_set_view_pos(view_camera0, 0, 0);
    // Valid frames are 0 to frames - 1, so an image_index equal to this count is one past the
    // last.
    const int frames = sprite_get_number(spr_effect_ting);
    std::set<float> seen;
    oEffect_ting* top = nullptr;
    for (int i = 0; i < 200; ++i) {
        auto* t = instance_create_layer<oEffect_ting>(240, 135, "Instances");
        seen.insert(t->image_index);
        EXPECT_EQ(t->image_speed, 0);
        EXPECT_TRUE(t->vspeed >= -4 && t->vspeed <= -2);
        EXPECT_TRUE(t->hspeed >= -2 && t->hspeed <= 2);
        EXPECT_FLOAT_EQ(t->gravity, 0.1f);
        // Keeps the first ting with that index and destroys the others, so the recorded step below
        // has a single ting to draw.
        if (!top && t->image_index == frames)
            top = t;
        else
            t->instance_destroy();
    }
    EXPECT_EQ(*seen.begin(), 0);
    ASSERT_NE(top, nullptr); // image_number itself comes up
    const int id = top->id;
    auto calls = only(recorded_step(), "draw_sprite_ext", spr_effect_ting);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[1], 0); // shown as the first frame
    // It exists from its creation until it has left the view.
    int steps_alive = 0;
    while (instance_find(id) && steps_alive < 400) {
        steps(1);
        ++steps_alive;
    }
    EXPECT_LT(steps_alive, 400);
}

TEST_F(EffectTest, AHoppingTingGoesOnlyOnceBelowItsStart) {
    auto* t = instance_create_layer<oTingJump>(100, 300, "Instances");
    const int id = t->id;
    // y grows downwards, so the highest point is the smallest y.
    float highest = 300;
    int alive = 0;
    while (instance_find<oTingJump>(id) && alive < 200) {
        highest = std::min<float>(highest, instance_find<oTingJump>(id)->y);
        steps(1);
        ++alive;
    }
    EXPECT_NEAR(highest, 300 - 60, 3); // about 60 pixels up
    EXPECT_LT(alive, 200);

    // A second ting, held still, tests the limit itself: at exactly 300 it must stay, half a pixel
    // lower it must go.
    t = instance_create_layer<oTingJump>(100, 300, "Instances");
    const int level = t->id;
    t->vspeed = 0;
    t->gravity = 0;
    steps(3);
    ASSERT_NE(instance_find<oTingJump>(level), nullptr); // level with its start: stays
    instance_find<oTingJump>(level)->y = 300.5f;
    steps(1);
    EXPECT_EQ(instance_find<oTingJump>(level), nullptr);
}

// ---- debris ----

TEST_F(EffectTest, AFlyPartFarBelowTheRoomIsStoppedAndRemovedThere) {
    // The view looks below the room, so the view test keeps both pieces.
    camera_set_view_pos(view_camera0, 0, 1200);
    struct Case {
        float y;
        bool removed;
    };
    // The room is 1000 high: 330 below its floor edge is too far, 250 is not. The test leaves open
    // where between them the limit lies.
    for (Case c : {Case{1000 + 330, true}, Case{1000 + 250, false}}) {
        auto* p = instance_create_layer<oFlyPart>(100, c.y, "Instances");
        p->sprite_index = spr_debris_a;
        // Without gravity or speed the piece stays where it was put, so its position alone
        // decides.
        p->gravity = 0;
        p->vspeed = 0;
        const int id = p->id;
        steps(1);
        EXPECT_EQ(instance_find(id) == nullptr, c.removed) << c.y;
        if (auto* left = instance_find(id)) left->instance_destroy();
    }
    camera_set_view_pos(view_camera0, 0, 0);
    // This point is inside the room, so here the removal comes from the view test.
    auto* p = instance_create_layer<oFlyPart>(1000, 800, "Instances"); // far outside the view
    const int id = p->id;
    steps(1);
    EXPECT_EQ(instance_find(id), nullptr);
}

TEST_F(EffectTest, ABossPieceBouncesOnceOnItsLineAlsoWhenMadeBelowIt) {
    camera_set_view_pos(view_camera0, 0, 0);
    struct Case {
        float y;
        float landy;
    };
    // The first piece falls 40 to its line, the second starts 60 below it, and the third falls 200
    // to a line lower in the room.
    for (Case c : {Case{200, 240}, Case{300, 240}, Case{700, 900}}) {
        auto* p = instance_create_layer<oRedBossPart>(100, c.y, "Instances");
        EXPECT_EQ(p->landy, 1043); // the red boss's pieces keep this line
        p->sprite_index = spr_redboss_parts;
        // Must follow creation, which sets 1043, and precede the first step, which may already
        // bounce the piece.
        p->landy = c.landy; // as the stone boss's pieces set theirs
        const int id = p->id;
        int bounces = 0;
        for (int i = 0; i < 300; ++i) {
            // The piece exists here, since the loop breaks as soon as a step has removed it. A
            // change in landed marks a bounce.
            const double was = static_cast<oRedBossPart*>(instance_find(id))->landed;
            steps(1);
            auto* q = static_cast<oRedBossPart*>(instance_find(id));
            if (!q) break;
            if (q->landed != was) {
                ++bounces;
                // Subtracting the new speed undoes this step's move: at y 238.5 with speed -2.5
                // the piece bounced at 241, past a line at 240.
                EXPECT_TRUE(real_ge(q->y - q->vspeed, c.landy))
                    << c.y; // it was on or past the line
                EXPECT_TRUE(q->vspeed >= -3 && q->vspeed <= -2 + 0.2f) << q->vspeed;
                if (c.y > c.landy) {
                    EXPECT_EQ(i, 0) << "made below its line: bounces in its first step";
                }
            }
        }
        EXPECT_EQ(bounces, 1) << c.y;
        EXPECT_EQ(instance_find(id), nullptr) << "gone out of the room";
    }
}

TEST_F(EffectTest, AFallenRopeStoneIsNeverMirroredAndDropsOutOfTheRoom) {
    camera_set_view_pos(view_camera0, 0, 0);
    std::vector<std::vector<double>> drawn;
    for (float xscale : {1.f, -1.f}) {
        auto* r = instance_create_layer<oRopestoneDone>(200, 100, "Instances");
        r->image_xscale = xscale;
        r->image_yscale = 1;
        // All arguments of all the stone's draw calls go into one list, so the comparison below
        // covers the number of calls, positions and scales together.
        std::vector<double> args;
        for (const DrawCall& c : only(recorded_step(), "draw_sprite_ext", spr_rope_parts))
            args.insert(args.end(), c.args.begin(), c.args.end());
        // Two empty lists would compare equal, so each stone must have drawn something.
        ASSERT_FALSE(args.empty());
        drawn.push_back(args);
        EXPECT_FLOAT_EQ(r->vspeed, 1.1f);
        r->instance_destroy();
    }
    EXPECT_EQ(drawn[0], drawn[1]);
    auto* r = instance_create_layer<oRopestoneDone>(200, 100, "Instances");
    const int id = r->id;
    int alive = 0;
    while (instance_find(id) && alive < 300) {
        steps(1);
        ++alive;
    }
    EXPECT_LT(alive, 300);
}

} // namespace
} // namespace kv
