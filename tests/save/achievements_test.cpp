// achievements.txt at game start: missing, valid, damaged, or short of a key.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/core/ds_map.h"
#include "game/game_world.h"
#include "ids/achievements.h"
#include "ids/rooms.h"
#include "save/achievements.h"
#include "save_fixture.h"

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
    std::vector<double> states() const {
        return {global.achievement.begin(), global.achievement.end()};
    }
    std::vector<double> defaults() const {
        std::vector<double> d(kAchievementCount, 0);
        for (int i : {17, 18, 19, 20, 33, 37})
            d[i] = 1;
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
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "File achievements.txt couldn't be located and loaded."),
              lines.end());
}

TEST_F(AchievementsFileTest, StoredStatesReplaceTheDefaults) {
    write_states([](int i) { return i % 3; });
    start(rooms::Startup);
    for (int i = 0; i < kAchievementCount; ++i)
        EXPECT_DOUBLE_EQ(global.achievement[i], i % 3) << i;
}

// The states as the game writes them: achi0 to achi37 in order. Before the entries, 16 digits
// of header and count; entries 0 to 9 take 50 digits each, the others 52.
std::string states_text(const std::vector<double>& states) {
    int map = ds_map_create();
    for (int i = 0; i < kAchievementCount; ++i)
        ds_map_add(map, "achi" + std::to_string(i), states[i]);
    const std::string text = ds_map_write(map);
    ds_map_destroy(map);
    return text;
}
// Every achievement earned.
std::string all_earned() {
    return states_text(std::vector<double>(kAchievementCount, 2));
}
constexpr size_t entry_start(int i) {
    return 16 + 50 * static_cast<size_t>(std::min(i, 10)) +
           52 * static_cast<size_t>(std::max(i - 10, 0));
}

TEST_F(AchievementsFileTest, ADamagedFileKeepsEveryStateThatCanBeRead) {
    const std::string all = all_earned();
    ASSERT_EQ(all.size(), entry_start(kAchievementCount));
    std::string bad_digit = all;
    bad_digit[entry_start(30) + 3] = 'x';
    std::string bad_value = all;
    bad_value[entry_start(8) + 40] = 'Z'; // inside the value of entry 8, after its key
    std::string small_digits = "93010000" + all.substr(8);
    for (char& c : small_digits)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<int> from_13, every;
    for (int i = 0; i < kAchievementCount; ++i)
        (i >= 13 ? from_13 : every).push_back(i);
    every.insert(every.end(), from_13.begin(), from_13.end());
    const struct {
        const char* what;
        std::string text;
        std::vector<int>
            lost; // the achievements that keep their defaults; the others come from the file
    } cases[] = {
        {"cut inside entry 13", all.substr(0, entry_start(13) + 20), from_13},
        {"cut after entry 36", all.substr(0, entry_start(37)), {37}},
        {"a line end inside entry 5",
         all.substr(0, entry_start(5) + 8) + "\r\n" + all.substr(entry_start(5) + 8),
         {5}},
        {"not a digit in entry 30", bad_digit, {30}},
        {"not a digit in the value of entry 8", bad_value, {8}},
        {"a wrong header, in small digits", small_digits, {}},
        {"entry 20 cut out", all.substr(0, entry_start(20)) + all.substr(entry_start(21)), {20}},
        {"a byte after the last entry", all + "00", {}},
        {"not a map", "92010000ZZ not a map", every},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(write_whole_file(file_path("achievements.txt"), c.text));
        debug_log_clear();
        restart_game();
        std::vector<double> expected(kAchievementCount, 2);
        for (int i : c.lost)
            expected[i] = defaults()[i];
        EXPECT_EQ(states(), expected);
        const auto lines = debug_log_lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) {
                                    return l.find("achievements.txt") != std::string::npos;
                                }),
                  1);
        EXPECT_TRUE(logged("File achievements.txt is damaged (")) << testing::PrintToString(lines);
    }
}

TEST_F(AchievementsFileTest, EarnedStatesSurviveDamageAndTheNextUnlock) {
    // Entry 3 damaged, the tail cut inside entry 6: what stands around the damage is read.
    std::string damaged = all_earned().substr(0, entry_start(6) + 30);
    damaged[entry_start(3) + 20] = '-';
    ASSERT_TRUE(write_whole_file(file_path("achievements.txt"), damaged));
    start(rooms::Startup);
    debug_log_clear();
    unlock_achievement(21);

    // The damaged file is kept as it was; the new one holds what was read and the new one.
    EXPECT_EQ(test::read_bytes(file_path("achievements.txt.damaged")), damaged);
    EXPECT_TRUE(logged(
        "achievements.txt is damaged (character " + std::to_string(entry_start(3) + 21) +
        " is not a hexadecimal digit); it is kept as " + file_path("achievements.txt.damaged")));
    int map = ds_map_create();
    ASSERT_TRUE(ds_map_read(map, test::read_bytes(file_path("achievements.txt"))));
    std::vector<double> expected = defaults();
    for (int i : {0, 1, 2, 4, 5, 21})
        expected[i] = 2;
    for (int i = 0; i < kAchievementCount; ++i)
        EXPECT_EQ(ds_map_find_value(map, "achi" + std::to_string(i)), Value(expected[i])) << i;
    ds_map_destroy(map);

    // Once whole, the file is simply rewritten.
    unlock_achievement(22);
    std::error_code ec;
    int copies = 0;
    for (const auto& e : std::filesystem::directory_iterator(file_path(""), ec))
        copies += e.path().filename().string().rfind("achievements.txt.damaged", 0) == 0;
    EXPECT_EQ(copies, 1);
}

TEST_F(AchievementsFileTest, MissingKeyKeepsThatDefault) {
    write_states([](int) { return 2; }, 18);
    start(rooms::Startup);
    EXPECT_DOUBLE_EQ(global.achievement[18], 1);
    EXPECT_DOUBLE_EQ(global.achievement[17], 2);
    EXPECT_TRUE(logged("achi18"));
}

// A file that reads whole but holds what the game cannot carry over, entry n damaged (the first,
// one inside, the last): its key in place into one the game does not know (achj3) or into
// another's (achi2 for achi3, then given twice), or its state by one bit (2.0000000000000004).
// Entry n keeps its default, as does a key given twice, and the log names the fault; the next
// write keeps the file aside first, so that what the entry held is not lost.
TEST_F(AchievementsFileTest, AnEntryDamagedInPlaceKeepsTheFileAsideBeforeTheNextWrite) {
    const std::string whole = all_earned();
    auto changed = [&whole](size_t at, const std::string& digits) {
        return whole.substr(0, at) + digits + whole.substr(at + digits.size());
    };
    start(rooms::Startup);
    for (int n : {0, 3, achis::UltimateCompletionist}) {
        const std::string name = "achi" + std::to_string(n);
        const int other = n == 0 ? 1 : n - 1;
        const std::string other_name = "achi" + std::to_string(other);
        // The entry as the game writes it: its key's hexadecimal digits, then its value's kind
        // and 8 bytes, the lowest first.
        const size_t key = entry_start(n) + 16, state = key + 2 * name.size() + 8;
        ASSERT_EQ(whole.substr(key, 8), "61636869") << n; // "achi"
        const struct {
            const char* what;
            std::string text;
            std::string fault;
            bool twice; // the other key keeps its default too
        } cases[] = {
            {"a key the game does not know", changed(key + 6, "6A"),
             "keys the game does not know: achj" + std::to_string(n), false},
            // The other key differs from this one in its last character only.
            {"another's key", changed(key + 2 * name.size() - 2, "3" + std::to_string(other % 10)),
             "keys given more than once, of which no copy is read: " + other_name +
                 ", while it lacks " + name,
             true},
            {"a state one bit from 2", changed(state, "01"),
             "states other than 0, 1 or 2 under " + name, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(name + ": " + c.what);
            std::filesystem::remove(file_path("achievements.txt.damaged"));
            ASSERT_TRUE(write_whole_file(file_path("achievements.txt"), c.text));
            debug_log_clear();
            restart_game();
            std::vector<double> expected(kAchievementCount, 2);
            expected[n] = defaults()[n];
            if (c.twice) expected[other] = defaults()[other];
            EXPECT_EQ(states(), expected);
            const std::string kept = !c.twice    ? name
                                     : other < n ? other_name + ", " + name
                                                 : name + ", " + other_name;
            EXPECT_TRUE(logged("File achievements.txt has no state 0, 1 or 2 for " + kept +
                               ", which keep their defaults; it holds " + c.fault +
                               "; it is kept aside"))
                << testing::PrintToString(debug_log_lines());
            debug_log_clear();
            unlock_achievement(n);
            EXPECT_EQ(test::read_bytes(file_path("achievements.txt.damaged")), c.text);
            EXPECT_TRUE(logged("achievements.txt is damaged (it holds " + c.fault + ")"));
            expected[n] = 2;
            EXPECT_EQ(test::read_bytes(file_path("achievements.txt")), states_text(expected));
        }
    }
}

// The game writes the file as one line without a line end. A line end closing it is harmless;
// anything more after it is damage: the states that read there are taken too, and the file is
// kept aside byte for byte before the next write.
TEST_F(AchievementsFileTest, TextAfterTheFirstLineIsReadAndKeptAsideBeforeTheNextWrite) {
    // Every state but the last on the first line, the last on the second.
    int first = ds_map_create(), second = ds_map_create();
    for (int i = 0; i < kAchievementCount; ++i)
        ds_map_add(i == achis::UltimateCompletionist ? second : first, "achi" + std::to_string(i),
                   2.0);
    const std::string two_lines = ds_map_write(first) + "\n" + ds_map_write(second);
    ds_map_destroy(first);
    ds_map_destroy(second);
    const struct {
        const char* what;
        std::string text;
        bool kept;
    } cases[] = {
        {"a line end closing the line", all_earned() + "\r\n", false},
        {"the last state after a line end", two_lines, true},
    };
    start(rooms::Startup);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file_path("achievements.txt.damaged"));
        ASSERT_TRUE(write_whole_file(file_path("achievements.txt"), c.text));
        debug_log_clear();
        restart_game();
        EXPECT_EQ(states(), std::vector<double>(kAchievementCount, 2));
        const auto lines = debug_log_lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) {
                                    return l.find("achievements.txt") != std::string::npos;
                                }),
                  c.kept ? 1 : 0);
        EXPECT_EQ(logged("File achievements.txt holds text after its first line; it is kept aside"),
                  c.kept);
        save_achis(kAchievementsFile);
        EXPECT_EQ(test::read_bytes(file_path("achievements.txt.damaged")), c.kept ? c.text : "");
        EXPECT_EQ(test::read_bytes(file_path("achievements.txt")), all_earned());
    }
}

TEST_F(AchievementsFileTest, OnlyStates0To2AreTaken) {
    const struct {
        const char* what;
        Value stored;
    } bad[] = {{"NaN", std::nan("")}, {"infinity", HUGE_VAL}, {"-1", -1.0},     {"7", 7.0},
               {"1e300", 1e300},      {"0.5", 0.5},           {"a string", "2"}};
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
                                [](const std::string& l) {
                                    return l.find("achievements.txt") != std::string::npos;
                                }),
                  1);
        EXPECT_TRUE(logged("achi3, achi20"));
    }
}

} // namespace
} // namespace kv
