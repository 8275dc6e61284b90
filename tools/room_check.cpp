// room_check: reads room files and reports what the room checker finds in them.
//
//   room_check [--data DIR] [--skeletons DIR] [FILE...]
//   room_check --stats [--data DIR] [--walkthroughs DIR] [FILE...]
//
// Without files it checks every room file: the file of every room of DIR/rooms.tsv (DIR
// defaults to the game's data folder) and every other file under DIR/rooms/, the sandbox rooms
// among them. A file in a folder named sandbox is a room outside the game's order and is checked
// under its own number. Every file under DIR/rooms/ must carry a room number that no other file
// there carries; a file from elsewhere is checked as the game plays it with --room-file, which
// takes any number: a table room's number makes it that room, any other a room of its own. Settings
// are checked against the game's kinds, as the game has built them, and every room against the
// game's rules for its rooms. A laid-out room also gets the layout checks; a room of the room table
// is compared with its skeleton, the file of the same name in the skeleton folder (by default
// tests/rooms/skeletons/ beside the data folder), which every laid-out room of the table must have.
// Prints one "path: problem" line per problem; exits with 0 when there are none, 1 when there are,
// 2 on a bad argument or when the game's data cannot be read.
//
// With --stats it checks nothing and prints instead a table of the figures of every laid-out
// room among the files (src/rooms/room_stats.h), one row per room, and whether the room has a
// walkthrough (DIR/<Room>.txt, by default tests/walkthroughs/ beside the data folder). It exits
// with 0, or 1 when a file does not read.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/readers/room_file.h"
#include "engine/readers/room_table.h"
#include "engine/runner/object_table.h"
#include "engine/runner/room_check.h"
#include "engine/runner/room_loader.h"
#include "game/game_init.h"
#include "ids/lists.h"
#include "kavlin_data_dir.h"
#include "rooms/room_rules.h"
#include "rooms/room_stats.h"

namespace fs = std::filesystem;

namespace {

// A path in one spelling, so that a file named on the command line is known among those found.
std::string same_spelling(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(path, ec);
    return (ec ? fs::path(path) : p).lexically_normal().string();
}

// A figure with one decimal.
std::string fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// Every room file under `folder`, in name order.
std::vector<std::string> room_files_under(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ec, entry;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".room" && it->is_regular_file(entry))
            found.push_back(it->path().string());
    std::sort(found.begin(), found.end());
    return found;
}

// The figures of the laid-out rooms among `files`, as a table on stdout.
int print_stats(const std::vector<std::string>& files, const std::vector<kv::ObjectRow>& objects,
                const kv::RoomNames& names, const std::string& walkthroughs) {
    int unread = 0;
    std::printf("%-24s %11s %7s %5s %6s %7s %9s %11s\n", "room", "screens", "heights", "flat",
                "slopes", "things", "headroom", "walkthrough");
    for (const std::string& path : files) {
        kv::RoomFile room;
        std::string error;
        if (!kv::read_room_file(path, room, error, names)) {
            std::fputs(error.c_str(), stderr);
            ++unread;
            continue;
        }
        if (!room.laid_out) continue;
        const kv::RoomStats s = kv::room_stats(room, objects);
        const std::string screens = fixed(s.screens_wide) + " x " + fixed(s.screens_high);
        const std::string headroom = s.top_headroom < 0 ? "-" : std::to_string(s.top_headroom);
        std::error_code ec; // a path the file system refuses is a room without a walkthrough
        const bool walked = fs::is_regular_file(walkthroughs + "/" + room.name + ".txt", ec);
        std::printf("%-24s %11s %7d %5d %6d %7s %9s %11s\n", room.name.c_str(), screens.c_str(),
                    s.standing_rows, s.longest_flat, s.slope_cells,
                    fixed(s.instances_per_screen).c_str(), headroom.c_str(), walked ? "yes" : "no");
    }
    return unread ? 1 : 0;
}

// What the command line asks.
struct Options {
    std::string data = KAVLIN_DATA_DIR;
    std::string skeletons, walkthroughs;
    bool stats = false;
    std::vector<std::string> files;
};

// The options of the command line; false, with the usage told, on a bad argument.
bool read_options(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--data" && i + 1 < argc) {
            o.data = argv[++i];
        } else if (arg == "--skeletons" && i + 1 < argc) {
            o.skeletons = argv[++i];
        } else if (arg == "--walkthroughs" && i + 1 < argc) {
            o.walkthroughs = argv[++i];
        } else if (arg == "--stats") {
            o.stats = true;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr,
                         "usage: room_check [--data DIR] [--skeletons DIR] [FILE...]\n"
                         "       room_check --stats [--data DIR] [--walkthroughs DIR] [FILE...]\n");
            return false;
        } else {
            o.files.push_back(arg);
        }
    }
    if (o.skeletons.empty()) o.skeletons = o.data + "/../tests/rooms/skeletons";
    if (o.walkthroughs.empty()) o.walkthroughs = o.data + "/../tests/walkthroughs";
    return true;
}

// The game's tables that the rooms are checked against.
struct Tables {
    std::vector<kv::ObjectRow> objects;
    std::vector<kv::RoomRow> rooms;
};

// Reads the game's tables from `data`; false, with the fault told, where they do not read or
// the room table is not one the game's code is written for (the game would refuse to start).
bool load_tables(const std::string& data, Tables& t) {
    std::string error;
    if (!kv::game_init(data, error) ||
        !kv::load_object_table(data + "/objects.tsv", t.objects, error) ||
        !kv::load_room_table(data + "/rooms.tsv", t.rooms, error)) {
        std::fputs(error.c_str(), stderr);
        return false;
    }
    if (const std::string faults =
            kv::check_room_codes(data + "/rooms.tsv", t.rooms, kv::ids::kRooms);
        !faults.empty()) {
        std::fputs(faults.c_str(), stderr);
        return false;
    }
    return true;
}

// Every room file: the file of every room of the table, then every other file of the library.
std::vector<std::string> every_room_file(const std::string& data,
                                         const std::vector<kv::RoomRow>& rooms,
                                         const std::vector<std::string>& library) {
    std::vector<std::string> files;
    std::set<std::string> listed;
    for (const kv::RoomRow& row : rooms) {
        files.push_back(kv::room_file_path(data, row));
        listed.insert(same_spelling(files.back()));
    }
    for (const std::string& path : library)
        if (!listed.count(same_spelling(path))) files.push_back(path);
    return files;
}

// The room checks of the files, each problem on a line of its own.
class Checker {
  public:
    Checker(const Tables& t, const kv::RoomNames& names, const std::string& skeletons)
        : t_(t), names_(names), skeletons_(skeletons) {}

    // Checks every file that reads, with the room numbers of the library's files (`library`);
    // the problems found.
    int check(const std::vector<std::string>& files, const std::vector<std::string>& library) {
        // The number each file under data/rooms/ carries, each file once.
        std::vector<std::pair<std::string, int>> numbers;
        for (const std::string& path : library) {
            in_library_.insert(same_spelling(path));
            kv::RoomFile room;
            std::string ignored;
            if (kv::read_room_file(path, room, ignored, names_))
                numbers.emplace_back(same_spelling(path), room.number);
        }
        std::map<std::string, kv::RoomFile> read;
        for (const std::string& path : files) {
            kv::RoomFile room;
            error_.clear();
            if (!kv::read_room_file(path, room, error_, names_)) {
                std::fputs(error_.c_str(), stdout);
                ++problems_;
                continue;
            }
            read.emplace(path, room);
        }
        for (const auto& [path, what] : kv::check_room_numbers(numbers))
            clash_.emplace(path, what);
        for (const std::string& path : files)
            if (auto it = read.find(path); it != read.end()) check_room(path, it->second);
        return problems_;
    }

  private:
    void report(const std::string& path, const std::string& what) {
        std::printf("%s: %s\n", path.c_str(), what.c_str());
        ++problems_;
    }

    // The file's number taken by another, the room's settings and the game's rules for its
    // rooms, and for a laid-out room its layout.
    void check_room(const std::string& path, const kv::RoomFile& room) {
        if (auto c = clash_.find(same_spelling(path)); c != clash_.end()) report(path, c->second);
        // A sandbox room, or a file from outside the game's rooms, stands outside the game's
        // order under a number of its own, unless it stands in for the table's room of that
        // number.
        std::vector<kv::RoomRow> known = t_.rooms;
        if ((fs::path(path).parent_path().filename() == "sandbox" ||
             !in_library_.count(same_spelling(path))) &&
            !kv::find_room(t_.rooms, room.number))
            known.push_back({room.number, room.name, "sandbox"});
        for (const std::string& p :
             kv::check_room(room, t_.objects, known, &kv::KindRegistry::get()))
            report(path, p);
        for (const std::string& p : kv::check_room_rules(room, t_.objects, known))
            report(path, p);
        if (room.laid_out) check_layout(path, room);
    }

    // The layout checks, against the room's skeleton where it has one; a room of the table
    // must have one.
    void check_layout(const std::string& path, const kv::RoomFile& room) {
        kv::RoomFile skeleton;
        const std::string skeleton_path = skeletons_ + "/" + room.name + ".room";
        std::error_code ec; // a path the file system refuses is a skeleton not there
        const bool has_skeleton = fs::is_regular_file(skeleton_path, ec);
        if (has_skeleton && !kv::read_room_file(skeleton_path, skeleton, error_, names_)) {
            report(path, "its skeleton does not read: " + error_);
            return;
        }
        if (!has_skeleton && kv::find_room(t_.rooms, room.number))
            report(path, "no skeleton " + skeleton_path + " to compare its codes with");
        for (const std::string& p :
             kv::check_room_layout(room, t_.objects, has_skeleton ? &skeleton : nullptr))
            report(path, p);
    }

    const Tables& t_;
    const kv::RoomNames& names_;
    const std::string& skeletons_;
    std::set<std::string> in_library_;         // the library's files, one spelling
    std::map<std::string, std::string> clash_; // file (one spelling) -> its problem
    // What the room reader adds its faults to: cleared before each file is read, but not
    // before a skeleton is.
    std::string error_;
    int problems_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!read_options(argc, argv, o)) return 2;
    Tables t;
    if (!load_tables(o.data, t)) return 2;
    const kv::RoomNames names = kv::room_names(t.objects, t.rooms);
    const std::vector<std::string> library = room_files_under(o.data + "/rooms");
    const std::vector<std::string> files =
        o.files.empty() ? every_room_file(o.data, t.rooms, library) : o.files;
    if (o.stats) return print_stats(files, t.objects, names, o.walkthroughs);
    const int problems = Checker(t, names, o.skeletons).check(files, library);
    std::printf("%zu room files, %d problems\n", files.size(), problems);
    return problems ? 1 : 0;
}
