// The boss's health bar: its slide, where it draws its slots, units and face, and the hold it
// keeps on the hero once the boss is beaten.
#include "bosses/boss_stats.h"
#include "enemy_fixture.h"
#include "engine/drawing/draw.h"
#include "ids/rooms.h"

namespace kv::test {
namespace {

struct Put {
    int sprite, sub;
    double x, y;
    bool operator==(const Put&) const = default;
};

class BossBar : public EnemyTest {
  protected:
    oBossStats* stats(double hp, double hpmax) {
        auto* b = make<oBossStats>(0, 0);
        b->hp = hp;
        b->hpmax = hpmax;
        return b;
    }
    // The sprites one draw of the bar puts down, in order.
    std::vector<Put> drawn(oBossStats& b) {
        draw_record_clear();
        draw_record_enable(true);
        b.draw();
        draw_record_enable(false);
        std::vector<Put> out;
        for (const DrawCall& c : draw_record())
            if (c.function == "draw_sprite")
                out.push_back({static_cast<int>(c.args[0]), static_cast<int>(c.args[1]), c.args[2],
                               c.args[3]});
        draw_record_clear();
        return out;
    }
};

TEST_F(BossBar, TheBarSlidesInOnePixelAStepForTwentyTwoPlusSixPerPointThenStops) {
    level(kFlat);
    for (double hpmax : {6.0, 0.0}) {
        oBossStats* b = stats(hpmax, hpmax);
        const double end = -22 - 6 * hpmax;
        int moving = 0;
        for (int i = 0; i < 200 && b->baroffset > end; ++i) {
            steps(1);
            ++moving;
        }
        EXPECT_EQ(moving, 22 + 6 * hpmax);
        steps(10);
        EXPECT_EQ(b->baroffset, end);
        EXPECT_EQ(b->alarm[0], -1);
        b->instance_destroy();
    }
}

TEST_F(BossBar, AfterTheSlideUnitsFillTheSlotsFromTheRightAndTheFaceStandsAtTheCorner) {
    level({std::string(60, '.'), std::string(60, '.'), std::string(60, '#')});
    struct Case {
        double hp, hpmax;
        std::vector<double> units; // x of each filled unit, in drawing order
    };
    const Case cases[] = {
        {4, 6, {453, 447, 441, 435}},
        {6, 6, {453, 447, 441, 435, 429, 423}},
        {8, 6, {453, 447, 441, 435, 429, 423, 417, 411}}, // past the first slot and over the end
        {-1, 6, {}},
        {0, 0, {}}, // a fight that sets no hpmax: no slots, a 22-pixel slide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        oBossStats* b = stats(c.hp, c.hpmax);
        b->face = 3;
        b->nofreeze = 1;
        steps(100);
        camera_set_view_pos(view_camera0, 100, 50); // the bar keeps to the camera's corner
        std::vector<Put> want;
        for (int i = 0; i < c.hpmax; ++i)
            want.push_back({1057, 0, 100 + 480 - 21 - 6 * (c.hpmax - i), 50 + 248});
        want.push_back({1058, 0, 100 + 480 - 23 - 6 * c.hpmax, 50 + 248});
        for (double ux : c.units)
            want.push_back({1057, 1, 100 + ux, 50 + 248});
        want.push_back({1057, 0, 100 + 459, 50 + 248});
        want.push_back({1059, 3, 100 + 459, 50 + 238});
        EXPECT_EQ(drawn(*b), want);
        camera_set_view_pos(view_camera0, 0, 0);
        b->instance_destroy();
        steps(1);
    }
}

TEST_F(BossBar, TheHarderDifficultyTakesTheSecondFaceSprite) {
    level(kFlat);
    global.bossdifficulty = 1;
    oBossStats* b = stats(4, 4);
    b->face = 19;
    EXPECT_EQ(b->faceSprite, 1060);
    EXPECT_EQ(drawn(*b).back(), (Put{1060, 19, 459, 238}));
}

TEST_F(BossBar, ABeatenBossHoldsTheHeroAgainWheneverSomethingLetsHimGo) {
    level(kFlat, {{100, kFloorY}});
    oPlayer* p = hero();
    oBossStats* b = stats(1, 4);
    steps(2);
    EXPECT_EQ(p->freeze, 0);
    b->hp = 0.000001; // counts as 0
    p->xspeed = 3;
    steps(1);
    EXPECT_EQ(p->freeze, 1);
    EXPECT_EQ(p->xspeed, 0);
    p->freeze = 0; // a cutscene lets him go
    steps(1);
    EXPECT_EQ(p->freeze, 1);
    b->instance_destroy();
    EXPECT_EQ(p->freeze, 0);
}

TEST_F(BossBar, WithNofreezeTheHeroKeepsHisControlAndDestroyingStillReleasesHim) {
    level(kFlat, {{100, kFloorY}});
    oPlayer* p = hero();
    oBossStats* b = stats(0, 4);
    b->nofreeze = 1;
    steps(3);
    EXPECT_EQ(p->freeze, 0);
    p->freeze = 1; // frozen by something else
    b->instance_destroy();
    EXPECT_EQ(p->freeze, 0);
}

TEST_F(BossBar, ARoomChangeRemovesTheBarWithoutReleasingTheHero) {
    level(kFlat, {{100, kFloorY}});
    oPlayer* p = hero();
    p->persistent = true; // the same hero before and after, so the release would show
    stats(0, 4);
    steps(2);
    ASSERT_EQ(p->freeze, 1);
    room_goto(rooms::Jungle2_2);
    ASSERT_TRUE(run_until_room_entered());
    EXPECT_FALSE(instance_exists<oBossStats>());
    ASSERT_EQ(hero(), p);
    EXPECT_EQ(p->freeze, 1);
}

} // namespace
} // namespace kv::test
