/*
 * Reads the text of a room file into a RoomFile and writes a RoomFile back as text. A Reader takes
 * the text line by line: a line goes to the tile grid while one is open, to the open instance when
 * it is indented, and otherwise to a statement chosen by its first word. Faults are gathered with
 * their line numbers and reading goes on, except when the first statement is not the room line.
 * The writer puts out lines in the order the reader demands, and the helpers for numbers and
 * strings are made so that their text reads back as the same value.
 */
#include "engine/readers/room_file.h"

#include "engine/readers/files.h"
#include "engine/readers/text_fields.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

namespace kv {

namespace {

// Blanks inside a line are only these two, fewer than split_words takes as breaks between words.
bool is_space(char c) {
    return c == ' ' || c == '\t';
}

// What a name of the file is, as messages say it.
const std::string kNameRule = ", a name being letters, digits and _, not starting with a digit, "
                              "at most " +
                              std::to_string(kRoomNameLimit) + " characters";

// For a word that would be a name but for its length, what a message adds: that no name is that
// long.
std::string longer_than_names(const std::string& word) {
    if (word.size() <= kRoomNameLimit) return "";
    // A word with any other character, such as a point or a minus, is wrong for more than its
    // length, so nothing is said of the length. A leading digit is not looked at here.
    for (char c : word)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return "";
    return " (a name is at most " + std::to_string(kRoomNameLimit) + " characters; this one has " +
           std::to_string(word.size()) + ")";
}

// The empty test comes first because s[0] is read after it. The casts are needed as the <cctype>
// functions are undefined for a negative char, which a byte of 0x80 and over can be.
bool is_ident(const std::string& s) {
    if (s.empty() || s.size() > kRoomNameLimit ||
        !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
        return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// Decimal numbers only: an optional minus, digits with an optional fraction, an optional
// exponent. No "+", no hexadecimal, no infinities.
bool parse_real(const std::string& s, double& out) {
    // The form is checked by hand first because strtod alone would also take leading blanks, a
    // plus, hexadecimal, "inf" and "nan". `digits` counts both sides of the point, so "5." and
    // ".5" pass while "." and "-" do not.
    size_t i = 0, n = s.size();
    if (i < n && s[i] == '-') ++i;
    size_t digits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        // The plus is allowed here because real_literal writes one: 100 comes out as "1e+02".
        if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
        size_t exp_digits = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    if (i != n) return false;
    // A number too large for a double, such as 1e999, becomes infinite and is refused. `out` is
    // written only on success, so a caller's default survives a bad word.
    double v = std::strtod(s.c_str(), nullptr);
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

// A number within -limit to limit.
bool parse_bounded(const std::string& s, double limit, double& out) {
    double v;
    // Both ends of the range are allowed. No test for NaN is needed, as parse_real lets only
    // finite numbers through.
    if (!parse_real(s, v) || v < -limit || v > limit) return false;
    out = v;
    return true;
}

bool parse_coordinate(const std::string& s, double& out) {
    return parse_bounded(s, kRoomCoordinateLimit, out);
}

bool parse_size(const std::string& s, int& out) {
    int v;
    if (!parse_int(s, v) || v <= 0 || v > kRoomSizeLimit) return false;
    out = v;
    return true;
}

// The shortest text that reads back as the same double.
std::string real_literal(double v) {
    // Minus zero equals zero, so it is written as "0" and its sign is dropped.
    if (v == 0) return "0";
    char buf[40];
    // Tries more digits until the text reads back as the same value; 17 are enough for any double.
    // For 640, one digit gives "6e+02", which is 600, and two give "6.4e+02", which is right and
    // ends the loop. 0.1 is done at one digit.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

} // namespace

std::string number_text(double v) {
    // Whole numbers are spelled out for messages, 100 as "100" where real_literal gives "1e+02".
    // The limit is tested before the cast, which would be undefined for a value beyond long long.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return real_literal(v);
}

std::string range_text(const SettingRange& range) {
    return number_text(range.lo) + " to " + number_text(range.hi);
}

namespace {

// The length of the valid UTF-8 sequence of two to four bytes that starts at `s[i]`, else 0: no
// overlong form, no surrogate and nothing past U+10FFFF.
size_t utf8_sequence(const std::string& s, size_t i) {
    const auto byte = [&s](size_t at) { return static_cast<unsigned char>(s[at]); };
    const unsigned char lead = byte(i);
    // 0xC0 and 0xC1 could only begin overlong forms, 0x80 to 0xBF are continuation bytes, and
    // leads above 0xF4 go past U+10FFFF; all of these give 0.
    const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    // The length is held against the end of the string before any following byte is read, so a
    // sequence cut off at the end gives 0.
    if (length == 0 || i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // The second byte's range where the lead alone does not rule out a form that is not allowed.
    const unsigned char second = byte(i + 1);
    // After E0 and F0 a low second byte is an overlong form, after ED a high one is a surrogate,
    // and after F4 a high one is past the last code point. ED A0 80, which would be U+D800, is
    // refused by 0xA0 > 0x9F.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

// Appends the character of `s` at `i` as a string of the file writes it, and gives the index
// after it: a control character, or a byte of 0x80 and over that is not part of a valid UTF-8
// sequence, as its escape; a valid sequence as it stands.
size_t append_escaped(std::string& out, const std::string& s, size_t i) {
    static const char hex[] = "0123456789ABCDEF";
    const unsigned char c = static_cast<unsigned char>(s[i]);
    switch (c) {
    case '\n':
        out += "\\n";
        return i + 1;
    case '\r':
        out += "\\r";
        return i + 1;
    case '\t':
        out += "\\t";
        return i + 1;
    default:
        break;
    }
    // A quote and a backslash pass through here unchanged; string_literal deals with them before
    // it calls this.
    if (c >= 0x20 && c < 0x7f) {
        out += static_cast<char>(c);
        return i + 1;
    }
    if (const size_t length = c >= 0x80 ? utf8_sequence(s, i) : 0) {
        out.append(s, i, length);
        return i + length;
    }
    // Reached by the other control characters, by 0x7F and by a byte that starts no valid
    // sequence. Only that one byte is taken, so the next is judged afresh. Two digits are written
    // in each case, as read_string_literal wants exactly two: 0x07 becomes \x07.
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
    return i + 1;
}

} // namespace

// Keeps control characters from a file out of messages, where a line break would split one message
// in two. Backslashes are not doubled, so the result is for reading and cannot be turned back.
std::string shown(const std::string& what) {
    std::string out;
    for (size_t i = 0; i < what.size();)
        i = append_escaped(out, what, i);
    return out;
}

std::string string_literal(const std::string& s) {
    std::string out = "\"";
    // A quote would end the literal and a backslash would start an escape, so both get a backslash
    // in front. Everything else goes through append_escaped, which gives the index to go on from,
    // as a UTF-8 sequence takes several bytes at once.
    for (size_t i = 0; i < s.size();)
        if (s[i] == '"' || s[i] == '\\')
            out += {'\\', s[i++]};
        else
            i = append_escaped(out, s, i);
    return out + "\"";
}

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads the string literal that starts at text[pos] (a quote); on success `pos` is past it.
bool read_string_literal(const std::string& text, size_t& pos, std::string& out,
                         std::string& what) {
    // On failure `what` holds the message and `pos` stays where it was, while `out` may hold the
    // part read so far.
    out.clear();
    for (size_t i = pos + 1; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"') {
            pos = i + 1;
            return true;
        }
        // This refuses a raw tab too, which string_literal writes as \t. Bytes of 0x80 and over
        // are taken as they stand, without a check that they are valid UTF-8.
        if (c < 0x20 || c == 0x7f) {
            what = "a control character in a string must be written as an escape";
            return false;
        }
        if (c != '\\') {
            out += static_cast<char>(c);
            continue;
        }
        // A backslash at the very end of the line has nothing to escape; the loop is left and the
        // string is reported as not closed.
        if (++i >= text.size()) break;
        switch (text[i]) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'x': {
            // A digit past the end of the line counts as -1, the same as a character that is no
            // digit. For \x41 the byte is 4 * 16 + 1 = 65, an "A". The step of 2 leaves `i` on the
            // second digit, and the loop moves it past.
            int hi = i + 1 < text.size() ? hex_digit(text[i + 1]) : -1;
            int lo = i + 2 < text.size() ? hex_digit(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                what = "\\x must be followed by two hexadecimal digits";
                return false;
            }
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
            break;
        }
        default:
            // Built up in steps: the one-expression form trips a false array-bounds warning of
            // GCC 12 once the reader is inlined into its caller.
            what = "unknown escape \\";
            what += text[i];
            what += " in a string";
            return false;
        }
    }
    what = "the string has no closing quote";
    return false;
}

// The words of a line: the runs of characters between blanks of any kind (those a stream skips
// between words: space, tab, the line ends, vertical tab and form feed).
std::vector<std::string> split_words(const std::string& s) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::vector<std::string> words;
    for (size_t at = 0; at < s.size();) {
        if (blank(s[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < s.size() && !blank(s[end]))
            ++end;
        words.emplace_back(s, at, end - at);
        at = end;
    }
    return words;
}

// A line without its comment; only setting lines hold strings, and they are read apart.
std::string strip_comment(const std::string& line) {
    size_t hash = line.find('#');
    return hash == std::string::npos ? line : line.substr(0, hash);
}

// Reads one file: the flags below carry the state from line to line and are not reset, so a second
// text needs a new Reader. It fills the room and the error text through references, which must
// outlive it. A refused layer, instance or setting is not added to the room, but header values may
// be stored before their line is refused.
class Reader {
  public:
    Reader(const std::string& source, const RoomNames& names, RoomFile& room, std::string& error)
        : source_(source), names_(names), room_(room), error_(error) {}

    bool read(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            ++line_no_;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Inside a grid the line is taken before comments are cut off, so a # there is part of
            // the row. Nothing but "end" leaves the grid.
            if (grid_) {
                grid_line(line);
                continue;
            }
            // Indentation is what makes a line a setting. An indented line that is empty but for a
            // comment falls through to the next test and leaves the instance open, so comments may
            // stand between settings.
            if (!line.empty() && is_space(line[0]) && !split_words(strip_comment(line)).empty()) {
                setting_line(line);
                continue;
            }
            std::vector<std::string> w = split_words(strip_comment(line));
            if (w.empty()) continue;
            // Any statement closes the instance before it; instance_line opens the next one once
            // its own line has proved good.
            instance_open_ = false;
            skipping_settings_ = false;
            if (!room_seen_ && w[0] != "room") {
                fail("the file must begin with the line \"room <number> <name>\"");
                return false;
            }
            statement(w);
        }
        // What only the end of the file can settle. The messages point to the line that opened the
        // grid or gave the view, not to the last line of the file.
        if (grid_)
            fail_at(grid_line_, "tile layer " + room_.layers.back().name + " has no \"end\" line");
        if (room_seen_ && !layout_seen_)
            fail_at(1, "no \"layout none\" or \"size <width> <height>\" line");
        // Left until here because the view line may come before or after the layout line.
        if (layout_seen_ && !room_.laid_out && room_.view.enabled)
            fail_at(view_line_, "a room with \"layout none\" has no view");
        // Reached without a room line when the file holds nothing but blank lines, comments or
        // indented lines.
        if (!room_seen_) fail_at(1, "the file must begin with the line \"room <number> <name>\"");
        return ok_;
    }

  private:
    void fail(const std::string& what) { fail_at(line_no_, what); }
    // The message goes through shown() as it may quote text from the file; its own line break is
    // added after that. `ok_` is not set back to true, so one fault makes the whole read fail.
    void fail_at(int line, const std::string& what) {
        error_ += source_ + ": line " + std::to_string(line) + ": " + shown(what) + "\n";
        ok_ = false;
    }

    // Header lines come first; layers and instances follow.
    bool header_allowed(const std::string& word) {
        if (body_started_) {
            fail("\"" + word + "\" belongs to the header, before the first layer or instance");
            return false;
        }
        if (!seen_.insert(word).second) {
            fail("a second \"" + word + "\" line");
            return false;
        }
        return true;
    }

    bool body_allowed(const std::string& word, bool needs_layout) {
        // Set even when the line is refused below: a "size" that comes after the first instance is
        // then reported as well, as a header line out of place.
        body_started_ = true;
        if (!layout_seen_) {
            fail("\"layout none\" or \"size <width> <height>\" must come before \"" + word + "\"");
            return false;
        }
        if (needs_layout && !room_.laid_out) {
            fail("a room with \"layout none\" has no " + word + " lines");
            return false;
        }
        return true;
    }

    void statement(const std::vector<std::string>& w) {
        const std::string& key = w[0];
        if (key == "room") {
            if (room_seen_) return fail("a second \"room\" line");
            // Set before the line is checked, so a bad room line gives one message and the rest of
            // the file is still read.
            room_seen_ = true;
            seen_.insert(key);
            room_.line = line_no_;
            if (w.size() != 3 || !parse_int(w[1], room_.number) || room_.number < 0 ||
                !is_ident(w[2]))
                return fail("expected \"room <number> <name>\"" + kNameRule);
            room_.name = w[2];
        } else if (key == "layout") {
            // "layout" and "size" are different words to header_allowed, which would let one of
            // each through; layout_once refuses the second of the pair.
            if (!header_allowed(key) || !layout_once()) return;
            if (w.size() != 2 || w[1] != "none") return fail("expected \"layout none\"");
            room_.laid_out = false;
        } else if (key == "size") {
            if (!header_allowed(key) || !layout_once()) return;
            if (w.size() != 3 || !parse_size(w[1], room_.width) || !parse_size(w[2], room_.height))
                return fail("expected \"size <width> <height>\" with whole numbers of 1 to " +
                            std::to_string(kRoomSizeLimit));
            room_.laid_out = true;
        } else if (key == "room-code") {
            if (!header_allowed(key)) return;
            if (w.size() != 2 || (w[1] != "yes" && w[1] != "no"))
                return fail("expected \"room-code yes\" or \"room-code no\"");
            room_.room_code = w[1] == "yes";
        } else if (key == "view") {
            if (!header_allowed(key)) return;
            RoomView& v = room_.view;
            if (w.size() != 5 || !parse_coordinate(w[1], v.x) || !parse_coordinate(w[2], v.y) ||
                !parse_size(w[3], v.width) || !parse_size(w[4], v.height))
                return fail("expected \"view <x> <y> <width> <height>\" with a position of "
                            "-1e6 to 1e6 and a size of 1 to " +
                            std::to_string(kRoomSizeLimit));
            // The view counts only once all four numbers are good, so a refused view line does not
            // turn it on.
            v.enabled = true;
            view_line_ = line_no_;
        } else if (key == "spawns-without-trigger") {
            if (!header_allowed(key)) return;
            if (w.size() < 2) return fail("expected \"spawns-without-trigger <number> ...\"");
            for (size_t i = 1; i < w.size(); ++i) {
                int n;
                if (!parse_int(w[i], n)) return fail("\"" + w[i] + "\" is not a whole number");
                room_.spawns_without_trigger.push_back(n);
            }
        } else if (key == "tiles" || key == "background" || key == "instances") {
            layer_line(w);
        } else if (key == "instance") {
            instance_line(w);
        } else if (key == "end") {
            fail("\"end\" without a tile layer to close");
        } else {
            fail("unknown line \"" + key + "\"");
        }
    }

    bool layout_once() {
        if (layout_seen_) {
            fail("a room has either \"layout none\" or \"size\", once");
            return false;
        }
        layout_seen_ = true;
        return true;
    }

    void layer_line(const std::vector<std::string>& w) {
        if (!body_allowed(w[0], true)) return;
        RoomLayer layer;
        layer.type = w[0] == "tiles"        ? RoomLayerType::Tiles
                     : w[0] == "background" ? RoomLayerType::Background
                                            : RoomLayerType::Instances;
        if (w.size() < 2 || !is_ident(w[1]))
            return fail("expected \"" + w[0] + " <name> ...\"" + kNameRule);
        layer.name = w[1];
        layer.line = line_no_;
        // The layer is built apart and joins the room only when its whole line is good. Names are
        // compared with every layer so far, whatever its type.
        for (const RoomLayer& other : room_.layers)
            if (other.name == layer.name) return fail("a second layer named " + layer.name);
        std::set<std::string> options;
        const bool bg = layer.type == RoomLayerType::Background;
        // Options come in any order. A value is stepped over with `++i` and so is not taken for an
        // option itself. An option at the end of the line without its value matches no branch and
        // ends in the last one, as incomplete.
        for (size_t i = 2; i < w.size(); ++i) {
            const std::string& o = w[i];
            if (!options.insert(o).second) return fail("\"" + o + "\" given twice");
            if (o == "depth" && i + 1 < w.size()) {
                if (!parse_coordinate(w[++i], layer.depth))
                    return fail("depth \"" + w[i] + "\" is not a number from -1e6 to 1e6");
            } else if (o == "hidden") {
                layer.visible = false;
            } else if (bg && o == "sprite" && i + 1 < w.size()) {
                // A name of another table is the checker's to refuse, as a setting's is.
                if (auto named = names_.find(w[++i]); named != names_.end()) {
                    // The number is what the room uses; the name is kept beside it so that
                    // format_room_file writes the name again.
                    layer.sprite = named->second.number;
                    layer.sprite_name = w[i];
                    layer.sprite_table = named->second.table;
                } else if (!parse_int(w[i], layer.sprite) || layer.sprite < -1) {
                    return fail("sprite \"" + w[i] +
                                "\" is not a sprite number, -1 or a sprite's name" +
                                longer_than_names(w[i]));
                }
            } else if (bg && o == "alpha" && i + 1 < w.size()) {
                if (!parse_real(w[++i], layer.alpha) || layer.alpha < 0 || layer.alpha > 1)
                    return fail("alpha \"" + w[i] + "\" is not a number from 0 to 1");
            } else if (bg && (o == "x" || o == "y") && i + 1 < w.size()) {
                if (!parse_coordinate(w[++i], o == "x" ? layer.x : layer.y))
                    return fail(o + " \"" + w[i] + "\" is not a number from -1e6 to 1e6");
            } else if (bg && (o == "htiled" || o == "vtiled" || o == "stretch")) {
                (o == "htiled"   ? layer.htiled
                 : o == "vtiled" ? layer.vtiled
                                 : layer.stretch) = true;
            } else {
                return fail("unknown or incomplete option \"" + o + "\" of a " + w[0] + " layer");
            }
        }
        room_.layers.push_back(std::move(layer));
        // From the next line on grid_line adds rows to the last layer, so the layer has to be in
        // the room before the grid is opened.
        if (room_.layers.back().type == RoomLayerType::Tiles) {
            grid_ = true;
            grid_bad_ = grid_full_ = false;
            grid_line_ = line_no_;
        }
    }

    void grid_line(const std::string& raw) {
        size_t a = 0, b = raw.size();
        while (a < b && is_space(raw[a]))
            ++a;
        while (b > a && is_space(raw[b - 1]))
            --b;
        const std::string row = raw.substr(a, b - a);
        RoomLayer& layer = room_.layers.back();
        // Tested before the row is looked at, so the word "end" cannot be a row of tiles.
        if (row == "end") {
            grid_ = false;
            // A grid whose last row was refused has had its message already, so it is not also
            // said to have no rows.
            if (layer.rows == 0 && !grid_bad_)
                fail_at(grid_line_, "tile layer " + layer.name + " has no rows");
            return;
        }
        grid_bad_ = true; // until the row proves good
        if (row.empty())
            return fail("an empty row in tile layer " + layer.name + " (rows end with \"end\")");
        // The first row accepted sets the width. Had an earlier one been refused, `rows` is still
        // 0 and the next row sets the width anew.
        if (layer.rows == 0) {
            layer.columns = static_cast<int>(row.size());
        } else if (row.size() != static_cast<size_t>(layer.columns)) {
            return fail("this row of tile layer " + layer.name + " has " +
                        std::to_string(row.size()) + " tiles, its first row " +
                        std::to_string(layer.columns));
        }
        if (grid_full_) return; // reported once, at the row that went over
        // Counts the cells the grid would have with this row: at 100 columns and 20 rows, the next
        // row makes 100 * 21 = 2100. The test comes before the cells are added, so a layer does
        // not grow past the limit.
        if (static_cast<long>(row.size()) * (layer.rows + 1) > kTileGridCellLimit) {
            grid_full_ = true;
            return fail("tile layer " + layer.name + " has more than " +
                        std::to_string(kTileGridCellLimit) + " tiles");
        }
        // The row's cells are added in place, and taken back should a character not be a tile's.
        const size_t first = layer.tiles.size();
        layer.tiles.resize(first + row.size());
        for (size_t i = 0; i < row.size(); ++i) {
            const int kind = tile_kind_of_char(row[i]);
            if (kind < 0) {
                layer.tiles.resize(first);
                return fail(std::string("'") + row[i] + "' in column " + std::to_string(i + 1) +
                            " is not a tile character");
            }
            layer.tiles[first + i] = kind;
        }
        // Counted last, so `tiles` holds rows * columns cells between lines, row after row, which
        // is how format_room_file finds a cell.
        ++layer.rows;
        grid_bad_ = false;
    }

    void instance_line(const std::vector<std::string>& w) {
        // Without this each setting under a refused instance line would be reported too, as a
        // setting with no instance.
        skipping_settings_ = true; // until the line proves good
        if (!body_allowed(w[0], false)) return;
        RoomInstance inst;
        inst.line = line_no_;
        if (w.size() < 2 || (w[1] != "?" && !is_ident(w[1])))
            return fail("expected \"instance <kind> ...\" with a kind name or ?" + kNameRule);
        inst.kind = w[1];
        std::set<std::string> options;
        for (size_t i = 2; i < w.size(); ++i) {
            const std::string& o = w[i];
            if (!options.insert(o).second) return fail("\"" + o + "\" given twice");
            if (o == "at" && i + 2 < w.size()) {
                // Both words are parsed before `i` moves on, so a fault in either gives the same
                // message and the pair is stepped over only when good.
                if (!parse_coordinate(w[i + 1], inst.x) || !parse_coordinate(w[i + 2], inst.y))
                    return fail("expected \"at <x> <y>\" with numbers from -1e6 to 1e6");
                inst.placed = true;
                i += 2;
            } else if (o == "scale" && i + 2 < w.size()) {
                if (!parse_bounded(w[i + 1], kRoomScaleLimit, inst.xscale) ||
                    !parse_bounded(w[i + 2], kRoomScaleLimit, inst.yscale))
                    return fail("expected \"scale <x> <y>\" with numbers from -1000 to 1000");
                i += 2;
            } else if (o == "angle" && i + 1 < w.size()) {
                if (!parse_bounded(w[++i], kRoomAngleLimit, inst.angle))
                    return fail("angle \"" + w[i] + "\" is not a number from -1e6 to 1e6");
            } else if (o == "frame" && i + 1 < w.size()) {
                if (!parse_int(w[++i], inst.frame) || inst.frame < 0 ||
                    inst.frame > kRoomFrameLimit)
                    return fail("frame \"" + w[i] + "\" is not a whole number from 0 to " +
                                std::to_string(kRoomFrameLimit));
            } else if (o == "code" && i + 1 < w.size()) {
                // Negative numbers are refused here and for frame, since format_room_file takes a
                // negative one to mean that none was given and leaves it out.
                if (!parse_int(w[++i], inst.code) || inst.code < 0)
                    return fail("code \"" + w[i] + "\" is not a whole number of 0 or more");
            } else {
                return fail("unknown or incomplete option \"" + o + "\" of an instance");
            }
        }
        // Which layout the room has is settled by now, as body_allowed lets no instance through
        // before the layout line.
        if (room_.laid_out && !inst.placed)
            return fail("every instance of a laid-out room needs \"at <x> <y>\"");
        // The words given are what counts, not the values: "scale 1 1" is refused here although it
        // scales nothing.
        if (!room_.laid_out &&
            (options.count("at") || options.count("scale") || options.count("angle")))
            return fail("a room with \"layout none\" gives its instances no at, scale or angle");
        room_.instances.push_back(std::move(inst));
        instance_open_ = true;
        skipping_settings_ = false;
    }

    // "    name = value  # comment", the value a number or a string literal.
    void setting_line(const std::string& line) {
        if (skipping_settings_) return; // the settings of an instance line already reported
        if (!instance_open_) return fail("a setting must follow its instance line");
        // The first = divides the line. A string after it may hold more of them, as a name cannot
        // contain one.
        size_t eq = line.find('=');
        if (eq == std::string::npos) return fail("expected \"<name> = <value>\"");
        std::vector<std::string> lhs = split_words(line.substr(0, eq));
        std::string variable;
        std::vector<int> index;
        // The parts are split only to check the form; what is stored is the name as written,
        // "text[2,1]" in one piece.
        if (lhs.size() != 1 || !split_setting_name(lhs[0], variable, index))
            return fail("\"" + line.substr(0, eq) +
                        "\" is not a variable name such as gen, music[0] or text[2,1]" + kNameRule);
        size_t pos = eq + 1;
        while (pos < line.size() && is_space(line[pos]))
            ++pos;
        Value value;
        SettingSource where;
        where.line = line_no_;
        if (pos < line.size() && line[pos] == '"') {
            std::string s, what;
            if (!read_string_literal(line, pos, s, what)) return fail(what);
            value = Value(s);
        } else {
            // The word ends at a blank or at a #, so "gen = 5#note" gives the value 5 and the
            // comment "note".
            size_t end = pos;
            while (end < line.size() && !is_space(line[end]) && line[end] != '#')
                ++end;
            const std::string word = line.substr(pos, end - pos);
            double r;
            // Numbers are tried first, then the names handed in, then this room's own name, which
            // thus works even when the caller gave no names.
            if (parse_real(word, r)) {
                if (!(r >= -kSettingLimit && r <= kSettingLimit))
                    return fail("the value of " + lhs[0] + " is outside " +
                                range_text(SettingRange{}));
                value = Value(r);
            } else if (auto named = names_.find(word); named != names_.end()) {
                value = Value(named->second.number);
                where.name = word;
                where.table = named->second.table;
            } else if (word == room_.name) {
                value = Value(room_.number);
                where.name = word;
                where.table = SettingName::room;
            } else {
                return fail("the value of " + lhs[0] +
                            " is neither a number nor a string in quotes nor the name of a kind, "
                            "sprite, sound or room: " +
                            word + longer_than_names(word));
            }
            pos = end;
        }
        while (pos < line.size() && is_space(line[pos]))
            ++pos;
        // A # inside a string does not get here as a comment, because `pos` is already past the
        // closing quote.
        if (pos < line.size() && line[pos] != '#')
            return fail("unexpected text after the value of " + lhs[0]);
        if (pos < line.size()) {
            // The comment is kept without its # and the blanks around it. It is for those who use
            // the setting's source; format_room_file does not write it out.
            size_t a = pos + 1, b = line.size();
            while (a < b && is_space(line[a]))
                ++a;
            while (b > a && is_space(line[b - 1]))
                --b;
            where.comment = line.substr(a, b - a);
        }
        // The two lists run in parallel, setting i with source i, so both are added to only here,
        // when the whole line is good.
        room_.instances.back().settings.emplace_back(lhs[0], value);
        room_.instances.back().setting_sources.push_back(std::move(where));
    }

    const std::string& source_;
    const RoomNames& names_;
    RoomFile& room_;
    std::string& error_;
    // Raised before a line is handled, so the first line is 1.
    int line_no_ = 0;
    bool ok_ = true;
    bool room_seen_ = false, layout_seen_ = false, body_started_ = false;
    // After a good instance line the first is set and the second is not; after a refused one it is
    // the other way round.
    bool instance_open_ = false, skipping_settings_ = false;
    bool grid_ = false, grid_bad_ = false; // in a tile grid; its last row was bad
    bool grid_full_ = false;               // the grid went over kTileGridCellLimit
    int grid_line_ = 0, view_line_ = 0;
    // The header words met so far, which is how a second line of the same kind is found.
    std::set<std::string> seen_;
};

} // namespace

int tile_kind_of_char(char c) {
    // By character: a tile grid has thousands of them.
    static const std::array<int8_t, 256> kinds = [] {
        std::array<int8_t, 256> of{};
        of.fill(-1);
        // Goes from the last kind to the first, so that if one character stood for two kinds the
        // lower would win. Characters of no kind keep the -1 that grid_line refuses.
        for (int k = kTileKinds - 1; k >= 0; --k)
            of[static_cast<unsigned char>(kTileChars[k])] = static_cast<int8_t>(k);
        return of;
    }();
    // The cast keeps the index within 0 to 255 where char is signed.
    return kinds[static_cast<unsigned char>(c)];
}

bool split_setting_name(const std::string& name, std::string& variable, std::vector<int>& index) {
    // Both results may be partly filled when the answer is false, so they are to be used only
    // after true.
    index.clear();
    size_t open = name.find('[');
    // Without a bracket `open` is npos and the whole name is the variable.
    variable = name.substr(0, open);
    if (!is_ident(variable)) return false;
    if (open == std::string::npos) return true;
    if (name.back() != ']') return false;
    // Takes off the variable and both brackets: "text[2,1]" has 9 characters with the bracket at
    // 4, so 9 - 4 - 2 = 3 are left, "2,1". The test for ] above makes sure that the subtraction
    // cannot go below zero.
    std::string inside = name.substr(open + 1, name.size() - open - 2);
    size_t start = 0;
    for (;;) {
        size_t comma = inside.find(',', start);
        std::string part =
            inside.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int i;
        // The first character must be a digit, which refuses "-1". An empty part is refused as
        // well, so "a[]" and "a[1,]" are no setting names.
        if (part.empty() || !std::isdigit(static_cast<unsigned char>(part[0])) ||
            !parse_int(part, i) || i > kSettingIndexLimit)
            return false;
        index.push_back(i);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return index.size() <= 2;
}

bool parse_room_file(const std::string& text, const std::string& source, RoomFile& out,
                     std::string& error, const RoomNames& names) {
    // Starts from an empty room, so nothing of an earlier one is left; `error` is only added to.
    // After a false result `out` holds what was read up to then, not an empty room.
    out = RoomFile();
    return Reader(source, names, out, error).read(text);
}

bool read_room_file(const std::string& path, RoomFile& out, std::string& error,
                    const RoomNames& names) {
    // `text` is declared before `fault` in the same line and so already exists when the call fills
    // it.
    std::string text, fault = read_file_capped(path, kRoomFileLimit, text);
    if (!fault.empty()) {
        out = RoomFile();
        error += fault + "\n";
        return false;
    }
    return parse_room_file(text, path, out, error, names);
}

std::string format_room_file(const RoomFile& room) {
    // Header, layers, instances: the reader refuses a header line after the first layer or
    // instance, so this order has to stay.
    std::string s = "room " + std::to_string(room.number) + " " + room.name + "\n";
    if (room.laid_out)
        s += "size " + std::to_string(room.width) + " " + std::to_string(room.height) + "\n";
    else
        s += "layout none\n";
    s += std::string("room-code ") + (room.room_code ? "yes" : "no") + "\n";
    if (room.view.enabled)
        s += "view " + real_literal(room.view.x) + " " + real_literal(room.view.y) + " " +
             std::to_string(room.view.width) + " " + std::to_string(room.view.height) + "\n";
    if (!room.spawns_without_trigger.empty()) {
        s += "spawns-without-trigger";
        for (int n : room.spawns_without_trigger)
            s += " " + std::to_string(n);
        s += "\n";
    }
    for (const RoomLayer& layer : room.layers) {
        s += "\n";
        s += layer.type == RoomLayerType::Tiles        ? "tiles "
             : layer.type == RoomLayerType::Background ? "background "
                                                       : "instances ";
        s += layer.name + " depth " + real_literal(layer.depth);
        if (layer.type == RoomLayerType::Background) {
            s += " sprite " +
                 (layer.sprite_name.empty() ? std::to_string(layer.sprite) : layer.sprite_name);
            // Values equal to what the reader takes for granted are left out, to keep the lines
            // short.
            if (layer.alpha != 1) s += " alpha " + real_literal(layer.alpha);
            if (layer.x != 0) s += " x " + real_literal(layer.x);
            if (layer.y != 0) s += " y " + real_literal(layer.y);
            if (layer.htiled) s += " htiled";
            if (layer.vtiled) s += " vtiled";
            if (layer.stretch) s += " stretch";
        }
        if (!layer.visible) s += " hidden";
        s += "\n";
        if (layer.type == RoomLayerType::Tiles) {
            for (int r = 0; r < layer.rows; ++r) {
                for (int c = 0; c < layer.columns; ++c) {
                    size_t i = static_cast<size_t>(r) * layer.columns + c;
                    // A cell missing from `tiles` or of an unknown kind is written as the first
                    // tile character, so that each row has its full width and reads back.
                    int kind = i < layer.tiles.size() ? layer.tiles[i] : 0;
                    s += kind >= 0 && kind < kTileKinds ? kTileChars[kind] : kTileChars[0];
                }
                s += "\n";
            }
            s += "end\n";
        }
    }
    if (!room.instances.empty()) s += "\n";
    for (const RoomInstance& inst : room.instances) {
        s += "instance " + inst.kind;
        if (inst.placed) s += " at " + real_literal(inst.x) + " " + real_literal(inst.y);
        // The option takes two numbers, so both are written when either differs from 1.
        if (inst.xscale != 1 || inst.yscale != 1)
            s += " scale " + real_literal(inst.xscale) + " " + real_literal(inst.yscale);
        if (inst.angle != 0) s += " angle " + real_literal(inst.angle);
        if (inst.frame >= 0) s += " frame " + std::to_string(inst.frame);
        if (inst.code >= 0) s += " code " + std::to_string(inst.code);
        s += "\n";
        for (size_t i = 0; i < inst.settings.size(); ++i) {
            const auto& [name, value] = inst.settings[i];
            // A value given by name is written as that name, not as its number. The size test
            // allows for settings that were added without a source.
            const std::string* named =
                i < inst.setting_sources.size() && !inst.setting_sources[i].name.empty()
                    ? &inst.setting_sources[i].name
                    : nullptr;
            // The reader knows a setting by its leading blank, so the indent is part of the
            // format.
            s += "    " + name + " = " +
                 (named               ? *named
                  : value.is_string() ? string_literal(value.str())
                                      : real_literal(value.real())) +
                 "\n";
        }
    }
    return s;
}

} // namespace kv
