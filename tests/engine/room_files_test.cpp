#include "engine/art/sprite_table.h"
#include "engine/readers/room_file.h"
#include "engine/readers/room_table.h"
#include "engine/readers/sound_table.h"
#include "engine/runner/object_table.h"
#include "engine/runner/room_check.h"
#include "engine/runner/room_loader.h"

#include <gtest/gtest.h>

#include "kavlin_data_dir.h"
#include <filesystem>
#include <set>

namespace kv {
namespace {

namespace fs = std::filesystem;

const std::string kData = KAVLIN_DATA_DIR;

// Every room of the room table has its file where the table says, every file there belongs to a
// room, every file reads and passes the checker, no two files carry the same room number, and no
// name a file may give stands for two things.
TEST(RoomFilesTest, EveryRoomFileReadsAndPassesTheChecker) {
    std::vector<ObjectRow> objects;
    std::vector<RoomRow> rooms;
    std::string error;
    ASSERT_TRUE(load_object_table(kData + "/objects.tsv", objects, error)) << error;
    ASSERT_TRUE(load_room_table(kData + "/rooms.tsv", rooms, error)) << error;
    // The game's sprites and sounds only, not those another test added.
    sprite_clear_all();
    sound_clear_all();
    ASSERT_TRUE(load_sprite_table(kData + "/sprites.tsv", error)) << error;
    ASSERT_TRUE(load_sound_table(kData + "/sounds.tsv", error)) << error;
    const RoomNames names = room_names(objects, rooms);
    // Each name stands for one thing: the kinds, sprites, sounds and rooms share none.
    size_t named = objects.size() + rooms.size();
    for (int n = 0; n < kSpriteNumberLimit; ++n)
        named += sprite_find(n) != nullptr;
    for (int n = 0; n < kFirstSoundInstance; ++n)
        named += sound_find(n) != nullptr;
    EXPECT_EQ(names.size(), named);

    std::set<std::string> expected;
    for (const RoomRow& row : rooms)
        expected.insert(fs::path(room_file_path(kData, row)).lexically_normal());
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(kData + "/rooms"))
        if (entry.is_regular_file()) found.insert(entry.path().lexically_normal());
    // data/rooms/sandbox/ holds rooms outside the game's order (kavlin --room-file): they belong
    // to no room of the table but must read.
    const fs::path sandbox = fs::path(kData + "/rooms/sandbox").lexically_normal();
    for (const std::string& path : found) {
        if (fs::path(path).parent_path() == sandbox) {
            RoomFile room;
            error.clear();
            EXPECT_TRUE(read_room_file(path, room, error, names)) << error;
            continue;
        }
        EXPECT_TRUE(expected.count(path)) << path << " belongs to no room";
    }

    // No two files carry one room number, the sandbox rooms' included.
    std::vector<std::pair<std::string, int>> numbers;
    for (const std::string& path : found) {
        RoomFile room;
        if (read_room_file(path, room, error, names)) numbers.emplace_back(path, room.number);
    }
    for (const auto& [path, problem] : check_room_numbers(numbers))
        ADD_FAILURE() << path << ": " << problem;

    for (const RoomRow& row : rooms) {
        const std::string path = room_file_path(kData, row);
        RoomFile room;
        error.clear();
        if (!read_room_file(path, room, error, names)) {
            ADD_FAILURE() << error;
            continue;
        }
        EXPECT_EQ(room.number, row.number) << path;
        for (const std::string& problem : check_room(room, objects, rooms, nullptr))
            ADD_FAILURE() << path << ": " << problem;
    }
}

} // namespace
} // namespace kv
