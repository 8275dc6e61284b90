/*
 * Loads the table of kinds, checks it, and turns it into the rows a KindRegistry takes. Loading
 * goes over the data twice: first each row alone, then the parents, since a parent may stand below
 * its child in the table. A fault is added to the error text and the load goes on, so a false
 * result can come with accepted rows in `out`.
 */
#include "engine/readers/object_table.h"

#include <cctype>
#include <map>
#include <set>

#include "engine/drawing/sprite.h"
#include "engine/readers/room_file.h"
#include "engine/readers/table_file.h"

namespace kv {

namespace {

// The loader reads cells by position (`whole(3)` is the sprite), so a column moved here must be
// moved there as well.
const std::vector<TableColumn> kColumns = {whole_column("number", 0, kKindNumberLimit - 1),
                                           "name",
                                           "parent",
                                           whole_column("sprite", -1, kSpriteNumberLimit - 1),
                                           whole_column("mask", -1, kSpriteNumberLimit - 1),
                                           real_column("depth", -kRoomCoordinateLimit, kRoomCoordinateLimit),
                                           flag_column("persistent"),
                                           flag_column("visible"),
                                           flag_column("ours"),
                                           flag_column("solid")};
constexpr size_t kOptionalColumns = 1;  // a row that leaves `solid` off is not solid

bool is_kind_name(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

} // namespace

bool load_object_table(const std::string& path, std::vector<ObjectRow>& out, std::string& error) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(path, kColumns, rows, error, kOptionalColumns);
    std::map<std::string, int> line_of_name;
    std::map<int, int> line_of_number;
    // Runs parallel to `out`, so that the second pass can name the line of out[i]; for that `out`
    // has to come in empty.
    std::vector<int> lines;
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
        row.solid = r.whole(9) == 1;  // 0 when left off
        std::string what;
        // The tests stop at the first fault, so a row gets one message. A refused row enters
        // neither map, and a later row may still take its name or number.
        if (!is_kind_name(c[1]))
            what = "name \"" + c[1] + "\" is not a kind name";
        else if (c[2] != "-" && !is_kind_name(c[2]))
            what = "parent \"" + c[2] + "\" is neither - nor a kind name";
        else if (line_of_name.count(c[1]))
            what = "kind " + c[1] + " is already on line " + std::to_string(line_of_name[c[1]]);
        else if (line_of_number.count(row.number))
            what = "number " + c[0] + " is already on line " +
                   std::to_string(line_of_number[row.number]);
        if (!what.empty()) {
            add_table_error(error, path, r.line, what);
            ok = false;
            continue;
        }
        row.name = c[1];
        row.parent = c[2] == "-" ? "" : c[2];
        line_of_name[row.name] = r.line;
        line_of_number[row.number] = r.line;
        lines.push_back(r.line);
        out.push_back(std::move(row));
    }
    // Parents must be kinds of the table, and following parents must end.
    std::map<std::string, std::string> parent_of;
    // Only accepted rows are in the map, so the child of a refused row is reported as well.
    for (const ObjectRow& row : out)
        parent_of[row.name] = row.parent;
    for (size_t i = 0; i < out.size(); ++i) {
        const ObjectRow& row = out[i];
        if (row.parent.empty()) continue;
        if (!parent_of.count(row.parent)) {
            add_table_error(error, path, lines[i],
                            "parent " + row.parent + " is not a kind of the table");
            ok = false;
            continue;
        }
        std::set<std::string> seen{row.name};
        // Walks up from the row until a kind has no parent. With A under B and B under A, `seen`
        // starts as {A}, takes B, then refuses A, which ends the walk. An ancestor missing from
        // the table also ends it quietly, as the row naming that ancestor gets its own message.
        for (std::string p = row.parent; !p.empty(); p = parent_of.count(p) ? parent_of[p] : "") {
            if (!seen.insert(p).second) {
                add_table_error(error, path, lines[i],
                                "the parents of " + row.name + " loop back to " + p);
                ok = false;
                break;
            }
        }
    }
    return ok;
}

// The order of the rows is kept; `ours` is not carried over, so it stays with the ObjectRow.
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

// The pointer goes into `rows` and is good only until that vector changes.
const ObjectRow* find_object(const std::vector<ObjectRow>& rows, const std::string& name) {
    for (const ObjectRow& r : rows)
        if (r.name == name) return &r;
    return nullptr;
}

const ObjectRow* find_object(const std::vector<ObjectRow>& rows, int number) {
    for (const ObjectRow& r : rows)
        if (r.number == number) return &r;
    return nullptr;
}

} // namespace kv
