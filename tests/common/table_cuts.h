// Tables cut short or holed, for the tests of what the game's start makes of a table that lost
// its end or a row.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace kv::test {

// The table `text` cut short after its header and `rows` rows, whole (the comments and blank
// lines among them kept).
inline std::string cut_after_rows(const std::string& text, int rows) {
    size_t at = 0;
    for (int kept = -1; kept < rows && at < text.size();) {
        const size_t end = text.find('\n', at);
        if (at < end && text[at] != '#') ++kept;
        at = end == std::string::npos ? text.size() : end + 1;
    }
    EXPECT_LT(at, text.size()) << "the table has no more than " << rows << " rows";
    return text.substr(0, at);
}

// The whole of the file at `path`, byte for byte ("" when it cannot be read).
inline std::string text_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The table `text` without its first line that begins with `row` (which must be there), the
// line's end taken with it.
inline std::string without_row(const std::string& text, const std::string& row) {
    size_t at = 0;
    if (text.compare(0, row.size(), row) != 0) {
        at = text.find("\n" + row);
        EXPECT_NE(at, std::string::npos) << "the table has no row beginning " << row;
        if (at == std::string::npos) return text;
        ++at;
    }
    const size_t end = text.find('\n', at);
    std::string out = text;
    out.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    return out;
}

} // namespace kv::test
