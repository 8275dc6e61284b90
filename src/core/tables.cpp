#include "core/tables.h"

#include <vector>

#include "engine/readers/table_file.h"

namespace kv {

namespace {

GameTables g_tables;

// Reads one table whose first column is an index below `count`; `put` stores the other cells of
// a row. Each index must be given once and every index below `count` must be there.
template <typename Put>
bool read_indexed(const std::string& path, const std::vector<std::string>& columns, int count,
                  std::string& error, Put put) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(path, columns, rows, error);
    std::vector<bool> seen(count, false);
    for (const auto& row : rows) {
        int index = 0;
        if (!parse_table_int(row.cells[0], index) || index < 0 || index >= count) {
            add_table_error(error, path, row.line, "index \"" + row.cells[0] + "\" is not 0 to " +
                                                       std::to_string(count - 1));
            ok = false;
            continue;
        }
        if (seen[index]) {
            add_table_error(error, path, row.line, "index " + row.cells[0] + " given twice");
            ok = false;
            continue;
        }
        std::string what;
        if (!put(index, row, what)) {
            add_table_error(error, path, row.line, what);
            ok = false;
            continue;
        }
        seen[index] = true;
    }
    for (int i = 0; i < count; ++i) {
        if (!seen[i] && !rows.empty()) {
            add_table_error(error, path, 0, "index " + std::to_string(i) + " is missing");
            ok = false;
        }
    }
    return ok;
}

template <size_t N>
auto name_and_colour(std::array<std::string, N>& names, std::array<double, N>& colours) {
    return [&names, &colours](int i, const TableRow& row, std::string& what) {
        double colour = 0;
        if (!parse_table_double(row.cells[2], colour)) {
            what = "colour \"" + row.cells[2] + "\" is not a number";
            return false;
        }
        names[i] = row.cells[1];
        colours[i] = colour;
        return true;
    };
}

}  // namespace

bool load_game_tables(const std::string& dir, std::string& error) {
    GameTables t;
    bool ok = true;
    ok &= read_indexed(dir + "/levels.tsv", {"id", "name", "colour"}, kLevelCount, error,
                       name_and_colour(t.levelname, t.levelcolour));
    ok &= read_indexed(dir + "/worlds.tsv", {"entry", "name", "colour"}, kWorldCount, error,
                       name_and_colour(t.worldname, t.worldcolour));
    ok &= read_indexed(dir + "/achievements.tsv", {"number", "title"}, kAchievementCount, error,
                       [&t](int i, const TableRow& row, std::string&) {
                           t.achi[i] = row.cells[1];
                           return true;
                       });

    // skins.tsv holds two sets; each is checked like a table of its own.
    const std::string skins_path = dir + "/skins.tsv";
    std::vector<TableRow> rows;
    ok &= read_table_file(skins_path, {"set", "skin", "sprite"}, rows, error);
    std::vector<bool> seen_hero(kSkinCount, false), seen_ride(kGnatSkinCount, false);
    for (const auto& row : rows) {
        const bool hero = row.cells[0] == "hero";
        if (!hero && row.cells[0] != "ride") {
            add_table_error(error, skins_path, row.line, "set \"" + row.cells[0] + "\" is not hero or ride");
            ok = false;
            continue;
        }
        const int count = hero ? kSkinCount : kGnatSkinCount;
        auto& seen = hero ? seen_hero : seen_ride;
        int skin = 0, sprite = 0;
        if (!parse_table_int(row.cells[1], skin) || skin < 0 || skin >= count || seen[skin]) {
            add_table_error(error, skins_path, row.line, "skin \"" + row.cells[1] + "\" is out of range or given twice");
            ok = false;
            continue;
        }
        if (!parse_table_int(row.cells[2], sprite)) {
            add_table_error(error, skins_path, row.line, "sprite \"" + row.cells[2] + "\" is not a whole number");
            ok = false;
            continue;
        }
        seen[skin] = true;
        (hero ? t.skins[skin] : t.skinsgnat[skin]) = sprite;
    }
    for (int i = 0; i < kSkinCount; ++i)
        if (!seen_hero[i]) { add_table_error(error, skins_path, 0, "hero skin " + std::to_string(i) + " is missing"); ok = false; }
    for (int i = 0; i < kGnatSkinCount; ++i)
        if (!seen_ride[i]) { add_table_error(error, skins_path, 0, "ride skin " + std::to_string(i) + " is missing"); ok = false; }

    g_tables = t;
    return ok;
}

const GameTables& game_tables() { return g_tables; }

}  // namespace kv
