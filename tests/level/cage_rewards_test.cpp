// What cages hand out: the cage medallion's count and place, special tings, freed Glimmets and
// the medallion piece.
#include <gtest/gtest.h>

#include <cmath>

#include "bonus/level_timer.h"
#include "bosses/boss_stats.h"
#include "core/globals.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "ids/sprites.h"
#include "items/present_medallion.h"
#include "items/tings.h"
#include "level/cages/cage.h"
#include "level/cages/cage_rewards.h"
#include "level_fixture.h"

namespace kv {
namespace {

using namespace test;

class RewardTest : public LevelTest {
  protected:
    // Draw recording outlives a single call, so it is switched off before the base teardown
    // whatever state a test left it in.
    void TearDown() override {
        draw_record_enable(false);
        LevelTest::TearDown();
    }
    // Where the medallion draws itself now: sprite, frame, x, y.
    std::vector<double> medallion_drawn(oCageMedallion& m) {
        // Clearing first makes the result come from this one draw. Only the first draw_sprite call
        // is returned, and if there is none the empty vector cannot match the four expected
        // numbers.
        draw_record_clear();
        draw_record_enable(true);
        m.draw();
        draw_record_enable(false);
        for (const DrawCall& c : draw_record())
            if (c.function == "draw_sprite") return {c.args[0], c.args[1], c.args[2], c.args[3]};
        return {};
    }
};

TEST_F(RewardTest, TheMedallionCountsTheLevelsOpenCagesInTheCorner) {
    quiet_level();
    global.cage[3][0] = 1;
    global.cage[3][5] = 1;
    global.cage[4][1] = 1; // another level's
    global.cage[3][2] = 1; // as a breaking cage has just written it
    auto* m = make<oCageMedallion>(0, 0);
    m->level = 3;
    steps(1);
    // Cages 0, 2 and 5 of level 3 are open, which makes 3; the open cage in level 4 must not raise
    // the sum.
    EXPECT_EQ(m->summa, 3);
    const double vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    const double right = vx + camera_get_view_width(view_camera0) - 25;
    const double bottom = vy + camera_get_view_height(view_camera0) - 25;
    EXPECT_EQ(medallion_drawn(*m),
              (std::vector<double>{1074, std::floor(m->image_index), right, bottom}));
    while (m->sprite_index == spr_fx_burst)
        steps(1); // the opening sparkle ends
    EXPECT_EQ(medallion_drawn(*m), (std::vector<double>{1175, 3, right, bottom}));
    // With a level timer in the room the medallion moves up by 32 pixels and keeps its x.
    make<oLevelTimer>(0, 0);
    EXPECT_EQ(medallion_drawn(*m), (std::vector<double>{1175, 3, right, bottom - 32}));
}

TEST_F(RewardTest, TwoMedallionsEachKeepTheirOwnCountAndTime) {
    quiet_level();
    auto* first_one = make<oCageMedallion>(0, 0);
    first_one->level = 0;
    global.cage[0][0] = 1;
    steps(50);
    // Opened while the first medallion is already showing: that one must stay at 1, and the one
    // made next must start with 2.
    global.cage[0][1] = 1;
    auto* second = make<oCageMedallion>(0, 0);
    second->level = 0;
    steps(1);
    EXPECT_EQ(first_one->summa, 1);
    EXPECT_EQ(second->summa, 2);
    const int a = first_one->id, b = second->id;
    // Here the first medallion has run 50 + 1 + 200 = 251 steps and the second 201. The 60 steps
    // further down bring the second to 261, so each ends by its own age and not together with the
    // other.
    steps(200); // the first one's closing sparkle is over, the second's is not yet
    EXPECT_FALSE(instance_exists(a));
    EXPECT_TRUE(instance_exists(b));
    steps(60);
    EXPECT_FALSE(instance_exists(b));
}

TEST_F(RewardTest, ASpecialTingDriftsUntilItsDelayThenHomesAndIsCounted) {
    oPlayer& hero = level(kFlat, 200, kFloorY);
    global.tings = 0;
    // The third argument becomes the starting vspeed. It loses 0.01 a step, so 2 turns into 1.99
    // after one step and 1.97 after three. The last argument is the delay of 40 steps before the
    // ting can be collected.
    moving_ting(200, kFloorY - 20, 2, 0, 40); // on the hero from the start
    auto* t = first<oTing_special>();
    const int id = t->id;
    std::vector<double> fall;
    for (int i = 0; i < 3; ++i) {
        steps(1);
        fall.push_back(t->vspeed);
    }
    EXPECT_NEAR(fall[0], 1.99, 1e-6);
    EXPECT_NEAR(fall[2], 1.97, 1e-6);
    // These make 39 steps in all, one short of the delay; the single step after the checks is the
    // 40th and sets canCollect.
    steps(36);
    EXPECT_TRUE(instance_exists(id)); // touching the hero, but not collectable yet
    EXPECT_EQ(global.tings, 0);
    steps(1);
    EXPECT_EQ(t->canCollect, 1);
    // The limit of 60 steps lets a ting that never reaches the hero fail the checks below instead
    // of looping forever.
    for (int i = 0; i < 60 && instance_exists(id); ++i)
        steps(1);
    EXPECT_FALSE(instance_exists(id));
    EXPECT_EQ(global.tings, 1);
    EXPECT_EQ(instance_number(kind_of<oEffect_ting>()), 10);
    (void)hero;
}

TEST_F(RewardTest, WithoutAHeroTheTingsHomeOnTheVictoryPose) {
    oPlayer& hero = level(kFlat, 200, kFloorY);
    // The pose is made at the hero's position before the hero is destroyed, which leaves it as the
    // one target for the tings.
    make<oPlayerWin>(hero.x, hero.y);
    hero.instance_destroy();
    global.tings = 0;
    moving_ting(300, 60, 0, 0, 1);
    for (int i = 0; i < 80 && instance_exists<oTing_special>(); ++i)
        steps(1);
    EXPECT_FALSE(instance_exists<oTing_special>());
    EXPECT_EQ(global.tings, 1);
}

TEST_F(RewardTest, TheTingThatReachesFiveThousandEarnsTheAchievement) {
    level(kFlat, 200, kFloorY);
    // Two tings are needed from here: the first stops at 4999, which must not earn anything yet,
    // and the second reaches 5000 exactly.
    global.tings = 4998;
    moving_ting(200, kFloorY - 20, 0, 0, 1);
    steps(3);
    EXPECT_EQ(global.tings, 4999);
    EXPECT_NE(global.achievement[17], 2);
    moving_ting(200, kFloorY - 20, 0, 0, 1);
    steps(3);
    EXPECT_EQ(global.tings, 5000);
    EXPECT_EQ(global.achievement[17], 2);
}

TEST_F(RewardTest, TingsShownAsPimsLookLikeOne) {
    quiet_level();
    global.cheat[kCheatPims] = 1;
    moving_ting(100, 100, 0, 0, 10);
    EXPECT_EQ(first<oTing_special>()->sprite_index, spr_tings_pim);
    global.cheat[kCheatPims] = 0;
    moving_ting(100, 100, 0, 0, 10);
    // The first ting still exists, so newest picks the one made after the cheat was cleared. It
    // must have the sprite its kind is registered with.
    EXPECT_EQ(newest<oTing_special>()->sprite_index,
              KindRegistry::get().find("oTing_special")->props.sprite);
}

TEST_F(RewardTest, AGlimmetHopsFallsThenFliesOffAndLeavesTheRoom) {
    quiet_level();
    auto* g = make<oGlimmet>(200, 100);
    // Negative vspeed is upward, so the Glimmet starts with a hop. Its alarm differs from one
    // Glimmet to another, hence a range of 80 to 100 and not one value.
    EXPECT_LT(g->vspeed, -3);
    EXPECT_GE(g->alarm[0], 80);
    EXPECT_LE(g->alarm[0], 100);
    const int id = g->id;
    int flight = 0;
    for (int i = 0; i < 200 && instance_exists(id); ++i) {
        steps(1);
        // The step just run may have removed the Glimmet, so g must not be read before this check.
        if (!instance_exists(id)) break;
        // The step reads the speed before the step's motion: test clear of the turning point.
        if (g->sprite_index == spr_glimmet && std::abs(g->vspeed) > 0.2) {
            EXPECT_EQ(g->image_index, g->vspeed > 0 ? 1 : 0);
        }
        if (g->sprite_index == spr_glimmet_fly) ++flight;
    }
    EXPECT_FALSE(instance_exists(id));
    // Leaving the room is not enough: at least one step must have shown the flying sprite before
    // the Glimmet went.
    EXPECT_GT(flight, 0);
}

TEST_F(RewardTest, AMedallionPieceGrowsThenShrinksAway) {
    quiet_level();
    auto* p = make<oMedallionpiece>(200, 100);
    steps(120);
    // 119 steps of growth; in the 120th its alarm turns it and the shrinking begins.
    EXPECT_NEAR(p->image_xscale, 1 + 1.19 - 0.1, 1e-4);
    EXPECT_EQ(p->up, 0);
    // The angle turns by 10 in each of the 120 steps, the turning step included, and is not
    // wrapped at 360.
    EXPECT_NEAR(p->image_angle, 1200, 1e-3);
    const int id = p->id;
    int more = 0;
    // After 20 steps of shrinking 0.09 of the scale is left, and the 21st takes it below zero. The
    // limit of 100 keeps a piece that never vanishes from hanging the test.
    while (instance_exists(id) && more < 100) {
        steps(1);
        ++more;
    }
    EXPECT_EQ(more, 21); // 2.09 gone by 0.1 a step, with a sparkle
}

// The level timer shows its time only with the option on, in the view's bottom right corner
// under "TIME", 32 pixels higher while a boss's health bar is shown; it counts either way.
TEST_F(RewardTest, TheLevelTimerShowsItsTimeInTheCornerOnlyWithTheOption) {
    quiet_level();
    auto* t = make<oLevelTimer>(0, 0);
    EXPECT_EQ(t->depth, -91);
    // Returns x, y and a tag for each text drawn: 0 for the label, 1 for the expected time and -1
    // for other text, so a wrong string fails the same comparison as a wrong place.
    auto texts = [&] {
        draw_record_clear();
        draw_record_enable(true);
        t->draw();
        draw_record_enable(false);
        std::vector<std::vector<double>> found;
        for (const DrawCall& c : draw_record())
            if (c.function == "draw_text")
                found.push_back({c.args[0], c.args[1],
                                 c.text == "TIME"     ? 0.0
                                 : c.text == "1:5.50" ? 1.0
                                                      : -1.0});
        return found;
    };
    global.timer_mode = 0;
    global.stopTimer = 0;
    // One step makes this 3930, which at 60 steps a second is 65.5 seconds. It is drawn as 1:5.50,
    // with no zero in front of the 5.
    global.levelTimer = 3929;
    steps(1);
    EXPECT_DOUBLE_EQ(global.levelTimer, 3930);
    EXPECT_TRUE(texts().empty());
    const double vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    const double right = vx + camera_get_view_width(view_camera0);
    const double bottom = vy + camera_get_view_height(view_camera0);
    global.timer_mode = 1;
    global.timer_decimals = 2;
    using Texts = std::vector<std::vector<double>>;
    EXPECT_EQ(texts(), (Texts{{right - 20, bottom - 42, 0}, {right - 4, bottom - 26, 1}}));
    make<oBossStats>(0, 0);
    EXPECT_EQ(texts(), (Texts{{right - 20, bottom - 74, 0}, {right - 4, bottom - 58, 1}}));
}

} // namespace
} // namespace kv
