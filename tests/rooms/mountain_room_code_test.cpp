// The room creation code of the Mountain rooms, run as the rooms are entered from their files.
#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/gloomkin/gloomkin_bosses.h"
#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "engine/sound/audio.h"
#include "game/game_world.h"
#include "ids/sounds.h"
#include "rooms/room_code.h"
#include "story/dialogue.h"

namespace kv {
namespace {

using MountainRoomCode = test::RoomCodeTest;

// Each entry reveals the room's achievement; one shown or earned stays as it was, and no other
// achievement moves.
TEST_F(MountainRoomCode, EntriesRevealTheirAchievement) {
    struct Case {
        const char* room;
        int achi;
        double before, after;
    };
    const Case cases[] = {
        {"Mountain1_1", 2, 0, 1},  {"Mountain1_1", 2, 1, 1},  {"Mountain1_1", 2, 2, 2},
        {"Mountain3_1", 25, 0, 1}, {"Mountain3_1", 25, 2, 2},
    };
    for (const Case& c : cases)
        expect_entry_leaves(c.room, c.achi, c.before, c.after);
}

// Entered again for the fight, the Gloomkin's room goes straight to it: the fight's track, no
// dialogue, one Gloomkin at the retry point, `skipPhase` left at 1, whatever the boss values.
// Entered the first time, the room keeps its own track and the dialogue. A room without the
// dialogue, or whose track is not playing, still gets the fight's track and the boss.
TEST_F(MountainRoomCode, TheGloomkinRoomSkipsToTheFightOnARetry) {
    struct Case {
        double skip, difficulty;
        bool dialogue, music_playing;
    };
    const Case cases[] = {
        {0, 0, true, true},
        {1, 0, true, true},
        {1, 1, true, true},
        {1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skipPhase " << c.skip << " dialogue " << c.dialogue
                                        << " music playing " << c.music_playing);
        const int room = load_room_file("Mountain4_3");
        ASSERT_GE(room, 0);
        if (!c.dialogue) {
            auto& list = rooms[room].instances;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [](const PlacedInstance& p) { return p.kind == "oCS_Text"; }),
                       list.end());
        }
        enter(room);
        if (!c.music_playing) audio_stop_all();
        global.skipPhase = c.skip;
        global.bossdifficulty = c.difficulty;
        enter(room);
        const bool retry = real_eq(c.skip, 1);
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(game()->music[0], retry ? mus_gloomkin_fight : mus_mountain3_4);
        EXPECT_EQ(audio_is_playing(mus_gloomkin_fight), retry);
        EXPECT_EQ(instance_number<oCS_Text>(), !retry && c.dialogue ? 1 : 0);
        EXPECT_EQ(instance_number<oGloomkin2>(), retry ? 1 : 0);
        if (oGloomkin2* boss = first<oGloomkin2>()) {
            EXPECT_FLOAT_EQ(boss->xstart, 288);
            EXPECT_FLOAT_EQ(boss->ystart, 131);
        }
        EXPECT_DOUBLE_EQ(global.skipPhase, c.skip);
    }
}

} // namespace
} // namespace kv
