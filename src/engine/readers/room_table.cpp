/*
 * Loads the list of rooms, a table of number, name and world, and answers lookups between a room's
 * number, its name and its file path. load_room_table checks the rows in file order, appends the
 * good ones to the caller's vector and gathers a message in `error` for each of the others. The
 * lookups search that vector by number or name, not by position, since a load that returned false
 * can leave gaps in it.
 */
#include "engine/readers/room_table.h"

#include <cctype>
#include <map>

#include "engine/readers/room_file.h"
#include "engine/readers/table_file.h"

namespace kv {

namespace {

// Letters, digits and _, at most as long as a room file's names (a room's file is named by it
// and by its world's folder).
bool is_plain_name(const std::string& s) {
    if (s.empty() || s.size() > kRoomNameLimit) return false;
    // Neither '/' nor '.' passes, so a name stays a single path component in room_file_path. The
    // cast is needed because isalnum is undefined for a negative char.
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

const std::string kNameRule =
    " (letters, digits and _, at most " + std::to_string(kRoomNameLimit) + " characters)";

} // namespace

bool load_room_table(const std::string& path, std::vector<RoomRow>& out, std::string& error) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(
        path, {whole_column("number", 0, kRoomNumberLimit - 1), "name", "world"}, rows, error);
    std::map<std::string, int> line_of_name;
    int expected = 0; // rooms are numbered by their place in the file
    for (const TableRow& r : rows) {
        RoomRow row;
        std::string what;
        row.number = r.whole(0);
        if (row.number != expected)
            what = "room " + r.cells[0] + " out of order: rooms are numbered 0, 1, 2 ... and " +
                   std::to_string(expected) + " comes here";
        else if (!is_plain_name(r.cells[1]))
            what = "name \"" + r.cells[1] + "\" is not a room name" + kNameRule;
        else if (line_of_name.count(r.cells[1]))
            what = "room " + r.cells[1] + " is already on line " +
                   std::to_string(line_of_name[r.cells[1]]);
        else if (!is_plain_name(r.cells[2]))
            what = "world \"" + r.cells[2] + "\" is not a folder name" + kNameRule;
        // Rejected rows count too, so one wrong number costs one message: 0, 5, 2 faults only the
        // 5.
        ++expected;
        if (!what.empty()) {
            add_table_error(error, path, r.line, what);
            ok = false;
            continue;
        }
        row.name = r.cells[1];
        row.world = r.cells[2];
        // Only accepted rows claim a name, and they claim it across all worlds.
        line_of_name[row.name] = r.line;
        out.push_back(std::move(row));
    }
    // A table without a single row has no room 0 for the game to start in.
    if (ok && rows.empty()) {
        add_file_error(error, path, "holds no rooms");
        ok = false;
    }
    return ok;
}

int room_number(const std::vector<RoomRow>& rows, const std::string& name) {
    for (const RoomRow& r : rows)
        if (r.name == name) return r.number;
    return -1;
}

std::string room_name(const std::vector<RoomRow>& rows, int number) {
    const RoomRow* r = find_room(rows, number);
    return r ? r->name : "";
}

// The pointer leads into `rows`, so it dangles once that vector reallocates or is destroyed.
const RoomRow* find_room(const std::vector<RoomRow>& rows, int number) {
    for (const RoomRow& r : rows)
        if (r.number == number) return &r;
    return nullptr;
}

std::string room_file_path(const std::string& data_dir, const RoomRow& row) {
    return data_dir + "/rooms/" + row.world + "/" + row.name + ".room";
}

} // namespace kv
