// Shared set-up for the tests of the game: the data tables loaded and the kinds finalised once
// per test program.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/readers/room_table.h"
#include "engine/runner/object_table.h"
#include "engine/runner/room_loader.h"
#include "game/game_init.h"

namespace kv::test {

inline void ensure_game() {
    static const std::string problems = [] {
        std::string error;
        game_init(game_data_dir(), error);
        return error;
    }();
    ASSERT_EQ(problems, "") << "loading the game's data";
}

// The names a room file's settings may give (kinds, sprites, sounds and rooms), gathered once
// from the game's tables.
inline const RoomNames& room_names() {
    static const RoomNames names = [] {
        ensure_game();
        std::vector<ObjectRow> objects;
        std::vector<RoomRow> rooms;
        std::string error;
        load_object_table(game_data_dir() + "/objects.tsv", objects, error);
        load_room_table(game_data_dir() + "/rooms.tsv", rooms, error);
        return kv::room_names(objects, rooms);
    }();
    return names;
}

} // namespace kv::test
