// The data tables' common form: tab-separated text, '#' comment lines and blank lines skipped,
// a header line naming the columns, then one row per line.
#pragma once

#include <string>
#include <vector>

namespace kv {

struct TableRow {
    int line = 0; // 1-based line number in the file
    std::vector<std::string> cells;
};

// Reads the table at `path` whose header must name exactly `columns`, in order. Rows with the
// wrong number of cells are reported and left out. Returns false when the file cannot be read,
// the header is wrong or any row was left out; `error` then holds one "path:line: what" line per
// fault and `rows` whatever could be read.
bool read_table_file(const std::string& path, const std::vector<std::string>& columns,
                     std::vector<TableRow>& rows, std::string& error);

// Whole cells only: "12" and "-3" parse, "12x", "" and "1.5" do not.
bool parse_table_int(const std::string& cell, int& out);
// A finite decimal number.
bool parse_table_double(const std::string& cell, double& out);

// Appends "path:line: what" and a line end to `error`.
void add_table_error(std::string& error, const std::string& path, int line,
                     const std::string& what);

} // namespace kv
