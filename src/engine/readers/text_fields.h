// The small pieces of text reading that the readers of the game's files share.
#pragma once

#include <cctype>
#include <charconv>
#include <string_view>

namespace kv {

// `s` without the `blanks` at either end.
inline std::string_view trim(std::string_view s, std::string_view blanks = " \t") {
    const size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

// The whole of `s` as a whole number in `base` (digits only, an optional minus sign first, no
// blanks); false, `out` untouched, when it is not one or does not fit.
inline bool parse_int(std::string_view s, int& out, int base = 10) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

// A name the game's code says as it stands: a letter or _, then letters, digits and _ (an object
// kind's, a sprite's, a sound's).
inline bool is_code_name(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

} // namespace kv
