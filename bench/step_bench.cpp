// Cost of one step of a busy room: instances that move and use alarms. Movers have a collision
// event with the 200 walls (the instances do not meet each other: only walls are tested);
// seekers test the place ahead of them for a wall and turn back.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "engine/drawing/sprite.h"
#include "engine/runner/world.h"

namespace kv {
namespace {

constexpr int spr_bench = 9900;

struct bWall : Instance {};
KindRegistration<bWall> reg_bWall("bWall", [](KindBuilder<bWall>& k) {
    k.props({9901, spr_bench, -1, 0, false, true, false});
});

struct bMover : Instance {
    int bumps = 0;
    void create() override {
        hspeed = static_cast<float>(random_range(-2, 2));
        vspeed = static_cast<float>(random_range(-2, 2));
        alarm[0] = static_cast<int>(irandom_range(10, 40));
    }
    void alarm0() override {
        hspeed = -hspeed;
        alarm[0] = 30;
    }
    void step() override {
        if (x < 0 || x > 2000) hspeed = -hspeed;
        if (y < 0 || y > 1000) vspeed = -vspeed;
    }
    void on_wall(bWall&) { ++bumps; }
};
KindRegistration<bMover> reg_bMover("bMover", [](KindBuilder<bMover>& k) {
    k.props({9902, spr_bench, -1, 0, false, true, false});
    k.collision<bWall>(&bMover::on_wall);
});

struct bSeeker : Instance {
    void step() override {
        if (place_meeting<bWall>(x + hspeed, y)) hspeed = -hspeed;
        image_angle += 1;
    }
    void create() override { hspeed = 1; }
};
KindRegistration<bSeeker> reg_bSeeker("bSeeker", [](KindBuilder<bSeeker>& k) {
    k.props({9903, spr_bench, -1, 0, false, true, false});
});

// The room stays 2,000 by 1,000 pixels whatever the number of instances: 200 walls, and of the
// rest seven movers to every two seekers (2,000 instances: 1,400 movers and 400 seekers).
struct BusyRoom {
    World w;
    explicit BusyRoom(int instances) {
        const int walls = 200;
        const int movers = (instances - walls) * 7 / 9, seekers = instances - walls - movers;
        SpriteInfo s;
        s.number = spr_bench;
        s.frames = 4;
        s.width = s.height = 16;
        s.bbox_right = s.bbox_bottom = 15;
        s.xorig = s.yorig = 8;
        sprite_add(s);
        KindRegistry::get().finalize({});
        w.rng.seed_with(7);
        w.start(0);
        for (int i = 0; i < walls; ++i)
            instance_create_layer<bWall>(static_cast<float>(i * 10), 500, "Instances");
        for (int i = 0; i < movers; ++i)
            instance_create_layer<bMover>(static_cast<float>(random(2000)),
                                          static_cast<float>(random(1000)), "Instances");
        for (int i = 0; i < seekers; ++i)
            instance_create_layer<bSeeker>(static_cast<float>(random(2000)),
                                           static_cast<float>(random(1000)), "Instances");
    }
};

// The counter `ns_per_instance` is a step's time over the instances: flat while each instance
// costs the same however many share the room. `frame` is a step's time as a fraction of the
// 16.7 ms a frame may take at 60 steps a second, beside `goal_mean_frame`, the fraction a room's
// mean step is to stay under.
void BM_StepBusyRoom(benchmark::State& state) {
    const int instances = static_cast<int>(state.range(0));
    BusyRoom room(instances);
    for (auto _ : state)
        room.w.run_step();
    state.counters["instances"] = instances;
    state.counters["frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["goal_mean_frame"] = 0.03;
    state.counters["ns_per_instance"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * instances,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepBusyRoom)
    ->Unit(benchmark::kMicrosecond)
    ->Arg(1100)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(14600);

// The cost of a step per instance in a room of 14,600 instances over that in one of 1,100, each
// iteration timing the one room's steps and then the other's in turn (a machine whose speed
// drifts moves both alike), beside its goal: each instance costs the same within 1.3 times
// however many share the room. `ratio` is the median over the iterations.
constexpr int kFewInstances = 1100, kManyInstances = 14600;
constexpr double kRatioGoal = 1.3;
// Both rooms are timed over the same steps, a whole turn of the seekers (a degree a step): a
// turned sprite's box, and so its draw, grows and shrinks with the turn, so that rooms timed over
// different stretches of it would differ by more than their sizes do.
constexpr int kTimedSteps = 360;

// CPU time of this thread, in nanoseconds.
double thread_ns() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The median time of one step in nanoseconds over an instance, of `steps` steps after 20 more.
// Each step is timed as the thread's CPU time: on a core shared with other processes the wall
// clock also counts the time the thread waits for the core, which falls on the long steps of the
// large room far more often than on the short ones of the small room.
double step_ns_per_instance(int instances, int steps) {
    BusyRoom room(instances);
    room.w.run_steps(20);
    std::vector<double> times;
    for (int i = 0; i < steps; ++i) {
        const double t0 = thread_ns();
        room.w.run_step();
        times.push_back((thread_ns() - t0) / instances);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void BM_StepCostGrowth(benchmark::State& state) {
    std::vector<double> few, many, ratios;
    for (auto _ : state) {
        few.push_back(step_ns_per_instance(kFewInstances, kTimedSteps));
        many.push_back(step_ns_per_instance(kManyInstances, kTimedSteps));
        ratios.push_back(many.back() / few.back());
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["few_ns"] = median(few);
    state.counters["many_ns"] = median(many);
    state.counters["ratio"] = median(ratios);
    state.counters["ratio_goal"] = kRatioGoal;
}
BENCHMARK(BM_StepCostGrowth)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace kv
