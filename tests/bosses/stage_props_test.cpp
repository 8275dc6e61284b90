// The theatre stage's props: the darkness and the curtains started by the show (the ending of
// the dialogue with follow-up 37), and the fake water on its path. The show sets the alarms
// outside their turn, so they fire after their full count; the curtain's alarm 0, set by its
// alarm 1, counts its full 350 too.
#include <algorithm>
#include <array>
#include <cmath>

#include "bosses/bouldrek/curtains.h"
#include "enemies/enemy_fixture.h"
#include "story/dialogue.h"

namespace kv::test {
namespace {

class Stage : public EnemyTest {
  protected:
    void begin() {
        std::vector<std::string> rows(17, std::string(30, '.'));
        rows[15] = rows[16] = std::string(30, '#');
        level(rows, std::pair<float, float>{40, 239});
    }
    void show_starts() {
        auto* box = make<oCS_Text>(-100, -100);
        cutscene_end(*box, 37);
        box->instance_destroy();
    }
};

TEST_F(Stage, TheDarknessWaits150StepsThenFadesOver200) {
    begin();
    auto* dark = make<oCurtainDarkness>(0, 0);
    EXPECT_DOUBLE_EQ(dark->al, 1);
    show_starts();
    steps(149);
    EXPECT_DOUBLE_EQ(dark->al, 1);
    steps(1);
    EXPECT_NEAR(dark->al, 0.995, 1e-9);
    steps(198);
    EXPECT_NEAR(dark->al, 0.005, 1e-9);
    steps(1);
    EXPECT_NEAR(dark->al, 0, 1e-9);
    EXPECT_EQ(dark->alarm[0], 1) << "the firing that finds it at 0 comes next";
    steps(1);
    EXPECT_EQ(dark->alarm[0], -1);
    EXPECT_NEAR(dark->al, 0, 1e-9);
    steps(10);
    EXPECT_NEAR(dark->al, 0, 1e-9);
}

// From the start signal: 150 steps at rest, 50 gaining 0.01 a step, a slide at 0.5 until 350
// steps after the drive began, 50 losing speed, and rest, each curtain to its own side.
TEST_F(Stage, TheCurtainsSpeedUpSlideAndComeToRestEachToItsSide) {
    begin();
    auto* left = make<oCurtain>(0, 0);
    auto* right = make<oCurtain>(320, 0);
    right->image_xscale = -1;
    show_starts();
    struct Track {
        oCurtain* c;
        int moving = 0, first = -1, top = -1, slowing = -1, stopped = -1;
        float prev = 0;
    };
    std::array<Track, 2> tracks{{{left}, {right}}};
    for (int t = 1; t <= 700; ++t) {
        steps(1);
        for (Track& k : tracks) {
            const float h = std::fabs(k.c->hspeed);
            if (h > 0 && k.first < 0) k.first = t;
            if (std::fabs(h - 0.5f) < 1e-6 && k.top < 0) k.top = t;
            if (h < k.prev && k.slowing < 0) k.slowing = t;
            if (k.slowing > 0 && h < 1e-5f && k.stopped < 0) k.stopped = t;
            k.prev = h;
        }
    }
    for (const Track& k : tracks) {
        EXPECT_EQ(k.first, 150);
        EXPECT_EQ(k.top - k.first, 49) << "50 steps of 0.01";
        EXPECT_EQ(k.slowing - k.first, 350);
        EXPECT_EQ(k.stopped - k.slowing, 49) << "50 steps back to 0";
        EXPECT_NEAR(k.c->hspeed, 0, 1e-5) << "and it stays at rest";
    }
    EXPECT_LT(left->x, -170);
    EXPECT_GT(right->x, 320 + 170);
    EXPECT_NEAR(left->x, -(right->x - 320), 0.01);
}

TEST_F(Stage, ASecondStartWhileMovingRestartsTheDrive) {
    begin();
    auto* c = make<oCurtain>(0, 0);
    c->alarm[1] = 1;
    steps(100);
    c->alarm[1] = 1;
    steps(1);
    EXPECT_EQ(c->alarm[0], 350);
}

// The water follows its closed path relative to where it was placed, back at that place after
// one lap: 120 steps for path 2 (18 pixels right and back), 100 for path 3 (15 left and back).
TEST_F(Stage, TheFakeWaterSwaysAlongItsPathAndComesBackEachLap) {
    begin();
    auto* w1 = make<oFakewater1>(100, 60);
    auto* w2 = make<oFakewater2>(200, 80);
    float w1_far = 100, w2_far = 200;
    for (int t = 1; t <= 100; ++t) {
        steps(1);
        w1_far = std::max(w1_far, static_cast<float>(w1->x));
        w2_far = std::min(w2_far, static_cast<float>(w2->x));
        EXPECT_EQ(w1->y, 60);
        EXPECT_EQ(w2->y, 80);
    }
    EXPECT_NEAR(w1_far, 118, 0.2);
    EXPECT_NEAR(w2_far, 185, 0.2);
    EXPECT_NEAR(w2->x, 200, 0.05) << "path 3's lap";
    steps(20);
    EXPECT_NEAR(w1->x, 100, 0.05) << "path 2's lap";
    steps(30);
    EXPECT_NEAR(w1->x, 109, 0.1) << "and on into the next lap";
}

} // namespace
} // namespace kv::test
