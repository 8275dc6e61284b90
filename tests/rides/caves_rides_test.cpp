// The caves' rides: the flat stones on ropes and the sinking stone, the route blocks and their
// levers, and the UFO that flies the route.
#include "core/globals.h"
#include "engine/readers/room_file.h"
#include "engine/runner/room_loader.h"
#include "engine/sound/audio.h"
#include "game_fixture.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "ride_fixture.h"
#include "rides/flat_stones.h"
#include "rides/ufo.h"

namespace kv::test {
namespace {

using CavesRides = RideTest;
constexpr int kSndMove = snd_rumble, kSndStop = snd_thud;

TEST_F(CavesRides, ARopeStoneIsLoweredByItsNumberAndStopsOnceBelowTheRoom) {
    // The room is 240 high: a stone stops at y 305, the first whole position past 304.
    level(kOpen, {{560, 207}},
          {ride("oFlatstoneRope", 100, 280), ride("oFlatstoneRope", 400, 100, {{"gen", 5}}),
           ride("oFlatstoneRope", 300, 304)});
    oFlatstoneRope& now = *nth<oFlatstoneRope>(0);
    oFlatstoneRope& later = *nth<oFlatstoneRope>(1);
    oFlatstoneRope& below = *nth<oFlatstoneRope>(2);
    steps(1);
    EXPECT_EQ(now.movespeed, 1);
    EXPECT_EQ(later.movespeed, 0);
    EXPECT_TRUE(audio_is_playing(kSndMove));
    steps(24);
    EXPECT_EQ(now.y, 304);
    // Reaching 304 does not stop a moving stone, since it has to be past that line. A stone placed
    // there, like the third one, is not started at all.
    EXPECT_EQ(now.movespeed, 1);
    steps(1);
    EXPECT_EQ(now.y, 305);
    EXPECT_EQ(now.movespeed, 0);
    EXPECT_TRUE(audio_is_playing(kSndStop));
    steps(5);
    EXPECT_EQ(now.y, 305);
    EXPECT_EQ(below.y, 304); // placed at the stopping line: never moves
    EXPECT_EQ(later.y, 100);
    // A stone with a number waits until global.gendoor holds that same number. Of the three steps
    // below, one starts it and two move it: 100 + 2 = 102.
    global.gendoor = 5;
    steps(3);
    EXPECT_EQ(later.y, 102); // started in the first of the steps, moved from the second
    EXPECT_EQ(below.movespeed, 0);
}

TEST_F(CavesRides, TheRopeIsDrawnUpToTheRoomsTop) {
    level(kOpen, {{560, 207}}, {ride("oFlatstoneRope", 100, 44, {{"gen", 9}})});
    oFlatstoneRope& stone = *first<oFlatstoneRope>();
    // The rope is made of whole pieces and the count is rounded up. The counts fit pieces 22 long:
    // two cover 44 exactly, while 45 needs a third. At or above the room's top there is nothing to
    // draw.
    for (auto [y, pieces] :
         std::vector<std::pair<float, size_t>>{{44, 2}, {45, 3}, {0, 0}, {-10, 0}}) {
        // Only y changes between the cases and no step runs, so each count depends on the height
        // alone.
        stone.y = y;
        size_t n = 0;
        // The stone itself may be drawn through the same call, so only calls with the rope's
        // sprite are counted.
        for (const DrawCall& c : drawing(stone, "draw_sprite"))
            n += c.args[0] == spr_flat_stones_rope;
        EXPECT_EQ(n, pieces) << y;
    }
}

TEST_F(CavesRides, TheSinkingStoneSinksUnderTheHeroThenDropsAndIsDestroyedOutOfTheRoom) {
    level(kOpen, {{560, 207}}, {ride("oFlatstone_down", 200, 180, {{"ylimit", 4}})});
    oFlatstone_down& stone = *first<oFlatstone_down>();
    // The id is kept because the reference must not be used once the stone is destroyed. The wait
    // at the end looks the stone up by id instead.
    const int id = stone.id;
    steps(10);
    EXPECT_EQ(stone.y, 180); // resting
    stand_on(stone, 200);
    steps(1);
    EXPECT_EQ(stone.moveOnContact, 0);
    // Contact only starts the stone. With the hero gone again, it has to go on sinking by itself.
    step_off();
    steps(1);
    EXPECT_EQ(stone.y, 181);
    EXPECT_TRUE(audio_is_playing(stone.snd));
    // It sinks 1 a step: 181 is followed by 182, 183, 184 and 185. The limit is 180 + 4 = 184, and
    // the fast drop needs the stone to be past it, not on it.
    steps(4);
    EXPECT_EQ(stone.y, 185); // past ylimit: dropping at 2 from the next step, in silence
    steps(1);
    EXPECT_EQ(stone.y, 187);
    EXPECT_FALSE(audio_is_playing(stone.snd));
    EXPECT_GT(step_until(
                  w(), [&] { return !instance_find<oFlatstone_down>(id); }, 200),
              0);
}

TEST_F(CavesRides, ABlockBlinksItsArrowFromStepTen) {
    level(kOpen, {{560, 207}}, {ride("oQuilboUfoBlock", 100, 100, {{"to", 2}})});
    oQuilboUfoBlock& block = *first<oQuilboUfoBlock>();
    // The flash flips every ten steps: off through step 9, on at step 10 and off again at step 20.
    steps(9);
    EXPECT_EQ(block.flash, 0);
    steps(1);
    EXPECT_EQ(block.flash, 1);
    auto subs = drawing(block, "draw_sprite");
    // The first call is the block and the second its arrow, so a code without an arrow leaves a
    // single call.
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[1].args[1], 3); // the arrow down
    block.to = 7;
    EXPECT_EQ(drawing(block, "draw_sprite").size(), 1u); // no arrow for an unknown code
    steps(10);
    EXPECT_EQ(block.flash, 0);
}

TEST_F(CavesRides, ALeverIsThrownOnlyByAFreshFistFromTheSideItFaces) {
    struct Case {
        int pose;
        double dir, fist_used, lever_used;
        bool thrown;
    };
    // The first four rows pair both poses with both fist directions, and only 990 with -1 and 991
    // with 1 throw the lever. The last two repeat those good pairs, once with a spent fist and
    // once with a lever already thrown.
    for (const Case& c : std::vector<Case>{{990, -1, 0, 0, true},
                                           {990, 1, 0, 0, false},
                                           {991, 1, 0, 0, true},
                                           {991, -1, 0, 0, false},
                                           {990, -1, 1, 0, false},
                                           {991, 1, 0, 1, false}}) {
        SCOPED_TRACE(c.pose * 10 + c.dir);
        fresh();
        level(kOpen, {{560, 207}},
              {ride("oQuilboBlockLever", 100, 207, {{"gen", 3}, {"newto", 2}}),
               ride("oQuilboUfoBlock", 200, 100, {{"gen", 3}, {"to", 1}}),
               ride("oQuilboUfoBlock", 240, 100, {{"gen", 3}, {"to", 1}}),
               ride("oQuilboUfoBlock", 280, 100, {{"gen", 4}, {"to", 1}})});
        oQuilboBlockLever& lever = *first<oQuilboBlockLever>();
        // The pose and the used flag are set by hand after loading, and no step runs before the
        // hit, so each row starts exactly as written.
        lever.sprite_index = c.pose;
        lever.used = c.lever_used;
        oFist& fist = *instance_create_layer<oFist>(100, 180, "Instances");
        fist.dir = c.dir;
        fist.used = c.fist_used;
        // The handler is called directly, so everything checked below happens within this call and
        // does not wait for a later step.
        lever.on_fist(fist);
        // The flag ends at 1 in two ways: this hit threw the lever, or it was already thrown and
        // the refused hit left it alone.
        EXPECT_EQ(lever.used, c.thrown || flag(c.lever_used) ? 1 : 0);
        EXPECT_EQ(fist.returning, c.thrown ? 1 : 0);
        // A throw publishes the lever's gen, here 3, in global.gendoor and copies its newto into
        // the `to` of each block with the same gen. The block with gen 4 keeps its 1.
        EXPECT_EQ(global.gendoor, c.thrown ? 3 : 0);
        EXPECT_EQ(nth<oQuilboUfoBlock>(0)->to, c.thrown ? 2 : 1);
        EXPECT_EQ(nth<oQuilboUfoBlock>(1)->to, c.thrown ? 2 : 1);
        EXPECT_EQ(nth<oQuilboUfoBlock>(2)->to, 1); // another group
        EXPECT_EQ(lever.image_speed, c.thrown ? 1 : 0);
    }
}

TEST_F(CavesRides, AThrownLeverRunsItsTwentyFramesThenRestsInTheOtherPose) {
    level(kOpen, {{560, 207}}, {ride("oQuilboBlockLever", 100, 207)});
    oQuilboBlockLever& lever = *first<oQuilboBlockLever>();
    oFist& fist = *instance_create_layer<oFist>(100, 180, "Instances");
    fist.dir = -1;
    lever.on_fist(fist);
    // The fist is removed before time runs, so that only the animation started by on_fist is at
    // work in the wait.
    instance_destroy(fist.id);
    const int took = step_until(
        w(), [&] { return lever.sprite_index == spr_lever_left; }, 100);
    EXPECT_GE(took, 20 * 2 - 1); // 20 frames at half a frame a step
    EXPECT_LE(took, 20 * 2 + 1);
    EXPECT_EQ(lever.image_speed, 0);
    EXPECT_EQ(lever.image_index, 0);
    // The lever rests in its new pose but stays used, so it cannot be thrown back.
    EXPECT_EQ(lever.used, 1);
}

TEST_F(CavesRides, AWaitingUfoEasesToItsSpeedSilentlyAndLeavesWithTheHero) {
    level(kOpen, {{560, 207}}, {ride("oQuilboUfo", 100, 150, {{"dirx", 1}})});
    oQuilboUfo& ufo = *first<oQuilboUfo>();
    // The speed grows by 0.1 a step even while the UFO waits: 1.9 after 19 steps and the full 2
    // after 20. It therefore leaves at full speed, without easing in under the hero.
    steps(19);
    EXPECT_LT(ufo.movespeed, 2);
    steps(1);
    EXPECT_NEAR(ufo.movespeed, 2, 1e-9);
    EXPECT_EQ(ufo.x, 100);
    EXPECT_FALSE(audio_is_playing(snd_hum));
    stand_on(ufo, 100);
    steps(2);
    EXPECT_EQ(ufo.moveOnContact, 0);
    // Two steps have passed but x has grown by only one move of 2, as the other step went into the
    // start.
    EXPECT_EQ(ufo.x, 102);
    EXPECT_EQ(hero()->y, ufo.y);
    EXPECT_TRUE(audio_is_playing(ufo.snd));
    // The rider's platydiff follows the UFO's animation: it is the ydiff entry for the frame now
    // showing.
    EXPECT_EQ(hero()->platydiff, table_at(ufo.ydiff, ufo.frame));
}

TEST_F(CavesRides, TheUfoTurnsAtBlocksByToOrFromAndBackAtTurningPoints) {
    // Right along y 100 over a turning point at x 120 (to and from 1: returning, still right),
    // to one at x 200 (to and from 3: back out of returning, left), and so to and fro; a block
    // with an unknown code on the way keeps it going.
    level(kOpen, {{560, 207}},
          {ride("oQuilboUfo", 100, 100, {{"dirx", 1}}),
           ride("oQuilboUfoBlock", 200, 100, {{"returning", 1}, {"to", 3}, {"from", 3}}),
           ride("oQuilboUfoBlock", 120, 100, {{"returning", 1}, {"to", 1}, {"from", 1}}),
           ride("oQuilboUfoBlock", 160, 100, {{"to", 9}, {"from", 9}})});
    oQuilboUfo& ufo = *first<oQuilboUfo>();
    steps(2);
    ufo.moveOnContact = 0; // under way without a rider
    ASSERT_GT(step_until(
                  w(), [&] { return ufo.dirx < 0; }, 200),
              0);
    EXPECT_EQ(ufo.x, 200);
    // The flag changes at each turning point: set on the first pass over x 120, cleared here at
    // 200, and set again on the way back at 120. The block at 160 is not a turning point and
    // leaves it alone.
    EXPECT_EQ(ufo.returning, 0);
    ASSERT_GT(step_until(
                  w(), [&] { return ufo.dirx > 0; }, 200),
              0);
    EXPECT_EQ(ufo.x, 120);
    EXPECT_EQ(ufo.returning, 1);
    ASSERT_GT(step_until(
                  w(), [&] { return ufo.dirx < 0; }, 200),
              0);
    EXPECT_EQ(ufo.x, 200);
}

TEST_F(CavesRides, ASpeedMarkerSetsTheTargetAndAnObstacleCrashesTheUfo) {
    level(kOpen, {{560, 207}},
          {ride("oQuilboUfo", 100, 100, {{"dirx", 1}}),
           ride("oQuilboUfoSpeed", 120, 100, {{"movespeed", 3}}), ride("oCueMarker", 200, 100)});
    oQuilboUfo& ufo = *first<oQuilboUfo>();
    steps(2);
    ufo.moveOnContact = 0;
    ASSERT_GT(step_until(
                  w(), [&] { return real_eq(ufo.targetspeed, 3); }, 100),
              0);
    // The cue marker at x 200 serves as the obstacle. The crash swaps level flight for a fall
    // straight down and sets alarm 0 to fire in the next step, which begins the rocking.
    ASSERT_GT(step_until(
                  w(), [&] { return flag(ufo.dead); }, 100),
              0);
    EXPECT_EQ(ufo.dirx, 0);
    EXPECT_EQ(ufo.diry, 1);
    EXPECT_EQ(ufo.alarm[0], 1);
    const float y0 = ufo.y;
    steps(1);
    EXPECT_NEAR(ufo.movespeed, 0.2, 1e-9); // 0.1 from the crash, 0.1 from the easing
    steps(1);
    EXPECT_GT(ufo.y, y0);
    EXPECT_EQ(ufo.image_angle, 2);
    // The rocking: up to 10, then down to -10, a puff at each end.
    int ends = 0;
    // Starting from 0, lowest can only reach -10 if the UFO has swung right through level to the
    // other side.
    double lowest = 0;
    for (int i = 0; i < 40; ++i) {
        steps(1);
        lowest = std::min(lowest, static_cast<double>(ufo.image_angle));
        // The count is overwritten each step, so the check below looks at the puffs present after
        // the last of the 40 steps.
        ends = effects(1078);
    }
    EXPECT_EQ(lowest, -10);
    EXPECT_GE(ends, 1);
}

TEST_F(CavesRides, ATargetBetweenTwoTenthsHoldsTheSpeedAtTheTenthAbove) {
    level(kOpen, {{560, 207}}, {ride("oQuilboUfo", 100, 100)});
    oQuilboUfo& ufo = *first<oQuilboUfo>();
    // The target is approached once from above and once from below. From 2.0 it takes 12 steps of
    // 0.1 to reach 0.8, from 0.5 only 3. The rest of the 30 steps show that the speed holds there
    // and does not flicker between 0.7 and 0.8.
    for (double start : {2.0, 0.5}) {
        ufo.movespeed = start;
        ufo.targetspeed = 0.75;
        steps(30);
        EXPECT_NEAR(ufo.movespeed, 0.8, 1e-9) << start;
    }
}

TEST_F(CavesRides, TheCrashedUfoSwingsBackAtOnceFromTenAndAfterAStepFromMinusTen) {
    // Alarm 0 starts alarm 1 within the same alarm stage; alarm 1 starting alarm 0 waits a step.
    level(kOpen, {{560, 207}}, {ride("oQuilboUfo", 100, 40), ride("oCueMarker", 100, 50)});
    oQuilboUfo& ufo = *first<oQuilboUfo>();
    steps(1);
    ASSERT_EQ(ufo.dead, 1);
    // Entry 0 is the angle after the crash step, so each index below is the number of steps since
    // the crash.
    std::vector<float> angle(1, ufo.image_angle);
    for (int i = 1; i <= 52; ++i) {
        steps(1);
        angle.push_back(ufo.image_angle);
    }
    // 1 a step up to 10 by the tenth step, back from the eleventh; -10 held for two steps.
    EXPECT_EQ(angle[10], 10);
    EXPECT_EQ(angle[11], 9);
    EXPECT_EQ(angle[30], -10);
    EXPECT_EQ(angle[31], -10);
    EXPECT_EQ(angle[32], -9);
    // From 10 at step 10 it takes 20 steps down to -10, one held step and 20 steps up again, which
    // makes 41.
    EXPECT_EQ(angle[51], 10); // a swing of 41 steps
    EXPECT_EQ(angle[52], 9);
}

TEST_F(CavesRides, TheRoomsBuiltInSettingsReachTheLeverPoseAndTheJunctionsVisibility) {
    RoomFile room;
    std::string error;
    ASSERT_TRUE(read_room_file(game_data_dir() + "/rooms/sandbox/UfoRoute.room", room, error,
                               test::room_names()))
        << error;
    // The loaded room takes the place of the fixture's own one under the same number, so enter
    // builds it the way the game would.
    rooms[kRoom] = room_desc_from_file(room);
    enter(kRoom);
    steps(1);
    for (oQuilboBlockLever* lever : with<oQuilboBlockLever>())
        EXPECT_EQ(lever->sprite_index, real_eq(lever->gen, 2) ? spr_lever_left : spr_lever_right)
            << lever->gen;
    int shown = 0, hidden = 0;
    for (oQuilboUfoBlock* block : with<oQuilboUfoBlock>()) {
        // A block shows itself only when its gen is above 0, which means a lever can change it.
        EXPECT_EQ(block->visible, block->gen > 0) << block->x << " " << block->y;
        (block->visible ? shown : hidden) += 1;
    }
    // Fixed counts make sure that both kinds of block are really in the room. Without them the
    // loop would also pass on an empty one.
    EXPECT_EQ(shown, 2); // the two junctions
    EXPECT_EQ(hidden, 6);
}

} // namespace
} // namespace kv::test
