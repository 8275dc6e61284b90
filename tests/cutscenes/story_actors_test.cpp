// The story actors after the first world: the beaten bosses, the monk and the musician, Quilbo,
// the clown chef, the painter and the jester, the carried props, the line-up, the dark magician,
// the ice-cream machine, the hidden exits and the villain's descent.
#include <algorithm>

#include "bonus/bonus.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "cutscene_fixture.h"
#include "cutscenes/story_actors.h"
#include "effects/effect.h"
#include "engine/runner/room_loader.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/keys.h"
#include "kavlin_data_dir.h"
#include "level/rings/full_ring.h"
#include "story/dialogue.h"

namespace kv {
namespace {

using test::CutsceneTest;
using test::placed;
using test::step_until;

constexpr float kActorX = 300, kActorY = test::kFloorY;

// Says only that a matching effect exists, not how many there are. Tests that need exactly one
// count the instances separately.
bool effect_at(double x, double y, int sprite, double depth) {
    for (oEffect* e : with<oEffect>())
        if (real_eq(e->x, x) && real_eq(e->y, y) && e->sprite_index == sprite &&
            real_eq(e->depth, depth))
            return true;
    return false;
}

class StoryActorTest : public CutsceneTest {
  protected:
    // A flat room with the hero at kHeroX and one `kind` at (kActorX, kActorY).
    template <class T>
    T& actor(const char* kind, int number = kRoom, std::vector<PlacedInstance> more = {}) {
        fresh();
        more.push_back(placed(kind, kActorX, kActorY));
        scene(more, number);
        return *first<T>();
    }
    // Null while no transition has begun, which the tests use to show that an exit hasn't happened
    // yet.
    oTransitionIn* iris() { return first<oTransitionIn>(); }
};

// ---- the beaten bosses ----

TEST_F(StoryActorTest, BeatenBossesTakeTheHarderSheetOnlyAtDifficultyOne) {
    // Difficulty 2 is included because it must fall back to the ordinary sheet; a comparison such
    // as "at least 1" would pass for 0 and 1 but fail here.
    for (double difficulty : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(difficulty);
        fresh();
        scene({});
        // Set before the two actors are created and checked without a step in between, so the
        // sheet has to be chosen on creation.
        global.bossdifficulty = difficulty;
        auto* sax = instance_create_layer<oCS_BrassoloDead>(kActorX, kActorY, "Instances");
        auto* space = instance_create_layer<oCS_OrbwidowDead>(kActorX, kActorY, "Instances");
        const bool hard = difficulty == 1;
        EXPECT_DOUBLE_EQ(sax->partSet, hard ? 314 : 313);
        EXPECT_DOUBLE_EQ(space->partSet, hard ? 466 : 465);
        EXPECT_DOUBLE_EQ(sax->depth, -12);
    }
}

TEST_F(StoryActorTest, TheSaxophoneBossLeaves600StepsAfterItsCreationAndHoldsItsLastFrame) {
    for (bool rush : {false, true}) {
        SCOPED_TRACE(rush);
        fresh();
        scene({});
        oBossrushController* controller =
            rush ? instance_create_layer<oBossrushController>(0, 0, "Instances") : nullptr;
        auto* sax = instance_create_layer<oCS_BrassoloDead>(kActorX, kActorY, "Instances");
        auto* space = instance_create_layer<oCS_OrbwidowDead>(kActorX, kActorY, "Instances");
        // By now both animations have run to their last frames and stopped: 54 for the saxophone
        // boss, 126 for the other.
        steps(130);
        EXPECT_FLOAT_EQ(sax->image_speed, 0);
        EXPECT_FLOAT_EQ(sax->image_index, 54);
        EXPECT_FLOAT_EQ(space->image_speed, 0);
        EXPECT_FLOAT_EQ(space->image_index, 126);
        // 130 + 469 makes 599 steps, one short of the exit. The single step after it must open the
        // transition, which pins the delay to the exact step.
        steps(469);
        EXPECT_EQ(iris(), nullptr);
        steps(1);
        ASSERT_NE(iris(), nullptr);
        EXPECT_DOUBLE_EQ(iris()->destination, rush ? 155 : 3);
        EXPECT_EQ(instance_number<oTransitionIn>(), 1); // the space boss's actor has no exit
        // The controller pointer is null outside the boss rush, so the check below may only run in
        // the other case.
        if (!rush) continue;
        steps(1);
        EXPECT_DOUBLE_EQ(controller->currentBoss, 1);
    }
}

// ---- the monk and the musician ----

TEST_F(StoryActorTest, TheMonkCastsOneRingThatBecomesAFullRingAtTheTopOfItsRise) {
    oCS_monk& monk = actor<oCS_monk>("oCS_monk");
    EXPECT_EQ(monk.sprite_index, spr_monk1);
    // Setting this sprite is the cue that starts the cast, the same one the dialogue hook gives
    // him.
    sprite_set_framed(monk, spr_monk2, 0);
    ASSERT_GT(step_until(w(), [] { return instance_number<oCS_ring>() > 0; }), 0);
    EXPECT_TRUE(audio_is_playing(snd_magic));
    oCS_ring& ring = *first<oCS_ring>();
    // The ring is already rising when it is found, so its start position is compared instead of
    // its current one.
    EXPECT_FLOAT_EQ(ring.xstart, kActorX - 26);
    EXPECT_FLOAT_EQ(ring.ystart, kActorY - 42);
    sprite_set_framed(monk, spr_monk2, 0); // a second cue while casting changes nothing
    ASSERT_GT(step_until(w(), [&] { return monk.sprite_index == spr_monk1; }), 0);
    // The ring may have turned into a full ring before the monk is back at rest, so both kinds are
    // added up; a second cast would make the sum 2.
    EXPECT_EQ(instance_number<oCS_ring>() + instance_number<oFullRing>(), 1);
    float top = 0;
    ASSERT_GT(step_until(w(),
                         [&] {
                             // Recorded before each further step, this is where the ring is about
                             // to be. Once it is gone, the last value kept tells where its rise
                             // ended, and the full ring must appear there.
                             if (oCS_ring* r = first<oCS_ring>()) top = r->y + r->vspeed;
                             return instance_number<oFullRing>() > 0;
                         }),
              0);
    EXPECT_EQ(instance_number<oCS_ring>(), 0);
    EXPECT_NEAR(first<oFullRing>()->y, top, 0.1); // where the rise ended
}

// Sixty steps of gravity 0.05 take its rise of 3 to rest within the tolerance of the game's real
// comparisons (a remainder just below 0 in single precision): the step after them, which sees
// that speed, ends it, not the one after that.
TEST_F(StoryActorTest, ARingCastAtThreeEndsItsRiseOnceSixtyStepsOfGravityHaveStoppedIt) {
    actor<oCS_ring>("oCS_ring");
    EXPECT_EQ(step_until(
                  w(), [] { return instance_number<oFullRing>() > 0; }, 100),
              61);
}

TEST_F(StoryActorTest, TheMusicianLoopsTheGotGuitarFramesAndThanksTheHeroOnlyWhenOneExists) {
    for (bool with_hero : {true, false}) {
        SCOPED_TRACE(with_hero);
        oCS_musician& m = actor<oCS_musician>("oCS_musician");
        EXPECT_EQ(m.sprite_index, spr_musician_sit);
        if (!with_hero) hero()->instance_destroy();
        sprite_set_framed(m, spr_musician_gotguitar, 0);
        // The alarm is armed by hand, so the thanks can be tested without carrying the guitar to
        // him.
        m.alarm[0] = 10;
        steps(10);
        EXPECT_EQ(instance_number<oCS_Text>(), with_hero ? 1 : 0);
        if (with_hero) {
            EXPECT_DOUBLE_EQ(box()->bonus, 9);
            EXPECT_EQ(box()->row(1, 1), "KEEP HOLDING THE JUMP BUTTON IN THE AIR TO FLY!");
            box()->instance_destroy();
        }
        // 59 steps have passed since the sprite was set. From here on each frame must be 25 or
        // later, so the animation returns to its 25th index and not to the start, and the 60 steps
        // leave room for it to come round.
        steps(49); // past the first run
        for (int i = 0; i < 60; ++i) {
            steps(1);
            ASSERT_GE(m.image_index, 25);
        }
        EXPECT_EQ(m.sprite_index, spr_musician_gotguitar);
    }
}

// ---- Quilbo ----

TEST_F(StoryActorTest, QuilboFacesTheHeroATieFacingRightAndHisShowPoseReturnsToRest) {
    struct Case {
        float hero_dx;
        float facing;
    };
    // The middle case puts the hero exactly on Quilbo's column, where he has to face right.
    for (const Case& c : {Case{-10, -1}, Case{0, 1}, Case{10, 1}}) {
        SCOPED_TRACE(c.hero_dx);
        oCS_quilbo2& q = actor<oCS_quilbo2>("oCS_quilbo2");
        EXPECT_DOUBLE_EQ(q.depth, 1);
        hero()->x = kActorX + c.hero_dx;
        // Only his step event runs, so the hero stays exactly where he was put and the tie at 0
        // remains a tie.
        q.step();
        EXPECT_FLOAT_EQ(q.image_xscale, c.facing);
    }
    oCS_quilbo2& q = actor<oCS_quilbo2>("oCS_quilbo2");
    sprite_set_framed(q, spr_quilbo4, 0);
    steps(10);
    hero()->x = kActorX + 50; // crossing mirrors the pose without restarting it
    // Saved just before the crossing. The pose moves on one frame per step, so frame + 1 shows
    // that it continued; setting the sprite again would have started it from 0.
    const float frame = q.image_index;
    steps(1);
    EXPECT_FLOAT_EQ(q.image_xscale, 1);
    EXPECT_FLOAT_EQ(q.image_index, frame + 1);
    ASSERT_GT(step_until(w(), [&] { return q.sprite_index == spr_quilbo3; }), 0);
    // The rest pose must begin near its first frame and not carry on with the index of the longer
    // animation.
    EXPECT_LT(q.image_index, 2);
}

// ---- the clown chef, the painter and the jester ----

TEST_F(StoryActorTest, TheJestersClosingSequenceReleasesExactlyOneKey) {
    oCS_jesterfriend& j = actor<oCS_jesterfriend>("oCS_jesterfriend");
    EXPECT_EQ(j.sprite_index, spr_friendjester_box);
    steps(40); // the box loops without consequence
    EXPECT_EQ(instance_number<oToyKey>(), 0);
    oCS_Text box;
    // The start hook begins the come-out played forwards. It uses the same sprite as the closing
    // sequence, and only the closing one may lead to a key.
    cutscene_start(box, 31);
    ASSERT_GT(step_until(w(), [&] { return j.sprite_index == spr_friendjester_idle; }),
              0); // the forward come-out is not caught
    EXPECT_DOUBLE_EQ(j.key, 0);
    // The end hook plays the same sprite backwards, at speed -1, and sets the key flag. He then
    // passes through the box sprite and comes out to idle once more.
    cutscene_end(box, 31);
    steps(1);
    EXPECT_EQ(j.sprite_index, spr_friendjester_comeout);
    EXPECT_FLOAT_EQ(j.image_speed, -1);
    EXPECT_DOUBLE_EQ(j.key, 1);
    ASSERT_GT(step_until(w(), [&] { return j.sprite_index == spr_friendjester_box; }), 0);
    EXPECT_TRUE(audio_is_playing(snd_in));
    ASSERT_GT(step_until(w(), [&] { return j.sprite_index == spr_friendjester_idle; }), 0);
    // The long wait gives a repeated release time to happen; the count must still be 1 after it.
    steps(200);
    ASSERT_EQ(instance_number<oToyKey>(), 1);
    EXPECT_FLOAT_EQ(first<oToyKey>()->xstart, kActorX + 48);
    EXPECT_FLOAT_EQ(first<oToyKey>()->ystart, kActorY - 32);
    EXPECT_EQ(j.sprite_index, spr_friendjester_idle);
}

TEST_F(StoryActorTest, ThePaintersBoxIsMadeAtTheHeroAndHisIdleIsAlwaysMirrored) {
    oCS_painter& p = actor<oCS_painter>("oCS_painter");
    EXPECT_EQ(p.sprite_index, spr_painter_cry);
    p.image_xscale = -1;
    sprite_set_framed(p, spr_painter_joy, 0);
    // Armed by hand with 10, the same count the gear's arrival gives him, so this test needs no
    // gear.
    p.alarm[0] = 10;
    steps(10);
    ASSERT_NE(box(), nullptr);
    // The box belongs at the hero and not at the painter, who stands at x 300.
    EXPECT_FLOAT_EQ(box()->x, kHeroX - 16);
    EXPECT_FLOAT_EQ(box()->y, test::kFloorY - 16);
    EXPECT_DOUBLE_EQ(box()->bonus, 30);
    ASSERT_GT(step_until(w(), [&] { return p.sprite_index == spr_painter_idle; }), 0);
    EXPECT_FLOAT_EQ(p.image_xscale, -1);
}

TEST_F(StoryActorTest, TheClownReturnsToRestOnlyFromHisShow) {
    oCS_clown& c = actor<oCS_clown>("oCS_clown");
    EXPECT_EQ(c.sprite_index, spr_clown1);
    // The rest animation also reports its end, and that mustn't send him into any other pose.
    c.animation_end();
    EXPECT_EQ(c.sprite_index, spr_clown1);
    oCS_Text box;
    cutscene_start(box, 32);
    EXPECT_EQ(c.sprite_index, spr_clown2);
    ASSERT_GT(step_until(w(), [&] { return c.sprite_index == spr_clown1; }), 0);
    EXPECT_LT(c.image_index, 2);
}

// ---- the carried props ----

TEST_F(StoryActorTest, ThePropsRiseStopsOnTheStepGivenInSinglePrecision) {
    fresh();
    scene({});
    auto* guitar = instance_create_layer<oCS_guitar>(200, 40, "Instances");
    auto* gear = instance_create_layer<oCS_paintgear>(260, 40, "Instances");
    // The gear gets a touch before it is measured, while the guitar is stepped just as it was
    // created.
    gear->on_player(*hero());
    // Counts the steps until spin is set, including the one that sets it. The limit of 100 keeps a
    // prop that never stops rising from hanging the test.
    auto rise = [](CarriedProp& prop) {
        int n = 0;
        while (!(prop.spin > 0.5) && n < 100) {
            prop.step();
            ++n;
        }
        return n;
    };
    // The exact counts matter: the rise ends on a comparison with a speed that has gathered
    // rounding errors, so arithmetic in another precision could end it a step earlier or later.
    EXPECT_EQ(rise(*guitar), 60);
    EXPECT_EQ(rise(*gear), 40);
}

TEST_F(StoryActorTest, ARisenPropTrailsTheHeroAtAnEighthOfTheGap) {
    fresh();
    // The resting point is 16 pixels behind the hero, on the left when he faces right. The guitar
    // starts 80 pixels to the right of it at the same height, so an eighth of the gap is 10 and
    // the direction is 180.
    scene({placed("oCS_guitar", kHeroX - 16 + 80, test::kFloorY - 24)});
    oCS_guitar& g = *first<oCS_guitar>();
    // Ending the rise by hand puts the guitar straight into its trailing state.
    g.vspeed = 0;
    g.spin = 1;
    hero()->dirx = 1;
    g.step();
    EXPECT_NEAR(g.speed, 10, 1e-4);
    EXPECT_NEAR(g.direction, 180, 1e-4);
}

TEST_F(StoryActorTest, TheApproachIsStrictAndTheArrivalInclusive) {
    // The painter at (300, 127); the gear's box reaches 12 pixels below its origin.
    struct Case {
        float gear_y;
        bool homing;
        bool arrived;
    };
    // The first pair brackets the approach: 127 - (19 + 12) is 96 and stays out, while one pixel
    // lower gives 95 and starts it. The second pair brackets the arrival around the point at y
    // 111, where 4.5 is still flying and exactly 4 counts.
    const Case cases[] = {
        {19, false, false},                 // 96 from the painter
        {20, true, false},                  // 95
        {kActorY - 16 - 4.5f, true, false}, // 4.5 from the point above him
        {kActorY - 16 - 4, true, true},     // 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gear_y);
        oCS_painter& p = actor<oCS_painter>("oCS_painter");
        auto* gear = instance_create_layer<oCS_paintgear>(kActorX, c.gear_y, "Instances");
        // One direct step decides the case. The gear is still read afterwards, even where it has
        // just destroyed itself.
        gear->step();
        // The homing speed is set in the arriving case as well, so 4 is expected there even though
        // the gear is gone.
        EXPECT_FLOAT_EQ(gear->speed, c.homing ? 4 : 0);
        EXPECT_EQ(gear->destroyed(), c.arrived);
        EXPECT_EQ(p.sprite_index, c.arrived ? spr_painter_joy : spr_painter_cry);
        EXPECT_EQ(p.alarm[0], c.arrived ? 10 : -1);
    }
}

TEST_F(StoryActorTest, AGearWithinReachOfThePainterFliesToHimUntouched) {
    oCS_painter& p = actor<oCS_painter>("oCS_painter");
    // At y 50 the gear's lower edge is at 62, which is 65 from the painter and well inside the
    // range of 96, so it sets off without the hero.
    instance_create_layer<oCS_paintgear>(kActorX, 50, "Instances");
    bool touched = false;
    ASSERT_GT(step_until(
                  w(),
                  [&] {
                      // The flag is gathered on each step because the gear no longer exists when
                      // the painter starts to rejoice.
                      if (oCS_paintgear* g = first<oCS_paintgear>()) touched |= g->collected > 0.5;
                      return p.sprite_index == spr_painter_joy;
                  },
                  60),
              0);
    EXPECT_FALSE(touched);
    EXPECT_EQ(instance_number<oCS_paintgear>(), 0);
}

TEST_F(StoryActorTest, TheGearsFirstTouchOnlyPicksItUpAndWithoutAHeroItVanishes) {
    fresh();
    scene({});
    auto* gear = instance_create_layer<oCS_paintgear>(kHeroX, test::kFloorY - 8, "Instances");
    steps(1);
    EXPECT_DOUBLE_EQ(gear->collected, 1);
    EXPECT_TRUE(audio_is_playing(snd_golden));
    EXPECT_EQ(instance_number<oEffect>(), 1);
    // The sound is silenced so that the next touch can be judged: if it played again, it would be
    // heard as a second pick-up.
    audio_stop_sound(snd_golden);
    gear->on_player(*hero());
    EXPECT_FALSE(audio_is_playing(snd_golden));
    EXPECT_EQ(instance_number<oEffect>(), 1);
    // The pick-up's effect is cleared away so that the puff found at the end can only come from
    // the gear vanishing.
    for (oEffect* e : with<oEffect>())
        e->instance_destroy();
    // The place is noted before the step that destroys the gear, since the puff must appear where
    // it was.
    const float gx = gear->x, gy = gear->y;
    hero()->instance_destroy();
    gear->step();
    EXPECT_TRUE(gear->destroyed());
    EXPECT_TRUE(effect_at(gx, gy, 1074, -10));
}

// ---- the line-up ----

TEST_F(StoryActorTest, TheLineUpStandsOnTheCliffOnlyDuringTheLateEvent) {
    struct Case {
        double chaos, completed;
        int room;
        bool stays;
    };
    // On the cliff, room 121, the characters need the event at 1 or more and the game not yet
    // completed. Room 123 ignores both values, as its two rows show.
    const Case cases[] = {
        {0, 0, 121, false}, {1, 0, 121, true}, {2, 0, 121, true},
        {1, 1, 121, false}, {0, 0, 123, true}, {0, 1, 123, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chaos << " " << c.completed << " " << c.room);
        fresh();
        scene({}, c.room);
        // Both globals have to be in place before the instance is created; it is counted without a
        // step in between, so the decision falls on creation.
        global.chaosevent = c.chaos;
        global.gamecompleted = c.completed;
        instance_create_layer<oCS_finalnpc>(kActorX, kActorY, "Instances");
        EXPECT_EQ(instance_number<oCS_finalnpc>(), c.stays ? 1 : 0);
    }
}

TEST_F(StoryActorTest, TheLineUpFacesTheHeroExceptTheSeatedMusicianAndTheMosquito) {
    for (int sprite : {spr_junglor_final, spr_monk1, spr_musician_sit, spr_gnatrix_talk}) {
        SCOPED_TRACE(sprite);
        fresh();
        // In this room the characters stay without the late event, so no global has to be set.
        scene({}, 123);
        auto* n = instance_create_layer<oCS_finalnpc>(kActorX, kActorY - 100, "Instances");
        n->sprite_index = sprite;
        n->step();
        const bool turns = sprite != spr_musician_sit && sprite != spr_gnatrix_talk;
        EXPECT_FLOAT_EQ(n->image_xscale, turns ? -1 : 1);
        // On the same column a character that turns has to face right. The scale is first set to
        // -1 so that the turn shows, and the two that don't turn must keep that value.
        hero()->x = n->x;
        n->image_xscale = -1;
        n->step();
        EXPECT_FLOAT_EQ(n->image_xscale, turns ? 1 : -1);
    }
}

TEST_F(StoryActorTest, BoardingTheMosquitoFliesOffAndRecordsTheTimeOnlyOnTheCliff) {
    for (int room : {121, 123}) {
        SCOPED_TRACE(room);
        fresh();
        scene({}, room);
        // Needed before the mosquito is created, or it would not stay in the cliff room.
        global.chaosevent = 1;
        global.levelTimer = 500;
        auto* n = instance_create_layer<oCS_finalnpc>(kHeroX, test::kFloorY - 20, "Instances");
        n->sprite_index = spr_gnatrix_talk;
        // Mirrored beforehand, so that the expected scale of 1 proves that boarding resets it.
        n->image_xscale = -1;
        steps(1);
        EXPECT_EQ(instance_number<oPlayer>(), 0);
        EXPECT_EQ(n->sprite_index, spr_kavgnat_idle);
        EXPECT_FLOAT_EQ(n->image_xscale, 1);
        EXPECT_TRUE(audio_is_playing(snd_catch));
        // Slot 28 gets the timer's 500 only in room 121; from the other room the flight is the
        // same but no time is recorded.
        EXPECT_DOUBLE_EQ(global.levelTime[28], room == 121 ? 500 : 0);
        EXPECT_EQ(n->alarm[1], 30);
        steps(30);
        EXPECT_DOUBLE_EQ(n->move, 1);
        EXPECT_TRUE(audio_is_playing(snd_fly_off));
        // 40 steps after take-off the mosquito moves 4 to the right and 4 up per step, and the
        // transition must not have opened yet. It has to be there 80 steps later.
        steps(40);
        EXPECT_FLOAT_EQ(n->hspeed, 4);
        EXPECT_FLOAT_EQ(n->vspeed, -4);
        EXPECT_EQ(iris(), nullptr);
        steps(80);
        ASSERT_NE(iris(), nullptr);
        EXPECT_DOUBLE_EQ(iris()->destination, 122);
        EXPECT_DOUBLE_EQ(global.currentlevel, 29);
    }
}

TEST_F(StoryActorTest, TheCliffAndFinal2RoomsCastTheirCharactersBySprite) {
    struct Case {
        int room;
        std::vector<int> sprites;
    };
    const Case cases[] = {
        {121, {193, 199, 1202, 1215, 1217, 1221, 1228, 1235, 1242, 1246}},
        {123, {199}},
    };
    RoomLibrary library;
    std::string error;
    // Without the game's room data there is nothing to compare, so the test ends here and prints
    // the loader's message.
    ASSERT_TRUE(library.load(KAVLIN_DATA_DIR, error)) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        fresh();
        scene({});
        // Set before entering, because the cliff's characters decide whether to stay when they are
        // created.
        global.chaosevent = 1;
        rooms[c.room] = *library.get(c.room);
        enter(c.room);
        std::vector<int> sprites;
        for (oCS_finalnpc* n : with<oCS_finalnpc>())
            sprites.push_back(n->sprite_index);
        // The instances come in the order the game keeps them, not by sprite. Sorting makes the
        // comparison depend only on which sprites are there and how often, so the expected lists
        // must be in ascending order.
        std::sort(sprites.begin(), sprites.end());
        EXPECT_EQ(sprites, c.sprites);
    }
}

// ---- the dark magician ----

TEST_F(StoryActorTest, TheDarkMagicianIsGoneWithTheBoxesOnceHisSkinIsUnlocked) {
    fresh();
    scene({});
    // The unlock must be known before room 154 is entered. The plain test room is copied and
    // renumbered to stand as 154, since the rule is tied to that number.
    global.unlock_skin[22] = 1;
    rooms[154] = rooms[kRoom];
    rooms[154].number = 154;
    rooms[154].instances.push_back(placed("oCS_darkmagician", kActorX, kActorY));
    rooms[154].instances.push_back(test::box_at(kActorX, 0, {{"DARK MAGICIAN", "HELLO"}}, 36));
    enter(154);
    // A sum of 0 means that both the magician and his box are gone.
    EXPECT_EQ(instance_number<oCS_darkmagician>() + instance_number<oCS_Text>(), 0);
}

TEST_F(StoryActorTest, TheDarkMagicianVanishesInAPuffAboveHim) {
    oCS_darkmagician& m = actor<oCS_darkmagician>("oCS_darkmagician");
    EXPECT_DOUBLE_EQ(m.depth, 1);
    for (oEffect* e : with<oEffect>())
        e->instance_destroy();
    // An alarm of 1 fires on the very next step. Leftover effects were removed first, so the puff
    // is the only one to count.
    m.alarm[0] = 1;
    steps(1);
    EXPECT_EQ(instance_number<oCS_darkmagician>(), 0);
    EXPECT_EQ(instance_number<oEffect>(), 1);
    EXPECT_DOUBLE_EQ(first<oEffect>()->depth, -11);
    // The start height is compared, as the puff may already have moved within the same step.
    EXPECT_FLOAT_EQ(first<oEffect>()->ystart, kActorY - 23);
}

// ---- the ice-cream machine ----

TEST_F(StoryActorTest, TheMachineBouncesEveryFistAndStartsOnceAfterTheChefsDialogue) {
    fresh();
    tall_scene(24, {placed("oCS_icecreammachine", kActorX, 320)}, kRoom);
    oCS_icecreammachine& m = *first<oCS_icecreammachine>();
    // Hands the machine a fist directly, with no flight or collision. The fist stays at (0, 0),
    // which is where the bounce effect is looked for.
    auto punch = [&](double used) {
        auto* f = instance_create_layer<oFist>(0, 0, "Instances");
        f->used = used;
        m.on_fist(*f);
        return f;
    };
    oFist* spent = punch(1);
    EXPECT_DOUBLE_EQ(spent->returning, 0);
    EXPECT_EQ(instance_number<oEffect>(), 0);
    // Before the chef has spoken the fist still bounces and is spent, but the machine doesn't
    // start: alarm 0 stays at -1.
    oFist* early = punch(0);
    EXPECT_DOUBLE_EQ(early->returning, 1);
    EXPECT_DOUBLE_EQ(early->used, 1);
    EXPECT_TRUE(effect_at(0, 0, 1073, -11));
    EXPECT_EQ(m.alarm[0], -1);
    // Set by hand in place of the chef's dialogue. The next punch uses it up, which is what limits
    // the machine to one start.
    m.canhit = 1;
    punch(0);
    EXPECT_DOUBLE_EQ(m.canhit, 0);
    EXPECT_FLOAT_EQ(m.vspeed, -2);
    EXPECT_FLOAT_EQ(m.gravity, 0.2f);
    EXPECT_EQ(m.alarm[0], 60);
    EXPECT_EQ(m.alarm[1], 80);
    steps(5);
    punch(0); // a second start does nothing more
    // Five steps have taken the alarm from 60 to 55; a second start would have put it back to 60.
    EXPECT_EQ(m.alarm[0], 55);
    // The hop lands back on the fixed line.
    ASSERT_GE(step_until(
                  w(), [&] { return m.y >= 320 && m.vspeed == 0; }, 40),
              1);
    EXPECT_FLOAT_EQ(m.y, 320);
    EXPECT_FLOAT_EQ(m.gravity, 0);
    EXPECT_TRUE(audio_is_playing(snd_small_land));
    ASSERT_GT(step_until(
                  w(), [] { return instance_number<oCS_icecream>() > 0; }, 60),
              0);
    // The throw arms its own alarm again, so ice creams keep coming every 100 steps.
    EXPECT_EQ(m.alarm[0], 100);
    // The chef's alarm was set to 80 against 60 for the first throw, so his box is due 20 steps
    // after it, inside the limit of 30.
    ASSERT_GT(step_until(
                  w(), [this] { return box() != nullptr; }, 30),
              0);
    EXPECT_DOUBLE_EQ(box()->bonus, 33);
    EXPECT_EQ(box()->row(0, 1), "WOW! YOU ACTUALLY GOT IT WORKING!");
    EXPECT_EQ(instance_number<oCS_Text>(), 1);
}

TEST_F(StoryActorTest, TheMachineStopsThrowingForGoodOnceOutOfViewAtAThrow) {
    fresh();
    tall_scene(24, {placed("oCS_icecreammachine", kActorX, 320)}, kRoom);
    oCS_icecreammachine& m = *first<oCS_icecreammachine>();
    m.alarm0();
    EXPECT_EQ(instance_number<oCS_icecream>(), 1);
    EXPECT_EQ(m.alarm[0], 100);
    // The first throw left the alarm running. Clearing it shows that a throw out of view arms
    // nothing, and without a running alarm no later throw can follow.
    m.alarm[0] = -1;
    m.x = 5000;
    m.alarm0();
    EXPECT_EQ(instance_number<oCS_icecream>(), 1);
    EXPECT_EQ(m.alarm[0], -1);
}

TEST_F(StoryActorTest, AnIceCreamHopsAlongTheFixedLine) {
    fresh();
    tall_scene(24, {}, kRoom);
    auto* ice = instance_create_layer<oCS_icecream>(kActorX, 290, "Instances");
    EXPECT_FLOAT_EQ(ice->hspeed, -1);
    ASSERT_GE(step_until(
                  w(), [] { return audio_is_playing(snd_hop); }, 60),
              1);
    EXPECT_FLOAT_EQ(ice->vspeed, -2.9f); // sent up from the line, then one step of gravity
    // The height is measured from the line itself: 320 - 2.9 is 317.1. The ice cream is put back
    // on the line before it rises, so however far a fall overshoots doesn't carry over into the
    // next hop.
    EXPECT_FLOAT_EQ(ice->y, 320 - 2.9f);
}

// ---- the hidden exits ----

TEST_F(StoryActorTest, AHiddenExitMakesOneIrisAndClearsTheRespawnPosition) {
    struct Case {
        const char* kind;
        double target;
    };
    for (const Case& c : {Case{"oFinalExit", 126}, Case{"oCaveSecret", 91}}) {
        SCOPED_TRACE(c.kind);
        fresh();
        scene({placed(c.kind, kHeroX - 16, test::kFloorY - 40)});
        // Any position other than 0 will do; it makes the clearing visible.
        global.savepos = {64, 80};
        // The hero stands in the exit for several steps, and the contact must not open a second
        // transition.
        steps(10);
        EXPECT_EQ(instance_number<oTransitionIn>(), 1);
        ASSERT_NE(iris(), nullptr);
        EXPECT_DOUBLE_EQ(iris()->destination, c.target);
        EXPECT_DOUBLE_EQ(global.savepos[0], 0);
        EXPECT_DOUBLE_EQ(global.savepos[1], 0);
    }
    fresh();
    scene({placed("oFinalExit", kHeroX - 16, test::kFloorY - 40)});
    // With nobody to touch it, the exit has to stay inactive and must not fail on the missing
    // hero.
    hero()->instance_destroy();
    steps(5);
    EXPECT_EQ(instance_number<oTransitionIn>(), 0);
}

// ---- the villain's descent ----

TEST_F(StoryActorTest, TheVillainWaitsSinksTrailingParticlesAndSpeaksAtItsHeight) {
    fresh();
    scene({});
    // Created above the top edge of the room, where the villain must survive the long wait without
    // being removed.
    auto* v = instance_create_layer<oCS_Vexhollow4>(160, -16, "Instances");
    EXPECT_EQ(v->sprite_index, spr_vexhollow_idle);
    EXPECT_DOUBLE_EQ(v->feet, 0);
    steps(399);
    EXPECT_FLOAT_EQ(v->y, -16); // still there above the room
    EXPECT_FLOAT_EQ(v->image_xscale, -1);
    // This is the 400th step. He begins to sink at 0.5 per step, so the way from -16 to 134, 150
    // pixels, takes about 300 steps.
    steps(1);
    EXPECT_DOUBLE_EQ(v->active, 1);
    EXPECT_FLOAT_EQ(v->vspeed, 0.5f);
    EXPECT_TRUE(audio_is_playing(snd_flames));
    steps(1);
    bool particle = false;
    for (oEffect* e : with<oEffect>())
        particle |= e->sprite_index == spr_fx_puff && e->vspeed >= 1 && e->vspeed <= 2 &&
                    std::abs(e->xstart - v->x) <= 32;
    EXPECT_TRUE(particle);
    // The stop's alarm, set in the descent's alarm, is lowered in the same alarm stage.
    steps(297);
    EXPECT_EQ(box(), nullptr);
    steps(1); // 699 steps after its creation
    EXPECT_FLOAT_EQ(v->y, 134);
    EXPECT_FLOAT_EQ(v->vspeed, 0);
    ASSERT_NE(box(), nullptr);
    EXPECT_DOUBLE_EQ(box()->bonus, 28);
    EXPECT_EQ(box()->row(2, 1), "IF YOU WANT SOMETHING DONE RIGHT, YOU HAVE TO DO IT YOURSELF.");
    // With the hero on the same column he faces right, and he must go on turning after he has
    // stopped.
    hero()->x = 160;
    steps(1);
    EXPECT_FLOAT_EQ(v->image_xscale, 1);
}

} // namespace
} // namespace kv
