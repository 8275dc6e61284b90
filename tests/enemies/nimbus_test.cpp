// The nimbus: clinging to the view's right edge, bobbing, its shots and recoil, the fist and
// its leaving.
#include <algorithm>
#include <cmath>

#include "enemies/clouds/nimbus.h"
#include "enemies/shots.h"
#include "enemy_fixture.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"

namespace kv::test {
namespace {

class Nimbus : public EnemyTest {
  protected:
    // A room wider than the view, the hero at its left (or none), and the view's right edge.
    float start(bool with_hero = true) {
        std::vector<std::string> rows(17, std::string(80, '.'));
        rows[15] = rows[16] = std::string(80, '#');
        if (with_hero)
            level(rows, {{24, 239}});
        else
            level(rows);
        if (hero()) hero()->freeze = 1;
        return camera_get_view_x(view_camera0) + camera_get_view_width(view_camera0);
    }
    oNimbus* cloud(double x, double y = 120) { return make<oNimbus>(x, y); }
    void punch(oNimbus* n) {
        fist_at(n->x, n->y, 1);
        steps(1);
        for (oFist* f : with<oFist>())
            f->instance_destroy();
    }
    // Steps until a shot appears (at most `limit` steps); the steps taken, or -1.
    int until_shot(int limit) {
        const int before = instance_number<oSparkleshot>();
        for (int i = 1; i <= limit; ++i) {
            steps(1);
            if (instance_number<oSparkleshot>() > before) return i;
        }
        return -1;
    }
};

TEST_F(Nimbus, ItAttachesOnlyWithinThe30PixelsBeyondTheViewsEdgeAndSlidesIn) {
    for (float beyond : {0.f, 1.f, 29.f, 30.f}) {
        SCOPED_TRACE(beyond);
        const float edge = start();
        oNimbus* n = cloud(edge + beyond);
        steps(1);
        const bool in = beyond > 0 && beyond < 30;
        EXPECT_EQ(n->active, in ? 1 : 0);
        if (!in) continue;
        EXPECT_EQ(n->x, edge + 30);
        steps(40);
        EXPECT_EQ(n->x, edge);
        EXPECT_EQ(n->xx, 0);
    }
}

TEST_F(Nimbus, ItBobsAboutAHeight32AboveItsPlaceAtNoMoreThan2AStep) {
    const float edge = start();
    oNimbus* n = cloud(edge + 10, 120);
    float lo = 1e9f, hi = -1e9f;
    double fastest = 0;
    for (int i = 0; i < 250; ++i) {
        steps(1);
        if (i >= 100) { // past the first swing up from its place
            lo = std::min<float>(lo, n->y);
            hi = std::max<float>(hi, n->y);
        }
        fastest = std::max(fastest, std::fabs(n->yspeed));
    }
    EXPECT_LE(fastest, 2 + 1e-9);
    EXPECT_LT(lo, 88);
    EXPECT_GT(hi, 88);
    EXPECT_EQ(n->done, 0);
}

TEST_F(Nimbus, LeftAloneItShootsThreeTimesLeftwardsThenRisesAndGoes) {
    const float edge = start();
    oNimbus* n = cloud(edge + 10);
    const int id = n->id;
    std::vector<int> shots; // steps from attaching
    int seen = 0, gone = -1;
    for (int i = 0; i < 500 && gone < 0; ++i) {
        steps(1);
        if (!instance_exists(id)) {
            gone = i;
            break;
        }
        if (instance_number<oSparkleshot>() > seen) {
            shots.push_back(i);
            EXPECT_EQ(n->shoot, 1);
            EXPECT_EQ(n->offset, 16);
        }
        seen = instance_number<oSparkleshot>();
    }
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0], 60);
    for (oSparkleshot* s : with<oSparkleshot>()) {
        EXPECT_EQ(s->dirx, -1);
        EXPECT_EQ(s->depth, -18);
    }
    // Attached in step 0: time is up 300 steps on, and the removal set then fires 99 later.
    EXPECT_EQ(gone, 399);
}

TEST_F(Nimbus, TheRecoilStarts4StepsAfterAShotAndAHitPostponesTheNext) {
    const float edge = start();
    oNimbus* n = cloud(edge + 10);
    steps(1);
    ASSERT_EQ(until_shot(100), 60);
    steps(3);
    EXPECT_EQ(n->offset, 16);
    steps(1);
    EXPECT_EQ(n->offset, 15);
    // A second cloud hit 30 steps after attaching shoots later than its 60.
    const float edge2 = start();
    oNimbus* m = cloud(edge2 + 10);
    steps(30);
    punch(m);
    EXPECT_EQ(m->hp, 9);
    EXPECT_EQ(m->offset, 16);
    EXPECT_TRUE(audio_is_playing(snd_hit));
    // The recoil settles in 17 steps and arms the shot 60 steps on.
    EXPECT_EQ(until_shot(200), 17 + 60);
}

TEST_F(Nimbus, WithoutAHeroItNeverShoots) {
    const float edge = start(false);
    cloud(edge + 10);
    EXPECT_EQ(until_shot(300), -1);
}

TEST_F(Nimbus, BeatenItRisesAndGoes120StepsOnAlsoBeforeAttachingAndThenLetsTheFistPass) {
    for (bool attached : {true, false}) {
        SCOPED_TRACE(attached);
        const float edge = start();
        oNimbus* n = cloud(attached ? edge + 10 : edge + 200);
        n->hp = 1;
        steps(10);
        const float y = n->y, x = n->x;
        punch(n);
        EXPECT_EQ(n->hp, 0);
        EXPECT_EQ(n->done, 1);
        EXPECT_EQ(n->alarm[1], -1);
        audio_stop_all();
        oFist* f = fist_at(n->x, n->y, 1);
        steps(1);
        EXPECT_EQ(f->used, 0);
        EXPECT_FALSE(audio_is_playing(snd_hit));
        f->instance_destroy();
        const int id = n->id;
        steps(118);
        ASSERT_TRUE(instance_exists(id));
        if (attached) {
            EXPECT_LT(n->y, y - 20);
        } else {
            EXPECT_EQ(n->y, y);
            EXPECT_EQ(n->x, x);
        }
        steps(1);
        EXPECT_FALSE(instance_exists(id));
    }
}

TEST_F(Nimbus, HitBeforeAttachingItShootsFromWhereItWasPlaced) {
    const float edge = start();
    oNimbus* n = cloud(edge + 200, 120);
    punch(n);
    ASSERT_EQ(until_shot(100), 17 + 60);
    EXPECT_EQ(n->active, 0);
    oSparkleshot* s = first<oSparkleshot>();
    EXPECT_EQ(s->xstart, edge + 200 - 26);
    EXPECT_EQ(s->ystart, 130);
    // Not attached, it has no stay timer: it shoots on.
    EXPECT_GT(until_shot(100), 0);
}

} // namespace
} // namespace kv::test
