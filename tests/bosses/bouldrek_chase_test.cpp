// The stone boss's chase: the drop, the run, the shove of a lagging hero, the jumps at the
// markers, the exit at a stopper and the cut-short, and the starter with its music. The
// starter's alarm 0 is set in the step: the music comes 100 steps after the touch.
#include "bosses/bouldrek/bouldrek_chase.h"
#include "bouldrek_fixture.h"
#include "core/controller.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/spawners/spawners.h"
#include "rides/cue_marker.h"

namespace kv::test {
namespace {

// The tests tell the chase's states apart by its sprite: they wait for one of these three to
// appear, or assign kRun by hand to skip the drop.
constexpr int kRun = spr_bouldrek_run, kJump = spr_bouldrek_jump, kInAir = spr_bouldrek_inair;

// A long floor (top at y 256) with a ledge (top at y 160) over its first 160 pixels.
std::vector<std::string> chase_floor() {
    // Tiles are 16 pixels, so 60 columns make the room 960 wide, row 10 puts the ledge's top at
    // 160 and row 16 the floor's at 256.
    std::vector<std::string> rows(17, std::string(60, '.'));
    rows[10] = std::string(10, '#') + std::string(50, '.');
    rows[16] = std::string(60, '#');
    return rows;
}

class Chase : public BouldrekTest {
  protected:
    // The cheat goes on after the level is loaded, so a test that needs the hero hurt must clear
    // it after this call.
    void begin(float hero_x = 700, float hero_y = kArenaFloorY,
               std::vector<PlacedInstance> others = {}) {
        level(chase_floor(), std::pair<float, float>{hero_x, hero_y}, std::move(others));
        global.cheat[kCheatInvincible] = 1;
    }
    oBouldrekChase* chase_at(float x, float y) { return make<oBouldrekChase>(x, y); }
    static GameController* game() { return first<GameController>(); }
    // Both the recorded track and a real voice are set up, so a stop shows as the voice count
    // falling from 1 to 0.
    void chase_music_playing() {
        game()->music[2] = mus_chase;
        audio_play_sound(mus_chase, 1, true);
    }
};

TEST_F(Chase, ItDropsStraightDownAndRunsOnlyAfterItsFirstLanding) {
    begin();
    // x 300 lies past the ledge, which ends at 160, so the fall goes all the way to the long
    // floor.
    oBouldrekChase* c = chase_at(300, 100);
    EXPECT_EQ(c->sprite_index, kInAir);
    const int n = step_until(
        w(),
        [&] {
            // Checked on every pass of the wait: any sideways movement before the landing fails
            // here.
            if (c->sprite_index != kRun) {
                EXPECT_EQ(c->x, 300);
            }
            return c->sprite_index == kRun;
        },
        200);
    ASSERT_GT(n, 0);
    EXPECT_DOUBLE_EQ(c->start, 0);
    EXPECT_EQ(c->x, 302) << "the landing's step runs already";
    steps(10);
    EXPECT_EQ(c->x, 322) << "2 pixels a step";
    EXPECT_EQ(c->y, kArenaFloorY) << "settled on the floor";

    // One that finds ground in its first step never lands, so never runs.
    oBouldrekChase* standing = chase_at(500, kArenaFloorY);
    steps(50);
    EXPECT_DOUBLE_EQ(standing->start, 1);
    EXPECT_EQ(standing->sprite_index, kInAir);
    EXPECT_EQ(standing->x, 500);
}

TEST_F(Chase, AHeroWithinItsReachIsHurtAndShovedEveryStep) {
    struct Case {
        const char* what;
        // The hero stands at y 255, so 159 puts him exactly 96 below the chase and 158 puts him 97
        // below, just out of reach.
        float chase_y; // 159 stands on the ledge, 158 a pixel above it
        // With the chase at x 100, 132 is the last x still in reach and 133 the first outside; 20
        // is 80 pixels behind and still counts.
        float hero_x;
        bool shoved;
    };
    for (const Case c :
         {Case{"32 right, 96 below", 159, 132, true}, Case{"33 right", 159, 133, false},
          Case{"97 below", 158, 132, false}, Case{"far behind", 159, 20, true}}) {
        begin(c.hero_x);
        global.cheat[kCheatInvincible] = 0;
        // Set beforehand so that the shove clearing it can be seen.
        hero()->ledge = 1;
        chase_at(100, c.chase_y);
        steps(1);
        EXPECT_EQ(hurt(), c.shoved) << c.what;
        EXPECT_DOUBLE_EQ(hero()->xspeed, c.shoved ? 3 : hero()->xspeed) << c.what;
        EXPECT_DOUBLE_EQ(hero()->onIce, c.shoved ? 1 : 0) << c.what;
        EXPECT_DOUBLE_EQ(hero()->ledge, c.shoved ? 0 : 1) << c.what;
        if (c.shoved) {
            EXPECT_EQ(hero()->alarm[4], 10) << c.what;
        }
    }
}

TEST_F(Chase, AMarkerStartsAJumpThatASecondMarkerDoesNotRestart) {
    begin();
    oBouldrekChase* c = chase_at(300, 100);
    ASSERT_GT(step_until(
                  w(), [&] { return c->sprite_index == kRun; }, 200),
              0);
    // Ten pixels ahead of a run of 2 a step, so the chase meets it within a few steps.
    make<oCueMarker>(c->x + 10, c->y - 8);
    ASSERT_GT(step_until(
                  w(), [&] { return c->sprite_index == kJump; }, 20),
              0);
    EXPECT_FALSE(instance_exists<oCueMarker>());
    const float x0 = c->x;
    // Placed right on the chase in mid-crouch: it is used up like the first, but must not set the
    // animation back to frame 0.
    make<oCueMarker>(c->x, c->y - 8);
    steps(1);
    EXPECT_FALSE(instance_exists<oCueMarker>());
    EXPECT_GT(c->image_index, 0.5f) << "the jump runs on";
    ASSERT_GT(step_until(
                  w(), [&] { return c->yspeed < 0; }, 30),
              0);
    // x0 was taken as the jump began, so a difference of 4 means exactly one moving step, the one
    // in which yspeed turns negative.
    EXPECT_EQ(c->x, x0 + 4) << "standing until frame 18, then 4 a step";
    EXPECT_EQ(voices(snd_bouldrek_crouch), 1);
    ASSERT_GT(step_until(
                  w(), [&] { return c->sprite_index == kInAir; }, 30),
              0);
    const float xa = c->x;
    steps(1);
    EXPECT_EQ(c->x, xa + 3);
    EXPECT_GT(step_until(
                  w(), [&] { return c->sprite_index == kRun; }, 200),
              0)
        << "and lands running";
}

TEST_F(Chase, AtAStopperItRisesOutThroughTheTopAndStopsTheMusic) {
    begin();
    oBouldrekChase* c = chase_at(300, kArenaFloorY);
    // Clearing start and setting the run sprite puts the chase in its running state without a
    // drop; standing on the floor from the start, it would otherwise never run.
    c->start = 0;
    c->sprite_index = kRun;
    chase_music_playing();
    make<oBouldrek_stopper>(c->x + 20, c->y - 8);
    steps(1);
    EXPECT_FALSE(instance_exists<oBouldrek_stopper>());
    EXPECT_DOUBLE_EQ(c->done, 1);
    EXPECT_EQ(c->sprite_index, kJump);
    // The chase is destroyed during the wait, so it is looked up by id each step instead of
    // through c.
    const int id = c->id;
    float last_y = c->y;
    bool rising = true;
    const int n = step_until(
        w(),
        [&] {
            oBouldrekChase* live = instance_find<oBouldrekChase>(id);
            if (!live) return true;
            // y grows downwards, so rising means y never increases; equal values pass because the
            // crouch before take-off stays in place.
            rising &= live->y <= last_y;
            last_y = live->y;
            return false;
        },
        300);
    EXPECT_GT(n, 0);
    EXPECT_TRUE(rising) << "no gravity once done";
    EXPECT_EQ(voices(mus_chase), 0);
}

TEST_F(Chase, LeavingAtTheRightItStaysAndTheMusicGoesOn) {
    begin(100);
    // Ten pixels short of the right edge at 960; at 2 pixels a step it is past the edge well
    // before the 40 steps are over.
    oBouldrekChase* c = chase_at(950, kArenaFloorY);
    c->start = 0;
    c->sprite_index = kRun;
    chase_music_playing();
    steps(40);
    EXPECT_TRUE(instance_exists<oBouldrekChase>());
    EXPECT_GT(c->x, 960);
    EXPECT_EQ(voices(mus_chase), 1);
}

TEST_F(Chase, AHeroReachingAWatchfulStopperCutsARunningChaseShort) {
    struct Case {
        const char* what;
        double react;
        bool chase, done;
        bool cuts;
    };
    for (const Case c : {Case{"running chase", 1, true, false, true},
                         Case{"no reactToPlayer", 0, true, false, false},
                         Case{"chase already done", 1, true, true, false},
                         Case{"no chase", 1, false, false, false}}) {
        // The stopper lies on the hero from the start. The chase is made only after the level is
        // up, so the stopper cannot react before the step under test.
        begin(700, kArenaFloorY,
              {placed_with("oBouldrek_stopper", 700, 240, {{"reactToPlayer", Value(c.react)}})});
        chase_music_playing();
        if (c.chase) {
            oBouldrekChase* ch = chase_at(100, kArenaFloorY);
            // A chase already leaving must be left to finish: the stopper stays and the music
            // plays on.
            ch->done = c.done ? 1 : 0;
        }
        steps(1);
        EXPECT_EQ(instance_exists<oBouldrek_stopper>(), !c.cuts) << c.what;
        EXPECT_EQ(voices(mus_chase), c.cuts ? 0 : 1) << c.what;
        if (c.cuts) {
            EXPECT_FALSE(instance_exists<oBouldrekChase>()) << c.what;
            EXPECT_EQ(voices(snd_bouldrek_crouch), 1) << c.what;
        }
    }
}

TEST_F(Chase, TheStarterFiresOnceAndTheMusicComes100StepsLaterChaseOrNot) {
    // The starter and the spawner share gen 20: the touch writes 20 to global.gendoor, and the
    // spawner answers to that number.
    begin(40, kArenaFloorY,
          {placed_with("oBouldrek_starter", 40, 240, {{"gen", Value(20.0)}}),
           placed_with("oAppear_common", 300, 100, {{"gen", Value(20.0)}, {"obj", Value(118.0)}})});
    // The starter fired in the level's first step; the spawner made the chase.
    ASSERT_TRUE(instance_exists<oBouldrek_starter>());
    const oBouldrek_starter* s = first<oBouldrek_starter>();
    EXPECT_DOUBLE_EQ(s->done, 1);
    EXPECT_DOUBLE_EQ(global.gendoor, 20);
    steps(1);
    EXPECT_EQ(instance_number<oBouldrekChase>(), 1);
    EXPECT_EQ(voices(snd_bouldrek_crouch), 1) << "once, though the hero stays on it";
    // With the chase gone, the music can only come from the starter's own alarm.
    for (oBouldrekChase* c : with<oBouldrekChase>())
        c->instance_destroy();
    // The touch fell in the level's first step; one step has run since, so these 98 make 99 and
    // the music is due in the next, the 100th.
    steps(98);
    EXPECT_TRUE(instance_exists<oBouldrek_starter>());
    EXPECT_EQ(voices(mus_chase), 0);
    steps(1);
    // The starter has to outlive its touch to count the alarm down, and goes in the same step as
    // the music begins.
    EXPECT_FALSE(instance_exists<oBouldrek_starter>());
    EXPECT_EQ(game()->music[2], mus_chase);
    EXPECT_EQ(voices(mus_chase), 1);
}

} // namespace
} // namespace kv::test
