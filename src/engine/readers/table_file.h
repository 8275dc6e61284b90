// The data tables' common form: tab-separated text, '#' comment lines and blank lines skipped,
// a header line naming the columns, then one row per line.
#pragma once

#include <set>
#include <set>
#include <string>
#include <vector>

namespace kv {

struct TableRow {
    int line = 0; // 1-based line number in the file
    std::vector<std::string> cells;
};

// Reads the table at `path` whose header must name exactly `columns`, in order. Rows with the
// wrong number of cells are reported and left out; a row may leave off the last `optional`
// columns, which then read as empty cells. Returns false when the file cannot be read,
// the header is wrong or any row was left out; `error` then holds one "path:line: what" line per
// fault and `rows` whatever could be read.
bool read_table_file(const std::string& path, const std::vector<std::string>& columns,
                     std::vector<TableRow>& rows, std::string& error, size_t optional = 0);

// Whole cells only: "12" and "-3" parse, "12x", "" and "1.5" do not.
bool parse_table_int(const std::string& cell, int& out);
// A finite decimal number.
bool parse_table_double(const std::string& cell, double& out);

// Appends "path:line: what" and a line end to `error`.
void add_table_error(std::string& error, const std::string& path, int line,
                     const std::string& what);

// Reads a table whose rows each give one item with a `number` and a `name`, both unique: `parse`
// turns a row's cells into the item and returns "" or what is wrong with them; `add` takes each
// good item. `what` names an item in messages ("sprite 12 appears twice"). Bad rows are reported
// in `error` and left out.
template <class Info, class Parse, class Add>
bool load_numbered_table(const std::string& path, const std::vector<std::string>& columns,
                         const std::string& what, Parse parse, Add add, std::string& error) {
    std::vector<TableRow> rows;
    bool ok = read_table_file(path, columns, rows, error);
    std::set<int> numbers;
    std::set<std::string> names;
    for (const TableRow& row : rows) {
        Info info;
        std::string fault = parse(row.cells, info);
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
