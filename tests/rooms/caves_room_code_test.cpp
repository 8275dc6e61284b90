// The room creation code of the Caves rooms, run as the rooms are entered from their files.
#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/boss_stats.h"
#include "bosses/gloomkin/gloomkin_bosses.h"
#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "engine/sound/audio.h"
#include "game/game_world.h"
#include "ids/sounds.h"
#include "story/dialogue.h"

namespace kv {
namespace {

using CavesRoomCode = test::GameWorldTest;

// Each entry of the world's first room reveals its achievement; one shown or earned stays as it
// was, and no other achievement moves.
TEST_F(CavesRoomCode, TheFirstRoomRevealsItsAchievement) {
    for (const double before : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "from " << before);
        const int room = load_room_file("Caves1_1");
        ASSERT_GE(room, 0);
        enter(room); // a first entry starts the game, which sets every global
        global.achievement.fill(0);
        global.achievement[4] = before;
        enter(room);
        for (size_t i = 0; i < global.achievement.size(); ++i)
            EXPECT_EQ(global.achievement[i], i == 4 ? std::max(before, 1.0) : 0) << i;
    }
}

// Only `skipPhase` 1 is a retry: the dialogue goes, the fight's track plays from the
// controller's first slot, and one Gloomkin stands at the retry point with a full health bar,
// however far the attempt before had gone. Any other value leaves the room as its first entry
// has it. A room without the dialogue, or whose track is not playing, is set up all the same.
TEST_F(CavesRoomCode, TheGloomkinRoomSkipsToTheFightOnARetry) {
    struct Case {
        double skip;
        bool dialogue, music_playing;
    };
    const Case cases[] = {
        {0, true, true}, {2, true, true}, {1.0001, true, true}, {1, true, true}, {1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skipPhase " << c.skip << " dialogue " << c.dialogue
                                        << " music playing " << c.music_playing);
        const int room = load_room_file("Caves3_5");
        ASSERT_GE(room, 0);
        if (!c.dialogue) {
            auto& list = rooms[room].instances;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [](const PlacedInstance& p) { return p.kind == "oCS_Text"; }),
                       list.end());
        }
        enter(room); // a first entry starts the game, which sets every global
        global.skipPhase = c.skip;
        enter(room);
        for (oBossStats* bar : with<oBossStats>())
            bar->hp = 1; // an attempt gone far
        if (!c.music_playing) audio_stop_all();
        enter(room);
        const bool retry = c.skip == 1;
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(game()->music[0], retry ? mus_gloomkin_fight : mus_caves3_3);
        EXPECT_EQ(audio_is_playing(mus_gloomkin_fight), retry);
        EXPECT_EQ(audio_is_playing(mus_caves3_3), !retry);
        EXPECT_EQ(instance_number<oCS_Text>(), !retry && c.dialogue ? 1 : 0);
        EXPECT_EQ(instance_number<oGloomkin3>(), retry ? 1 : 0);
        if (oGloomkin3* boss = first<oGloomkin3>()) {
            EXPECT_FLOAT_EQ(boss->xstart, 271);
            EXPECT_FLOAT_EQ(boss->ystart, 131);
        }
        EXPECT_EQ(instance_number<oBossStats>(), retry ? 1 : 0);
        if (oBossStats* bar = first<oBossStats>()) {
            EXPECT_GT(bar->hpmax, 0);
            EXPECT_DOUBLE_EQ(bar->hp, bar->hpmax);
        }
        EXPECT_DOUBLE_EQ(global.skipPhase, c.skip);
    }
}

} // namespace
} // namespace kv
