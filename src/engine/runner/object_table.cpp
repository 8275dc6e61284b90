/*
 * Turns the tab-separated kind table into ObjectRow values, then into rows for the kind registry.
 * Loading takes two passes: the first checks each row on its own and against the rows accepted
 * before it, the second checks parents once the accepted names are known, so a parent may stand
 * below its child. Faults are gathered in `error` rather than ending the load, and a row that
 * fails only the parent checks stays in `out`.
 */
#include "engine/runner/object_table.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/drawing/sprite.h"
#include "engine/readers/room_file.h"
#include "engine/readers/table_file.h"
#include "engine/readers/text_fields.h"

namespace kv {

namespace {

// The order matters: load_object_table reads cells by position, so `whole(3)` is the sprite and
// `whole(9)` is `solid`. A column moved here must be moved there too.
const std::vector<TableColumn> kColumns = {
    whole_column("number", 0, kKindNumberLimit - 1),
    "name",
    "parent",
    whole_column("sprite", -1, kSpriteNumberLimit - 1),
    whole_column("mask", -1, kSpriteNumberLimit - 1),
    real_column("depth", -kRoomCoordinateLimit, kRoomCoordinateLimit),
    flag_column("persistent"),
    flag_column("visible"),
    flag_column("ours"),
    flag_column("solid")};
constexpr size_t kOptionalColumns = 1; // a row that leaves `solid` off is not solid

} // namespace

bool load_object_table(const std::string& path, std::vector<ObjectRow>& out, std::string& error,
                       bool check_sprites) {
    const auto unknown_sprite = [check_sprites](int spr) {
        return check_sprites && spr != -1 && !sprite_find(spr);
    };
    std::vector<TableRow> rows;
    bool ok = read_table_file(path, kColumns, rows, error, kOptionalColumns);
    std::unordered_map<std::string, int> line_of_name;
    std::unordered_map<int, int> line_of_number;
    line_of_name.reserve(rows.size());
    line_of_number.reserve(rows.size());
    std::vector<int> lines;
    // The else-if chain reports only the first fault of a row. A rejected row registers neither
    // its name nor its number, so a later row may still take them, while children that name it
    // fail the parent check.
    for (const TableRow& r : rows) {
        const auto& c = r.cells;
        ObjectRow row;
        row.number = r.whole(0);
        row.sprite = r.whole(3);
        row.mask = r.whole(4);
        row.depth = r.real(5);
        row.persistent = r.whole(6) == 1;
        row.visible = r.whole(7) == 1;
        row.ours = r.whole(8) == 1;
        row.solid = r.whole(9) == 1; // 0 when left off
        std::string what;
        if (!is_code_name(c[1]))
            what = "name \"" + c[1] + "\" is not a kind name";
        else if (c[2] != "-" && !is_code_name(c[2]))
            what = "parent \"" + c[2] + "\" is neither - nor a kind name";
        else if (const auto named = line_of_name.find(c[1]); named != line_of_name.end())
            what = "kind " + c[1] + " is already on line " + std::to_string(named->second);
        else if (const auto numbered = line_of_number.find(row.number);
                 numbered != line_of_number.end())
            what = "number " + c[0] + " is already on line " + std::to_string(numbered->second);
        else if (unknown_sprite(row.sprite))
            what = "sprite " + c[3] + " is not in the sprite table";
        else if (unknown_sprite(row.mask))
            what = "mask " + c[4] + " is not in the sprite table";
        if (!what.empty()) {
            add_table_error(error, path, r.line, what);
            ok = false;
            continue;
        }
        row.name = c[1];
        row.parent = c[2] == "-" ? "" : c[2];
        line_of_name.emplace(row.name, r.line);
        line_of_number.emplace(row.number, r.line);
        // Keeps `lines[i]` the source line of `out[i]` for the second pass. This relies on `out`
        // being empty on entry, since rows are appended without clearing it.
        lines.push_back(r.line);
        out.push_back(std::move(row));
    }
    // Parents must be kinds of the table, and following parents must end.
    std::unordered_map<std::string_view, size_t> row_of; // by name
    // The keys view the names inside `out`, so `out` must not grow or be reordered while this map
    // is in use.
    row_of.reserve(out.size());
    for (size_t i = 0; i < out.size(); ++i)
        row_of.emplace(out[i].name, i);
    // Gives `out.size()` both for no parent and for an unknown one, which ends the walk below.
    const auto parent_row = [&](size_t i) {
        const auto found = out[i].parent.empty() ? row_of.end() : row_of.find(out[i].parent);
        return found == row_of.end() ? out.size() : found->second;
    };
    for (size_t i = 0; i < out.size(); ++i) {
        const ObjectRow& row = out[i];
        if (row.parent.empty()) continue;
        if (parent_row(i) == out.size()) {
            add_table_error(error, path, lines[i],
                            "parent " + row.parent + " is not a kind of the table");
            ok = false;
            continue;
        }
        // Comparing with the whole path, not just the start, stops on loops that exclude row i.
        // With A→B→C→B, the walk from A sees A, B, C, then B again, and reports that A loops back
        // to B.
        std::vector<size_t> seen{i};
        for (size_t p = parent_row(i); p < out.size(); p = parent_row(p)) {
            if (std::find(seen.begin(), seen.end(), p) != seen.end()) {
                add_table_error(error, path, lines[i],
                                "the parents of " + row.name + " loop back to " + out[p].name);
                ok = false;
                break;
            }
            seen.push_back(p);
        }
    }
    return ok;
}

// Keeps the order of the rows and leaves out `ours`.
std::vector<KindRegistry::Row> kind_rows(const std::vector<ObjectRow>& rows) {
    std::vector<KindRegistry::Row> out;
    for (const ObjectRow& o : rows) {
        KindRegistry::Row r;
        r.name = o.name;
        r.parent = o.parent;
        r.props.number = o.number;
        r.props.sprite = o.sprite;
        r.props.mask = o.mask;
        r.props.depth = o.depth;
        r.props.persistent = o.persistent;
        r.props.visible = o.visible;
        r.props.solid = o.solid;
        out.push_back(r);
    }
    return out;
}

} // namespace kv
