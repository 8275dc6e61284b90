/*
 * Reads, writes and replays input scripts, which are text with one timed change a line. load()
 * passes a file's text to parse(), which cuts each line into tokens and lets parse_line() build an
 * InputChange from them. The parsing helpers throw LineError, and parse() turns it into a message
 * with file and line. The constructor sorts the changes by step, which the binary search in
 * apply() depends on. text() and save() go the other way, writing names where codes have them.
 */
#include "engine/input/input_script.h"

#include "engine/readers/files.h"
#include "engine/readers/text_fields.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace kv {

namespace {

using Kind = InputChange::Kind;

constexpr char32_t kLastCodePoint = 0x10FFFF;

// The tokens are views into the caller's text and must not outlive it. A carriage return counts as
// white space, so files with CR LF line ends read the same.
std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // White space at the end of the line leaves i equal to start, which would otherwise add an
        // empty token.
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// A line's trouble: the message that goes after "file:line: ".
struct LineError {
    std::string message;
};

int parse_step(std::string_view s) {
    int step = 0;
    if (!parse_int(s, step) || step < 1)
        throw LineError{"the step must be a whole number from 1 up (the first step is 1), got '" +
                        std::string(s) + "'"};
    return step;
}

// A number is tried before a name, so "5" means key code 5, while the digit key is "digit5" or 53.
// An unknown name becomes -1, which is_raw_key refuses.
int parse_key(std::string_view s) {
    int code = -1;
    if (!parse_int(s, code)) code = key_code_from_name(s);
    // is_raw_key would refuse these codes as well; testing them first gives a message that says
    // what to write instead.
    if (code == vk_shift || code == vk_control || code == vk_alt)
        throw LineError{
            "'" + std::string(s) +
            "' stands for either side; name the key itself (for instance lshift or rshift)"};
    if (!is_raw_key(code)) throw LineError{"unknown key '" + std::string(s) + "'"};
    return code;
}

int parse_pad(std::string_view s) {
    int pad = -1;
    if (!parse_int(s, pad) || !is_pad_index(pad))
        throw LineError{"the gamepad must be 0 to " + std::to_string(kMaxPads - 1) + ", got '" +
                        std::string(s) + "'"};
    return pad;
}

// Buttons and axes share one name table, so "axislh" given as a button is found there and then
// refused by the range check.
int parse_pad_code(std::string_view s, bool axis) {
    int code = -1;
    if (!parse_int(s, code)) code = pad_code_from_name(s);
    if (axis ? !is_axis_code(code) : !is_button_code(code))
        throw LineError{std::string(axis ? "unknown axis '" : "unknown button '") + std::string(s) +
                        "'"};
    return code;
}

// The end check refuses trailing text such as "0.5x". The isfinite test is needed for "nan", which
// std::from_chars reads and which passes both range comparisons. A value out of range is an error
// here, whereas Input clamps it.
double parse_axis_value(std::string_view s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < -1 || v > 1)
        throw LineError{"an axis position must be a number from -1 to 1, got '" + std::string(s) +
                        "'"};
    return v;
}

// A character is written as itself when it is a visible ASCII character, else as U+ and its
// code point in hex (U+0020 is the space, U+0023 the '#', which would start a comment).
bool writes_as_itself(char32_t ch) {
    return ch > 0x20 && ch < 0x7F && ch != '#';
}

// A single character is taken literally, so "7" is the character 7 and "U" is the letter. "U+41"
// gives 65, the letter A. Zero and surrogates are refused, as Input would ignore them.
char32_t parse_char(std::string_view s) {
    if (s.size() == 1 && writes_as_itself(static_cast<unsigned char>(s[0]))) return s[0];
    int cp = 0;
    if (s.size() > 2 && (s[0] == 'U' || s[0] == 'u') && s[1] == '+' &&
        parse_int(s.substr(2), cp, 16) && cp > 0 && cp <= static_cast<int>(kLastCodePoint) &&
        !(cp >= 0xD800 && cp <= 0xDFFF))
        return static_cast<char32_t>(cp);
    throw LineError{
        "a character is one visible ASCII character or U+ and a code point in hex, got '" +
        std::string(s) + "'"};
}

// The count includes the step and the change word. It must run before parse_line reads the tokens
// after those two, and it refuses extra tokens too.
void expect_tokens(const std::vector<std::string_view>& t, size_t n, const char* form) {
    if (t.size() != n) throw LineError{std::string("expected '") + form + "'"};
}

// `t` must hold at least one token; parse() skips lines that have none.
InputChange parse_line(const std::vector<std::string_view>& t) {
    InputChange c;
    c.step = parse_step(t[0]);
    if (t.size() < 2) throw LineError{"a step needs a change after it"};
    std::string_view what = t[1];
    if (what == "down" || what == "up") {
        expect_tokens(t, 3, "<step> down|up <key>");
        c.kind = what == "down" ? Kind::KeyDown : Kind::KeyUp;
        c.code = parse_key(t[2]);
    } else if (what == "char") {
        expect_tokens(t, 3, "<step> char <character>");
        c.kind = Kind::Char;
        c.code = static_cast<int>(parse_char(t[2]));
    } else if (what == "pad") {
        expect_tokens(t, 4, "<step> pad <pad> connect|disconnect");
        c.pad = parse_pad(t[2]);
        if (t[3] == "connect")
            c.kind = Kind::PadConnect;
        else if (t[3] == "disconnect")
            c.kind = Kind::PadDisconnect;
        else
            throw LineError{"a pad is 'connect' or 'disconnect', got '" + std::string(t[3]) + "'"};
    } else if (what == "button") {
        expect_tokens(t, 5, "<step> button <pad> <button> down|up");
        c.pad = parse_pad(t[2]);
        c.code = parse_pad_code(t[3], false);
        if (t[4] == "down")
            c.kind = Kind::ButtonDown;
        else if (t[4] == "up")
            c.kind = Kind::ButtonUp;
        else
            throw LineError{"a button goes 'down' or 'up', got '" + std::string(t[4]) + "'"};
    } else if (what == "axis") {
        expect_tokens(t, 5, "<step> axis <pad> <axis> <position>");
        c.kind = Kind::Axis;
        c.pad = parse_pad(t[2]);
        c.code = parse_pad_code(t[3], true);
        c.value = parse_axis_value(t[4]);
    } else {
        throw LineError{"unknown change '" + std::string(what) +
                        "' (expected down, up, char, pad, button or axis)"};
    }
    return c;
}

// A code without a name, such as 200, is written as its number, which parse_key reads back.
std::string key_token(int code) {
    std::string name = key_code_name(code);
    return name.empty() ? std::to_string(code) : name;
}

std::string pad_code_token(int code) {
    std::string name = pad_code_name(code);
    return name.empty() ? std::to_string(code) : name;
}

// The hex is padded to four digits, so a space becomes "U+0020".
std::string char_token(char32_t ch) {
    if (writes_as_itself(ch)) return std::string(1, static_cast<char>(ch));
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(ch));
    return buf;
}

// std::to_chars writes no closing zero, so the string is cut at `end`. The shortest exact text of
// a double is at most 24 characters, which fits the buffer.
std::string number_token(double v) {
    char buf[32];
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, v); // shortest text that reads back exactly
    return std::string(buf, end);
}

} // namespace

// The sort must be stable, because order within a step matters. If "5 down z" and "5 up z" changed
// places, the up would be ignored and the key would stay held.
InputScript::InputScript(std::vector<InputChange> changes) : changes_(std::move(changes)) {
    std::stable_sort(changes_.begin(), changes_.end(),
                     [](const InputChange& a, const InputChange& b) { return a.step < b.step; });
}

InputScript InputScript::parse(std::string_view text, const std::string& file,
                               std::vector<std::string>& errors) {
    std::vector<InputChange> changes;
    int line_no = 0;
    size_t pos = 0;
    // With no further newline, `end` is the text's size and `pos` goes one past it, which ends the
    // loop. Text that ends in a newline gives one last empty line, which is skipped.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before comments and blank lines are dropped, so the number in an error matches
        // the file.
        ++line_no;
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        auto tokens = split(line);
        if (tokens.empty()) continue;
        try {
            changes.push_back(parse_line(tokens));
        } catch (const LineError& e) {
            // A script with a bad line would not replay what it was written for: it is refused
            // whole, and the reading stops there.
            errors.push_back(file + ":" + std::to_string(line_no) + ": " + e.message);
            return {};
        }
    }
    return InputScript(std::move(changes));
}

// A failed read gives an empty script, just as an empty file does; the new entry in `errors` tells
// them apart.
InputScript InputScript::load(const std::string& path, std::vector<std::string>& errors) {
    std::string text, fault = read_file_capped(path, kInputScriptLimit, text);
    if (!fault.empty()) {
        errors.push_back(fault);
        return {};
    }
    return parse(text, path, errors);
}

// Call it before the poll that latches `step`: Input puts a change into its next poll whatever
// step the change carries. Steps passed over are not caught up later. The search compares steps
// alone, so the other fields of InputChange{step} do not matter, and a step without changes gives
// an empty range.
void InputScript::apply(int step, Input& in) const {
    auto [first, last] = std::equal_range(
        changes_.begin(), changes_.end(), InputChange{step},
        [](const InputChange& a, const InputChange& b) { return a.step < b.step; });
    for (auto it = first; it != last; ++it)
        in.change(*it);
}

// The first line starts with '#', so parse() skips it. The changes come out in step order, not in
// the order the script was first written.
std::string InputScript::text() const {
    std::string out =
        "# Kavlin input script: one change a line, \"<step> <change>\" (docs/input-script.md)\n";
    for (const InputChange& c : changes_) {
        out += std::to_string(c.step) + " ";
        switch (c.kind) {
        case Kind::KeyDown:
            out += "down " + key_token(c.code);
            break;
        case Kind::KeyUp:
            out += "up " + key_token(c.code);
            break;
        case Kind::Char:
            out += "char " + char_token(static_cast<char32_t>(c.code));
            break;
        case Kind::PadConnect:
            out += "pad " + std::to_string(c.pad) + " connect";
            break;
        case Kind::PadDisconnect:
            out += "pad " + std::to_string(c.pad) + " disconnect";
            break;
        case Kind::ButtonDown:
        case Kind::ButtonUp:
            out += "button " + std::to_string(c.pad) + " " + pad_code_token(c.code) +
                   (c.kind == Kind::ButtonDown ? " down" : " up");
            break;
        case Kind::Axis:
            out += "axis " + std::to_string(c.pad) + " " + pad_code_token(c.code) + " " +
                   number_token(c.value);
            break;
        }
        out += "\n";
    }
    return out;
}

// `error` is set on failure and left untouched on success.
bool InputScript::save(const std::string& path, std::string& error) const {
    std::string why;
    if (write_file_safely(path, text(), why)) return true;
    error = path + ": " + why;
    return false;
}

} // namespace kv
