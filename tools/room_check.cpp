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

} // namespace

int main(int argc, char** argv) {
    std::string data = KAVLIN_DATA_DIR;
    std::string skeletons, walkthroughs;
    bool stats = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (arg == "--skeletons" && i + 1 < argc) {
            skeletons = argv[++i];
        } else if (arg == "--walkthroughs" && i + 1 < argc) {
            walkthroughs = argv[++i];
        } else if (arg == "--stats") {
            stats = true;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr,
                         "usage: room_check [--data DIR] [--skeletons DIR] [FILE...]\n"
                         "       room_check --stats [--data DIR] [--walkthroughs DIR] [FILE...]\n");
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (skeletons.empty()) skeletons = data + "/../tests/rooms/skeletons";
    if (walkthroughs.empty()) walkthroughs = data + "/../tests/walkthroughs";

    std::vector<kv::ObjectRow> objects;
    std::vector<kv::RoomRow> rooms;
    std::string error;
    if (!kv::game_init(data, error) ||
        !kv::load_object_table(data + "/objects.tsv", objects, error) ||
        !kv::load_room_table(data + "/rooms.tsv", rooms, error)) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    // A table the game's code is not written for: the game would refuse to start from it.
    if (const std::string faults =
            kv::check_room_codes(data + "/rooms.tsv", rooms, kv::ids::kRooms);
        !faults.empty()) {
        std::fputs(faults.c_str(), stderr);
        return 2;
    }
    const kv::RoomNames names = kv::room_names(objects, rooms);
    const std::vector<std::string> library = room_files_under(data + "/rooms");
    if (files.empty()) {
        std::set<std::string> listed;
        for (const kv::RoomRow& row : rooms) {
            files.push_back(kv::room_file_path(data, row));
            listed.insert(same_spelling(files.back()));
        }
        for (const std::string& path : library)
            if (!listed.count(same_spelling(path))) files.push_back(path);
    }
    if (stats) return print_stats(files, objects, names, walkthroughs);

    int problems = 0;
    auto report = [&](const std::string& path, const std::string& what) {
        std::printf("%s: %s\n", path.c_str(), what.c_str());
        ++problems;
    };
    // The number each file under data/rooms/ carries, each file once.
    std::vector<std::pair<std::string, int>> numbers;
    std::map<std::string, kv::RoomFile> read;
    std::set<std::string> in_library;
    for (const std::string& path : library) {
        in_library.insert(same_spelling(path));
        kv::RoomFile room;
        std::string ignored;
        if (kv::read_room_file(path, room, ignored, names))
            numbers.emplace_back(same_spelling(path), room.number);
    }
    for (const std::string& path : files) {
        kv::RoomFile room;
        error.clear();
        if (!kv::read_room_file(path, room, error, names)) {
            std::fputs(error.c_str(), stdout);
            ++problems;
            continue;
        }
        read.emplace(path, room);
    }
    std::map<std::string, std::string> clash; // file (one spelling) -> its problem
    for (const auto& [path, what] : kv::check_room_numbers(numbers))
        clash.emplace(path, what);

    for (const std::string& path : files) {
        auto it = read.find(path);
        if (it == read.end()) continue;
        const kv::RoomFile& room = it->second;
        if (auto c = clash.find(same_spelling(path)); c != clash.end()) report(path, c->second);
        // A sandbox room, or a file from outside the game's rooms, stands outside the game's
        // order under a number of its own, unless it stands in for the table's room of that
        // number.
        std::vector<kv::RoomRow> known = rooms;
        if ((fs::path(path).parent_path().filename() == "sandbox" ||
             !in_library.count(same_spelling(path))) &&
            !kv::find_room(rooms, room.number))
            known.push_back({room.number, room.name, "sandbox"});
        for (const std::string& p : kv::check_room(room, objects, known, &kv::KindRegistry::get()))
            report(path, p);
        for (const std::string& p : kv::check_room_rules(room, objects, known))
            report(path, p);
        if (!room.laid_out) continue;
        kv::RoomFile skeleton;
        const std::string skeleton_path = skeletons + "/" + room.name + ".room";
        std::error_code ec; // a path the file system refuses is a skeleton not there
        const bool has_skeleton = fs::is_regular_file(skeleton_path, ec);
        if (has_skeleton && !kv::read_room_file(skeleton_path, skeleton, error, names)) {
            report(path, "its skeleton does not read: " + error);
            continue;
        }
        if (!has_skeleton && kv::find_room(rooms, room.number))
            report(path, "no skeleton " + skeleton_path + " to compare its codes with");
        for (const std::string& p :
             kv::check_room_layout(room, objects, has_skeleton ? &skeleton : nullptr))
            report(path, p);
    }
    std::printf("%zu room files, %d problems\n", files.size(), problems);
    return problems ? 1 : 0;
}
