// Every sprite of the game has a look of its own in the looks tables, or is listed in
// data/art/no_looks.tsv with the reason it needs none: a sprite left to the plain hashed shape
// is a picture no player can read.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/readers/table_file.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

const std::string kArt = std::string(KAVLIN_DATA_DIR) + "/art/";

std::vector<TableRow> read(const std::string& path, const std::vector<TableColumn>& columns,
                           size_t optional = 0) {
    std::vector<TableRow> rows;
    std::string error;
    EXPECT_TRUE(read_table_file(path, columns, rows, error, optional)) << error;
    return rows;
}

int number(const std::string& cell) {
    int n = -1;
    EXPECT_TRUE(parse_table_int(cell, n)) << cell;
    return n;
}

TEST(EverySpriteLook, EachSpriteHasALookOrAListedReason) {
    const std::vector<TableRow> sprite_rows =
        read(std::string(KAVLIN_DATA_DIR) + "/sprites.tsv",
             {"number", "name", "kind", "frames", "width", "height", "xorig", "yorig", "bbox_left",
              "bbox_top", "bbox_right", "bbox_bottom", "speed", "invented"});
    std::map<std::string, int> by_name;
    for (const TableRow& r : sprite_rows)
        by_name[r.cells[1]] = number(r.cells[0]);
    auto named = [&](const std::string& name) {
        EXPECT_TRUE(by_name.count(name)) << "part_looks.tsv names no sprite " << name;
        return by_name.count(name) ? by_name.at(name) : -1;
    };
    std::set<int> covered;
    auto cover = [&](int first, int last) {
        for (int n = first; n <= last; ++n)
            covered.insert(n);
    };
    for (const TableRow& r : read(kArt + "sprite_looks.tsv",
                                  {"first", "last", "family", "shape", "colour", "features"}, 1))
        cover(number(r.cells[0]), number(r.cells[1]));
    for (const TableRow& r : read(kArt + "part_looks.tsv",
                                  {"first", "last", "sub_first", "sub_last", "shape", "width",
                                   "height", "dx", "dy", "colour", "role", "features"},
                                  1))
        cover(named(r.cells[0]), named(r.cells[1]));
    for (const TableRow& r :
         read(kArt + "sprite_words.tsv", {"sprite", "sub_first", "sub_last", "plate", "scale", "x",
                                          "y", "ink", "part", "text"}))
        cover(number(r.cells[0]), number(r.cells[0]));
    for (const TableRow& r :
         read(kArt + "scene_looks.tsv", {"sprite", "sub_first", "sub_last", "scene"}))
        cover(number(r.cells[0]), number(r.cells[0]));

    std::set<std::string> exempt_kinds;
    std::set<int> exempt;
    for (const TableRow& r : read(kArt + "no_looks.tsv", {"sprites", "reason"})) {
        const std::string& s = r.cells[0];
        EXPECT_FALSE(r.cells[1].empty()) << "no_looks.tsv:" << r.line << " gives no reason";
        if (s.rfind("kind:", 0) == 0) {
            exempt_kinds.insert(s.substr(5));
            continue;
        }
        const size_t dash = s.find('-');
        const int first = number(s.substr(0, dash)),
                  last = dash == std::string::npos ? first : number(s.substr(dash + 1));
        for (int n = first; n <= last; ++n)
            exempt.insert(n);
    }

    std::set<int> sprites;
    std::vector<std::string> missing, needless;
    for (const TableRow& r : sprite_rows) {
        const int n = number(r.cells[0]);
        sprites.insert(n);
        const bool listed = exempt.count(n) || exempt_kinds.count(r.cells[2]);
        if (!covered.count(n) && !listed)
            missing.push_back(r.cells[0] + " " + r.cells[1] + " (" + r.cells[2] + ")");
        if (covered.count(n) && exempt.count(n)) needless.push_back(r.cells[0] + " " + r.cells[1]);
    }
    EXPECT_TRUE(missing.empty()) << "sprites with no look and no reason: "
                                 << ::testing::PrintToString(missing);
    // A sprite listed by number that has a look after all is listed in error.
    EXPECT_TRUE(needless.empty()) << "listed in no_looks.tsv but given a look: "
                                  << ::testing::PrintToString(needless);
    for (int n : exempt)
        EXPECT_TRUE(sprites.count(n))
            << "no_looks.tsv lists sprite " << n << ", which the game has not";
}

} // namespace
} // namespace kv
