// room_check: reads room files and reports what the room checker finds in them.
//
//   room_check [--data DIR] [FILE...]
//
// Without files it checks the file of every room of DIR/rooms.tsv (DIR defaults to the game's
// data folder). Settings are checked against the game's kinds, as the game has built them.
// Prints one "path: problem" line per problem; exits with 0 when there are none, 1 when there
// are, 2 on a bad argument or when the game's data cannot be read.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/object_table.h"
#include "engine/room_check.h"
#include "engine/room_file.h"
#include "engine/room_table.h"
#include "game/game_init.h"

int main(int argc, char** argv) {
    std::string data = KAVLIN_DATA_DIR;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "usage: room_check [--data DIR] [FILE...]\n");
            return 2;
        } else {
            files.push_back(arg);
        }
    }

    std::vector<kv::ObjectRow> objects;
    std::vector<kv::RoomRow> rooms;
    std::string error;
    if (!kv::game_init(data, error) || !kv::load_object_table(data + "/objects.tsv", objects, error) ||
        !kv::load_room_table(data + "/rooms.tsv", rooms, error)) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    if (files.empty())
        for (const kv::RoomRow& row : rooms)
            files.push_back(kv::room_file_path(data, row));

    int problems = 0;
    for (const std::string& path : files) {
        kv::RoomFile room;
        error.clear();
        if (!kv::read_room_file(path, room, error)) {
            std::fputs(error.c_str(), stdout);
            ++problems;
            continue;
        }
        for (const std::string& p : kv::check_room(room, objects, rooms, &kv::KindRegistry::get())) {
            std::printf("%s: %s\n", path.c_str(), p.c_str());
            ++problems;
        }
    }
    std::printf("%zu room files, %d problems\n", files.size(), problems);
    return problems ? 1 : 0;
}
