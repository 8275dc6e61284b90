// The plum: strikes, bounces by tile, walls and ceilings, paint platforms, landing on liquids,
// the raft, its rider, removal and its emitter; and the generator that grows it.
#include <cmath>

#include "core/globals.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "platforms/paint_platform.h"
#include "ride_fixture.h"
#include "rides/plum.h"

namespace kv::test {
namespace {

class Plum : public RideTest {
  protected:
    // A loose plum at (x, y), not yet moved.
    oPlum* loose_plum(double x, double y, double xspeed = 0) {
        // A newly made plum hangs with stuck at 1. Clearing it lets the plum fall from the next
        // step on, with the sideways speed given here.
        auto* p = make<oPlum>(x, y);
        p->stuck = 0;
        p->xspeed = xspeed;
        return p;
    }
    // Steps until the plum bounces (its yspeed turns negative); the steps taken, -1 if never.
    int until_bounce(oPlum& p, int limit = 200) {
        // The plum is captured by reference, so it must outlive the whole wait. A plum already
        // rising meets the condition without a new bounce, so callers let it fall again first.
        return step_until(
            w(), [&p] { return p.yspeed < 0; }, limit);
    }
};

// Floor row 13 of a tile, the rest open.
std::vector<std::string> floor_of(char tile) {
    // Row 13 starts at y 208 and replaces the floor of kOpen across all 40 columns, so the plum
    // lands on the same tile wherever it drifts.
    std::vector<std::string> rows = kOpen;
    rows[13] = std::string(40, tile);
    return rows;
}

TEST_F(Plum, EachTileChangesTheBounceSpeedAndFlatGroundBrakesWithoutLimitOnSlopes) {
    struct Case {
        char tile;
        double xspeed, after;
    };
    // Flat tiles take 0.5 towards zero and stop there: 1.2 becomes 0.7, while 0.2 and -0.3 become
    // 0. Steep slopes add 1.5 and gentle ones 1 towards their downhill side. The last two cases
    // start fast, -7 to -8.5 and 9 to 10, to show that slopes have no speed limit.
    const Case cases[] = {
        {'#', 1.2, 0.7}, {'#', -0.3, 0}, {'#', 0.2, 0},   {'=', -1.2, -0.7}, {'I', 0.5, 0},
        {'/', 0, -1.5},  {'}', 0, -1.5}, {'\\', 0, 1.5},  {'{', 0, 1.5},     {'r', 0, -1},
        {'R', 0, -1},    {'u', 0, -1},   {'U', 0, -1},    {'F', 0, 1},       {'f', 0, 1},
        {'D', 0, 1},     {'d', 0, 1},    {'/', -7, -8.5}, {'F', 9, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.tile) + " " + std::to_string(c.xspeed));
        fresh();
        level(floor_of(c.tile), {});
        oPlum* p = loose_plum(320, 100, c.xspeed);
        ASSERT_GT(until_bounce(*p), 0);
        EXPECT_NEAR(p->xspeed, c.after, 1e-9);
        EXPECT_DOUBLE_EQ(p->yspeed, -5);
        EXPECT_TRUE(audio_is_playing(snd_paddle));
    }
}

TEST_F(Plum, FlatGroundTakesHalfAPixelABounceUntilThePlumRollsNoMore) {
    level(kOpen, {});
    oPlum* p = loose_plum(100, 150, 1.2);
    const double expected[] = {0.7, 0.2, 0, 0};
    for (double e : expected) {
        ASSERT_GT(until_bounce(*p), 0);
        EXPECT_NEAR(p->xspeed, e, 1e-9);
        // Without this wait the next until_bounce would take the same rise for a new bounce and
        // find no further friction.
        while (p->yspeed < 0)
            steps(1); // up and falling again
    }
}

TEST_F(Plum, AWallAheadTurnsItBackWithTheStrikeSoundAndAStillPlumTestsNoWall) {
    std::vector<std::string> rows = kOpen;
    for (int r = 8; r < 13; ++r)
        rows[r][22] = '#'; // a wall from x 352
    level(rows, {});
    // The plum starts 8 pixels short of the wall's face at x 352. The turn flips the sign and
    // costs no speed, unlike a bounce on flat ground.
    oPlum* p = loose_plum(344, 160, 2);
    steps(1);
    EXPECT_DOUBLE_EQ(p->xspeed, -2);
    EXPECT_TRUE(audio_is_playing(snd_wall));
}

TEST_F(Plum, ACeilingStopsTheRiseAndPushesThePlumDownAPixel) {
    std::vector<std::string> rows = kOpen;
    rows[5] = std::string(40, '#'); // its bottom row at y 95
    level(rows, {});
    oPlum* p = loose_plum(320, 104);
    p->yspeed = -3; // 104 - 8 - abs(-3 + 0.23) reaches 93
    // The rise is dropped whole rather than shortened: instead of going up 2.77 the plum ends one
    // pixel lower, at 105.
    steps(1);
    EXPECT_DOUBLE_EQ(p->yspeed, 0);
    EXPECT_FLOAT_EQ(p->y, 105);
}

TEST_F(Plum, APaintPlatformBouncesAFallingPlumButNotOneThatHasJustBouncedOffTheGround) {
    level(kOpen, {});
    make<oPaintplatform>(300, 120);
    oPlum* p = loose_plum(300, 100, 1.2);
    // The plum must be falling for the platform to count; the bounce then takes the same 0.5
    // friction as flat ground.
    p->yspeed = 2;
    ASSERT_EQ(until_bounce(*p, 20), 1); // y + 8 meets the platform at once
    EXPECT_NEAR(p->xspeed, 0.7, 1e-9);
    EXPECT_DOUBLE_EQ(p->yspeed, -5);

    // A plum over the floor with a paint platform under it too: one bounce, one friction.
    fresh();
    level(kOpen, {});
    make<oPaintplatform>(100, 200);
    oPlum* q = loose_plum(100, 186, 1.2);
    q->yspeed = 0;
    // Floor and platform are both near enough to bounce the plum in this step. One friction gives
    // 1.2 - 0.5 = 0.7; a second one would leave 0.2.
    steps(1);
    EXPECT_NEAR(q->xspeed, 0.7, 1e-9);
}

// Two flags keep strikes apart: usedPlum on the fist marks the throw as spent, and hit on the plum
// stays set until no fist is left. The first strike on a hanging plum only clears stuck; a later
// one sets the speed from the fist's direction and strength.
TEST_F(Plum, TheFirstStrikeReleasesAHangingPlumAndTheNextOnePushesIt) {
    level(kOpen, {{560, 207}});
    auto* p = make<oPlum>(200, 100); // the default hanging plum
    oFist* f = fist_at(200, 110, 1, 20);
    steps(1);
    EXPECT_EQ(p->stuck, 0);
    EXPECT_EQ(p->hit, 1);
    EXPECT_DOUBLE_EQ(p->xspeed, 0); // released straight down
    EXPECT_EQ(f->returning, 1);
    EXPECT_EQ(f->used, 1);
    EXPECT_EQ(f->usedPlum, 1);
    EXPECT_EQ(effects(1073), 1);
    EXPECT_TRUE(audio_is_playing(snd_wall));

    // The same fist strikes no more; once no fist is left the plum may take another strike.
    f->usedPlum = 0;
    // The fist's own mark has just been cleared by hand, yet the plum still has hit set and must
    // not be pushed.
    steps(1);
    EXPECT_DOUBLE_EQ(p->xspeed, 0);
    f->instance_destroy();
    steps(1);
    EXPECT_EQ(p->hit, 0);
    // The plum has been falling since its release, so the new fist is placed relative to where it
    // is now.
    fist_at(p->x, p->y + 10, -1, 20);
    steps(1);
    EXPECT_DOUBLE_EQ(p->xspeed, -1.5); // 0.5 + 20 / 20
}

TEST_F(Plum, OneThrowStrikesOnePlumAndNeitherAGrowingNorAFloatingPlumTakesIt) {
    level(kOpen, {{560, 207}});
    auto* a = make<oPlum>(200, 100);
    auto* b = make<oPlum>(210, 100);
    fist_at(205, 110, 1);
    steps(1);
    // Both plums are within the fist's reach at x 205. Exactly one may come loose, and which one
    // is left open.
    EXPECT_NE(a->stuck, b->stuck);

    fresh();
    level(kOpen, {{560, 207}});
    auto* growing = make<oPlum>(200, 100);
    // The sprite alone marks a plum as still growing. The fist must pass it without turning back,
    // so the throw is not spent on it.
    growing->sprite_index = spr_plum_growing;
    auto* floating = make<oPlum>(300, 100);
    floating->water = 1;
    oFist* f1 = fist_at(200, 110, 1);
    oFist* f2 = fist_at(300, 110, 1);
    steps(1);
    EXPECT_EQ(growing->stuck, 1);
    EXPECT_EQ(floating->hit, 0);
    EXPECT_EQ(f1->returning, 0);
    EXPECT_EQ(f2->returning, 0);
}

TEST_F(Plum, ALiquidCatchesThePlumInTheMiddleOfItsRowWithTheSplashOfItsTile) {
    struct Case {
        char tile;
        int splash;
    };
    for (Case c : {Case{'~', 1082}, Case{'w', 1083}, Case{'v', 1084}, Case{'z', 1085}}) {
        SCOPED_TRACE(c.tile);
        fresh();
        std::vector<std::string> rows = kOpen;
        rows[3] = std::string(40, c.tile);
        level(rows, {});
        // The plum's origin is in row 2, y 32 to 47, right above the liquid, so it settles at 32 +
        // 8 = 40. It starts with a sideways speed of 1 so that the stop on landing shows.
        oPlum* p = loose_plum(320, 37.5f, 1);
        steps(1);
        EXPECT_EQ(p->water, 1);
        EXPECT_FLOAT_EQ(p->y, 40);
        EXPECT_DOUBLE_EQ(p->xspeed, 0);
        EXPECT_DOUBLE_EQ(p->yspeed, 0);
        EXPECT_EQ(effects(c.splash), 1);
        EXPECT_EQ(p->sprite_index, spr_plum_floating);
        EXPECT_TRUE(audio_is_playing(snd_splash));
    }
}

TEST_F(Plum, AbovetheRoomThePlumSnapsToTheRowItsOriginLiesIn) {
    std::vector<std::string> rows = kOpen;
    rows[0] = std::string(40, '~');
    level(rows, {});
    // Row -1 spans y -16 to -1 and its middle is -8. Rounding -5 / 16 towards zero would pick row
    // 0 and set the plum at 8 instead.
    oPlum* p = loose_plum(320, -5);
    steps(1);
    EXPECT_EQ(p->water, 1);
    EXPECT_FLOAT_EQ(p->y, -8);
}

TEST_F(Plum, EachKindFloatsWithItsOwnSpriteAndTakesItsSoundsAStepAfterCreation) {
    struct Case {
        int type, floating, bounce, strike, raft;
    };
    for (Case c : {Case{0, 797, 126, 127, 129}, Case{1, 828, 137, 136, 138},
                   Case{2, 840, 140, 141, 129}, Case{5, 793, 126, 127, 129}}) {
        SCOPED_TRACE(c.type);
        fresh();
        std::vector<std::string> rows = kOpen;
        rows[3] = std::string(40, '~');
        level(rows, {});
        oPlum* p = loose_plum(320, 37.5f);
        // The type is set after creation, so the plum has to take its sounds in its first step;
        // those chosen at creation would be the default kind's. Type 5 shares all its sounds with
        // type 0 and differs in the floating sprite.
        p->type = c.type;
        if (c.type == 2) p->sprite_index = spr_plum3_hanging;
        steps(1);
        EXPECT_EQ(p->sprite_index, c.floating);
        EXPECT_EQ(p->sndBounce, c.bounce);
        EXPECT_EQ(p->sndHit, c.strike);
        EXPECT_EQ(p->sndWaterSound, c.raft);
    }
}

TEST_F(Plum, ARaftKeepsItsCourseUntilTheWayIsBlockedAndLooksLeftWithoutOne) {
    std::vector<std::string> rows = kOpen;
    rows[12] = "..........~~~~~~~~~~#..................."; // water from x 160, a bank at 320
    level(rows, {});
    oPlum* p = loose_plum(200, 190);
    steps(1);
    ASSERT_EQ(p->water, 1);
    // Origin row 11 spans y 176 to 191, so the plum floats at 176 + 8 = 184, just above the water
    // in row 12.
    ASSERT_FLOAT_EQ(p->y, 184);
    p->dirx = 1;
    steps(1);
    EXPECT_DOUBLE_EQ(p->xspeed, 1);
    EXPECT_TRUE(audio_is_playing(snd_plum_raft));
    // At 1 pixel a step the way from 200 to 304 takes about 104 steps, so the raft has long been
    // stopped by the bank when the checks run.
    steps(200);
    EXPECT_DOUBLE_EQ(p->dirx, 0);
    EXPECT_FLOAT_EQ(p->x, 304); // 16 short of the bank
    EXPECT_FALSE(audio_is_playing(snd_plum_raft));

    // With no course the test looks 16 pixels left: at the edge of the water it stays still.
    p->x = 168;
    // From x 168 the look to the left reaches 152, in column 9, where there is no water, so the
    // raft does not set off.
    steps(1);
    EXPECT_DOUBLE_EQ(p->xspeed, 0);
    EXPECT_FLOAT_EQ(p->x, 168);
}

TEST_F(Plum, TheRiderOfARaftSteersItFromItsFortiethStepAndTakesItsBobFrameByFrame) {
    std::vector<std::string> rows = kOpen;
    rows[12] = "..........~~~~~~~~~~~~~~~~~~~~~~~~......";
    level(rows, {{300, 150}});
    oPlum* p = loose_plum(300, 190);
    steps(1);
    ASSERT_EQ(p->water, 1);
    // The animation is halted so that the loop below can choose each frame itself.
    p->image_speed = 0;
    for (int i = 0; i < 39; ++i) {
        // The hero is put back on the raft before every step, so the cooldown is the one thing
        // that keeps playerHere at 0.
        stand_on(*p, 300);
        steps(1);
        ASSERT_EQ(p->playerHere, 0) << i; // still cooling
    }
    stand_on(*p, 300);
    steps(1); // alarm 0 fires 40 steps after the landing step, before the rider test
    EXPECT_EQ(p->watercooldown, 0);
    EXPECT_EQ(p->playerHere, 1);
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        p->image_index = static_cast<float>(frame);
        stand_on(*p, static_cast<float>(p->x));
        // The raft takes its course from the way its rider faces, so turning him left must give it
        // dirx -1 in the same step.
        hero()->dirx = -1;
        steps(1);
        EXPECT_EQ(p->playerHere, 1);
        EXPECT_DOUBLE_EQ(p->dirx, -1);
        // The hero's platydiff follows the raft's bob through the ydiff table, one entry for each
        // of the eight frames.
        EXPECT_DOUBLE_EQ(hero()->platydiff, p->ydiff[static_cast<size_t>(frame)]);
    }
    const float x = p->x;
    step_off(40);
    steps(5);
    EXPECT_FLOAT_EQ(p->x, x - 5); // the course outlasts the rider
}

TEST_F(Plum, AHeroOnAHangingPlumIsHeldAtItsHeightAndRidesDownWithIt) {
    level(kOpen, {{200, 80}});
    auto* p = make<oPlum>(200, 100);
    stand_on(*p, 200);
    steps(3);
    EXPECT_EQ(p->playerHere, 1);
    EXPECT_FLOAT_EQ(hero()->y, p->y);
    EXPECT_EQ(hero()->currentPlat, p->id);
    // The plum is let loose by hand rather than by a fist, so the hero stays aboard for the fall.
    p->stuck = 0;
    ASSERT_GT(until_bounce(*p), 0);
    // An empty plum leaves the ground at -5, as the tile cases show.
    EXPECT_DOUBLE_EQ(p->yspeed, -3.5); // bounces lower with the hero aboard
}

TEST_F(Plum, UnderACeilingTheRiderIsPushedDownInsteadOfSetOnThePlum) {
    std::vector<std::string> rows = kOpen;
    rows[3] = std::string(40, '#'); // its bottom row at y 63
    level(rows, {{200, 129}});
    auto* p = make<oPlum>(200, 129);
    stand_on(*p, 200);
    steps(2);
    ASSERT_EQ(p->playerHere, 1);
    ASSERT_EQ(hero()->bbox_top(), 66); // 3 pixels under the ceiling
    p->stuck = 0;
    // The hero's head is 63 above his feet, so riding on would keep him at the plum's height, 129
    // + 4.23 = 133.23.
    p->yspeed = 4; // 4.23 after gravity: the head corners reach 61.77
    const float y = hero()->y;
    steps(1);
    // The push ends near 129 + 9 = 138, far enough from 133.23 for the tolerance of 1 to tell the
    // two outcomes apart.
    EXPECT_NEAR(hero()->y, y + 9, 1); // pushed down, not set to 133.23
}

TEST_F(Plum, ALoosePlumFarOutOfViewGoesWhileAHangingOneStays) {
    // The room is 120 cells or 1920 pixels wide, which leaves space for plums far to the right of
    // the view.
    std::vector<std::string> rows(15, std::string(120, '.'));
    rows[13] = std::string(120, '#');
    level(rows, {});
    auto* hanging = make<oPlum>(1500, 100);
    oPlum* loose = loose_plum(1500, 100);
    oPlum* raft = loose_plum(1600, 100);
    raft->water = 1;
    // The ids are kept because the pointers to removed plums must not be used after the step.
    const int hanging_id = hanging->id, loose_id = loose->id, raft_id = raft->id;
    steps(1);
    EXPECT_TRUE(instance_exists(hanging_id));
    EXPECT_FALSE(instance_exists(loose_id));
    EXPECT_FALSE(instance_exists(raft_id));
}

TEST_F(Plum, ThePlumFreesItsEmitterWhenDestroyedAndAtTheRoomsEnd) {
    level(kOpen, {});
    auto* a = make<oPlum>(100, 100);
    auto* b = make<oPlum>(200, 100);
    // The emitter handles are copied while both plums live, since each is checked after its owner
    // has gone.
    const int ea = static_cast<int>(a->emi), eb = static_cast<int>(b->emi);
    ASSERT_TRUE(audio_emitter_exists(ea));
    a->instance_destroy();
    steps(1);
    EXPECT_FALSE(audio_emitter_exists(ea));
    EXPECT_TRUE(audio_emitter_exists(eb));
    // Entering another room ends this one, the second way for an emitter to be freed; the plum
    // itself is not destroyed by hand here.
    rooms[11] = tile_room(11, kOpen, {});
    enter(11);
    EXPECT_FALSE(audio_emitter_exists(eb));
}

TEST_F(Plum, KindOnePlumsDrawTheirPupilsLookingAtTheHero) {
    level(kOpen, {{300, 124}});
    auto* p = make<oPlum>(200, 100);
    p->sprite_index = spr_plum_eyes;
    hero()->x = 300;
    hero()->y = 124; // the pupils look at (300, 100), straight to the right
    const auto calls = drawing(*p, "draw_sprite");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].args, (std::vector<double>{827, 0, 200, 100}));
    EXPECT_EQ(calls[1].args[1], 1);
    // The left pupil rests at (195, 110) and moves 3 pixels towards (300, 100), that is 105 across
    // and 10 up, to about (197.99, 109.72). The right one rests at (205, 102) and moves 1 pixel.
    EXPECT_NEAR(calls[1].args[2], 195 + 3 * std::cos(std::atan2(10, 105)), 1e-3);
    EXPECT_NEAR(calls[1].args[3], 110 - 3 * std::sin(std::atan2(10, 105)), 1e-3);
    EXPECT_NEAR(calls[2].args[2], 206, 1e-3);
    EXPECT_NEAR(calls[2].args[3], 102 - 1 * std::sin(std::atan2(2, 95)), 1e-3);

    hero()->instance_destroy();
    // With no hero to look at, both pupils must be drawn at their resting places.
    steps(1);
    const auto alone = drawing(*p, "draw_sprite");
    ASSERT_EQ(alone.size(), 3u);
    EXPECT_EQ(alone[1].args, (std::vector<double>{827, 1, 195, 110}));
    EXPECT_EQ(alone[2].args, (std::vector<double>{827, 1, 205, 102}));
}

using PlumGenerator = RideTest;

// The generator starts a plum ten steps after the room begins and then watches whether one exists.
// A loss costs one step to be noticed and 40 to wait, 41 in all.
TEST_F(PlumGenerator, TheFirstPlumGrowsTenStepsInAndAGoneOneIsReplacedFortyOneStepsLater) {
    level(kOpen, {}, {ride("oPlumGenerator", 200, 100)});
    steps(9);
    EXPECT_FALSE(instance_exists<oPlum>());
    steps(1);
    oPlum* p = first<oPlum>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->sprite_index, spr_plum_growing);
    EXPECT_EQ(p->stuck, 1);
    // This is long enough for the plum to finish growing and for a second one to appear if the
    // generator did not hold back.
    steps(100);
    EXPECT_EQ(instance_number(kind_of<oPlum>()), 1);           // never a second
    EXPECT_EQ(first<oPlum>()->sprite_index, spr_plum_hanging); // grown
    first<oPlum>()->instance_destroy();
    int waited = 0; // the generator sees the loss in the next step and arms 40 steps
    // The limit of 100 makes a plum that fails to return show up as a wrong count instead of an
    // endless loop.
    while (!instance_exists<oPlum>() && waited < 100) {
        steps(1);
        ++waited;
    }
    EXPECT_EQ(waited, 41);
}

TEST_F(PlumGenerator, EachTypeGrowsItsKindAndAnyOtherTheDefaultPlum) {
    struct Case {
        int type, sprite, plum_type, bounce;
    };
    // Type 5 stands for the values without a kind of their own: the generator makes a plum of type
    // 0 from it. The sounds follow one step later because the type is handed over after the plum
    // is created.
    for (Case c :
         {Case{0, 794, 0, 126}, Case{1, 829, 1, 137}, Case{2, 841, 2, 140}, Case{5, 793, 0, 126}}) {
        SCOPED_TRACE(c.type);
        fresh();
        level(kOpen, {}, {ride("oPlumGenerator", 200, 100, {{"type", c.type}})});
        steps(10);
        oPlum* p = first<oPlum>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->sprite_index, c.sprite);
        EXPECT_EQ(p->type, c.plum_type);
        EXPECT_EQ(p->sndBounce, 126); // the kind's sounds come a step later
        steps(1);
        EXPECT_EQ(p->sndBounce, c.bounce);
        auto* g = first<oPlumGenerator>();
        // A generator of type 0 draws two sprites of its own, the other types none through this
        // call.
        EXPECT_EQ(drawing(*g, "draw_sprite_ext").size(), c.type == 0 ? 2u : 0u);
    }
}

TEST_F(PlumGenerator, ASpawnerHandsItsTypeToTheGeneratorItMakes) {
    // The type travels twice, from the spawner to the generator and from there to the plum, so
    // both are checked.
    level(kOpen, {}, {ride("oAppear_common", 200, 100, {{"gen", 1}, {"obj", 53}, {"type", 1}})});
    global.gendoor = 1;
    steps(1);
    auto* g = first<oPlumGenerator>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->type, 1);
    // Twelve steps cover the ten the generator waits before its first plum.
    steps(12);
    ASSERT_TRUE(instance_exists<oPlum>());
    EXPECT_EQ(first<oPlum>()->type, 1);
}

} // namespace
} // namespace kv::test
