// The room creation code of the Toys rooms, and the master door's dialogue, run as the rooms are
// entered from their files.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "game/game_world.h"
#include "rooms/room_code.h"
#include "story/dialogue.h"

namespace kv {
namespace {

class ToysRoomCode : public test::RoomCodeTest {
  protected:
    void SetUp() override {
        RoomCodeTest::SetUp();
        w().hooks.instance_code.set(run_instance_code);
    }
};

// Each entry reveals the room's achievement; one shown or earned stays as it was, and no other
// achievement moves.
TEST_F(ToysRoomCode, EntriesRevealTheirAchievement) {
    struct Case {
        const char* room;
        int achi;
        double before;
    };
    const Case cases[] = {
        {"Toys1_1", 5, 0},  {"Toys1_1", 5, 1},  {"Toys1_1", 5, 2},
        {"Toys2_1", 27, 0}, {"Toys2_1", 27, 1}, {"Toys2_1", 27, 2},
    };
    for (const Case& c : cases)
        expect_entry_leaves(c.room, c.achi, c.before, std::max(c.before, 1.0));
}

// The master door welcomes a hero holding the master key (1, within a hundred-thousandth) in two
// rows and turns any other away in three; both carry bonus 21.
TEST_F(ToysRoomCode, TheMasterDoorSpeaksByTheKey) {
    struct Case {
        double key;
        bool welcome;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{1.000001, true}, Case{2, false}}) {
        SCOPED_TRACE(testing::Message() << "masterkey " << c.key);
        const int room = load_room_file("Toys4_1");
        ASSERT_GE(room, 0);
        enter(room); // a first entry starts the game, which sets every global
        global.masterkey = c.key;
        enter(room);
        ASSERT_EQ(instance_number<oCS_Text>(), 1);
        const oCS_Text& text = *first<oCS_Text>();
        ASSERT_EQ(text.text.height_2d(), c.welcome ? 2u : 3u);
        for (size_t row = 0; row < text.text.height_2d(); ++row)
            EXPECT_EQ(text.text.at(row, 0), Value("MASTER DOOR")) << row;
        EXPECT_EQ(text.text.at(0, 1).str(), c.welcome
                                                ? "OH, YOU GOT THE KEY? COLOUR ME SURPRISED."
                                                : "HMM, YOU WISH TO GET PAST ME, LITTLE ONE? HA, "
                                                  "YOU DON'T HAVE WHAT IT TAKES!");
        EXPECT_EQ(text.text.at(c.welcome ? 1 : 2, 1).str(),
                  c.welcome ? "WELL, YOU HAVE PROVEN YOURSELF WORTHY. YOU SHALL PASS."
                            : "COME BACK ONCE YOU HAVE THE MASTER KEY...");
        EXPECT_DOUBLE_EQ(text.bonus, 21);
    }
}

} // namespace
} // namespace kv
