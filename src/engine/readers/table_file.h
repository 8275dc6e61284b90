// The data tables' common form: tab-separated text, '#' comment lines and blank lines skipped,
// a header line naming the columns, then one row per line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kv {

// A column of a table: its name in the header and what its cells hold. Every cell of a number
// column must be a number from `lo` to `hi` (a whole one in a whole-number column), the range
// the game uses it in, or its row is refused: no number a table gives reaches the game outside
// its column's range.
struct TableColumn {
    enum class Type { Text, Whole, Real };
    std::string name;
    Type type = Type::Text;
    double lo = 0, hi = 0;

    TableColumn(const char* text_column) : name(text_column) {}
    TableColumn(std::string text_column) : name(std::move(text_column)) {}
    TableColumn(std::string n, Type t, double low, double high)
        : name(std::move(n)), type(t), lo(low), hi(high) {}
};

inline TableColumn whole_column(std::string name, int lo, int hi) {
    return {std::move(name), TableColumn::Type::Whole, static_cast<double>(lo),
            static_cast<double>(hi)};
}
inline TableColumn real_column(std::string name, double lo, double hi) {
    return {std::move(name), TableColumn::Type::Real, lo, hi};
}
// A whole-number column of 0 or 1.
inline TableColumn flag_column(std::string name) {
    return whole_column(std::move(name), 0, 1);
}

struct TableRow {
    int line = 0; // 1-based line number in the file
    std::vector<std::string> cells;
    // The number of each number column's cell (0 for a text column and a left-off cell).
    std::vector<double> numbers;

    int whole(size_t column) const { return static_cast<int>(numbers[column]); }
    double real(size_t column) const { return numbers[column]; }
};

// Reads the table at `path` whose header must name exactly `columns`, in order. Rows with the
// wrong number of cells, or a number cell outside its column's range, are reported and left
// out; a row may leave off the last `optional` columns, which then read as empty cells (and
// number 0). Returns false when the file cannot be read, the header is wrong or any row was
// left out; `error` then holds one "path:line: what" line per fault and `rows` whatever could
// be read.
bool read_table_file(const std::string& path, const std::vector<TableColumn>& columns,
                     std::vector<TableRow>& rows, std::string& error, size_t optional = 0);

// Whole cells only: "12" and "-3" parse, "12x", "" and "1.5" do not.
bool parse_table_int(const std::string& cell, int& out);
// A finite decimal number: "1.5", "-2" and "1e3" parse, "0x1p3", "inf" and "+1" do not.
bool parse_table_double(const std::string& cell, double& out);

// Appends "path:line: what" and a line end to `error`, the cells `what` quotes shown with their
// control characters and stray bytes as escapes (shown, room_file.h).
void add_table_error(std::string& error, const std::string& path, int line,
                     const std::string& what);
// The same for a fault of the whole table, which no line holds: "path: what".
void add_file_error(std::string& error, const std::string& path, const std::string& what);

// What is wrong with the cell of the text column `column` that the game draws in its fonts, as
// "COLUMN \"CELL\" holds byte 0xNN at its character N, ...": the first byte they hold no glyph
// for (they draw the printable characters from the space to '~', no control character nor any
// byte above), or "" when they can draw every one.
std::string drawn_text_fault(const std::string& column, const std::string& cell);

// What a fault of a table the game's install cannot have given ends with.
constexpr const char* kDamagedInstall = "; the game's install is damaged or of another version";

// An item of a table that the game's code is written for by its number and its name (the
// sprites and sounds of the generated ids headers).
struct CodeName {
    int number;
    const char* name;
};

// The fault of a table that lacks items the game needs, as "path: lacks WHAT: ..." (the first few
// of `lacking`, and how many more), or "" when it lacks none. A table cut short lacks a long run
// of them.
std::string lacks_fault(const std::string& path, const std::string& what,
                        const std::vector<std::string>& lacking);
// The same of a numbered table that lacks some of `ids`, the WHAT "the game's code is written
// for" (as "number name"), where `name_of` gives the name the table gives a number, or null
// where it gives none.
template <class NameOf>
std::string lacks_fault(const std::string& path, const std::string& what,
                        std::span<const CodeName> ids, NameOf name_of) {
    std::vector<std::string> lacking;
    for (const CodeName& id : ids)
        if (const std::string* name = name_of(id.number); !name || *name != id.name)
            lacking.push_back(std::to_string(id.number) + " " + id.name);
    return lacks_fault(path, what + " the game's code is written for", lacking);
}

// The same of a table that lacks some of the `names` the game's code is written for, where
// `known` tells whether the table gives a name.
template <class Known>
std::string lacks_fault(const std::string& path, const std::string& what,
                        std::span<const char* const> names, Known known) {
    std::vector<std::string> lacking;
    for (const char* name : names)
        if (!known(name)) lacking.push_back(name);
    return lacks_fault(path, what + " the game's code is written for", lacking);
}

// A table of the game's data folder and the digest of the text it was built with (ids/digests.h).
struct TableDigest {
    const char* table; // its path below the data folder, as "art/sprite_looks.tsv"
    std::uint64_t digest;
    int lines; // how many lines its text ends
};

// The digest of a table's text (64-bit FNV-1a of its bytes).
std::uint64_t table_digest(std::string_view text);

// The faults of the tables of the data folder `dir` whose text is not the one the game was built
// with, one "path: what" line each (what its lines' count tells: rows lost, added, or changed), or
// "" when every one is: a row lost or moved, which no check of its rows can see when what is left
// still reads as a table. A table that cannot be
// read is left to its reader to name. A table edited on purpose is played by building the game
// again from a source tree whose data folder holds it.
std::string table_digest_faults(const std::string& dir, std::span<const TableDigest> digests);

// Reads a table whose rows each give one item with a `number` and a `name`, both unique: `parse`
// turns a row into the item and returns "" or what is wrong with it; `add` takes each good item.
// `what` names an item in messages ("sprite 12 appears twice"). Bad rows are reported in `error`
// and left out.
template <class Info, class Parse, class Add>
bool load_numbered_table(const std::string& path, const std::vector<TableColumn>& columns,
                         const std::string& what, Parse parse, Add add, std::string& error) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(path, columns, rows, error);
    std::unordered_set<int> numbers;
    std::unordered_set<std::string> names;
    numbers.reserve(rows.size());
    names.reserve(rows.size());
    for (const TableRow& row : rows) {
        Info info;
        std::string fault = parse(row, info);
        if (fault.empty() && !numbers.insert(info.number).second)
            fault = what + " " + row.cells[0] + " appears twice";
        if (fault.empty() && !names.insert(info.name).second)
            fault = "the name \"" + info.name + "\" appears twice";
        if (!fault.empty()) {
            add_table_error(error, path, row.line, fault);
            ok = false;
            continue;
        }
        add(info);
    }
    return ok;
}

} // namespace kv
