// The jungle man's strike, animation chain and departure, and the Glim totem's barrier, show,
// release and dialogue by room.
#include "core/globals.h"
#include "core/scripts.h"
#include "cutscene_fixture.h"
#include "cutscenes/glim_totem.h"
#include "cutscenes/junglor.h"
#include "effects/effect.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/room_powerups.h"
#include "story/dialogue.h"

namespace kv {
namespace {

using test::CutsceneTest;
using test::placed;
using test::step_until;

// Several effects may be alive at once, so the whole list is searched and position, sprite and
// depth must match on the same one. The tolerant comparison allows for coordinates that were
// stored in single precision.
bool effect_at(double x, double y, int sprite, double depth) {
    for (oEffect* e : with<oEffect>())
        if (real_eq(e->x, x) && real_eq(e->y, y) && e->sprite_index == sprite &&
            real_eq(e->depth, depth))
            return true;
    return false;
}

class JunglorTest : public CutsceneTest {
  protected:
    static constexpr float kX = 250, kY = test::kFloorY;
    // Builds a new room on each call, so a caller has to take the returned reference again. The
    // extra instances are listed before him, and he stands on the floor line.
    oCS_Junglor& junglor(std::vector<PlacedInstance> more = {}) {
        fresh();
        more.push_back(placed("oCS_Junglor", kX, kY));
        scene(more);
        return *first<oCS_Junglor>();
    }
    // Runs steps until he shows `sprite`; false when he never does within `limit`.
    bool until(int sprite, int limit = 300) {
        // He is looked up and dereferenced on each check, so this may only be used while he is
        // sure to stay in the room.
        return step_until(
                   w(), [&] { return first<oCS_Junglor>()->sprite_index == sprite; }, limit) > 0;
    }
};

TEST_F(JunglorTest, TheFistStrikesOnceInTheBoxAndOnlyWithNoDialogueInTheRoom) {
    struct Case {
        const char* what;
        bool box_in_room;
        float fist_dx, fist_dy; // from his origin
        double used;
        bool struck;
    };
    // Each later row changes one thing from the first. With his origin at x 250, an offset of 14
    // puts the fist at 264, inside the box; -30 puts it at 220, off to the side; and -60 instead
    // of -121 keeps the column but drops it below.
    const Case cases[] = {
        {"in the box", false, 14, -121, 0, true},
        {"a box elsewhere in the room", true, 14, -121, 0, false},
        {"a spent fist", false, 14, -121, 1, false},
        {"beside the box", false, -30, -121, 0, false},
        {"below the box", false, 14, -60, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PlacedInstance> more;
        // The box is far from both him and the fist: its mere presence in the room is what has to
        // prevent the strike.
        if (c.box_in_room) more.push_back(test::box_at(400, 0, {{"JUNGLOR", "HELLO"}}));
        oCS_Junglor& j = junglor(more);
        auto* fist = instance_create_layer<oFist>(kX + c.fist_dx, kY + c.fist_dy, "Instances");
        fist->used = c.used;
        // Only his own step event runs. The fist doesn't move, so its position can still be used
        // below to find the effect.
        j.step();
        EXPECT_DOUBLE_EQ(j.hit, c.struck ? 1 : 0);
        EXPECT_EQ(j.sprite_index, c.struck ? spr_junglor_fall : spr_junglor_idle);
        // A fist that didn't strike keeps the value it came with, which is 1 for the spent one and
        // 0 for the others.
        EXPECT_DOUBLE_EQ(fist->used, c.struck ? 1 : c.used);
        EXPECT_DOUBLE_EQ(fist->returning, c.struck ? 1 : 0);
        EXPECT_EQ(audio_is_playing(snd_land_lily), c.struck);
        EXPECT_EQ(effect_at(fist->x, fist->y, 1073, -11), c.struck);
        if (!c.struck) continue;
        // A second fist after the strike does nothing.
        auto* second = instance_create_layer<oFist>(kX + c.fist_dx, kY + c.fist_dy, "Instances");
        // The sprite goes back to idle while hit stays at 1. If a second strike were accepted, the
        // fall sprite would appear again and show it.
        sprite_set_framed(j, spr_junglor_idle, 0);
        j.step();
        EXPECT_EQ(j.sprite_index, spr_junglor_idle);
        EXPECT_DOUBLE_EQ(second->used, 0);
    }
}

TEST_F(JunglorTest, GettingUpHandsTheHeroTheDialogueAndThrowsTheSeedsWhateverHisFacing) {
    // The expected offsets and speeds below are the same for both facings: the seeds go right even
    // when he is mirrored.
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        oCS_Junglor& j = junglor();
        j.image_xscale = facing;
        sprite_set_framed(j, spr_junglor_fall, 0);
        ASSERT_TRUE(until(spr_junglor_out));
        // Called directly at the first step that shows this sprite, instead of waiting for its
        // last frame. No step follows, so the seeds still have their launch position and speeds
        // when they are checked.
        j.animation_end(); // getting up ends
        EXPECT_EQ(j.sprite_index, spr_junglor_jump1);
        oCS_Text* b = box();
        ASSERT_NE(b, nullptr);
        EXPECT_DOUBLE_EQ(b->bonus, 5);
        EXPECT_DOUBLE_EQ(b->rows(), 3);
        EXPECT_EQ(b->row(2, 1),
                  "WOAH! LOOK AT THIS RAIN! THE FOREST IS FLOODING, I GOTTA GO! GOOD LUCK!");
        // The box is made at the hero, 16 pixels left of and above his origin, and not at the
        // jungle man.
        EXPECT_FLOAT_EQ(b->x, kHeroX - 16);
        EXPECT_FLOAT_EQ(b->y, test::kFloorY - 16);
        auto* seeds = first<oPowerup_seeds>();
        ASSERT_NE(seeds, nullptr);
        EXPECT_FLOAT_EQ(seeds->x, kX + 55);
        EXPECT_FLOAT_EQ(seeds->y, kY - 42);
        EXPECT_FLOAT_EQ(seeds->hspeed, 1);
        EXPECT_FLOAT_EQ(seeds->vspeed, -2);
        EXPECT_TRUE(audio_is_playing(snd_throw));
    }
}

TEST_F(JunglorTest, WithoutAHeroOnlyTheSeedsComeAndHeKeepsTalking) {
    oCS_Junglor& j = junglor();
    // Removed before the getting-up animation ends, since that is the moment when the dialogue
    // would be made for him.
    hero()->instance_destroy();
    sprite_set_framed(j, spr_junglor_out, 0);
    ASSERT_TRUE(until(spr_junglor_jump1));
    EXPECT_EQ(instance_number<oCS_Text>(), 0);
    EXPECT_EQ(instance_number<oPowerup_seeds>(), 1);
    steps(30); // the talking pose is held on its last frame
    EXPECT_EQ(j.sprite_index, spr_junglor_jump1);
    EXPECT_FLOAT_EQ(j.image_index, 10);
    EXPECT_FLOAT_EQ(j.image_speed, 0);
}

TEST_F(JunglorTest, TheDialoguesEndSendsHimUpHoldingTheJumpUntilHeLeavesTheRoom) {
    fresh();
    tall_scene(20, {placed("oCS_Junglor", kX, 287)}, kRoom);
    oCS_Junglor& j = *first<oCS_Junglor>();
    // This box is a plain local object, not an instance in the room. The end hook gets it only as
    // an argument, and his reaction must come from the bonus alone.
    oCS_Text box;
    cutscene_end(box, 5);
    steps(1);
    // One step already lifts him 8 pixels, from 287 to 279, so the departure starts without delay.
    EXPECT_FLOAT_EQ(j.y, 287 - 8);
    steps(20);
    // The jump stays on this frame with its animation stopped; otherwise it would run out and loop
    // while he is still rising.
    EXPECT_FLOAT_EQ(j.image_index, 15);
    EXPECT_FLOAT_EQ(j.image_speed, 0);
    steps(30);
    EXPECT_EQ(instance_number<oCS_Junglor>(), 0);
}

class TotemTest : public CutsceneTest {
  protected:
    static constexpr float kX = 400, kY = test::kFloorY;
    // A room wide enough to walk up to the totem, as room `number`.
    oGlimTotem& totem(int number) {
        fresh();
        std::vector<std::string> rows(8, std::string(40, '.'));
        rows.insert(rows.end(), 2, std::string(40, '#'));
        level(rows, kHeroX, test::kFloorY, {placed("oGlimTotem", kX, kY)}, number);
        clear_iris();
        return *first<oGlimTotem>();
    }
};

TEST_F(TotemTest, TheBarrierHoldsTheHeroAndTheShowStartsOnce) {
    oGlimTotem& t = totem(22);
    EXPECT_FLOAT_EQ(t.image_index, 1);
    EXPECT_DOUBLE_EQ(t.depth, -16);
    steps(1); // the hero stands farther than 192 pixels away
    EXPECT_DOUBLE_EQ(t.active, 0);
    // From 450 the barrier has to bring him back to 352, 48 pixels before the totem, even though
    // he is already on its far side.
    hero()->x = kX + 50; // past the totem
    steps(1);
    EXPECT_FLOAT_EQ(hero()->x, kX - 48);
    EXPECT_DOUBLE_EQ(t.active, 1);
    EXPECT_DOUBLE_EQ(hero()->freeze, 1);
    EXPECT_DOUBLE_EQ(hero()->dirx, 1);
    EXPECT_TRUE(audio_is_playing(snd_charge));
    EXPECT_TRUE(audio_is_playing(snd_glim_totem_wake));
    EXPECT_EQ(t.alarm[0], 3);
    EXPECT_EQ(t.alarm[3], 200);
    // Lowered by hand so that a second start would show: arming again would put back 200, while a
    // normal step leaves 4.
    t.alarm[3] = 5;
    steps(1);
    EXPECT_EQ(t.alarm[3], 4); // not armed again
}

TEST_F(TotemTest, SparksThenHelpersThenTheRoomsDialogue) {
    struct Case {
        int room;
        int helper_sprite;
        double bonus; // 0: no dialogue
        const char* last_line;
    };
    // The plain test room shares the helper sprite of room 22 but has no dialogue of its own,
    // which makes it the case for a room number with no special entry.
    const Case cases[] = {
        {22, 2502, 6, "GRAB US WITH YOUR FIST TO SWING AND REACH NEW LOCATIONS!"},
        {53, 960, 11, "JUMP ON US AND WE WILL BOUNCE YOU HIGHER!"},
        {85, 962, 18, "YOU CAN CLIMB US AND REACH NEW LOCATIONS!"},
        {kRoom, 2502, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        oGlimTotem& t = totem(c.room);
        // At 100 pixels he is inside the range of 192, so the next step starts the show. The step
        // counts that follow are measured from there.
        hero()->x = kX - 100;
        steps(1); // T
        // The start arms alarm 0 with 3, so the first spark is due exactly now.
        steps(3);
        ASSERT_EQ(instance_number<oCS_spark>(), 1);
        oCS_spark& spark = *first<oCS_spark>();
        EXPECT_FLOAT_EQ(spark.speed, 4);
        EXPECT_DOUBLE_EQ(spark.depth, -17);
        steps(147); // T + 150: the last spark, then the first helper
        EXPECT_EQ(instance_number<oCS_pink>(), 1);
        EXPECT_EQ(t.alarm[0], -1);
        EXPECT_EQ(t.alarm[1], -1);
        EXPECT_FALSE(audio_is_playing(snd_charge));
        oCS_pink& pink = *first<oCS_pink>();
        EXPECT_EQ(pink.sprite_index, c.helper_sprite);
        EXPECT_DOUBLE_EQ(pink.depth, -12);
        // The start position is compared because it doesn't change once the helper has begun to
        // move.
        EXPECT_FLOAT_EQ(pink.xstart, kX);
        EXPECT_FLOAT_EQ(pink.ystart, kY - 64);
        steps(2);
        EXPECT_EQ(instance_number<oCS_pink>(), 2);
        // 3 + 147 + 2 + 48 makes 200, the count that alarm 3 was given at the start.
        steps(48); // T + 200
        oCS_Text* b = box();
        if (c.bonus == 0) {
            EXPECT_EQ(b, nullptr);
            steps(100);
            // Without a box there is no end of a dialogue to release the hero, so he is still
            // frozen 100 steps later.
            EXPECT_DOUBLE_EQ(hero()->freeze, 1); // held for good
            continue;
        }
        ASSERT_NE(b, nullptr);
        EXPECT_DOUBLE_EQ(b->bonus, c.bonus);
        EXPECT_EQ(b->row(0, 0), "PINK HELPERS");
        EXPECT_EQ(b->row(2, 1), c.last_line);
    }
}

TEST_F(TotemTest, AKindFreedAlreadyLeavesTheTotemStill) {
    fresh();
    std::vector<std::string> rows(8, std::string(40, '.'));
    rows.insert(rows.end(), 2, std::string(40, '#'));
    level(rows, kX + 50, test::kFloorY, {placed("oGlimTotem", kX, kY)}, kRoom);
    // The springs are freed already when the mountain room is entered.
    global.pink[1] = 1;
    // enter() goes by room number, so the layout just built is copied to 53 and renumbered. The
    // freed flag is set beforehand, so the totem already meets it on entry.
    rooms[53] = rooms[kRoom];
    rooms[53].number = 53;
    enter(53);
    clear_iris();
    steps(1);
    EXPECT_DOUBLE_EQ(first<oGlimTotem>()->done, 1);
    // He started 50 pixels past the totem, where an active barrier would have pulled him back to
    // 352.
    EXPECT_GT(hero()->x, kX);
    EXPECT_FALSE(audio_is_playing(snd_charge));
    // Longer than the 200 steps of a full show, so a late start would be noticed as well.
    steps(250);
    EXPECT_EQ(instance_number<oCS_spark>() + instance_number<oCS_pink>() +
                  instance_number<oCS_Text>(),
              0);
}

TEST_F(TotemTest, TheReleaseBurstsOnlyWhileNoEffectExists) {
    oGlimTotem& t = totem(22);
    // An effect left over from entering the room would suppress the burst this test waits for.
    for (oEffect* e : with<oEffect>())
        e->instance_destroy();
    steps(1);
    t.alarm2();
    EXPECT_TRUE(effect_at(kX - 8, kY - 52, 1074, -13));
    // The burst from the first call is still alive, so the second adds none. It does still release
    // a helper, which is why the counts end at one effect and two helpers.
    t.alarm2();
    EXPECT_EQ(instance_number<oEffect>(), 1);
    EXPECT_EQ(instance_number<oCS_pink>(), 2);
}

TEST_F(TotemTest, AHelperLeavesDownAndLeftAndCurvesUp) {
    totem(kRoom);
    auto* p = instance_create_layer<oCS_pink>(200, 50, "Instances");
    // The launch values are checked as ranges, not as exact numbers. The negative uplift works
    // against the downward speed: from 5, an uplift of -0.5 leaves 4.5 after one step, so the path
    // bends upwards.
    EXPECT_GE(p->hspeed, -5);
    EXPECT_LE(p->hspeed, -3);
    EXPECT_GE(p->uplift, -0.5);
    EXPECT_LE(p->uplift, -0.2);
    const double up = p->uplift;
    p->step();
    EXPECT_FLOAT_EQ(p->vspeed, static_cast<float>(5 + up));
}

} // namespace
} // namespace kv
