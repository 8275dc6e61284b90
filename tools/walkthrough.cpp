// walkthrough: proves that a room can be played through, and finds the input that does it.
//
//   walkthrough play [--data DIR] ROOM SCRIPT
//   walkthrough search [--data DIR] [--beam N] [--depth N] ROOM OUT
//
// ROOM is a room of the room table (name or number), a room of data/rooms/sandbox/ by name, or
// a room file. Both commands start a new game in the room (the game's start sets every global
// to a new game's value; options, saves and achievements live in an empty folder of their own)
// and play it headless from an input script (docs/input-script.md), as `kavlin --headless
// --room ROOM --input SCRIPT` does.
//
// The room's goals come from its file: every cage (placed, or made by a spawner), magician
// token and gift must be taken, and the room must be left by its way out: through an exit
// sign's `next` (having marked its `completed` level, where it names one); in a room without
// an exit sign, into any other room but the game-over screen (a boss's defeat leads on); in a
// sandbox room without an exit sign, by walking to its right edge. A room that never has a hero
// (the credits) is waited through until it leads on by itself.
//
// play and chain replay without drawing the frames (the game computes the same without them, as
// search's check of every script it finds with drawing confirms), which saves most of a replay's
// time. play replays SCRIPT and prints the outcome; it exits with 0 when every goal was met, 1 when
// one was not, 2 on a bad argument, an unreadable script or damaged game data.
//
// chain plays several rooms one after another from a new game in the first, each by its own
// script counted from the step its room was entered (the globals carry over, as in play): each
// room must be left, its goals met, for the next room of the list. Exits as play does.
//
// search looks for such a script and writes it to OUT. It grows sequences of a handful of
// moves (walk or run left or right, jumps held for a few lengths with or without a run, a jump
// followed by hovering, waiting, a thrown fist), replaying each from the room's start (runs
// are deterministic), and keeps the N sequences (--beam, default 8) that come closest to the
// next goal: the goals in order from left to right, the way out last. Sequences whose hero
// died are dropped. It gives up after --depth moves (default 60). Exits with 0 when a script
// was found and written, 1 when none was.
#include <algorithm>
#include <array>
#include <cmath>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sound/audio.h"
#include "engine/drawing/draw.h"
#include "engine/readers/files.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/readers/object_table.h"
#include "engine/readers/room_file.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/runner.h"
#include "engine/runner/world.h"
#include "story/transition.h"
#include "game/game_init.h"
#include "core/globals.h"
#include "hero/player.h"
#include "rooms/room_layers.h"

namespace {

using namespace kv;
namespace fs = std::filesystem;

constexpr int kGameoverRoom = 5;
constexpr int kAfterScript = 600;  // steps the replay goes on once the script has ended
constexpr int kEdge = 16;           // the right edge of a sandbox room: its last 16 pixels

// What the room asks of a walkthrough.
struct Goal {
    enum class Kind { Cage, Token, Gift } kind;
    double x, y;
    int a, b;  // cage: level, cage number; token and gift: the index
    std::string name() const {
        if (kind == Kind::Cage) return "cage " + std::to_string(a) + "/" + std::to_string(b);
        return (kind == Kind::Token ? "token " : "gift ") + std::to_string(a);
    }
    // Taken in the globals; an index outside the game's arrays is never taken.
    bool taken() const {
        auto in = [](int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; };
        switch (kind) {
        case Kind::Cage:
            return in(a, global.cage.size()) && in(b, global.cage[0].size()) &&
                   global.cage[static_cast<size_t>(a)][static_cast<size_t>(b)] == 1;
        case Kind::Token: return in(a, global.token.size()) && global.token[static_cast<size_t>(a)] == 1;
        case Kind::Gift: return in(a, global.present.size()) && global.present[static_cast<size_t>(a)] == 1;
        }
        return false;
    }
};

struct Exit {
    double x, y;
    int next, completed;
};

struct Room {
    int number = -1;
    RoomFile file;
    bool sandbox = false;
    std::vector<Goal> goals;  // left to right
    std::vector<Exit> exits;
};

double number_setting(const RoomInstance& inst, const std::string& name, double fallback) {
    double v = fallback;
    for (const auto& [n, value] : inst.settings)
        if (n == name && value.is_real()) v = value.real();
    return v;
}

int whole(double v) { return std::fabs(v) < 1e9 ? static_cast<int>(std::floor(v)) : -1; }

void find_goals(Room& room, const std::vector<ObjectRow>& objects) {
    const ObjectRow* cage = find_object(objects, "oCage");
    const ObjectRow* exit = find_object(objects, "oSignExit");
    for (const RoomInstance& inst : room.file.instances) {
        const int made = inst.kind == "oAppear_common" ? whole(number_setting(inst, "obj", 78)) : -1;
        const bool is_cage = inst.kind == "oCage" || (cage && made == cage->number);
        const bool is_exit = inst.kind == "oSignExit" || (exit && made == exit->number);
        if (is_cage)
            room.goals.push_back({Goal::Kind::Cage, inst.x, inst.y, whole(number_setting(inst, "level", 0)),
                                  whole(number_setting(inst, "cageId", 0))});
        else if (inst.kind == "oMagicianToken")
            room.goals.push_back({Goal::Kind::Token, inst.x, inst.y, whole(number_setting(inst, "tokenId", 0)), 0});
        else if (inst.kind == "oGift")
            room.goals.push_back({Goal::Kind::Gift, inst.x, inst.y, whole(number_setting(inst, "giftId", 0)), 0});
        if (is_exit)
            room.exits.push_back({inst.x, inst.y, whole(number_setting(inst, "next", 3)),
                                  whole(number_setting(inst, "completed", -1))});
    }
    std::stable_sort(room.goals.begin(), room.goals.end(), [](const Goal& p, const Goal& q) { return p.x < q.x; });
}

// The game's data, loaded once, and a fresh folder for the player's files.
struct Game {
    std::string data;
    std::vector<ObjectRow> objects;
    RoomLibrary library;
    std::string save_dir;
};

bool resolve_room(Game& game, const std::string& arg, Room& room, std::string& error) {
    std::string path;
    int number = game.library.number_of(arg);
    if (number < 0 && !arg.empty() && arg.size() < 9 && arg.find_first_not_of("0123456789") == std::string::npos &&
        find_room(game.library.rows(), std::stoi(arg)))
        number = std::stoi(arg);
    if (number >= 0) {
        path = room_file_path(game.data, *find_room(game.library.rows(), number));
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
    if (!read_room_file(path, room.file, error)) return false;
    room.number = number;
    find_goals(room, game.objects);
    return true;
}

// Where a replay ended.
struct Outcome {
    bool left = false;      // the room was left (or, in a sandbox room, its edge reached)
    bool dead = false;      // the hero died on the way
    int to_room = -1;       // the room it went to; -1 for the edge
    int steps = 0;
    double x = 0, y = 0;    // the hero's last position in the room
    size_t taken = 0;       // goals taken, in order from the first
    std::vector<bool> goals_taken;
    bool completed_ok = true;
};

// A run of the room from a new game, stepped on by input scripts. With `draw` false the frames
// are not drawn (which changes nothing the game computes, only saves time).
class Replay {
public:
    Replay(Game& game, const Room& room, bool draw) : room_(&room), draw_(draw) {
        fs::remove_all(game.save_dir);
        fs::create_directories(game.save_dir);
        set_working_directory(game.save_dir);
        audio_reset();
        draw_reset();
        input() = Input();
        world_ = std::make_unique<World>();
        World& w = *world_;
        w.rng.seed_with(1);
        w.room_source = [&game](int n) { return game.library.get(n); };
        w.instance_code = run_instance_code;
        RunOptions options;
        options.headless = true;
        InputScript none;
        std::string error;
        connect_world(w, options, none, error);
        w.hooks.poll_input = [this](uint64_t step) {
            if (script_) script_->apply(static_cast<int>(step), input());
            input_poll();
        };
        if (draw) {
            w.hooks.draw_layer = draw_room_layer;
        } else {
            // Every frame goes to a picture of one pixel, which costs next to nothing to draw.
            w.hooks.frame_begin = nullptr;
            w.hooks.frame_end = nullptr;
            draw_frame_begin(0, 0, 1, 1);
        }
        w.start(room.number);
        width_ = room.file.laid_out ? room.file.width : w.room_width();
    }

    // Steps on with `script` (which must agree with the scripts of the steps already run) until
    // step `until`, or until the room is left or the hero dies.
    void run(const InputScript& script, int until) {
        World& w = *world_;
        script_ = &script;
        while (static_cast<int>(w.step_count()) < until && !w.ended() && !out_.left && !out_.dead) {
            // Without a picture the irises need not draw their masks; they work in their steps.
            if (!draw_) {
                for (oTransitionOut* t : with<oTransitionOut>()) t->visible = false;
                for (oTransitionIn* t : with<oTransitionIn>()) t->visible = false;
            }
            w.run_step();
            out_.steps = static_cast<int>(w.step_count());
            if (w.room() != room_->number) {
                out_.left = true;
                out_.to_room = w.room();
                break;
            }
            // A room without a hero (the credits) is only waited through: its hero cannot die.
            // At an exit sign the hero gives way to its win pose, which leads on by itself.
            oPlayer* hero = first<oPlayer>();
            if (hero) had_hero_ = true;
            won_ = had_hero_ && !hero && instance_exists<oPlayerWin>();
            if ((had_hero_ && !hero && !won_) || global.dead > 0.5) {
                out_.dead = true;
                break;
            }
            if (!hero) continue;
            out_.x = hero->x;
            out_.y = hero->y;
            if (room_->sandbox && room_->exits.empty() && hero->x >= width_ - kEdge) out_.left = true;
        }
    }

    // Where the run stands, with the goals read from the globals.
    Outcome outcome() const {
        Outcome out = out_;
        for (const Goal& g : room_->goals) out.goals_taken.push_back(g.taken());
        while (out.taken < out.goals_taken.size() && out.goals_taken[out.taken]) ++out.taken;
        if (out.left && !room_->exits.empty()) {
            out.completed_ok = false;
            for (const Exit& e : room_->exits)
                if (e.next == out.to_room &&
                    (e.completed < 0 || (static_cast<size_t>(e.completed) < global.levelcompleted.size() &&
                                         global.levelcompleted[static_cast<size_t>(e.completed)] == 1)))
                    out.completed_ok = true;
        }
        return out;
    }

    int width() const { return width_; }
    int steps() const { return static_cast<int>(world_->step_count()); }

    // Goes on in `next`, the room the game has just entered: its run starts afresh, with no
    // key held, as a replay of that room alone starts.
    void go_on_in(const Room& next) {
        room_ = &next;
        out_ = Outcome();
        out_.steps = steps();
        had_hero_ = false;
        won_ = false;
        input() = Input();
        width_ = next.file.laid_out ? next.file.width : world_->room_width();
    }
    bool won() const { return won_; }

private:
    const Room* room_;
    bool draw_;
    std::unique_ptr<World> world_;
    const InputScript* script_ = nullptr;
    Outcome out_;
    int width_ = 0;
    bool had_hero_ = false;
    bool won_ = false;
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
    for (InputChange& c : changes) c.step += offset;
    return InputScript(std::move(changes));
}

// An outcome through a pipe, as one line of text.
std::string outcome_text(const Outcome& o) {
    std::ostringstream s;
    s.precision(17);
    s << o.left << " " << o.dead << " " << o.to_room << " " << o.steps << " " << o.x << " " << o.y << " "
      << o.taken << " " << o.completed_ok << " ";
    for (bool g : o.goals_taken) s << (g ? '1' : '0');
    s << "\n";
    return s.str();
}

bool outcome_from_text(const std::string& text, Outcome& o) {
    std::istringstream s(text);
    std::string goals;
    if (!(s >> o.left >> o.dead >> o.to_room >> o.steps >> o.x >> o.y >> o.taken >> o.completed_ok)) return false;
    s >> goals;
    for (char c : goals) o.goals_taken.push_back(c == '1');
    return true;
}

// Whether the outcome meets every goal, with what is missing.
bool judge(const Room& room, const Outcome& o, std::vector<std::string>& missing) {
    if (o.dead) missing.push_back("the hero died at step " + std::to_string(o.steps));
    if (!o.left) missing.push_back("the room was not left");
    else if (!room.exits.empty() && !o.completed_ok)
        missing.push_back("room " + std::to_string(o.to_room) + " is not where an exit sign of the room leads"
                          " (with its level completed)");
    else if (room.exits.empty() && o.to_room >= 0 && o.to_room == kGameoverRoom)
        missing.push_back("the game was over");
    for (size_t i = 0; i < room.goals.size(); ++i)
        if (!o.goals_taken[i]) missing.push_back(room.goals[i].name() + " was not taken");
    return missing.empty();
}

std::string describe(const Room& room, const Outcome& o) {
    std::ostringstream s;
    s << room.file.name << ": ";
    if (o.left && o.to_room < 0) s << "reached the room's right edge";
    else if (o.left) s << "left for room " << o.to_room;
    else s << "still in the room";
    s << " after " << o.steps << " steps; " << std::count(o.goals_taken.begin(), o.goals_taken.end(), true) << " of "
      << room.goals.size() << " cages, tokens and gifts taken";
    return s.str();
}

// Plays the rooms one after another from a new game in the first, each room by its own
// script counted from the step it was entered; each must be left, with its goals met, for
// the next room of the list (the last for wherever its way out leads). 0 when all were.
int chain(Game& game, const std::vector<Room>& rooms, const std::vector<InputScript>& scripts) {
    Replay r(game, rooms[0], false);
    for (size_t i = 0; i < rooms.size(); ++i) {
        if (i > 0) r.go_on_in(rooms[i]);
        const InputScript script = shifted(scripts[i], r.steps());
        const int last = script.changes().empty() ? r.steps() : script.changes().back().step;
        r.run(script, last + kAfterScript);
        const Outcome o = r.outcome();
        std::vector<std::string> missing;
        bool ok = judge(rooms[i], o, missing);
        if (ok && i + 1 < rooms.size() && o.to_room != rooms[i + 1].number) {
            missing.push_back("room " + std::to_string(o.to_room) + " is not the next room of the chain");
            ok = false;
        }
        std::printf("%s\n", describe(rooms[i], o).c_str());
        for (const std::string& m : missing) std::printf("  %s\n", m.c_str());
        if (!ok) return 1;
    }
    return 0;
}

// Moves of the search, each a few steps of held keys.
struct Move {
    int dir = 0;       // -1 left, 1 right
    bool run = false;  // the run key held
    int jump = 0;      // the jump key held for this many steps from the start (0: none)
    bool hover = false;  // the jump key pressed again after the jump, and held: hovering
    bool fist = false;   // the fist key held for a moment and let go: a throw
    int steps = 0;
};

const std::vector<Move>& moves() {
    static const std::vector<Move> list = [] {
        std::vector<Move> m;
        for (int dir : {1, -1}) {
            for (int n : {8, 24, 48}) m.push_back({dir, false, 0, false, false, n});
            for (int n : {24, 48}) m.push_back({dir, true, 0, false, false, n});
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
    return list;
}

// A key as an input script names it: letters and arrows by name, others by code.
std::string key_name(int code) {
    static const char* const arrows[] = {"left", "up", "right", "down"};
    if (code >= 'A' && code <= 'Z') return std::string(1, static_cast<char>(code - 'A' + 'a'));
    if (code >= 37 && code <= 40) return arrows[code - 37];
    return std::to_string(code);
}

// The input script of a sequence of moves: each step's held keys, written as their changes.
std::string script_text(const std::vector<int>& sequence, int& last_step) {
    const int keys[] = {static_cast<int>(global.key_left), static_cast<int>(global.key_right),
                        static_cast<int>(global.key_action), static_cast<int>(global.key_jump),
                        static_cast<int>(global.key_fist)};
    enum { kLeft, kRight, kRun, kJump, kFist };
    std::vector<std::array<bool, 5>> held;
    for (int index : sequence) {
        const Move& m = moves()[static_cast<size_t>(index)];
        for (int i = 0; i < m.steps; ++i) {
            std::array<bool, 5> k{};
            k[kLeft] = m.dir < 0;
            k[kRight] = m.dir > 0;
            k[kRun] = m.run;
            k[kJump] = (i < m.jump) || (m.hover && i >= m.jump + 2 && i < m.steps - 1);
            k[kFist] = m.fist && i < 10;
            held.push_back(k);
        }
    }
    std::ostringstream s;
    std::array<bool, 5> before{};
    for (size_t step = 0; step <= held.size(); ++step) {
        const std::array<bool, 5> now = step < held.size() ? held[step] : std::array<bool, 5>{};
        for (int k = 0; k < 5; ++k)
            if (now[static_cast<size_t>(k)] != before[static_cast<size_t>(k)])
                s << step + 1 << (now[static_cast<size_t>(k)] ? " down " : " up ") << key_name(keys[k]) << "\n";
        before = now;
    }
    last_step = static_cast<int>(held.size()) + 1;
    return s.str();
}

struct Candidate {
    std::vector<int> sequence;
    Outcome outcome;
    double score = 0;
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
        for (const Exit& e : room.exits) distance = std::min(distance, std::hypot(e.x - o.x, e.y - o.y));
    }
    return room.goals.size() * per_goal - distance + (o.left ? per_goal : 0);
}

// Plays on from the state with `script` until step `until` in a forked copy of this process,
// which hands back the outcome; the state itself stays as it was. False when the copy failed.
bool try_move(Replay& state, const InputScript& script, int until, Outcome& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        state.run(script, until);
        if (state.won()) state.run(script, until + kAfterScript);  // the walk off to the next room
        const std::string text = outcome_text(state.outcome());
        const ssize_t written = write(fds[1], text.data(), text.size());
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && outcome_from_text(text, out);
}

int search(Game& game, const Room& room, int beam, int depth, const std::string& out_path) {
    // The game's own log lines of thousands of replays are left out; the search reports its
    // progress on what was stderr.
    std::fflush(stderr);
    FILE* progress = fdopen(dup(2), "w");
    if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
        dup2(null, 2);
        close(null);
    }
    std::vector<Candidate> frontier{Candidate{}};
    std::set<std::tuple<size_t, int, int>> seen;  // goals taken and the hero's place, 8 pixels apart
    for (int d = 0; d < depth; ++d) {
        std::vector<Candidate> next;
        for (const Candidate& c : frontier) {
            // The candidate's state once, then each move from it in a copy of this process.
            int last = 0;
            std::vector<std::string> errors;
            const InputScript prefix = InputScript::parse(script_text(c.sequence, last), "search", errors);
            Replay state(game, room, false);
            state.run(prefix, last - 1);  // the step after the last move belongs to the next one
            for (size_t m = 0; m < moves().size(); ++m) {
                Candidate child{c.sequence, {}, 0};
                child.sequence.push_back(static_cast<int>(m));
                const InputScript script = InputScript::parse(script_text(child.sequence, last), "search", errors);
                if (!try_move(state, script, last, child.outcome)) continue;
                if (child.outcome.dead) continue;
                std::vector<std::string> missing;
                if (judge(room, child.outcome, missing)) {
                    const std::string text = script_text(child.sequence, last);
                    // The script found must also hold in a replay that draws every frame.
                    const Outcome check = replay(game, room, script, last + kAfterScript, true);
                    missing.clear();
                    if (!judge(room, check, missing)) continue;
                    if (!write_whole_file(out_path, "# A walkthrough of " + room.file.name +
                                                        ", found by tools/walkthrough search.\n" + text)) {
                        std::fprintf(progress, "walkthrough: cannot write %s\n", out_path.c_str());
                        return 1;
                    }
                    std::printf("%s\n", describe(room, check).c_str());
                    return 0;
                }
                child.score = score(room, child.outcome, state.width());
                const auto place = std::make_tuple(child.outcome.taken, static_cast<int>(child.outcome.x) / 8,
                                                   static_cast<int>(child.outcome.y) / 8);
                if (seen.insert(place).second) next.push_back(std::move(child));
            }
        }
        if (next.empty()) break;
        std::stable_sort(next.begin(), next.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        if (next.size() > static_cast<size_t>(beam)) next.resize(static_cast<size_t>(beam));
        frontier = std::move(next);
        std::fprintf(progress, "move %d: best at %.0f, %.0f with %zu of %zu goals\n", d + 1, frontier[0].outcome.x,
                     frontier[0].outcome.y, frontier[0].outcome.taken, room.goals.size());
    }
    std::fprintf(progress, "walkthrough: no way through %s found\n", room.file.name.c_str());
    return 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: walkthrough play [--data DIR] ROOM SCRIPT\n"
                 "       walkthrough search [--data DIR] [--beam N] [--depth N] ROOM OUT\n"
                 "       walkthrough chain [--data DIR] ROOM SCRIPT [ROOM SCRIPT ...]\n");
    return 2;
}

bool parse_count(const char* s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < 1 || v > 10000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command != "play" && command != "search" && command != "chain") return usage();
    Game game;
    game.data = KAVLIN_DATA_DIR;
    int beam = 8, depth = 60;
    std::vector<std::string> args;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) game.data = argv[++i];
        else if (a == "--beam" && i + 1 < argc && command == "search") { if (!parse_count(argv[++i], beam)) return usage(); }
        else if (a == "--depth" && i + 1 < argc && command == "search") { if (!parse_count(argv[++i], depth)) return usage(); }
        else if (!a.empty() && a[0] == '-') return usage();
        else args.push_back(a);
    }
    if (command == "chain" ? args.empty() || args.size() % 2 != 0 : args.size() != 2) return usage();
    // The replays work in a folder of their own: the scripts and the output are named from here.
    for (size_t i = 1; i < args.size(); i += 2) args[i] = fs::absolute(args[i]).string();

    std::string error;
    if (!game_init(game.data, error) || !load_object_table(game.data + "/objects.tsv", game.objects, error) ||
        !game.library.load(game.data, error)) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    std::vector<Room> rooms(args.size() / 2);
    std::vector<InputScript> scripts;
    for (size_t i = 0; i < rooms.size(); ++i) {
        if (!resolve_room(game, args[2 * i], rooms[i], error)) {
            std::fputs(error.c_str(), stderr);
            return 2;
        }
        if (command == "search") continue;
        std::vector<std::string> errors;
        scripts.push_back(InputScript::load(args[2 * i + 1], errors));
        if (!errors.empty()) {
            for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
            return 2;
        }
    }
    const Room& room = rooms[0];
    game.save_dir = make_temporary_folder("kavlin_walkthrough_", error);
    if (game.save_dir.empty()) {
        std::fprintf(stderr, "walkthrough: no folder for the player's files: %s\n", error.c_str());
        return 2;
    }

    int code = 0;
    if (command == "play") {
        const InputScript& script = scripts[0];
        const int last = script.changes().empty() ? 0 : script.changes().back().step;
        const Outcome o = replay(game, room, script, last + kAfterScript, false);
        std::vector<std::string> missing;
        code = judge(room, o, missing) ? 0 : 1;
        std::printf("%s\n", describe(room, o).c_str());
        for (const std::string& m : missing) std::printf("  %s\n", m.c_str());
    } else if (command == "chain") {
        code = chain(game, rooms, scripts);
    } else {
        code = search(game, room, beam, depth, args[1]);
    }
    fs::remove_all(game.save_dir);
    return code;
}
