// The step loop: stage order, alarms, creation and destruction during stages, animation end,
// room entry and persistence.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runner/world.h"
#include "test_kinds.h"

namespace kv {
namespace {

using test::trace;

// Logs every stage it takes part in.
struct tLogger : Instance {
    std::string tag = "L";
    void log(const std::string& ev) { trace().push_back(tag + ":" + ev); }
    void create() override { log("create"); }
    void begin_step() override { log("begin"); }
    void alarm0() override { log("alarm0"); }
    void step() override { log("step"); }
    void end_step() override { log("end"); }
    void draw() override { log("draw"); }
    void room_start() override { log("room_start"); }
    void room_end() override { log("room_end"); }
    void game_start() override { log("game_start"); }
    void animation_end() override { log("anim_end"); }
};
KindRegistration<tLogger> reg_tLogger("tLogger", [](auto& k) {
    k.props({9100, test::spr_box, -1, 0, false, true, false});
    k.var("tag", &tLogger::tag);
});

struct tLoggerChild : tLogger {
    void step() override {
        log("child_step");
        tLogger::step(); // event_inherited
    }
};
KindRegistration<tLoggerChild, tLogger> reg_tLoggerChild("tLoggerChild", [](auto& k) {
    k.props({9101, -1, -1, 0, false, true, false});
});

// Draws between a draw begin and a draw end of its own.
struct tFramer : tLogger {
    void draw_begin() override { log("draw_begin"); }
    void draw_end() override { log("draw_end"); }
};
KindRegistration<tFramer, tLogger> reg_tFramer("tFramer", [](auto& k) {
    k.props({9106, test::spr_box, -1, 0, false, true, false});
});

// Counts alarms 0 and 2; alarm 1 is not handled.
struct tAlarms : Instance {
    int fired0 = 0, fired2 = 0;
    uint64_t fired0_step = 0, fired2_step = 0;
    int set_in_begin = 0;   // value for alarm 0 set in begin step (once)
    int set2_in_alarm0 = 0; // value for alarm 2 set when alarm 0 fires
    void begin_step() override {
        if (set_in_begin) {
            alarm[0] = set_in_begin;
            set_in_begin = 0;
        }
    }
    void alarm0() override {
        ++fired0;
        fired0_step = world().step_count();
        if (set2_in_alarm0) alarm[2] = set2_in_alarm0;
    }
    void alarm2() override {
        ++fired2;
        fired2_step = world().step_count();
    }
};
KindRegistration<tAlarms> reg_tAlarms("tAlarms", [](auto& k) {
    k.props({9102, -1, -1, 0, false, true, false});
});

struct tNoAlarm : Instance {
    void step() override {}
};
KindRegistration<tNoAlarm> reg_tNoAlarm("tNoAlarm", [](auto& k) {
    k.props({9103, -1, -1, 0, false, true, false});
});

// Creates a logger in its step (which must not step in that same stage).
struct tSpawner : Instance {
    int made = 0;
    void step() override {
        if (!made) made = instance_create_layer(0, 0, "Instances", kind_of<tLogger>())->id;
    }
};
KindRegistration<tSpawner> reg_tSpawner("tSpawner", [](auto& k) {
    k.props({9099, -1, -1, 0, false, true, false});
});

struct tPersist : Instance {
    int room_starts = 0;
    void room_start() override { ++room_starts; }
};
KindRegistration<tPersist> reg_tPersist("tPersist", [](auto& k) {
    k.props({9104, -1, -1, 0, true, true, false});
});

// Changes room from its alarm 0, as the closing iris does.
struct tIris : Instance {
    void alarm0() override { room_goto(1); }
};
KindRegistration<tIris> reg_tIris("tIris", [](auto& k) {
    k.props({9105, -1, -1, 0, false, true, false});
});

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ensure_kinds();
        trace().clear();
    }
};

TEST_F(WorldTest, OneStepRunsTheStagesInOrder) {
    World w;
    w.start(0);
    auto* l = instance_create_layer<tLogger>(0, 0, "Instances");
    l->image_index = 3.5f; // wraps during the image advance
    l->alarm[0] = 1;
    trace().clear();
    w.run_step();
    EXPECT_EQ(trace(), (std::vector<std::string>{"L:anim_end", "L:begin", "L:alarm0", "L:step",
                                                 "L:end", "L:draw"}));
}

TEST_F(WorldTest, WithoutTheDrawStageAStepRunsEveryOtherStageAndMakesNoFrame) {
    World w;
    int frames = 0;
    w.hooks.frame_begin.set([&](const Camera&) { ++frames; });
    w.start(0);
    instance_create_layer<tLogger>(0, 0, "Instances")->alarm[0] = 1;
    trace().clear();
    frames = 0;
    w.draw_stage_on = false;
    w.run_step();
    EXPECT_EQ(trace(), (std::vector<std::string>{"L:begin", "L:alarm0", "L:step", "L:end"}));
    EXPECT_EQ(frames, 0);
    w.draw_stage_on = true;
    trace().clear();
    w.run_step();
    EXPECT_EQ(trace(), (std::vector<std::string>{"L:begin", "L:step", "L:end", "L:draw"}));
    EXPECT_EQ(frames, 1);
}

// Every visible instance's draw begin comes before any draw and its draw end after every draw,
// each pass by depth from the greatest; kinds without those events only draw.
TEST_F(WorldTest, DrawBeginsAndDrawEndsFrameTheDrawsByDepth) {
    World w;
    w.start(0);
    auto made = [](auto* i, const char* tag, double depth) {
        i->tag = tag;
        i->depth = depth;
        return i;
    };
    made(instance_create_layer<tLogger>(0, 0, "Instances"), "L", 0);
    tFramer* a = made(instance_create_layer<tFramer>(0, 0, "Instances"), "A", -5);
    made(instance_create_layer<tFramer>(0, 0, "Instances"), "B", 5);
    made(instance_create_layer<tFramer>(0, 0, "Instances"), "H", 1)->visible = false;
    trace().clear();
    w.run_step();
    auto drawn = [] {
        std::vector<std::string> d;
        for (const auto& t : trace())
            if (t.find(":draw") != std::string::npos) d.push_back(t);
        return d;
    };
    EXPECT_EQ(drawn(), (std::vector<std::string>{"B:draw_begin", "A:draw_begin", "B:draw", "L:draw",
                                                 "A:draw", "B:draw_end", "A:draw_end"}));
    // With the framers gone or hidden, a step only draws.
    a->instance_destroy();
    for (Instance* i : w.snapshot(kind_of<tFramer>()))
        i->visible = false;
    trace().clear();
    w.run_step();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"L:draw"}));
}

TEST_F(WorldTest, KindsAreServedByNumberAndAnInheritedHandlerRunsTheParents) {
    World w;
    w.start(0);
    auto* child = instance_create_layer<tLoggerChild>(0, 0, "Instances");
    child->tag = "C";
    auto* parent = instance_create_layer<tLogger>(0, 0, "Instances");
    parent->tag = "P";
    trace().clear();
    w.run_step();
    // tLogger (9100) before tLoggerChild (9101) though the child is older.
    std::vector<std::string> steps;
    for (auto& e : trace())
        if (e.find("step") != std::string::npos) steps.push_back(e);
    EXPECT_EQ(steps, (std::vector<std::string>{"P:step", "C:child_step", "C:step"}));
}

struct AlarmCase {
    const char* name;
    int set_in_begin, set2_in_alarm0;
    int expect0_step, expect2_step; // step numbers after start, 0 = never
};

TEST_F(WorldTest, AlarmsFireAfterTheirCountAndOnlyForHandlingKinds) {
    const AlarmCase cases[] = {
        // Set to n in begin step: fires n - 1 steps later (the same step for n = 1).
        {"begin n=1", 1, 0, 1, 0},
        {"begin n=3", 3, 0, 3, 0},
        // Set from a lower alarm in the same step: counts that step too.
        {"alarm0 sets alarm2=2", 1, 2, 1, 2},
        // 0 never fires.
        {"zero", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.start(0);
        auto* a = instance_create_layer<tAlarms>(0, 0, "Instances");
        a->set_in_begin = c.set_in_begin;
        a->set2_in_alarm0 = c.set2_in_alarm0;
        uint64_t base = w.step_count();
        w.run_steps(6);
        EXPECT_EQ(a->fired0, c.expect0_step ? 1 : 0);
        if (c.expect0_step) {
            EXPECT_EQ(a->fired0_step - base, static_cast<uint64_t>(c.expect0_step));
        }
        EXPECT_EQ(a->fired2, c.expect2_step ? 1 : 0);
        if (c.expect2_step) {
            EXPECT_EQ(a->fired2_step - base, static_cast<uint64_t>(c.expect2_step));
        }
    }
    // Set outside the step (in a create, say): fires n steps later.
    World w;
    w.start(0);
    auto* a = instance_create_layer<tAlarms>(0, 0, "Instances");
    a->alarm[0] = 2;
    w.run_step();
    EXPECT_EQ(a->fired0, 0);
    w.run_step();
    EXPECT_EQ(a->fired0, 1);
    // A kind without an alarm handler does not count down: its counter stands.
    auto* n = instance_create_layer<tNoAlarm>(0, 0, "Instances");
    n->alarm[1] = 2;
    w.run_steps(3);
    EXPECT_EQ(n->alarm[1], 2);
    // An alarm the kind does not handle stands too.
    a->alarm[1] = 1;
    w.run_steps(2);
    EXPECT_EQ(a->alarm[1], 1);
}

TEST_F(WorldTest, ARoomChangeFromAnAlarmWaitsForTheHigherAlarms) {
    World w;
    w.start(0);
    auto* a = instance_create_layer<tAlarms>(0, 0, "Instances");
    a->persistent = true;
    a->alarm[2] = 2; // set outside the step: fires 2 steps later, whatever room it is in then
    instance_create_layer<tIris>(0, 0, "Instances")->alarm[0] = 1;
    uint64_t base = w.step_count();
    w.run_step();
    ASSERT_EQ(w.room(), 1);
    EXPECT_EQ(a->alarm[2], 1)
        << "alarm 2 is counted in the step whose alarm 0 asked for the change";
    w.run_step();
    EXPECT_EQ(a->fired2, 1);
    EXPECT_EQ(a->fired2_step - base, 2u);
}

TEST_F(WorldTest, AnInstanceCreatedDuringAStageSkipsThatStageButNotTheLaterOnes) {
    World w;
    w.start(0);
    instance_create_layer<tSpawner>(0, 0, "Instances");
    trace().clear();
    w.run_step();
    EXPECT_EQ(trace(), (std::vector<std::string>{"L:create", "L:end", "L:draw"}));
    trace().clear();
    w.run_step();
    EXPECT_EQ(trace(), (std::vector<std::string>{"L:begin", "L:step", "L:end", "L:draw"}));
}

TEST_F(WorldTest, DestroyInsideWithRunsTheEventAtOnceAndSkipsTheRest) {
    World w;
    w.start(0);
    for (int i = 0; i < 3; ++i)
        instance_create_layer<tLogger>(0, 0, "Instances")->tag = std::to_string(i);
    trace().clear();
    std::vector<std::string> seen;
    for (tLogger* l : with<tLogger>()) { // newest first
        seen.push_back(l->tag);
        if (l->tag == "2") {
            for (tLogger* o : with<tLogger>())
                if (o->tag == "1") o->instance_destroy();
        }
    }
    // The list is fixed when `with` begins; the one destroyed on the way is skipped.
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "0"}));
    EXPECT_EQ(instance_number<tLogger>(), 2);
    w.run_step();
    EXPECT_EQ(instance_number<tLogger>(), 2);
    for (auto& e : trace())
        EXPECT_NE(e, "1:step");
}

TEST_F(WorldTest, AnimationEndFiresOnWrapWithTheSpritesOwnSpeed) {
    World w;
    w.start(0);
    auto* l = instance_create_layer<tLogger>(0, 0, "Instances");
    l->sprite_index = test::spr_slow; // 4 frames at 30 a second: half a frame a step
    trace().clear();
    int ends = 0;
    for (int s = 0; s < 8; ++s) {
        w.run_step();
        for (auto& e : trace())
            ends += e == "L:anim_end";
        trace().clear();
    }
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(l->image_index, 0.0f);
    l->image_speed = -1; // backwards: wraps below the first frame
    w.run_step();
    for (auto& e : trace())
        ends += e == "L:anim_end";
    EXPECT_EQ(ends, 2);
    EXPECT_FLOAT_EQ(l->image_index, 3.5f);
}

TEST_F(WorldTest, SpeedAndDirectionStayCoupledAndGravityPulls) {
    World w;
    w.start(0);
    auto* l = instance_create_layer<tLogger>(100, 100, "Instances");
    l->motion_set(90, 2); // up
    w.run_step();
    EXPECT_NEAR(l->y, 98, 1e-4);
    l->hspeed = 3;
    l->vspeed = 0;
    w.run_step();
    EXPECT_NEAR(l->speed, 3, 1e-4);
    EXPECT_NEAR(l->direction, 0, 1e-4);
    l->hspeed = 0;
    l->gravity = 0.5f;
    w.run_step();
    EXPECT_NEAR(l->vspeed, 0.5, 1e-5);
    EXPECT_NEAR(l->y, 98.5, 1e-4);
}

TEST_F(WorldTest, RoomEntryOrderAndPersistenceAcrossTwoRoomChanges) {
    World w;
    std::vector<std::string>& t = trace();
    w.hooks.room_source.set([&](int n) -> std::optional<RoomDesc> {
        RoomDesc r;
        r.number = n;
        r.name = "r" + std::to_string(n);
        PlacedInstance a;
        a.kind = "tLogger";
        a.settings = {{"tag", Value("A")}};
        a.code = 0;
        PlacedInstance b;
        b.kind = "tLogger";
        b.settings = {{"tag", Value("B")}};
        b.code = 1;
        r.instances = {a, b};
        if (n == 0) {
            PlacedInstance p;
            p.kind = "tPersist";
            r.instances.push_back(p);
        }
        r.creation_code = [&t] { t.push_back("room_code"); };
        return r;
    });
    w.hooks.instance_code.set([&t](Instance& i, const RoomDesc&, const PlacedInstance& p) {
        t.push_back(static_cast<tLogger&>(i).tag + ":code" + std::to_string(p.code));
    });
    w.start(0);
    // Create runs before the settings (it still sees the default tag "L").
    EXPECT_EQ(
        t, (std::vector<std::string>{"L:create", "A:code0", "L:create", "B:code1", "A:game_start",
                                     "B:game_start", "room_code", "A:room_start", "B:room_start"}));
    auto* p = first<tPersist>();
    ASSERT_NE(p, nullptr);
    int pid = p->id;
    t.clear();
    room_goto(1);
    w.run_step();
    // Asked between steps, the change comes right after the image advance.
    EXPECT_EQ(t.front(), "A:room_end");
    EXPECT_EQ(t[t.size() - 1], "B:room_start");
    EXPECT_NE(std::find(t.begin(), t.end(), "A:room_end"), t.end());
    EXPECT_EQ(std::find(t.begin(), t.end(), "A:game_start"), t.end());
    EXPECT_EQ(w.room(), 1);
    room_goto(0);
    w.run_step();
    // The persistent instance came along twice and was not built again on its own room.
    EXPECT_EQ(instance_number<tPersist>(), 1);
    EXPECT_EQ(first<tPersist>()->id, pid);
    EXPECT_EQ(first<tPersist>()->room_starts, 3);
    EXPECT_EQ(instance_number<tLogger>(), 2);
}

TEST_F(WorldTest, PlacedPersistentInstancesAreToldApartByTheirPlace) {
    World w;
    w.hooks.room_source.set([](int n) -> std::optional<RoomDesc> {
        RoomDesc r;
        r.number = n;
        PlacedInstance p;
        p.kind = "tPersist";
        r.instances.assign(n == 0 ? 2 : 1, p); // two in room 0, one in room 1
        return r;
    });
    w.start(0);
    EXPECT_EQ(instance_number<tPersist>(), 2) << "both placed instances of room 0 are built";
    room_goto(1);
    w.run_step();
    EXPECT_EQ(instance_number<tPersist>(), 3) << "those brought along do not stop room 1's own";
    room_goto(0);
    w.run_step();
    EXPECT_EQ(instance_number<tPersist>(), 3) << "room 0's are here already";
    room_goto(1);
    w.run_step();
    EXPECT_EQ(instance_number<tPersist>(), 3);
    // One that is gone is built again on the next visit of its room.
    first<tPersist>()->instance_destroy();
    room_goto(0);
    w.run_step();
    EXPECT_EQ(instance_number<tPersist>(), 3);
}

TEST_F(WorldTest, ARoomChangeSkipsTheRestOfTheStep) {
    World w;
    w.start(0);
    auto* l = instance_create_layer<tLogger>(0, 0, "Instances");
    l->persistent = true;
    struct Goer {};
    trace().clear();
    room_goto(5); // asked before the step: takes effect after the image advance
    w.run_step();
    EXPECT_EQ(w.room(), 5);
    EXPECT_EQ(std::count(trace().begin(), trace().end(), "L:step"), 0);
    EXPECT_EQ(std::count(trace().begin(), trace().end(), "L:draw"), 0);
}

TEST_F(WorldTest, RoomStartRunsByAscendingDepthEqualDepthsInTheOrderAdded) {
    World w;
    w.hooks.room_source.set([](int n) -> std::optional<RoomDesc> {
        RoomDesc r;
        r.number = n;
        for (const char* tag : {"deep", "front", "mid1", "mid2"}) {
            PlacedInstance p;
            p.kind = "tLogger";
            p.settings = {{"tag", Value(tag)}};
            r.instances.push_back(p);
        }
        // The room's code runs before room start: it sets the depths.
        r.creation_code = [] {
            for (tLogger* l : with<tLogger>())
                l->depth = l->tag == "deep" ? 100 : (l->tag == "front" ? -100 : 0);
        };
        return r;
    });
    w.start(0);
    std::vector<std::string> starts;
    for (auto& e : trace())
        if (e.find("room_start") != std::string::npos) starts.push_back(e);
    EXPECT_EQ(starts, (std::vector<std::string>{"front:room_start", "mid1:room_start",
                                                "mid2:room_start", "deep:room_start"}));
}

struct tSettable : Instance {
    int count = 7;
    float speed = 2;
    std::vector<int> slots;
};
KindRegistration<tSettable> reg_tSettable("tSettable", [](auto& k) {
    k.props({9109, -1, -1, 0, false, true, false});
    k.var("count", &tSettable::count);
    k.var("speed", &tSettable::speed);
    k.var("slots", &tSettable::slots);
});

TEST_F(WorldTest, SettingsOutsideTheirMembersRangeAreRefused) {
    World w;
    w.start(0);
    auto* t = instance_create_layer<tSettable>(0, 0, "Instances");
    for (double bad : {2147483648.0, -2147483649.0, 1e300, std::nan("")})
        EXPECT_FALSE(instance_set(*t, "count", Value(bad))) << bad;
    EXPECT_FALSE(instance_set(*t, "speed", Value(1e300)));
    EXPECT_FALSE(instance_set(*t, "slots[2]", Value(1e300)));
    EXPECT_EQ(t->count, 7);
    EXPECT_EQ(t->speed, 2);
    // A setting's number goes no further than kSettingLimit either way, whatever the member holds.
    EXPECT_FALSE(instance_set(*t, "count", Value(-kSettingLimit - 1)));
    EXPECT_EQ(t->count, 7);
    EXPECT_TRUE(instance_set(*t, "count", Value(-kSettingLimit)));
    EXPECT_EQ(t->count, -16777216);
    EXPECT_TRUE(instance_set(*t, "speed", Value(-0.5)));
    EXPECT_EQ(t->speed, -0.5f);
    EXPECT_TRUE(instance_set(*t, "slots[2]", Value(4)));
    EXPECT_EQ(t->slots, (std::vector<int>{0, 0, 4}));
}

// A kind the game knows whose row is missing from the object table: it has no number.
struct tWithoutRow : Instance {};
KindRegistration<tWithoutRow> reg_tWithoutRow("tWithoutRow", [](auto& k) {
    k.props({-1, test::spr_box, -1, 0, false, true, false});
});

TEST_F(WorldTest, APlacedKindWithoutANumberIsLeftOutOfTheRoom) {
    World w;
    w.hooks.room_source.set([](int n) -> std::optional<RoomDesc> {
        RoomDesc r;
        r.number = n;
        for (const char* kind : {"tWithoutRow", "tLogger"}) {
            PlacedInstance p;
            p.kind = kind;
            r.instances.push_back(p);
        }
        return r;
    });
    w.start(0);
    EXPECT_EQ(w.count(9100), 1);
    EXPECT_EQ(instance_create_layer<tWithoutRow>(0, 0, "Instances"), nullptr);
}

} // namespace
} // namespace kv
