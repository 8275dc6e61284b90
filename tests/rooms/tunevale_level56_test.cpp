// Tunevale's levels 5 and 6 as their room files lay them out: level 5, the time trial, played
// through by its rooms' walkthroughs, and the secret of Tunevale2_2, the impossible jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/input/input_script.h"
#include "engine/runner/room_loader.h"
#include "game/game_world.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

constexpr double kEarned = 2; // an achievement's state once earned
constexpr int kMap = 3;

class TunevaleLevels : public test::GameWorldTest {
  protected:
    // Replays the input of `script` counted from step `entry`, as the walkthrough tool's chain
    // plays a room from the step it was entered, in a game seeded as the tool seeds it.
    void replay_from(const InputScript& script, int entry) {
        script_ = script;
        entry_ = entry;
        w().hooks.poll_input.replace([this](uint64_t step) {
            script_.apply(static_cast<int>(step) - entry_, input());
            input_poll();
        });
    }

    static InputScript walkthrough(const std::string& room) {
        std::vector<std::string> errors;
        InputScript s = InputScript::load(
            std::string(KAVLIN_DATA_DIR) + "/../tests/walkthroughs/" + room + ".txt", errors);
        for (const std::string& e : errors)
            ADD_FAILURE() << e;
        return s;
    }

  private:
    InputScript script_;
    int entry_ = 0;
};

// The four rooms of level 5 played one after another by their walkthroughs: the level ends on the
// map, completed in well under its 180 seconds, which earns achievement 26 at the last exit.
TEST_F(TunevaleLevels, LevelFiveIsWonAgainstTheClock) {
    const std::vector<std::string> level = {"Tunevale2_1", "Tunevale2_2", "Tunevale2_3",
                                            "Tunevale2_4"};
    std::vector<int> numbers;
    for (const std::string& name : level)
        numbers.push_back(load_room_file(name));
    w().rng.seed_with(1);
    replay_from(walkthrough(level[0]), 0);
    start(numbers[0]);
    for (size_t i = 0; i < level.size(); ++i) {
        SCOPED_TRACE(level[i]);
        const int entry = static_cast<int>(w().step_count());
        if (i > 0) {
            input() = Input(); // each room is entered with no key held, as the chain enters it
            replay_from(walkthrough(level[i]), entry);
        }
        EXPECT_LT(global.achievement[26], kEarned) << "earned before the level's last exit";
        const int next = i + 1 < level.size() ? numbers[i + 1] : kMap;
        ASSERT_GT(test::step_until(
                      w(), [&] { return w().room() != numbers[i]; }, 4000),
                  0);
        ASSERT_EQ(w().room(), next);
    }
    EXPECT_EQ(global.levelcompleted[5], 1);
    EXPECT_LT(global.levelTimer / 60, 180);
    EXPECT_EQ(global.achievement[26], kEarned);
}

// From the terrace of Tunevale2_2 the hero runs left and jumps as the trumpet on its block blows:
// the gust carries his hover thirty cells across to the secret ledge, whose area earns
// achievement 22. Without the trumpet the same jump falls short of it.
class ImpossibleJump : public TunevaleLevels {
  protected:
    double achievement_after_jump(bool with_trumpet) {
        std::vector<std::string> errors;
        const InputScript jump = InputScript::parse(
            "1 down left\n1 down c\n12 down z\n30 up z\n32 down z\n200 up z\n200 up left\n", "jump",
            errors);
        EXPECT_TRUE(errors.empty());
        const int room = load_room_file("Tunevale2_2");
        std::vector<PlacedInstance>& placed = rooms[room].instances;
        for (PlacedInstance& p : placed)
            if (p.kind == "oPlayer") {
                p.x = 1760; // on the terrace, in the blow's reach
                p.y = 207;
            }
        if (!with_trumpet) // the one trumpet standing at y 159, on the terrace's block
            placed.erase(std::remove_if(placed.begin(), placed.end(),
                                        [](const PlacedInstance& p) {
                                            return p.kind == "oTrumpet" && p.y == 159;
                                        }),
                         placed.end());
        w().rng.seed_with(1);
        replay_from(jump, 0);
        start(room);
        steps_undrawn(200);
        return global.achievement[22];
    }
};

TEST_F(ImpossibleJump, TheTrumpetsBlowCarriesTheHeroToTheSecretLedge) {
    EXPECT_EQ(achievement_after_jump(true), kEarned);
}

TEST_F(ImpossibleJump, WithoutTheTrumpetTheJumpFallsShort) {
    EXPECT_LT(achievement_after_jump(false), kEarned); // shown by the room's entry, not earned
}

} // namespace
} // namespace kv
