/*
 * Turns tab-separated text into checked rows and words the faults that table readers report.
 * read_table_file loads the whole file, matches the header, then splits each later line and
 * converts its number cells against their columns' ranges; a faulty row is reported and skipped
 * while reading goes on. The error helpers append to the caller's string, so faults gather over
 * several calls. Separately, the digest functions compare a table's raw text with a recorded
 * digest, which catches changes that still parse.
 */
#include "engine/readers/table_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/readers/files.h"
#include "engine/readers/room_file.h"

namespace kv {

namespace {

// A cell must start with the number: no blank or '+' before it, and no word ("inf", "nan").
bool starts_number(std::string_view cell) {
    // The minus sign lets "-inf" past this test; the isfinite check in parse_double_cell refuses
    // it.
    return !cell.empty() &&
           (cell[0] == '-' || cell[0] == '.' || (cell[0] >= '0' && cell[0] <= '9'));
}

// The cells of a line, in place.
void split_tabs(std::string_view line, std::vector<std::string_view>& cells) {
    // There is one cell more than there are tabs: "a", two tabs and "b" give "a", "" and "b", and
    // a tab at the line's end gives a last empty cell. The views point into the line's text and
    // hold only while that text lives.
    cells.clear();
    for (;;) {
        const size_t tab = line.find('\t');
        cells.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return;
        line.remove_prefix(tab + 1);
    }
}

// parse_table_int of a cell in place.
bool parse_int_cell(std::string_view cell, int& out) {
    if (!starts_number(cell)) return false;
    long v = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    // Comparing `end` refuses "12x", where from_chars stops after the 12. The explicit bounds
    // matter where long is wider than int; they are symmetric, so -2147483648 is refused too.
    if (ec != std::errc{} || end != cell.data() + cell.size() || v < -2147483647L ||
        v > 2147483647L)
        return false;
    out = static_cast<int>(v);
    return true;
}

// parse_table_double of a cell in place: a decimal number only, so that neither a hexadecimal
// number ("0x1p3") nor an infinity or a NaN passes.
bool parse_double_cell(std::string_view cell, double& out) {
    if (!starts_number(cell)) return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    // For "0x1p3" from_chars reads the 0 and stops at the x, so the comparison of `end` refuses
    // it.
    if (ec != std::errc{} || end != cell.data() + cell.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string header_of(const std::vector<TableColumn>& columns) {
    std::string out;
    for (const auto& c : columns)
        out += (out.empty() ? "" : " ") + c.name;
    return out;
}

// A bound as the table would write it: whole bounds without a fraction.
std::string bound_text(double v) {
    // The size limit keeps the cast to long long in range. A bound of 3600 becomes "3600", while
    // 0.5 goes through the stream.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::ostringstream out;
    out << v;
    return out.str();
}

// The cell's number into `out`; false when the cell holds no number of the column's range.
bool read_number(const TableColumn& column, std::string_view cell, double& out) {
    bool good = false;
    if (column.type == TableColumn::Type::Whole) {
        int v = 0;
        good = parse_int_cell(cell, v);
        out = v;
    } else {
        good = parse_double_cell(cell, out);
    }
    // Both bounds are inclusive. `out` may have been written even when the result is false (a
    // malformed whole number leaves 0), so it counts only on true.
    return good && out >= column.lo && out <= column.hi;
}

// What is wrong with a cell read_number refuses.
std::string number_fault(const TableColumn& column, std::string_view cell) {
    // A cell "16" in a whole-number column "group" from 0 to 15 gives: group "16" is not a whole
    // number from 0 to 15.
    return column.name + " \"" + std::string(cell) + "\" is not " +
           (column.type == TableColumn::Type::Whole ? "a whole number" : "a number") + " from " +
           bound_text(column.lo) + " to " + bound_text(column.hi);
}

} // namespace

void add_table_error(std::string& error, const std::string& path, int line,
                     const std::string& what) {
    error += path + ":" + std::to_string(line) + ": " + shown(what) + "\n";
}

void add_file_error(std::string& error, const std::string& path, const std::string& what) {
    error += path + ": " + shown(what) + "\n";
}

std::string lacks_fault(const std::string& path, const std::string& what,
                        const std::vector<std::string>& lacking) {
    if (lacking.empty()) return "";
    constexpr size_t kNamed = 5;
    std::string named;
    for (size_t i = 0; i < lacking.size() && i < kNamed; ++i)
        named += (i == 0 ? "" : ", ") + lacking[i];
    // Seven lacking items are told as the first five and "and 2 more".
    if (lacking.size() > kNamed)
        named += " and " + std::to_string(lacking.size() - kNamed) + " more";
    std::string fault;
    add_file_error(fault, path, "lacks " + what + ": " + named + kDamagedInstall);
    return fault;
}

bool read_table_file(const std::string& path, const std::vector<TableColumn>& columns,
                     std::vector<TableRow>& rows, std::string& error, size_t optional) {
    std::string content, fault = read_file_capped(path, kDataFileLimit, content);
    if (!fault.empty()) {
        error += fault + "\n";
        return false;
    }
    bool ok = true, header_seen = false;
    std::vector<std::string_view> cells;
    // Lines are taken in place from the file's text, as getline splits it.
    int number = 0;
    for (size_t at = 0; at < content.size();) {
        size_t end = content.find('\n', at);
        // A last line without a line end still counts as a line; `at` then passes the end of the
        // text and the loop stops.
        if (end == std::string::npos) end = content.size();
        std::string_view line(content.data() + at, end - at);
        at = end + 1;
        // Counted before comments and blank lines are skipped, so messages give the line's true
        // place in the file.
        ++number;
        // With CRLF line ends the '\r' would otherwise stick to the last cell and make the header
        // comparison or a number fail.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        split_tabs(line, cells);
        if (!header_seen) {
            header_seen = true;
            bool same = cells.size() == columns.size();
            for (size_t i = 0; same && i < cells.size(); ++i)
                same = cells[i] == columns[i].name;
            if (!same) {
                add_table_error(error, path, number,
                                "expected the header \"" + header_of(columns) + "\"");
                // A wrong header ends the reading, as the cells below it could not be matched to
                // columns.
                return false;
            }
            continue;
        }
        // `optional` is added on the left rather than subtracted on the right, which keeps the
        // unsigned comparison from wrapping. With 6 columns of which 2 are optional, rows of 4 to
        // 6 cells pass.
        if (cells.size() > columns.size() || cells.size() + optional < columns.size()) {
            const std::string expected = optional == 0
                                             ? std::to_string(columns.size())
                                             : std::to_string(columns.size() - optional) + " to " +
                                                   std::to_string(columns.size());
            add_table_error(error, path, number,
                            "expected " + expected + " tab-separated cells, found " +
                                std::to_string(cells.size()));
            ok = false;
            continue;
        }
        // Pads a short row with empty cells, so that every column has an index below.
        cells.resize(columns.size());
        std::vector<double> numbers(columns.size(), 0.0);
        // The column count stands for "none". The loop stops at the first bad cell, so a row gives
        // at most one fault.
        size_t bad = columns.size(); // the first cell that holds no number of its column's range
        for (size_t i = 0; i < columns.size() && bad == columns.size(); ++i) {
            // An optional cell left off or empty reads as 0, for the reader to take its default.
            const bool left_off = i + optional >= columns.size() && cells[i].empty();
            if (columns[i].type == TableColumn::Type::Text || left_off) continue;
            if (!read_number(columns[i], cells[i], numbers[i])) bad = i;
        }
        if (bad < columns.size()) {
            add_table_error(error, path, number, number_fault(columns[bad], cells[bad]));
            ok = false;
            continue;
        }
        // The cells are copied into strings here because the views point into `content`, which
        // ends with this call.
        rows.push_back(
            {number, std::vector<std::string>(cells.begin(), cells.end()), std::move(numbers)});
    }
    if (!header_seen) {
        add_file_error(error, path, "no header line");
        return false;
    }
    return ok;
}

std::string drawn_text_fault(const std::string& column, const std::string& cell) {
    // Positions in the message count bytes from 1: "Café" in UTF-8 is reported for byte 0xC3 at
    // character 4.
    const auto at = std::find_if(cell.begin(), cell.end(), [](char c) {
        return static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~';
    });
    if (at == cell.end()) return "";
    static const char* const kHex = "0123456789ABCDEF";
    const unsigned char byte = static_cast<unsigned char>(*at);
    return column + " \"" + cell + "\" holds byte 0x" + kHex[byte >> 4] + kHex[byte & 15] +
           " at its character " + std::to_string(at - cell.begin() + 1) +
           ", which the game's fonts cannot draw";
}

std::uint64_t table_digest(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    // Taking each byte as unsigned keeps values above 127 from being sign-extended into the high
    // bits of the hash. The multiplication wraps modulo 2^64 by design of the hash.
    for (unsigned char c : text)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string table_digest_faults(const std::string& dir, std::span<const TableDigest> digests) {
    std::string faults;
    for (const TableDigest& t : digests) {
        const std::string path = dir + "/" + t.table;
        std::string text;
        if (!read_file_capped(path, kDataFileLimit, text).empty() || table_digest(text) == t.digest)
            continue;
        // Counts line ends, comment lines included, as the digest covers the whole text. A table
        // cut in the middle of its last row thus counts one line fewer and is reported as rows
        // lost.
        const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        const std::string counted = "it has " + std::to_string(lines) + " lines, the game's " +
                                    std::to_string(t.lines) + ": ";
        add_file_error(faults, path,
                       "is not the table this game was built with (" +
                           (lines < t.lines   ? counted + "rows lost, or the table cut short"
                            : lines > t.lines ? counted + "rows added"
                                              : std::string("a row changed or moved")) +
                           "); a table edited on purpose is played by building the game again "
                           "with it in the source tree's data folder");
    }
    return faults;
}

bool parse_table_int(const std::string& cell, int& out) {
    return parse_int_cell(cell, out);
}

bool parse_table_double(const std::string& cell, double& out) {
    return parse_double_cell(cell, out);
}

} // namespace kv
