// Cost of real play: the walkthroughs of the Jungle rooms replayed headless from a new game, as
// `tools/walkthrough play` runs them, with every frame drawn. Each step's time (the step with
// its draw) is measured both on the wall clock and as the thread's CPU time (a step the machine
// made wait shows in the first only); the counters give the mean and the worst step of each as a
// fraction of the 16.7 ms a frame may take at 60 frames a second (and the step of the worst),
// apart from them the time the room took to load (the game's start in it, its pictures made) and
// the step that left it (which loads the next room), and the most instances the room held. The
// pictures stay made from one iteration to the next, so the loads are the worst of the three.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sound/audio.h"
#include "engine/drawing/draw.h"
#include "engine/readers/files.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/runner.h"
#include "engine/runner/world.h"
#include "game/game_init.h"
#include "rooms/room_layers.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kAfterScript = 600;  // steps the replay goes on once the script has ended

// The calling thread's CPU time in seconds.
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The mean and the worst of a series of times, and the step of the worst.
struct Times {
    double total = 0, worst = 0;
    int worst_step = 0;
    void add(double s, int step) {
        total += s;
        if (s > worst) worst = s, worst_step = step;
    }
};

// The game's data, loaded once for every case.
struct Game {
    RoomLibrary library;
    std::string save_dir;
    bool ready = false;
};

Game& game() {
    static Game g = [] {
        Game g;
        std::string error;
        if (!game_init(KAVLIN_DATA_DIR, error) || !g.library.load(KAVLIN_DATA_DIR, error) ||
            (g.save_dir = make_temporary_folder("kavlin_play_bench_", error)).empty()) {
            std::fprintf(stderr, "play_bench: %s\n", error.c_str());
            return g;
        }
        std::atexit([] { fs::remove_all(game().save_dir); });
        g.ready = true;
        return g;
    }();
    return g;
}

void BM_PlayWalkthrough(benchmark::State& state, const std::string& room_name) {
    Game& g = game();
    const int room = g.library.number_of(room_name);
    std::vector<std::string> errors;
    const InputScript script =
        InputScript::load(std::string(KAVLIN_DATA_DIR) + "/../tests/walkthroughs/" + room_name + ".txt", errors);
    if (!g.ready || room < 0 || !errors.empty()) {
        state.SkipWithError(("cannot replay " + room_name).c_str());
        return;
    }
    const int last = script.changes().empty() ? 0 : script.changes().back().step;
    Times wall, cpu;
    double load = 0, leave = 0;
    int steps = 0;
    size_t most = 0;
    for (auto _ : state) {
        // A new game in the room, set up as the walkthrough replays are.
        fs::remove_all(g.save_dir);
        fs::create_directories(g.save_dir);
        set_working_directory(g.save_dir);
        audio_reset();
        draw_reset();
        input() = Input();
        World w;
        w.rng.seed_with(1);
        w.room_source = [&g](int n) { return g.library.get(n); };
        w.instance_code = run_instance_code;
        RunOptions options;
        options.headless = true;
        InputScript none;
        std::string error;
        connect_world(w, options, none, error);
        w.hooks.poll_input = [&script](uint64_t step) {
            script.apply(static_cast<int>(step), input());
            input_poll();
        };
        w.hooks.draw_layer = draw_room_layer;
        const auto l0 = std::chrono::steady_clock::now();
        w.start(room);
        load = std::max(load, std::chrono::duration<double>(std::chrono::steady_clock::now() - l0).count());
        while (static_cast<int>(w.step_count()) < last + kAfterScript && !w.ended() && w.room() == room) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = thread_seconds();
            w.run_step();
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (w.room() != room) {  // the step that leaves the room loads the next one
                leave = std::max(leave, took);
                break;
            }
            const int step = static_cast<int>(w.step_count());
            cpu.add(thread_seconds() - c0, step);
            wall.add(took, step);
            ++steps;
            most = std::max(most, w.snapshot(all).size());
        }
    }
    state.counters["steps"] = steps / static_cast<double>(state.iterations());
    state.counters["instances"] = static_cast<double>(most);
    state.counters["load_ms"] = load * 1000;
    state.counters["leave_ms"] = leave * 1000;
    state.counters["mean_frame"] = steps ? wall.total / steps / kFrameSeconds : 0;
    state.counters["worst_frame"] = wall.worst / kFrameSeconds;
    state.counters["worst_step"] = wall.worst_step;
    state.counters["mean_cpu"] = steps ? cpu.total / steps / kFrameSeconds : 0;
    state.counters["worst_cpu"] = cpu.worst / kFrameSeconds;
    state.counters["worst_cpu_step"] = cpu.worst_step;
}

// Every laid-out Jungle room that has a walkthrough, found when the program starts.
[[maybe_unused]] const bool registered = [] {
    const std::string data = KAVLIN_DATA_DIR;
    std::vector<std::string> rooms;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data + "/../tests/walkthroughs", ec)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".txt" && fs::is_regular_file(data + "/rooms/jungle/" + name + ".room"))
            rooms.push_back(name);
    }
    std::sort(rooms.begin(), rooms.end());
    for (const std::string& room : rooms)
        benchmark::RegisterBenchmark(("BM_PlayWalkthrough/" + room).c_str(), BM_PlayWalkthrough, room)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    return true;
}();

}  // namespace
}  // namespace kv
