// Instances and kinds as the game reaches them: existence tests, reads through a kind,
// deactivation, the sprite and image rules, restart and room rebuilding, paths, bouncing and
// distances.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/temp_folder.h"
#include "engine/core/log.h"
#include "engine/core/system.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "test_kinds.h"

namespace kv {
namespace {

// Two frames against eight: a change from one sprite to the other can leave an index past the last
// frame, or well inside the range.
constexpr int spr_two = 9500;   // 2 frames, 16 x 16
// The origin differs in x and y, so swapped offsets would show in the sprite size test.
constexpr int spr_eight = 9501; // 8 frames, 16 x 16, origin (4, 2)

void add_sprites() {
    test::add_test_sprites();
    // One SpriteInfo serves both sprites. The second sprite_add keeps the 16 x 16 size and the box
    // ending at 15 from the first and changes only number, frames and origin, so a field set for
    // the first sprite carries over to the second.
    SpriteInfo s;
    s.number = spr_two;
    s.frames = 2;
    s.width = s.height = 16;
    // The box's right and bottom are inclusive: 0..15 is 16 pixels.
    s.bbox_right = s.bbox_bottom = 15;
    sprite_add(s);
    s.number = spr_eight;
    s.frames = 8;
    s.xorig = 4;
    s.yorig = 2;
    sprite_add(s);
}

// Counts what happens to it.
struct tCounter : Instance {
    int steps = 0, alarms = 0, draws = 0, touches = 0, anim_ends = 0, begins = 0, game_starts = 0;
    // Registered under its name by k.var below, which is what lets variable_instance_exists find
    // it by a string.
    int ydiff = 0;
    void begin_step() override { ++begins; }
    void step() override { ++steps; }
    void alarm0() override { ++alarms; }
    void draw() override { ++draws; }
    void animation_end() override { ++anim_ends; }
    void game_start() override { ++game_starts; }
    void on_counter(tCounter&) { ++touches; }
};
KindRegistration<tCounter> reg_tCounter("tCounter", [](KindBuilder<tCounter>& k) {
    // In these lists the first of the three flags is what makes tKeeper persistent, and the last
    // is what makes tWall solid. A counter has neither, so it goes with its room and does not
    // block a bounce.
    k.props({9510, test::spr_box, -1, 0, false, true, false});
    k.var("ydiff", &tCounter::ydiff);
    // Counters collide with their own kind, so two of them on the same spot each get the event
    // with the other as argument.
    k.collision<tCounter>(&tCounter::on_counter);
});
struct tCounterChild : tCounter {};
// The second template argument names the parent kind. Queries for tCounter find a tCounterChild
// through it, while queries for tCounterChild leave plain counters out.
KindRegistration<tCounterChild, tCounter> reg_tCounterChild("tCounterChild", [](auto& k) {
    k.props({9511, test::spr_box, -1, 0, false, true, false});
});
struct tKeeper : Instance { // persistent
    void step() override {}
};
KindRegistration<tKeeper> reg_tKeeper("tKeeper", [](auto& k) {
    k.props({9512, -1, -1, 0, true, true, false});
});
struct tOther : Instance {};
KindRegistration<tOther> reg_tOther("tOther", [](auto& k) {
    k.props({9513, -1, -1, 0, false, true, false});
});
struct tWall : Instance {};
KindRegistration<tWall> reg_tWall("tWall", [](auto& k) {
    k.props({9514, test::spr_box, -1, 0, false, true, true});
});

// Makes a tCounter where it touches another in its collision event.
struct tBreeder : Instance {
    // Counted per instance, so each breeder makes at most one more, at its own first touch. The
    // new one starts again from 0 and will breed in its turn.
    int touches = 0;
    void on_counter(tCounter& c) {
        ++touches;
        // Placed exactly on the counter, so the new breeder overlaps it from the moment it exists.
        // Only the rule about the running collision stage keeps it from being touched at once.
        if (touches == 1) instance_create_layer<tBreeder>(c.x, c.y, "Instances");
    }
};
KindRegistration<tBreeder> reg_tBreeder("tBreeder", [](KindBuilder<tBreeder>& k) {
    k.props({9515, test::spr_box, -1, 0, false, true, false});
    k.collision<tCounter>(&tBreeder::on_counter);
});

// Draws its sprite with a negative subimage.
struct tNegDrawer : Instance {
    // The -1 stands in place of a frame number; the engine has to take the frame from the instance
    // whose draw event is running.
    void draw() override { draw_sprite_ext(sprite_index, -1, x, y, 1, 1, 0, c_white, 1); }
};
KindRegistration<tNegDrawer> reg_tNegDrawer("tNegDrawer", [](auto& k) {
    k.props({9516, spr_eight, -1, 0, false, true, false});
});

// Counts its outside events.
struct tLeaver : Instance {
    int rooms = 0, views = 0;
    void outside_room() override { ++rooms; }
    void outside_view() override { ++views; }
};
KindRegistration<tLeaver> reg_tLeaver("tLeaver", [](auto& k) {
    k.props({9517, test::spr_box, -1, 0, false, true, false});
});

class InstancesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        add_sprites();
        test::ensure_kinds();
        // The log outlives a single test. The bad arguments test searches it for messages, so
        // lines left by an earlier test must not be there to satisfy it.
        debug_log_clear();
    }
};

TEST_F(InstancesTest, ExistenceTestsByKindIdSelfAndNoone) {
    World w;
    w.start(0);
    auto* child = instance_create_layer<tCounterChild>(0, 0, "Instances");
    auto* gone = instance_create_layer<tOther>(0, 0, "Instances");
    // Taken before the destruction, so that the later check needs no read through the destroyed
    // instance.
    int gone_id = gone->id;
    gone->instance_destroy();
    struct Case {
        const char* what;
        int arg;
        bool exists;
    };
    // No step runs between the destruction and these checks, so a destroyed id has to stop
    // existing at once. The self case holds although the test body runs outside every event.
    const Case cases[] = {
        {"self", self_id, true},
        {"noone", noone, false},
        {"parent kind of a child's instance", kind_of<tCounter>(), true},
        {"the child kind", kind_of<tCounterChild>(), true},
        {"a kind with no instance", kind_of<tKeeper>(), false},
        {"a live id", child->id, true},
        {"a destroyed id", gone_id, false},
        {"an id never given", kInstanceIdBase + 9999, false},
        {"all", all, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(instance_exists(c.arg), c.exists) << c.what;
    // Counting by the parent kind includes the child's instance, and the destroyed tOther adds
    // nothing.
    EXPECT_EQ(instance_number<tCounter>(), 1);
}

TEST_F(InstancesTest, AReadThroughAKindTakesTheOldestActiveInstance) {
    World w;
    w.start(0);
    EXPECT_EQ(first<tCounter>(), nullptr);
    auto* older_child = instance_create_layer<tCounterChild>(0, 0, "Instances");
    auto* parent = instance_create_layer<tCounter>(0, 0, "Instances");
    EXPECT_EQ(first<tCounter>(), older_child); // descendants count, by age not by kind
    EXPECT_EQ(first<tCounterChild>(), older_child);
    // Everything but the younger instance goes off. The older child is still in the world but no
    // longer active, so the read moves on to the next oldest.
    instance_deactivate_all(*parent);
    EXPECT_EQ(first<tCounter>(), parent);
    // The lookup by name is true only for a registered variable of an instance that is found: an
    // unknown name and noone both give false instead of an error.
    EXPECT_TRUE(variable_instance_exists(parent->id, "ydiff"));
    EXPECT_FALSE(variable_instance_exists(parent->id, "nothing"));
    EXPECT_FALSE(variable_instance_exists(noone, "ydiff"));
}

TEST_F(InstancesTest, DeactivatedInstancesGetNoEventsAndTheirAlarmsStandStill) {
    World w;
    w.start(0);
    auto* a = instance_create_layer<tCounter>(0, 0, "Instances");
    auto* b = instance_create_layer<tCounter>(0, 0, "Instances"); // overlaps a
    auto* menu = instance_create_layer<tOther>(0, 0, "Instances");
    // One step lowers the alarm to 1 and moves the index from 1.5 to 2.5. These are the values
    // that must still stand after the five steps during which a is off.
    a->alarm[0] = 2;
    a->image_index = 1.5f;
    w.run_step();
    EXPECT_EQ(a->touches, 1);
    // Spares only menu, so a and b are both off from here on.
    instance_deactivate_all(*menu);
    auto* late = instance_create_layer<tCounter>(0, 0, "Instances"); // made while others are off
    int a_id = a->id;
    w.run_steps(5);
    // The pointer a can still be read while its instance is off. Lookups by id, by kind, through
    // with and through a collision test all pass it over, as the checks below show.
    EXPECT_EQ(a->steps, 1);
    EXPECT_EQ(a->draws, 1);
    EXPECT_EQ(a->touches, 1);
    EXPECT_EQ(a->alarm[0], 1);
    EXPECT_FLOAT_EQ(a->image_index, 2.5f); // the animation stands too
    EXPECT_EQ(late->steps, 5);
    EXPECT_EQ(late->touches, 0); // its partners are off
    EXPECT_FALSE(instance_exists(a_id));
    EXPECT_EQ(instance_find(a_id), nullptr);
    // Three counters are in the world, but only late is active and counted.
    EXPECT_EQ(instance_number<tCounter>(), 1);
    EXPECT_TRUE(with(a_id).empty());
    // The rectangle covers the boxes of all three counters, which share one spot, so late can be
    // the sole answer only if the inactive ones are skipped.
    EXPECT_EQ(collision_rectangle<tCounter>(0, 0, 15, 15, nullptr), late);
    // Back on: the alarm goes on from where it stood.
    instance_activate_object(kind_of<tCounter>());
    EXPECT_TRUE(instance_exists(a_id));
    // The alarm goes from 1 to 0 and fires in this step. For b it is the second step in all: one
    // before it was turned off and one after.
    w.run_step();
    EXPECT_EQ(a->alarms, 1);
    EXPECT_EQ(b->steps, 2);
}

TEST_F(InstancesTest, ARoomChangeRemovesDeactivatedInstancesPersistentOnesToo) {
    World w;
    w.start(0);
    auto* keeper = instance_create_layer<tKeeper>(0, 0, "Instances");
    auto* off_keeper = instance_create_layer<tKeeper>(0, 0, "Instances");
    int keeper_id = keeper->id;
    auto* menu = instance_create_layer<tOther>(0, 0, "Instances");
    // Turns both keepers off; the next call brings them back by kind, which shows that a
    // persistent instance can be switched like any other.
    instance_deactivate_all(*menu);
    instance_activate_object(kind_of<tKeeper>());
    EXPECT_TRUE(off_keeper->active());
    instance_deactivate_all(*keeper); // everything but the first keeper is off now
    // The room change is carried out in the next run_step. The checks after it go by id and by
    // kind, because off_keeper and menu point to instances that the change removes.
    room_goto(1);
    w.run_step();
    EXPECT_EQ(instance_number<tKeeper>(), 1);
    EXPECT_TRUE(instance_exists(keeper_id));
    EXPECT_FALSE(instance_exists<tOther>());
    // Tells removal from mere inactivity: had the second keeper only stayed off, activating
    // everything would bring the count to 2.
    instance_activate_all();
    EXPECT_EQ(instance_number<tKeeper>(), 1);
}

TEST_F(InstancesTest, ANewSpriteResetsAnIndexPastItsFramesUnlessTheCodeSetTheFrame) {
    struct Case {
        const char* what;
        int from_sprite;
        float index_before;
        int to_sprite;
        bool write_index;
        float index_written;
        float expect;
        int anim_ends;
    };
    const Case cases[] = {
        {"fewer frames than the whole part: back to 0", spr_eight, 5.5f, spr_two, false, 0, 0, 0},
        {"index on the last frame of the new sprite: kept", spr_eight, 1.9f, spr_two, false, 0,
         1.9f, 0},
        {"whole part equal to the count: back to 0", spr_eight, 2.0f, spr_two, false, 0, 0, 0},
        {"more frames: kept", spr_two, 1.5f, spr_eight, false, 0, 1.5f, 0},
        // Kept, so the advance wraps it to 0 and raises animation end.
        {"frame chosen with the change is kept, even the count", spr_eight, 5.0f, spr_two, true,
         2.0f, 0, 1},
    };
    // Each case gets a new World, so nothing the world noted about an earlier case's sprite or
    // frame carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.start(0);
        auto* i = instance_create_layer<tCounter>(0, 0, "Instances");
        // With speed 0 the index can change only through the sprite rule or through wrapping.
        i->image_speed = 0;
        i->sprite_index = c.from_sprite;
        i->image_index = c.index_before;
        // The rule compares with what the world saw last, so this step has to come before the
        // sprite change. Without it the world would have no earlier frame to tell a written index
        // from an untouched one.
        w.run_step(); // the world has seen sprite and frame
        ASSERT_FLOAT_EQ(i->image_index, c.index_before);
        // Another instance's code changes the sprite (as `with` would).
        i->sprite_index = c.to_sprite;
        // In the last case 2.0 differs from the 5.0 seen before, so it counts as chosen by code.
        // It survives the sprite change, then wraps from 2 to 0 in the advance. The untouched 2.0
        // of the third case also ends at 0, but by the reset, and so without an animation end: the
        // count of ends is what tells the two ways apart.
        if (c.write_index) i->image_index = c.index_written;
        w.run_step();
        EXPECT_FLOAT_EQ(i->image_index, c.expect);
        EXPECT_EQ(i->anim_ends, c.anim_ends);
    }
}

TEST_F(InstancesTest, AnIndexEqualToTheFrameCountWrapsToFrameZeroAtTheFirstAdvance) {
    World w;
    w.start(0);
    // Speed 0 is among them because the wrap must not depend on the animation moving.
    for (float speed : {1.0f, 0.0f, 0.25f}) {
        SCOPED_TRACE(speed);
        auto* i = instance_create_layer<tCounter>(0, 0, "Instances");
        i->image_speed = speed;
        i->image_index = static_cast<float>(i->image_number()); // irandom(image_number) at its top
        w.run_step();
        // The wrap takes the place of the advance in this step: even at speed 1 the index is 0
        // here, not 1. The next step then adds the speed, giving 1, 0 or 0.25, and raises no
        // second animation end.
        EXPECT_FLOAT_EQ(i->image_index, 0);
        EXPECT_EQ(i->anim_ends, 1);
        EXPECT_EQ(i->begins, 1);
        w.run_step();
        EXPECT_FLOAT_EQ(i->image_index, speed);
        EXPECT_EQ(i->anim_ends, 1);
        i->instance_destroy();
    }
    // Below the first frame, set by code: wraps to the frame it stands for.
    auto* i = instance_create_layer<tCounter>(0, 0, "Instances");
    // -1 plus the sprite's 4 frames gives 3, the last frame. As above, the speed is not added in
    // the step that wraps.
    i->image_index = -1;
    w.run_step();
    EXPECT_FLOAT_EQ(i->image_index, 3);
    EXPECT_EQ(i->anim_ends, 1);
}

TEST_F(InstancesTest, AnAlarmLeftAtZeroIsLoweredToMinusOneWithoutFiring) {
    World w;
    w.start(0);
    auto* i = instance_create_layer<tCounter>(0, 0, "Instances");
    // An alarm fires on going from 1 to 0. One that already stands at 0 has no such passage left,
    // so it only drops to -1, the value of an alarm that is not running.
    i->alarm[0] = 0;
    w.run_step();
    EXPECT_EQ(i->alarm[0], -1);
    EXPECT_EQ(i->alarms, 0);
    // Set to 1 it fires in the very next step and reads -1 when that step is over, so it does not
    // fire again by itself.
    i->alarm[0] = 1;
    w.run_step();
    EXPECT_EQ(i->alarms, 1);
    EXPECT_EQ(i->alarm[0], -1);
}

TEST_F(InstancesTest, AnInstanceMadeInACollisionEventTakesNoPartInThatStage) {
    World w;
    w.start(0);
    instance_create_layer<tCounter>(0, 0, "Instances");
    auto* b = instance_create_layer<tBreeder>(0, 0, "Instances");
    w.run_step();
    EXPECT_EQ(b->touches, 1);
    // Has to stop the test on failure: with any other count, the newest breeder read on the next
    // line need not be the one made in the event.
    ASSERT_EQ(instance_number<tBreeder>(), 2);
    // with goes from the newest instance to the oldest, so begin() gives the breeder made during
    // the step.
    tBreeder* made = *with<tBreeder>().begin(); // the newest
    EXPECT_EQ(made->touches, 0);
    w.run_step();
    // Now it takes part like any other. This is its own first touch, so it makes a third breeder,
    // while b's second touch makes none.
    EXPECT_EQ(made->touches, 1);
}

TEST_F(InstancesTest, GameRestartEmptiesTheWorldAndStartsRoomZeroWithGameStart) {
    World w;
    std::vector<int> entered;
    // The hook describes a room for whatever number is asked, each with one placed counter, and
    // notes the numbers in order. It must be set before start, which already asks for the first
    // room.
    w.hooks.room_source.set([&](int n) -> std::optional<RoomDesc> {
        entered.push_back(n);
        RoomDesc r;
        r.number = n;
        PlacedInstance p;
        p.kind = "tCounter";
        r.instances.push_back(p);
        return r;
    });
    w.start(3);
    instance_create_layer<tKeeper>(0, 0, "Instances");
    instance_create_layer<tOther>(0, 0, "Instances");
    int old_id = first<tCounter>()->id;
    EXPECT_EQ(first<tCounter>()->game_starts, 1);
    // Only asks for the restart; the following run_step carries it out.
    game_restart();
    w.run_step();
    EXPECT_EQ(w.room(), 0);
    // Two entries, 3 and then 0: the restart goes to room 0 and not back to the room the run was
    // started in.
    EXPECT_EQ(entered, (std::vector<int>{3, 0}));
    // A persistent instance lives through a room change but not through a restart.
    EXPECT_FALSE(instance_exists<tKeeper>());
    EXPECT_FALSE(instance_exists<tOther>());
    ASSERT_EQ(instance_number<tCounter>(), 1);
    EXPECT_NE(first<tCounter>()->id, old_id);
    // This is a new instance whose counter began at 0, so 1 means that game start was raised again
    // for it.
    EXPECT_EQ(first<tCounter>()->game_starts, 1);
}

TEST_F(InstancesTest, GoingToTheCurrentRoomBuildsItAgain) {
    World w;
    w.hooks.room_source.set([](int n) -> std::optional<RoomDesc> {
        RoomDesc r;
        r.number = n;
        PlacedInstance p;
        p.kind = "tCounter";
        p.x = 32;
        r.instances.push_back(p);
        return r;
    });
    w.start(2);
    tCounter* placed = first<tCounter>();
    int old_id = placed->id;
    // A change that must be lost: the rebuilt room places its counter at 32 again.
    placed->x = 200;
    instance_create_layer<tOther>(0, 0, "Instances");
    // Asking for the room one is already in is a full room change, not a request to be ignored.
    room_goto(room());
    w.run_step();
    EXPECT_EQ(w.room(), 2);
    ASSERT_EQ(instance_number<tCounter>(), 1);
    // The new id shows that the counter was made anew instead of being moved back to its place.
    EXPECT_NE(first<tCounter>()->id, old_id);
    EXPECT_FLOAT_EQ(first<tCounter>()->x, 32);
    EXPECT_FALSE(instance_exists<tOther>());
    EXPECT_EQ(first<tCounter>()->game_starts, 0); // game start only at the start of the run
}

TEST_F(InstancesTest, SoundTimeMovesOnInAStepCutShortByARoomChange) {
    World w;
    int after = 0;
    // The hook stands for the work done at the end of a step. The first step below is cut short by
    // the room change and must reach it all the same, so two steps give 2.
    w.hooks.after_step.set([&] { ++after; });
    w.start(0);
    room_goto(1);
    w.run_step();
    w.run_step();
    EXPECT_EQ(after, 2);
}

TEST_F(InstancesTest, PathsRestartOrStopAtTheEndRelativeOrAbsolute) {
    // A path 10 pixels long to the right.
    path_add(9520, Path{{{100, 100}, {110, 100}}, false});
    // A closed square of side 10: 40 pixels round.
    path_add(9521, Path{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true});
    struct Case {
        const char* what;
        int path;
        float speed;
        int endaction;
        bool absolute;
        int steps;
        float x, y, position;
        bool following;
    };
    // At the end, stop cuts the surplus off: 5 steps at 3 would make 15, but the instance stays at
    // 10, x 60. Restart carries the surplus over: 4 steps at 3 make 12, which is 2 pixels into the
    // next round, x 52 and position 0.2.
    const Case cases[] = {
        {"relative: starts where the instance is", 9520, 2, path_action_stop, false, 2, 54, 50,
         0.4f, true},
        {"absolute: on the path's own points", 9520, 2, path_action_stop, true, 2, 104, 100, 0.4f,
         true},
        {"stop: stays at the end and leaves the path", 9520, 3, path_action_stop, false, 5, 60, 50,
         1, false},
        {"restart: goes on from the start", 9520, 3, path_action_restart, false, 4, 52, 50, 0.2f,
         true},
        {"backwards past the start with stop", 9520, -3, path_action_stop, false, 1, 50, 50, 0,
         false},
        {"closed: runs back to the first point", 9521, 5, path_action_stop, true, 7, 0, 5, 0.875f,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.start(0);
        auto* i = instance_create_layer<tOther>(50, 50, "Instances");
        // A relative start shifts the path so that its first point falls on the instance at (50,
        // 50). An absolute one ignores that place and uses the points as written.
        i->path_start(c.path, c.speed, c.endaction, c.absolute);
        w.run_steps(c.steps);
        EXPECT_NEAR(i->x, c.x, 1e-3);
        EXPECT_NEAR(i->y, c.y, 1e-3);
        EXPECT_NEAR(i->path_position, c.position, 1e-5);
        // Leaving the path shows as a negative path_index, while position and place keep their
        // last values.
        EXPECT_EQ(i->path_index >= 0, c.following);
    }
}

TEST_F(InstancesTest, BounceReversesTheSpeedAlongTheBlockedAxes) {
    struct Case {
        const char* what;
        float wx, wy; // the solid wall's corner (16 x 16)
        float hs, vs;
        float expect_h, expect_v;
    };
    // The ball is a 16 x 16 box at (0, 0).
    const Case cases[] = {
        {"wall to the right", 18, -8, 3, 1, -3, 1},
        {"floor below", -8, 18, 1, 3, 1, -3},
        {"corner hit only diagonally", 17, 17, 2, 2, -2, -2},
        {"nothing in the way", 40, 40, 2, 2, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.start(0);
        instance_create_layer<tWall>(c.wx, c.wy, "Instances");
        instance_create_layer<tCounter>(c.wx, c.wy + 40, "Instances"); // not solid: ignored
        auto* ball = instance_create_layer<tOther>(0, 0, "Instances");
        // A tOther has no sprite, so without this mask it would have no box to collide with.
        ball->mask_index = test::spr_box;
        ball->hspeed = c.hs;
        ball->vspeed = c.vs;
        // Called directly with no step run, so the test sees the change of speed alone.
        move_bounce_all(*ball);
        EXPECT_FLOAT_EQ(ball->hspeed, c.expect_h);
        EXPECT_FLOAT_EQ(ball->vspeed, c.expect_v);
    }
}

TEST_F(InstancesTest, DistanceToObjectIsTheGapBetweenBoxes) {
    World w;
    w.start(0);
    auto* me = instance_create_layer<tOther>(0, 0, "Instances");
    // The mask gives the spriteless tOther a box to measure from.
    me->mask_index = test::spr_box;                      // 0..15
    EXPECT_EQ(me->distance_to_object<tCounter>(), 1e12); // nothing to measure to
    struct Case {
        float x, y;
        double gap;
    };
    // The gap counts the free pixels between the boxes, so touching boxes and overlapping ones
    // both give 0. On a diagonal the two gaps combine as sides of a right triangle: 19 - 16 = 3
    // and 20 - 16 = 4 give 5.
    const Case cases[] = {
        {20, 0, 4},  // columns 16..19 between
        {16, 0, 0},  // side by side
        {8, 8, 0},   // overlapping
        {-19, 0, 3}, // on the left: -19..-4
        {19, 20, 5}, // diagonal: 3 across, 4 down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        auto* o = instance_create_layer<tCounter>(c.x, c.y, "Instances");
        EXPECT_NEAR(me->distance_to_object<tCounter>(), c.gap, 1e-9);
        // Removed after its case, or the next one would measure to the nearest of several
        // counters.
        o->instance_destroy();
        w.run_step();
    }
    // The nearest of several; the caller is not measured to itself.
    instance_create_layer<tCounter>(40, 0, "Instances");
    // The child counts as a tCounter and is the nearer: 30 - 16 = 14 below against 40 - 16 = 24 to
    // the right.
    instance_create_layer<tCounterChild>(0, 30, "Instances");
    EXPECT_NEAR(me->distance_to_object<tCounter>(), 14, 1e-9);
    auto* self_kind = instance_create_layer<tOther>(100, 100, "Instances");
    self_kind->mask_index = test::spr_box;
    // Measured to me at (0, 0): 100 - 16 = 84 on both axes. If the caller counted itself, the
    // result would be 0.
    EXPECT_NEAR(self_kind->distance_to_object<tOther>(), std::hypot(84, 84), 1e-9);
}

TEST_F(InstancesTest, SpriteSizeAndOffsetFollowTheScalesWithTheirSign) {
    World w;
    w.start(0);
    auto* i = instance_create_layer<tCounter>(100, 100, "Instances");
    i->sprite_index = spr_eight; // 16 x 16, origin (4, 2)
    // The sizes keep the sign of the scale: 16 * -2 = -32 wide and 4 * -2 = -8 for the offset.
    // Code that needs a plain length has to take the absolute value.
    i->image_xscale = -2;
    i->image_yscale = 0.5f;
    EXPECT_EQ(i->sprite_width(), -32);
    EXPECT_EQ(i->sprite_height(), 8);
    EXPECT_EQ(i->sprite_xoffset(), -8);
    EXPECT_EQ(i->sprite_yoffset(), 1);
    // The centre of the mirrored picture (it covers x 76..108).
    EXPECT_EQ(i->x - i->sprite_xoffset() + i->sprite_width() / 2, 92);
}

TEST_F(InstancesTest, ANegativeSubimageDrawsTheDrawingInstancesFrame) {
    draw_reset();
    World w;
    w.start(0);
    auto* d = instance_create_layer<tNegDrawer>(0, 0, "Instances");
    // Keeps the index at 5.7 through the step, so the whole part, 5, is what must be recorded.
    d->image_speed = 0;
    d->image_index = 5.7f;
    // Recording is on only during the step, so the record holds the one sprite drawn by the
    // instance's draw event.
    draw_record_enable(true);
    w.run_step();
    draw_record_enable(false);
    // Stops the test here on failure, since the next line reads the first entry.
    ASSERT_EQ(draw_record().size(), 1u);
    EXPECT_EQ(draw_record()[0].args[1], 5);
    // Outside a draw event there is no calling instance: frame 0.
    draw_record_clear();
    draw_record_enable(true);
    draw_sprite(spr_eight, -1, 0, 0);
    draw_record_enable(false);
    EXPECT_EQ(draw_record()[0].args[1], 0);
    draw_reset();
}

TEST_F(InstancesTest, BadArgumentsGiveALogLineAndNoCrash) {
    World w;
    w.start(0);
    // No kind has the number 8888, so the caller gets a null pointer and the log a line with the
    // number.
    EXPECT_EQ(instance_create_layer(0, 0, "Instances", 8888), nullptr);
    // A view number other than 0 is logged and the call then acts on view 0, which is why the new
    // position is read from there.
    camera_set_view_pos(3, 10, 20); // there is only view 0
    EXPECT_FLOAT_EQ(camera_get_view_x(0), 10);
    EXPECT_FLOAT_EQ(camera_get_view_y(view_camera0), 20);
    int lines = 0;
    for (const auto& l : debug_log_lines())
        lines += l.find("8888") != std::string::npos || l.find("only view 0") != std::string::npos;
    EXPECT_GE(lines, 1);
}

TEST_F(InstancesTest, OutsideEventsComeOnceEachTimeTheBoxLeaves) {
    World w;
    // The view is smaller than the room, so the box can be outside the view while still in the
    // room; the two events are counted apart.
    w.hooks.room_source.set([](int n) -> std::optional<RoomDesc> {
        RoomDesc r;
        r.number = n;
        r.width = 320;
        r.height = 240;
        r.view = ViewDesc{true, 0, 0, 160, 120};
        return r;
    });
    w.start(0);
    // A 16 x 16 box at x: wholly outside on the left once x + 16 <= 0.
    struct Move {
        float x, y;
        int rooms, views; // counts after the step
    };
    const Move moves[] = {
        {10, 10, 0, 0},   {150, 10, 0, 0},  // 150..165: still partly in the view
        {160, 10, 0, 1},                    // left the view
        {170, 10, 0, 1},                    // stays outside: not again
        {-15, 10, 0, 1},                    // back in the view and the room, one column inside
        {-16, 10, 1, 2},                    // wholly out of both
        {-40, 10, 1, 2},  {304, 230, 1, 2}, // in the room again, still out of the view
        {320, 230, 2, 2},                   // the right edge is the room's width
    };
    auto* i = instance_create_layer<tLeaver>(10, 10, "Instances");
    // The moves run in order on one instance and the counts add up, so a row inserted in the
    // middle changes what the later rows must expect. An event comes on the passage from inside to
    // outside: from -40 to 304 the box returns to the room, which is what allows the second room
    // event at 320.
    for (const auto& m : moves) {
        SCOPED_TRACE(testing::Message() << m.x << "," << m.y);
        i->x = m.x;
        i->y = m.y;
        w.run_step();
        EXPECT_EQ(i->rooms, m.rooms);
        EXPECT_EQ(i->views, m.views);
    }
    // Without a sprite or mask the position itself decides.
    auto* p = instance_create_layer<tLeaver>(319.5f, 100, "Instances");
    // tLeaver has a box sprite by its registration, so it has to be taken away to test the bare
    // point. 319.5 is still inside the 320 wide room; 320 is already outside.
    p->sprite_index = -1;
    w.run_step();
    EXPECT_EQ(p->rooms, 0);
    p->x = 320;
    w.run_step();
    EXPECT_EQ(p->rooms, 1);
}

TEST_F(InstancesTest, LayersByNameBackgroundAlphaVisibilityAndOffset) {
    World w;
    // One background layer and one tile layer, enough to tell what each call accepts.
    w.hooks.room_source.set([](int n) -> std::optional<RoomDesc> {
        RoomDesc r;
        r.number = n;
        Layer bg;
        bg.name = "Background";
        bg.type = LayerType::Background;
        r.layers.push_back(bg);
        r.layers.push_back(tile_layer_from_text("Collision", {"#."}, {{'#', 5}}));
        return r;
    });
    w.start(0);
    // Names are matched without regard to case but as a whole: Background2 does not find
    // Background.
    int bg = layer_get_id("BACKGROUND");
    ASSERT_GE(bg, 0);
    EXPECT_EQ(layer_get_id("Background2"), -1);
    // The background element has an id of its own, and the alpha calls take that id, not the
    // layer's.
    int el = layer_background_get_id(bg);
    EXPECT_FLOAT_EQ(layer_background_get_alpha(el), 1);
    layer_background_alpha(el, 0.25f);
    EXPECT_FLOAT_EQ(layer_background_get_alpha(el), 0.25f);
    EXPECT_EQ(layer_background_get_id(layer_get_id("Collision")), -1); // a tile layer has none
    int col = layer_get_id("collision");
    EXPECT_TRUE(layer_get_visible(col));
    layer_set_visible(col, false);
    EXPECT_FALSE(layer_get_visible(col));
    int map = layer_tilemap_get_id(col);
    EXPECT_EQ(tilemap_get_at_pixel(map, 0, 0), 5);
    // With the layer 48 pixels lower, the point (0, 0) lies above the map and reads -1, the answer
    // for no cell. The first tile is now found at y 48.
    layer_y(col, 48); // the map moves with its layer
    EXPECT_EQ(tilemap_get_at_pixel(map, 0, 0), -1);
    EXPECT_EQ(tilemap_get_at_pixel(map, 0, 48), 5);
    // Unknown layers and maps are harmless.
    layer_set_visible(-1, true);
    layer_background_alpha(-1, 0);
    EXPECT_EQ(tilemap_get_at_pixel(-1, 0, 0), -1);
}

// The fields that the passes over every instance read lie in an instance's first 128 bytes
// (kinds' own members come after).
TEST_F(InstancesTest, ThePassesFieldsLieInAnInstancesFirst128Bytes) {
    World w;
    w.start(0);
    Instance* i = instance_create_layer(0, 0, "Instances", kind_of<tOther>());
    // Gives the position just past the field's last byte, so a result of at most 128 means the
    // whole field lies inside. It works on the addresses of a live object because Instance has
    // virtual functions, and offsetof is only conditionally supported for such types.
    auto offset = [&](const auto& field) {
        return static_cast<size_t>(reinterpret_cast<const char*>(&field) -
                                   reinterpret_cast<const char*>(i)) +
               sizeof(field);
    };
    for (size_t end :
         {offset(i->x), offset(i->y), offset(i->sprite_index), offset(i->mask_index),
          offset(i->image_xscale), offset(i->image_yscale), offset(i->image_angle),
          offset(i->hspeed), offset(i->vspeed), offset(i->visible), offset(i->image_index),
          offset(i->xprevious), offset(i->yprevious), offset(i->image_speed), offset(i->path_index),
          offset(i->gravity), offset(i->image_blend), offset(i->image_alpha), offset(i->depth)})
        EXPECT_LE(end, 128u);
}

// Every built-in variable takes a setting at either end of its range and refuses the nearest
// number past either end; the ranges are those the rooms' settings are checked against.
TEST_F(InstancesTest, BuiltInSettingsTakeBothEndsOfTheirRangeAndNothingPast) {
    World w;
    w.start(0);
    Instance* i = instance_create_layer(0, 0, "Instances", kind_of<tOther>());
    for (const KindVar& v : builtin_vars()) {
        SCOPED_TRACE(v.name);
        // The alarms are an array, so a setting has to name one of them.
        const std::string name = v.name == "alarm" ? "alarm[0]" : v.name;
        EXPECT_TRUE(instance_set(*i, name, Value(v.range.lo)));
        EXPECT_TRUE(instance_set(*i, name, Value(v.range.hi)));
        // nextafter gives the closest double beyond the limit. The check has to be made on the
        // double: narrowed to float first, the number just past 1000 would become 1000 again and
        // be taken.
        EXPECT_FALSE(instance_set(*i, name, Value(std::nextafter(v.range.lo, -HUGE_VAL))));
        EXPECT_FALSE(instance_set(*i, name, Value(std::nextafter(v.range.hi, HUGE_VAL))));
    }
    // The loop above reads its limits from the table it tests and would pass with any ranges.
    // These literal numbers pin the ranges themselves, so changing one in the engine has to be
    // repeated here.
    const struct {
        const char* name;
        double lo, hi;
    } ranges[] = {{"x", -1e6, 1e6},
                  {"depth", -1e6, 1e6},
                  {"image_angle", -1e6, 1e6},
                  {"image_xscale", -1000, 1000},
                  {"sprite_index", -1, 9999},
                  {"mask_index", -1, 9999},
                  {"hspeed", -256, 256},
                  {"gravity", -16, 16},
                  {"image_index", 0, 65535},
                  {"image_speed", -64, 64},
                  {"image_blend", 0, 16777215},
                  {"image_alpha", 0, 1},
                  {"path_position", 0, 1},
                  {"visible", -16777216, 16777216}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.name);
        const KindVar* v = find_builtin_var(r.name);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->range.lo, r.lo);
        EXPECT_EQ(v->range.hi, r.hi);
    }
}

TEST(System, UrlOpenHandsOnlyWebAndFileAddressesToTheHandler) {
    std::vector<std::string> opened;
    // Notes each address that gets through, in order. Returning true reports it as opened.
    url_open_set_handler([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    // Refused are other schemes, text with no scheme, the empty string, a file address with a
    // host, and a raw space or line break. The same space written as %20 passes.
    for (const char* url :
         {"https://example.org/kavlin", "file:///usr/share/games/kavlin/docs/level-editor.html",
          "http://example.org/a%20b", "-rf", "", "file://host/x", "javascript:alert(1)",
          "https://example.org/a b", "https://example.org/\nx", "ftp://example.org"})
        url_open(url);
    // The handler refers to the local list, so it has to be taken off before the test ends. The
    // address opened after this is missing from the list for the same reason.
    url_open_set_handler(nullptr);
    url_open("http://example.org"); // logged only
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.org/kavlin",
                                        "file:///usr/share/games/kavlin/docs/level-editor.html",
                                        "http://example.org/a%20b"}));
}

// The desktop's opener as the game meets it: missing, failing, or opening the page. The game
// never waits for it; its failure is reported once, by a later look.
TEST(System, AnOpenerThatFailsIsReportedOnceWithoutWaiting) {
    test::TempFolder bin;
    const std::string marker = bin.path() + "/opened";
    const struct {
        const char* what;
        const char* script; // the xdg-open put on the PATH; nullptr: none there
        bool failed;
    } cases[] = {
        {"not installed", nullptr, true},
        {"no program for the page", "#!/bin/sh\nexit 3\n", true},
        {"opened", "#!/bin/sh\n: > \"$(dirname \"$0\")/opened\"\n", false},
    };
    // getenv may return a null pointer, from which a string must not be built.
    const std::string path = getenv("PATH") ? getenv("PATH") : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a file that is not there is no error, so the first case needs no check of its
        // own.
        std::filesystem::remove(bin.path() + "/xdg-open");
        if (c.script) {
            // The stream is a temporary and closes at the end of the statement, so the script is
            // complete, and no longer open for writing, before it is run.
            std::ofstream(bin.path() + "/xdg-open") << c.script;
            std::filesystem::permissions(bin.path() + "/xdg-open",
                                         std::filesystem::perms::owner_all);
        }
        // The PATH holds only the temporary folder, so an opener installed on the machine cannot
        // be found in its place.
        setenv("PATH", bin.path().c_str(), 1);
        // True even with no opener there: the call reports only that the attempt was made, and the
        // failure comes out later through url_open_failed.
        EXPECT_TRUE(url_open_with_desktop("https://example.org/kavlin"));
        setenv("PATH", path.c_str(), 1);
        bool failed = false;
        // Looks every 10 ms for at most about 5 seconds, and ends early on a failure or on the
        // marker. The marker is not removed between cases, so a case that creates it has to stay
        // last: after it this loop would not run and failed would stay false.
        for (int i = 0; i < 500 && !failed && !std::filesystem::exists(marker); ++i) {
            failed = url_open_failed();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(failed, c.failed);
        // Reading the failure uses it up. The loop above stops at the first true, and this second
        // look must find nothing.
        EXPECT_FALSE(url_open_failed()) << "once";
    }
}

TEST(System, FileAddressesAreAbsoluteAndEscaped) {
    // The .. is resolved before the address is built, so data does not appear in it.
    EXPECT_EQ(file_address("/opt/kavlin/data/../docs/level-editor.html"),
              "file:///opt/kavlin/docs/level-editor.html");
    // Slashes stay as separators; a space, #, ; and each byte of a UTF-8 character are escaped.
    // The two bytes of the accented letter become %C3%A9.
    EXPECT_EQ(file_address("/home/a b/#1/\xC3\xA9;x"), "file:///home/a%20b/%231/%C3%A9%3Bx");
    // A relative name is taken from the current folder, so both calls must give the same address.
    const std::string here = file_address("page.html");
    EXPECT_EQ(here, file_address(std::filesystem::current_path().string() + "/page.html"));
    // rfind from position 0 finds the text only at the very start: a test for the prefix.
    EXPECT_EQ(here.rfind("file:///", 0), 0u);
}

TEST(ValueFunctions, ArrayLengthsAndUndefined) {
    Value a;
    // Writing column 3 of row 1 creates the row with columns 0..3, so its length is 4 and the
    // height is 2, even before row 0 is written.
    a.set(1, 3, Value(1));
    a.set(0, 0, Value(2));
    EXPECT_EQ(array_height_2d(a), 2);
    EXPECT_EQ(array_length_2d(a, 1), 4);
    EXPECT_EQ(array_length_1d(a), 1); // row 0
    // A row that does not exist and a value that is no array both have length 0 instead of giving
    // an error.
    EXPECT_EQ(array_length_2d(a, 5), 0);
    EXPECT_EQ(array_length_1d(Value(3)), 0);
    // With one index the read goes to row 0, which has length 1, so column 9 lies past its end and
    // is undefined.
    EXPECT_TRUE(is_undefined(a.at(9)));
    EXPECT_FALSE(is_undefined(a.at(1, 0))); // inside a written row: 0
}

} // namespace
} // namespace kv
