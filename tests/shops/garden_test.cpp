// The fairy's garden: the cage count against the next threshold, the fairy's rows, one upgrade a
// visit, achievement 18 at the fourth, and the iris after the dialogue with and without one.
#include "common/step_until.h"
#include "cutscenes/cutscene_fixture.h"
#include "cutscenes/fennora.h"
#include "ids/sprites.h"
#include "shops/shop_fixture.h"
#include "shops/shop_screens.h"

namespace kv::test {
namespace {

constexpr int kGarden = 131;

class GardenTest : public ShopTest {
  protected:
    // The garden as its room lays it out: the dialogue box (with its placeholder row, on the
    // hero) before the controller, and the fairy; `cages` open cages and `given` upgrades.
    oFennorashop& garden(int cages, double given) {
        shop_room({});
        global.fennoraupgrade = given;
        for (int n = 0; n < cages; ++n)
            global.cage[static_cast<size_t>(n / 6)][static_cast<size_t>(n % 6)] = 1;
        rooms[kGarden] = tile_room(kGarden, rows(),
                                   {placed("oPlayer", kHeroX, kFloorY),
                                    box_at(kHeroX - 16, kFloorY - 16, {{"FENNORA", "..."}}, 14),
                                    placed("oFennorashop", 0, 0), placed("oCS_Fennora", 240, 150)});
        enter(kGarden);
        for (auto* i : with<oTransitionOut>())
            i->instance_destroy();
        return *first<oFennorashop>();
    }
    static std::vector<std::string> rows() {
        std::vector<std::string> r(13, "#" + std::string(18, '.') + "#");
        r.insert(r.end(), 2, std::string(20, '#'));
        return r;
    }
    static std::vector<std::string> lines() {
        std::vector<std::string> out;
        const oCS_Text& box = *first<oCS_Text>();
        for (double r = 0; r < box.rows(); ++r)
            out.push_back(box.row(r, 1));
        return out;
    }
    // Presses through the dialogue; the step count once the box is gone.
    void read_dialogue() {
        for (int i = 0; i < 60 && instance_number<oCS_Text>() > 0; ++i) {
            tap(vk_space);
            if (instance_number<oCS_Text>() > 0) steps(4);
        }
        ASSERT_EQ(instance_number<oCS_Text>(), 0);
    }
};

TEST_F(GardenTest, TheCountAgainstTheNextThresholdChoosesTheRows) {
    struct Case {
        int cages;
        double given;
        double increase;
        size_t rows;
        const char* first_words;
    };
    const Case cases[] = {
        {9, 0, 0, 3, "YOUR QUEST HAS ONLY JUST BEGUN"},
        {10, 0, 1, 1, "IT LOOKS LIKE YOU HAVE BROKEN OPEN 10 CAGES"},
        {168, 0, 1, 1, "IT LOOKS LIKE YOU HAVE BROKEN OPEN 10 CAGES"},
        {119, 2, 0, 3, "YOU'RE DOING AMAZING!"},
        {168, 3, 1, 1, "SUPERB!"},
        {168, 4, 0, 3, "YOU'VE DONE IT, KAVLIN."},
        {168, 5, 0, 1, "..."}, // no rows for such a value: the placeholder stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cages) + " cages, " + std::to_string(c.given) + " given");
        fresh();
        oFennorashop& g = garden(c.cages, c.given);
        EXPECT_DOUBLE_EQ(g.cagesum, c.cages);
        EXPECT_DOUBLE_EQ(g.increase, c.increase);
        const auto l = lines();
        ASSERT_EQ(l.size(), c.rows);
        EXPECT_EQ(l[0].rfind(c.first_words, 0), 0u) << l[0];
        EXPECT_EQ(first<oCS_Text>()->row(0, 0), "FENNORA");
    }
}

TEST_F(GardenTest, WithoutAnUpgradeTheIrisStartsTheStepAfterTheDialogue) {
    garden(9, 0);
    read_dialogue();
    EXPECT_EQ(instance_number<oTransitionIn>(), 0);
    steps(1);
    ASSERT_EQ(instance_number<oTransitionIn>(), 1);
    EXPECT_DOUBLE_EQ(first<oTransitionIn>()->destination, 3);
    EXPECT_DOUBLE_EQ(global.healthMax, 3);
}

// One upgrade a visit: 168 cages give the four upgrades over four visits, the health kept, the
// achievement at the last, the hero in the victory pose and the iris 249 steps after (an alarm
// set by a lower alarm fires a step early).
TEST_F(GardenTest, EachVisitGivesOneUpgradeThenTheMapAfterTheSpell) {
    for (double given = 0; given < 4; ++given) {
        SCOPED_TRACE(given);
        fresh();
        garden(168, given);
        global.healthMax = 3 + given;
        global.healthCurrent = 2;
        read_dialogue();
        steps(1);
        EXPECT_EQ(first<oCS_Fennora>()->sprite_index, spr_fennora_magic1);
        const int spell = step_until(
            w(), [given] { return global.fennoraupgrade > given; }, 200);
        ASSERT_GT(spell, 0);
        EXPECT_DOUBLE_EQ(global.fennoraupgrade, given + 1);
        EXPECT_DOUBLE_EQ(global.healthMax, 4 + given);
        EXPECT_DOUBLE_EQ(global.healthCurrent, 2);
        EXPECT_EQ(global.achievement[18] == 2, given == 3);
        EXPECT_EQ(instance_number<oPlayer>(), 0);
        EXPECT_EQ(instance_number<oPlayerWin>(), 1);
        EXPECT_EQ(step_until(
                      w(), [] { return instance_number<oTransitionIn>() > 0; }, 300),
                  249);
    }
}

} // namespace
} // namespace kv::test
