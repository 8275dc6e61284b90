// The villain's event on the map, the map gift and the mosquito flyby: the flight with its
// trail, the arrival, the fade, the quake and the release, with the step numbers of our alarm
// rule; the gift's frame and visibility by the story state and its sparkling; the flyby's
// course and shrinking.
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/readers/file_writer.h"
#include "engine/sound/audio.h"
#include "events_world.h"
#include "frontend/pause.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {
namespace {

using test::kGiftX;
using test::kGiftY;
using test::node;

constexpr int kSprGiftSparkle = spr_fx_map_gift_sparkle;

// Lays out a map with the hero at 300, 300, both pictures and the gift. The tests enter it with
// chaosevent at 1, which brings the villain in.
class VillainEventTest : public test::EventsTest {
  protected:
    void SetUp() override {
        EventsTest::SetUp();
        events_room({node(1, 300, 300)}, 300, 300);
    }
    // Finds the text anywhere within a line, so the rest of the log message may change.
    bool logged(const std::string& text) {
        for (const std::string& l : debug_log_lines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Steps until the figure has arrived; the number of steps it took.
    int run_to_arrival() {
        // The cap ends the loop if the figure never arrives. After visit(), which has already
        // flown one step, the normal count is 281.
        int n = 0;
        while (villain()->done < 0.5 && n < 400) {
            steps(1);
            ++n;
        }
        return n;
    }
};

TEST_F(VillainEventTest, FliesAtOnePixelAStepWithOneTrailParticleAndArrives) {
    visit([] { global.chaosevent = 1; });
    ASSERT_NE(villain(), nullptr);
    EXPECT_EQ(villain()->depth, -11);
    EXPECT_EQ(hero()->chaos, 1);
    // The room's first step has run: one pixel flown, one particle.
    int trail = static_cast<int>(new_effects(spr_trail).size());
    // The count starts with the particle from visit()'s own step, which is why the total below
    // matches the whole flight.
    EXPECT_EQ(trail, 1);
    // The way from 336, 95 to 55, 119 is 281 across and 24 down, about 282.02 pixels.
    EXPECT_NEAR(point_distance(villain()->x, villain()->y, 55, 119),
                point_distance(336, 95, 55, 119) - 1, 1e-3);
    while (villain()->done < 0.5) {
        // Taken before the step, since the particle is expected at the old position and not at the
        // new one.
        const float px = villain()->x, py = villain()->y;
        const double before = point_distance(px, py, 55, 119);
        steps(1);
        // Each call gives only the particles that earlier calls haven't returned, so the size is
        // what this one step made.
        auto made = new_effects(spr_trail);
        // The arrival is checked first and leaves the loop, because neither the particle nor the
        // exact pixel of movement applies to that step.
        if (villain()->done > 0.5) {
            EXPECT_TRUE(made.empty()) << "no trail in the step of the arrival";
            break;
        }
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->xstart, px) << "made where the figure stood before moving on";
        EXPECT_EQ(made[0]->ystart, py);
        EXPECT_EQ(made[0]->depth, -12);
        EXPECT_NEAR(before - point_distance(villain()->x, villain()->y, 55, 119), 1, 1e-3);
        ++trail;
        ASSERT_LT(trail, 400);
    }
    EXPECT_EQ(trail, 281) << "the flight is 282 pixels long: the 282nd step is the arrival";
    // Flying 282 steps of one pixel would leave about 0.02 to go, so an exact match means that the
    // figure is put on its goal at arrival.
    EXPECT_EQ(villain()->x, 55);
    EXPECT_EQ(villain()->y, 119);
    EXPECT_FALSE(villain()->visible);
    EXPECT_EQ(villain()->speed, 0);
    EXPECT_TRUE(audio_is_playing(snd_rumble));
    // This starts the sparkling: the first sparkle is due ten steps after the arrival, which the
    // next test checks.
    EXPECT_EQ(gift()->alarm[0], 10);
    // The quake's first move comes on the second step and makes four particles, so exactly one
    // move is counted here.
    steps(2);
    EXPECT_EQ(new_effects(spr_trail).size(), 4u) << "from now on only the quake's, four a move";
}

// The whole scene after the arrival, step by step.
TEST_F(VillainEventTest, FadeQuakeGiftAndReleaseByTheStep) {
    visit([] { global.chaosevent = 1; });
    run_to_arrival();
    // The result is dropped on purpose: it uses up any earlier sparkles so that the counts in the
    // loop start from zero.
    new_effects(kSprGiftSparkle);
    const float rest = gift()->ystart;
    int step = 0; // steps since the arrival
    int fade_done = -1, quake_done = -1, released = -1;
    int quake_moves = 0;
    float last_shake = 0;
    int run = 0;
    // Three stages are followed side by side, each noted by the step at which it ended: the fade,
    // the quake and the hero's release. The limit of 1000 stops the loop if the release never
    // comes.
    while (released < 0 && step < 1000) {
        const float alpha_before = dark_alpha();
        steps(1);
        ++step;
        const size_t sparkles = new_effects(kSprGiftSparkle).size();
        if (fade_done < 0) {
            if (global.chaosevent == 2) {
                fade_done = step;
                EXPECT_NEAR(dark_alpha(), 1, 1e-5);
                EXPECT_EQ(game()->music[2], mus_dark_map);
                EXPECT_TRUE(audio_is_playing(mus_dark_map));
            } else {
                // From 0 to 1 at 0.002 a step takes 500 steps. The 501st finds the picture fully
                // visible and moves the event on to 2.
                ASSERT_NEAR(dark_alpha() - alpha_before, 0.002, 1e-6) << step;
            }
        }
        if (quake_done < 0) {
            // A negative alarm means that the quake has stopped, so everything it shook must be
            // back at rest in that same step.
            if (villain()->alarm[1] < 0) {
                quake_done = step;
                EXPECT_EQ(layer_top("Background"), 48);
                EXPECT_EQ(layer_top("Background2"), 48);
                EXPECT_EQ(gift()->y, rest);
                EXPECT_EQ(gift()->image_index, 1);
                EXPECT_EQ(gift()->alarm[0], -1);
                EXPECT_FALSE(audio_is_playing(snd_rumble));
                EXPECT_EQ(sparkles, 30u + 1) << "the burst, and the last sparkle";
            } else if (step >= 2) {
                // The offset from the resting height of 48 is 1 pixel up or down, never 0 while
                // the quake runs. Both pictures and the gift must share it, or they would drift
                // apart on screen.
                const float shake = layer_top("Background") - 48;
                ASSERT_TRUE(shake == 1 || shake == -1) << step;
                EXPECT_EQ(layer_top("Background2"), 48 + shake);
                EXPECT_EQ(gift()->y, rest + shake);
                if (shake != last_shake) {
                    // The first move has no earlier one to measure, so the length of a run is
                    // checked from the second on.
                    if (quake_moves > 0) {
                        EXPECT_EQ(run, 2) << "a move every 2 steps";
                    }
                    ++quake_moves;
                    run = 0;
                }
                // Counts the steps spent at the current offset; a change of sign finds 2 here and
                // starts again.
                ++run;
                last_shake = shake;
                EXPECT_EQ(sparkles, step >= 10 ? 1u : 0u) << step;
            } else {
                EXPECT_EQ(layer_top("Background"), 48) << "the first move comes 2 steps on";
            }
        } else {
            EXPECT_EQ(sparkles, 0u) << "no sparkle after the quake";
        }
        if (hero()->chaos < 0.5) released = step;
    }
    // Our alarm rule: an alarm set by a lower alarm in the same step fires n - 1 steps later.
    EXPECT_EQ(fade_done, 501) << "500 steps of fading from alpha 0, done in the next";
    // That rule gives 99 steps for an alarm of 100: the fade ends at 501, the quake at 600 and the
    // release comes at 699.
    EXPECT_EQ(quake_done, fade_done + 99);
    EXPECT_EQ(released, quake_done + 99);
    // Moves fall on steps 2, 4 and so on to 598, which makes 299. The sign flips each time, so an
    // odd count ends on the same side as it began.
    EXPECT_EQ(last_shake, -1);
    EXPECT_GT(quake_moves, 250);

    // Released: the camera and the window glide back to the hero.
    const float cam = camera_get_view_x(view_camera0), win = binoculars()->x;
    steps(1);
    // Each step covers a tenth of what is left. The camera aims at 300 - 240 = 60, so from 0 it
    // would move 6 pixels; the window aims at the hero's own 300.
    EXPECT_NEAR(camera_get_view_x(view_camera0) - cam, (300 - 240 - cam) * 0.1, 0.01);
    EXPECT_NEAR(binoculars()->x - win, (300 - win) * 0.1, 0.01);
}

TEST_F(VillainEventTest, AnnouncementsAndTheAutosaveWaitForTheEndOfTheFade) {
    visit([] {
        global.chaosevent = 1;
        global.milestone[4] = 1;
    });
    run_to_arrival();
    while (global.chaosevent != 2) {
        // Checked before each step of the fade, though the ten steps of waiting after entry ended
        // during the flight.
        EXPECT_EQ(controller()->showMilestone, 0);
        steps(1);
    }
    wait_for_file_writes();
    EXPECT_FALSE(std::filesystem::exists(file_path("kavtalv1.txt")));
    steps(1);
    EXPECT_EQ(controller()->showMilestone, 1);
    tap(vk_enter);
    steps(1);
    wait_for_file_writes();
    ASSERT_TRUE(std::filesystem::exists(file_path("kavtalv1.txt")));
    // The quake has about 99 steps to run after the fade, so the save must depend on the event's
    // state and not on the end of the scene.
    EXPECT_EQ(villain()->alarm[1] > 0, true) << "saved while the map still quakes";
}

TEST_F(VillainEventTest, APausedMapStandsStillAndGoesOn) {
    visit([] { global.chaosevent = 1; });
    run_to_arrival();
    // A hundred steps on, the alpha is about 0.2 and the quake is running, so the pause catches
    // both halfway.
    steps(100);
    const float alpha = dark_alpha(), shake = layer_top("Background");
    auto* pause = instance_create_layer<oPause>(0, 0, "Instances");
    const int pause_id = pause->id;
    steps(200);
    EXPECT_EQ(dark_alpha(), alpha);
    EXPECT_EQ(layer_top("Background"), shake);
    EXPECT_EQ(global.chaosevent, 1);
    // The paused instances are woken before the pause object goes, so that the next step runs the
    // scene again.
    instance_activate_all();
    instance_destroy(pause_id);
    steps(1);
    // Exactly one step's worth is added: the 200 paused steps are neither lost from the fade nor
    // made up for.
    EXPECT_NEAR(dark_alpha() - alpha, 0.002, 1e-6);
    // The fade ends on step 501 after the arrival and 101 have run, so 400 more are just enough.
    for (int i = 0; i < 400 && global.chaosevent != 2; ++i)
        steps(1);
    EXPECT_EQ(global.chaosevent, 2);
}

TEST_F(VillainEventTest, WithoutTheDarkPictureTheFadeEndsAtOnce) {
    // Replaces the room from SetUp with one that lacks the dark picture; the fade then has nothing
    // to work on.
    events_room({node(1, 300, 300)}, 300, 300, false);
    visit([] { global.chaosevent = 1; });
    run_to_arrival();
    debug_log_clear();
    steps(1);
    EXPECT_EQ(global.chaosevent, 2);
    EXPECT_TRUE(audio_is_playing(mus_dark_map));
    // Exactly one line: the missing picture is reported once, not on every step of the scene.
    EXPECT_EQ(debug_log_lines().size(), 1u);
    EXPECT_TRUE(logged("no \"Background2\""));
    // The quake and the release take about 99 steps each after the fade, so 300 leaves room to
    // spare.
    steps(300);
    EXPECT_EQ(hero()->chaos, 0) << "the quake ended and the hero was let go";
}

class MapFigureTest : public test::EventsTest {};

TEST_F(MapFigureTest, TheGiftsFrameAndVisibilityByTheStoryState) {
    events_room({node(1, 300, 300)}, 300, 300);
    struct Case {
        double chaos, completed;
        float frame;
        bool visible;
    };
    // The two values act separately. Only chaos 2 picks the second frame, and only a completed
    // game hides the gift, so 2 with 1 gives frame 1 unseen.
    const Case cases[] = {
        {0, 0, 0, true},  {1, 0, 0, true},  {2, 0, 1, true},  {3, 0, 0, true},
        {0, 1, 0, false}, {1, 1, 0, false}, {2, 1, 1, false}, {3, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chaos) + " " + std::to_string(c.completed));
        visit([&] {
            global.chaosevent = c.chaos;
            global.gamecompleted = c.completed;
        });
        EXPECT_EQ(gift()->image_index, c.frame);
        EXPECT_EQ(gift()->image_speed, 0);
        EXPECT_EQ(gift()->visible, c.visible);
        EXPECT_EQ(gift()->alarm[0], -1) << "no sparkling without the villain's arrival";
    }
}

TEST_F(MapFigureTest, TheGiftSparklesWithinItsRing) {
    events_room({node(1, 300, 300)}, 300, 300);
    visit();
    // Set by hand in place of the villain's arrival. One sparkle is then expected on every step,
    // so the alarm has to set itself again each time.
    gift()->alarm[0] = 1;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        auto made = new_effects(kSprGiftSparkle);
        ASSERT_EQ(made.size(), 1u);
        // Measured from the gift's centre: the ring reaches from 2 to 32 pixels, with a little
        // slack for rounding.
        const double r = point_distance(made[0]->x, made[0]->y, kGiftX, kGiftY);
        EXPECT_GE(r, 2 - 1e-3);
        EXPECT_LE(r, 32 + 1e-3);
        EXPECT_EQ(made[0]->depth, -11);
        EXPECT_EQ(made[0]->image_xscale, 1);
    }
}

TEST_F(MapFigureTest, TheFlybyGlidesShrinksAndStopsOutsideTheRoom) {
    // The room is 640 by 480: the rider leaves it downwards.
    events_room({node(1, 300, 300)}, 300, 300, true, {test::placed("oMap_kavgnat", 16, 16)});
    start(rooms::Map);
    oMap_kavgnat* rider = first<oMap_kavgnat>();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->depth, -11);
    int shrinking_from = -1, shrunk_at = -1, stopped_at = -1;
    for (int step = 1; step <= 600; ++step) {
        // Kept from before the step, to tell movement and shrinking apart from standing still.
        const float scale = rider->image_xscale, last_x = rider->x, last_y = rider->y;
        steps(1);
        if (stopped_at < 0 && rider->speed == 0) stopped_at = step;
        // The rider still moves in the step in which it stops, so that step expects 1 and those
        // after it 0.
        const float moved = stopped_at < 0 || stopped_at == step ? 1 : 0; // moved, then stopped
        ASSERT_EQ(rider->x - last_x, moved) << step;
        ASSERT_EQ(rider->y - last_y, moved) << step;
        if (rider->image_xscale < scale && shrinking_from < 0) shrinking_from = step;
        // Overwritten on each step that shrinks, so it ends up holding the last one: 100 to 109
        // makes ten.
        if (rider->image_xscale < scale) shrunk_at = step;
        EXPECT_EQ(rider->image_yscale, rider->image_xscale);
    }
    EXPECT_EQ(shrinking_from, 100);
    EXPECT_EQ(shrunk_at, 109) << "ten steps of shrinking";
    EXPECT_NEAR(rider->image_xscale, 0, 1e-5) << "not below 0, not growing back";
    EXPECT_EQ(rider->alarm[0], -1);
    // At scale 0 its box is the one pixel at its place: it is outside on the room's bottom edge.
    EXPECT_EQ(stopped_at, 480 - 16) << "stopped where it left the room";
    // From 16, 464 steps of one pixel lead to 480. The loop runs on to 600 to show that it stays
    // there.
    EXPECT_EQ(rider->y, 480);
}

} // namespace
} // namespace kv
