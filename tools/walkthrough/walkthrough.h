// The walkthrough tool's parts: the rooms and their goals (rooms.cpp), the replay of a room
// (replay.cpp), the chains and world lists (chain.cpp), the search (search.cpp), the breakout
// autopilot (breakout.cpp) and the command line (main.cpp, which also says what the tool does).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/hurt_poses.h"
#include "core/globals.h"
#include "engine/input/input_script.h"
#include "engine/readers/room_file.h"
#include "engine/readers/room_table.h"
#include "engine/runner/object_table.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "ids/rooms.h"
#include "ids/sprites.h"
#include "save/walkthrough_script.h"

namespace walkthrough {

using namespace kv;
namespace fs = std::filesystem;

constexpr int kGameoverRoom = rooms::Gameover;
constexpr int kMagicianRoom =
    rooms::BonusShop;              // where a bonus room's results, a time-out and a death lead
constexpr double kMatchReach = 48; // a rung or broken goal's instance stands this near its place
constexpr int kAfterScript = 600;  // steps the replay goes on once the script has ended
constexpr int kEdge = 16;          // the right edge of a sandbox room: its last 16 pixels
constexpr int kSecretRoom = rooms::CavesSecret; // where the secret passage oCaveSecret leads
constexpr int kMosquitoVimbo =
    spr_gnatrix_talk;                  // the look of the line-up's Vimbo, who carries the hero off
constexpr int kFinal1 = rooms::Final1; // to the final area's first room
constexpr int kMapRoom = rooms::Map;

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

// What the tool keeps of a room file: a long list names hundreds of segments, so the file's
// layers and instances are read for the goals and ways out and then let go.
struct Room {
    int number = -1;
    std::string name;
    bool laid_out = false; // the file gives the room's size; else the world's is used
    int width = 0;
    bool rider = false; // the hero flies on Vimbo's back here (an oPlayer_vimbo is placed)
    bool sandbox = false;
    bool front = false;      // a front-end room or the map: it only has to lead on
    std::vector<Goal> goals; // left to right
    std::vector<Exit> exits;
    int bonus_id = -1;     // a bonus room's challenge (its controller's `bonusId`), -1 elsewhere
    bool breakout = false; // the room holds a breakout game
};

// A real as a whole number (-1 for one beyond a billion).
int whole(double v);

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
    // chain and world --shots DIR: the run drawn, and the frame of each room's first step written
    // there; with --pictures-on-use every picture is made as it is first drawn, none ahead.
    std::string shots;
    bool pictures_on_use = false;
    // play --poses FILE: the poses of what hurts the hero held against FILE (tests/art/
    // hurt_poses.tsv), noted here as the run goes.
    std::string poses;
    std::unique_ptr<kv::test::PoseRecorder> posed;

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

// Reads the room `arg` names (a room of the table by name or number, a sandbox room by name, or
// a room file) with its goals and ways out; false, with `error`, where there is none.
bool resolve_room(Game& game, const std::string& arg, Room& room, std::string& error);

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
    Replay(Game& game, const Room& room, bool draw);

    // Steps on with `script` (which must agree with the scripts of the steps already run) until
    // step `until`, or until the room is left or the hero dies.
    void run(const InputScript& script, int until);

    // Where the run stands, with the goals read from the globals.
    Outcome outcome() const;

    // The room's ways out as the run has met them: its exit signs with the `next` and
    // `completed` their instances held when last seen (a sign's instance code or the room's
    // state may have changed the file's), the file's where no sign was seen; the other ways
    // out as the file places them.
    std::vector<Exit> exits() const;

    int width() const { return width_; }
    int room() const { return world_->room(); }
    int steps() const { return static_cast<int>(world_->step_count()); }

    // Goes on in `next`, the room the game has just entered: its run starts afresh, with no
    // key held, as a replay of that room alone starts (the keys held let go, each seen released
    // in the next step).
    void go_on_in(const Room& next);
    bool won() const { return won_; }

    // Steps on without a key held until a bonus room's controller releases the hero (or the run
    // ends); the step reached.
    int wait_for_release();

    // After a death in the room: steps on with no key held until the game has entered the room
    // again (its restart clears the death), and goes on there as in a new entry. False when that
    // has not happened within `limit` steps or the game went to another room (the game over).
    bool enter_again(int limit);

  private:
    // Lets go of every key the run holds, each by its key-up (which a recording keeps), as a
    // player's hands leave the keys: no key is held in the next step, and it sees them released.
    static void release_held_keys();

    void run_step();

    // A goal read from its instance: the instance found near the goal's place (a placed one at
    // once, one a spawner makes when it appears), then met once it is gone or broken.
    struct Tracked {
        int id = -1;
        bool met = false;
    };

    template <class Kind>
    void follow(size_t goal, bool (*counts)(const Kind&), bool (*done)(const Kind&));

    void follow_signs();

    void follow_tracked_goals();

    const Room* room_;
    std::vector<Tracked> track_; // per goal of the room; used by the tracked ones
    std::map<int, Exit> signs_;  // the room's exit signs by instance, as last seen
    bool draw_;
    const std::vector<Game::Dump>* dumps_;
    kv::test::PoseRecorder* posed_; // notes every step's poses, or none
    std::string shots_;             // where the shots of the rooms the run enters go, or none
    int entries_ = 0;               // the run's room entries before the one it is in
    bool shot_due_ = false;         // the room it is in is not shot yet
    int entry_ = 0;                 // the step the run entered the room it is in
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
Outcome replay(Game& game, const Room& room, const InputScript& script, int limit, bool draw);

// `script` with every change `offset` steps later.
InputScript shifted(const InputScript& script, int offset);

// An outcome through a pipe, as one line of text.
std::string outcome_text(const Outcome& o);

bool outcome_from_text(const std::string& text, Outcome& o);

// Whether the outcome meets every goal, with what is missing. Steps are told from `entry`, the
// step the room was entered, as its script counts them. A front-end room and the map have no
// goals of their own: they must only be left.
bool judge(const Room& room, const Outcome& o, int entry, std::vector<std::string>& missing);

std::string describe(const Room& room, const Outcome& o, int entry);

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

// The last step a script changes anything in, 0 for an empty one.
int last_step(const InputScript& script);

// Plays the segments from `r`, which starts a new game in the first segment's room, each by
// its script counted from the step its room was entered (the globals carry over): each must
// meet its room's goals and lead on to the next segment's room. Prints a line per segment to
// `out`, and where one broke, a report of where and how. True when every segment was met.
bool play_chain(Game& game, Replay& r, const std::vector<Segment>& segments, FILE* out);

// A replay standing at the step `room` is entered: a new game in it, or, after `prefix`, the
// game as those segments leave it (their lines and, where they broke, the report go to `out`).
// Null when the prefix broke or did not lead to the room.
std::unique_ptr<Replay> enter_room(Game& game, const std::vector<Segment>& prefix, const Room& room,
                                   bool draw, FILE* out);

bool parse_seed(const char* s, uint64_t& out);

bool read_world_list(Game& game, const std::string& path, std::vector<Segment>& segments,
                     std::string& error);

// Keeps the segments of a world list that come before `room`'s first segment (all of them when
// it has none: they must then lead into the room). False when that leaves nothing to play.
bool cut_before(std::vector<Segment>& list, const Room& room, const std::string& path,
                std::string& error);

// Whether the save is a slot file that the game loads (the title menu's summary reads it so,
// without loading it): copied as the first slot of the player's folder and summarised.
bool save_loads(const Game& game);

// Gives the first segment of `room` the retry script (chain --retry). False, with a message,
// when the room is not one or the chain does not play it, or the script cannot be read.
bool add_retry(Game& game, const std::string& room, const std::string& path,
               std::vector<Segment>& segments);

// Writes the player's save slot as the run leaves it to `path`: the checkpoint a later list
// starts from (a run that ended on the map has waited there for its autosave).
bool keep_slot(const std::string& path);

// Writes the achievements file as the run leaves it to `path`, beside the checkpoint slot.
bool keep_achievements(const std::string& path);

// A list that ends with a slot written: the slot's line as the title menu shows it (name,
// percentage and mode), its points and the counted keys that add none, and the achievements
// the run has earned, with the numbers of the others.
void print_completion();

// A script played before the search's moves (--lead).
struct Lead {
    std::string name;
    InputScript script;
};

// A key as an input script names it: letters and arrows by name, others by code.
std::string key_name(int code);

// Chooses the moves the search tries in `room`: the rider's, a bonus room's (with a key press
// that leaves the results) or the hero's, or with `fight_chunk` above 0 a fight's moves of that
// many steps.
void choose_moves(const Room& room, int fight_chunk);

// Searches for a script through `room`, from where the segments `after` and the leads leave the
// run, in a beam of `beam` sequences of at most `depth` moves tried `jobs` at a time, and writes
// it to `out_path`; 0 when one was found, 1 when none was.
int search(Game& game, const std::vector<Segment>& after, const Room& room,
           const std::vector<Lead>& leads, int beam, int depth, int jobs,
           const std::string& out_path);

// Plays a breakout screen from a new game (or the save) and writes the keys it held to `out_path`:
// each step the paddle is steered to where the ball will come down, placed so that the ball
// leaves it towards the lowest brick still to break (the paddle sends the ball off at 90 degrees
// less the ball's distance right of its centre), and jump is pressed whenever the paddle holds the
// ball. The ball's way down is foreseen off the walls only; a brick on the way changes it, and the
// next step foresees it again. Exits 0 when the screen was won and its way on reached.
int play_breakout(Game& game, const std::vector<Segment>& after, const Room& room,
                  const std::string& out_path);

} // namespace walkthrough
