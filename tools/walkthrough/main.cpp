// walkthrough: proves that a room can be played through, and finds the input that does it.
//
//   walkthrough play [--data DIR] [--seed N] [--save FILE] [--rush ENTRY:ROW]
//                    [--dump STEP:KIND] [--poses FILE] ROOM SCRIPT
//   walkthrough search [--data DIR] [--seed N] [--beam N] [--depth N] [--jobs N]
//                      [--after LIST] [--save FILE] [--achievements FILE] [--rush ENTRY:ROW]
//                      [--fight] [--chunk N] [--lead SCRIPT ...] ROOM OUT
//   walkthrough breakout [--data DIR] [--after LIST] [--save FILE] ROOM OUT
//   walkthrough chain [--data DIR] [--seed N] [--save FILE] [--retry ROOM SCRIPT]
//                     [--dump [ROOM:]STEP:KIND] [--peak-limit MB]
//                     [--shots DIR [--pictures-on-use]] ROOM SCRIPT [ROOM SCRIPT ...]
//   walkthrough world [--data DIR] [--seed N] [--save FILE] [--achievements FILE]
//                     [--until ROOM] [--dump [ROOM:]STEP:KIND] [--slot-out FILE]
//                     [--achievements-out FILE] [--record FILE] [--peak-limit MB]
//                     [--shots DIR [--pictures-on-use]] LIST
//
// ROOM is a room of the room table (name or number), a room of data/rooms/sandbox/ by name, or
// a room file. play and search start a new game in the room (the game's start sets every global
// to a new game's value; options, saves and achievements live in an empty folder of their own)
// and play it headless from an input script (docs/input-script.md), as `kavlin --headless
// --room ROOM --input SCRIPT` does.
//
// The room's goals come from its file: every cage (placed, or made by a spawner), magician
// token and gift must be taken, and the room must be left by its way out: through an exit
// sign's `next` (having marked its `completed` level, where it names one), both as the sign's
// instance holds them when last seen (its instance code may choose them); in a room without
// an exit sign, into any other room but the game-over screen (a boss's defeat leads on); in a
// sandbox room without an exit sign, by walking to its right edge. A room that never has a hero
// (the credits) is waited through until it leads on by itself. A breakout room is left only
// by its win; its game over is a death. In a bonus room (one holding an `oBonus`) every bell is
// a goal too, and the way out is the challenge won (`magician`[`bonusId`] 2), then the
// magician's room entered from the results; a time-out or a death also leads there, and fails.
// A cage with `cageId` -1 (which has no entry in the globals) is met once it is broken, and a
// bell once it is rung: both are read from the instance, not from the globals.
//
// play, search, chain and world start a new game, or with --save FILE the progress of a save slot
// file (the game's own format): the slot is continued between the game's start and the first room's
// creation code, as `kavlin --slot` continues one, and the room entered again. A script's lines
// `global KEY VALUE` (KEY a save slot key holding a number, such as `chaosevent`) set that global
// after the save, before the room is entered again; a chain takes those of its first script (the
// later ones' rooms are entered with the globals the run carries). With --rush ENTRY:ROW, play and
// search fight the room as the boss rush of board entry ENTRY (22, or 23 for the true rush) enters
// row ROW of its order: `bossdifficulty` by the entry, a rush controller at that row, the row's
// `skipPhase` and `saxHp`, then the room entered again. While a rush controller exists a room's way
// out is the rush's next room (checked by chain against the next segment): its own exits, cages and
// tokens are not asked for, and only a death or the game-over screen fails it.
//
// breakout plays a breakout screen itself, steering the paddle to where the ball comes down and
// aiming at the bricks left, and writes the keys it held to OUT when the screen was won; with
// --after LIST from the state in which the list's run enters the room, as search does.
//
// play, chain and world replay without drawing the frames (the game computes the same without them,
// as search's check of every script it finds with drawing confirms), which saves most of a replay's
// time. chain and world --shots DIR draw the run, making the pictures ahead as the game's window
// run makes them (the next room's file read and its pictures made while the hero reaches an exit
// sign or an iris closes), and write the frame of each room the run enters as its opening iris has
// gone to DIR/NNN_ROOM.png, NNN counting the entries from 000 (a room left before is not shot);
// with --pictures-on-use no picture is made ahead, each when it is first drawn: the two runs'
// shots are to be the same bytes. A drawn run ends by printing the pictures play made or waited
// for on the game's thread, their wall time, and how many of them nothing had asked for ahead
// (none, made ahead).
//
// play replays SCRIPT and prints the outcome; it exits with 0 when every goal was met, 1 when
// one was not, 2 on a bad argument, an unreadable script or damaged game data. The new game is
// seeded with 1, as `kavlin --headless` seeds it, or with --seed N: a walkthrough that must win
// whatever the dice is played so with several seeds. With --poses FILE play notes, step by step,
// the sprite, frame and mask of every instance of the kinds that hurt the hero or hold him up
// (tests/art/hurt_poses.h), and fails naming each pose that FILE lacks: the survey of their
// pictures reads FILE, so no pose the game shows goes unsurveyed.
//
// chain plays several rooms one after another from a new game in the first, each by its own
// script counted from the step its room was entered (the globals carry over, as in play): each
// room must be left, its goals met, for the next room of the list. world does the same with the
// segments of a list file, one `ROOM SCRIPT` a line (scripts and room files named from the
// list's folder, `#` comments), the last line perhaps a room alone where the run ends: a list
// that begins in Startup plays the game as it starts, through the front end and the map. A
// front-end room or the map has no goals of its own; it must lead on to the next room of the
// list; with --until ROOM the run ends where the game enters ROOM's first segment. Where a
// segment broke, both print its number, room and script, the step within it, what was missed,
// the hero's health, lives and tings, and the room the game was in. Exit as play. chain --retry
// ROOM SCRIPT lets the hero die once in ROOM (its first segment of the chain): its own script
// must end in a death, the game must then enter the room again, and SCRIPT, counted from that
// entry, must meet the room's goals. A world list's segment `ROOM SCRIPT retry SCRIPT2 ...` lets
// the hero die there once for each retry: after a death the room is entered again and the next
// script plays from that entry. A line `seed N SCRIPT` after a segment plays SCRIPT in its place
// when the run's seed is N: a fight whose attacks fall where the dice put them is won under each
// seed by a script of its own, the segment's own script serving every other seed. Lists include
// other lists (`include LIST`) and name the save they start from (`save FILE`); a list that ends on
// the map ends once the game has autosaved there, and --slot-out FILE writes the slot it leaves:
// the checkpoint the next list starts from. Achievements live beside the slots, shared by all of
// them: a line `achievements FILE` names the achievements file the run starts with (--achievements
// FILE names another, as --save names another slot), and --achievements-out FILE writes the one it
// leaves, so that a chain of lists counts every achievement of the game so far. world --record FILE
// writes the input the run applied, from its first step to its last, as an input script: `kavlin
// --headless --input FILE --steps N` (N the run's steps, under the same seed, in an empty folder)
// replays the same game from the same start. Where the run goes on in the next room (a segment's
// end, a death's new entry), every key still held goes up, as a player's hands leave the keys, and
// the next step sees it released. Both end with the run's figures: its steps, wall time and peak
// memory (the process's peak resident size), and fail with --peak-limit MB when that peak is above
// MB.
//
// search looks for such a script and writes it to OUT. It grows sequences of a handful of moves
// (walk or run left or right, jumps held for a few lengths with or without a run, a jump followed
// by hovering, waiting, a thrown fist), each tried in a copy of the process from the state its
// sequence reaches from the room's entry (runs are deterministic), and keeps the N sequences
// (--beam, default 8) that come closest to the next goal: the goals in order from left to right,
// the way out last. Sequences whose hero died are dropped. It gives up after --depth moves
// (default 60). Exits with 0 when a script was found and written, 1 when none was. With --after
// LIST it searches from the state in which the world list's run enters ROOM: the list is played up
// to ROOM's first segment (or whole, when ROOM has none or its last line is ROOM alone, and must
// then lead into ROOM), once, and
// the moves are tried from there; the script found counts its steps from the room's entry, as
// chain and world play it. In a bonus room it also waits and presses a key, which leaves the
// results once the challenge is won. --jobs N tries the moves of N sequences at once.
//
// search --fight is the search of a boss fight: every move lasts --chunk steps (default 30),
// standing, walking or running, with or without a jump and a throw, so that the sequences of a
// depth stand at one moment of the fight; they are scored by the hero's health kept, then the
// boss bar's health lost (then by the way out, once the boss is beaten), and among equals
// the beam takes each sequence's best in turn. At each depth the best sequence to have beaten the
// boss is also tried with the space key pressed every 16 steps after it, through the talk a
// beaten boss may hold before the way out. --lead SCRIPT (repeatable) plays a script from the
// room's entry before the moves (the lines a fight's opening needs): one that ends in a death is
// followed by the room's next entry, and the next lead or the search counts from there, so that
// what is found is a retry script for that entry; the moves go on from a last lead that does
// not die, and the script written holds its lines.
#include "walkthrough.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "bonus/bonus.h"
#include "engine/art/sprite_art.h"
#include "engine/readers/files.h"
#include "game/game_init.h"
#include "kavlin_data_dir.h"

namespace walkthrough {
namespace {

int usage() {
    std::fprintf(
        stderr,
        "usage: walkthrough play [--data DIR] [--seed N] [--save FILE] [--rush ENTRY:ROW]\n"
        "                        [--dump STEP:KIND] [--poses FILE] ROOM SCRIPT\n"
        "       walkthrough search [--data DIR] [--seed N] [--beam N] [--depth N] [--jobs N]\n"
        "                          [--after LIST] [--save FILE] [--achievements FILE]\n"
        "                          [--rush ENTRY:ROW] [--fight] [--chunk N]\n"
        "                          [--lead SCRIPT ...] ROOM OUT\n"
        "       walkthrough breakout [--data DIR] [--after LIST] [--save FILE] ROOM OUT\n"
        "       walkthrough chain [--data DIR] [--seed N] [--save FILE] [--retry ROOM SCRIPT]\n"
        "                         [--dump [ROOM:]STEP:KIND] [--peak-limit MB]\n"
        "                         [--shots DIR [--pictures-on-use]] ROOM SCRIPT [ROOM SCRIPT ...]\n"
        "       walkthrough world [--data DIR] [--seed N] [--save FILE] [--achievements FILE]\n"
        "                         [--until ROOM] [--dump [ROOM:]STEP:KIND]\n"
        "                         [--slot-out FILE] [--achievements-out FILE]\n"
        "                         [--record FILE] [--peak-limit MB]\n"
        "                         [--shots DIR [--pictures-on-use]] LIST\n");
    return 2;
}

bool parse_count(const char* s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < 1 || v > 10000) return false;
    out = static_cast<int>(v);
    return true;
}

// --rush ENTRY:ROW, the board entry of a boss rush (22, or 23 for the true rush) and a row of
// its order.
bool parse_rush(const char* s, Game& game) {
    char* end = nullptr;
    const long entry = std::strtol(s, &end, 10);
    if (end == s || *end != ':' || (entry != kRushEntry && entry != kTrueRushEntry)) return false;
    const char* row_text = end + 1;
    const long row = std::strtol(row_text, &end, 10);
    if (end == row_text || *end || row < 0 || row > 1000) return false;
    game.rush_entry = static_cast<int>(entry);
    game.rush_row = static_cast<double>(row);
    return true;
}

// --dump [ROOM:]STEP:KIND, with ROOM a room's name.
bool parse_dump(Game& game, const std::string& s) {
    std::vector<std::string> parts;
    std::istringstream in(s);
    for (std::string part; std::getline(in, part, ':');)
        parts.push_back(part);
    if (parts.size() != 2 && parts.size() != 3) return false;
    Game::Dump d;
    d.kind = parts.back();
    const std::string& step = parts[parts.size() - 2];
    char* end = nullptr;
    const long n = std::strtol(step.c_str(), &end, 10);
    if (d.kind.empty() || step.empty() || *end || n < 0 || n > 100000000) return false;
    d.step = static_cast<int>(n);
    if (parts.size() == 3) d.room = parts[0];
    game.dumps.push_back(std::move(d));
    return true;
}

// What the command line asks for beyond the game's own settings (those go into Game).
struct Command {
    std::string name; // play, search, chain, world or breakout
    int beam = 8, depth = 60, jobs = 1, chunk = 30;
    bool fight = false;
    std::vector<Lead> leads;
    std::string after, until, retry_room, retry_script, slot_out, achievements_out;
    int peak_limit = 0; // MB; 0: none
    std::vector<std::string> args;
};

// Reads the options and arguments after the command; false on any the command does not take.
bool read_arguments(int argc, char** argv, Game& game, Command& c) {
    const std::string& command = c.name;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            game.data = argv[++i];
        else if (a == "--beam" && i + 1 < argc && command == "search") {
            if (!parse_count(argv[++i], c.beam)) return false;
        } else if (a == "--depth" && i + 1 < argc && command == "search") {
            if (!parse_count(argv[++i], c.depth)) return false;
        } else if (a == "--jobs" && i + 1 < argc && command == "search") {
            if (!parse_count(argv[++i], c.jobs)) return false;
        } else if (a == "--chunk" && i + 1 < argc && command == "search") {
            if (!parse_count(argv[++i], c.chunk)) return false;
        } else if (a == "--fight" && command == "search")
            c.fight = true;
        else if (a == "--lead" && i + 1 < argc && command == "search")
            c.leads.push_back({fs::absolute(argv[++i]).string(), {}});
        else if (a == "--after" && i + 1 < argc && (command == "search" || command == "breakout"))
            c.after = argv[++i];
        else if (a == "--seed" && i + 1 < argc) {
            if (!parse_seed(argv[++i], game.seed)) return false;
        } else if (a == "--until" && i + 1 < argc && command == "world")
            c.until = argv[++i];
        else if (a == "--slot-out" && i + 1 < argc && command == "world")
            c.slot_out = fs::absolute(argv[++i]).string();
        else if (a == "--achievements" && i + 1 < argc &&
                 (command == "world" || command == "search"))
            game.achievements = fs::absolute(argv[++i]).string();
        else if (a == "--achievements-out" && i + 1 < argc && command == "world")
            c.achievements_out = fs::absolute(argv[++i]).string();
        else if (a == "--record" && i + 1 < argc && command == "world")
            game.record = fs::absolute(argv[++i]).string();
        else if (a == "--peak-limit" && i + 1 < argc &&
                 (command == "world" || command == "chain")) {
            if (!parse_count(argv[++i], c.peak_limit)) return false;
        } else if (a == "--shots" && i + 1 < argc && (command == "chain" || command == "world"))
            game.shots = fs::absolute(argv[++i]).string();
        else if (a == "--pictures-on-use" && (command == "chain" || command == "world"))
            game.pictures_on_use = true;
        else if (a == "--dump" && i + 1 < argc &&
                 (command == "play" || command == "chain" || command == "world")) {
            if (!parse_dump(game, argv[++i])) return false;
        } else if (a == "--poses" && i + 1 < argc && command == "play")
            game.poses = fs::absolute(argv[++i]).string();
        else if (a == "--save" && i + 1 < argc)
            game.save = fs::absolute(argv[++i]).string();
        else if (a == "--retry" && i + 2 < argc && command == "chain") {
            c.retry_room = argv[++i];
            c.retry_script = fs::absolute(argv[++i]).string();
        } else if (a == "--rush" && i + 1 < argc && (command == "play" || command == "search")) {
            if (!parse_rush(argv[++i], game)) return false;
        } else if (!a.empty() && a[0] == '-')
            return false;
        else
            c.args.push_back(a);
    }
    if (command == "chain" ? c.args.empty() || c.args.size() % 2 != 0
                           : c.args.size() != (command == "world" ? 1 : 2))
        return false;
    // The replays work in a folder of their own: the scripts and the output are named from here.
    if (command != "world")
        for (size_t i = 1; i < c.args.size(); i += 2)
            c.args[i] = fs::absolute(c.args[i]).string();
    return true;
}

// The game's data, its object table and rooms, and the rush row asked for checked against the
// rush's order; false with the fault printed.
bool load_game(Game& game) {
    std::string error;
    if (!game_init(game.data, error) ||
        !load_object_table(game.data + "/objects.tsv", game.objects, error) ||
        !game.library.load(game.data, error)) {
        std::fputs(error.c_str(), stderr);
        return false;
    }
    if (game.rush_entry >= 0) {
        // The row must be one of the order's fights (the second order while bossdifficulty is 1).
        boss_rush_choose_order(game.rush_entry);
        if (game.rush_row >= static_cast<double>(boss_rush_fights())) {
            std::fprintf(stderr,
                         "walkthrough: the rush of entry %d has %zu fights, rows 0 to %zu\n",
                         game.rush_entry, boss_rush_fights(), boss_rush_fights() - 1);
            return false;
        }
    }
    return true;
}

// The segments to play: a world list's, the command line's pairs, or for play and search the
// room alone (with chain's retry, and the leads' scripts read); false with the fault printed.
bool read_segments(Game& game, Command& c, std::vector<Segment>& segments) {
    const std::string& command = c.name;
    std::string error;
    if (command == "world" && !read_world_list(game, c.args[0], segments, error)) {
        std::fputs(error.c_str(), stderr);
        return false;
    }
    for (size_t i = 0; command != "world" && i < c.args.size(); i += 2) {
        Segment seg;
        if (!resolve_room(game, c.args[i], seg.room, error)) {
            std::fputs(error.c_str(), stderr);
            return false;
        }
        if (command != "search" && command != "breakout") { // both take ROOM OUT
            std::vector<std::string> errors;
            seg.script = load_walkthrough_script(c.args[i + 1], seg.globals, errors);
            seg.script_name = c.args[i + 1];
            if (!errors.empty()) {
                for (const std::string& e : errors)
                    std::fprintf(stderr, "%s\n", e.c_str());
                return false;
            }
        }
        segments.push_back(std::move(seg));
    }
    if (!c.retry_room.empty() && !add_retry(game, c.retry_room, c.retry_script, segments))
        return false;
    for (Lead& lead : c.leads) {
        std::vector<std::string> errors;
        StartGlobals ignored; // a lead plays on from the room as it is entered
        lead.script = load_walkthrough_script(lead.name, ignored, errors);
        for (const std::string& e : errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        if (!errors.empty()) return false;
    }
    return true;
}

// search --after and breakout --after: the list's segments before the room, in `before`; world
// --until: the segments cut before the room where the run ends, and that room's end segment.
// The run's globals come from the first script played. False with the fault printed.
bool read_before_and_until(Game& game, const Command& c, std::vector<Segment>& segments,
                           std::vector<Segment>& before) {
    std::string error;
    // A list whose last line is the room alone is played whole up to it, so that a room the list
    // visits more than once (the rush's two lair fights) can be searched at a later visit.
    const auto drop_end_in_room = [&] {
        if (before.empty() || !before.back().end ||
            before.back().room.number != segments[0].room.number)
            return false;
        before.pop_back();
        return true;
    };
    if (!c.after.empty() &&
        (!read_world_list(game, c.after, before, error) ||
         (!drop_end_in_room() && !cut_before(before, segments[0].room, c.after, error)))) {
        std::fputs(error.c_str(), stderr);
        return false;
    }
    // The run starts with the first script's globals; later scripts' are the chain's to carry.
    game.globals = (before.empty() ? segments[0] : before[0]).globals;
    if (!c.until.empty()) {
        Segment end;
        end.end = true;
        if (!resolve_room(game, c.until, end.room, error) ||
            !cut_before(segments, end.room, c.args[0], error)) {
            std::fputs(error.c_str(), stderr);
            return false;
        }
        segments.push_back(std::move(end));
    }
    return true;
}

// The player's folder made, and the achievements and save the run starts from checked; false
// with the fault printed (and the folder gone again).
bool ready_player_files(Game& game) {
    std::string error;
    if (game.save.empty()) game.save = game.list_save;
    game.save_dir = make_temporary_folder("kavlin_walkthrough_", error);
    if (game.save_dir.empty()) {
        std::fprintf(stderr, "walkthrough: no folder for the player's files: %s\n", error.c_str());
        return false;
    }
    if (!game.achievements.empty() && !fs::is_regular_file(game.achievements)) {
        std::fprintf(stderr, "walkthrough: cannot read the achievements file %s\n",
                     game.achievements.c_str());
        remove_folder(game.save_dir);
        return false;
    }
    if (!game.save.empty() && !save_loads(game)) {
        std::fprintf(stderr, "walkthrough: %s is not a save slot file the game can load\n",
                     game.save.c_str());
        remove_folder(game.save_dir);
        return false;
    }
    return true;
}

// play --poses: the poses the run showed held against the file. With WALKTHROUGH_POSES_OUT
// naming a file, they are added to it instead (the runs of several walkthroughs at once taking
// turns), for scripts/hurt_poses.sh to remake the list from every walkthrough. 0 when the file
// holds each, 1 naming those it lacks, 2 when a file cannot be read or written.
int held_to_poses(const Game& game) {
    if (!game.posed) return 0;
    const kv::test::PoseTable seen = game.posed->table();
    std::string error;
    if (const char* out = std::getenv("WALKTHROUGH_POSES_OUT")) {
        const int lock = open(out, O_RDWR | O_CREAT, 0644);
        if (lock < 0 || flock(lock, LOCK_EX) != 0) {
            std::fprintf(stderr, "walkthrough: %s cannot be written\n", out);
            return 2;
        }
        kv::test::PoseTable all;
        // A file just made is empty, and holds no pose yet.
        const bool read = fs::file_size(out) == 0 || kv::test::read_poses(out, all, error);
        for (const auto& [pose, frames] : seen)
            all[pose].insert(frames.begin(), frames.end());
        const bool written = read && kv::test::write_poses(out, all);
        close(lock);
        if (written) return 0;
        std::fprintf(stderr, "walkthrough: %s cannot be written %s\n", out, error.c_str());
        return 2;
    }
    kv::test::PoseTable known;
    if (!kv::test::read_poses(game.poses, known, error)) {
        std::fprintf(stderr, "walkthrough: %s\n", error.c_str());
        return 2;
    }
    const std::string lacking = kv::test::poses_lacking(seen, known);
    if (lacking.empty()) return 0;
    std::printf("poses shown that the hurt pictures' survey lacks (scripts/hurt_poses.sh adds "
                "them to %s):\n%s",
                game.poses.c_str(), lacking.c_str());
    return 1;
}

// play: the script replayed and its outcome printed; 0 when every goal was met.
int play(Game& game, const Segment& segment) {
    const Room& room = segment.room;
    const InputScript& script = segment.script;
    if (!game.poses.empty()) game.posed = std::make_unique<kv::test::PoseRecorder>();
    const Outcome o = replay(game, room, script, last_step(script) + kAfterScript, false);
    std::vector<std::string> missing;
    int code = judge(room, o, 0, missing) ? 0 : 1;
    std::printf("%s\n", describe(room, o, 0).c_str());
    for (const std::string& m : missing)
        std::printf("  %s\n", m.c_str());
    return std::max(code, held_to_poses(game));
}

// chain and world: the segments played in one run, the slot and achievements it leaves kept,
// its input written, and its figures printed; 0 when every segment was met.
int play_run(Game& game, const Command& c, const std::vector<Segment>& segments) {
    const auto started = std::chrono::steady_clock::now();
    Replay r(game, segments[0].room, !game.shots.empty());
    int code = play_chain(game, r, segments, stdout) ? 0 : 1;
    if (code == 0 && !c.slot_out.empty() && !keep_slot(c.slot_out)) code = 1;
    if (code == 0 && !c.achievements_out.empty() && !keep_achievements(c.achievements_out))
        code = 1;
    std::string record_error;
    if (!game.record.empty() && !InputScript(input().recorded()).save(game.record, record_error)) {
        std::printf("the run's input cannot be written: %s\n", record_error.c_str());
        code = 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak = static_cast<double>(usage.ru_maxrss) / 1024; // kilobytes on Linux
    std::printf("run: %d steps, %.1f s, peak memory %.1f MB\n", r.steps(), seconds, peak);
    if (!game.shots.empty())
        std::printf("pictures made on use in play: %ld, %.2f ms, %ld that nothing asked for\n",
                    sprite_art_on_use().made, sprite_art_on_use().seconds * 1000,
                    sprite_art_on_use().unasked);
    if (c.peak_limit > 0 && peak > c.peak_limit) {
        std::printf("the run's peak memory is above the limit of %d MB\n", c.peak_limit);
        code = 1;
    }
    if (code == 0) print_completion();
    return code;
}

} // namespace
} // namespace walkthrough

using namespace walkthrough;

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    Command c;
    c.name = argv[1];
    if (c.name != "play" && c.name != "search" && c.name != "chain" && c.name != "world" &&
        c.name != "breakout")
        return usage();
    Game game;
    game.data = KAVLIN_DATA_DIR;
    if (!read_arguments(argc, argv, game, c)) return usage();
    std::vector<Segment> segments, before;
    if (!load_game(game) || !read_segments(game, c, segments) ||
        !read_before_and_until(game, c, segments, before) || !ready_player_files(game))
        return 2;

    int code = 0;
    const Room& room = segments[0].room;
    if (c.name == "play") {
        code = play(game, segments[0]);
    } else if (c.name == "breakout") {
        code = play_breakout(game, before, room, c.args[1]);
    } else if (c.name == "search") {
        choose_moves(room, c.fight ? c.chunk : 0);
        code = search(game, before, room, c.leads, c.beam, c.depth, c.jobs, c.args[1]);
    } else {
        code = play_run(game, c, segments);
    }
    remove_folder(game.save_dir);
    return code;
}
