// The brush boy: its walk's turns, the attack box with its cooldown, the paint blob, and hits.
#include "enemies/enemy_dead.h"
#include "enemies/picture/picture.h"
#include "enemy_fixture.h"
#include "engine/sound/audio.h"
#include "hazards/bouncers.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

class Brushboy : public EnemyTest {
  protected:
    // Faces left unless told otherwise, towards a hero placed at a smaller x.
    oBrushboy* boy(double x, double dirx = -1, double y = kFloorY) {
        auto* b = make<oBrushboy>(x, y);
        b->dirx = dirx;
        return b;
    }
    // Builds the level anew, so a test can call it again for a fresh start; a boy made before the
    // call must not be used after it. The hero is frozen to keep him where he was put.
    void room(double hero_x, const std::vector<std::string>& rows = kFlat) {
        level(rows, {{static_cast<float>(hero_x), kFloorY}});
        hero()->freeze = 1;
    }
    oFist* punch(const oBrushboy& b) { return fist_at(b.x - 4, b.y - 16, 1); }
};

TEST_F(Brushboy, AHeroInTheBoxGetsABlobAtFrame5AndTheNextAttackWaits60Steps) {
    room(200); // 100 px ahead of it
    oBrushboy* b = boy(300);
    steps(1);
    EXPECT_EQ(b->attack, 1);
    EXPECT_EQ(b->xspeed, 0);
    EXPECT_EQ(b->cooldown, 60);
    EXPECT_EQ(b->sprite_index, spr_brushboy_attack);
    EXPECT_EQ(step_until(
                  w(), [&] { return instance_number<oPaintblob>() > 0; }, 30),
              5);
    oPaintblob* blob = first<oPaintblob>();
    ASSERT_NE(blob, nullptr) << "no blob thrown";
    // The blob starts 8 px ahead of the boy: 300 - 8 = 292.
    EXPECT_FLOAT_EQ(blob->xstart, 292);
    EXPECT_FLOAT_EQ(blob->ystart, kFloorY);
    EXPECT_EQ(blob->xspeed, -1);
    EXPECT_EQ(blob->image_xscale, -1);
    EXPECT_TRUE(audio_is_playing(snd_throw));
    const int ended = step_until(
        w(), [&] { return b->attack == 0; }, 30);
    // The cooldown runs from the start of the attack, not from its end, so the steps already spent
    // are taken off: 5 up to the blob and those up to the attack's end. Were that 7 more, the wait
    // would be 48.
    EXPECT_EQ(step_until(
                  w(), [&] { return b->attack == 1; }, 100),
              60 - 5 - ended);
    EXPECT_EQ(b->cooldown, 60);

    // Out of reach: no attack.
    room(20);
    b = boy(300);
    steps(5);
    EXPECT_EQ(b->attack, 0);
    EXPECT_EQ(b->xspeed, -1);
}

TEST_F(Brushboy, ALedgeAndAWallInTheSameStepCancelOutAndInTheAirNoLedgeTurns) {
    struct Case {
        const char* what;
        bool ledge, wall;
        double y;
        double dirx_after;
    };
    for (const Case c :
         {Case{"ledge", true, false, kFloorY, 1}, Case{"wall", false, true, kFloorY, 1},
          Case{"both", true, true, kFloorY, -1}, Case{"ledge in the air", true, false, 60, -1}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = kFlat;
        // Cells are 16 px wide, so column 9 spans 144 to 160, just ahead of the boy at 166 facing
        // left. The floor is opened through both its rows.
        if (c.ledge) rows[8][9] = rows[9][9] = '.';
        if (c.wall) rows[5][9] = rows[6][9] = '#'; // hanging, so that the feet are not pushed up
        room(440, rows);
        oBrushboy* b = boy(166, -1, c.y);
        steps(1);
        // Each obstacle reverses dirx: one turns -1 into 1, two bring it back to -1.
        EXPECT_EQ(b->dirx, c.dirx_after);
    }
}

// A hit keeps a running attack, and an attack may start while hurt: either way the attack plays
// from its first frame once the hurt is over and flings at its frame 5.
TEST_F(Brushboy, AfterTheHurtTheAttackStartsOverAndFlings) {
    for (bool begun_first : {true, false}) {
        SCOPED_TRACE(begun_first);
        // At 200 the hero is in reach and the attack begins before the hit; at 20 he is out of
        // reach until he is moved during the hurt.
        room(begun_first ? 200 : 20);
        oBrushboy* b = boy(300);
        // Short of the blob, which comes 5 steps after the attack's first step, so the hit lands
        // before anything is flung.
        steps(3);
        punch(*b);
        steps(1);
        EXPECT_EQ(b->hurt, 1);
        EXPECT_EQ(b->hp, 2);
        EXPECT_TRUE(audio_is_playing(snd_bug_hit));
        EXPECT_EQ(b->attack, begun_first ? 1 : 0);
        if (!begun_first) {
            hero()->x = 200;
            steps(1);
            EXPECT_EQ(b->attack, 1);
        }
        EXPECT_GT(step_until(
                      w(), [&] { return b->hurt == 0; }, 30),
                  0);
        // Nothing is flung during the hurt, although the attack is marked as running.
        EXPECT_EQ(instance_number<oPaintblob>(), 0);
        EXPECT_EQ(b->sprite_index, spr_brushboy_attack);
        // Back at frame 0, so the fling again takes the full 5 steps instead of what was left
        // before the hit.
        EXPECT_EQ(b->image_index, 0);
        EXPECT_EQ(step_until(
                      w(), [&] { return instance_number<oPaintblob>() > 0; }, 30),
                  5);
    }
}

TEST_F(Brushboy, ThreeHitsKillItEvenDuringTheHurtAndABounceTileEndsAnAttack) {
    room(20);
    oBrushboy* b = boy(300);
    steps(1);
    // The hits come one step apart, well inside the hurt. Each takes one point, so the boy lives
    // through two of them and b is still valid for the third punch.
    for (int hit = 1; hit <= 3; ++hit) {
        punch(*b);
        steps(1);
    }
    EXPECT_EQ(instance_number<oBrushboy>(), 0);
    ASSERT_EQ(instance_number<oEnemyDead>(), 1);
    EXPECT_EQ(first<oEnemyDead>()->sprite_index, spr_brushboy_hurt);
    EXPECT_TRUE(audio_is_playing(snd_enemy_death));

    std::vector<std::string> rows = kFlat;
    // Column 18 spans 288 to 304, which puts the bounce tile right under the boy at 296.
    rows[8][18] = 'B';
    room(20, rows);
    b = boy(296);
    // Set by hand, as the hero at 20 is too far away to start an attack.
    b->attack = 1;
    steps(1);
    EXPECT_EQ(b->yspeed, -2);
    EXPECT_EQ(b->attack, 0);
}

} // namespace
} // namespace kv::test
