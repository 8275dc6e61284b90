// Shared set-up for the tests of the game: the data tables loaded and the kinds finalised once
// per test program.
#pragma once

#include <gtest/gtest.h>

#include <string>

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

} // namespace kv::test
