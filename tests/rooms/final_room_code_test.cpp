// The room and instance creation code of the lonely cliff and the final rooms, run as the rooms
// are entered from their files.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bosses/vexhollow/vexhollow_bosses.h"
#include "core/globals.h"
#include "cutscenes/final_lineup.h"
#include "effects/background.h"
#include "engine/runner/room_loader.h"
#include "engine/sound/audio.h"
#include "game/game_world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "story/dialogue.h"

namespace kv {
namespace {

class FinalRoomCode : public test::GameWorldTest {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        w().hooks.instance_code.set(run_instance_code);
    }
};

bool has_kind(const std::vector<PlacedInstance>& list, const char* kind) {
    return std::any_of(list.begin(), list.end(),
                       [&](const PlacedInstance& p) { return p.kind == kind; });
}

// Entered again after a death in the fight (`skipPhase` 1), the final arena skips its opening:
// the fight's track from the boss slot, one boss at (160, 85), no starter, the hero free to
// move; without a hero the rest is done all the same. Any other value keeps the starter, which
// holds the hero and plays the opening.
TEST_F(FinalRoomCode, TheFinalArenaResumesTheFightOnARetry) {
    struct Case {
        double skip;
        bool hero;
    };
    for (const Case c : {Case{0, true}, Case{2, true}, Case{1, true}, Case{1, false}}) {
        SCOPED_TRACE(testing::Message() << "skipPhase " << c.skip << " hero " << c.hero);
        const int room = load_room_file("Final5");
        ASSERT_GE(room, 0);
        auto& list = rooms[room].instances;
        // The hero stands before the starter, which holds him still as it is made.
        std::erase_if(list, [](const PlacedInstance& p) { return p.kind == "oPlayer"; });
        if (c.hero) list.insert(list.begin() + 1, test::placed("oPlayer", 160, 200));
        if (!has_kind(list, "oVexhollow2_start"))
            list.push_back(test::placed("oVexhollow2_start", 160, 120));
        enter(room); // a first entry starts the game, which sets every global
        global.skipPhase = c.skip;
        enter(room);
        const bool retry = c.skip == 1;
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(instance_number<oVexhollow2_start>(), retry ? 0 : 1);
        if (oVexhollow2_start* starter = first<oVexhollow2_start>()) {
            EXPECT_FLOAT_EQ(starter->x, 160); // so that its boss stands where the retry's does
        }
        EXPECT_EQ(instance_number<oVexhollow2>(), retry ? 1 : 0);
        if (oVexhollow2* boss = first<oVexhollow2>()) {
            EXPECT_FLOAT_EQ(boss->xstart, 160);
            EXPECT_FLOAT_EQ(boss->ystart, 85);
        }
        EXPECT_EQ(instance_number<oPlayer>(), c.hero ? 1 : 0);
        if (oPlayer* hero = first<oPlayer>()) {
            EXPECT_DOUBLE_EQ(hero->freeze, retry ? 0 : 1);
        }
        EXPECT_EQ(game()->music[3], retry ? mus_final_fight : 0);
        bool looped_at_10 = false;
        for (const AudioVoiceState& v : audio_debug_playing())
            if (v.sound == mus_final_fight) looped_at_10 = v.loop && v.priority == 10;
        EXPECT_EQ(looped_at_10, retry);
        EXPECT_DOUBLE_EQ(global.skipPhase, c.skip);
    }
}

// The cliff's background follows the chaos event (1 and 2 alike); the line-up of ten friends and
// the two dialogues stand only during it and before the game is completed, all or none, the
// dialogues with their lines and Fennora's follow-up.
TEST_F(FinalRoomCode, TheLonelyCliffFollowsTheStory) {
    for (const double chaos : {0.0, 1.0, 2.0}) {
        for (const double completed : {0.0, 1.0}) {
            SCOPED_TRACE(testing::Message()
                         << "chaosevent " << chaos << " gamecompleted " << completed);
            const int room = load_room_file("LonelyCliff");
            ASSERT_GE(room, 0);
            enter(room); // a first entry starts the game, which sets every global
            global.chaosevent = chaos;
            global.gamecompleted = completed;
            enter(room);
            oBackground* back = first<oBackground>();
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->backId, chaos == 0 ? 14 : 40);
            const bool gathered = chaos != 0 && completed != 1;
            EXPECT_EQ(instance_number<oCS_finalnpc>(), gathered ? 10 : 0);
            EXPECT_EQ(instance_number<oCS_Text>(), gathered ? 2 : 0);
            std::map<std::string, double> bonus_by_speaker;
            for (oCS_Text* text : with<oCS_Text>()) {
                EXPECT_EQ(text->text.height_2d(), 5u);
                bonus_by_speaker[text->text.at(0, 0).str()] = text->bonus;
            }
            if (gathered) {
                EXPECT_EQ(bonus_by_speaker,
                          (std::map<std::string, double>{{"FENNORA", 38}, {"GLOOMKIN", 0}}));
            }
        }
    }
}

} // namespace
} // namespace kv
