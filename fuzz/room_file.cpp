// Room files: the reader, then the room checker and the game's rules for rooms against the
// game's object and room tables, and a room that reads back from its own text must read back the
// same.
#include <cstdlib>

#include "engine/readers/object_table.h"
#include "engine/readers/room_check.h"
#include "engine/readers/room_file.h"
#include "engine/readers/room_table.h"
#include "fuzz_file.h"
#include "rooms/room_rules.h"
#include "kavlin_data_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kv;
    static std::vector<ObjectRow> objects;
    static std::vector<RoomRow> rooms;
    static const bool tables = [] {
        std::string error;
        return load_object_table(std::string(KAVLIN_DATA_DIR) + "/objects.tsv", objects, error) &&
               load_room_table(std::string(KAVLIN_DATA_DIR) + "/rooms.tsv", rooms, error);
    }();
    if (!tables) std::abort();

    RoomFile room;
    std::string error;
    if (!parse_room_file(std::string(fuzz::text_of(data, size)), "fuzz.room", room, error))
        return fuzz::end_run();
    check_room(room, objects, rooms, nullptr);
    check_room_rules(room, objects, rooms);
    RoomFile again;
    if (!parse_room_file(format_room_file(room), "again.room", again, error) ||
        format_room_file(again) != format_room_file(room))
        std::abort();
    return fuzz::end_run();
}
