// The chess boys: the first one's hop, rest and steering, the second one's dash, stun and turn,
// their fist hits, landings and leaving the room.
#include "core/scripts.h"
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "enemies/toys.h"
#include "enemy_fixture.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

// A floor along row 8 (feet at 127), 60 cells wide, with a wall two cells high at column
// `wall` (none at -1) and a gap from column `gap` on (none at -1).
std::vector<std::string> floor_rows(int wall = -1, int gap = -1) {
    std::vector<std::string> rows(12, std::string(60, '.'));
    rows[8] = rows[9] = std::string(60, '#');
    if (wall >= 0) rows[6][wall] = rows[7][wall] = '#';
    if (gap >= 0)
        for (int c = gap; c < 60; ++c)
            rows[8][c] = rows[9][c] = '.';
    if (gap >= 0) rows[11] = std::string(60, '#'); // a lower floor (feet at 175)
    return rows;
}

class ChessBoys : public EnemyTest {
  protected:
    // A room with a still hero at `hx` (none when not given).
    void room(float hx, std::vector<std::string> rows = floor_rows()) {
        level(rows, {{hx, kFloorY}});
        hero()->freeze = 1;
        audio_reset();
    }
    template <class T> T* boy(float x, double dirx = -1, float y = kFloorY) {
        auto* b = make<T>(x, y);
        b->dirx = dirx;
        return b;
    }
    // A fist on the boy's body, from the side of `from_x`.
    oFist* punch(const Instance& b, double from_x) {
        for (oFist* f : with<oFist>())
            f->instance_destroy();
        return fist_at(from_x < b.x   ? b.x - 4
                       : from_x > b.x ? b.x + 4
                                      : b.x,
                       b.y - 20, from_x < b.x ? 1 : -1);
    }
};

// ---- the hopping one ----

TEST_F(ChessBoys, TheFirstHopsAtAHeroInItsStripAndFacesHimAfterTheTest) {
    struct Case {
        float hx;    // the hero's x; the boy stands at 500 facing left
        bool hops;   // in the first step
        double dirx; // after it
    };
    // The strip reaches 160 px ahead; the hero's box runs from x - 7 to x + 5.
    for (const Case c : {Case{400, true, -1}, Case{335, true, -1}, Case{334, false, -1},
                         Case{600, false, 1}, Case{500, true, 1}}) {
        SCOPED_TRACE(c.hx);
        room(c.hx);
        auto* b = boy<oChessboy1>(500);
        steps(1);
        EXPECT_EQ(b->yspeed < 0, c.hops);
        EXPECT_EQ(b->dirx, c.dirx);
        EXPECT_TRUE(audio_is_playing(snd_throw) == c.hops);
    }
    // A hero behind it is seen once it has turned.
    room(600);
    auto* b = boy<oChessboy1>(500);
    steps(2);
    EXPECT_LT(b->yspeed, 0);
}

TEST_F(ChessBoys, TheFirstSteersAtTheHeroInTheAirAndRestsTwentyStepsAfterALanding) {
    room(400);
    auto* b = boy<oChessboy1>(500);
    steps(1);
    ASSERT_EQ(b->yspeed, -6);
    EXPECT_FLOAT_EQ(b->y, kFloorY - 6);
    steps(1); // the ground test clears the ground flag
    EXPECT_EQ(b->onGround, 0);
    EXPECT_EQ(b->sprite_index, spr_chessboy1_jump);
    const float x0 = b->x;
    hero()->x = 700; // now behind it: it turns in the air and follows
    steps(3);
    EXPECT_GT(b->x, x0);
    hero()->x = 400;
    const int landed = step_until(w(), [&] { return b->onGround == 1; });
    ASSERT_GT(landed, 0);
    EXPECT_EQ(b->groundtimer, 20);
    EXPECT_EQ(b->xspeed, 0);
    EXPECT_EQ(b->sprite_index, spr_chessboy1_idle);
    EXPECT_TRUE(audio_is_playing(snd_small_land));
    EXPECT_EQ(instance_number<oEffect>(), 2); // the landing's dust
    EXPECT_EQ(step_until(w(), [&] { return b->yspeed < 0; }), 20);
}

TEST_F(ChessBoys, FourHitsKillTheFirstAndEachKnocksItBackAndClearsItsRest) {
    room(600);
    auto* b = boy<oChessboy1>(300);
    hero()->x = 900; // out of its strip once it faces him
    b->groundtimer = 15;
    for (int hit = 1; hit <= 4; ++hit) {
        SCOPED_TRACE(hit);
        audio_stop_sound(snd_hit);
        punch(*b, 200);
        steps(1);
        if (hit < 4) {
            EXPECT_EQ(b->hp, 4 - hit);
            EXPECT_TRUE(audio_is_playing(snd_hit));
            EXPECT_EQ(b->hurt, 1);
            EXPECT_EQ(b->groundtimer, 0);
            EXPECT_EQ(b->xspeed, 1); // away from the fist
            EXPECT_EQ(b->sprite_index, spr_chessboy1_hurt);
        }
    }
    EXPECT_EQ(instance_number<oChessboy1>(), 0);
    ASSERT_EQ(instance_number<oEnemyDead>(), 1);
    EXPECT_EQ(first<oEnemyDead>()->sprite_index, spr_chessboy1_hurt);
    EXPECT_EQ(first<oEnemyDead>()->partset, 564);
    EXPECT_TRUE(audio_is_playing(snd_enemy_death));
    EXPECT_FALSE(audio_is_playing(snd_hit));

    room(900);
    b = boy<oChessboy1>(300);
    punch(*b, 300); // a fist at its own x: no knock-back
    steps(1);
    EXPECT_EQ(b->xspeed, 0);
    EXPECT_EQ(b->hp, 3);
    steps(1); // the spent fist stays on it and does nothing more
    EXPECT_EQ(b->hp, 3);
    // The hurt ends with its animation and stops the drift on the ground.
    EXPECT_GT(step_until(w(), [&] { return b->hurt == 0; }), 0);
    EXPECT_EQ(b->xspeed, 0);
}

// ---- the dashing one ----

TEST_F(ChessBoys, TheSecondDashesFromTheNextStepIsStunnedAtAWallAndThenTurns) {
    room(100, floor_rows(40)); // a wall at x 640..655
    auto* b = boy<oChessboy2>(500, 1);
    hero()->x = 600; // ahead of it, in the strip
    steps(1);        // it lands where it is placed, and sees the hero
    EXPECT_EQ(b->dash, 1);
    EXPECT_FLOAT_EQ(b->x, 500);
    EXPECT_TRUE(audio_is_playing(snd_dash));
    hero()->x = 100; // out of the way
    steps(1);
    EXPECT_FLOAT_EQ(b->x, 503);
    EXPECT_EQ(b->sprite_index, spr_chessboy2_dash);
    audio_stop_sound(snd_small_land); // the landing's
    const int stunned = step_until(w(), [&] { return b->hurt == 1; });
    ASSERT_GT(stunned, 0);
    EXPECT_EQ(b->dash, 0);
    EXPECT_EQ(b->turn, 1);
    EXPECT_EQ(b->xspeed, 0);
    EXPECT_EQ(b->sprite_index, spr_chessboy2_hurt);
    EXPECT_EQ(b->image_index, 0);
    EXPECT_TRUE(audio_is_playing(snd_small_land));
    EXPECT_LT(b->bbox_right(), 640); // stopped short of the wall
    EXPECT_EQ(b->dirx, 1);
    EXPECT_EQ(step_until(w(), [&] { return b->hurt == 0; }), 15);
    EXPECT_EQ(b->dirx, -1);
    EXPECT_EQ(b->turn, 0);
    EXPECT_EQ(b->sprite_index, spr_chessboy2_idle);
}

TEST_F(ChessBoys, AHitDuringTheStunClearsTheTurnAndFacesTheHero) {
    room(100, floor_rows(40));
    auto* b = boy<oChessboy2>(600, 1);
    b->onGround = 1;
    b->dash = 1;
    ASSERT_GT(step_until(
                  w(), [&] { return b->turn == 1; }, 30),
              0);
    hero()->x = 700; // beyond the wall, at its right
    punch(*b, 700);
    steps(1);
    EXPECT_EQ(b->turn, 0);
    EXPECT_EQ(b->hp, 3);
    EXPECT_EQ(b->dirx, 1);
    EXPECT_EQ(b->xspeed, -1); // knocked back from the fist
    step_until(w(), [&] { return b->hurt == 0; });
    EXPECT_EQ(b->dirx, 1); // no turn at the end
}

TEST_F(ChessBoys, TheSecondDropsStraightOffAnEdgeTakesNoDamageInTheAirAndLandsWhenPlaced) {
    room(100, floor_rows(-1, 35)); // the floor ends at x 560
    auto* b = boy<oChessboy2>(520, 1);
    steps(1);
    EXPECT_TRUE(audio_is_playing(snd_small_land)); // placed, it lands in its first step
    EXPECT_EQ(instance_number<oEffect>(), 2);
    b->dash = 1;
    ASSERT_GT(step_until(
                  w(), [&] { return b->onGround == 0; }, 40),
              0);
    const float edge_x = b->x;
    punch(*b, b->x - 20);
    steps(1);
    EXPECT_TRUE(audio_is_playing(snd_fist_bounce)); // the fist bounces off
    EXPECT_FALSE(audio_is_playing(snd_hit));
    EXPECT_EQ(b->hp, 4);
    EXPECT_EQ(b->hurt, 0);
    EXPECT_GT(step_until(w(), [&] { return b->onGround == 1; }), 0);
    EXPECT_FLOAT_EQ(b->y, 175);
    EXPECT_FLOAT_EQ(b->x, edge_x); // straight down
    steps(5);
    EXPECT_EQ(b->dash, 0);
    EXPECT_FLOAT_EQ(b->x, edge_x);

    // The first, placed on the ground, makes no landing.
    room(100);
    boy<oChessboy1>(520, 1);
    steps(1);
    EXPECT_FALSE(audio_is_playing(snd_small_land));
}

TEST_F(ChessBoys, BothLeaveThroughTheBottomAndFreeTheirEmitters) {
    std::vector<std::string> pit(10, std::string(30, '.'));
    room(20, pit);
    auto* one = boy<oChessboy1>(300, -1, 60);
    auto* two = boy<oChessboy2>(400, -1, 60);
    one->onGround = 0;
    const int emi1 = static_cast<int>(one->emi), emi2 = static_cast<int>(two->emi);
    EXPECT_GT(
        step_until(
            w(), [&] { return instance_number<oChessboy1>() + instance_number<oChessboy2>() == 0; },
            200),
        0);
    EXPECT_FALSE(audio_emitter_exists(emi1));
    EXPECT_FALSE(audio_emitter_exists(emi2));

    room(20);
    const int emi3 = static_cast<int>(boy<oChessboy2>(300)->emi);
    room(20); // the room's end frees it too
    EXPECT_FALSE(audio_emitter_exists(emi3));
}

} // namespace
} // namespace kv::test
