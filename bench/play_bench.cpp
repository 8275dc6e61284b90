// Cost of real play in every laid-out room, headless from a new game, with every frame drawn: a
// room with a walkthrough (tests/walkthroughs/) replays it as `tools/walkthrough play` does,
// then runs on for 600 steps (its `global KEY VALUE` lines set those globals after the game's
// start and the room is entered again, as the tool does); a room without one runs 600 steps with
// no input. Each step's time
// (the step with its draw) is measured both on the wall clock and as the thread's CPU time (a
// step the machine made wait shows in the first only); the counters give the mean and the worst
// step of each as a fraction of the 16.7 ms a frame may take at 60 frames a second (and the step
// of the worst), apart from them the time the room took to load (the game's start in it, its
// pictures made) and the step that left it (which loads the next room), and the most instances
// the room held. Every repetition runs in a process of its own, forked before the game's data is
// read, so that each room starts cold: no picture of an earlier room or repetition is made yet.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
#include "save/walkthrough_script.h"
#include "kavlin_data_dir.h"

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
        std::atexit([] { remove_folder(game().save_dir); });
        g.ready = true;
        return g;
    }();
    return g;
}

// What one replay of a room measured.
struct Replay {
    bool ok = false;
    Times wall, cpu;
    double load = 0, leave = 0;
    int steps = 0;
    size_t most = 0;
};

// Replays the room of this file in this process, from the game's data read anew. A room outside
// the game's order is added from its file, as `--room-file` does.
Replay replay(const fs::path& file) {
    Replay r;
    Game& g = game();
    const std::string room_name = file.stem().string();
    std::string load_error;
    int room = g.library.number_of(room_name);
    if (room < 0 && g.ready) room = g.library.add_file(file.string(), load_error);
    std::vector<std::string> errors;
    const std::string walkthrough = std::string(KAVLIN_DATA_DIR) + "/../tests/walkthroughs/" + room_name + ".txt";
    StartGlobals globals;
    const InputScript script =
        fs::exists(walkthrough) ? load_walkthrough_script(walkthrough, globals, errors) : InputScript();
    if (!g.ready || room < 0 || !errors.empty()) return r;
    const int last = script.changes().empty() ? 0 : script.changes().back().step;
    Times& wall = r.wall;
    Times& cpu = r.cpu;
    {
        // A new game in the room, set up as the walkthrough replays are.
        remove_folder(g.save_dir);
        fs::create_directories(g.save_dir);
        set_working_directory(g.save_dir);
        audio_reset();
        draw_reset();
        input() = Input();
        World w;
        w.rng.seed_with(1);
        w.room_source = [&g](int n) { return g.library.get(n); };
        if (!globals.empty()) {
            // The globals are set between the game's start and the room's creation code, and the
            // room is entered again, so that its instances are made from them.
            enter_first_room_again(w, [&globals](const std::function<void()>& code) {
                set_start_globals(globals);
                if (code) code();
            });
        }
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
        r.load = std::chrono::duration<double>(std::chrono::steady_clock::now() - l0).count();
        while (static_cast<int>(w.step_count()) < last + kAfterScript && !w.ended() && w.room() == room) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = thread_seconds();
            w.run_step();
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (w.room() != room) {  // the step that leaves the room loads the next one
                r.leave = took;
                break;
            }
            const int step = static_cast<int>(w.step_count());
            cpu.add(thread_seconds() - c0, step);
            wall.add(took, step);
            ++r.steps;
            r.most = std::max(r.most, w.snapshot(all).size());
        }
    }
    r.ok = true;
    return r;
}

// replay() in a child process, which hands back what it measured through a pipe.
Replay replay_cold(const fs::path& file) {
    Replay r;
    int fd[2];
    if (pipe(fd) != 0) return r;
    const pid_t child = fork();
    if (child == 0) {
        close(fd[0]);
        const Replay mine = replay(file);
        remove_folder(game().save_dir);  // _exit skips the parent's clean-up
        const bool sent = write(fd[1], &mine, sizeof mine) == static_cast<ssize_t>(sizeof mine);
        _exit(sent ? 0 : 1);
    }
    close(fd[1]);
    const bool got = child > 0 && read(fd[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    close(fd[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) r.ok = false;
    return r;
}

void BM_PlayRoom(benchmark::State& state, const fs::path& file) {
    Times wall, cpu;
    double load = 0, leave = 0;
    int steps = 0;
    size_t most = 0;
    for (auto _ : state) {
        const Replay r = replay_cold(file);
        if (!r.ok) {
            state.SkipWithError(("cannot replay " + file.string()).c_str());
            return;
        }
        wall.total += r.wall.total;
        cpu.total += r.cpu.total;
        if (r.wall.worst > wall.worst) wall.worst = r.wall.worst, wall.worst_step = r.wall.worst_step;
        if (r.cpu.worst > cpu.worst) cpu.worst = r.cpu.worst, cpu.worst_step = r.cpu.worst_step;
        load = std::max(load, r.load);
        leave = std::max(leave, r.leave);
        steps += r.steps;
        most = std::max(most, r.most);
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

// Whether a room file is laid out: it has no "layout none" line.
bool laid_out(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line == "layout none") return false;
    return static_cast<bool>(in.eof());
}

// Every laid-out room, found when the program starts.
[[maybe_unused]] const bool registered = [] {
    std::vector<fs::path> rooms;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(std::string(KAVLIN_DATA_DIR) + "/rooms", ec))
        if (entry.path().extension() == ".room" && laid_out(entry.path())) rooms.push_back(entry.path());
    std::sort(rooms.begin(), rooms.end(), [](const fs::path& a, const fs::path& b) { return a.stem() < b.stem(); });
    for (const fs::path& room : rooms)
        benchmark::RegisterBenchmark(("BM_PlayRoom/" + room.stem().string()).c_str(), BM_PlayRoom, room)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    return true;
}();

}  // namespace
}  // namespace kv
