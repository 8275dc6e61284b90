// kavlin: the game. Opens the game window at the start screen; the options below serve
// development and tests (headless runs, replays, screenshots, dumps).
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "core/globals.h"
#include "engine/art/sprite_art.h"
#include "engine/core/log.h"
#include "engine/drawing/draw.h"
#include "engine/readers/files.h"
#include "engine/readers/room_table.h"
#include "engine/runner/quit_signals.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/runner.h"
#include "engine/runner/world.h"
#include "frontend/options.h"
#include "game/game_init.h"
#include "game/room_refusal.h"
#include "ids/lists.h"
#include "rooms/room_layers.h"
#include "save/save.h"

#ifdef KAVLIN_HAVE_WINDOW
#include "engine/backend_sdl/window_run.h"
#endif

namespace {

const char* const kUsage =
    "usage: kavlin [options]\n"
    "  --headless              run without a window or sound device\n"
    "  --room ROOM             start in this room: its number or name (default 0); without\n"
    "                          --slot no save slot is chosen, and the game writes none\n"
    "  --room-file PATH        start in a room file outside the game's order\n"
    "  --steps N               stop after N steps (a headless run stops after 600)\n"
    "  --input PATH            replay an input script\n"
    "  --record PATH           write this session's input as an input script\n"
    "  --screenshot STEP:PATH  write a PNG of the screen after step STEP (repeatable)\n"
    "  --seed N                seed the randomness (a run with a seed repeats exactly)\n"
    "  --data-dir DIR          the game's data folder (default: the one it was built with)\n"
    "  --save-dir DIR          the player's folder for options, saves and achievements\n"
    "                          (default: $XDG_DATA_HOME/kavlin or ~/.local/share/kavlin)\n"
    "  --slot N                continue save slot N (1 to 3) right after the game starts,\n"
    "                          as the title menu does, and enter the first room again\n"
    "  --dump KIND             at the end, print every instance of KIND with its variables\n"
    "                          (global: every global)\n"
    "  --scale N               window size as a multiple of the view for this run, in place\n"
    "                          of the options' window size\n"
    "  --present WAY           how the window shows its frames: opengl, or software (on the\n"
    "                          window's own surface); by default OpenGL on a graphics card\n"
    "                          and the window's surface where OpenGL is only a software\n"
    "                          rasteriser\n"
    "  --help                  show this text\n";

int usage_error(const std::string& what) {
    std::cerr << "kavlin: " << what << "\n" << kUsage;
    return 2;
}

// A headless run without --steps stops after this many.
constexpr uint64_t kHeadlessSteps = 600;

// Digits only (no sign, no blanks), and the number must fit.
template <class I> bool parse_whole(const std::string& s, I& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// The game does not start on a damaged data folder, nor on a room file given with faults: the
// first fault (which names the file and the line) says what is wrong; the faults that follow
// from it are only counted.
int data_error(const std::string& faults, const char* what = "the game's data is damaged") {
    size_t end = faults.find('\n');
    std::string first = faults.substr(0, end);
    size_t more = static_cast<size_t>(std::count(faults.begin(), faults.end(), '\n'));
    if (more > 0 && end != std::string::npos) --more;
    std::cerr << "kavlin: " << what << ": " << first;
    if (more > 0) std::cerr << " (and " << more << " more fault" << (more == 1 ? "" : "s") << ")";
    std::cerr << "\n";
    return 1;
}

// What the command line asks for.
struct Args {
    kv::RunOptions options;
    std::string room_arg = "0", room_file, data_dir, save_dir;
    std::optional<uint64_t> seed;
    int slot = 0; // 0: none
};

// Reads the option at argv[i] into `args`, and its value, past which `i` then stands. Gives an
// exit code where the run ends here: on --help, or on a bad option.
std::optional<int> read_option(int argc, char** argv, int& i, Args& args) {
    using namespace kv;
    RunOptions& options = args.options;
    const std::string a = argv[i];
    // An option's value; an empty one is no value.
    auto value = [&](std::string& out) {
        if (i + 1 >= argc || !*argv[i + 1]) return false;
        out = argv[++i];
        return true;
    };
    std::string v;
    uint64_t n = 0;
    if (a == "--help" || a == "-h") {
        std::cout << kUsage;
        return 0;
    } else if (a == "--headless") {
        options.headless = true;
    } else if (a == "--room") {
        if (!value(args.room_arg)) return usage_error("--room needs a room number or name");
    } else if (a == "--room-file") {
        if (!value(args.room_file)) return usage_error("--room-file needs a path");
    } else if (a == "--steps") {
        if (!value(v) || !parse_whole(v, n)) return usage_error("--steps needs a whole number");
        options.steps = n;
    } else if (a == "--input") {
        if (!value(options.input_script)) return usage_error("--input needs a path");
    } else if (a == "--record") {
        if (!value(options.record_path)) return usage_error("--record needs a path");
    } else if (a == "--screenshot") {
        auto colon = std::string::npos;
        if (!value(v) || (colon = v.find(':')) == std::string::npos ||
            !parse_whole(v.substr(0, colon), n) || n < 1 || colon + 1 >= v.size())
            return usage_error("--screenshot needs STEP:PATH with a step of 1 or more");
        options.screenshots.emplace_back(n, v.substr(colon + 1));
    } else if (a == "--seed") {
        if (!value(v) || !parse_whole(v, n)) return usage_error("--seed needs a whole number");
        args.seed = n;
    } else if (a == "--data-dir") {
        if (!value(args.data_dir)) return usage_error("--data-dir needs a folder");
    } else if (a == "--save-dir") {
        if (!value(args.save_dir)) return usage_error("--save-dir needs a folder");
    } else if (a == "--slot") {
        if (!value(v) || !parse_whole(v, n) || n < 1 || n > kSaveSlots)
            return usage_error("--slot needs 1 to 3");
        args.slot = static_cast<int>(n);
    } else if (a == "--dump") {
        if (!value(v)) return usage_error("--dump needs a kind name");
        options.dump_kinds.push_back(v);
    } else if (a == "--scale") {
        if (!value(v) || !parse_whole(v, n) || n < 1 || n > 8)
            return usage_error("--scale needs 1 to 8");
        options_fix_window_scale(static_cast<int>(n));
    } else if (a == "--present") {
        const std::optional<Present> present = value(v) ? present_named(v) : std::nullopt;
        if (!present) return usage_error("--present needs opengl or software");
        options.present = *present;
    } else {
        return usage_error("unknown option " + a);
    }
    return std::nullopt;
}

// What the options ask of each other and of the files a run writes: a headless run's last step,
// the screenshots before it, and files written only where nothing but a file would be replaced.
std::optional<int> check_options(kv::RunOptions& options) {
    if (options.headless && !options.steps) options.steps = kHeadlessSteps;
    for (const auto& [step, path] : options.screenshots)
        if (options.steps && step > *options.steps)
            return usage_error("--screenshot step " + std::to_string(step) +
                               " comes after the last step, " + std::to_string(*options.steps));
    if (!options.record_path.empty() && !kv::replaceable_by_write(options.record_path))
        return usage_error("--record: " + options.record_path +
                           " exists and is not a regular file");
    for (const auto& [step, path] : options.screenshots)
        if (!kv::replaceable_by_write(path))
            return usage_error("--screenshot: " + path + " exists and is not a regular file");
    return std::nullopt;
}

// The game as it is loaded: its rooms, its world and the input script the world replays.
struct Game {
    kv::RoomLibrary rooms;
    kv::World w;
    kv::InputScript script;
};

// Reading the game's data and readying the world, step by step; each gives false on a fault
// that stops the game, with the exit code in `fault`.

// The game's data and its rooms, and the player's folder.
bool read_data(Args& args, kv::RoomLibrary& rooms, int& fault) {
    using namespace kv;
    args.data_dir = game_data_dir(args.data_dir);
    std::string error;
    if (!game_init(args.data_dir, error)) {
        fault = data_error(error);
        return false;
    }
    error.clear();
    if (!rooms.load(args.data_dir, error, kv::ids::kRooms)) {
        fault = data_error(error);
        return false;
    }
    set_working_directory(args.save_dir.empty() ? default_working_directory() : args.save_dir);
    return true;
}

// The room the game starts in, with its file read.
bool find_start_room(const Args& args, kv::RoomLibrary& rooms, int& start_room, int& fault) {
    std::string error;
    if (!args.room_file.empty()) {
        start_room = rooms.add_file(args.room_file, error);
        // Read whole, it is held to the game's rules as its first entry would hold it.
        if (start_room < 0 || !rooms.read(start_room, error)) {
            fault = data_error(error, "the room file has faults");
            return false;
        }
        return true;
    }
    int n = 0;
    const std::string& room = args.room_arg;
    bool numeric = room.find_first_not_of("0123456789") == std::string::npos;
    start_room = !numeric ? rooms.number_of(room) : parse_whole(room, n) ? n : -1;
    if (start_room < 0 || !kv::find_room(rooms.rows(), start_room)) {
        fault = usage_error("no room " + room);
        return false;
    }
    // A room file is read when its room is first entered (room_check and the tests check them
    // all). The first room's faults stop the game before it starts; a room with faults reached
    // in play is not entered (answer_refused_rooms).
    if (!rooms.read(start_room, error)) {
        fault = data_error(error);
        return false;
    }
    return true;
}

// The world's randomness, its rooms, the save slot it continues, its hooks and its input.
bool ready_world(const Args& args, Game& game, int& fault) {
    using namespace kv;
    World& w = game.w;
    w.rng.seed_with(args.seed.value_or(
        args.options.headless
            ? 1
            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
    connect_rooms(w, game.rooms);
    answer_refused_rooms(w);
    if (const int slot = args.slot) {
        // The slot is continued once, in the first room, between the game start and the room's
        // own creation code; the room is then entered again, so that its instances are made
        // from the slot's progress (a board that counts the tokens, a garden the cages).
        enter_first_room_again(w, [slot](const std::function<void()>& code) {
            continue_slot(slot);
            if (code) code();
        });
    }
    w.hooks.draw_layer.set(draw_room_layer);
    w.hooks.layer_pictures.set(make_room_layer_pictures);
    w.hooks.instance_code.set(run_instance_code);

    std::string error;
    if (!connect_world(w, args.options, game.script, error)) {
        std::cerr << "kavlin: the input script has faults:\n" << error;
        fault = 2;
        return false;
    }
    return true;
}

// The number of the room to start in, or none on a fault.
std::optional<int> load_game(Args& args, Game& game, int& fault) {
    int start_room = 0;
    if (!read_data(args, game.rooms, fault) ||
        !find_start_room(args, game.rooms, start_room, fault) || !ready_world(args, game, fault))
        return std::nullopt;
    return start_room;
}

// After the run: the quit signal it ended on, the files it still writes and the dumps.
int finish(const kv::RunOptions& options, int code) {
    using namespace kv;
    if (const int signal = quit_signal())
        show_debug_message(std::string("The game ends on ") + quit_signal_name(signal) +
                           ", as on a quit");
    if (!finish_run(options)) code = code ? code : 1;
    for (const std::string& kind : options.dump_kinds)
        std::cout << (kind == "global" ? dump_globals(global) : dump_instances({kind}));
    return code;
}

} // namespace

int main(int argc, char** argv) {
    using namespace kv;
    // From the first line on, a logout, a closed terminal or Ctrl+C ends the game as its quit
    // does, and every file already handed to the writer lands before the process exits.
    quit_on_signals();
    Args args;
    for (int i = 1; i < argc; ++i)
        if (const std::optional<int> exit = read_option(argc, argv, i, args)) return *exit;
    RunOptions& options = args.options;
    if (const std::optional<int> exit = check_options(options)) return *exit;

    // A headless run that takes no screenshot shows nothing: it makes no picture ahead, and its
    // frames have no pixels, from the start on, so no sprite's picture is made at all.
    if (options.headless && options.screenshots.empty()) {
        sprite_art_make_ahead(false);
        draw_frames_without_pixels();
    }
    // Reading the game's data and readying the world: in a window run, once SDL has started and
    // while the sound device opens. The first fault that stops the game gives the exit code.
    Game game;
    int load_error = 0;
    auto load = [&] { return load_game(args, game, load_error); };

    int code = 0;
    if (options.headless) {
        const std::optional<int> start_room = load();
        if (!start_room) return load_error;
        game.w.start(*start_room);
        code = run_headless(game.w, options);
    } else {
#ifdef KAVLIN_HAVE_WINDOW
        code = run_window(game.w, load, options);
        if (load_error) return load_error;
#else
        if (!load()) return load_error;
        std::cerr << "kavlin: this build has no window; run with --headless\n";
        return 2;
#endif
    }
    return finish(options, code);
}
