/*
 * Reads the four tables into a local GameTables, then copies it over the one instance that
 * game_tables() hands out. The level, world and achievement tables go through read_indexed, which
 * checks the index column and passes each row to a lambda that stores its cells. The skin table
 * holds two index ranges, so the loader checks it itself. A fault is reported and turns the result
 * false but does not stop the load, so one run can report faults from several tables.
 */
#include "core/tables.h"

#include <algorithm>
#include <vector>

#include "engine/art/sprite_table.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/table_file.h"

namespace kv {

namespace {

GameTables g_tables;

// Reads one table whose first column, `index_column`, is an index below `count`; `put` stores the
// other cells of a row, or gives what is wrong with them. Each index must be given once and every
// index below `count` must be there, in a table that reads with no row as in one cut short.
template <typename Put>
bool read_indexed(const std::string& path, const std::string& index_column,
                  std::vector<TableColumn> columns, int count, std::string& error, Put put) {
    // The index goes in front of the caller's columns, so a caller's first column is cell 1 in
    // `put`. The loop below subscripts `seen` with it unchecked and relies on this range.
    columns.insert(columns.begin(), whole_column(index_column, 0, count - 1));
    std::vector<TableRow> rows;
    bool ok = read_table_file(path, columns, rows, error);
    const bool read = ok || !rows.empty(); // a file that does not read is named once
    std::vector<bool> seen(count, false);
    for (const auto& row : rows) {
        const int index = row.whole(0);
        // The first row with an index wins: a repeat is skipped before `put` and cannot overwrite
        // what is stored.
        if (seen[index]) {
            add_table_error(error, path, row.line, "index " + row.cells[0] + " given twice");
            ok = false;
            continue;
        }
        // Marked before `put` runs, so a row with a faulty cell is not reported as missing too.
        seen[index] = true;
        if (const std::string fault = put(index, row); !fault.empty()) {
            add_table_error(error, path, row.line, fault);
            ok = false;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (!seen[i] && read) {
            add_file_error(error, path, "index " + std::to_string(i) + " is missing");
            ok = false;
        }
    }
    return ok;
}

// The text palette's rows.
constexpr double kMaxColour = 255;

// An achievement's description as the table writes it, one line, "|" where the menu breaks it.
std::string description_lines(std::string cell) {
    std::replace(cell.begin(), cell.end(), '|', '\n');
    return cell;
}

} // namespace

bool load_game_tables(const std::string& dir, std::string& error, SkinSheetNeeds needs) {
    GameTables t;
    bool ok = true;
    // `&=` does not short-circuit, so a fault in one table does not keep the later ones from being
    // read.
    ok &= read_indexed(
        dir + "/levels.tsv", "id",
        {"name", real_column("colour", 0, kMaxColour), whole_column("world", 1, kWorldCount)},
        kLevelCount, error, [&t](int i, const TableRow& row) {
            t.levelname[i] = row.cells[1];
            t.levelcolour[i] = row.real(2);
            t.levelworld[i] = row.whole(3);
            return drawn_text_fault("name", row.cells[1]);
        });
    const std::string worlds_path = dir + "/worlds.tsv";
    int hubs = 0;
    ok &= read_indexed(worlds_path, "entry",
                       {"name", real_column("colour", 0, kMaxColour), flag_column("hub")},
                       kWorldCount, error, [&t, &hubs](int i, const TableRow& row) {
                           t.worldname[i] = row.cells[1];
                           t.worldcolour[i] = row.real(2);
                           if (row.whole(3) == 1) {
                               // Entries count from 0 and worlds from 1: the flag on entry 2 gives
                               // hub world 3.
                               t.hub_world = i + 1;
                               ++hubs;
                           }
                           return drawn_text_fault("name", row.cells[1]);
                       });
    // `put` sees one row at a time, so the number of hubs can only be judged after the whole
    // table.
    if (hubs != 1) {
        add_file_error(error, worlds_path,
                       "hub is 1 on " + std::to_string(hubs) + " rows, where it must be on one");
        ok = false;
    }
    ok &= read_indexed(dir + "/achievements.tsv", "number", {"name", "title", "description"},
                       kAchievementCount, error, [&t](int i, const TableRow& row) {
                           t.achi[i] = row.cells[2];
                           t.achi_description[i] = description_lines(row.cells[3]);
                           const std::string title = drawn_text_fault("title", row.cells[2]);
                           // A row can return one fault, so the title's goes first. The
                           // description is checked as written, with "|" not yet turned into line
                           // breaks.
                           return title.empty() ? drawn_text_fault("description", row.cells[3])
                                                : title;
                       });

    // skins.tsv holds two sets; each is checked like a table of its own.
    const std::string skins_path = dir + "/skins.tsv";
    std::vector<TableRow> rows;
    ok &= read_table_file(skins_path,
                          {"set", whole_column("skin", 0, std::max(kSkinCount, kGnatSkinCount) - 1),
                           whole_column("sprite", 0, kSpriteNumberLimit - 1)},
                          rows, error);
    std::vector<bool> seen_hero(kSkinCount, false), seen_ride(kGnatSkinCount, false);
    for (const auto& row : rows) {
        const bool hero = row.cells[0] == "hero";
        if (!hero && row.cells[0] != "ride") {
            add_table_error(error, skins_path, row.line,
                            "set \"" + row.cells[0] + "\" is not hero or ride");
            ok = false;
            continue;
        }
        // The column check allowed the larger of the two counts, so the skin is tested again below
        // against its own set's count.
        const int count = hero ? kSkinCount : kGnatSkinCount;
        auto& seen = hero ? seen_hero : seen_ride;
        const int skin = row.whole(1), sprite = row.whole(2);
        std::string fault;
        // The order matters: the range test guards the subscript of `seen`, and the null test
        // guards the later uses of `sheet`. With a need of 12, a sheet of 10 frames is refused and
        // the message names subimage 11; a need of 0 refuses none.
        if (skin >= count || seen[skin])
            fault = "skin \"" + row.cells[1] + "\" is out of range or given twice";
        else if (const SpriteInfo* sheet = sprite_find(sprite); !sheet || !sheet->is_part_sheet())
            fault = "sprite " + row.cells[2] + " is not a part sheet of the sprite table";
        else if (const int need = hero ? needs.hero : needs.ride; sheet->frames < need)
            // The subimages past its frames would be drawn as others of the sheet.
            fault = "sprite " + row.cells[2] + " has " + std::to_string(sheet->frames) +
                    " frames in the sprite table (" + sprite_table_row(sprite) + "), but the " +
                    (hero ? "hero's" : "mosquito's") + " animations draw its subimages up to " +
                    std::to_string(need - 1);
        if (!fault.empty()) {
            add_table_error(error, skins_path, row.line, fault);
            ok = false;
            continue;
        }
        // Marked only once the row has passed. A skin refused for its sprite keeps 0 and is also
        // reported as missing, unless a later row supplies it.
        seen[skin] = true;
        (hero ? t.skins[skin] : t.skinsgnat[skin]) = sprite;
    }
    for (int i = 0; i < kSkinCount; ++i)
        if (!seen_hero[i]) {
            add_file_error(error, skins_path, "hero skin " + std::to_string(i) + " is missing");
            ok = false;
        }
    for (int i = 0; i < kGnatSkinCount; ++i)
        if (!seen_ride[i]) {
            add_file_error(error, skins_path, "ride skin " + std::to_string(i) + " is missing");
            ok = false;
        }

    // Replaces the previous tables even after faults, so the return value is what tells a caller
    // whether to use them. References from game_tables() stay valid and show the new contents.
    g_tables = t;
    return ok;
}

const GameTables& game_tables() {
    return g_tables;
}

} // namespace kv
