// The room creation code of the Jungle rooms, run as the rooms are entered from their files.
#include <gtest/gtest.h>

#include "bosses/gloomkin/gloomkin_bosses.h"
#include "core/globals.h"
#include "cutscenes/fennora.h"
#include "engine/runner/room_loader.h"
#include "engine/sound/audio.h"
#include "game/game_world.h"
#include "ids/sprites.h"
#include "items/health_powerups.h"
#include "rooms/room_code.h"
#include "story/dialogue.h"

namespace kv {
namespace {

using JungleRoomCode = test::RoomCodeTest;

// Each entry reveals the room's achievement; one already earned stays earned.
TEST_F(JungleRoomCode, EntriesRevealTheirAchievement) {
    struct Case {
        const char* room;
        int achi;
        double before, after;
    };
    const Case cases[] = {
        {"Jungle1_1", 0, 0, 1},  {"Jungle1_1", 0, 1, 1},  {"Jungle1_1", 0, 2, 2},
        {"Jungle4_1", 24, 0, 1}, {"Jungle4_1", 24, 2, 2},
    };
    for (const Case& c : cases)
        expect_entry_leaves(c.room, c.achi, c.before, c.after);
}

// Entered again for the fight, the boss room goes straight to it: the fight's track, no
// dialogue, the fairy flying off (or, unless the harder boss values are chosen, gone with a big
// power in her place) and the Gloomkin at its post. Entered the first time, the room keeps its
// own track and the dialogue plays.
TEST_F(JungleRoomCode, TheGloomkinRoomSkipsToTheFightOnARetry) {
    struct Case {
        double skip, difficulty;
        int track;
        bool retry;
    };
    for (const Case c : {Case{1, 1, 264, true}, Case{1, 0, 264, true}, Case{0, 0, 272, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "skipPhase " << c.skip << " bossdifficulty " << c.difficulty);
        const int room = load_room_file("Jungle1_4"); // the room holds the fairy
        enter(room);
        global.skipPhase = c.skip;
        global.bossdifficulty = c.difficulty;
        enter(room);
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(game()->music[0], c.track);
        EXPECT_TRUE(audio_is_playing(c.track));
        EXPECT_FALSE(audio_is_playing(c.track == 264 ? 272 : 264));
        EXPECT_EQ(instance_number<oCS_Text>(), c.retry ? 0 : 1);
        EXPECT_EQ(instance_number<oGloomkin1>(), c.retry ? 1 : 0);
        const bool harder = real_eq(c.difficulty, 1);
        EXPECT_EQ(instance_number<oBigpower>(), c.retry && !harder ? 1 : 0);
        EXPECT_EQ(instance_number<oCS_Fennora>(), c.retry && !harder ? 0 : 1);
        if (c.retry) {
            if (oGloomkin1* boss = first<oGloomkin1>()) {
                EXPECT_FLOAT_EQ(boss->xstart, 162);
                EXPECT_FLOAT_EQ(boss->ystart, 134);
            }
            if (oBigpower* power = first<oBigpower>()) {
                EXPECT_FLOAT_EQ(power->xstart, 272);
                EXPECT_FLOAT_EQ(power->ystart, 192);
            }
            if (harder) {
                oCS_Fennora* f = first<oCS_Fennora>();
                ASSERT_NE(f, nullptr);
                EXPECT_EQ(f->sprite_index, spr_fennora_idle);
                EXPECT_FLOAT_EQ(f->vspeed, -1);
            }
        }
    }
}

} // namespace
} // namespace kv
