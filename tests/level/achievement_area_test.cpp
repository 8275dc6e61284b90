/*
 * Places achievement areas on the hero and checks what touching one earns. One case holds the hero
 * inside a valid area, then adds a second area for the same number; the other uses a number
 * outside the table and compares the whole table before and after.
 */
#include "core/globals.h"
#include "engine/core/log.h"
#include "level/cages/achievement_area.h"
#include "level/devices_fixture.h"
#include "save/achi_got.h"

namespace kv::test {
namespace {

class AchievementAreaTest : public DevicesTest {};

TEST_F(AchievementAreaTest, AnAreaEarnsItsAchievementOnceWhileTheHeroStaysInIt) {
    floor_with_hero(100, {placed_with("oAchiArea", 80, 80, {{"whichAchi", Value(22.0)}})});
    steps(30);
    EXPECT_EQ(first<oAchiArea>()->touched, 1);
    EXPECT_EQ(global.achievement[22], 2);
    EXPECT_EQ(instance_number<oAchiGot>(), 1);
    // A fresh area for an achievement already earned shows no second notice.
    make<oAchiArea>(80, 80)->whichAchi = 22;
    steps(1);
    EXPECT_EQ(instance_number<oAchiGot>(), 1);
}

TEST_F(AchievementAreaTest, AnAreaWithANumberOutsideTheTableEarnsNothing) {
    floor_with_hero(100);
    const std::array<double, kAchievementCount> before = global.achievement;
    make<oAchiArea>(80, 80)->whichAchi = 38;
    steps(5);
    EXPECT_EQ(first<oAchiArea>()->touched, 1);
    EXPECT_EQ(global.achievement, before);
    EXPECT_EQ(instance_number<oAchiGot>(), 0);
    // Five steps of contact must leave one matching log line, so the bad number is reported once
    // and not once a step.
    int lines = 0;
    for (const std::string& l : debug_log_lines())
        lines += l.find("unlock_achievement") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

} // namespace
} // namespace kv::test
