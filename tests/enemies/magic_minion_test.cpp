// The walking and the flying magic minion.
#include <algorithm>
#include <cmath>

#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "enemies/magic_minions.h"
#include "enemy_fixture.h"
#include "engine/core/kind.h"
#include "engine/drawing/sprite.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/spawners/spawners.h"

namespace kv::test {
namespace {

constexpr int kWalk = spr_minion_walk, kHurt = spr_minion_hurt, kTurn = spr_minion_turn,
              kFly = spr_minion_fly;

class Minion : public EnemyTest {
  protected:
    oMagicMinionWalk* walker(double x, double y, double dirx) {
        auto* m = make<oMagicMinionWalk>(x, y);
        m->dirx = dirx;
        return m;
    }
    oMagicMinionFly* flyer(double x, double y, double dirx) {
        auto* m = make<oMagicMinionFly>(x, y);
        m->dirx = dirx;
        return m;
    }
};

TEST_F(Minion, TheMasksSitOnTheFeetAndAboutTheMiddle) {
    ensure_game();
    EXPECT_EQ(KindRegistry::get().find("oMagicMinionWalk")->props.mask, 4704);
    EXPECT_EQ(KindRegistry::get().find("oMagicMinionFly")->props.mask, 4706);
    const SpriteInfo* walk = sprite_find(4704);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->bbox_bottom, walk->yorig);
    EXPECT_LE(walk->xorig - walk->bbox_left, 15);
    EXPECT_LE(walk->bbox_right - walk->xorig, 15);
    const SpriteInfo* fly = sprite_find(4706);
    ASSERT_NE(fly, nullptr);
    EXPECT_GT(fly->yorig, fly->bbox_top);
    EXPECT_LT(fly->yorig, fly->bbox_bottom);
    for (int s : {kWalk, kHurt, kTurn, kFly})
        EXPECT_EQ(sprite_find(s)->speed, 60) << s;
}

// It faces back at the start of the turn and stands through the six turn frames.
TEST_F(Minion, TheWalkerTurnsAtALedgeTheRoomsSideAndAWall) {
    struct Case {
        const char* what;
        double x, dirx;
        char tile; // '.' a gap at cell 20, '#' a wall there, 0 nothing
    };
    for (const Case c : {Case{"ledge", 300, 1, '.'}, Case{"wall", 300, 1, '#'},
                         Case{"left side", 20, -1, 0}, Case{"right side", 460, 1, 0}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = kFlat;
        if (c.tile == '.') rows[8][20] = rows[9][20] = '.';
        if (c.tile == '#') rows[5][20] = rows[6][20] = rows[7][20] = '#';
        level(rows);
        oMagicMinionWalk* m = walker(c.x, kFloorY, c.dirx);
        ASSERT_GT(step_until(
                      w(), [&] { return m->sprite_index == kTurn; }, 40),
                  0);
        EXPECT_EQ(m->dirx, -c.dirx);
        EXPECT_EQ(m->xspeed, 0);
        // Six frames standing; the step the turn ends in (its end comes before the step)
        // walks it back.
        const float at = m->x;
        steps(5);
        EXPECT_EQ(m->x, at);
        steps(1);
        EXPECT_EQ(m->sprite_index, kWalk);
        EXPECT_EQ(m->x, at - c.dirx);
    }
}

// In the air a wall flips its heading alone: this step's move goes on toward the wall.
TEST_F(Minion, AtAWallInTheAirTheWalkerFlipsWithoutTurningOrStopping) {
    std::vector<std::string> rows = kFlat;
    for (int r = 2; r <= 7; ++r)
        rows[r][20] = '#';
    level(rows);
    oMagicMinionWalk* m = walker(305, 60, 1); // its box ends 4 px short of the wall
    steps(1);
    ASSERT_EQ(m->onGround, 0);
    EXPECT_EQ(m->dirx, -1);
    EXPECT_EQ(m->x, 306);
    EXPECT_EQ(m->sprite_index, kHurt); // the falling pose
    steps(1);
    EXPECT_EQ(m->x, 305);
}

TEST_F(Minion, TheWalkerFallsInItsHurtPoseAndLandsWalking) {
    level(kFlat);
    oMagicMinionWalk* m = walker(200, 60, -1);
    steps(2);
    EXPECT_EQ(m->sprite_index, kHurt);
    EXPECT_EQ(m->hurt, 0);
    ASSERT_GT(step_until(
                  w(), [&] { return m->onGround == 1; }, 60),
              0);
    EXPECT_EQ(m->sprite_index, kWalk);
    EXPECT_EQ(m->y, kFloorY);
}

// Each hit pushes it a pixel a step away from the fist: a wall stops the push, a fist level
// with it gives none.
TEST_F(Minion, AHitPushesItAwayFromTheFistUntilAWallStopsIt) {
    struct Case {
        const char* what;
        double fist_dx;
        bool wall;
        double pushed_to;
    };
    // It stands at 213 when hit; the wall's column ends at 191, and at x 207 the column beside
    // its foot cell is the wall's. The 11-frame hurt pushes it for 10 steps; in the step the
    // hurt ends it walks on one pixel.
    for (const Case c : {Case{"from the right", 4, false, 203}, Case{"level", 0, false, 213},
                         Case{"into a wall", 4, true, 207}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = kFlat;
        if (c.wall) rows[5][11] = rows[6][11] = rows[7][11] = '#'; // x 176 to 191
        level(rows, {{420, kFloorY}});
        hero()->freeze = 1;
        oMagicMinionWalk* m = walker(212, kFloorY, 1);
        steps(1);
        ASSERT_EQ(m->x, 213);
        m->on_fist(*fist_at(m->x + c.fist_dx, m->y - 10, -1));
        EXPECT_EQ(m->hurt, 1);
        EXPECT_EQ(m->sprite_index, kHurt);
        EXPECT_EQ(step_until(w(), [&] { return m->hurt == 0; }), 11);
        EXPECT_EQ(m->x, c.pushed_to + 1);
        EXPECT_EQ(m->dirx, 1); // it never turns while hurt
    }
}

TEST_F(Minion, ThreeHitsKillTheWalkerTheLastWithoutTheHitSound) {
    level(kFlat, {{420, kFloorY}});
    hero()->freeze = 1;
    oMagicMinionWalk* m = walker(200, kFloorY, 1);
    steps(1);
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE(hit);
        audio_reset();
        m->on_fist(*fist_at(m->x - 4, m->y - 10, 1));
        EXPECT_EQ(m->hp, 3 - hit);
        EXPECT_TRUE(audio_is_playing(snd_hit));
        steps(1);
    }
    audio_reset();
    m->on_fist(*fist_at(m->x - 4, m->y - 10, 1));
    EXPECT_FALSE(audio_is_playing(snd_hit));
    EXPECT_TRUE(audio_is_playing(snd_enemy_death));
    steps(1);
    EXPECT_EQ(instance_number<oMagicMinionWalk>(), 0);
    oEnemyDead* body = first<oEnemyDead>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->sprite_index, kHurt);
    EXPECT_EQ(body->partset, 751);
}

TEST_F(Minion, TheWalkerHurtsOnContactAndLeavesPlayOutsideTheRoom) {
    level(kFlat, {{200, kFloorY}}); // a frozen hero is never hurt: this one stands unfrozen
    walker(210, kFloorY, -1);
    steps(1);
    EXPECT_TRUE(hurt());
    level(kFlat);
    walker(-30, 300, -1); // below the room
    steps(1);
    EXPECT_EQ(instance_number<oMagicMinionWalk>(), 0);
}

TEST_F(Minion, TheWalkerTakesASpawnersDirection) {
    level(kFlat);
    global.gendoor = 0;
    auto* s = make<oAppear_common>(200, kFloorY);
    s->gen = 3;
    s->obj = kind_of<oMagicMinionWalk>();
    s->dirx = 1;
    global.gendoor = 3;
    steps(1);
    ASSERT_NE(first<oMagicMinionWalk>(), nullptr);
    EXPECT_EQ(first<oMagicMinionWalk>()->dirx, 1);
}

// ---- the flying minion ----

// A room wider than the view: x beyond 700 is asleep; markers at cells 60 and 70.
std::vector<std::string> wide_room() {
    std::vector<std::string> rows(10, std::string(90, '.'));
    for (int r = 0; r < 10; ++r)
        rows[r][60] = rows[r][70] = '!';
    rows[8] = rows[9] = std::string(90, '#');
    return rows;
}

TEST_F(Minion, AsleepTheFlyerStaysPutYetTurnsAtAMarkerAndHurts) {
    level(wide_room(), {{100, kFloorY}});
    hero()->freeze = 1;
    oMagicMinionFly* m = flyer(1112, 80, -1); // heading away from the marker cell at 1120
    oMagicMinionFly* near_marker = flyer(952, 80, 1);
    steps(3);
    EXPECT_EQ(m->sleepOutsideView, 1);
    EXPECT_EQ(m->x, 1112);
    EXPECT_EQ(m->y, 80);
    EXPECT_EQ(near_marker->dirx, -1); // the marker 8 px ahead turned it, asleep
    EXPECT_EQ(near_marker->x, 952);
    // The hero brought to a sleeping flyer is hurt by it.
    hero()->freeze = 0;
    hero()->x = 1112;
    hero()->y = 100;
    m->step();
    EXPECT_TRUE(hurt());
    EXPECT_EQ(m->sleepOutsideView, 1);
}

TEST_F(Minion, AWokenFlyerDivesThenBobsAboutItsStartHeightAndTurnsAtMarkers) {
    level(wide_room(), {{100, kFloorY}});
    hero()->freeze = 1;
    oMagicMinionFly* m = flyer(400, 60, 1);
    steps(1);
    EXPECT_EQ(m->sleepOutsideView, 0);
    EXPECT_EQ(m->yspeed, 3);
    EXPECT_EQ(m->y, 63);
    float lo = m->y, hi = m->y, right = m->x;
    for (int i = 0; i < 1200; ++i) {
        steps(1);
        ASSERT_LE(std::abs(m->yspeed), 3);
        lo = std::min<float>(lo, m->y);
        hi = std::max<float>(hi, m->y);
        right = std::max<float>(right, m->x);
    }
    EXPECT_NEAR(hi - 60, 24, 4);
    EXPECT_NEAR(60 - lo, 24, 4);
    EXPECT_LT(right, 960); // the marker at cell 60 turns it
    EXPECT_GT(right, 940);
}

TEST_F(Minion, OneHitKillsTheFlyerAndASpentFistPasses) {
    level(wide_room(), {{100, kFloorY}});
    hero()->freeze = 1;
    oMagicMinionFly* m = flyer(300, 60, 1);
    oFist* spent = fist_at(300, 60, 1);
    spent->used = 1;
    m->on_fist(*spent);
    steps(1);
    ASSERT_EQ(instance_number<oMagicMinionFly>(), 1);
    m->on_fist(*fist_at(m->x, m->y, 1));
    EXPECT_TRUE(audio_is_playing(snd_enemy_death));
    steps(1);
    EXPECT_EQ(instance_number<oMagicMinionFly>(), 0);
    EXPECT_EQ(first<oEnemyDead>()->sprite_index, kHurt);
}

} // namespace
} // namespace kv::test
