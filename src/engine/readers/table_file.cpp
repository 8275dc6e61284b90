#include "engine/readers/table_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/readers/files.h"

namespace kv {

namespace {

// strtol and strtod skip leading blanks and take a '+': a cell must start with the number.
bool starts_number(const std::string& cell) {
    return !cell.empty() &&
           (cell[0] == '-' || cell[0] == '.' || (cell[0] >= '0' && cell[0] <= '9'));
}

std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        cells.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

std::string header_of(const std::vector<TableColumn>& columns) {
    std::string out;
    for (const auto& c : columns)
        out += (out.empty() ? "" : " ") + c.name;
    return out;
}

// A bound as the table would write it: whole bounds without a fraction.
std::string bound_text(double v) {
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::ostringstream out;
    out << v;
    return out.str();
}

// The cell's number into `out`, or what is wrong with the cell.
std::string read_number(const TableColumn& column, const std::string& cell, double& out) {
    bool good = false;
    if (column.type == TableColumn::Type::Whole) {
        int v = 0;
        good = parse_table_int(cell, v);
        out = v;
    } else {
        good = parse_table_double(cell, out);
    }
    if (good && out >= column.lo && out <= column.hi) return "";
    return column.name + " \"" + cell + "\" is not " +
           (column.type == TableColumn::Type::Whole ? "a whole number" : "a number") + " from " +
           bound_text(column.lo) + " to " + bound_text(column.hi);
}

} // namespace

void add_table_error(std::string& error, const std::string& path, int line,
                     const std::string& what) {
    error += path + ":" + std::to_string(line) + ": " + what + "\n";
}

bool read_table_file(const std::string& path, const std::vector<TableColumn>& columns,
                     std::vector<TableRow>& rows, std::string& error, size_t optional) {
    std::string content, fault = read_file_capped(path, kDataFileLimit, content);
    if (!fault.empty()) {
        error += fault + "\n";
        return false;
    }
    std::istringstream in(content);
    bool ok = true, header_seen = false;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = split_tabs(line);
        if (!header_seen) {
            header_seen = true;
            bool same = cells.size() == columns.size();
            for (size_t i = 0; same && i < cells.size(); ++i) same = cells[i] == columns[i].name;
            if (!same) {
                add_table_error(error, path, number,
                                "expected the header \"" + header_of(columns) + "\"");
                return false;
            }
            continue;
        }
        if (cells.size() > columns.size() || cells.size() + optional < columns.size()) {
            const std::string expected = optional == 0 ? std::to_string(columns.size())
                                                       : std::to_string(columns.size() - optional) + " to " +
                                                             std::to_string(columns.size());
            add_table_error(error, path, number,
                            "expected " + expected + " tab-separated cells, found " + std::to_string(cells.size()));
            ok = false;
            continue;
        }
        cells.resize(columns.size());
        std::vector<double> numbers(columns.size(), 0.0);
        std::string what;
        for (size_t i = 0; i < columns.size() && what.empty(); ++i) {
            // An optional cell left off or empty reads as 0, for the reader to take its default.
            const bool left_off = i + optional >= columns.size() && cells[i].empty();
            if (columns[i].type == TableColumn::Type::Text || left_off) continue;
            what = read_number(columns[i], cells[i], numbers[i]);
        }
        if (!what.empty()) {
            add_table_error(error, path, number, what);
            ok = false;
            continue;
        }
        rows.push_back({number, std::move(cells), std::move(numbers)});
    }
    if (!header_seen) {
        error += path + ": no header line\n";
        return false;
    }
    return ok;
}

bool parse_table_int(const std::string& cell, int& out) {
    if (!starts_number(cell)) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(cell.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < -2147483647L || v > 2147483647L) return false;
    out = static_cast<int>(v);
    return true;
}

bool parse_table_double(const std::string& cell, double& out) {
    if (!starts_number(cell)) return false;
    char* end = nullptr;
    double v = std::strtod(cell.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

} // namespace kv
