// walkthrough: proves that a room can be played through, and finds the input that does it.
//
//   walkthrough play [--data DIR] [--seed N] [--save FILE] [--rush ENTRY:ROW] [--dump STEP:KIND]
//   ROOM SCRIPT walkthrough search [--data DIR] [--seed N] [--beam N] [--depth N] [--jobs N]
//   [--after LIST] [--save FILE] [--achievements FILE]
//                      [--rush ENTRY:ROW] [--fight] [--chunk N] [--lead SCRIPT ...] ROOM OUT
//   walkthrough chain [--data DIR] [--seed N] [--save FILE] [--retry ROOM SCRIPT] [--dump
//   [ROOM:]STEP:KIND]
//                    [--peak-limit MB] ROOM SCRIPT [ROOM SCRIPT ...]
//   walkthrough world [--data DIR] [--seed N] [--save FILE] [--achievements FILE] [--until ROOM]
//   [--dump [ROOM:]STEP:KIND]
//                    [--slot-out FILE] [--achievements-out FILE] [--record FILE]
//                    [--peak-limit MB] LIST
//   walkthrough breakout [--data DIR] [--after LIST] [--save FILE] ROOM OUT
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
// time. play replays SCRIPT and prints the outcome; it exits with 0 when every goal was met, 1 when
// one was not, 2 on a bad argument, an unreadable script or damaged game data. The new game is
// seeded with 1, as `kavlin --headless` seeds it, or with --seed N: a walkthrough that must win
// whatever the dice is played so with several seeds.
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
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bonus/bonus.h"
#include "bonus/breakout.h"
#include "bosses/boss_stats.h"
#include "core/globals.h"
#include "engine/core/ds_map.h"
#include "engine/core/maths.h"
#include "engine/core/whole_number.h"
#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/readers/file_writer.h"
#include "engine/readers/files.h"
#include "engine/readers/room_file.h"
#include "engine/runner/object_table.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/runner.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "game/game_init.h"
#include "game/scripted_start.h"
#include "hero/player.h"
#include "items/token_bell.h"
#include "kavlin_data_dir.h"
#include "level/cages/cage.h"
#include "level/devices/exit_sign.h"
#include "map/map_controller.h"
#include "map/map_saver.h"
#include "rooms/room_layers.h"
#include "save/achievements.h"
#include "save/map_file.h"
#include "save/save.h"
#include "save/walkthrough_script.h"
#include "story/transition.h"

namespace {

using namespace kv;
namespace fs = std::filesystem;

constexpr int kGameoverRoom = 5;
constexpr int kMagicianRoom = 128;  // where a bonus room's results, a time-out and a death lead
constexpr double kMatchReach = 48;  // a rung or broken goal's instance stands this near its place
constexpr int kAfterScript = 600;   // steps the replay goes on once the script has ended
constexpr int kEdge = 16;           // the right edge of a sandbox room: its last 16 pixels
constexpr int kSecretRoom = 91;     // where the secret passage oCaveSecret leads
constexpr int kMosquitoVimbo = 199; // the look of the line-up's Vimbo, who carries the hero off
constexpr int kFinal1 = 122;        // to the final area's first room
constexpr int kMapRoom = 3;

// What the room asks of a walkthrough.
struct Goal {
    enum class Kind { Cage, Token, Gift, Bell } kind;
    double x, y;
    int a, b; // cage: level, cage number; token and gift: the index
    std::string name() const {
        auto at = [this] {
            return " at " + std::to_string(static_cast<int>(x)) + ", " +
                   std::to_string(static_cast<int>(y));
        };
        if (kind == Kind::Bell) return "the bell" + at();
        if (kind == Kind::Cage && b == -1) return "the cage" + at();
        if (kind == Kind::Cage) return "cage " + std::to_string(a) + "/" + std::to_string(b);
        return (kind == Kind::Token ? "token " : "gift ") + std::to_string(a);
    }
    // A bell, or a cage without an entry in the globals: met when its instance is gone or broken.
    bool tracked() const { return kind == Kind::Bell || (kind == Kind::Cage && b == -1); }
    // Taken in the globals; an index outside the game's arrays is never taken.
    bool taken() const {
        auto in = [](int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; };
        switch (kind) {
        case Kind::Cage:
            return in(a, global.cage.size()) && in(b, global.cage[0].size()) &&
                   global.cage[static_cast<size_t>(a)][static_cast<size_t>(b)] == 1;
        case Kind::Token:
            return in(a, global.token.size()) && global.token[static_cast<size_t>(a)] == 1;
        case Kind::Gift:
            return in(a, global.present.size()) && global.present[static_cast<size_t>(a)] == 1;
        case Kind::Bell:
            return false;
        }
        return false;
    }
};

struct Exit {
    double x, y;
    int next, completed;
    bool sign = false; // an exit sign, whose `next` and `completed` its instance may change
};

struct Room {
    int number = -1;
    RoomFile file;
    bool sandbox = false;
    bool front = false;      // a front-end room or the map: it only has to lead on
    std::vector<Goal> goals; // left to right
    std::vector<Exit> exits;
    int bonus_id = -1;     // a bonus room's challenge (its controller's `bonusId`), -1 elsewhere
    bool breakout = false; // the room holds a breakout game
};

double number_setting(const RoomInstance& inst, const std::string& name, double fallback) {
    double v = fallback;
    for (const auto& [n, value] : inst.settings)
        if (n == name && value.is_real()) v = value.real();
    return v;
}

int whole(double v) {
    return std::fabs(v) < 1e9 ? static_cast<int>(std::floor(v)) : -1;
}

void find_goals(Room& room, const std::vector<ObjectRow>& objects) {
    const ObjectRow* cage = find_object(objects, "oCage");
    const ObjectRow* exit = find_object(objects, "oSignExit");
    const ObjectRow* bell = find_object(objects, "oBell");
    for (const RoomInstance& inst : room.file.instances) {
        const int made =
            inst.kind == "oAppear_common" ? whole(number_setting(inst, "obj", 78)) : -1;
        const bool is_cage = inst.kind == "oCage" || (cage && made == cage->number);
        const bool is_exit = inst.kind == "oSignExit" || (exit && made == exit->number);
        if (inst.kind == "oBonus") room.bonus_id = whole(number_setting(inst, "bonusId", 0));
        if (inst.kind == "oBreakout") room.breakout = true;
        if (inst.kind == "oBell" || (bell && made == bell->number))
            room.goals.push_back({Goal::Kind::Bell, inst.x, inst.y, 0, 0});
        if (is_cage)
            room.goals.push_back({Goal::Kind::Cage, inst.x, inst.y,
                                  whole(number_setting(inst, "level", 0)),
                                  whole(number_setting(inst, "cageId", 0))});
        else if (inst.kind == "oMagicianToken")
            room.goals.push_back(
                {Goal::Kind::Token, inst.x, inst.y, whole(number_setting(inst, "tokenId", 0)), 0});
        else if (inst.kind == "oGift")
            room.goals.push_back(
                {Goal::Kind::Gift, inst.x, inst.y, whole(number_setting(inst, "giftId", 0)), 0});
        if (is_exit)
            room.exits.push_back({inst.x, inst.y, whole(number_setting(inst, "next", 3)),
                                  whole(number_setting(inst, "completed", -1)), true});
        // The secret passage is a second way out of its room, whatever the room's exit signs.
        if (inst.kind == "oCaveSecret") room.exits.push_back({inst.x, inst.y, kSecretRoom, -1});
        // So is Vimbo waiting at the cliff's end (or left behind in Final2): he carries the hero
        // off to the final area's first room.
        if (inst.kind == "oCS_finalnpc" &&
            whole(number_setting(inst, "sprite_index", -1)) == kMosquitoVimbo)
            room.exits.push_back({inst.x, inst.y, kFinal1, -1});
    }
    std::stable_sort(room.goals.begin(), room.goals.end(),
                     [](const Goal& p, const Goal& q) { return p.x < q.x; });
}

// The game's data, loaded once, and a fresh folder for the player's files.
struct Game {
    std::string data;
    std::vector<ObjectRow> objects;
    RoomLibrary library;
    std::string save_dir;
    uint64_t seed = 1;        // the new game's random seed
    std::string save;         // a save slot file whose progress the run starts from, or none
    std::string list_save;    // the one the world list names, where the command line names none
    std::string achievements; // the achievements file the run starts with (the list's), or none
    // The first script's `global KEY VALUE` lines: set at the run's start, after the save.
    StartGlobals globals;
    int rush_entry = -1; // --rush: the board entry (22 or 23) whose rush the run is a fight of
    double rush_row = 0; // and the row of its order being fought
    std::map<int, std::string> added; // the names of the room files added to the library
    // --dump [ROOM:]STEP:KIND: the instances of KIND (or the globals) printed when the run is
    // STEP steps into a room (the room named ROOM only, when one is), to see a replay from inside.
    struct Dump {
        std::string room;
        int step = 0;
        std::string kind;
    };
    std::vector<Dump> dumps;
    std::string record; // world --record: the file the run's input is written to, or none

    // "Name (room N)" for reports.
    std::string room_label(int number) const {
        std::string name = "?";
        if (const RoomRow* row = find_room(library.rows(), number))
            name = row->name;
        else if (auto it = added.find(number); it != added.end())
            name = it->second;
        return name + " (room " + std::to_string(number) + ")";
    }
};

bool resolve_room(Game& game, const std::string& arg, Room& room, std::string& error) {
    std::string path;
    int number = game.library.number_of(arg);
    if (number < 0 && !arg.empty() && arg.size() < 9 &&
        arg.find_first_not_of("0123456789") == std::string::npos &&
        find_room(game.library.rows(), std::stoi(arg)))
        number = std::stoi(arg);
    if (number >= 0) {
        const RoomRow& row = *find_room(game.library.rows(), number);
        path = room_file_path(game.data, row);
        room.front = row.world == "frontend";
    } else {
        path = fs::is_regular_file(arg) ? arg : game.data + "/rooms/sandbox/" + arg + ".room";
        if (!fs::is_regular_file(path)) {
            error = "no room " + arg + "\n";
            return false;
        }
        number = game.library.add_file(path, error);
        if (number < 0) return false;
        room.sandbox = true;
    }
    if (!read_room_file(path, room.file, error, game.objects)) return false;
    room.number = number;
    if (room.sandbox) game.added[number] = room.file.name;
    find_goals(room, game.objects);
    return true;
}

// Where a replay ended.
struct Outcome {
    bool left = false; // the room was left (or, in a sandbox room, its edge reached)
    bool dead = false; // the hero died on the way
    int to_room = -1;  // the room it went to; -1 for the edge
    int steps = 0;
    double x = 0, y = 0; // the hero's last position in the room
    size_t taken = 0;    // goals taken, in order from the first
    std::vector<bool> goals_taken;
    bool completed_ok = true;
    bool rush = false;   // a boss rush ran through the room: its goals are the rush's
    double boss_hp = -1; // the boss bar's hp as last seen, 0 once a bar seen is gone; -1: none seen
    double health = 0;   // the hero's health
};

// A run of the room from a new game, stepped on by input scripts. With `draw` false the frames
// are not drawn (which changes nothing the game computes, only saves time).
class Replay {
  public:
    Replay(Game& game, const Room& room, bool draw)
        : room_(&room), draw_(draw), dumps_(&game.dumps) {
        remove_folder(game.save_dir);
        fs::create_directories(game.save_dir);
        set_working_directory(game.save_dir);
        if (!game.achievements.empty()) // read by the game's start, as a player's own file is
            fs::copy_file(game.achievements, fs::path(game.save_dir) / kAchievementsFile);
        audio_reset();
        draw_reset();
        input() = Input();
        if (!game.record.empty()) input().start_recording();
        world_ = std::make_unique<World>();
        World& w = *world_;
        w.rng.seed_with(game.seed);
        w.room_source = [&game](int n) { return game.library.get(n); };
        connect_scripted_world(w, game.save_dir,
                               {game.save, game.globals, game.rush_entry, game.rush_row});
        w.hooks.poll_input = [this](uint64_t step) {
            if (script_) script_->apply(static_cast<int>(step), input());
            input_poll();
        };
        if (draw) {
            w.hooks.draw_layer = draw_room_layer;
        } else {
            draw_frames_to_nothing(w);
        }
        w.start(room.number);
        width_ = room.file.laid_out ? room.file.width : w.room_width();
        track_.assign(room.goals.size(), Tracked{});
    }

    // Steps on with `script` (which must agree with the scripts of the steps already run) until
    // step `until`, or until the room is left or the hero dies.
    void run(const InputScript& script, int until) {
        World& w = *world_;
        script_ = &script;
        while (static_cast<int>(w.step_count()) < until && !w.ended() && !out_.left && !out_.dead) {
            run_step();
            out_.steps = static_cast<int>(w.step_count());
            if (w.room() != room_->number) {
                // A breakout room also leads on after its game over or a skip: only a win leaves
                // it.
                out_.left = !had_breakout_ || breakout_won_;
                out_.to_room = w.room();
                break;
            }
            if (instance_exists<oBossrushController>()) out_.rush = true;
            if (const oBossStats* bar = first<oBossStats>())
                out_.boss_hp = bar->hp;
            else if (out_.boss_hp > 0)
                out_.boss_hp = 0; // the bar goes with the beaten boss
            follow_signs();
            if (const oBreakout* b = first<oBreakout>()) {
                had_breakout_ = true;
                breakout_won_ = b->win > 0.5;
                if (b->death > 0.5) {
                    out_.dead = true;
                    break;
                }
            }
            // A room without a hero (the credits) is only waited through: its hero cannot die.
            // At an exit sign the hero gives way to its win pose, which leads on by itself; a
            // dying hero gives way to his falling or fallen body. A hero taken off in a scene
            // (carried away on Vimbo's back) is waited after, until the room changes.
            oPlayer* hero = first<oPlayer>();
            if (hero) had_hero_ = true;
            won_ = had_hero_ && !hero && instance_exists<oPlayerWin>();
            const bool dying =
                instance_exists<oPlayerDeath>() || instance_exists<oPlayerDeathfall>();
            if ((had_hero_ && !hero && !won_ && dying) || global.dead > 0.5) {
                out_.dead = true;
                break;
            }
            follow_tracked_goals();
            if (!hero) continue;
            out_.x = hero->x;
            out_.y = hero->y;
            if (room_->sandbox && room_->exits.empty() && hero->x >= width_ - kEdge)
                out_.left = true;
        }
    }

    // Where the run stands, with the goals read from the globals.
    Outcome outcome() const {
        Outcome out = out_;
        out.health = global.healthCurrent;
        for (size_t i = 0; i < room_->goals.size(); ++i)
            out.goals_taken.push_back(room_->goals[i].tracked() ? track_[i].met
                                                                : room_->goals[i].taken());
        while (out.taken < out.goals_taken.size() && out.goals_taken[out.taken])
            ++out.taken;
        if (out.left && room_->bonus_id >= 0) {
            // Won: the challenge marked done on the board, then on from the results.
            const size_t id = static_cast<size_t>(room_->bonus_id);
            out.completed_ok = out.to_room == kMagicianRoom && id < global.magician.size() &&
                               global.magician[id] == 2;
        } else if (out.left && !room_->exits.empty()) {
            out.completed_ok = false;
            for (const Exit& e : exits())
                if (e.next == out.to_room &&
                    (e.completed < 0 ||
                     (static_cast<size_t>(e.completed) < global.levelcompleted.size() &&
                      global.levelcompleted[static_cast<size_t>(e.completed)] == 1)))
                    out.completed_ok = true;
        }
        return out;
    }

    // The room's ways out as the run has met them: its exit signs with the `next` and
    // `completed` their instances held when last seen (a sign's instance code or the room's
    // state may have changed the file's), the file's where no sign was seen; the other ways
    // out as the file places them.
    std::vector<Exit> exits() const {
        std::vector<Exit> out;
        for (const Exit& e : room_->exits)
            if (!e.sign || signs_.empty()) out.push_back(e);
        for (const auto& [id, e] : signs_)
            out.push_back(e);
        return out;
    }

    int width() const { return width_; }
    int room() const { return world_->room(); }
    int steps() const { return static_cast<int>(world_->step_count()); }

    // Goes on in `next`, the room the game has just entered: its run starts afresh, with no
    // key held, as a replay of that room alone starts (the keys held let go, each seen released
    // in the next step).
    void go_on_in(const Room& next) {
        room_ = &next;
        out_ = Outcome();
        out_.steps = steps();
        entry_ = steps();
        had_hero_ = false;
        won_ = false;
        had_breakout_ = false;
        breakout_won_ = false;
        release_held_keys();
        width_ = next.file.laid_out ? next.file.width : world_->room_width();
        track_.assign(next.goals.size(), Tracked{});
        signs_.clear();
    }
    bool won() const { return won_; }

    // Steps on without a key held until a bonus room's controller releases the hero (or the run
    // ends); the step reached.
    int wait_for_release() {
        const InputScript none;
        while (!world_->ended() && !out_.dead && world_->room() == room_->number) {
            const oBonus* b = first<oBonus>();
            if (!b || b->go > 0.5) break;
            run(none, steps() + 1);
        }
        return steps();
    }

    // After a death in the room: steps on with no key held until the game has entered the room
    // again (its restart clears the death), and goes on there as in a new entry. False when that
    // has not happened within `limit` steps or the game went to another room (the game over).
    bool enter_again(int limit) {
        static const InputScript none;
        script_ = &none;
        release_held_keys();
        bool dead = global.dead > 0.5;
        for (int i = 0; i < limit && !world_->ended(); ++i) {
            run_step();
            if (world_->room() != room_->number) return false;
            if (global.dead > 0.5) {
                dead = true;
            } else if (dead) {
                go_on_in(*room_);
                return true;
            }
        }
        return false;
    }

  private:
    // Lets go of every key the run holds, each by its key-up (which a recording keeps), as a
    // player's hands leave the keys: no key is held in the next step, and it sees them released.
    static void release_held_keys() {
        for (int key = 0; key < kKeyCodes; ++key)
            if (is_raw_key(key) && input().keyboard_check(key)) input().key_up(key);
    }

    void run_step() {
        // Without a picture the irises need not draw their masks; they work in their steps.
        if (!draw_) {
            for (oTransitionOut* t : with<oTransitionOut>())
                t->visible = false;
            for (oTransitionIn* t : with<oTransitionIn>())
                t->visible = false;
        }
        world_->run_step();
        for (const Game::Dump& d : *dumps_)
            if ((d.room.empty() || d.room == room_->file.name) && steps() - entry_ == d.step)
                std::printf(
                    "step %d in %s:\n%s", d.step, room_->file.name.c_str(),
                    (d.kind == "global" ? dump_globals(global) : dump_instances({d.kind})).c_str());
    }

    // A goal read from its instance: the instance found near the goal's place (a placed one at
    // once, one a spawner makes when it appears), then met once it is gone or broken.
    struct Tracked {
        int id = -1;
        bool met = false;
    };

    template <class Kind>
    void follow(size_t goal, bool (*counts)(const Kind&), bool (*done)(const Kind&)) {
        Tracked& t = track_[goal];
        const Goal& g = room_->goals[goal];
        if (t.met) return;
        if (t.id < 0) {
            double best = kMatchReach;
            for (Kind* k : with<Kind>()) {
                const bool taken = std::any_of(track_.begin(), track_.end(),
                                               [k](const Tracked& o) { return o.id == k->id; });
                const double d = std::hypot(k->x - g.x, k->y - g.y);
                if (!taken && counts(*k) && d < best) {
                    best = d;
                    t.id = k->id;
                }
            }
            return;
        }
        for (Kind* k : with<Kind>())
            if (k->id == t.id) {
                t.met = done(*k);
                return;
            }
        t.met = true; // gone: rung, or broken and cleared away
    }

    void follow_signs() {
        for (const oSignExit* e : with<oSignExit>())
            signs_[e->id] = {e->x, e->y, whole(e->next), whole(e->completed), true};
    }

    void follow_tracked_goals() {
        for (size_t i = 0; i < room_->goals.size(); ++i) {
            const Goal& g = room_->goals[i];
            if (!g.tracked()) continue;
            if (g.kind == Goal::Kind::Bell)
                follow<oBell>(
                    i, [](const oBell&) { return true; }, [](const oBell&) { return false; });
            else
                follow<oCage>(
                    i, [](const oCage& c) { return c.cageId == -1; },
                    [](const oCage& c) { return c.hp <= 0; });
        }
    }

    const Room* room_;
    std::vector<Tracked> track_; // per goal of the room; used by the tracked ones
    std::map<int, Exit> signs_;  // the room's exit signs by instance, as last seen
    bool draw_;
    const std::vector<Game::Dump>* dumps_;
    int entry_ = 0; // the step the run entered the room it is in
    std::unique_ptr<World> world_;
    const InputScript* script_ = nullptr;
    Outcome out_;
    int width_ = 0;
    bool had_hero_ = false;
    bool won_ = false;
    bool had_breakout_ = false; // the room holds a breakout game, won or not
    bool breakout_won_ = false;
};

// Plays the script from a new game in the room, up to `limit` steps.
Outcome replay(Game& game, const Room& room, const InputScript& script, int limit, bool draw) {
    Replay r(game, room, draw);
    r.run(script, limit);
    return r.outcome();
}

// `script` with every change `offset` steps later.
InputScript shifted(const InputScript& script, int offset) {
    std::vector<InputChange> changes = script.changes();
    for (InputChange& c : changes)
        c.step += offset;
    return InputScript(std::move(changes));
}

// An outcome through a pipe, as one line of text.
std::string outcome_text(const Outcome& o) {
    std::ostringstream s;
    s.precision(17);
    s << o.left << " " << o.dead << " " << o.to_room << " " << o.steps << " " << o.x << " " << o.y
      << " " << o.taken << " " << o.completed_ok << " " << o.rush << " " << o.boss_hp << " "
      << o.health << " ";
    for (bool g : o.goals_taken)
        s << (g ? '1' : '0');
    s << "\n";
    return s.str();
}

bool outcome_from_text(const std::string& text, Outcome& o) {
    std::istringstream s(text);
    std::string goals;
    if (!(s >> o.left >> o.dead >> o.to_room >> o.steps >> o.x >> o.y >> o.taken >>
          o.completed_ok >> o.rush >> o.boss_hp >> o.health))
        return false;
    s >> goals;
    for (char c : goals)
        o.goals_taken.push_back(c == '1');
    return true;
}

// Whether the outcome meets every goal, with what is missing. Steps are told from `entry`, the
// step the room was entered, as its script counts them. A front-end room and the map have no
// goals of their own: they must only be left.
bool judge(const Room& room, const Outcome& o, int entry, std::vector<std::string>& missing) {
    if (o.dead)
        missing.push_back(
            (room.breakout ? "the game was over at step " : "the hero died at step ") +
            std::to_string(o.steps - entry));
    if (!o.left)
        missing.push_back(room.breakout && o.to_room >= 0 ? "the screen was left without its win"
                                                          : "the room was not left");
    else if (room.front)
        return missing.empty();
    // In a boss rush a room leads on to the next of the rush (the lobby, the next fight, the
    // magician's room at the end); its own exits, cages and tokens are not asked for.
    else if (o.rush) {
        if (o.to_room == kGameoverRoom) missing.push_back("the game was over");
        return missing.empty();
    } else if (room.bonus_id >= 0 && !o.completed_ok)
        missing.push_back("the challenge was not won (magician[" + std::to_string(room.bonus_id) +
                          "] is not 2, or room " + std::to_string(o.to_room) +
                          " is not the magician's room)");
    else if (room.bonus_id < 0 && !room.exits.empty() && !o.completed_ok)
        missing.push_back("room " + std::to_string(o.to_room) +
                          " is not where an exit sign of the room leads"
                          " (with its level completed)");
    else if (room.exits.empty() && o.to_room >= 0 && o.to_room == kGameoverRoom)
        missing.push_back("the game was over");
    for (size_t i = 0; i < room.goals.size(); ++i)
        if (!o.goals_taken[i]) missing.push_back(room.goals[i].name() + " was not taken");
    return missing.empty();
}

std::string describe(const Room& room, const Outcome& o, int entry) {
    std::ostringstream s;
    s << room.file.name << ": ";
    if (o.rush) s << "(in a boss rush) ";
    if (o.left && o.to_room < 0)
        s << "reached the room's right edge";
    else if (o.left)
        s << "left for room " << o.to_room;
    else if (room.breakout && o.to_room >= 0)
        s << "went on to room " << o.to_room << " unwon";
    else
        s << "still in the room";
    s << " after " << o.steps - entry << " steps";
    if (!room.front)
        s << "; " << std::count(o.goals_taken.begin(), o.goals_taken.end(), true) << " of "
          << room.goals.size()
          << (room.bonus_id >= 0 ? " cages, tokens, gifts and bells taken"
                                 : " cages, tokens and gifts taken");
    return s.str();
}

// One part of a chain: a room and the script played from the step it was entered. The last
// segment of a world list may be a room alone, where the run ends once the game is in it.
struct Segment {
    Room room;
    InputScript script;
    std::string script_name; // as the list or the command line gives it
    StartGlobals globals;    // its `global` lines
    bool end = false;
    // Scripts played from the room's next entry after a death, one for each death the segment
    // allows: a world list's `retry SCRIPT` words, chain's --retry.
    std::vector<InputScript> retries;
    std::vector<std::string> retry_names;
    bool must_die = false; // chain --retry: the first script must end in a death
    // The segment starts where a world's list ended on the map: it is played once the game has
    // autosaved there, as the next list played alone starts from that slot. On an end segment:
    // the run ends once the game has autosaved.
    bool checkpoint = false;
};

// On the map, waits for its autosave, confirming each announcement that holds it (a medallion,
// a milestone) as the player does: the checkpoint where one world's list ends and the next one's
// starts, from that slot or, in a longer list, from here.
void wait_for_autosave(Replay& r) {
    constexpr int kEnter = 13;
    bool held = false;
    for (int i = 0; i < 4 * kAfterScript && r.room() == kMapRoom; ++i) {
        if (const oMapSaver* saver = first<oMapSaver>(); saver && saver->showsave > 0.5) return;
        const oMapController* map = first<oMapController>();
        const bool press = !held && map && map->showMilestone > 0.5;
        const int next = r.steps() + 1;
        std::vector<InputChange> changes;
        if (press || held)
            changes.push_back({next, press ? InputChange::Kind::KeyDown : InputChange::Kind::KeyUp,
                               0, kEnter, 0});
        held = press;
        r.run(InputScript(std::move(changes)), next);
    }
}

// The last step a script changes anything in, 0 for an empty one.
int last_step(const InputScript& script) {
    return script.changes().empty() ? 0 : script.changes().back().step;
}

// Plays the segments from `r`, which starts a new game in the first segment's room, each by
// its script counted from the step its room was entered (the globals carry over): each must
// meet its room's goals and lead on to the next segment's room. Prints a line per segment to
// `out`, and where one broke, a report of where and how. True when every segment was met.
bool play_chain(Game& game, Replay& r, const std::vector<Segment>& segments, FILE* out) {
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& seg = segments[i];
        if (i > 0) r.go_on_in(seg.room);
        if (seg.end && seg.checkpoint) wait_for_autosave(r);
        if (seg.end) return true; // the game is in the room: the segment before led here
        if (seg.checkpoint) {
            wait_for_autosave(r);
            r.go_on_in(seg.room);
        }
        int entry = r.steps();
        const InputScript* played = &seg.script;
        const std::string* played_name = &seg.script_name;
        r.run(shifted(seg.script, entry), entry + last_step(seg.script) + kAfterScript);
        Outcome o = r.outcome();
        std::vector<std::string> missing;
        if (seg.must_die && !o.dead)
            missing.push_back("the hero did not die, which the retry asks");
        // Each death the segment allows: the game enters the room again, and the next script
        // plays from that entry.
        for (size_t k = 0; missing.empty() && o.dead && k < seg.retries.size(); ++k) {
            if (!r.enter_again(kAfterScript)) {
                missing.push_back("the room was not entered again after the death at step " +
                                  std::to_string(o.steps - entry));
                break;
            }
            std::fprintf(out, "%s: died after %d steps, entered again after %d\n",
                         seg.room.file.name.c_str(), o.steps - entry, r.steps() - entry);
            entry = r.steps();
            played = &seg.retries[k];
            played_name = &seg.retry_names[k];
            r.run(shifted(*played, entry), entry + last_step(*played) + kAfterScript);
            o = r.outcome();
        }
        if (missing.empty()) judge(seg.room, o, entry, missing);
        if (missing.empty() && i + 1 < segments.size() && o.to_room != segments[i + 1].room.number)
            missing.push_back("room " + std::to_string(o.to_room) +
                              " is not the next room of the chain");
        std::fprintf(out, "%s\n", describe(seg.room, o, entry).c_str());
        if (missing.empty()) continue;
        std::fprintf(out, "broke in segment %zu of %zu: %s, script %s\n", i + 1, segments.size(),
                     seg.room.file.name.c_str(), played_name->c_str());
        std::fprintf(
            out, "  at step %d of the segment (its script ends at step %d; step %d of the run)\n",
            o.steps - entry, last_step(*played), o.steps);
        for (const std::string& m : missing)
            std::fprintf(out, "  %s\n", m.c_str());
        std::fprintf(out, "  health %g of %g, lives %g, tings %g\n", global.healthCurrent,
                     global.healthMax, global.lives, global.tings);
        const int now = r.room();
        if (i + 1 < segments.size() && now != segments[i + 1].room.number)
            std::fprintf(out, "  the game was in %s, not in %s\n", game.room_label(now).c_str(),
                         game.room_label(segments[i + 1].room.number).c_str());
        else
            std::fprintf(out, "  the game was in %s\n", game.room_label(now).c_str());
        return false;
    }
    return true;
}

// A replay standing at the step `room` is entered: a new game in it, or, after `prefix`, the
// game as those segments leave it (their lines and, where they broke, the report go to `out`).
// Null when the prefix broke or did not lead to the room.
std::unique_ptr<Replay> enter_room(Game& game, const std::vector<Segment>& prefix, const Room& room,
                                   bool draw, FILE* out) {
    if (prefix.empty()) return std::make_unique<Replay>(game, room, draw);
    auto r = std::make_unique<Replay>(game, prefix[0].room, draw);
    std::vector<Segment> run = prefix;
    Segment end;
    end.room = room;
    end.end = true;
    run.push_back(std::move(end));
    if (!play_chain(game, *r, run, out)) return nullptr;
    r->go_on_in(room); // the replay goes on with the caller's room, not the copy in `run`
    return r;
}

// A script a world list names from its folder; false with `error` naming the list's line.
bool load_list_script(const fs::path& folder, const std::string& name, const std::string& where,
                      StartGlobals& globals, InputScript& script, std::string& error) {
    std::vector<std::string> errors;
    script = load_walkthrough_script((folder / name).string(), globals, errors);
    if (errors.empty()) return true;
    error = where + "the script " + name + " cannot be played:\n";
    for (const std::string& e : errors)
        error += "  " + e + "\n";
    return false;
}

bool parse_seed(const char* s, uint64_t& out) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(s, &end, 10);
    if (!*s || *s == '-' || *end || errno == ERANGE) return false;
    out = v;
    return true;
}

// Reads a world list: one segment a line, `ROOM SCRIPT`, the script named from the list's
// folder, perhaps followed by `retry SCRIPT` words or lines, one for each death the segment
// allows (the room entered again, that script plays from the new entry), and by `seed N SCRIPT`
// lines, each the script played in place of the segment's own under seed N; `#` starts a comment.
// The last line may be a room alone, where the run ends. A line `include LIST` plays another list's
// segments there (a room alone at its end is dropped when segments follow it: the next one plays in
// the room the included list led into); a line `save FILE` before any segment names the save slot
// file the list starts from when it is played first (the checkpoint that the list before it
// leaves), unless --save names one, and a line `achievements FILE` there the achievements file
// it starts with. False with `error` naming the line on a fault.
// `checkpoint_next` is set where an included list's end was dropped: the next segment, in this
// list or in the next one it includes, starts at that checkpoint.
bool read_list_lines(Game& game, const std::string& path, std::vector<Segment>& segments,
                     std::string& error, int depth, bool& checkpoint_next) {
    std::string text;
    if (!fs::is_regular_file(path) || !read_whole_file(path, text)) {
        error = "walkthrough: cannot read the world list " + path + "\n";
        return false;
    }
    const fs::path folder = fs::absolute(path).parent_path();
    const size_t first = segments.size();
    bool included_end = false; // the last segment is the end of an included list
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string where = path + ":" + std::to_string(number) + ": ";
        std::istringstream fields(line.substr(0, line.find('#')));
        std::vector<std::string> words;
        for (std::string w; fields >> w;)
            words.push_back(w);
        if (words.empty()) continue;
        if (!segments.empty() && segments.back().end) {
            if (!included_end) {
                error = where + "a segment after the room where the run ends\n";
                return false;
            }
            segments.pop_back();
            checkpoint_next = true;
        }
        included_end = false;
        if (words[0] == "retry") {
            // A line of its own allows one more death in the segment above.
            if (words.size() != 2 || segments.size() == first || segments.back().end) {
                error =
                    where + "a retry line follows a segment and names one script: retry SCRIPT\n";
                return false;
            }
            StartGlobals ignored; // a retry goes on from the game as it is
            InputScript script;
            if (!load_list_script(folder, words[1], where, ignored, script, error)) return false;
            segments.back().retry_names.push_back(words[1]);
            segments.back().retries.push_back(std::move(script));
            continue;
        }
        if (words[0] == "seed") {
            // A line of its own names the script the segment above plays under that seed in
            // place of its own: a fight whose attacks fall where the run's dice put them.
            uint64_t seed = 0;
            if (words.size() != 3 || !parse_seed(words[1].c_str(), seed) ||
                segments.size() == first || segments.back().end) {
                error = where + "a seed line follows a segment and names a seed and the script "
                                "played under it: seed N SCRIPT\n";
                return false;
            }
            StartGlobals globals;
            InputScript script;
            if (!load_list_script(folder, words[2], where, globals, script, error)) return false;
            if (seed == game.seed) {
                Segment& seg = segments.back();
                seg.script_name = words[2];
                seg.script = std::move(script);
                seg.globals = std::move(globals);
            }
            continue;
        }
        if (words[0] == "save" || words[0] == "achievements" || words[0] == "include") {
            if (words.size() != 2) {
                error = where + "a " + words[0] + " line names one file: " + words[0] + " FILE\n";
                return false;
            }
            const std::string file = (folder / words[1]).string();
            if (words[0] != "include") {
                if (segments.size() != first) {
                    error = where + "a " + words[0] + " line comes before the list's segments\n";
                    return false;
                }
                std::string& start = words[0] == "save" ? game.list_save : game.achievements;
                if (segments.empty() && start.empty()) start = fs::absolute(file).string();
                continue;
            }
            if (depth > 8) {
                error = where + "lists include each other too deeply\n";
                return false;
            }
            if (!read_list_lines(game, file, segments, error, depth + 1, checkpoint_next))
                return false;
            included_end = segments.back().end;
            continue;
        }
        if (words.size() > 2 && (words.size() % 2 != 0 || words[2] != "retry")) {
            error = where + "a segment is a room and its script: ROOM SCRIPT [retry SCRIPT ...]\n";
            return false;
        }
        Segment seg;
        // A room file is named from the list's folder, as the scripts are.
        const fs::path beside = folder / words[0];
        std::string room_error;
        if (!resolve_room(game, fs::is_regular_file(beside) ? beside.string() : words[0], seg.room,
                          room_error)) {
            error = where + room_error;
            return false;
        }
        seg.end = words.size() == 1;
        seg.checkpoint = checkpoint_next || (seg.end && seg.room.number == kMapRoom);
        checkpoint_next = false;
        for (size_t w = 1; w < words.size(); w += 2) {
            if (w > 1 && words[w - 1] != "retry") {
                error =
                    where + "a segment is a room and its script: ROOM SCRIPT [retry SCRIPT ...]\n";
                return false;
            }
            StartGlobals ignored; // a retry goes on from the game as it is
            InputScript script;
            if (!load_list_script(folder, words[w], where, w == 1 ? seg.globals : ignored, script,
                                  error))
                return false;
            if (w == 1) {
                seg.script_name = words[w];
                seg.script = std::move(script);
            } else {
                seg.retry_names.push_back(words[w]);
                seg.retries.push_back(std::move(script));
            }
        }
        segments.push_back(std::move(seg));
    }
    if (segments.size() == first || segments[first].end) {
        error = path + ": the list holds no segment to play\n";
        return false;
    }
    return true;
}

bool read_world_list(Game& game, const std::string& path, std::vector<Segment>& segments,
                     std::string& error) {
    bool checkpoint_next = false;
    return read_list_lines(game, path, segments, error, 0, checkpoint_next);
}

// Moves of the search, each a few steps of held keys. Walking, the hero walks or runs, jumps and
// throws; in a ride room the rider flies instead, in the eight directions or holding still, each
// with the fist held all along (he shoots as often as he can) or not.
struct Move {
    int dir = 0;        // -1 left, 1 right
    bool run = false;   // the run key held
    int jump = 0;       // the jump key held for this many steps from the start (0: none)
    bool hover = false; // the jump key pressed again after the jump, and held: hovering
    bool fist = false;  // walking: the fist key held for a moment and let go, a throw; flying: held
    int steps = 0;
    int vert = 0;  // flying: -1 up, 1 down
    int delay = 0; // the jump key is first pressed this many steps into the move
};

bool flying = false; // the searched room's hero is the rider
bool bonus = false;  // the searched room is a bonus room, whose results a key press leaves
int fight_chunk = 0; // search --fight: the steps of every move (0: not a fight)

const std::vector<Move>& moves() {
    static const std::vector<Move> walking = [] {
        std::vector<Move> m;
        for (int dir : {1, -1}) {
            for (int n : {8, 24, 48})
                m.push_back({dir, false, 0, false, false, n});
            for (int n : {24, 48})
                m.push_back({dir, true, 0, false, false, n});
            for (int hold : {6, 14, 24}) {
                m.push_back({dir, false, hold, false, false, 40});
                m.push_back({dir, true, hold, false, false, 40});
            }
            m.push_back({dir, true, 20, true, false, 70});
        }
        m.push_back({0, false, 24, false, false, 40});
        m.push_back({0, false, 0, false, false, 20});
        m.push_back({0, false, 0, false, true, 30});
        return m;
    }();
    // In a bonus room, also a wait and a key press: the results may be left 30 steps after a win.
    static const std::vector<Move> walking_bonus = [] {
        std::vector<Move> m = walking;
        m.push_back({0, false, 6, false, false, 50, 0, 40});
        return m;
    }();
    static const std::vector<Move> flight = [] {
        std::vector<Move> m;
        for (int vert : {-1, 0, 1})
            for (int dir : {1, 0, -1})
                for (bool fist : {true, false})
                    for (int n : {8, 24})
                        m.push_back({dir, false, 0, false, fist, n, vert});
        return m;
    }();
    // In a fight every move lasts the same steps, so that the sequences of one depth stand at
    // the same moment of the fight: standing, walking or running either way, each with a jump
    // held 6, 14 or 24 steps or none, with a throw at its start or not, and the down key held
    // (through a ledge).
    static const std::vector<Move> fighting = [] {
        std::vector<Move> m;
        for (int dir : {0, 1, -1})
            for (bool run : {false, true}) {
                if (run && dir == 0) continue;
                for (int hold : {0, 6, 14, 24})
                    for (bool fist : {false, true})
                        m.push_back({dir, run, hold, false, fist, fight_chunk});
            }
        m.push_back({0, false, 0, false, false, fight_chunk, 1});
        return m;
    }();
    return fight_chunk > 0 ? fighting : flying ? flight : bonus ? walking_bonus : walking;
}

// A key as an input script names it: letters and arrows by name, others by code.
std::string key_name(int code) {
    static const char* const arrows[] = {"left", "up", "right", "down"};
    if (code >= 'A' && code <= 'Z') return std::string(1, static_cast<char>(code - 'A' + 'a'));
    if (code >= 37 && code <= 40) return arrows[code - 37];
    return std::to_string(code);
}

// The input script of a sequence of moves: each step's held keys, written as their changes, the
// first move starting `lead` steps after the script's start.
std::string script_text(const std::vector<int>& sequence, int& last_step, int lead = 0) {
    const int keys[] = {static_cast<int>(global.key_left),   static_cast<int>(global.key_right),
                        static_cast<int>(global.key_action), static_cast<int>(global.key_jump),
                        static_cast<int>(global.key_fist),   static_cast<int>(global.key_up),
                        static_cast<int>(global.key_down)};
    enum { kLeft, kRight, kRun, kJump, kFist, kUp, kDown, kKeys };
    std::vector<std::array<bool, kKeys>> held;
    for (int index : sequence) {
        const Move& m = moves()[static_cast<size_t>(index)];
        for (int i = 0; i < m.steps; ++i) {
            std::array<bool, kKeys> k{};
            k[kLeft] = m.dir < 0;
            k[kRight] = m.dir > 0;
            k[kRun] = m.run;
            k[kJump] = (i >= m.delay && i < m.delay + m.jump) ||
                       (m.hover && i >= m.jump + 2 && i < m.steps - 1);
            k[kFist] = m.fist && (flying || i < 10);
            k[kUp] = m.vert < 0;
            k[kDown] = m.vert > 0;
            held.push_back(k);
        }
    }
    std::ostringstream s;
    std::array<bool, kKeys> before{};
    for (size_t step = 0; step <= held.size(); ++step) {
        const std::array<bool, kKeys> now =
            step < held.size() ? held[step] : std::array<bool, kKeys>{};
        for (int k = 0; k < kKeys; ++k)
            if (now[static_cast<size_t>(k)] != before[static_cast<size_t>(k)])
                s << step + 1 + static_cast<size_t>(lead)
                  << (now[static_cast<size_t>(k)] ? " down " : " up ") << key_name(keys[k]) << "\n";
        before = now;
    }
    last_step = static_cast<int>(held.size()) + 1 + lead;
    return s.str();
}

struct Candidate {
    std::vector<int> sequence;
    Outcome outcome;
    double score = 0;
    int rank = 0; // in a fight, the move's place in its parent's shuffled moves: ties go by it
};

// Closer to done is higher: goals taken first, then the distance to the next goal.
double score(const Room& room, const Outcome& o, int width) {
    const double per_goal = 1e6;
    if (o.taken < room.goals.size()) {
        const Goal& g = room.goals[o.taken];
        return o.taken * per_goal - std::hypot(g.x - o.x, g.y - o.y);
    }
    double distance = width - o.x;
    if (!room.exits.empty()) {
        distance = 1e9;
        for (const Exit& e : room.exits)
            distance = std::min(distance, std::hypot(e.x - o.x, e.y - o.y));
    }
    return room.goals.size() * per_goal - distance + (o.left ? per_goal : 0);
}

// In a fight: the hero's health first, then the boss's lost health (a bar not yet made counts as
// full), so that a hit on the boss is taken only where it costs none; once the boss is beaten,
// the way out as a walk scores it.
double fight_score(const Room& room, const Outcome& o, int width) {
    const double hp = o.boss_hp < 0 ? 1e3 : o.boss_hp;
    return o.health * 1e12 - hp * 1e9 + (o.boss_hp == 0 ? score(room, o, width) : 0);
}

// A forked copy of this process at work, and the pipe that brings its text.
struct Copy {
    pid_t pid = -1;
    int fd = -1;
};

// Starts `work` in a forked copy of this process, so that the state it plays on stays as it
// was here; the copy hands back the text it gives through finish_copy.
template <class Work> Copy start_copy(Work work) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        close(fds[0]);
        const std::string out = work();
        size_t done = 0;
        for (ssize_t n;
             done < out.size() && (n = write(fds[1], out.data() + done, out.size() - done)) > 0;)
            done += static_cast<size_t>(n);
        _exit(done == out.size() ? 0 : 1);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

// The text of a copy once it has ended; false when it could not be started or failed.
bool finish_copy(const Copy& copy, std::string& text) {
    if (copy.pid < 0) return false;
    char buffer[4096];
    for (ssize_t n; (n = read(copy.fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(copy.fd);
    int status = 0;
    waitpid(copy.pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Plays on from the state with `script` until step `until` in a copy of the process, which
// hands back the outcome as a line of text, or "-" when the copy failed.
std::string try_move(Replay& state, const InputScript& script, int until) {
    std::string text;
    const bool ok = finish_copy(start_copy([&] {
                                    state.run(script, until);
                                    if (state.won())
                                        state.run(script, until + kAfterScript); // the walk off
                                    return outcome_text(state.outcome());
                                }),
                                text);
    return ok ? text : "-\n";
}

// Starts trying every move after the candidate's sequence, played from `base` (the room as it
// was entered, at step `entry`): the candidate's state is reached once in a copy of the process,
// and each move is tried from it in a copy of that.
Copy start_moves(Replay& base, int entry, const std::vector<int>& sequence) {
    return start_copy([&] {
        int last = 0;
        std::vector<std::string> errors;
        const InputScript prefix =
            shifted(InputScript::parse(script_text(sequence, last), "search", errors), entry);
        base.run(prefix, entry + last - 1); // the step after the last move belongs to the next one
        std::string lines;
        for (size_t m = 0; m < moves().size(); ++m) {
            std::vector<int> child = sequence;
            child.push_back(static_cast<int>(m));
            const InputScript script =
                shifted(InputScript::parse(script_text(child, last), "search", errors), entry);
            lines += try_move(base, script, entry + last);
        }
        return lines;
    });
}

// The outcome of every move that start_moves tried; none for a move whose copy failed.
std::vector<std::optional<Outcome>> finish_moves(const Copy& copy) {
    std::string text;
    const bool ok = finish_copy(copy, text);
    std::vector<std::optional<Outcome>> outcomes(moves().size());
    std::istringstream lines(ok ? text : "");
    std::string line;
    for (size_t m = 0; m < outcomes.size() && std::getline(lines, line); ++m)
        if (Outcome o; outcome_from_text(line, o)) outcomes[m] = o;
    return outcomes;
}

// A script played before the search's moves (--lead).
struct Lead {
    std::string name;
    InputScript script;
};

// Plays the lead scripts in turn from the room's entry at step `entry`. After one that ends in a
// death the game enters the room again, and the next lead, or the search, counts from that
// entry (`again` tells that the search starts at one); the search goes on from the last step of
// a last one that does not die, with its lines in `text` and its steps in `lead`. Every lead but
// the last must end in a death. False, with `error`, where that does not hold.
bool play_leads(Replay& r, const std::vector<Lead>& leads, int& entry, int& lead, std::string& text,
                bool& again, std::string& error) {
    lead = 0;
    text.clear();
    again = false;
    for (size_t i = 0; i < leads.size(); ++i) {
        const InputScript script = shifted(leads[i].script, entry);
        const int end = entry + last_step(leads[i].script);
        r.run(script, end);
        if (!r.outcome().dead && i + 1 < leads.size()) r.run(script, end + kAfterScript);
        if (!r.outcome().dead) {
            if (i + 1 < leads.size() || r.outcome().left) {
                error = "the lead script " + leads[i].name +
                        (r.outcome().left ? " leaves the room" : " does not end in a death");
                return false;
            }
            lead = end - entry;
            text = leads[i].script.text();
            return true;
        }
        if (!r.enter_again(kAfterScript)) {
            error = "the room was not entered again after the death in " + leads[i].name;
            return false;
        }
        entry = r.steps();
        again = true;
    }
    return true;
}

// The moves that every sequence of the beam begins with.
size_t shared_moves(const std::vector<Candidate>& beam) {
    size_t n = beam[0].sequence.size();
    for (const Candidate& c : beam) {
        size_t i = 0;
        while (i < n && i < c.sequence.size() && c.sequence[i] == beam[0].sequence[i])
            ++i;
        n = i;
    }
    return n;
}

int search(Game& game, const std::vector<Segment>& after, const Room& room,
           const std::vector<Lead>& leads, int beam, int depth, int jobs,
           const std::string& out_path) {
    // The game's own log lines of thousands of replays are left out; the search reports its
    // progress on what was stderr.
    std::fflush(stderr);
    FILE* progress = fdopen(dup(2), "w");
    FILE* quiet = std::fopen("/dev/null", "w");
    if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
        dup2(null, 2);
        close(null);
    }
    // The room as the run before it enters it (or a new game in it), reached once, and the lead
    // scripts played in it.
    const std::unique_ptr<Replay> base = enter_room(game, after, room, false, progress);
    if (!base) {
        std::fprintf(progress, "walkthrough: the run before %s did not lead into it\n",
                     room.file.name.c_str());
        return 1;
    }
    int entry = base->steps();
    int lead = 0;
    bool again = false;
    std::string lead_text, error;
    if (!play_leads(*base, leads, entry, lead, lead_text, again, error)) {
        std::fprintf(progress, "walkthrough: %s\n", error.c_str());
        return 1;
    }
    // A bonus room's hero stands frozen through the countdown, where every move would end in
    // one place: the moves start at his release.
    if (bonus) lead = base->wait_for_release() - entry;
    const bool fight = fight_chunk > 0;
    std::mt19937 shuffle(1); // a fight's ties, in an order that is the same every search
    std::vector<Candidate> frontier{Candidate{}};
    // The places reached: goals taken and the hero's place, 8 pixels apart; in a fight the
    // boss's and the hero's health and the step too.
    std::set<std::array<int, 5>> seen;
    size_t played = 0; // the moves that the base has played on from the entry
    // A fight's beaten boss: the talk after him (which may come only once he has crossed the
    // room) is read with this many presses of the space key, one every kTalkEvery steps, on
    // the best sequence that has beaten him at each depth, up to kTails of them.
    constexpr int kTails = 64, kTalkPresses = 120, kTalkEvery = 16;
    int tails = 0, tail_depth = -1; // the talks tried, and the depth of the last (one a depth)
    // The talk's presses from step `from` of a script; `from` becomes the step after them.
    const auto talk_presses = [](int& from) {
        const std::string key = "space"; // a menu's accept key, which reads a talk on
        std::string lines;
        for (int i = 0; i < kTalkPresses; ++i, from += kTalkEvery)
            lines += std::to_string(from) + " down " + key + "\n" + std::to_string(from + 1) +
                     " up " + key + "\n";
        return lines;
    };
    for (int d = 0; d < depth; ++d) {
        // The moves every sequence of the beam begins with are played once in the base, so that
        // the copies play on from there and not from the entry.
        const size_t common = shared_moves(frontier);
        if (common > played) {
            int last = 0;
            std::vector<std::string> errors;
            const std::vector<int> shared(frontier[0].sequence.begin(),
                                          frontier[0].sequence.begin() + static_cast<long>(common));
            base->run(shifted(InputScript::parse(script_text(shared, last), "search", errors),
                              entry + lead),
                      entry + lead + last - 1); // as a copy plays it (start_moves)
            played = common;
        }
        // The candidates' moves are tried `jobs` at a time, each candidate in a copy of its own.
        std::vector<std::vector<std::optional<Outcome>>> tried;
        for (size_t first = 0; first < frontier.size(); first += static_cast<size_t>(jobs)) {
            std::vector<Copy> copies;
            for (size_t i = first; i < std::min(frontier.size(), first + static_cast<size_t>(jobs));
                 ++i)
                copies.push_back(start_moves(*base, entry + lead, frontier[i].sequence));
            for (const Copy& copy : copies)
                tried.push_back(finish_moves(copy));
        }
        std::vector<Candidate> next;
        for (size_t c = 0; c < frontier.size(); ++c) {
            std::vector<int> ranks(moves().size());
            for (size_t m = 0; m < ranks.size(); ++m)
                ranks[m] = static_cast<int>(m);
            if (fight) std::shuffle(ranks.begin(), ranks.end(), shuffle);
            for (size_t m = 0; m < moves().size(); ++m) {
                const std::optional<Outcome>& o = tried[c][m];
                if (!o || o->dead) continue;
                Candidate child{frontier[c].sequence, *o, 0, fight ? ranks[m] : 0};
                child.sequence.push_back(static_cast<int>(m));
                std::vector<std::string> missing;
                const bool won = judge(room, child.outcome, entry, missing);
                // A beaten boss may leave a talk to read before the way out: the sequence that
                // beat him is tried once with the space key pressed through the talk after it.
                const bool beaten =
                    fight && child.outcome.boss_hp == 0 && tails < kTails && tail_depth < d;
                bool verify = won;
                int last = 0;
                std::string text;
                if (won || beaten) text = lead_text + script_text(child.sequence, last, lead);
                if (beaten && !won) {
                    // First played on from the base in a copy, without drawing: the whole run's
                    // replay below is only for a talk that leads out.
                    ++tails;
                    tail_depth = d;
                    int quick_last = 0;
                    std::string quick_text = script_text(child.sequence, quick_last);
                    quick_text += talk_presses(quick_last);
                    std::string out;
                    verify =
                        finish_copy(
                            start_copy([&] {
                                std::vector<std::string> errors, unmet;
                                base->run(shifted(InputScript::parse(quick_text, "search", errors),
                                                  entry + lead),
                                          entry + lead + quick_last + kAfterScript);
                                return std::string(
                                    judge(room, base->outcome(), entry, unmet) ? "out" : "");
                            }),
                            out) &&
                        out == "out";
                    std::fprintf(progress,
                                 "move %d: the boss beaten, the talk after him read: %s\n", d + 1,
                                 verify ? "the way out taken" : "no way out");
                    if (verify) text += talk_presses(last);
                }
                if (verify) {
                    // The script found must also hold in a replay that draws every frame, played
                    // in a copy of the process, so that the base the search goes on from is kept.
                    std::string told;
                    const bool held =
                        finish_copy(
                            start_copy([&] {
                                std::vector<std::string> errors;
                                const InputScript script =
                                    InputScript::parse(text, "search", errors);
                                const std::unique_ptr<Replay> check =
                                    enter_room(game, after, room, true, quiet);
                                int check_entry = check ? check->steps() : 0, check_lead = 0;
                                bool check_again = false;
                                std::string check_text, check_error;
                                if (!check || !play_leads(*check, leads, check_entry, check_lead,
                                                          check_text, check_again, check_error))
                                    return std::string();
                                check->run(shifted(script, check_entry),
                                           check_entry + last + kAfterScript);
                                std::vector<std::string> unmet;
                                if (!judge(room, check->outcome(), check_entry, unmet))
                                    return std::string();
                                return describe(room, check->outcome(), check_entry);
                            }),
                            told) &&
                        !told.empty();
                    if (held) {
                        const std::string from =
                            after.empty() ? "" : " as the run before it enters it";
                        const std::string retry = again ? ", entered again after a death," : ",";
                        if (!write_whole_file(
                                out_path, "# A walkthrough of " + room.file.name + from + retry +
                                              " found by tools/walkthrough search.\n" + text)) {
                            std::fprintf(progress, "walkthrough: cannot write %s\n",
                                         out_path.c_str());
                            return 1;
                        }
                        std::printf("%s\n", told.c_str());
                        return 0;
                    }
                    if (won) continue;
                }
                child.score = fight ? fight_score(room, child.outcome, base->width())
                                    : score(room, child.outcome, base->width());
                const std::array<int, 5> place = {
                    fight ? static_cast<int>(child.outcome.boss_hp)
                          : static_cast<int>(child.outcome.taken),
                    fight ? static_cast<int>(child.outcome.health) : 0,
                    static_cast<int>(child.outcome.x) / 8, static_cast<int>(child.outcome.y) / 8,
                    fight ? child.outcome.steps : 0};
                if (seen.insert(place).second) next.push_back(std::move(child));
            }
        }
        if (next.empty()) break;
        // Ties go in turn over the parents (each one's moves in its shuffled order in a fight),
        // so that the beam does not narrow to one sequence's children.
        std::stable_sort(next.begin(), next.end(), [](const Candidate& a, const Candidate& b) {
            return a.score != b.score ? a.score > b.score : a.rank < b.rank;
        });
        if (next.size() > static_cast<size_t>(beam)) next.resize(static_cast<size_t>(beam));
        frontier = std::move(next);
        const Outcome& best = frontier[0].outcome;
        if (fight)
            std::fprintf(
                progress,
                "move %d: step %d, the boss's hp %g, the hero's health %g, at %.0f, %.0f\n", d + 1,
                best.steps - entry, best.boss_hp, best.health, best.x, best.y);
        else
            std::fprintf(progress, "move %d: best at %.0f, %.0f with %zu of %zu goals\n", d + 1,
                         best.x, best.y, best.taken, room.goals.size());
        std::fflush(progress);
    }
    std::fprintf(progress, "walkthrough: no way through %s found\n", room.file.name.c_str());
    return 1;
}

// Plays a breakout screen from a new game (or the save) and writes the keys it held to `out_path`:
// each step the paddle is steered to where the ball will come down, placed so that the ball
// leaves it towards the lowest brick still to break (the paddle sends the ball off at 90 degrees
// less the ball's distance right of its centre), and jump is pressed whenever the paddle holds the
// ball. The ball's way down is foreseen off the walls only; a brick on the way changes it, and the
// next step foresees it again. Exits 0 when the screen was won and its way on reached.
int play_breakout(Game& game, const std::vector<Segment>& after, const Room& room,
                  const std::string& out_path) {
    constexpr double kTop = 8, kLeftWall = 8, kRightWall = 312; // the ball's walls
    constexpr double kPaddleLeft = 16, kPaddleRight = 304;      // the paddle's reach
    constexpr double kMeet = 16;     // the ball meets the paddle this far above its origin
    constexpr double kAim = 22;      // the widest offset aimed for, within the paddle's body
    constexpr int kPatience = 300;   // steps without a brick broken before the aim moves on
    constexpr double kBraking = 1.2; // the paddle's slowing per step against the keys
    constexpr int kLimit = 36000;    // ten minutes of play
    const std::unique_ptr<Replay> entered = enter_room(game, after, room, false, stdout);
    if (!entered) {
        std::fprintf(stderr, "walkthrough: the run before %s did not lead into it\n",
                     room.file.name.c_str());
        return 1;
    }
    Replay& r = *entered;
    const int entry = r.steps();
    const int keys[] = {static_cast<int>(global.key_left), static_cast<int>(global.key_right),
                        static_cast<int>(global.key_jump)};
    bool held[3] = {false, false, false};
    std::ostringstream text;
    bool won = false;
    int stale = 0; // steps since the last brick broke
    double last_left = -1;
    while (r.steps() < entry + kLimit) {
        const int next = r.steps() + 1;
        bool want[3] = {false, false, false};
        const oBreakout_ball* ball = first<oBreakout_ball>();
        const oBreakout_ufo* paddle = first<oBreakout_ufo>();
        const oBreakout* game_state = first<oBreakout>();
        if (game_state && game_state->win > 0.5) won = true;
        if (game_state && !real_eq(game_state->left + game_state->switches, last_left)) {
            last_left = game_state->left + game_state->switches;
            stale = 0;
        } else {
            ++stale;
        }
        if (ball && paddle && game_state && !won) {
            if (paddle->start > 0.5 || game_state->start > 0.5) {
                want[2] = !held[2]; // a fresh press each time
            } else {
                // Where the ball comes down to the paddle's height, off the walls.
                const double meet = paddle->y - kMeet;
                double bx = ball->x, by = ball->y;
                double hs = lengthdir_x(ball->speed, ball->direction),
                       vs = lengthdir_y(ball->speed, ball->direction);
                for (int i = 0; i < 2000 && !(vs > 0 && by >= meet); ++i) {
                    bx += hs;
                    by += vs;
                    if (by < kTop) by = kTop, vs = -vs;
                    if (bx < kLeftWall) bx = kLeftWall, hs = -hs;
                    if (bx > kRightWall) bx = kRightWall, hs = -hs;
                }
                // The bricks that count (worn, breaking, or a switch still to hit), the lowest
                // first. While none breaks for a while, the aim moves on to the next of them in
                // turn.
                std::vector<const oBreakout_brick*> targets;
                for (const oBreakout_brick* b : with<oBreakout_brick>()) {
                    const int frame = static_cast<int>(b->image_index);
                    if (frame <= 2 || frame == 8) targets.push_back(b);
                }
                std::stable_sort(targets.begin(), targets.end(),
                                 [bx](const oBreakout_brick* a, const oBreakout_brick* b) {
                                     return a->y != b->y
                                                ? a->y > b->y
                                                : std::fabs(a->x - bx) < std::fabs(b->x - bx);
                                 });
                const oBreakout_brick* target =
                    targets.empty()
                        ? nullptr
                        : targets[static_cast<size_t>(stale / kPatience) % targets.size()];
                // A straight shot may be barred (a solid brick before the target): while none
                // breaks, the aim also swings from side to side.
                const double swing = static_cast<double>((stale / kPatience) % 5) * 8 - 16;
                double offset = stale >= kPatience ? swing : 0;
                if (target) offset += 90 - point_direction(bx, meet, target->x, target->y);
                offset = std::clamp(offset, -kAim, kAim);
                const double goal = std::clamp(bx - offset, kPaddleLeft, kPaddleRight);
                const double v = paddle->xspeed;
                const double ahead = goal - paddle->x - v * std::fabs(v) / (2 * kBraking);
                want[0] = ahead < -1;
                want[1] = ahead > 1;
            }
        }
        std::vector<InputChange> changes;
        for (int k = 0; k < 3; ++k) {
            if (want[k] == held[k]) continue;
            changes.push_back({next,
                               want[k] ? InputChange::Kind::KeyDown : InputChange::Kind::KeyUp, 0,
                               keys[k], 0});
            text << next - entry << (want[k] ? " down " : " up ") << key_name(keys[k]) << "\n";
            held[k] = want[k];
        }
        r.run(InputScript(std::move(changes)), next);
        const Outcome o = r.outcome();
        if (o.left || o.dead || r.room() != room.number) break;
    }
    const Outcome o = r.outcome();
    std::vector<std::string> missing;
    const bool ok = judge(room, o, entry, missing);
    std::printf("%s\n", describe(room, o, entry).c_str());
    for (const std::string& m : missing)
        std::printf("  %s\n", m.c_str());
    if (!ok) return 1;
    const std::string from = after.empty() ? "" : " as the run before it enters it";
    if (!write_whole_file(out_path, "# A walkthrough of " + room.file.name + from +
                                        ", played by tools/walkthrough breakout.\n" + text.str())) {
        std::fprintf(stderr, "walkthrough: cannot write %s\n", out_path.c_str());
        return 1;
    }
    return 0;
}

// Keeps the segments of a world list that come before `room`'s first segment (all of them when
// it has none: they must then lead into the room). False when that leaves nothing to play.
bool cut_before(std::vector<Segment>& list, const Room& room, const std::string& path,
                std::string& error) {
    list.erase(std::find_if(list.begin(), list.end(),
                            [&](const Segment& s) { return s.room.number == room.number; }),
               list.end());
    if (list.empty())
        error = "walkthrough: " + path + " begins in " + room.file.name +
                ": nothing is played before it\n";
    return !list.empty();
}

// Whether the save is a slot file that the game loads (the title menu's summary reads it so,
// without loading it): copied as the first slot of the player's folder and summarised.
bool save_loads(const Game& game) {
    std::error_code e;
    if (!fs::is_regular_file(game.save, e) ||
        !fs::copy_file(game.save, fs::path(game.save_dir) / slot_file(0),
                       fs::copy_options::overwrite_existing, e))
        return false;
    set_working_directory(game.save_dir);
    std::array<std::string, kSaveSlots> lines;
    std::array<double, kSaveSlots> used{};
    get_savedetails(lines, used);
    return used[0] == 1 && lines[0] != kDamagedSlot;
}

// Gives the first segment of `room` the retry script (chain --retry). False, with a message,
// when the room is not one or the chain does not play it, or the script cannot be read.
bool add_retry(Game& game, const std::string& room, const std::string& path,
               std::vector<Segment>& segments) {
    Room r;
    std::string error;
    if (!resolve_room(game, room, r, error)) {
        std::fputs(error.c_str(), stderr);
        return false;
    }
    auto seg = std::find_if(segments.begin(), segments.end(),
                            [&](const Segment& s) { return s.room.number == r.number; });
    if (seg == segments.end()) {
        std::fprintf(stderr, "walkthrough: --retry names %s, which the chain does not play\n",
                     room.c_str());
        return false;
    }
    std::vector<std::string> errors;
    StartGlobals ignored; // a retry goes on from the game as it is
    seg->retries = {load_walkthrough_script(path, ignored, errors)};
    seg->retry_names = {path};
    seg->must_die = true;
    for (const std::string& e : errors)
        std::fprintf(stderr, "%s\n", e.c_str());
    return errors.empty();
}

// Writes the player's save slot as the run leaves it to `path`: the checkpoint a later list
// starts from (a run that ended on the map has waited there for its autosave).
bool keep_slot(const std::string& path) {
    std::error_code e;
    const std::string slot =
        resolve_path(slot_file(clamped_whole_number<int>(global.currentsaveslot)));
    wait_for_file_write(slot);
    if (!fs::is_regular_file(slot, e) ||
        !fs::copy_file(slot, path, fs::copy_options::overwrite_existing, e)) {
        std::printf("the run left no save slot to write to %s\n", path.c_str());
        return false;
    }
    return true;
}

// Writes the achievements file as the run leaves it to `path`, beside the checkpoint slot.
bool keep_achievements(const std::string& path) {
    std::error_code e;
    const std::string file = resolve_path(kAchievementsFile);
    wait_for_file_write(file);
    if (!fs::is_regular_file(file, e) ||
        !fs::copy_file(file, path, fs::copy_options::overwrite_existing, e)) {
        std::printf("the run left no achievements file to write to %s\n", path.c_str());
        return false;
    }
    return true;
}

// A list that ends with a slot written: the slot's line as the title menu shows it (name,
// percentage and mode), its points and the counted keys that add none, and the achievements
// the run has earned, with the numbers of the others.
void print_completion() {
    const int slot = clamped_whole_number<int>(global.currentsaveslot);
    const std::string file = slot_file(slot);
    wait_for_file_write(resolve_path(file));
    std::array<std::string, kSaveSlots> details;
    details.fill("-  EMPTY");
    std::array<double, kSaveSlots> used{};
    get_savedetails(details, used);
    if (slot < 0 || slot >= kSaveSlots || !(used[static_cast<size_t>(slot)] > 0.5)) return;
    const int map = ds_map_create();
    read_map_file(file, map);
    double points = 0;
    std::string none;
    for (const SlotKey& k : slot_keys(global)) { // only the names and the points are used
        if (k.points == SlotPoints::none) continue;
        const Value v = ds_map_find_value_und(map, k.key);
        const double x = !v.is_real()                     ? 0
                         : k.points == SlotPoints::at_two ? (real_eq(v.real(), 2) ? 1 : 0)
                                                          : v.real();
        points += x;
        if (!(x > 0)) none += " " + k.key;
    }
    ds_map_destroy(map);
    int earned = 0;
    std::string others;
    for (size_t n = 0; n < global.achievement.size(); ++n) {
        if (real_eq(global.achievement[n], 2))
            ++earned;
        else
            others += " " + std::to_string(n);
    }
    std::printf("slot: %s, %g points; none from:%s\n", details[static_cast<size_t>(slot)].c_str(),
                points, none.empty() ? " -" : none.c_str());
    std::printf("achievements: %d of %zu earned; not earned:%s\n", earned,
                global.achievement.size(), others.empty() ? " -" : others.c_str());
}

int usage() {
    std::fprintf(
        stderr,
        "usage: walkthrough play [--data DIR] [--seed N] [--save FILE] [--rush ENTRY:ROW] [--dump "
        "STEP:KIND] ROOM SCRIPT\n"
        "       walkthrough search [--data DIR] [--seed N] [--beam N] [--depth N] [--jobs N] "
        "[--after LIST]\n"
        "                          [--save FILE] [--achievements FILE] [--rush ENTRY:ROW] "
        "[--fight] [--chunk N] [--lead "
        "SCRIPT ...] ROOM OUT\n"
        "       walkthrough breakout [--data DIR] [--after LIST] [--save FILE] ROOM OUT\n"
        "       walkthrough chain [--data DIR] [--seed N] [--save FILE] [--retry ROOM SCRIPT]\n"
        "                         [--dump [ROOM:]STEP:KIND] [--peak-limit MB] ROOM SCRIPT [ROOM "
        "SCRIPT ...]\n"
        "       walkthrough world [--data DIR] [--seed N] [--save FILE] [--achievements FILE] "
        "[--until "
        "ROOM] [--dump "
        "[ROOM:]STEP:KIND]\n"
        "                         [--slot-out FILE] [--achievements-out FILE] [--record FILE]\n"
        "                         [--peak-limit MB] LIST\n");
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

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command != "play" && command != "search" && command != "chain" && command != "world" &&
        command != "breakout")
        return usage();
    Game game;
    game.data = KAVLIN_DATA_DIR;
    int beam = 8, depth = 60, jobs = 1, chunk = 30;
    bool fight = false;
    std::vector<Lead> leads;
    std::string after, until, retry_room, retry_script, slot_out, achievements_out;
    int peak_limit = 0; // MB; 0: none
    std::vector<std::string> args;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            game.data = argv[++i];
        else if (a == "--beam" && i + 1 < argc && command == "search") {
            if (!parse_count(argv[++i], beam)) return usage();
        } else if (a == "--depth" && i + 1 < argc && command == "search") {
            if (!parse_count(argv[++i], depth)) return usage();
        } else if (a == "--jobs" && i + 1 < argc && command == "search") {
            if (!parse_count(argv[++i], jobs)) return usage();
        } else if (a == "--chunk" && i + 1 < argc && command == "search") {
            if (!parse_count(argv[++i], chunk)) return usage();
        } else if (a == "--fight" && command == "search")
            fight = true;
        else if (a == "--lead" && i + 1 < argc && command == "search")
            leads.push_back({fs::absolute(argv[++i]).string(), {}});
        else if (a == "--after" && i + 1 < argc && (command == "search" || command == "breakout"))
            after = argv[++i];
        else if (a == "--seed" && i + 1 < argc) {
            if (!parse_seed(argv[++i], game.seed)) return usage();
        } else if (a == "--until" && i + 1 < argc && command == "world")
            until = argv[++i];
        else if (a == "--slot-out" && i + 1 < argc && command == "world")
            slot_out = fs::absolute(argv[++i]).string();
        else if (a == "--achievements" && i + 1 < argc &&
                 (command == "world" || command == "search"))
            game.achievements = fs::absolute(argv[++i]).string();
        else if (a == "--achievements-out" && i + 1 < argc && command == "world")
            achievements_out = fs::absolute(argv[++i]).string();
        else if (a == "--record" && i + 1 < argc && command == "world")
            game.record = fs::absolute(argv[++i]).string();
        else if (a == "--peak-limit" && i + 1 < argc &&
                 (command == "world" || command == "chain")) {
            if (!parse_count(argv[++i], peak_limit)) return usage();
        } else if (a == "--dump" && i + 1 < argc &&
                   (command == "play" || command == "chain" || command == "world")) {
            if (!parse_dump(game, argv[++i])) return usage();
        } else if (a == "--save" && i + 1 < argc)
            game.save = fs::absolute(argv[++i]).string();
        else if (a == "--retry" && i + 2 < argc && command == "chain") {
            retry_room = argv[++i];
            retry_script = fs::absolute(argv[++i]).string();
        } else if (a == "--rush" && i + 1 < argc && (command == "play" || command == "search")) {
            if (!parse_rush(argv[++i], game)) return usage();
        } else if (!a.empty() && a[0] == '-')
            return usage();
        else
            args.push_back(a);
    }
    if (command == "chain" ? args.empty() || args.size() % 2 != 0
                           : args.size() != (command == "world" ? 1 : 2))
        return usage();
    // The replays work in a folder of their own: the scripts and the output are named from here.
    if (command != "world")
        for (size_t i = 1; i < args.size(); i += 2)
            args[i] = fs::absolute(args[i]).string();

    std::string error;
    if (!game_init(game.data, error) ||
        !load_object_table(game.data + "/objects.tsv", game.objects, error) ||
        !game.library.load(game.data, error)) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    if (game.rush_entry >= 0) {
        // The row must be one of the order's fights (the second order while bossdifficulty is 1).
        boss_rush_choose_order(game.rush_entry);
        if (game.rush_row >= static_cast<double>(boss_rush_fights())) {
            std::fprintf(stderr,
                         "walkthrough: the rush of entry %d has %zu fights, rows 0 to %zu\n",
                         game.rush_entry, boss_rush_fights(), boss_rush_fights() - 1);
            return 2;
        }
    }
    // The segments to play: a world list's, the command line's pairs, or for play and search
    // the room alone (with, for search --after, the list's segments before it).
    std::vector<Segment> segments;
    if (command == "world" && !read_world_list(game, args[0], segments, error)) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    for (size_t i = 0; command != "world" && i < args.size(); i += 2) {
        Segment seg;
        if (!resolve_room(game, args[i], seg.room, error)) {
            std::fputs(error.c_str(), stderr);
            return 2;
        }
        if (command != "search" && command != "breakout") { // both take ROOM OUT
            std::vector<std::string> errors;
            seg.script = load_walkthrough_script(args[i + 1], seg.globals, errors);
            seg.script_name = args[i + 1];
            if (!errors.empty()) {
                for (const std::string& e : errors)
                    std::fprintf(stderr, "%s\n", e.c_str());
                return 2;
            }
        }
        segments.push_back(std::move(seg));
    }
    if (!retry_room.empty() && !add_retry(game, retry_room, retry_script, segments)) return 2;
    for (Lead& lead : leads) {
        std::vector<std::string> errors;
        StartGlobals ignored; // a lead plays on from the room as it is entered
        lead.script = load_walkthrough_script(lead.name, ignored, errors);
        for (const std::string& e : errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        if (!errors.empty()) return 2;
    }
    std::vector<Segment> before;
    // A list whose last line is the room alone is played whole up to it, so that a room the list
    // visits more than once (the rush's two lair fights) can be searched at a later visit.
    const auto drop_end_in_room = [&] {
        if (before.empty() || !before.back().end ||
            before.back().room.number != segments[0].room.number)
            return false;
        before.pop_back();
        return true;
    };
    if (!after.empty() &&
        (!read_world_list(game, after, before, error) ||
         (!drop_end_in_room() && !cut_before(before, segments[0].room, after, error)))) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    // The run starts with the first script's globals; later scripts' are the chain's to carry.
    game.globals = (before.empty() ? segments[0] : before[0]).globals;
    if (!until.empty()) {
        Segment end;
        end.end = true;
        if (!resolve_room(game, until, end.room, error) ||
            !cut_before(segments, end.room, args[0], error)) {
            std::fputs(error.c_str(), stderr);
            return 2;
        }
        segments.push_back(std::move(end));
    }
    if (game.save.empty()) game.save = game.list_save;
    game.save_dir = make_temporary_folder("kavlin_walkthrough_", error);
    if (game.save_dir.empty()) {
        std::fprintf(stderr, "walkthrough: no folder for the player's files: %s\n", error.c_str());
        return 2;
    }
    if (!game.achievements.empty() && !fs::is_regular_file(game.achievements)) {
        std::fprintf(stderr, "walkthrough: cannot read the achievements file %s\n",
                     game.achievements.c_str());
        remove_folder(game.save_dir);
        return 2;
    }
    if (!game.save.empty() && !save_loads(game)) {
        std::fprintf(stderr, "walkthrough: %s is not a save slot file the game can load\n",
                     game.save.c_str());
        remove_folder(game.save_dir);
        return 2;
    }

    int code = 0;
    const Room& room = segments[0].room;
    if (command == "play") {
        const InputScript& script = segments[0].script;
        const Outcome o = replay(game, room, script, last_step(script) + kAfterScript, false);
        std::vector<std::string> missing;
        code = judge(room, o, 0, missing) ? 0 : 1;
        std::printf("%s\n", describe(room, o, 0).c_str());
        for (const std::string& m : missing)
            std::printf("  %s\n", m.c_str());
    } else if (command == "breakout") {
        code = play_breakout(game, before, room, args[1]);
    } else if (command == "search") {
        flying = std::any_of(room.file.instances.begin(), room.file.instances.end(),
                             [](const RoomInstance& i) { return i.kind == "oPlayer_vimbo"; });
        bonus = room.bonus_id >= 0;
        if (fight) fight_chunk = chunk;
        code = search(game, before, room, leads, beam, depth, jobs, args[1]);
    } else {
        const auto started = std::chrono::steady_clock::now();
        Replay r(game, room, false);
        code = play_chain(game, r, segments, stdout) ? 0 : 1;
        if (code == 0 && !slot_out.empty() && !keep_slot(slot_out)) code = 1;
        if (code == 0 && !achievements_out.empty() && !keep_achievements(achievements_out))
            code = 1;
        std::string record_error;
        if (!game.record.empty() &&
            !InputScript(input().recorded()).save(game.record, record_error)) {
            std::printf("the run's input cannot be written: %s\n", record_error.c_str());
            code = 1;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double peak = static_cast<double>(usage.ru_maxrss) / 1024; // kilobytes on Linux
        std::printf("run: %d steps, %.1f s, peak memory %.1f MB\n", r.steps(), seconds, peak);
        if (peak_limit > 0 && peak > peak_limit) {
            std::printf("the run's peak memory is above the limit of %d MB\n", peak_limit);
            code = 1;
        }
        if (code == 0) print_completion();
    }
    remove_folder(game.save_dir);
    return code;
}
