// The search for a room's walkthrough: sequences of moves grown in a beam, each tried in a copy
// of the process from the state its sequence reaches.
#include "walkthrough.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/readers/files.h"

namespace walkthrough {

namespace {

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

// The script of a text the search wrote, every change `offset` steps later.
InputScript search_script(const std::string& text, int offset) {
    std::vector<std::string> errors; // the search writes none
    return shifted(InputScript::parse(text, "search", errors), offset);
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
        const InputScript prefix = search_script(script_text(sequence, last), entry);
        base.run(prefix, entry + last - 1); // the step after the last move belongs to the next one
        std::string lines;
        for (size_t m = 0; m < moves().size(); ++m) {
            std::vector<int> child = sequence;
            child.push_back(static_cast<int>(m));
            const InputScript script = search_script(script_text(child, last), entry);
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

// A fight's beaten boss: the talk after him (which may come only once he has crossed the room) is
// read with this many presses of the space key, one every kTalkEvery steps, on the best sequence
// that has beaten him at each depth, up to kTails of them.
constexpr int kTails = 64, kTalkPresses = 120, kTalkEvery = 16;

// The talk's presses from step `from` of a script; `from` becomes the step after them.
std::string talk_presses(int& from) {
    const std::string key = "space"; // a menu's accept key, which reads a talk on
    std::string lines;
    for (int i = 0; i < kTalkPresses; ++i, from += kTalkEvery)
        lines += std::to_string(from) + " down " + key + "\n" + std::to_string(from + 1) + " up " +
                 key + "\n";
    return lines;
}

// One search through a room: the room as the run before it enters it (or a new game in it),
// reached once in `base` with the lead scripts played, and what the beam has reached from there.
struct Search {
    Search(Game& game, const std::vector<Segment>& after, const Room& room,
           const std::vector<Lead>& leads, const std::string& out_path, FILE* progress, FILE* quiet)
        : game(game), after(after), room(room), leads(leads), out_path(out_path),
          progress(progress), quiet(quiet) {}

    Game& game;
    const std::vector<Segment>& after;
    const Room& room;
    const std::vector<Lead>& leads;
    const std::string& out_path;
    FILE* progress; // what was stderr
    FILE* quiet;    // where the log of a replay that checks a script found goes
    const bool fight = fight_chunk > 0;
    std::unique_ptr<Replay> base;
    int entry = 0;      // the step of the room's entry the moves count from
    int lead = 0;       // the steps of the last lead script, which the moves start after
    bool again = false; // the search starts at an entry after a death
    std::string lead_text;
    std::mt19937 shuffle{1}; // a fight's ties, in an order that is the same every search
    // The places reached: goals taken and the hero's place, 8 pixels apart; in a fight the
    // boss's and the hero's health and the step too.
    std::set<std::array<int, 5>> seen;
    size_t played = 0;              // the moves that the base has played on from the entry
    int tails = 0, tail_depth = -1; // the talks tried, and the depth of the last (one a depth)

    bool enter();
    void play_shared_moves(const std::vector<Candidate>& frontier);
    std::vector<std::vector<std::optional<Outcome>>>
    try_moves(const std::vector<Candidate>& frontier, int jobs);
    std::vector<int> ranks();
    std::optional<int> add_children(const Candidate& parent,
                                    const std::vector<std::optional<Outcome>>& outcomes, int d,
                                    std::vector<Candidate>& next);
    std::optional<int> add_child(Candidate child, int d, std::vector<Candidate>& next);
    bool talk_leads_out(const std::vector<int>& sequence);
    std::string drawn_replay(const std::string& text, int last);
    int write_found(const std::string& text, const std::string& told);
    void report_best(int d, const Outcome& best);
};

// Reaches the room and plays the lead scripts in it; false, with the fault told, where that fails.
bool Search::enter() {
    base = enter_room(game, after, room, false, progress);
    if (!base) {
        std::fprintf(progress, "walkthrough: the run before %s did not lead into it\n",
                     room.name.c_str());
        return false;
    }
    entry = base->steps();
    std::string error;
    if (!play_leads(*base, leads, entry, lead, lead_text, again, error)) {
        std::fprintf(progress, "walkthrough: %s\n", error.c_str());
        return false;
    }
    // A bonus room's hero stands frozen through the countdown, where every move would end in
    // one place: the moves start at his release.
    if (bonus) lead = base->wait_for_release() - entry;
    return true;
}

// The moves every sequence of the beam begins with are played once in the base, so that the
// copies play on from there and not from the entry.
void Search::play_shared_moves(const std::vector<Candidate>& frontier) {
    const size_t common = shared_moves(frontier);
    if (common <= played) return;
    int last = 0;
    const std::vector<int> shared(frontier[0].sequence.begin(),
                                  frontier[0].sequence.begin() + static_cast<long>(common));
    // The text first: it sets `last`, which the step the run ends at is reckoned from.
    const InputScript script = search_script(script_text(shared, last), entry + lead);
    base->run(script, entry + lead + last - 1); // as a copy plays it (start_moves)
    played = common;
}

// The outcomes of every move after each candidate, tried `jobs` candidates at a time, each
// candidate in a copy of its own.
std::vector<std::vector<std::optional<Outcome>>>
Search::try_moves(const std::vector<Candidate>& frontier, int jobs) {
    std::vector<std::vector<std::optional<Outcome>>> tried;
    for (size_t first = 0; first < frontier.size(); first += static_cast<size_t>(jobs)) {
        std::vector<Copy> copies;
        for (size_t i = first; i < std::min(frontier.size(), first + static_cast<size_t>(jobs));
             ++i)
            copies.push_back(start_moves(*base, entry + lead, frontier[i].sequence));
        for (const Copy& copy : copies)
            tried.push_back(finish_moves(copy));
    }
    return tried;
}

// The place of each move among a parent's children where they tie: in turn, or in a fight
// shuffled.
std::vector<int> Search::ranks() {
    std::vector<int> ranks(moves().size());
    for (size_t m = 0; m < ranks.size(); ++m)
        ranks[m] = static_cast<int>(m);
    if (fight) std::shuffle(ranks.begin(), ranks.end(), shuffle);
    return ranks;
}

// Adds to `next` the children of `parent` whose moves it reached alive, at depth `d`; the
// search's exit status once one of them is a walkthrough found (and written).
std::optional<int> Search::add_children(const Candidate& parent,
                                        const std::vector<std::optional<Outcome>>& outcomes, int d,
                                        std::vector<Candidate>& next) {
    const std::vector<int> rank = ranks();
    for (size_t m = 0; m < moves().size(); ++m) {
        const std::optional<Outcome>& o = outcomes[m];
        if (!o || o->dead) continue;
        Candidate child{parent.sequence, *o, 0, fight ? rank[m] : 0};
        child.sequence.push_back(static_cast<int>(m));
        if (const std::optional<int> done = add_child(std::move(child), d, next)) return done;
    }
    return std::nullopt;
}

// A child that meets the room's goals ends the search once a replay that draws holds it; one
// that beats a fight's boss is first tried with his talk read. Any other child, and a beaten
// boss's whose talk does not lead out, goes into `next` where its place is one not yet reached.
std::optional<int> Search::add_child(Candidate child, int d, std::vector<Candidate>& next) {
    std::vector<std::string> missing;
    const bool won = judge(room, child.outcome, entry, missing);
    // A beaten boss may leave a talk to read before the way out: the sequence that beat him is
    // tried once with the space key pressed through the talk after it.
    const bool beaten = fight && child.outcome.boss_hp == 0 && tails < kTails && tail_depth < d;
    bool verify = won;
    int last = 0;
    std::string text;
    if (won || beaten) text = lead_text + script_text(child.sequence, last, lead);
    if (beaten && !won) {
        ++tails;
        tail_depth = d;
        verify = talk_leads_out(child.sequence);
        std::fprintf(progress, "move %d: the boss beaten, the talk after him read: %s\n", d + 1,
                     verify ? "the way out taken" : "no way out");
        if (verify) text += talk_presses(last);
    }
    if (verify) {
        if (const std::string told = drawn_replay(text, last); !told.empty())
            return write_found(text, told);
        if (won) return std::nullopt;
    }
    const Outcome& o = child.outcome;
    child.score = fight ? fight_score(room, o, base->width()) : score(room, o, base->width());
    const std::array<int, 5> place = {
        fight ? static_cast<int>(o.boss_hp) : static_cast<int>(o.taken),
        fight ? static_cast<int>(o.health) : 0, static_cast<int>(o.x) / 8,
        static_cast<int>(o.y) / 8, fight ? o.steps : 0};
    if (seen.insert(place).second) next.push_back(std::move(child));
    return std::nullopt;
}

// Whether the sequence, with the talk's presses after it, leads out of the room: played on from
// the base in a copy, without drawing (the whole run's replay is only for a talk that leads out).
bool Search::talk_leads_out(const std::vector<int>& sequence) {
    int last = 0;
    std::string text = script_text(sequence, last);
    text += talk_presses(last);
    std::string out;
    return finish_copy(
               start_copy([&] {
                   std::vector<std::string> unmet;
                   base->run(search_script(text, entry + lead), entry + lead + last + kAfterScript);
                   return std::string(judge(room, base->outcome(), entry, unmet) ? "out" : "");
               }),
               out) &&
           out == "out";
}

// The script found (`text`, ending at step `last`) must also hold in a replay that draws every
// frame, from the room's entry as the run and the leads bring it, played in a copy of the process
// so that the base the search goes on from is kept: what the replay did, "" where it did not hold.
std::string Search::drawn_replay(const std::string& text, int last) {
    std::string told;
    const bool ok = finish_copy(
        start_copy([&] {
            const std::unique_ptr<Replay> check = enter_room(game, after, room, true, quiet);
            int check_entry = check ? check->steps() : 0, check_lead = 0;
            bool check_again = false;
            std::string check_text, check_error;
            if (!check || !play_leads(*check, leads, check_entry, check_lead, check_text,
                                      check_again, check_error))
                return std::string();
            check->run(search_script(text, check_entry), check_entry + last + kAfterScript);
            std::vector<std::string> unmet;
            if (!judge(room, check->outcome(), check_entry, unmet)) return std::string();
            return describe(room, check->outcome(), check_entry);
        }),
        told);
    return ok ? told : std::string();
}

// Writes the walkthrough found to the output file and prints what it did; the exit status.
int Search::write_found(const std::string& text, const std::string& told) {
    const std::string from = after.empty() ? "" : " as the run before it enters it";
    const std::string retry = again ? ", entered again after a death," : ",";
    if (!write_whole_file(out_path, "# A walkthrough of " + room.name + from + retry +
                                        " found by tools/walkthrough search.\n" + text)) {
        std::fprintf(progress, "walkthrough: cannot write %s\n", out_path.c_str());
        return 1;
    }
    std::printf("%s\n", told.c_str());
    return 0;
}

void Search::report_best(int d, const Outcome& best) {
    if (fight)
        std::fprintf(progress,
                     "move %d: step %d, the boss's hp %g, the hero's health %g, at %.0f, %.0f\n",
                     d + 1, best.steps - entry, best.boss_hp, best.health, best.x, best.y);
    else
        std::fprintf(progress, "move %d: best at %.0f, %.0f with %zu of %zu goals\n", d + 1, best.x,
                     best.y, best.taken, room.goals.size());
    std::fflush(progress);
}

} // namespace

void choose_moves(const Room& room, int chunk) {
    flying = room.rider;
    bonus = room.bonus_id >= 0;
    fight_chunk = chunk;
}

std::string key_name(int code) {
    static const char* const arrows[] = {"left", "up", "right", "down"};
    if (code >= 'A' && code <= 'Z') return std::string(1, static_cast<char>(code - 'A' + 'a'));
    if (code >= 37 && code <= 40) return arrows[code - 37];
    return std::to_string(code);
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
    Search s(game, after, room, leads, out_path, progress, quiet);
    if (!s.enter()) return 1;
    std::vector<Candidate> frontier{Candidate{}};
    for (int d = 0; d < depth; ++d) {
        s.play_shared_moves(frontier);
        const std::vector<std::vector<std::optional<Outcome>>> tried = s.try_moves(frontier, jobs);
        std::vector<Candidate> next;
        for (size_t c = 0; c < frontier.size(); ++c)
            if (const std::optional<int> done = s.add_children(frontier[c], tried[c], d, next))
                return *done;
        if (next.empty()) break;
        // Ties go in turn over the parents (each one's moves in its shuffled order in a fight),
        // so that the beam does not narrow to one sequence's children.
        std::stable_sort(next.begin(), next.end(), [](const Candidate& a, const Candidate& b) {
            return a.score != b.score ? a.score > b.score : a.rank < b.rank;
        });
        if (next.size() > static_cast<size_t>(beam)) next.resize(static_cast<size_t>(beam));
        frontier = std::move(next);
        s.report_best(d, frontier[0].outcome);
    }
    std::fprintf(progress, "walkthrough: no way through %s found\n", room.name.c_str());
    return 1;
}

} // namespace walkthrough
