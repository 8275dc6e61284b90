// A fixture for tests that read worlds' looks from a table of their own: `write` puts the rows
// under the table's heading in a temporary file, and each test's end leaves no looks and no
// pictures behind for the tests after it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "art/world_art.h"
#include "common/temp_folder.h"
#include "engine/art/sprite_art.h"

namespace kv::test {

constexpr int kFirstLookSheet = 9100; // the looks' sheets, above any sprite of the game

class WorldLooksTest : public ::testing::Test {
  protected:
    void TearDown() override {
        std::string error;
        load_world_looks(folder_.file("none.tsv"), kFirstLookSheet, error);
        sprite_art_clear();
    }
    std::string write(const std::string& rows) {
        const std::string path = folder_.file("looks.tsv");
        std::ofstream(path) << "name\trooms\tground\tsurface\tplank\tground_colour\tsurface_"
                               "colour\tplank_colour\taccent\n"
                            << rows;
        return path;
    }
    TempFolder folder_;
};

} // namespace kv::test
