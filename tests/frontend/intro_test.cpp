// The intro: its timeline under the alarm rule, the skip, the scales and the view by screen
// shape, the surface's life, its composition and drawing, and the particles and their bursts.
#include "front_end_fixture.h"
#include "frontend/intro.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "story/transition.h"

namespace kv {
namespace {

using test::FrontEndTest;
using test::game_room;
using test::placed;

// Fixture for the intro, whose tests either let it run by its own alarms or set phase, sprite and
// frame by hand to reach one moment.
class IntroTest : public FrontEndTest {
  protected:
    // Makes the room and its single oIntro anew on each call, so a pointer kept from an earlier
    // call must be replaced by the one returned.
    oIntro* enter_intro() {
        rooms[rooms::Intro] = game_room(rooms::Intro, {placed("oIntro", 176, 200)});
        enter(rooms::Intro);
        return first<oIntro>();
    }
};

// Plays the whole intro once and notes in which step things happen. State is compared before and
// after each step, because the alarms leave no other trace than the values they change.
TEST_F(IntroTest, TheTimelineRunsAsLaidOut) {
    oIntro* in = enter_intro();
    std::vector<std::pair<int, double>> phases; // (step, new phase)
    double last = in->phase;
    int alarm5 = 0, alarm2 = 0, music_at = -1, fade_start = -1, fade_end = -1;
    int last_sprite = in->sprite_index;
    // The run ends when the iris appears; the limit of 6700 steps ends it if the iris does not
    // come.
    for (int step = 1; step <= 6700 && !instance_exists<oTransitionIn>(); ++step) {
        // Both values are read before the step, so that a change can be pinned to the step that
        // made it.
        const bool fading = in->transition > 0.5;
        const double scale = in->imagescale;
        steps_undrawn(1);
        // Keeps the first step in which the music is heard, since it goes on playing afterwards.
        if (music_at < 0 && audio_is_playing(mus_intro)) music_at = step;
        if (in->phase != last) phases.push_back({step, in->phase});
        last = in->phase;
        // Growth of more than 1 within a single step can only be the jump to 8, so a slow drift of
        // the scale is not counted.
        if (in->imagescale > scale + 1 && step < 3000) ++alarm5; // each alarm 5 zooms to 8
        if (step == 2800) {
            EXPECT_EQ(in->alarm[5], -1); // not set again after the third
        }
        // A cue of alarm 2 is recognised by a new magician sprite that starts from frame 0.
        if (in->sprite_index != last_sprite && in->image_index == 0 &&
            (in->sprite_index == spr_intromagician2 || in->sprite_index == spr_intromagician3 ||
             in->sprite_index == spr_intromagician4))
            ++alarm2;
        last_sprite = in->sprite_index;
        // The window keeps the other fades of the intro out, so that the two marks belong to the
        // same cross-fade.
        if (step > 1000 && step < 1400) {
            if (!fading && in->transition > 0.5) fade_start = step;
            if (fading && in->transition < 0.5) fade_end = step;
        }
    }
    EXPECT_EQ(music_at, 60);
    EXPECT_EQ(alarm5, 3);
    EXPECT_EQ(alarm2, 3);
    // The cross-fade to picture 1: the alpha rises in the step of the cue and the 99 after it,
    // and the next step hands over: 100 + 1 steps.
    EXPECT_EQ(fade_end - fade_start, 100);
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front(), (std::pair<int, double>{211, 1}));
    std::vector<double> order;
    for (auto& p : phases)
        order.push_back(p.second);
    // The phases do not rise in order: 1 and 2 come back later, and 5 is the last one entered.
    EXPECT_EQ(order, (std::vector<double>{1, 2, 3, 1, 4, 2, 1, 6, 7, 5}));
    EXPECT_TRUE(instance_exists<oTransitionIn>());
    EXPECT_EQ(first<oTransitionIn>()->destination, rooms::Map);
}

TEST_F(IntroTest, ASkipBeforeTheMusicNeverStartsItAndALaterOneStopsItWithOneIris) {
    oIntro* in = enter_intro();
    // Thirty steps are half the way to step 60, where the music starts.
    steps_undrawn(30);
    press(test::kEnter);
    EXPECT_EQ(in->alarm[0], -1);
    EXPECT_EQ(instance_number<oTransitionIn>(), 1);
    // With the 30 steps and the press, 60 more would reach step 91, well past the music's cue. The
    // loop stops early if the room has changed.
    for (int i = 0; i < 60 && room() == rooms::Intro; ++i) {
        steps_undrawn(1);
        EXPECT_FALSE(audio_is_playing(mus_intro));
    }

    // The first half left an iris under way, so the second half starts from a fresh game.
    restart_game();
    in = enter_intro();
    steps_undrawn(100);
    ASSERT_TRUE(audio_is_playing(mus_intro));
    // Three presses, a few steps apart, must still leave a single iris.
    for (int i = 0; i < 3; ++i) {
        press(test::kEnter);
        steps(2);
    }
    EXPECT_FALSE(audio_is_playing(mus_intro));
    EXPECT_EQ(instance_number<oTransitionIn>(), 1);
    EXPECT_TRUE(run_until_room_entered());
    EXPECT_EQ(room(), rooms::Map);
}

TEST_F(IntroTest, TheScaleAndTheViewFollowTheScreenShape) {
    enter_intro();
    for (double ratio : {0.0, 1.0}) {
        // The scale is read straight after entry, so the ratio has to be in place before the room
        // is made.
        global.aspectratio = ratio;
        oIntro* in = enter_intro();
        EXPECT_DOUBLE_EQ(in->imagescale, ratio == 1 ? 4 : 3.575);
        EXPECT_DOUBLE_EQ(in->smallscreen, ratio == 1 ? 0 : 1);
        EXPECT_EQ(camera_get_view_x(view_camera0), ratio == 1 ? -80 : 0);
    }
}

TEST_F(IntroTest, TheSurfaceIsComposedAtDrawEndShownNextFrameAndFreedAtRoomEnd) {
    oIntro* in = enter_intro();
    // One step has to pass before the surface exists.
    steps(1);
    ASSERT_TRUE(surface_exists(in->surf));
    in->phase = 1;
    draw_record_clear();
    draw_record_enable(true);
    steps(1);
    draw_record_enable(false);
    // The draw shows the surface before draw end composes it again.
    int shown = -1, composed = -1, mask = -1, masked_alpha = -1;
    const auto& rec = draw_record();
    for (size_t i = 0; i < rec.size(); ++i) {
        if (rec[i].function == "draw_surface_stretched" && shown < 0) shown = int(i);
        if (rec[i].function == "surface_set_target" && composed < 0) composed = int(i);
        // Writing is limited to the alpha channel, so what is drawn next shapes the transparency
        // of the surface and leaves its colours alone.
        if (rec[i].function == "gpu_set_colourwriteenable" &&
            rec[i].args == std::vector<double>{0, 0, 0, 1})
            masked_alpha = int(i);
        if (rec[i].function == "draw_sprite_ext" && rec[i].args[0] == mask_intro) mask = int(i);
    }
    EXPECT_GE(shown, 0);
    EXPECT_LT(shown, composed);
    // The mask has to be drawn after the switch to alpha only, or its colours would land on the
    // picture.
    EXPECT_LT(masked_alpha, mask);

    // A lost surface is made again and shown once uncomposed.
    draw_lose_surfaces();
    steps(1);
    EXPECT_TRUE(surface_exists(in->surf));

    // Phase 6 draws no magician; the overlay goes on the surface.
    in->phase = 6;
    in->sprite_index = spr_intro_overlay;
    draw_record_clear();
    draw_record_enable(true);
    steps(1);
    draw_record_enable(false);
    bool overlay = false;
    for (const auto& c : draw_record())
        overlay |= c.function == "draw_sprite_ext" && c.args[0] == spr_intro_overlay;
    EXPECT_TRUE(overlay);

    // The handle is copied while the intro still exists, because the instance is gone once the
    // room has been left.
    const int last = in->surf;
    // The change of room happens at the end of a step, not in the call, so steps have to follow
    // before the surface is looked for.
    room_goto(rooms::Map);
    steps(2);
    EXPECT_FALSE(surface_exists(last));
}

TEST_F(IntroTest, DuringTheExplosionThePicturesShakeWhileTheMaskStays) {
    oIntro* in = enter_intro();
    // The explosion is switched on by hand, together with a phase that draws pictures, so the
    // timeline need not be played up to it.
    in->explo = 1;
    in->phase = 4;
    std::vector<double> picture_y, mask_y;
    for (int i = 0; i < 4; ++i) {
        draw_record_clear();
        draw_record_enable(true);
        steps(1);
        draw_record_enable(false);
        for (const auto& c : draw_record()) {
            if (c.function != "draw_sprite_ext") continue;
            if (c.args[0] == spr_intro_pictures) picture_y.push_back(c.args[3]);
            if (c.args[0] == mask_intro) mask_y.push_back(c.args[3]);
        }
    }
    // One mask for each of the four steps; the loop below compares them with the first.
    ASSERT_EQ(mask_y.size(), 4u);
    for (double y : mask_y)
        EXPECT_EQ(y, mask_y[0]);
    // The indices count two pictures per step: 0 belongs to the first step, 2 to the second and 6
    // to the fourth. Neighbouring steps differ, and steps two apart agree.
    EXPECT_NE(picture_y[0], picture_y[2]); // up and back on alternate steps
    EXPECT_EQ(picture_y[2], picture_y[6]);
}

TEST_F(IntroTest, AParticleStartingAt02GoesInStep50) {
    rooms[926] = game_room(926, {});
    enter(926);
    oIntroParticle* p = instance_create_layer<oIntroParticle>(0, 0, "Instances");
    // The id is kept because the pointer must not be followed once the particle is destroyed;
    // looking the id up gives null then.
    const int id = p->id;
    p->sc = 0.2;
    // Checking after 49 steps and again after one more pins the end to step 50 exactly.
    steps(49);
    EXPECT_NE(instance_find(id), nullptr);
    steps(1);
    EXPECT_EQ(instance_find(id), nullptr);
}

TEST_F(IntroTest, OnePassOfEachAnimationBurstsItsTotalsAndTheLastFramesBurstNothing) {
    struct Case {
        int sprite, frames, total;
    };
    for (const Case c :
         {Case{1251, 211, 70}, Case{1252, 49, 9}, Case{1253, 56, 20}, Case{1254, 69, 30}}) {
        oIntro* in = enter_intro();
        in->alarm[0] = -1;
        in->sprite_index = c.sprite;
        in->image_index = 0;
        // Make no stream: count only the bursts.
        int made = 0, at204 = 0, newest = 0;
        for (int f = 0; f < c.frames; ++f) {
            // The frame is set by hand and its speed stopped, so that each frame is seen by
            // exactly one step and a burst cannot be skipped or repeated.
            in->image_index = static_cast<float>(f);
            in->image_speed = 0;
            steps_undrawn(1);
            int now = 0;
            // Newer instances have higher ids. With newest at 100 and particles 101 and 102 just
            // made, this counts 2.
            for (oIntroParticle* p : with<oIntroParticle>()) {
                if (p->id > newest) ++now;
            }
            // The highest id is raised in a second pass. Raising it while counting would hide
            // particles of the same step that come later in the list.
            for (oIntroParticle* p : with<oIntroParticle>())
                newest = std::max(newest, p->id);
            made += now;
            if (c.sprite == spr_intromagician1 && f == 204) at204 = now;
            // A burst on the last frame would be missed by the totals' meaning of one pass, so
            // that frame must stay empty.
            if (f == c.frames - 1) {
                EXPECT_EQ(now, 0) << c.sprite;
            }
        }
        EXPECT_EQ(made, c.total) << c.sprite;
        if (c.sprite == spr_intromagician1) {
            EXPECT_EQ(at204, 10);
        }
    }
    // The table has to add up to the same 129 particles as the four passes, so an entry that no
    // pass reaches would show up here.
    int total = 0;
    for (const IntroBurst& b : kIntroBursts)
        total += b.count;
    EXPECT_EQ(total, 70 + 9 + 20 + 30);
}

} // namespace
} // namespace kv
