// achievements.txt at game start: missing, valid, damaged, or short of a key.
#include <cmath>

#include "engine/core/ds_map.h"
#include "game/game_world.h"
#include "core/rooms.h"
#include "save/achievements.h"

namespace kv {
namespace {

using test::GameWorldTest;

class AchievementsFileTest : public GameWorldTest {
protected:
    // A file in the game's form holding `state(i)` for the keys it is given.
    void write_states(std::function<double(int)> state, int skip = -1) {
        int map = ds_map_create();
        for (int i = 0; i < kAchievementCount; ++i)
            if (i != skip) ds_map_add(map, "achi" + std::to_string(i), state(i));
        ASSERT_TRUE(write_whole_file(file_path("achievements.txt"), ds_map_write(map)));
        ds_map_destroy(map);
    }
    std::vector<double> states() const { return {global.achievement.begin(), global.achievement.end()}; }
    std::vector<double> defaults() const {
        std::vector<double> d(kAchievementCount, 0);
        for (int i : {17, 18, 19, 20, 33, 37}) d[i] = 1;
        return d;
    }
    bool logged(const std::string& text) const {
        for (const auto& line : debug_log_lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(AchievementsFileTest, MissingFileKeepsTheDefaultsAndSaysSo) {
    start(rooms::Startup);
    EXPECT_EQ(states(), defaults());
    const auto lines = debug_log_lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "File achievements.txt couldn't be located and loaded."),
              lines.end());
}

TEST_F(AchievementsFileTest, StoredStatesReplaceTheDefaults) {
    write_states([](int i) { return i % 3; });
    start(rooms::Startup);
    for (int i = 0; i < kAchievementCount; ++i) EXPECT_DOUBLE_EQ(global.achievement[i], i % 3) << i;
}

TEST_F(AchievementsFileTest, DamagedFileKeepsTheDefaultsWithALogLine) {
    ASSERT_TRUE(write_whole_file(file_path("achievements.txt"), "92010000ZZ not a map"));
    start(rooms::Startup);
    EXPECT_EQ(states(), defaults());
    EXPECT_TRUE(logged("File achievements.txt holds no states"));
}

TEST_F(AchievementsFileTest, MissingKeyKeepsThatDefault) {
    write_states([](int) { return 2; }, 18);
    start(rooms::Startup);
    EXPECT_DOUBLE_EQ(global.achievement[18], 1);
    EXPECT_DOUBLE_EQ(global.achievement[17], 2);
    EXPECT_TRUE(logged("achi18"));
}

TEST_F(AchievementsFileTest, OnlyStates0To2AreTaken) {
    const struct {
        const char* what;
        Value stored;
    } bad[] = {{"NaN", std::nan("")},          {"infinity", HUGE_VAL}, {"-1", -1.0}, {"7", 7.0},
               {"1e300", 1e300},              {"0.5", 0.5},           {"a string", "2"}};
    start(rooms::Startup);
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        int map = ds_map_create();
        for (int i = 0; i < kAchievementCount; ++i)
            ds_map_add(map, "achi" + std::to_string(i), i == 3 || i == 20 ? b.stored : Value(2.0));
        ASSERT_TRUE(write_whole_file(file_path("achievements.txt"), ds_map_write(map)));
        ds_map_destroy(map);
        debug_log_clear();
        restart_game();
        EXPECT_DOUBLE_EQ(global.achievement[3], 0);
        EXPECT_DOUBLE_EQ(global.achievement[20], 1);
        EXPECT_DOUBLE_EQ(global.achievement[4], 2);
        const auto lines = debug_log_lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("achievements.txt") != std::string::npos; }),
                  1);
        EXPECT_TRUE(logged("achi3, achi20"));
    }
}

}  // namespace
}  // namespace kv
