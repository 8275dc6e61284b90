// The teeth fish: its leap and bite, the splash at its water line, the end of its course, and
// the hits of the fist and of the riding hero's shot.
#include "effects/effect.h"
#include "enemies/fish/teeth_fish.h"
#include "enemy_fixture.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/mosquito_ride.h"

namespace kv::test {
namespace {

// A bank along row 6 (the hero's feet at 95) over a pool: the fish's water line is y 150,
// its course bounded by marker tiles in row 9 at columns 4 and 35.
constexpr float kBankY = 95, kWaterY = 150;
std::vector<std::string> pool() {
    std::vector<std::string> rows(12, std::string(40, '.'));
    rows[6] = std::string(40, '#');
    rows[9][4] = rows[9][35] = '!';
    return rows;
}

class TeethFish : public EnemyTest {
  protected:
    oFishTeeth* fish(float x, double dirx = -1) {
        auto* f = make<oFishTeeth>(x, kWaterY);
        f->dirx = dirx;
        f->xspeed = dirx;
        return f;
    }
    // The riding hero's shot, held in place as fist_at holds a fist.
    oVimbo_shot* shot_at(double x, double y) {
        auto* s = make<oVimbo_shot>(x, y);
        s->dir = 1;
        s->spd = 0;
        s->dif = 10000;
        return s;
    }
};

TEST_F(TeethFish, ItLeapsAtAHeroAboveTheWaterAheadButNeverWhileItTurns) {
    struct Case {
        float dx; // the hero from the fish, which faces left
        float feet;
        bool leap;
    };
    for (const Case c : {Case{-40, kBankY, true}, Case{-69, kBankY, true}, Case{-70, kBankY, false},
                         Case{20, kBankY, false}, Case{-40, kWaterY - 65 - 63, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.feet);
        level(pool(), {{300 + c.dx, kBankY}});
        hero()->freeze = 1;
        hero()->y = c.feet;
        oFishTeeth* f = fish(300);
        audio_reset();
        steps(1);
        EXPECT_EQ(f->attack, c.leap ? 1 : 0);
        if (!c.leap) continue;
        EXPECT_EQ(f->sprite_index, spr_teethfish_jump);
        EXPECT_EQ(f->xspeed, -2.5);
        EXPECT_FLOAT_EQ(f->vspeed, -5.5 + 0.2f); // the engine's gravity came in the same step
        EXPECT_TRUE(audio_is_playing(snd_snap));
    }
    level(pool(), {{260, kBankY}});
    hero()->freeze = 1;
    oFishTeeth* f = fish(300);
    f->sprite_index = spr_teethfish_turn;
    f->xspeed = 0;
    steps(1);
    EXPECT_EQ(f->attack, 0);
}

TEST_F(TeethFish, TheBitePausesOnFrame13For30StepsAndItSplashesDownExactlyAtItsLine) {
    level(pool(), {{260, kBankY}});
    hero()->freeze = 1;
    oFishTeeth* f = fish(300);
    steps(1);
    ASSERT_EQ(f->attack, 1);
    hero()->x = 40;
    EXPECT_EQ(step_until(w(), [&] { return f->image_speed == 0; }), 14);
    EXPECT_EQ(f->image_index, 13);
    EXPECT_EQ(f->alarm[0], 30);
    EXPECT_EQ(step_until(w(), [&] { return f->image_speed == 1; }), 30);
    EXPECT_EQ(f->image_index, 15);
    EXPECT_GT(step_until(w(), [&] { return f->attack == 0; }), 0);
    EXPECT_EQ(f->y, kWaterY);
    EXPECT_EQ(f->vspeed, 0);
    EXPECT_EQ(f->gravity, 0);
    EXPECT_EQ(f->xspeed, -1);
    EXPECT_EQ(f->sprite_index, spr_teethfish_swim);
    EXPECT_TRUE(audio_is_playing(snd_splash));
    EXPECT_EQ(instance_number<oEffect>() > 0, true);
    EXPECT_NEAR(f->x, 300 - 135, 4); // about 54 steps at 2.5
}

TEST_F(TeethFish, AMarkerAheadStopsALeapSidewaysAndTurnsItOnceBackInTheWater) {
    // Leaping left from x 150, it reaches the point 16 px before the marker column (64 to 79)
    // and holds there; at the splash it turns.
    std::vector<std::string> rows = pool();
    for (int r = 0; r < 12; ++r)
        rows[r][4] = '!'; // the marker reaches the leap's heights
    rows[6] = std::string(40, '.');
    level(rows, {{110, kWaterY - 20}});
    hero()->freeze = 1;
    oFishTeeth* f = fish(150);
    steps(1);
    ASSERT_EQ(f->attack, 1);
    hero()->x = 600;
    EXPECT_GT(step_until(w(), [&] { return f->xspeed == 0; }), 0);
    EXPECT_EQ(f->attack, 1);
    EXPECT_EQ(f->sprite_index, spr_teethfish_jump);
    EXPECT_NEAR(f->x, 95, 2.5);
    EXPECT_GT(step_until(w(), [&] { return f->attack == 0; }), 0);
    steps(1);
    EXPECT_EQ(f->sprite_index, spr_teethfish_turn);
    EXPECT_EQ(f->xspeed, 0);
    EXPECT_EQ(step_until(w(), [&] { return f->sprite_index == spr_teethfish_swim; }),
              13); // 14 frames, one gone
    EXPECT_EQ(f->dirx, 1);
    EXPECT_EQ(f->xspeed, 1);
}

TEST_F(TeethFish, TheFistHitsOnlyInALeapTheRideShotAlways) {
    struct Case {
        bool leaping, ride_shot, dies;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true},
                         Case{false, true, true}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.leaping << c.ride_shot);
        level(pool(), {{40, kBankY}});
        hero()->freeze = 1;
        oFishTeeth* f = fish(300);
        if (c.leaping) {
            f->attack = 1;
            f->sprite_index = spr_teethfish_jump;
        }
        audio_reset();
        oFist* hit = c.ride_shot ? shot_at(300, kWaterY - 4) : fist_at(300, kWaterY - 4, 1);
        steps(1);
        EXPECT_EQ(f->dead, c.dies ? 1 : 0);
        EXPECT_EQ(hit->used, c.dies ? 1 : 0);
        EXPECT_EQ(audio_is_playing(snd_hit), c.dies);
        if (!c.dies) continue;
        EXPECT_EQ(f->sprite_index, spr_teethfish_die);
        EXPECT_EQ(f->xspeed, 0);
        EXPECT_EQ(f->alarm[0], -1);
    }
}

TEST_F(TeethFish, ADeadFishPopsUpFallsOutOfTheRoomAndGoesOnlyThen) {
    level(pool(), {{40, kBankY}});
    hero()->freeze = 1;
    oFishTeeth* f = fish(300);
    f->attack = 1;
    f->sprite_index = spr_teethfish_jump;
    f->vspeed = -3;
    oFist* hit = fist_at(300, kWaterY - 4, 1);
    steps(1);
    ASSERT_EQ(f->dead, 1);
    hit->instance_destroy();
    const int id = f->id;
    const float x = f->x;
    steps(1);
    EXPECT_LT(f->y, kWaterY); // popping up
    // A second hit does nothing, and the fish no longer bites.
    fist_at(300, f->y - 4, 1);
    hero()->x = 300;
    hero()->y = f->y + 20;
    steps(1);
    EXPECT_FALSE(hurt());
    EXPECT_EQ(first<oFist>()->used, 0);
    bool kept_x = true;
    EXPECT_GT(step_until(
                  w(),
                  [&] {
                      oFishTeeth* alive = instance_find<oFishTeeth>(id);
                      if (alive) kept_x = kept_x && alive->x == x;
                      return !alive;
                  },
                  200),
              0);
    EXPECT_TRUE(kept_x);

    // A living fish outside the room stays.
    level(pool(), {{40, kBankY}});
    oFishTeeth* below = make<oFishTeeth>(300, 400);
    steps(5);
    EXPECT_EQ(instance_find<oFishTeeth>(below->id), below);
}

// A fish whose dirx a room sets after its create faces right but swims left until it turns.
TEST_F(TeethFish, APlacedFishGivenDirx1KeepsTheSpeedOfItsCreate) {
    level(pool(), {{40, kBankY}},
          {placed_with("oFishTeeth", 300, kWaterY, {{"dirx", Value(1.0)}})});
    oFishTeeth* f = first<oFishTeeth>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->dirx, 1);
    EXPECT_EQ(f->xspeed, -1);
    const float x = f->x;
    steps(10);
    EXPECT_EQ(f->x, x - 10);
}

} // namespace
} // namespace kv::test
