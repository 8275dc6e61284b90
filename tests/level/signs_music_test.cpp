// Tutorial signs and music zones.
#include <gtest/gtest.h>

#include "engine/sound/audio.h"
#include "game/game.h"
#include "ids/sounds.h"
#include "level/devices/music_zone.h"
#include "level/devices/tutorial_sign.h"
#include "level_fixture.h"
#include "story/dialogue.h"

namespace kv {
namespace {

using namespace test;

constexpr float kAt = 200;

class TutorialSignTest : public LevelTest {
  protected:
    oSignTutorial* sign_with(double text) {
        PlacedInstance p = placed("oSignTutorial", kAt, kFloorY);
        p.settings = {{"text", Value(text)}};
        flat_room(10, kAt, kFloorY, {p});
        steps(2); // the hero stands
        return first<oSignTutorial>();
    }
};

TEST_F(TutorialSignTest, UpAtTheSignOpensOneBoxWithItsAdvice) {
    struct Case {
        double text;
        const char* speaker;
        const char* line;
    };
    const Case cases[] = {
        {1, "SIGN",
         "YOU CAN GRAB LEDGES AND REACH HIGHER AREAS BY JUMPING WHILE HANGING ON THE LEDGE."},
        {5, "name", "TEXT"},
    };
    for (const Case& c : cases) {
        oSignTutorial* s = sign_with(c.text);
        hold(kUp);
        steps(1);
        let_go(kUp);
        ASSERT_EQ(instance_number<oCS_Text>(), 1) << c.text;
        auto* box = first<oCS_Text>();
        EXPECT_EQ(box->text.at(0, 0).str(), c.speaker);
        EXPECT_EQ(box->text.at(0, 1).str(), c.line);
        EXPECT_EQ(box->x, hero()->x - 16);
        EXPECT_EQ(hero()->freeze, 1); // met in the same step's collisions
        EXPECT_EQ(s->playerHere, 1);
        box->instance_destroy();
        hero()->freeze = 0;
    }
}

TEST_F(TutorialSignTest, NoBoxInTheAirOrWhileFrozen) {
    oSignTutorial* s = sign_with(0);
    hero()->freeze = 1;
    hold(kUp);
    steps(1);
    EXPECT_EQ(instance_number<oCS_Text>(), 0);
    EXPECT_EQ(s->playerHere, 1); // the prompt shows all the same
    hero()->freeze = 0;
    hero()->y -= 20; // falling past the sign
    hero()->onGround = 0;
    steps(1);
    EXPECT_FALSE(hero()->onGround > 0.5);
    EXPECT_EQ(instance_number<oCS_Text>(), 0);
}

TEST_F(TutorialSignTest, HoldingUpAsTheBoxClosesOpensTheNextAtOnce) {
    sign_with(2);
    hold(kUp);
    steps(1);
    ASSERT_EQ(instance_number<oCS_Text>(), 1);
    const int first_box = first<oCS_Text>()->id;
    steps(3);
    EXPECT_EQ(instance_number<oCS_Text>(), 1); // frozen: no second box
    // Confirm presses until the one line is read: the box lets go of the hero and goes.
    for (int i = 0; i < 400 && instance_exists(first_box); ++i) {
        tap(vk_enter);
        steps(1);
    }
    ASSERT_FALSE(instance_exists(first_box));
    ASSERT_EQ(instance_number<oCS_Text>(), 1); // up still held: the next box came at once
    EXPECT_NE(first<oCS_Text>()->id, first_box);
}

// The room places each sign on the frame that pictures its advice; the frame stays put.
TEST_F(TutorialSignTest, ASignPlacedOnAFrameKeepsIt) {
    PlacedInstance still = placed("oSignTutorial", kAt, kFloorY), playing = still;
    still.frame = 2;
    playing.x = kAt + 100;
    flat_room(10, kAt, kFloorY, {still, playing});
    steps(30);
    int seen = 0;
    for (oSignTutorial* s : with<oSignTutorial>()) {
        ++seen;
        if (s->x == kAt) {
            EXPECT_EQ(s->image_index, 2);
            EXPECT_EQ(s->image_speed, 0);
        } else {
            EXPECT_EQ(s->image_speed, 1) << "a sign placed without a frame plays its sprite";
        }
    }
    EXPECT_EQ(seen, 2);
}

TEST_F(TutorialSignTest, ThePromptBobs) {
    oSignTutorial* s = sign_with(0);
    double lo = 0, hi = 0;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        lo = std::min(lo, s->yy);
        hi = std::max(hi, s->yy);
    }
    // Evenly about its rest: a prompt back at its rest within the tolerance is pulled neither way.
    EXPECT_NEAR(lo, -5.5, 0.3);
    EXPECT_NEAR(hi, 5.5, 0.3);
}

TEST_F(LevelTest, AMusicZoneSetsTheZoneSlotOnceAndGoes) {
    struct Case {
        int playing; // in slot 2 before, 0 none
        double music, loop;
        int after; // in slot 2 and playing, 0 none playing
    };
    const Case cases[] = {
        {0, 202, 1, 202},   // starts the zone music
        {202, 203, 1, 202}, // a looping zone leaves a playing track
        {202, 211, 0, 211}, // a zone that plays once always replaces it
        {202, 0, 1, 0},     // 0 silences it
        {0, 0, 1, 0},       // nothing to silence
    };
    for (const Case& c : cases) {
        flat_room(10, 400, kFloorY);
        oGame* g = game();
        audio_stop_all();
        g->music = {mus_jungle1_1, 0, c.playing, 0};
        audio_play_sound(mus_jungle1_1, 1, true);
        if (c.playing) audio_play_sound(c.playing, 1, true);
        auto* zone = make<oMusic>(100, 100);
        zone->music = c.music;
        zone->loop = c.loop;
        const int zone_id = zone->id;
        zone->on_player(*hero());
        EXPECT_FALSE(instance_exists(zone_id));
        if (c.after) {
            EXPECT_EQ(g->music[2], c.after) << c.music;
            EXPECT_TRUE(audio_is_playing(c.after)) << c.music;
        }
        if (c.playing && c.after != c.playing) {
            EXPECT_FALSE(audio_is_playing(c.playing)) << c.music;
        }
        EXPECT_TRUE(audio_is_playing(mus_jungle1_1)); // the level music plays on
    }
}

} // namespace
} // namespace kv
