// The scenery: start frames and depths, mirrored cut-outs, frame counters, sparkles, music plants
// and notes, bubbles, eyes, house lights, Pims, fish and Quilbo's sign.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/devices/quilbo_text.h"
#include "level/scenery/fish.h"
#include "level/scenery/frame_scenery.h"
#include "level/scenery/light_fairy.h"
#include "level/scenery/light_scenery.h"
#include "level/scenery/music_scenery.h"
#include "level/scenery/scenery_props.h"
#include "level/scenery/small_scenery.h"
#include "level_fixture.h"
#include "rides/quilboball.h"

namespace kv {
namespace {

using namespace test;

class SceneryTest : public LevelTest {
  protected:
    void TearDown() override {
        draw_record_enable(false);
        LevelTest::TearDown();
    }
    Instance* make_kind(const std::string& name, float x, float y) {
        return instance_create_layer(x, y, "Instances", KindRegistry::get().find(name)->number);
    }
    // The calls of one draw event.
    std::vector<DrawCall> drawing(Instance& i) {
        draw_record_clear();
        draw_record_enable(true);
        i.draw();
        draw_record_enable(false);
        return draw_record();
    }
};

TEST_F(SceneryTest, RandomStartFramesReachImageNumberItself) {
    quiet_level();
    for (const char* kind : {"oMonflower", "oLightbulb", "oFamily", "oBubbleblower"}) {
        std::set<float> frames;
        int n = 0;
        for (int i = 0; i < 200; ++i) {
            Instance* s = make_kind(kind, 100, 100);
            n = s->image_number();
            frames.insert(s->image_index);
        }
        EXPECT_EQ(*frames.begin(), 0) << kind;
        EXPECT_EQ(*frames.rbegin(), n) << kind;
        EXPECT_EQ(frames.size(), static_cast<size_t>(n + 1)) << kind;
    }
    // image_number itself is shown as the first frame.
    auto* bulb = make<oLightbulb>(100, 100);
    bulb->image_index = static_cast<float>(bulb->image_number());
    bulb->image_speed = 0;
    steps(1);
    EXPECT_EQ(bulb->image_index, 0);
}

// What a level's first frame shows is made when the room starts, not in that frame: every pose
// of the hero, the heads-up display, and the whole part sheet of a kind that starts its
// animation on a random frame.
TEST_F(SceneryTest, TheRoomStartMakesThePicturesOfTheFirstFrame) {
    sprite_art_clear(); // what earlier tests made is forgotten: what is made below is the room
                        // start's
    quiet_level({placed("oButterfly1", 100, 100), placed("oMushroomJun1", 140, 100),
                 placed("oFamily", 180, 100)});
    auto all_made = [](int spr) {
        for (int sub = 0; sub < sprite_get_number(spr); ++sub)
            if (!sprite_frame_made(spr, sub)) return false;
        return true;
    };
    EXPECT_TRUE(all_made(78));   // skin 0's part sheet
    EXPECT_TRUE(all_made(873));  // the mushrooms' parts
    EXPECT_TRUE(all_made(1219)); // the family's
    EXPECT_TRUE(all_made(static_cast<int>(newest<oButterfly1>()->sprt)));
    for (const auto& [spr, sub] :
         {std::pair{1048, 0}, {1047, 0}, {1050, 0}, {1050, 1}, {1053, 0}, {1055, 0}})
        EXPECT_TRUE(sprite_frame_made(spr, sub)) << spr << " " << sub;
}

TEST_F(SceneryTest, EachKindTakesItsDepth) {
    const std::pair<const char*, double> depths[] = {
        {"oMonflower", 3},       {"oScenUtensils", 3}, {"oScenPin3", 2},      {"oTrebble", -20},
        {"oFamily", 1},          {"oButterfly4", 2},   {"oMushroomJun2", 3},  {"oBirds", 2},
        {"oSpikeSparkle2", 1},   {"oMusicPlant", 3},   {"oViolin", 10},       {"oScenNotes", 2},
        {"oScenInkpipe", 3},     {"oScenInkdrop", 2},  {"oBubbleblower", 10}, {"oScenBubbles", 2},
        {"oScenHouselights", 5}, {"oLightPim", 1},     {"oButterflyCave", 1}, {"oLightbulb2", 1},
        {"oCavshroom_red2", 3},  {"oFishEyes", -11},   {"oFishNose", -11},    {"oQuilboText", 10},
        {"oSandrock", -21},      {"oDoorframe", -16},  {"oRopeSmall", 10},    {"oLightFairy", -9},
    };
    quiet_level();
    for (const auto& [kind, depth] : depths)
        EXPECT_EQ(make_kind(kind, 100, 100)->depth, depth) << kind;
    // The props set up at room start: a placed prop, a placed torch.
    PlacedInstance still = placed("oScenery", 50, 50), moving = placed("oScenery", 90, 50);
    still.settings = {{"image_speed", Value(0)}, {"image_index", Value(2)}};
    moving.settings = {{"image_speed", Value(1)}, {"image_index", Value(2.5)}};
    flat_room(10, 400, kFloorY, {still, moving, placed("oTorch", 130, 50)});
    std::vector<Instance*> props = w().snapshot(kind_of<oScenery>());
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(props[1]->image_index, 2); // kept its placed frame
    EXPECT_EQ(props[1]->depth, 1);
    EXPECT_EQ(std::floor(props[0]->image_index), props[0]->image_index); // a random whole frame
    EXPECT_EQ(first<oTorch>()->depth, 1);
    // A sand pile shows frame 0 for good; a door frame keeps its frame.
    auto* pile = make<oSandpile2>(10, 10);
    auto* door = make<oDoorframe>(10, 10);
    door->image_index = 7;
    steps(30);
    EXPECT_EQ(pile->image_index, 0);
    EXPECT_EQ(door->image_index, 7);
}

TEST_F(SceneryTest, TheFamilyAndTheBirdsAreAlwaysDrawnMirrored) {
    quiet_level();
    for (const char* kind : {"oFamily", "oBirds", "oButterfly2"}) {
        Instance* i = make_kind(kind, 200, 100);
        i->image_xscale = 1;
        const bool mirrored = std::string(kind) != "oButterfly2";
        int parts = 0;
        for (const DrawCall& d : drawing(*i))
            if (d.function == "draw_sprite_ext") {
                ++parts;
                EXPECT_EQ(d.args[4] < 0, mirrored) << kind;
            }
        EXPECT_GT(parts, 0) << kind;
    }
}

TEST_F(SceneryTest, AFrameCounterRestartsAtZeroNotAtTheRemainder) {
    quiet_level();
    auto* m = make<oMushroomJun3>(100, 100); // 5 frames; its sprite gives half a frame a step
    m->frame = 0;
    m->image_speed = 3;
    std::vector<double> seen;
    for (int i = 0; i < 5; ++i) {
        steps(1);
        seen.push_back(m->frame);
    }
    EXPECT_EQ(seen, (std::vector<double>{1.5, 3, 4.5, 0, 1.5}));
    for (int i = 0; i < 100; ++i) {
        auto* b = make<oButterfly6>(0, 0); // 50 frames
        EXPECT_EQ(std::floor(b->frame), b->frame);
        EXPECT_LE(b->frame, 49);
        EXPECT_GE(b->sprt, 860);
        EXPECT_LE(b->sprt, 865);
    }
}

TEST_F(SceneryTest, ASparkleRestsOnItsLastFrameForItsAlarmLessOne) {
    quiet_level();
    auto* s = make<oSpikeSparkle1>(100, 100);
    s->image_index = 0;
    std::vector<int> rests;
    int armed = 0, resting = 0;
    for (int i = 0; i < 600 && rests.size() < 4; ++i) {
        steps(1);
        if (s->image_speed == 0) {
            if (resting == 0) {
                armed = s->alarm[0] + 1; // as armed in the animation end of this step
                EXPECT_EQ(s->image_index, s->image_number() - 1);
            }
            ++resting;
        } else if (resting > 0) {
            // The alarm is armed before its own turn in the step, so it fires one step early.
            EXPECT_EQ(resting, armed - 1);
            EXPECT_GE(armed, 30);
            EXPECT_LE(armed, 60);
            rests.push_back(resting);
            resting = 0;
        }
    }
    EXPECT_EQ(rests.size(), 4u);
}

TEST_F(SceneryTest, TheMusicPlantSingsOnlyOnItsThreeFrames) {
    quiet_level();
    auto* p = make<oMusicPlant>(200, 100); // 48 frames at half a frame a step
    p->image_index = 0;
    std::vector<std::vector<double>> notes;
    for (int i = 0; i < 96; ++i) {
        steps(1);
        if (auto* n = newest<oScenNotes>(); n && n->hspeed != 5) {
            notes.push_back(
                {std::floor(p->image_index), n->xstart - p->x, n->ystart - p->y, n->hspeed});
            n->hspeed = 5; // marked as seen
        }
    }
    EXPECT_EQ(notes, (std::vector<std::vector<double>>{
                         {19, -14, -15, -1}, {30, 15, -12, 1}, {41, 1, -19, 0}}));
    // Frames that never land on those three: no notes.
    auto* odd = make<oMusicPlant>(300, 100);
    odd->image_index = 0.1f;
    p->instance_destroy();
    for (int i = 0; i < 60; ++i) {
        odd->image_index = std::floor(odd->image_index) + 0.1f;
        steps(1);
        if (auto* n = newest<oScenNotes>()) {
            EXPECT_EQ(n->hspeed, 5) << "a new note";
        }
    }
}

TEST_F(SceneryTest, ANoteRisesSlowsAndPopsFortyStepsAfterItsFirstAlarm) {
    quiet_level();
    auto* n = make<oScenNotes>(200, 200);
    const int id = n->id;
    const int first_alarm = n->alarm[0];
    EXPECT_GE(first_alarm, 20);
    EXPECT_LE(first_alarm, 40);
    steps(first_alarm - 1);
    EXPECT_EQ(n->vspeed, -2);
    steps(1);
    EXPECT_NEAR(n->vspeed, -1.95, 1e-6);
    steps(39);
    EXPECT_TRUE(instance_exists(id));
    EXPECT_NEAR(n->vspeed, 0, 1e-5);
    steps(1);
    EXPECT_FALSE(instance_exists(id));
    EXPECT_EQ(newest<oEffect>()->sprite_index, spr_fx_sparkle);
}

TEST_F(SceneryTest, ABlowerPuffsTenBubblesTwoStepsApart) {
    quiet_level();
    auto* b = make<oBubbleblower>(200, 200);
    b->image_index = 30.5f; // the next advance lands on frame 31
    std::vector<int> when;
    for (int i = 1; i <= 40; ++i) {
        const int before = instance_number<oScenBubbles>();
        steps(1);
        if (instance_number<oScenBubbles>() > before) when.push_back(i);
    }
    EXPECT_EQ(when, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20}));
    EXPECT_EQ(b->bubbles, 10);
    for (oScenBubbles* s : with<oScenBubbles>())
        EXPECT_LE(s->hspeed, 0.05f);
}

TEST_F(SceneryTest, TheEyesPupilsLookAtTheHero) {
    auto pupils = [&](oScenEyes& e) {
        std::vector<std::pair<double, double>> at;
        for (const DrawCall& d : drawing(e))
            if (d.function == "draw_sprite" && d.args[0] == spr_pupil)
                at.push_back({d.args[2] - e.x, d.args[3] - e.y});
        return at;
    };
    using P = std::vector<std::pair<double, double>>;
    oPlayer& hero = quiet_level();
    auto* e = make<oScenEyes>(100, 80);
    hero.x = 5000;
    hero.y = e->y + 24;
    EXPECT_EQ(pupils(*e), (P{{-12, -1}, {21, 0}}));
    e->image_index = 1;
    EXPECT_EQ(pupils(*e), (P{{21, 0}}));
    e->image_index = 2;
    EXPECT_EQ(pupils(*e), P{});
    e->image_index = 0;
    hero.instance_destroy();
    EXPECT_EQ(pupils(*e), (P{{-12, -1}, {13, 0}}));
}

TEST_F(SceneryTest, AHouseLightPulsesEveryFortySteps) {
    quiet_level();
    auto* h = make<oScenHouselights>(100, 100);
    std::vector<double> a;
    for (int i = 0; i < 41; ++i) {
        steps(1);
        a.push_back(h->image_alpha);
    }
    EXPECT_NEAR(a[0], 0.95, 1e-5);
    EXPECT_NEAR(a[19], 0, 1e-5);
    EXPECT_NEAR(a[20], 0.05, 1e-5);
    EXPECT_NEAR(a[39], 1, 1e-5);
    EXPECT_NEAR(a[40], 0.95, 1e-5);
}

TEST_F(SceneryTest, APimCirclesWithItsColourWheelAndBreathingRadius) {
    quiet_level();
    auto* p = make<oLightPim>(200, 100);
    p->dis = 16;
    p->alarm[0] = 1;
    steps(1);
    EXPECT_EQ(p->hue, 0.5);
    EXPECT_EQ(p->hue2, 127.5);
    EXPECT_EQ(p->dis, 16); // no widening past 16: it rests, then narrows
    EXPECT_GE(p->alarm[1], 99);
    steps(255);
    EXPECT_EQ(p->hue2, 255);
    steps(1);
    EXPECT_EQ(p->hue2, 0);
    double lo = 16, hi = 0;
    std::set<double> wings;
    for (int i = 0; i < 1200; ++i) {
        steps(1);
        lo = std::min(lo, p->dis);
        hi = std::max(hi, p->dis);
        wings.insert(p->wingframe);
        EXPECT_NEAR(point_distance(p->x, p->y, p->xstart, p->ystart), p->dis, 0.2);
    }
    EXPECT_NEAR(lo, 8, 0.11);
    EXPECT_NEAR(hi, 16, 0.11);
    EXPECT_EQ(wings, (std::set<double>{0, 1}));
}

TEST_F(SceneryTest, AFishTurnsAtAMarkerBeforeItMoves) {
    const std::vector<std::string> lane = {
        "..............................", "..............................",
        "..............................", "...!...........!..............",
        "..............................", "##############################",
    };
    room_of(lane, 10, 400, 79);
    auto* eye = make<oFishEyes>(232, 56); // the marker cell 240..255 lies 16 ahead
    eye->dirx = 1;
    auto* nose = make<oFishNose>(72, 56);
    nose->dirx = -1; // facing left: the marker cell 48..63 lies 16 ahead
    steps(1);
    EXPECT_EQ(eye->sprite_index, spr_eyefish_turn);
    EXPECT_EQ(eye->x, 232);
    EXPECT_EQ(nose->sprite_index, spr_nosefish_turn);
    EXPECT_EQ(nose->x, 72);
    EXPECT_EQ(nose->alarm[0], -1);
    // At the end of the turn the nose fish arms its burst at 1 in the animation end, before the
    // alarms' turn in that step: the runtime fires it in the same step, not the next.
    while (nose->sprite_index == spr_nosefish_turn)
        steps(1);
    EXPECT_EQ(nose->dirx, 1);
    EXPECT_NEAR(nose->xspeed, 2 - 0.01, 1e-9); // the burst, less this step's drag
    EXPECT_EQ(nose->alarm[0], 120);
}

TEST_F(SceneryTest, TheNoseFishPushesTheBallWithOneSound) {
    quiet_level();
    auto* fish = make<oFishNose>(100, 60);
    auto* ball = make<oQuilboball>(100, 60);
    int pushes = 0;
    for (int i = 0; i < 10; ++i) {
        steps(1);
        ball->x = fish->x;     // kept in the fish's way, also against its bob
        ball->y = fish->y - 8; // its top rows within the fish's nose
        ball->xspeed = 0;
        for (const auto& v : audio_debug_playing())
            pushes += v.sound == snd_fish_push && i == 9;
    }
    EXPECT_EQ(fish->sprite_index, spr_nosefish_push);
    EXPECT_EQ(pushes, 1);
    fish->on_ball(*ball);
    EXPECT_EQ(ball->xspeed, fish->dirx);
}

TEST_F(SceneryTest, QuilbosSignAlternatesExceptInCaves2_1) {
    for (int room : {10, 74}) {
        flat_room(room, 400, kFloorY);
        auto* s = make<oQuilboText>(100, 100);
        EXPECT_EQ(s->sprite_index, spr_quilbotext_line);
        std::vector<int> seen = {929};
        for (int i = 0; i < 400; ++i) {
            steps(1);
            if (s->sprite_index != seen.back()) seen.push_back(s->sprite_index);
        }
        if (room == 74) {
            EXPECT_EQ(seen, (std::vector<int>{929}));
            EXPECT_EQ(s->image_index, 0);
        } else {
            EXPECT_EQ((std::vector<int>(seen.begin(), seen.begin() + 3)),
                      (std::vector<int>{929, 930, 929}));
        }
    }
}

TEST_F(SceneryTest, TheLightFairyClosesHalfItsDistanceEachStep) {
    oPlayer& hero = quiet_level();
    auto* fairy = make<oLightFairy>(184, 68);
    auto hold_hero = [&](double dirx) {
        hero.x = 200;
        hero.y = 100;
        hero.dirx = dirx;
        fairy->step(); // the fairy's own step, with the hero held where the test wants it
        fairy->x += fairy->hspeed;
        fairy->y += fairy->vspeed;
    };
    hold_hero(-1);
    EXPECT_EQ(fairy->x, 184);
    EXPECT_EQ(fairy->y, 68);
    std::vector<double> moved;
    for (int i = 0; i < 3; ++i) {
        const double before = fairy->x;
        hold_hero(1);
        moved.push_back(fairy->x - before);
    }
    EXPECT_EQ(moved, (std::vector<double>{16, 8, 4}));
    EXPECT_EQ(fairy->image_xscale, 1);
    hero.instance_destroy();
    fairy->step();
    EXPECT_EQ(fairy->speed, 0);
}

} // namespace
} // namespace kv
