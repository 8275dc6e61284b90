// The villain's lair won from a new game by its walkthrough: his defeat completes level 27,
// records the level's time and, in a game not yet completed, starts the chaos event; then the
// game goes to the world map.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "game/game_world.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

struct LairEnd {
    const char* name;
    double gamecompleted, chaos_before, chaos_after;
};

void PrintTo(const LairEnd& c, std::ostream* os) {
    *os << c.name;
}

class CakeLairWon : public test::LevelRoomsTest, public testing::WithParamInterface<LairEnd> {};

TEST_P(CakeLairWon, TheVillainsDefeatCompletesTheLevelAndStartsTheChaosEventOnce) {
    const LairEnd& c = GetParam();
    connect_walkthroughs();
    w().rng.seed_with(1);
    start(load_room_file("Cake4_5"));
    global.gamecompleted = c.gamecompleted;
    global.chaosevent = c.chaos_before;
    play_walkthroughs({"Cake4_5"}, 3 /* the world map */);
    EXPECT_EQ(global.levelcompleted[27], 1);
    EXPECT_GT(global.levelTime[27], 0) << "the level's time was not recorded";
    EXPECT_EQ(global.chaosevent, c.chaos_after);
}

INSTANTIATE_TEST_SUITE_P(Games, CakeLairWon,
                         testing::Values(LairEnd{"FirstTime", 0, 0, 1},       // the event begins
                                         LairEnd{"GameCompleted", 1, 0, 0},   // not started again
                                         LairEnd{"EventFurtherOn", 0, 2, 2}), // left as it is
                         [](const testing::TestParamInfo<LairEnd>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace kv
