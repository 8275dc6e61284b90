// The room creation code of the Cake rooms, run as the rooms are entered from their files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bosses/boss_stats.h"
#include "bosses/chimera/dark_chimera.h"
#include "bosses/chimera/glass_painting.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "core/globals.h"
#include "cutscenes/vexhollow_actor.h"
#include "engine/runner/room_loader.h"
#include "engine/sound/audio.h"
#include "game/game_world.h"
#include "story/dialogue.h"

namespace kv {
namespace {

using CakeRoomCode = test::GameWorldTest;

// The voices of `track` now playing.
std::vector<AudioVoiceState> voices(int track) {
    std::vector<AudioVoiceState> out;
    for (const AudioVoiceState& v : audio_debug_playing())
        if (v.sound == track) out.push_back(v);
    return out;
}

// Each entry reveals the room's achievements; one already shown or earned stays as it was, and
// no other achievement moves.
TEST_F(CakeRoomCode, EntriesRevealTheirAchievements) {
    struct Case {
        const char* room;
        std::vector<size_t> achis;
    };
    for (const Case& c : {Case{"Cake1_1", {6, 7}}, Case{"Cake4_2", {21}}}) {
        for (const double before : {0.0, 1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << c.room << " from " << before);
            const int room = load_room_file(c.room);
            ASSERT_GE(room, 0);
            enter(room); // a first entry starts the game, which sets every global
            global.achievement.fill(0);
            for (size_t a : c.achis)
                global.achievement[a] = before;
            enter(room);
            for (size_t i = 0; i < global.achievement.size(); ++i) {
                const bool own = std::find(c.achis.begin(), c.achis.end(), i) != c.achis.end();
                EXPECT_EQ(global.achievement[i], own ? std::max(before, 1.0) : 0) << i;
            }
        }
    }
}

// The lair entered again goes to the fight `skipPhase` names: 1 the chimera, waiting 120 steps,
// with its track; 2 the villain with a fresh bar, the paintings gone and his track started once,
// from its beginning. The opening scene goes in both, every placed painting stays for the chimera,
// and a room without the scene's kinds is set up all the same. Other values leave the opening.
TEST_F(CakeRoomCode, TheLairResumesTheFightReached) {
    struct Case {
        double skip;
        bool scene;
    };
    const Case cases[] = {
        {0, true}, {1.0001, true}, {3, true}, {1, true}, {2, true}, {1, false}, {2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skipPhase " << c.skip << " scene " << c.scene);
        const int room = load_room_file("Cake4_5");
        ASSERT_GE(room, 0);
        auto& list = rooms[room].instances;
        const bool has_actor = std::any_of(list.begin(), list.end(), [](const PlacedInstance& p) {
            return p.kind == "oCS_Vexhollow3";
        });
        if (!has_actor) list.push_back(test::placed("oCS_Vexhollow3", 160, 64));
        if (!c.scene) {
            std::erase_if(list, [](const PlacedInstance& p) {
                return p.kind == "oCS_Text" || p.kind == "oCS_Vexhollow3" ||
                       p.kind == "oGlasspainting";
            });
        }
        const auto paintings = std::count_if(list.begin(), list.end(), [](const PlacedInstance& p) {
            return p.kind == "oGlasspainting";
        });
        if (c.scene) {
            ASSERT_GE(paintings, 5); // the five coded ones, and any the layout adds
        }
        enter(room); // a first entry starts the game, which sets every global
        global.skipPhase = c.skip;
        global.bossdifficulty = 0;
        enter(room);
        const bool chimera = c.skip == 1, villain = c.skip == 2;
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(instance_number<oCS_Text>(), !chimera && !villain && c.scene ? 1 : 0);
        EXPECT_EQ(instance_number<oCS_Vexhollow3>(), !chimera && !villain && c.scene ? 1 : 0);
        EXPECT_EQ(instance_number<oGlasspainting>(), !villain && c.scene ? paintings : 0);
        EXPECT_EQ(instance_number<oDarkChimera>(), chimera ? 1 : 0);
        EXPECT_EQ(instance_number<oVexhollow>(), villain ? 1 : 0);
        if (oDarkChimera* boss = first<oDarkChimera>()) {
            EXPECT_FLOAT_EQ(boss->xstart, 160);
            EXPECT_FLOAT_EQ(boss->ystart, 96);
            EXPECT_EQ(boss->alarm[0], 120);
        }
        if (oVexhollow* boss = first<oVexhollow>()) {
            EXPECT_FLOAT_EQ(boss->xstart, 160);
            EXPECT_FLOAT_EQ(boss->ystart, 134);
        }
        EXPECT_EQ(instance_number<oBossStats>(), chimera || villain ? 1 : 0);
        if (oBossStats* bar = first<oBossStats>()) {
            EXPECT_DOUBLE_EQ(bar->hp, villain ? 6 : 24);
        }
        const int track = chimera ? 261 : villain ? 260 : 0;
        EXPECT_EQ(game()->music[2], track);
        for (const int t : {260, 261}) {
            const std::vector<AudioVoiceState> playing = voices(t);
            ASSERT_EQ(playing.size(), t == track ? 1u : 0u) << t;
            if (t == track) {
                EXPECT_TRUE(playing[0].loop);
                EXPECT_EQ(playing[0].priority, 1);
                EXPECT_DOUBLE_EQ(playing[0].elapsed, 0);
            }
        }
        EXPECT_DOUBLE_EQ(global.skipPhase, c.skip);
    }
}

} // namespace
} // namespace kv
