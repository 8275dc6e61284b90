// The toy train: the start strip, the run with its puffs and loop, the shove, the crash, the
// fist, leaving the room, the spawner's facing, and the frame counts its code and the chess
// boys' rely on.
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "enemies/toys.h"
#include "enemy_fixture.h"
#include "engine/drawing/sprite.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/spawners/spawners.h"

namespace kv::test {
namespace {

// A floor along row 8 (feet at 127), 60 cells wide, with a wall two cells high at column
// `wall` (none at -1).
std::vector<std::string> track(int wall = -1) {
    std::vector<std::string> rows(10, std::string(60, '.'));
    rows[8] = rows[9] = std::string(60, '#');
    if (wall >= 0) rows[6][wall] = rows[7][wall] = '#';
    return rows;
}

class Train : public EnemyTest {
  protected:
    // A room with a still hero at (hx, hy): placed on the floor, then moved, so that he does
    // not fall in the room's first step.
    void room(float hx, float hy = kFloorY, std::vector<std::string> rows = track()) {
        level(rows, {{hx, kFloorY}});
        hero()->freeze = 1;
        hero()->y = hy;
        audio_reset();
    }
    oToytrain* train(float x, double dirx = 1) {
        auto* t = make<oToytrain>(x, kFloorY);
        t->dirx = dirx;
        return t;
    }
    // The newest puff, by id (-1 when there is none).
    int last_puff() {
        int id = -1;
        for (oEffect* e : with<oEffect>())
            if (e->sprite_index == spr_fx_wisp) id = std::max(id, e->id);
        return id;
    }
};

TEST_F(Train, ItStartsForAHeroInTheStrip240AheadFrom64AboveDownToItsFeet) {
    struct Case {
        float dx, dy; // the hero's feet from the train's origin
        double dirx;
        bool starts;
    };
    // The hero's box runs from x - 7 to x + 5 and 64 px up from his feet.
    for (const Case c : {Case{100, 0, 1, true}, Case{247, 0, 1, true}, Case{248, 0, 1, false},
                         Case{-5, 0, 1, true}, Case{-6, 0, 1, false}, Case{-100, 0, -1, true},
                         Case{100, 0, -1, false}, Case{100, -64, 1, true}, Case{100, -65, 1, false},
                         Case{100, 63, 1, true}, Case{100, 64, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " dirx " << c.dirx);
        room(500 + c.dx, kFloorY + c.dy);
        oToytrain* t = train(500, c.dirx);
        steps(1);
        EXPECT_EQ(t->active, c.starts ? 1 : 0);
        EXPECT_EQ(t->xspeed, c.starts ? 3 * c.dirx : 0);
        EXPECT_EQ(t->sprite_index, c.starts ? spr_toytrain_move : spr_toytrain_idle);
        EXPECT_FLOAT_EQ(t->x, c.starts ? 500 + 3 * c.dirx : 500); // the start step moves it
        EXPECT_EQ(audio_is_playing(snd_train_start), c.starts);
    }
}

TEST_F(Train, OnlyAMovingTrainHurtsShovesAndKnocksTheHeroOffHisLedge) {
    // The hero stands free here: a frozen hero takes no hurt.
    room(490); // behind it, inside its box
    hero()->freeze = 0;
    oToytrain* t = train(500);
    steps(3);
    EXPECT_FALSE(hurt()); // waiting
    EXPECT_EQ(t->active, 0);

    room(530);
    hero()->freeze = 0;
    t = train(500);
    steps(1); // started; the hero stands in its box
    hero()->ledge = 1;
    steps(1);
    EXPECT_TRUE(hurt());
    EXPECT_EQ(hero()->xspeed, 4);
    EXPECT_EQ(hero()->onIce, 1);
    EXPECT_EQ(hero()->ledge, 0);
    EXPECT_EQ(hero()->alarm[4], 10);

    room(530); // a hero on the ground keeps his ledge timer
    hero()->freeze = 0;
    train(500);
    steps(2);
    EXPECT_TRUE(hurt());
    EXPECT_EQ(hero()->alarm[4], -1);

    room(200, kFloorY, track(34)); // a wall at x 544..559
    t = train(500);
    t->active = 1;
    t->xspeed = 3;
    ASSERT_GT(step_until(
                  w(), [&] { return t->xspeed == 0; }, 20),
              0);
    hero()->freeze = 0;
    hero()->x = t->x + 10;
    hero()->inviTimer = 0;
    steps(3);
    EXPECT_FALSE(hurt()); // crashed
}

TEST_F(Train, TheWallTestRunsFromTheStepAfterTheStartAndTheCrashHoldsFrame11) {
    room(600, kFloorY, track(21)); // a wall at x 336..351, 48 px ahead of 300
    oToytrain* t = train(300);
    hero()->x = 400; // ahead, beyond the wall
    steps(1);
    ASSERT_EQ(t->active, 1);
    EXPECT_FLOAT_EQ(t->x, 303);
    EXPECT_EQ(t->xspeed, 3);
    steps(1);
    EXPECT_EQ(t->xspeed, 0);
    EXPECT_FLOAT_EQ(t->x, 303);
    EXPECT_EQ(t->sprite_index, spr_toytrain_dead);
    EXPECT_TRUE(audio_is_playing(snd_dangerous_platforms_crash));
    EXPECT_TRUE(audio_is_playing(snd_vimbomama_ouch));
    EXPECT_FALSE(audio_is_playing(snd_train_loop));
    steps(30);
    EXPECT_EQ(t->image_index, 11);
    EXPECT_EQ(t->image_speed, 0);
    EXPECT_EQ(t->active, 1); // it cannot start again
    EXPECT_EQ(t->xspeed, 0);
}

TEST_F(Train, ItPuffsEveryTenStepsFromTheStepAfterTheStartAndTheLoopStartsThen) {
    room(400, kFloorY, track(50)); // a wall at x 800..815
    oToytrain* t = train(300);
    steps(1);
    ASSERT_EQ(t->active, 1);
    EXPECT_EQ(last_puff(), -1);
    EXPECT_EQ(t->cansound, 0);
    EXPECT_FALSE(audio_is_playing(snd_train_loop));
    std::vector<int> puffs; // the steps after the start that made a puff
    int seen = -1;
    for (int s = 1; s <= 200; ++s) {
        steps(1);
        if (s == 1) { // the loop waits the start sound's length, rounded up to a step
            EXPECT_EQ(t->cansound, 1);
            EXPECT_TRUE(audio_is_playing(snd_train_loop));
        }
        if (last_puff() > seen) {
            seen = last_puff();
            puffs.push_back(s);
        }
    }
    ASSERT_EQ(t->xspeed, 0); // crashed at x 753
    EXPECT_EQ(puffs, (std::vector<int>{1, 11, 21, 31, 41, 51, 61, 71, 81, 91, 101, 111, 121, 131,
                                       141, 151}));
    EXPECT_FALSE(audio_is_playing(snd_train_loop));
}

TEST_F(Train, TheFistBouncesOffOncePerThrow) {
    room(900);
    oToytrain* t = train(300);
    fist_at(300, kFloorY - 20, 1);
    steps(1);
    EXPECT_TRUE(audio_is_playing(snd_fist_bounce));
    EXPECT_EQ(instance_number<oEffect>(), 1);
    EXPECT_EQ(first<oFist>()->used, 1);
    EXPECT_EQ(first<oFist>()->returning, 1);
    steps(1);
    EXPECT_LE(instance_number<oEffect>(), 1);
    EXPECT_EQ(instance_number<oToytrain>(), 1);
    EXPECT_EQ(t->active, 0);
}

TEST_F(Train, ItLeavesOnlyPastASideAndAFallenTrainKeepsItsLoop) {
    room(20);
    oToytrain* t = train(900);
    t->active = 1;
    t->xspeed = 3;
    const int emi = static_cast<int>(t->emi);
    EXPECT_GT(step_until(
                  w(), [&] { return instance_number<oToytrain>() == 0; }, 100),
              0);
    EXPECT_FALSE(audio_emitter_exists(emi));

    std::vector<std::string> pit(10, std::string(200, '.'));
    room(20, 40, pit);
    t = train(300);
    t->onGround = 0;
    t->active = t->cansound = 1;
    t->xspeed = 3;
    steps(120);
    EXPECT_GT(t->bbox_top(), room_height());
    EXPECT_EQ(instance_number<oToytrain>(), 1);
    EXPECT_TRUE(audio_is_playing(snd_train_loop));
    const int emi2 = static_cast<int>(t->emi);
    room(20);
    EXPECT_FALSE(audio_emitter_exists(emi2)); // freed by the room's end
}

TEST_F(Train, ASpawnerHandsItsFacingToTheTrain) {
    for (double dirx : {-1.0, 0.0}) {
        SCOPED_TRACE(dirx);
        room(20);
        global.gendoor = 0;
        auto* s = make<oAppear_common>(300, kFloorY);
        s->gen = 4;
        s->obj = kind_of<oToytrain>();
        s->dirx = dirx;
        steps(1);
        global.gendoor = 4;
        steps(1);
        ASSERT_EQ(instance_number<oToytrain>(), 1);
        EXPECT_EQ(first<oToytrain>()->dirx, dirx != 0 ? dirx : 1);
    }
}

TEST_F(Train, TheFrameCountsTheCodeReliesOn) {
    EXPECT_EQ(sprite_get_number(spr_chessboy2_dash), 10); // the dash loops from its frame 5
    EXPECT_EQ(sprite_get_number(spr_toytrain_dead), 12);  // the crash holds its frame 11
}

} // namespace
} // namespace kv::test
