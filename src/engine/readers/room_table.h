// Reader of data/rooms.tsv, the list of every room in room order with the folder of
// data/rooms/ that holds its room file.
#pragma once

#include <string>
#include <vector>

namespace kv {

// Room numbers run from 0 to kRoomNumberLimit - 1.
constexpr int kRoomNumberLimit = 10000;

struct RoomRow {
    int number = -1;
    std::string name;
    std::string world; // folder under data/rooms/
};

// Reads the table into `out`. The rooms must be numbered 0, 1, 2 ... in file order, with
// distinct names, and there must be at least one. Returns false on any fault; `error` then names
// the file, the line and what is wrong, one line per fault, and `out` holds the rows that could be
// read.
bool load_room_table(const std::string& path, std::vector<RoomRow>& out, std::string& error);

// The room's number, or -1 when no room has that name.
int room_number(const std::vector<RoomRow>& rows, const std::string& name);
// The room's name, or "" when no room has that number.
std::string room_name(const std::vector<RoomRow>& rows, int number);
const RoomRow* find_room(const std::vector<RoomRow>& rows, int number);

// Where a room's file lives: <data_dir>/rooms/<world>/<name>.room.
std::string room_file_path(const std::string& data_dir, const RoomRow& row);

} // namespace kv
