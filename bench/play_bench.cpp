// Cost of real play in every laid-out room, headless, with every frame drawn: a room with a
// walkthrough (tests/walkthroughs/) replays it as `tools/walkthrough play` does, from the same
// start as its walkthrough test (a new game, or the save slot or boss-rush entry the test names,
// listed by the build in walkthrough_starts.txt; the script's `global KEY VALUE` lines set
// those globals after the game's start and the room is entered again, as the tool does), then
// runs on for 600 steps; a room without one runs 600 steps with no input. Each step's time (the
// step with its draw) is measured both on the wall clock and as the thread's CPU time (a step
// the machine made wait shows in the first only). The counters, as fractions of the 16.7 ms a
// frame may take at 60 frames a second: the median over the replays of each replay's mean step
// and of its worst step, beside the single worst step of them all (and its step number), and the
// worst of each step's median over the replays (a step costly in every replay, where the worst
// of one replay may be a moment the loaded machine ran the process slowly). Apart from them, in
// milliseconds of the thread's CPU time (the process's, all its threads, and the wall clock's
// beside), the room's entry (the game's start in it, its pictures made), beside the goal of its
// wall time (`entry_goal_ms`: within a frame, 16.7 ms), and its exit: the step
// that left it, which enters the next room; a room its replay does not leave is then sent to the
// world map (the map itself to the first level) through the closing iris, as the game sends it,
// so that every room's exit is measured (`left` 0 says so), the iris's steps counted with the
// room's. Beside them the goal of the main thread's part of each (`change_goal_ms`, a quarter
// of a frame). And the most instances the room held, and the pictures its steps made or waited
// for on the game's thread, the iris's among them (`made_on_use`: painted on use, or left for
// after the first frame and not made by the picture threads yet; with the first step that met
// one, `made_step`, and the most wall time a step spent on them, `made_worst_ms`: what a room's
// play draws, whatever it turns to, is to be made with the room on the picture threads). Beside
// them, the goals every room's mean and worst step are to stay under (0.03 and 0.05 of a frame).
// Every replay runs in a process of its own, forked before the game's data is read, so that each
// room starts cold: no picture of an earlier room or replay is made yet.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/readers/files.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "game/game_init.h"
#include "game/scripted_start.h"
#include "kavlin_data_dir.h"
#include "rooms/room_layers.h"
#include "save/save.h"
#include "save/walkthrough_script.h"
#include "story/transition.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kAfterScript = 600; // steps the replay goes on once the script has ended
constexpr int kMapRoom = 3;       // where a room its replay does not leave is sent
constexpr int kIrisSteps = 300;   // the most steps the iris that sends it there may take
// The goals, as fractions of a frame, that every room's mean step and worst step are to stay
// under: printed beside the figures (`goal_mean_frame`, `goal_worst_frame`).
constexpr double kMeanGoal = 0.03, kWorstGoal = 0.05;
// The goal of the main thread's CPU time in a room change, the entry's and the exit's (a quarter
// of a frame, in ms): printed beside them (`change_goal_ms`).
constexpr double kChangeGoalMs = 1000 * kFrameSeconds / 4;

// The calling thread's CPU time in seconds.
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The CPU time of all the process's threads in seconds.
double process_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wall_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The total and the worst of a series of times, and the step of the worst.
struct Times {
    double total = 0, worst = 0;
    int worst_step = 0;
    void add(double s, int step) {
        total += s;
        if (s > worst) worst = s, worst_step = step;
    }
};

// A stretch of work timed on the calling thread's CPU clock, the process's and the wall clock.
struct Span {
    double cpu = 0, process = 0, wall = 0;
};
template <class Work> Span timed(Work work) {
    const double c0 = thread_seconds(), p0 = process_seconds(), w0 = wall_seconds();
    work();
    return {thread_seconds() - c0, process_seconds() - p0, wall_seconds() - w0};
}

// How a room's walkthrough test starts it (from a save slot file or as a boss-rush fight), as
// the build lists them, one `ROOM save FILE` or `ROOM rush ENTRY:ROW` a line.
std::map<std::string, ScriptedStart> read_starts() {
    std::map<std::string, ScriptedStart> starts;
    std::ifstream in(KAVLIN_WALKTHROUGH_STARTS);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string room, how, what;
        if (!(words >> room >> how >> what)) continue;
        ScriptedStart& s = starts[room];
        if (how == "save")
            s.save = what;
        else if (how == "rush" &&
                 std::sscanf(what.c_str(), "%d:%lf", &s.rush_entry, &s.rush_row) != 2)
            s.rush_entry = -1;
    }
    return starts;
}

// The game's data, loaded once for every case.
struct Game {
    RoomLibrary library;
    std::map<std::string, ScriptedStart> starts;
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
        g.starts = read_starts();
        std::atexit([] { remove_folder(game().save_dir); });
        g.ready = true;
        return g;
    }();
    return g;
}

// The steps of a replay whose CPU times are kept one by one (the longest replay has some 20,000).
constexpr int kKeptSteps = 1 << 15;

// What one replay of a room measured (sent through a pipe: plain values only).
struct Replay {
    bool ok = false;
    Times wall, cpu;
    float step_cpu[kKeptSteps] = {}; // step n's CPU time at n - 1, as a fraction of a frame
    Span entry, exit;
    bool left = false; // the replay left the room by itself
    int steps = 0;
    long made_on_use = 0;     // the pictures made or waited for on use in the room's steps
    int made_step = 0;        // the first step that met one, 0 for none
    double made_worst_ms = 0; // the most wall time one step spent on them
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
    const std::string walkthrough =
        std::string(KAVLIN_DATA_DIR) + "/../tests/walkthroughs/" + room_name + ".txt";
    const auto found = g.starts.find(room_name);
    ScriptedStart start = found != g.starts.end() ? found->second : ScriptedStart{};
    const InputScript script = fs::exists(walkthrough)
                                   ? load_walkthrough_script(walkthrough, start.globals, errors)
                                   : InputScript();
    if (!g.ready || room < 0 || !errors.empty()) return r;
    const int last = script.changes().empty() ? 0 : script.changes().back().step;

    // A new game in the room, set up as the walkthrough replays are.
    remove_folder(g.save_dir);
    fs::create_directories(g.save_dir);
    set_working_directory(g.save_dir);
    audio_reset();
    draw_reset();
    input() = Input();
    World w;
    w.rng.seed_with(1);
    connect_rooms(w, g.library);
    if (!connect_scripted_world(w, g.save_dir, start)) return r;
    w.hooks.poll_input.replace([&script](uint64_t step) {
        script.apply(static_cast<int>(step), input());
        input_poll();
    });
    w.hooks.draw_layer.set(draw_room_layer);
    r.entry = timed([&] { w.start(room); });
    const long made_before = sprite_art_on_use().made;
    double on_use_before = sprite_art_on_use().seconds;
    // A step of the room, counted with the others (those of the iris that sends it on among
    // them); the step that leaves it, which enters the next room, is the exit's alone.
    auto step = [&] {
        const Span s = timed([&] { w.run_step(); });
        if (w.room() != room) return s;
        const int n = static_cast<int>(w.step_count());
        if (n <= kKeptSteps) r.step_cpu[n - 1] = static_cast<float>(s.cpu / kFrameSeconds);
        r.cpu.add(s.cpu, n);
        r.wall.add(s.wall, n);
        ++r.steps;
        const PicturesOnUse now = sprite_art_on_use();
        const long made = now.made - made_before;
        if (made > r.made_on_use && r.made_on_use == 0) r.made_step = n;
        r.made_on_use = made;
        r.made_worst_ms = std::max(r.made_worst_ms, (now.seconds - on_use_before) * 1000);
        on_use_before = now.seconds;
        return s;
    };
    while (static_cast<int>(w.step_count()) < last + kAfterScript && !w.ended() &&
           w.room() == room) {
        const Span s = step();
        if (w.room() != room) { // the step that leaves the room enters the next one
            r.exit = s;
            r.left = true;
            break;
        }
        r.most = std::max(r.most, w.snapshot(all).size());
    }
    if (!r.left && !w.ended()) {
        // Sent on as the game sends a room on, through the closing iris; should the iris not
        // end the room in time, by a plain room change.
        const int next = room == kMapRoom ? g.library.number_of("Jungle1_1") : kMapRoom;
        transition_in(next);
        for (int i = 0; i < kIrisSteps && !w.ended() && w.room() == room; ++i)
            r.exit = step();
        if (w.room() == room && !w.ended()) {
            w.goto_room(next);
            r.exit = step();
        }
    }
    r.ok = true;
    return r;
}

// Writes or reads all `size` bytes at `at` through the pipe end `fd`, in as many calls as it
// takes (a pipe holds less than a replay's times).
bool send_all(int fd, const void* at, size_t size) {
    for (const char* p = static_cast<const char*>(at); size > 0;) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
bool take_all(int fd, void* at, size_t size) {
    for (char* p = static_cast<char*>(at); size > 0;) {
        const ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// run() in a child process, which hands back what it measured (plain values) through a pipe.
template <class Run> auto in_child(Run run) {
    auto r = std::make_unique<decltype(run())>();
    int fd[2];
    if (pipe(fd) != 0) return r;
    const pid_t child = fork();
    if (child == 0) {
        close(fd[0]);
        const auto mine = std::make_unique<decltype(run())>(run());
        remove_folder(game().save_dir); // _exit skips the parent's clean-up
        _exit(send_all(fd[1], mine.get(), sizeof *mine) ? 0 : 1);
    }
    close(fd[1]);
    const bool got = child > 0 && take_all(fd[0], r.get(), sizeof *r);
    close(fd[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) r->ok = false;
    return r;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_PlayRoom(benchmark::State& state, const fs::path& file) {
    std::vector<Replay> replays;
    for (auto _ : state) {
        replays.push_back(*in_child([&file] { return replay(file); }));
        if (!replays.back().ok) {
            state.SkipWithError(("cannot replay " + file.string()).c_str());
            return;
        }
    }
    // The median over the replays of what `of` reads from each.
    auto over = [&replays](auto of) {
        std::vector<double> v;
        for (const Replay& r : replays)
            v.push_back(of(r));
        return median(v);
    };
    auto mean = [](const Times& t, int steps) {
        return steps ? t.total / steps / kFrameSeconds : 0;
    };
    const Replay* worst_wall = &replays.front();
    const Replay* worst_cpu = &replays.front();
    size_t most = 0;
    for (const Replay& r : replays) {
        if (r.wall.worst > worst_wall->wall.worst) worst_wall = &r;
        if (r.cpu.worst > worst_cpu->cpu.worst) worst_cpu = &r;
        most = std::max(most, r.most);
    }
    state.counters["steps"] = over([](const Replay& r) { return r.steps; });
    state.counters["instances"] = static_cast<double>(most);
    state.counters["mean_frame"] = over([&](const Replay& r) { return mean(r.wall, r.steps); });
    state.counters["goal_mean_frame"] = kMeanGoal;
    state.counters["goal_worst_frame"] = kWorstGoal;
    state.counters["median_worst_frame"] =
        over([](const Replay& r) { return r.wall.worst / kFrameSeconds; });
    state.counters["worst_frame"] = worst_wall->wall.worst / kFrameSeconds;
    state.counters["worst_step"] = worst_wall->wall.worst_step;
    state.counters["mean_cpu"] = over([&](const Replay& r) { return mean(r.cpu, r.steps); });
    state.counters["median_worst_cpu"] =
        over([](const Replay& r) { return r.cpu.worst / kFrameSeconds; });
    state.counters["worst_cpu"] = worst_cpu->cpu.worst / kFrameSeconds;
    state.counters["worst_cpu_step"] = worst_cpu->cpu.worst_step;
    // The step that is costly in every replay, not in one the machine slowed: each step's median
    // over the replays, and the worst of those.
    int kept = kKeptSteps;
    for (const Replay& r : replays)
        kept = std::min(kept, r.steps);
    double worst_median = 0;
    int worst_median_step = 0;
    for (int i = 0; i < kept; ++i) {
        const double m = over([i](const Replay& r) { return r.step_cpu[i]; });
        if (m > worst_median) worst_median = m, worst_median_step = i + 1;
    }
    state.counters["worst_median_cpu"] = worst_median;
    state.counters["worst_median_step"] = worst_median_step;
    // The first step, which draws the room's first frame and hands its later pictures over.
    state.counters["first_step_cpu"] = over([](const Replay& r) { return r.step_cpu[0]; });
    state.counters["entry_cpu_ms"] = over([](const Replay& r) { return r.entry.cpu * 1000; });
    state.counters["entry_process_ms"] =
        over([](const Replay& r) { return r.entry.process * 1000; });
    state.counters["entry_ms"] = over([](const Replay& r) { return r.entry.wall * 1000; });
    state.counters["entry_goal_ms"] = kFrameSeconds * 1000; // an entry within a frame of wall time
    state.counters["exit_cpu_ms"] = over([](const Replay& r) { return r.exit.cpu * 1000; });
    state.counters["exit_process_ms"] = over([](const Replay& r) { return r.exit.process * 1000; });
    state.counters["exit_ms"] = over([](const Replay& r) { return r.exit.wall * 1000; });
    state.counters["change_goal_ms"] = kChangeGoalMs;
    state.counters["left"] = replays.front().left;
    state.counters["made_on_use"] = over([](const Replay& r) { return r.made_on_use; });
    state.counters["made_step"] = replays.front().made_step;
    state.counters["made_worst_ms"] = over([](const Replay& r) { return r.made_worst_ms; });
}

// Every room of the game's order entered in turn in one process from a new game, each for
// kStepsEach steps with no input and every frame drawn (a room that leads on by itself is sent
// on to the next of the order): the pictures of one room after another, as a whole game makes
// them. What it measured, sent back through the pipe.
constexpr int kStepsEach = 120;
struct Tour {
    bool ok = false;
    int rooms = 0, steps = 0;
    double cpu = 0, wall = 0;
    Span worst_change;       // the costliest room change (by the wall clock)
    int worst_change_to = 0; // the room it entered
    long peak_kb = 0;        // the process's largest resident size
    double pictures_mb = 0;  // what the made pictures held at the end
};

Tour tour() {
    Tour t;
    Game& g = game();
    if (!g.ready) return t;
    remove_folder(g.save_dir);
    fs::create_directories(g.save_dir);
    set_working_directory(g.save_dir);
    audio_reset();
    draw_reset();
    input() = Input();
    World w;
    w.rng.seed_with(1);
    connect_rooms(w, g.library);
    connect_scripted_world(w, g.save_dir, {});
    w.hooks.draw_layer.set(draw_room_layer);
    const Span all = timed([&] {
        w.start(0);
        for (const RoomRow& row : g.library.rows()) {
            if (w.ended()) break;
            const int room = row.number;
            if (w.room() != room) {
                w.goto_room(room);
                const Span change = timed([&] { w.run_step(); });
                if (change.wall > t.worst_change.wall) {
                    t.worst_change = change;
                    t.worst_change_to = w.room();
                }
            }
            ++t.rooms;
            for (int i = 0; i < kStepsEach && !w.ended() && w.room() == room; ++i)
                w.run_step();
        }
    });
    t.steps = static_cast<int>(w.step_count());
    t.cpu = all.cpu;
    t.wall = all.wall;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    t.peak_kb = usage.ru_maxrss;
    t.pictures_mb = static_cast<double>(sprite_art_bytes().all) / (1 << 20);
    t.ok = true;
    return t;
}

void BM_EveryRoomInOneRun(benchmark::State& state) {
    std::vector<Tour> tours;
    for (auto _ : state) {
        tours.push_back(*in_child(tour));
        if (!tours.back().ok) {
            state.SkipWithError("the tour of the rooms did not finish");
            return;
        }
    }
    auto over = [&tours](auto of) {
        std::vector<double> v;
        for (const Tour& t : tours)
            v.push_back(of(t));
        return median(v);
    };
    state.counters["rooms"] = tours.front().rooms;
    state.counters["steps"] = tours.front().steps;
    state.counters["steps_per_s"] = over([](const Tour& t) { return t.steps / t.wall; });
    state.counters["cpu_per_step_ms"] = over([](const Tour& t) { return t.cpu / t.steps * 1000; });
    state.counters["worst_change_cpu_ms"] =
        over([](const Tour& t) { return t.worst_change.cpu * 1000; });
    state.counters["worst_change_process_ms"] =
        over([](const Tour& t) { return t.worst_change.process * 1000; });
    state.counters["worst_change_ms"] =
        over([](const Tour& t) { return t.worst_change.wall * 1000; });
    state.counters["worst_change_to"] = tours.front().worst_change_to;
    state.counters["peak_mb"] =
        over([](const Tour& t) { return static_cast<double>(t.peak_kb) / 1024; });
    state.counters["pictures_mb"] = over([](const Tour& t) { return t.pictures_mb; });
}
BENCHMARK(BM_EveryRoomInOneRun)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    for (const auto& entry :
         fs::recursive_directory_iterator(std::string(KAVLIN_DATA_DIR) + "/rooms", ec))
        if (entry.path().extension() == ".room" && laid_out(entry.path()))
            rooms.push_back(entry.path());
    std::sort(rooms.begin(), rooms.end(),
              [](const fs::path& a, const fs::path& b) { return a.stem() < b.stem(); });
    for (const fs::path& room : rooms)
        benchmark::RegisterBenchmark(("BM_PlayRoom/" + room.stem().string()).c_str(), BM_PlayRoom,
                                     room)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    return true;
}();

} // namespace
} // namespace kv
