// Shared set-up for the tests of the game: the data tables loaded and the kinds finalised once
// per test program.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runner/object_table.h"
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

// The game's object table, read once: the kinds a room file's settings may name.
inline const std::vector<ObjectRow>& object_table() {
    static const std::vector<ObjectRow> rows = [] {
        std::vector<ObjectRow> read;
        std::string error;
        load_object_table(game_data_dir() + "/objects.tsv", read, error);
        return read;
    }();
    return rows;
}

} // namespace kv::test
