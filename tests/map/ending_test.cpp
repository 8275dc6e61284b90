// The ending's first room: the win recorded at entry, the gift's sequence by the step under
// our alarm rule (the disc, the closing sound, the dark picture's fade, the fireworks, the
// black fade and the way to the credits), and the rockets' rise and burst. Also the rooms'
// pictures that the map events need.
#include <algorithm>
#include <set>

#include "engine/core/maths.h"
#include "engine/drawing/sprite.h"
#include "engine/sound/audio.h"
#include "events_world.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "kavlin_data_dir.h"
#include "story/transition.h"

namespace kv {
namespace {

constexpr int kEnding1 = rooms::Ending1;
const std::string kEnding1File = std::string(KAVLIN_DATA_DIR) + "/rooms/ending/Ending1.room";

class EndingTest : public test::EventsTest {
  protected:
    void SetUp() override {
        EventsTest::SetUp();
        room_from_file(kEnding1File);
    }
    // The game starts elsewhere, `prepare` sets the progress, then the ending room is entered.
    template <class F> void enter_ending(F prepare) {
        start(rooms::Startup);
        prepare();
        room_goto(kEnding1);
        steps(1);
        ASSERT_EQ(room(), kEnding1);
    }
    oMap_gift_ending* ending() { return first<oMap_gift_ending>(); }
    // Voices of the sound started so far (each counted once).
    size_t voices_of(int snd) {
        for (const AudioVoiceState& v : audio_debug_playing())
            if (v.sound == snd) voices_[snd].insert(v.instance);
        return voices_[snd].size();
    }

  private:
    std::map<int, std::set<int>> voices_;
};

TEST_F(EndingTest, TheWinIsRecordedAtEntry) {
    struct Case {
        double milestone_before, milestone_after;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.milestone_before);
        draw_record_clear();
        draw_record_enable(true);
        enter_ending([&] {
            global.milestone[8] = c.milestone_before;
            global.levelTimer = 5000;
            global.levelTime[29] = 0;
            global.mapx = 105;
            global.mapy = 379;
        });
        draw_record_enable(false);
        EXPECT_FALSE(draw_record().empty()) << "a frame was drawn";
        EXPECT_EQ(global.levelcompleted[28], 1);
        EXPECT_EQ(global.levelcompleted[29], 1);
        EXPECT_EQ(global.levelTime[29], 5000);
        EXPECT_EQ(global.milestone[8], c.milestone_after);
        EXPECT_EQ(global.chaosevent, 3);
        EXPECT_EQ(global.gamecompleted, 1);
        EXPECT_EQ(global.mapx, 55);
        EXPECT_EQ(global.mapy, 119);
        EXPECT_EQ(ending()->image_index, 1);
        EXPECT_TRUE(audio_is_playing(snd_rumble));
    }
}

// The sequence step by step after the entry; an alarm set by a lower alarm in the same step
// fires n - 1 steps later, so it runs a little ahead of a count that adds a step for each.
TEST_F(EndingTest, TheSequenceByTheStep) {
    enter_ending([] {});
    const std::vector<std::pair<double, double>> points = {
        {72, 229}, {168, 192}, {200, 123}, {301, 165}, {334, 241}, {410, 83}, {332, 84}};
    std::set<int> rockets;
    std::vector<int> launches;
    int gone = -1, closed = -1, fade_from = -1, fireworks_sound = -1, black_from = -1, iris = -1;
    double widest = 0;
    for (int step = 1; step <= 2200 && iris < 0; ++step) {
        const float alpha = dark_alpha();
        const double black = ending()->blackAlpha;
        steps(1);
        widest = std::max(widest, ending()->circlesize);
        ASSERT_GE(ending()->circlesize, 0) << step;
        if (gone < 0 && ending()->show < 0.5) {
            gone = step;
            EXPECT_FALSE(audio_is_playing(snd_rumble));
        }
        if (closed < 0 && voices_of(20) == 1) closed = step;
        if (fade_from < 0 && dark_alpha() < alpha) fade_from = step;
        if (fireworks_sound < 0 && voices_of(294) == 1) {
            fireworks_sound = step;
            EXPECT_NEAR(dark_alpha(), 0, 1e-5);
        }
        if (black_from < 0 && ending()->blackAlpha > black) black_from = step;
        for (oMap_firework* f : with<oMap_firework>())
            if (rockets.insert(f->id).second) {
                launches.push_back(step);
                EXPECT_TRUE(std::find(points.begin(), points.end(),
                                      std::make_pair<double, double>(f->xstart, f->ystart)) !=
                            points.end())
                    << f->xstart << " " << f->ystart;
            }
        if (first<oTransitionIn>()) iris = step;
    }
    EXPECT_EQ(gone, 610) << "600 steps, ten of slowing, then the gift goes";
    EXPECT_NEAR(widest, 60.35, 0.01);
    EXPECT_EQ(fade_from, gone) << "alarm 2 set to 1 by alarm 0 fires in the same step";
    // Alarm 1 fires 59 steps after the gift went; the closing speeds up over 20 steps to 2
    // pixels a step (21 pixels closed by then) and the remaining 39.35 take 20 steps more.
    EXPECT_EQ(closed, gone + 59 + 19 + 20);
    EXPECT_EQ(fireworks_sound, fade_from + 500);
    ASSERT_FALSE(launches.empty());
    EXPECT_EQ(launches[0], fireworks_sound);
    for (size_t i = 1; i < launches.size(); ++i)
        EXPECT_EQ(launches[i] - launches[i - 1], 15);
    EXPECT_EQ(black_from, fireworks_sound + 849);
    EXPECT_EQ(iris, black_from + 100);
    EXPECT_EQ(first<oTransitionIn>()->destination, 176);
    EXPECT_EQ(voices_of(20), 1u) << "the closing sound once, though the disc keeps shrinking";
    EXPECT_NEAR(ending()->growspeed, -2, 1e-9);
}

TEST_F(EndingTest, ADarkPictureAlreadyClearGoesStraightToTheFireworks) {
    rooms[kEnding1].find_layer("Background2")->bg_alpha = 0;
    enter_ending([] {});
    steps(609);
    EXPECT_EQ(voices_of(294), 0u);
    steps(1);
    EXPECT_EQ(voices_of(294), 1u);
    EXPECT_EQ(instance_number<oMap_firework>(), 1);
}

TEST_F(EndingTest, DrawsTheGiftTheDiscAndTheBlackOverTheWholeRoom) {
    enter_ending([] {});
    steps(100);
    ending()->blackAlpha = 0.5;
    auto calls = frame_calls();
    auto circles = test::calls_of(calls, "draw_circle");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].args[0], test::kGiftX);
    EXPECT_NEAR(circles[0].args[2], ending()->circlesize, 1e-4);
    auto rects = test::calls_of(calls, "draw_rectangle");
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.back().args[0], 0);
    EXPECT_EQ(rects.back().args[1], 0);
    EXPECT_EQ(rects.back().args[2], 656) << "the room, wider than the view";
    EXPECT_EQ(rects.back().args[3], 464);
    auto alphas = test::calls_of(calls, "draw_set_alpha");
    ASSERT_GE(alphas.size(), 2u);
    EXPECT_EQ(alphas[alphas.size() - 2].args[0], 0.5);
    EXPECT_EQ(alphas.back().args[0], 1);
    auto sprites = test::calls_of(calls, "draw_sprite_ext");
    EXPECT_TRUE(std::any_of(sprites.begin(), sprites.end(), [](const DrawCall& c) {
        return c.args[0] == 2901 && c.args[1] == 1;
    })) << "the gift in its second frame";
}

// The room has no hero to move the view, and the map's picture starts 48 pixels below its top:
// the view must lie on the picture, or a bare band of the room shows above it.
TEST_F(EndingTest, TheViewShowsOnlyThePicture) {
    enter_ending([] {});
    for (int step : {0, 700}) {
        SCOPED_TRACE(step);
        steps(step);
        const int picture = layer_get_id("Background");
        const float top = layer_get_y(picture);
        const float bottom = top + static_cast<float>(sprite_get_height(2800));
        const float vy = camera_get_view_y(view_camera0);
        EXPECT_GE(vy, top);
        EXPECT_LE(vy + camera_get_view_height(view_camera0), bottom);
    }
}

class RocketTest : public test::EventsTest {};

TEST_F(RocketTest, ARocketBurstsOnItsSixtiethStepIntoEightParticlesOfItsColour) {
    events_room({test::node(1, 300, 300)}, 300, 300, true,
                {test::placed("oMap_firework", 200, 400)});
    start(rooms::Map);
    const std::set<double> colours = {255, 65535, 16776960, 65280, 16711935};
    oMap_firework* rocket = first<oMap_firework>();
    ASSERT_NE(rocket, nullptr);
    const int id = rocket->id;
    EXPECT_EQ(rocket->vspeed, -3);
    EXPECT_GE(rocket->hspeed, -1);
    EXPECT_LE(rocket->hspeed, 1);
    EXPECT_EQ(rocket->depth, 2);
    const double col = rocket->col;
    EXPECT_TRUE(colours.count(col));
    for (int step = 1; step < 60; ++step) {
        steps(1);
        ASSERT_NE(instance_find<oMap_firework>(id), nullptr) << step;
        EXPECT_TRUE(new_effects(1072).empty());
    }
    const float top = instance_find<oMap_firework>(id)->y;
    EXPECT_NEAR(400 - top, 88.5, 1) << "risen about 88 pixels";
    steps(1);
    EXPECT_EQ(instance_find<oMap_firework>(id), nullptr) << "burst on the 60th step";
    auto burst = new_effects(1072);
    ASSERT_EQ(burst.size(), 8u);
    std::set<float> directions;
    for (oEffect* e : burst) {
        directions.insert(e->direction);
        EXPECT_EQ(e->speed, 2);
        EXPECT_EQ(e->image_blend, col);
        EXPECT_EQ(e->depth, 1);
    }
    EXPECT_EQ(directions, (std::set<float>{0, 45, 90, 135, 180, 225, 270, 315}));
}

// The map events fade and shake the two pictures by name: the map room and the ending hold
// both.
TEST(MapEventRooms, TheMapAndTheEndingHoldBothPictures) {
    for (const std::string& path :
         {test::kMapRoomFile, std::string(KAVLIN_DATA_DIR) + "/rooms/ending/Ending1.room",
          std::string(KAVLIN_DATA_DIR) + "/rooms/sandbox/MapEventsSandbox.room"}) {
        SCOPED_TRACE(path);
        RoomDesc d = room_desc_from_file(test::read_room(path));
        for (const char* name : {"Background", "Background2"}) {
            const Layer* l = d.find_layer(name);
            ASSERT_NE(l, nullptr) << name;
            EXPECT_EQ(l->type, LayerType::Background);
            EXPECT_EQ(l->y, 48);
        }
    }
}

} // namespace
} // namespace kv
