// The sparkle shot, the fire line, the spider spike, the hunter's bullet and the clowns' drops.
#include <cmath>

#include "effects/effect.h"
#include "enemies/fireline.h"
#include "enemies/shots.h"
#include "enemy_fixture.h"
#include "engine/core/maths.h"
#include "engine/sound/audio.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

// How many voices of a sound are playing.
int voices(int snd) {
    int n = 0;
    // Each comparison adds 1 or 0, so several voices of one sound are told apart from a single
    // one, which audio_is_playing cannot do.
    for (const AudioVoiceState& v : audio_debug_playing())
        n += v.sound == snd;
    return n;
}

// The effects standing, with the sprite of the first.
int effects() {
    return instance_number<oEffect>();
}

// A level as kFlat with column `col` of rows 6 and 7 and row 8 replaced, from top to bottom.
std::vector<std::string> with_column(int col, char r6, char r7, char r8, char r9 = '#') {
    // Works on a copy, so kFlat stays intact for the other tests. Row 9 defaults to solid; only a
    // case that needs a hole through the ground has to open it.
    std::vector<std::string> rows = kFlat;
    rows[6][col] = r6;
    rows[7][col] = r7;
    rows[8][col] = r8;
    rows[9][col] = r9;
    return rows;
}

// ---- sparkle shot ----

TEST_F(EnemyTest,
       ASparkleShotFliesThroughWallsByItsDirectionAndSpeedAndScalesOnlyForItsDirections) {
    // Column 10 covers x 160 to 175. At the default 4 pixels a step the right-hand shot goes from
    // 140 to 180 in ten steps, out on the far side, and the left-hand one from 200 to 160, into
    // the wall.
    level(with_column(10, '#', '#', '#'));
    auto* right = make<oSparkleshot>(140, 110);
    auto* down = make<oSparkleshot>(60, 10);
    down->dirx = 0;
    down->diry = 1;
    down->movespeed = 6;
    // With dirx 0 the shot has no horizontal direction to scale by, so this -1 must survive, while
    // diry 1 sets the vertical scale.
    down->image_xscale = -1; // as its creator left it
    auto* left = make<oSparkleshot>(200, 110);
    left->dirx = -1;
    steps(10);
    EXPECT_FLOAT_EQ(right->x, 180); // through the wall at column 10
    EXPECT_FLOAT_EQ(right->y, 110);
    EXPECT_FLOAT_EQ(down->x, 60);
    EXPECT_FLOAT_EQ(down->y, 70);
    EXPECT_FLOAT_EQ(down->image_xscale, -1);
    EXPECT_FLOAT_EQ(down->image_yscale, 1);
    EXPECT_FLOAT_EQ(left->x, 160);
    EXPECT_FLOAT_EQ(left->image_xscale, -1);
}

TEST_F(EnemyTest, ASparkleShotRestartsItsLoopWhenItStops) {
    level(kFlat);
    auto* s = make<oSparkleshot>(100, 50);
    steps(1);
    const int first_loop = static_cast<int>(s->sndL);
    EXPECT_TRUE(audio_is_playing(first_loop));
    EXPECT_EQ(voices(snd_sparkle_shot_loop), 1);
    // Stopping the voice from outside makes the next step start another one under a new handle.
    // The count after five more steps shows that a loop still playing is not started again.
    audio_stop_sound(first_loop);
    steps(1);
    EXPECT_NE(static_cast<int>(s->sndL), first_loop);
    EXPECT_TRUE(audio_is_playing(static_cast<int>(s->sndL)));
    steps(5);
    EXPECT_EQ(voices(snd_sparkle_shot_loop), 1);
}

TEST_F(EnemyTest, AStillSparkleShotSparesAnInvincibleHeroAndHurtsHimOnceHeCanBeHurt) {
    level(kFlat, {{100, kFloorY}});
    steps(1);
    hero()->inviTimer = 3;
    const double health = global.healthCurrent;
    auto* s = make<oSparkleshot>(100, 110);
    // No direction means no movement: the shot stays on the hero, so the only thing that changes
    // during the test is his invincibility running out.
    s->dirx = 0;
    steps(2);
    EXPECT_EQ(global.healthCurrent, health);
    steps(3);
    // Exactly one point is lost although the shot goes on overlapping him, and the shot itself
    // survives the hit.
    EXPECT_EQ(global.healthCurrent, health - 1);
    EXPECT_TRUE(instance_exists<oSparkleshot>());
}

TEST_F(EnemyTest, ASparkleShotFreesItsEmitterWhenItFliesOutAndWhenTheRoomChanges) {
    level(kFlat);
    auto* out = make<oSparkleshot>(470, 50);
    const int out_id = out->id;
    auto* stays = make<oSparkleshot>(100, 50);
    stays->dirx = 0;
    // The emitter ids are copied first, because the shots that hold them are gone by the time the
    // emitters are checked.
    const int out_emitter = static_cast<int>(out->emi),
              stays_emitter = static_cast<int>(stays->emi);
    EXPECT_TRUE(audio_emitter_exists(out_emitter));
    // At 4 pixels a step the first shot would be at 510 by now, 30 past the right edge, while the
    // still one remains. That leaves one shot for each way to end: flying out here, and the room
    // change below.
    steps(10);
    EXPECT_FALSE(instance_exists(out_id));
    EXPECT_FALSE(audio_emitter_exists(out_emitter));
    EXPECT_TRUE(audio_emitter_exists(stays_emitter));
    room_goto(rooms::Jungle2_2);
    ASSERT_TRUE(run_until_room_entered());
    EXPECT_FALSE(instance_exists<oSparkleshot>());
    EXPECT_FALSE(audio_emitter_exists(stays_emitter));
}

// ---- fire line ----

TEST_F(EnemyTest, AFireLineSpreadsAlongLevelGroundSlopesAndOneStepAndEndsAtWallsGapsAndDrops) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        float y;
        bool spreads;
        float next_y;
    };
    // The segment starts in column 6 and the next would stand 16 pixels on, in column 7, the
    // column altered here. It may go one row up, onto a slope or a single block. One row down it
    // follows a slope only: "drop" has solid ground a tile lower and still ends the line.
    const Case cases[] = {
        {"flat", kFlat, kFloorY, true, kFloorY},
        {"slope up", with_column(7, '/', '#', '#'), kFloorY, true, kFloorY - 16},
        {"slope down", with_column(7, '.', '.', '\\'), kFloorY, true, kFloorY + 16},
        {"one step up", with_column(7, '.', '#', '#'), kFloorY, true, kFloorY - 16},
        {"two-tile wall", with_column(7, '#', '#', '#'), kFloorY, false, 0},
        {"gap", with_column(7, '.', '.', '.', '.'), kFloorY, false, 0},
        {"drop", with_column(7, '.', '.', '.', '#'), kFloorY, false, 0},
        {"in the air", kFlat, kFloorY - 48, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level(c.rows);
        auto* f = make<oFireline>(104, c.y);
        f->dirx = 1;
        // The seventh step is the one that lights the next segment, and the new one has not yet
        // lit another, so a spreading line counts exactly 2.
        steps(7);
        ASSERT_EQ(instance_number<oFireline>(), c.spreads ? 2 : 1);
        if (!c.spreads) continue;
        oFireline* next = nullptr;
        for (oFireline* o : with<oFireline>())
            if (o != f) next = o;
        EXPECT_FLOAT_EQ(next->x, 120);
        EXPECT_FLOAT_EQ(next->y, c.next_y);
        EXPECT_EQ(next->dirx, 1);
    }
}

TEST_F(EnemyTest, AFireSegmentGrowsInFiveStepsLightsTheNextBurnsThenShrinksAway) {
    level(kFlat);
    auto* f = make<oFireline>(200, kFloorY); // spreads left, its default
    const int id = f->id;
    // The scale starts at 0.5 and gains 0.1 a step. Full size is reached in step 5, but grow
    // changes only in step 6.
    for (double want : {0.6, 0.7, 0.8, 0.9, 1.0}) {
        steps(1);
        EXPECT_NEAR(f->scale, want, 1e-9);
        EXPECT_EQ(f->grow, 0);
    }
    steps(1);
    EXPECT_EQ(f->grow, 1);
    EXPECT_EQ(instance_number<oFireline>(), 1);
    steps(1); // the alarm stage lights the next segment, which grows in the same step
    ASSERT_EQ(instance_number<oFireline>(), 2);
    oFireline* next = nullptr;
    for (oFireline* o : with<oFireline>())
        if (o != f) next = o;
    // One tile of 16 pixels to the left of 200.
    EXPECT_FLOAT_EQ(next->x, 184);
    EXPECT_NEAR(next->scale, 0.6, 1e-9);
    // Alarm 1 is set to 30 in alarm 0, before its own turn in the same stage: the engine fires
    // it 29 steps later. Then the segment shrinks by 0.1 a step and goes at the eleventh firing.
    steps(28);
    EXPECT_NEAR(f->scale, 1.0, 1e-9);
    steps(1);
    EXPECT_NEAR(f->scale, 0.9, 1e-9);
    // Counted from its creation, the segment lights the next in step 7, is down to 0.9 in step 36
    // and to 0 in step 45, still existing, and is removed in step 46.
    steps(9);
    EXPECT_NEAR(f->scale, 0.0, 1e-9);
    EXPECT_TRUE(instance_find(id));
    steps(1);
    EXPECT_FALSE(instance_find(id));
}

TEST_F(EnemyTest, EveryFireSegmentPlaysItsSoundAsItIsLit) {
    level(kFlat);
    make<oFireline>(300, kFloorY);
    // The sound belongs to the creation of a segment: it plays before any step has run. Stopping
    // all audio next means that the voice heard in step 7 can only be the second segment's.
    EXPECT_EQ(voices(snd_flames), 1);
    audio_stop_all();
    steps(6);
    EXPECT_EQ(voices(snd_flames), 0);
    steps(1);
    EXPECT_EQ(voices(snd_flames), 1);
}

TEST_F(EnemyTest, AFireSegmentHurtsWithItsFullMaskWhileDrawnSmall) {
    level(kFlat, {{100, kFloorY}});
    steps(1);
    // The hero's box ends at x + 5; the segment's box starts 8 left of its x, the half-size
    // drawing 4 left of it.
    make<oFireline>(100 + 5 + 8, kFloorY);
    // One step in, the segment is still close to half size. The hit therefore has to come from the
    // unscaled box, which starts at x 105, just where the hero's ends.
    steps(1);
    EXPECT_TRUE(hurt());
}

// ---- spider spike ----

TEST_F(EnemyTest, ASpiderSpikeFliesStraightThenHomesWithALimitedTurnThenWeakensAndFliesStraight) {
    level({std::string(30, '.'), std::string(30, '.'), std::string(30, '.'), std::string(30, '.'),
           std::string(30, '.'), std::string(30, '.'), std::string(30, '.'), std::string(30, '.'),
           std::string(30, '.'), std::string(30, '.'), std::string(30, '.'), std::string(30, '.'),
           std::string(30, '.'), std::string(30, '.'), std::string(30, '.'), std::string(30, '#')},
          {{400, 239}});
    auto* s = make<oSpiderspike>(100, 40);
    steps(19);
    // It starts out straight down, angle 270, at 1 pixel a step: 40 + 19 = 59.
    EXPECT_NEAR(s->x, 100, 1e-4);
    EXPECT_NEAR(s->y, 59, 1e-4);
    EXPECT_FLOAT_EQ(s->image_angle, 270);
    // Alarm 0 fires in the 20th step, before the step event: that step already turns. From then
    // on it turns towards the hero's middle at (400, 215), 2 degrees a step and no more.
    double before = s->image_angle;
    // The hero lies at an angle of roughly 332, over 60 degrees from 270. Twenty turns of 2 make
    // only 40, so the limit is what decides the turn in every one of these steps.
    for (int i = 0; i < 20; ++i) {
        steps(1);
        EXPECT_EQ(s->point, 1);
        EXPECT_NEAR(angle_difference(s->image_angle, before), 2, 1e-4);
        before = s->image_angle;
    }
    // Alarm 1, set to 100 in alarm 0 before its own turn, fires 99 steps later (step 119); then
    // the limit wanes by 0.1 a step, and when it has reached 0 the spike stops turning.
    steps(118 - 39);
    EXPECT_NEAR(s->rotspeed, 2, 1e-9);
    steps(1);
    EXPECT_NEAR(s->rotspeed, 1.9, 1e-9);
    // The first waning step left 1.9, and nineteen more bring it to 0 in step 138. The spike
    // notices only in step 139, when point goes to 0.
    steps(19);
    EXPECT_NEAR(s->rotspeed, 0, 1e-9);
    EXPECT_EQ(s->point, 1);
    steps(1);
    EXPECT_EQ(s->point, 0);
    const float last = s->image_angle;
    steps(10);
    EXPECT_FLOAT_EQ(s->image_angle, last);
    // image_angle may lie outside 0 to 360, so it is brought into that range before being compared
    // with direction.
    EXPECT_NEAR(s->direction, std::fmod(last + 360, 360), 1e-3);
}

TEST_F(EnemyTest, ASpiderSpikeWithoutAHeroKeepsItsCourseAndAnInvincibleHeroPassesThrough) {
    level(kFlat);
    auto* s = make<oSpiderspike>(100, 10);
    // Homing would begin in step 20, so 40 steps reach well into that phase: with nobody to aim
    // at, the angle stays at 270.
    steps(40);
    EXPECT_FLOAT_EQ(s->image_angle, 270);
    EXPECT_NEAR(s->x, 100, 1e-4);

    level(kFlat, {{100, kFloorY}});
    steps(1);
    // Invincible for far longer than the three steps that follow, so the spike must neither hurt
    // him nor be used up on him.
    hero()->inviTimer = 50;
    const double health = global.healthCurrent;
    auto* through = make<oSpiderspike>(100, 100);
    const int through_id = through->id;
    steps(3);
    EXPECT_EQ(global.healthCurrent, health);
    EXPECT_TRUE(instance_exists(through_id));
}

TEST_F(EnemyTest, ASpiderSpikeLaunchedOffScreenIsGoneInItsFirstStep) {
    level({std::string(60, '.'), std::string(60, '.'), std::string(60, '#')});
    const double right = camera_get_view_x(view_camera0) + 480;
    // The spike flies straight down at first, so its x is the same after the step as when placed:
    // 33 beyond the edge is removed, 32 is kept.
    auto* s = make<oSpiderspike>(right + 33, 10);
    const int s_id = s->id;
    auto* edge = make<oSpiderspike>(right + 32, 10); // on the margin's edge: kept
    const int edge_id = edge->id;
    steps(1);
    EXPECT_FALSE(instance_exists(s_id));
    EXPECT_TRUE(instance_exists(edge_id));
}

// ---- hunter's bullet ----

TEST_F(EnemyTest, ABulletBreaksFiveToEightPixelsShortOfAWallInItsRow) {
    // A wall at column 20 (x 320 to 335), the bullet in row 6.
    struct Case {
        float start, dirx, breaks_at;
    };
    // The bullet moves 3 pixels a step and looks 8 ahead. From 200 it reaches 311, where 319 is
    // still free, then 314, where 322 is wall. From 201 it meets the wall at once at 312.
    // Leftwards the wall's last pixel is 335, so 343 is the first x that breaks it, and 345 from
    // 450 is still free.
    const Case cases[] = {{200, 1, 314},  {201, 1, 312},  {202, 1, 313},
                          {450, -1, 342}, {449, -1, 341}, {451, -1, 343}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        level(with_column(20, '#', '#', '#'));
        auto* b = make<oBullet>(c.start, 100);
        const int b_id = b->id;
        b->dirx = c.dirx;
        while (instance_exists(b_id))
            steps(1);
        EXPECT_TRUE(audio_is_playing(snd_burst));
        ASSERT_EQ(effects(), 1);
        EXPECT_EQ(first<oEffect>()->sprite_index, spr_fx_blast);
        EXPECT_FLOAT_EQ(first<oEffect>()->x, c.breaks_at); // where the bullet broke
    }
}

TEST_F(EnemyTest, GroundSlopeAndBounceTilesBreakABulletAndAllOthersLetItPass) {
    for (int t = 0; t < kTileKinds; ++t) {
        SCOPED_TRACE(t);
        level(with_column(20, '.', kTileChars[t], '#'));
        auto* b = make<oBullet>(300, 120);
        const int b_id = b->id;
        b->dirx = 1;
        // An unbroken bullet is at x 330 after ten steps, inside the tested tile at 320 to 335, so
        // it has had the tile ahead of it and under it.
        steps(10);
        const bool breaks = (t >= 1 && t <= 18);
        EXPECT_EQ(instance_exists(b_id), !breaks);
    }
}

TEST_F(EnemyTest, ABulletOnTheHeroInFrontOfAWallBreaksOnceAndSparesAnInvincibleHero) {
    level(with_column(8, '#', '#', '#'), {{116, kFloorY}});
    steps(1);
    auto* b = make<oBullet>(122, 100); // 8 ahead lies the wall at x 128
    const int b_id = b->id;
    b->dirx = 1;
    // Held still, the bullet touches the hero and has the wall within reach in the same step. One
    // effect and one voice show that the two causes do not both break it.
    b->movespeed = 0;
    steps(1);
    EXPECT_TRUE(hurt());
    EXPECT_FALSE(instance_exists(b_id));
    EXPECT_EQ(effects(), 1);
    EXPECT_EQ(voices(snd_burst), 1);

    level(kFlat, {{200, kFloorY}});
    steps(1);
    hero()->inviTimer = 50;
    auto* through = make<oBullet>(230, 100);
    const int through_id = through->id;
    steps(20);
    EXPECT_TRUE(instance_exists(through_id));
    // It flies left by default, 60 pixels in 20 steps, so it has crossed the hero at 200 and come
    // out behind him.
    EXPECT_LT(through->x, 190);
}

// ---- drops ----

struct DropKind {
    const char* name;
    int sound, sprite;
};
const DropKind kDrops[] = {{"oWaterdrop", 106, 632}, {"oBombDrop", 105, 1077}};

// Each test runs once per entry of kDrops and reads the expected sound and sprite from it, so both
// kinds are held to the same behaviour.
class Drops : public EnemyTest, public ::testing::WithParamInterface<DropKind> {
  protected:
    oDrop* drop(double x, double y, double yspeed) {
        // The kind is known only by name at run time, so it is looked up in the registry instead
        // of made by type. The cast holds because both kinds derive from oDrop; a new entry in
        // kDrops must do so too.
        auto* d = static_cast<oDrop*>(
            instance_create_layer(static_cast<float>(x), static_cast<float>(y), "Instances",
                                  KindRegistry::get().find(GetParam().name)->number));
        d->yspeed = yspeed;
        return d;
    }
};

TEST_P(Drops, ADropBurstsOnSolidGroundWithItsSoundAndSprite) {
    level(kFlat);
    auto* d = drop(100, 100, 1);
    const int d_id = d->id;
    while (instance_exists(d_id))
        steps(1);
    // 128 is the top of row 8, the ground, so the drop must have reached the ground before
    // bursting.
    EXPECT_GE(first<oEffect>()->y, 128); // where it burst
    EXPECT_EQ(voices(GetParam().sound), 1);
    ASSERT_EQ(effects(), 1);
    EXPECT_EQ(first<oEffect>()->sprite_index, GetParam().sprite);
    EXPECT_EQ(first<oEffect>()->depth, -11);
}

TEST_P(Drops, ADropBurstsOnASolidTileWhileRisingAndFallsThroughASlope) {
    std::vector<std::string> rows = kFlat;
    rows[3][6] = '#';
    rows[7][10] = '/';
    level(rows);
    // The block covers y 48 to 63. Rising at about 5 pixels a step from 70, the drop is inside it
    // within the three steps.
    auto* rising = drop(100, 70, -5);
    const int rising_id = rising->id;
    steps(3);
    EXPECT_FALSE(instance_exists(rising_id));
    auto* over_slope = drop(168, 100, 1);
    const int over_slope_id = over_slope->id;
    steps(8);
    EXPECT_TRUE(instance_exists(over_slope_id));
    // The slope's cell begins at y 112. Being past that and still there shows that a slope does
    // not count as solid for a drop.
    EXPECT_GT(over_slope->y, 112); // in the slope's cell
}

TEST_P(Drops, ADropBurstsOnceWhenItMeetsTheHeroAndTheGroundTogetherAndPassesAnInvincibleHero) {
    level(kFlat, {{100, kFloorY}});
    steps(1);
    // Low enough to meet the ground in the very step in which it touches the hero; the single
    // effect and single voice below show one burst for both.
    auto* d = drop(100, 125, 1);
    const int d_id = d->id;
    steps(1);
    EXPECT_FALSE(instance_exists(d_id));
    EXPECT_TRUE(hurt());
    EXPECT_EQ(effects(), 1);
    EXPECT_EQ(voices(GetParam().sound), 1);

    level(kFlat, {{100, kFloorY}});
    steps(1);
    hero()->inviTimer = 50;
    auto* through = drop(100, 60, 1);
    const int through_id = through->id;
    steps(10);
    EXPECT_TRUE(instance_exists(through_id));
}

// The object's name becomes part of the test's name, which works because it has only letters:
// GoogleTest accepts nothing but letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(BothKinds, Drops, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, ABombFizzesTenStepsAfterItIsDropped) {
    level(kFlat);
    make<oBombDrop>(100, 10);
    // Nine silent steps and one voice after the tenth pin the fizz to that exact step.
    steps(9);
    EXPECT_EQ(voices(snd_release), 0);
    steps(1);
    EXPECT_EQ(voices(snd_release), 1);
}

} // namespace
} // namespace kv::test
