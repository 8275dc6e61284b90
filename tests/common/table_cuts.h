// Tables cut short, for the tests of what the game's start makes of a table that lost its end.
#pragma once

#include <gtest/gtest.h>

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

} // namespace kv::test
