// room_tiled: turns a room file into a map of the Tiled editor (TMX) and a map back into a room
// file, so that rooms can be laid out in the editor.
//
//   room_tiled to-map ROOM.room MAP.tmx
//   room_tiled from-map MAP.tmx ROOM.room
//
// to-map writes MAP.tmx and, beside it, terrain.png, the picture of the terrain tile set (one
// coloured 16 by 16 tile per terrain character, in the order of kTileChars from '#' on; the
// empty cell '.' is the empty tile). The map holds:
// - the room's header as map properties: "room", "name", "width" and "height" (pixels) or
//   "layout" = none, "room-code", "view" ("x y width height") and "spawns-without-trigger";
// - each tile layer as a tile layer (CSV), each background layer as an image layer without a
//   picture (opacity and repeat standing for alpha, htiled and vtiled; "sprite", "x", "y" and
//   "stretch" as properties), each instance layer as an object layer; every layer has the
//   properties "depth" and "hidden" (the editor's own eye only shows or hides the layer while
//   editing);
// - each instance as a point object of that type (its kind) in the layer "Instances" (or the
//   first object layer), in room order, with the properties "code", "xscale", "yscale",
//   "angle", "frame" and "settings", its setting lines as they stand in the file (one property
//   keeps their order, which the editor would sort by name otherwise);
// - the blank lines and comments of the file, so that the way back gives the file back byte
//   for byte: "before" (the lines above a layer or instance) and "comment" (the end of its line
//   from the first blank before the '#') on layers and objects, "<key>.before" and
//   "<key>.comment" on the map for the header lines, "instance.before" for every object without
//   a "before" of its own, and "end.before" for the lines after the last instance.
// It warns (and still writes the map) where the file is not written as the room writer writes
// it: the way back writes those lines the writer's way.
//
// from-map reads a map as the editor saves it and writes the room file, only once the text it
// makes reads back as a room file; a map that does not give one leaves the file as it was.
// Both read the rooms against the game's object table (data/objects.tsv), whose kinds a setting
// may name.
// Exits with 0 on success, 1 when the input cannot be read or converted, 2 on a bad argument.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/drawing/image.h"
#include "engine/readers/files.h"
#include "engine/readers/room_file.h"
#include "engine/runner/object_table.h"
#include "kavlin_data_dir.h"

namespace {

using namespace kv;

constexpr int kCell = 16;          // a tile's size in pixels, in the room and the tile set
constexpr int kTileSetColumns = 9; // the tile set's picture: 9 by 3 tiles of kinds 1 to 27
constexpr size_t kMapFileLimit = 256u << 20;
constexpr const char* kTileSetPicture = "terrain.png";
constexpr unsigned kFlipBits = 0xF0000000u; // a gid's flip and rotation flags

std::string number_text(double v);
bool read_number(const std::string& s, double& out);

// ---------------------------------------------------------------------------------------------
// The blank lines and comments of a room file, by the line they stand with.

struct Trivia {
    std::string before;  // whole lines (blank or comment) above the line, each with its "\n"
    std::string comment; // the end of the line after its last word
    std::string line;    // a layer's or instance's line without its end, as the file has it
};

struct Layout {
    std::map<std::string, Trivia> header;  // by the line's first word: room, size, view, ...
    std::vector<std::string> header_order; // those first words in the file's order
    bool room_code_line = true;            // false: the file leaves "room-code no" unsaid
    std::vector<Trivia> layers;
    std::vector<Trivia> instances;
    std::vector<std::string> settings; // each instance's setting lines as they stand
    std::string instance_before;       // the "before" of instances that have none of their own
    std::string end;                   // the lines after the last line
};

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The line's words before its comment, as the room reader sees them.
bool has_words(const std::string& line) {
    for (char c : line) {
        if (c == '#') return false;
        if (!is_blank(c) && c != '\r') return true;
    }
    return false;
}

std::string first_word(const std::string& line) {
    size_t end = 0;
    while (end < line.size() && !is_blank(line[end]) && line[end] != '#')
        ++end;
    return line.substr(0, end);
}

// The end of a statement line after its last word: its blanks and comment.
std::string line_end(const std::string& line) {
    size_t end = line.find('#');
    if (end == std::string::npos) end = line.size();
    while (end > 0 && (is_blank(line[end - 1]) || line[end - 1] == '\r'))
        --end;
    return line.substr(end);
}

// Where the blank lines and comments of `text`, a file the room reader has read, stand.
Layout layout_of(const std::string& text) {
    Layout layout;
    layout.room_code_line = false;
    std::string pending;
    bool grid = false;
    for (const std::string& line : split_lines(text)) {
        if (grid) {
            size_t a = line.find_first_not_of(" \t\r");
            grid = a == std::string::npos || line.compare(a, 3, "end") != 0 ||
                   line.find_first_not_of(" \t\r", a + 3) != std::string::npos;
            continue;
        }
        if (!has_words(line)) {
            pending += line + "\n";
            continue;
        }
        if (is_blank(line[0])) { // a setting line: it and the lines above it go with its instance
            if (!layout.settings.empty()) layout.settings.back() += pending + line + "\n";
            pending.clear();
            continue;
        }
        const std::string key = first_word(line);
        const std::string end = line_end(line);
        Trivia trivia{pending, end, line.substr(0, line.size() - end.size())};
        pending.clear();
        if (key == "tiles" || key == "background" || key == "instances") {
            layout.layers.push_back(trivia);
            grid = key == "tiles";
        } else if (key == "instance") {
            layout.instances.push_back(trivia);
            layout.settings.emplace_back();
        } else {
            layout.header[key == "layout" ? "size" : key] = trivia;
            layout.header_order.push_back(key == "layout" ? "size" : key);
            if (key == "room-code") layout.room_code_line = true;
        }
    }
    layout.end = pending;
    // The most common "before" of the instances stands for all of them in the map.
    std::map<std::string, int> count;
    int best = 0;
    for (const Trivia& t : layout.instances)
        if (++count[t.before] > best) best = count[t.before], layout.instance_before = t.before;
    return layout;
}

// A line of the room writer with its numbers written plainly: "430" where it writes "4.3e+02".
std::string plain_numbers(const std::string& line) {
    std::string out;
    size_t pos = 0;
    while (pos < line.size()) {
        size_t end = line.find(' ', pos);
        if (end == std::string::npos) end = line.size();
        const std::string word = line.substr(pos, end - pos);
        double v;
        const bool number =
            !word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-');
        out += number && read_number(word, v) ? number_text(v) : word;
        if (end < line.size()) out += ' ';
        pos = end + 1;
    }
    return out;
}

// A layer's or instance's line as the room writer writes it, or "" when it is none.
std::string written_line(const std::string& line) {
    const bool tiles = first_word(line) == "tiles";
    RoomFile room;
    std::string error;
    if (!parse_room_file("room 0 R\nsize 1 1\n" + line + (tiles ? "\n.\nend\n" : "\n"), "", room,
                         error))
        return "";
    const std::string key = first_word(line) + " ";
    for (const std::string& written : split_lines(format_room_file(room)))
        if (written.compare(0, key.size(), key) == 0) return plain_numbers(written);
    return "";
}

// The room file of `room` (whose instances' settings are left to `layout`) with the blank lines
// and comments of `layout`: the room writer's lines, each with its trivia, the header lines in
// the file's order, and each instance's setting lines as `layout` holds them.
std::string room_text(const RoomFile& room, const Layout& layout) {
    std::vector<std::string> lines = split_lines(format_room_file(room));
    for (std::string& line : lines)
        if (line.empty() || !is_blank(line[0])) line = plain_numbers(line);
    std::string out;
    size_t i = 0;
    // A layer's or instance's line stands as the file had it while it means the same.
    auto emit = [&](const Trivia& trivia, const std::string& line) {
        const bool same =
            !trivia.line.empty() && trivia.line != line && written_line(trivia.line) == line;
        out += trivia.before + (same ? trivia.line : line) + trivia.comment + "\n";
    };
    std::map<std::string, std::string> header;
    std::vector<std::string> order = layout.header_order;
    for (; i < lines.size() && !lines[i].empty(); ++i) {
        std::string key = first_word(lines[i]);
        if (key == "layout") key = "size";
        if (key == "room-code" && !room.room_code && !layout.room_code_line) continue;
        header[key] = lines[i];
        if (std::find(order.begin(), order.end(), key) == order.end()) order.push_back(key);
    }
    for (const std::string& key : order) {
        if (!header.count(key)) continue;
        auto found = layout.header.find(key);
        emit(found == layout.header.end() ? Trivia() : found->second, header[key]);
    }
    for (size_t l = 0; l < room.layers.size(); ++l) {
        ++i; // the writer's blank line above the layer
        emit(l < layout.layers.size() ? layout.layers[l] : Trivia(), lines[i++]);
        if (room.layers[l].type != RoomLayerType::Tiles) continue;
        for (; lines[i] != "end"; ++i)
            out += lines[i] + "\n";
        out += lines[i++] + "\n";
    }
    if (!room.instances.empty()) ++i; // the writer's blank line above the instances
    for (size_t n = 0; n < room.instances.size(); ++n) {
        Trivia trivia = n < layout.instances.size() ? layout.instances[n]
                                                    : Trivia{layout.instance_before, "", ""};
        emit(trivia, lines[i++]);
        while (i < lines.size() && !lines[i].empty() && is_blank(lines[i][0]))
            ++i; // the writer's settings: the instance's own lines stand instead
        if (n < layout.settings.size()) out += layout.settings[n];
    }
    return out + layout.end;
}

// ---------------------------------------------------------------------------------------------
// Numbers.

// The shortest text that reads back as the same double, in plain decimals ("430", "0.25")
// where they are short enough, else with an exponent ("1e-07").
std::string number_text(double v) {
    if (v == 0) return "0";
    char buf[48];
    if (std::fabs(v) >= 1e-4 && std::fabs(v) < 1e15) {
        for (int decimals = 0; decimals <= 20; ++decimals) {
            std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
            if (std::strtod(buf, nullptr) == v) return buf;
        }
    }
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

bool read_number(const std::string& s, double& out) {
    if (s.empty() || is_blank(s[0])) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool read_whole(const std::string& s, int& out) {
    double v;
    if (!read_number(s, v) || v != std::floor(v) || std::fabs(v) > 2147483647.0) return false;
    out = static_cast<int>(v);
    return true;
}

// ---------------------------------------------------------------------------------------------
// XML: what a TMX file needs, written and read.

std::string xml_escape(const std::string& s, bool attribute) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        case '\n':
            out += attribute ? "&#10;" : "\n";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\t':
            out += attribute ? "&#9;" : "\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

struct Xml {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<Xml>> children;
    std::string text;

    const std::string* attribute(const std::string& key) const {
        for (const auto& [k, v] : attributes)
            if (k == key) return &v;
        return nullptr;
    }
    std::string attribute_or(const std::string& key, const std::string& fallback) const {
        const std::string* v = attribute(key);
        return v ? *v : fallback;
    }
    const Xml* child(const std::string& key) const {
        for (const auto& c : children)
            if (c->name == key) return c.get();
        return nullptr;
    }
};

// Reads the elements, attributes and text of an XML document; skips its declaration, comments
// and processing instructions. Line ends are read as "\n", as XML asks.
class XmlReader {
  public:
    explicit XmlReader(const std::string& text) : s_(text) {}

    std::unique_ptr<Xml> document(std::string& error) {
        std::unique_ptr<Xml> root;
        skip_misc();
        if (pos_ < s_.size() && s_[pos_] == '<') root = element(0);
        if (root) skip_misc();
        if (root && pos_ != s_.size()) fail("text after the document's element");
        if (!root && error_.empty()) fail("no XML element");
        if (!error_.empty()) {
            int line = 1;
            for (size_t i = 0; i < fail_pos_ && i < s_.size(); ++i)
                line += s_[i] == '\n';
            error = "line " + std::to_string(line) + ": " + error_;
            return nullptr;
        }
        return root;
    }

  private:
    static constexpr int kDepthLimit = 32; // a map nests a few levels; far more is no map

    void fail(const std::string& what) {
        if (error_.empty()) error_ = what, fail_pos_ = pos_;
    }
    bool starts(const char* prefix) const {
        return s_.compare(pos_, std::strlen(prefix), prefix) == 0;
    }
    bool skip_past(const char* end) {
        size_t at = s_.find(end, pos_);
        if (at == std::string::npos) return false;
        pos_ = at + std::strlen(end);
        return true;
    }
    void skip_space() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
    }
    void skip_misc() {
        for (;;) {
            skip_space();
            if (starts("<?")) {
                if (!skip_past("?>")) return fail("an unclosed <?");
            } else if (starts("<!--")) {
                if (!skip_past("-->")) return fail("an unclosed comment");
            } else if (starts("<!DOCTYPE")) {
                if (!skip_past(">")) return fail("an unclosed <!DOCTYPE");
            } else {
                return;
            }
        }
    }
    std::string name() {
        size_t start = pos_;
        while (pos_ < s_.size() &&
               (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_' ||
                s_[pos_] == '-' || s_[pos_] == ':' || s_[pos_] == '.'))
            ++pos_;
        return s_.substr(start, pos_ - start);
    }
    // Text up to `stop` ('<' for an element's text, a quote for an attribute's value), its
    // entities and character references replaced. Line ends read as "\n"; in an attribute every
    // blank written as it stands reads as a space, and only a reference ("&#10;") gives another.
    std::string characters(char stop) {
        const bool attribute = stop != '<';
        std::string out;
        while (pos_ < s_.size() && s_[pos_] != stop) {
            char c = s_[pos_];
            if (c == '<') {
                fail("a '<' inside an attribute value");
                return out;
            }
            if (c == '\r' || (attribute && (c == '\n' || c == '\t'))) {
                ++pos_;
                if (c == '\r' && pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
                out += attribute ? ' ' : '\n';
                continue;
            }
            if (c != '&') {
                out += c, ++pos_;
                continue;
            }
            size_t semi = s_.find(';', pos_);
            if (semi == std::string::npos || semi - pos_ > 10) {
                fail("a '&' that starts no entity");
                return out;
            }
            const std::string entity = s_.substr(pos_ + 1, semi - pos_ - 1);
            pos_ = semi + 1;
            if (entity == "amp")
                out += '&';
            else if (entity == "lt")
                out += '<';
            else if (entity == "gt")
                out += '>';
            else if (entity == "quot")
                out += '"';
            else if (entity == "apos")
                out += '\'';
            else if (entity.size() > 1 && entity[0] == '#') {
                const bool hex = entity[1] == 'x';
                char* end = nullptr;
                const std::string digits = entity.substr(hex ? 2 : 1);
                unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
                if (digits.empty() || *end || code == 0 || code > 0x10FFFF) {
                    fail("a bad character reference &" + entity + ";");
                    return out;
                }
                append_utf8(out, code);
            } else {
                fail("an unknown entity &" + entity + ";");
                return out;
            }
        }
        return out;
    }
    static void append_utf8(std::string& out, unsigned long c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    // The element at pos_ (a '<'), with everything inside it.
    std::unique_ptr<Xml> element(int depth) {
        if (depth > kDepthLimit) {
            fail("elements nested too deep");
            return nullptr;
        }
        ++pos_;
        auto e = std::make_unique<Xml>();
        e->name = name();
        if (e->name.empty()) {
            fail("an element without a name");
            return nullptr;
        }
        for (;;) {
            skip_space();
            if (starts("/>")) {
                pos_ += 2;
                return e;
            }
            if (starts(">")) {
                ++pos_;
                break;
            }
            std::string key = name();
            skip_space();
            if (key.empty() || !starts("=")) {
                fail("a bad attribute in <" + e->name + ">");
                return nullptr;
            }
            ++pos_;
            skip_space();
            if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\'')) {
                fail("an attribute value without quotes in <" + e->name + ">");
                return nullptr;
            }
            const char quote = s_[pos_++];
            std::string value = characters(quote);
            if (!error_.empty()) return nullptr;
            if (pos_ >= s_.size()) {
                fail("an unclosed attribute value in <" + e->name + ">");
                return nullptr;
            }
            ++pos_;
            e->attributes.emplace_back(std::move(key), std::move(value));
        }
        for (;;) {
            e->text += characters('<');
            if (!error_.empty()) return nullptr;
            if (pos_ >= s_.size()) {
                fail("<" + e->name + "> is not closed");
                return nullptr;
            }
            if (starts("</")) {
                pos_ += 2;
                if (name() != e->name) {
                    fail("</...> does not close <" + e->name + ">");
                    return nullptr;
                }
                skip_space();
                if (!starts(">")) {
                    fail("a bad closing tag of <" + e->name + ">");
                    return nullptr;
                }
                ++pos_;
                return e;
            }
            if (starts("<![CDATA[")) {
                pos_ += 9;
                size_t end = s_.find("]]>", pos_);
                if (end == std::string::npos) {
                    fail("an unclosed CDATA section");
                    return nullptr;
                }
                e->text += s_.substr(pos_, end - pos_);
                pos_ = end + 3;
            } else if (starts("<!--")) {
                if (!skip_past("-->")) {
                    fail("an unclosed comment");
                    return nullptr;
                }
            } else if (starts("<?")) {
                if (!skip_past("?>")) {
                    fail("an unclosed <?");
                    return nullptr;
                }
            } else {
                auto child = element(depth + 1);
                if (!child) return nullptr;
                e->children.push_back(std::move(child));
            }
        }
    }

    const std::string& s_;
    size_t pos_ = 0, fail_pos_ = 0;
    std::string error_;
};

// ---------------------------------------------------------------------------------------------
// The tile set: one tile per terrain kind from 1 on, its shape the terrain's and its colour
// the terrain's material.

// Whether pixel (x, y) of a tile of `kind` (y down, 0 to 15) is terrain.
bool terrain_pixel(char c, int x, int y) {
    const double u = x + 0.5, v = y + 0.5; // the pixel's centre
    switch (c) {
    case '=':
    case 'i':
    case 'b':
        return v < 5; // stood on from above
    case '/':
    case '}':
        return v > kCell - u; // rising, full cell
    case '\\':
    case '{':
        return v > u; // falling, full cell
    case 'r':
    case 'u':
        return v > kCell - u / 2; // rising, lower half
    case 'R':
    case 'U':
        return v > kCell / 2.0 - u / 2; // rising, upper half
    case 'F':
    case 'D':
        return v > u / 2; // falling, upper half
    case 'f':
    case 'd':
        return v > kCell / 2.0 + u / 2; // falling, lower half
    case '^':
        return v > kCell - 2 * std::fabs(std::fmod(u, 8.0) - 4) * 2; // spikes
    case '!':
        return std::fabs(u - 8) + std::fabs(v - 8) < 7; // a diamond
    case 'x':
        return std::fabs(u - v) < 2 || std::fabs(u + v - kCell) < 2 || x == 0 || y == 0 ||
               x == kCell - 1 || y == kCell - 1; // a crossed box
    default:
        return true;
    }
}

Rgba terrain_colour(char c) {
    switch (c) {
    case 'I':
    case 'i':
    case '}':
    case '{':
    case 'u':
    case 'U':
    case 'D':
    case 'd':
        return {150, 220, 250, 255};
    case 'B':
    case 'b':
        return {240, 110, 200, 255};
    case '~':
        return {40, 90, 220, 200};
    case 'w':
        return {40, 150, 220, 200};
    case 'v':
        return {40, 200, 200, 200};
    case 'z':
        return {90, 60, 220, 200};
    case '^':
        return {220, 60, 60, 255};
    case '!':
        return {255, 150, 30, 255};
    case 's':
        return {60, 180, 60, 255};
    case 'x':
        return {200, 20, 20, 255};
    case 'p':
        return {170, 80, 220, 255};
    case '=':
        return {200, 150, 90, 255};
    default:
        return {140, 95, 55, 255};
    }
}

Image tile_set_picture() {
    const int tiles = kTileKinds - 1;
    Image image(kTileSetColumns * kCell, (tiles + kTileSetColumns - 1) / kTileSetColumns * kCell);
    for (int k = 1; k < kTileKinds; ++k) {
        const int left = (k - 1) % kTileSetColumns * kCell, top = (k - 1) / kTileSetColumns * kCell;
        const Rgba colour = terrain_colour(kTileChars[k]);
        const Rgba edge{static_cast<uint8_t>(colour.r * 3 / 5),
                        static_cast<uint8_t>(colour.g * 3 / 5),
                        static_cast<uint8_t>(colour.b * 3 / 5), colour.a};
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                if (!terrain_pixel(kTileChars[k], x, y)) continue;
                // A darker rim where the terrain meets the empty part or the tile's edge.
                const bool rim = x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1 ||
                                 !terrain_pixel(kTileChars[k], x - 1, y) ||
                                 !terrain_pixel(kTileChars[k], x, y - 1) ||
                                 !terrain_pixel(kTileChars[k], x + 1, y);
                image.at(left + x, top + y) = rim ? edge : colour;
            }
    }
    return image;
}

// ---------------------------------------------------------------------------------------------
// The way to the map.

class MapWriter {
  public:
    std::string out;

    void open(int indent, const std::string& tag,
              const std::vector<std::pair<std::string, std::string>>& attributes,
              bool empty = false) {
        out += std::string(indent, ' ') + "<" + tag;
        for (const auto& [k, v] : attributes)
            out += " " + k + "=\"" + xml_escape(v, true) + "\"";
        out += empty ? "/>\n" : ">\n";
    }
    void close(int indent, const std::string& tag) {
        out += std::string(indent, ' ') + "</" + tag + ">\n";
    }

    // Properties as the editor writes them; a text with line ends stands as the element's text.
    struct Property {
        std::string name, type, value;
    };
    void properties(int indent, const std::vector<Property>& list) {
        if (list.empty()) return;
        open(indent, "properties", {});
        for (const Property& p : list) {
            std::string line = std::string(indent + 1, ' ') + "<property name=\"" +
                               xml_escape(p.name, true) + "\"";
            if (!p.type.empty()) line += " type=\"" + p.type + "\"";
            if (p.value.find('\n') != std::string::npos)
                line += ">" + xml_escape(p.value, false) + "</property>\n";
            else
                line += " value=\"" + xml_escape(p.value, true) + "\"/>\n";
            out += line;
        }
        close(indent, "properties");
    }
};

using Properties = std::vector<MapWriter::Property>;

// The lines above a line, where they are only blank lines, as their number: the editor would
// drop a text of nothing but line ends.
MapWriter::Property lines_property(const std::string& name, const std::string& lines) {
    if (lines.find_first_not_of('\n') == std::string::npos)
        return {name, "int", std::to_string(lines.size())};
    return {name, "", lines};
}

void add_trivia(Properties& list, const std::string& prefix, const Trivia& trivia) {
    if (!trivia.before.empty()) list.push_back(lines_property(prefix + "before", trivia.before));
    if (!trivia.comment.empty()) list.push_back({prefix + "comment", "", trivia.comment});
}

// A layer's or instance's line, kept where the room writer would write it otherwise.
void add_line(Properties& list, const Trivia& trivia) {
    if (!trivia.line.empty() && written_line(trivia.line) != trivia.line)
        list.push_back({"line", "", trivia.line});
}

std::string bool_text(bool b) {
    return b ? "true" : "false";
}

std::string map_text(const RoomFile& room, const Layout& layout) {
    int columns = room.laid_out ? (room.width + kCell - 1) / kCell : 1;
    int rows = room.laid_out ? (room.height + kCell - 1) / kCell : 1;
    for (const RoomLayer& layer : room.layers)
        if (layer.type == RoomLayerType::Tiles)
            columns = std::max(columns, layer.columns), rows = std::max(rows, layer.rows);
    // The instances go into the layer "Instances", else the first object layer.
    size_t holder = room.layers.size();
    for (size_t l = 0; l < room.layers.size(); ++l)
        if (room.layers[l].type == RoomLayerType::Instances &&
            (holder == room.layers.size() || room.layers[l].name == "Instances"))
            holder = l;
    const bool extra_group = holder == room.layers.size(); // a room not laid out has no layers

    MapWriter w;
    w.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    w.open(0, "map",
           {{"version", "1.10"},
            {"orientation", "orthogonal"},
            {"renderorder", "right-down"},
            {"width", std::to_string(columns)},
            {"height", std::to_string(rows)},
            {"tilewidth", std::to_string(kCell)},
            {"tileheight", std::to_string(kCell)},
            {"infinite", "0"},
            {"nextlayerid", std::to_string(room.layers.size() + 1 + extra_group)},
            {"nextobjectid", std::to_string(room.instances.size() + 1)}});
    Properties props = {{"room", "int", std::to_string(room.number)}, {"name", "", room.name}};
    if (room.laid_out) {
        props.push_back({"width", "int", std::to_string(room.width)});
        props.push_back({"height", "int", std::to_string(room.height)});
    } else {
        props.push_back({"layout", "", "none"});
    }
    if (room.room_code || layout.room_code_line)
        props.push_back({"room-code", "bool", bool_text(room.room_code)});
    if (room.view.enabled)
        props.push_back({"view", "",
                         number_text(room.view.x) + " " + number_text(room.view.y) + " " +
                             std::to_string(room.view.width) + " " +
                             std::to_string(room.view.height)});
    if (!room.spawns_without_trigger.empty()) {
        std::string list;
        for (int n : room.spawns_without_trigger)
            list += (list.empty() ? "" : " ") + std::to_string(n);
        props.push_back({"spawns-without-trigger", "", list});
    }
    for (const auto& [key, trivia] : layout.header)
        add_trivia(props, key + ".", trivia);
    std::string order;
    for (const std::string& key : layout.header_order)
        order += (order.empty() ? "" : " ") + key;
    props.push_back({"header.order", "", order});
    if (!layout.instance_before.empty())
        props.push_back(lines_property("instance.before", layout.instance_before));
    if (!layout.end.empty()) props.push_back(lines_property("end.before", layout.end));
    w.properties(1, props);

    const int tiles = kTileKinds - 1;
    w.open(1, "tileset",
           {{"firstgid", "1"},
            {"name", "terrain"},
            {"tilewidth", std::to_string(kCell)},
            {"tileheight", std::to_string(kCell)},
            {"tilecount", std::to_string(tiles)},
            {"columns", std::to_string(kTileSetColumns)}});
    const Image picture = tile_set_picture();
    w.open(2, "image",
           {{"source", kTileSetPicture},
            {"width", std::to_string(picture.width())},
            {"height", std::to_string(picture.height())}},
           true);
    for (int k = 1; k < kTileKinds; ++k) {
        w.open(2, "tile", {{"id", std::to_string(k - 1)}});
        w.properties(3, {{"char", "", std::string(1, kTileChars[k])}});
        w.close(2, "tile");
    }
    w.close(1, "tileset");

    auto objects = [&](int id, const std::string& name, Properties layer_props) {
        w.open(1, "objectgroup", {{"id", std::to_string(id)}, {"name", name}});
        w.properties(2, layer_props);
        int object_id = 0;
        for (size_t n = 0; n < room.instances.size(); ++n) {
            const RoomInstance& inst = room.instances[n];
            w.open(2, "object",
                   {{"id", std::to_string(++object_id)},
                    {"name", inst.kind},
                    {"type", inst.kind},
                    {"x", number_text(inst.x)},
                    {"y", number_text(inst.y)}});
            Properties p;
            if (inst.code >= 0) p.push_back({"code", "int", std::to_string(inst.code)});
            if (inst.xscale != 1 || inst.yscale != 1) {
                p.push_back({"xscale", "float", number_text(inst.xscale)});
                p.push_back({"yscale", "float", number_text(inst.yscale)});
            }
            if (inst.angle != 0) p.push_back({"angle", "float", number_text(inst.angle)});
            if (inst.frame >= 0) p.push_back({"frame", "int", std::to_string(inst.frame)});
            if (!layout.settings[n].empty()) p.push_back({"settings", "", layout.settings[n]});
            // Objects whose "before" is the map's "instance.before" leave it to the map.
            const Trivia& trivia = layout.instances[n];
            if (trivia.before != layout.instance_before)
                p.push_back(lines_property("before", trivia.before));
            if (!trivia.comment.empty()) p.push_back({"comment", "", trivia.comment});
            add_line(p, trivia);
            w.properties(3, p);
            w.open(3, "point", {}, true);
            w.close(2, "object");
        }
        w.close(1, "objectgroup");
    };

    for (size_t l = 0; l < room.layers.size(); ++l) {
        const RoomLayer& layer = room.layers[l];
        const std::string id = std::to_string(l + 1);
        Properties p = {{"depth", "float", number_text(layer.depth)},
                        {"hidden", "bool", bool_text(!layer.visible)}};
        add_trivia(p, "", layout.layers[l]);
        add_line(p, layout.layers[l]);
        if (layer.type == RoomLayerType::Tiles) {
            w.open(1, "layer",
                   {{"id", id},
                    {"name", layer.name},
                    {"width", std::to_string(layer.columns)},
                    {"height", std::to_string(layer.rows)}});
            w.properties(2, p);
            w.out += "  <data encoding=\"csv\">\n";
            for (int r = 0; r < layer.rows; ++r) {
                for (int c = 0; c < layer.columns; ++c) {
                    w.out +=
                        std::to_string(layer.tiles[static_cast<size_t>(r) * layer.columns + c]);
                    if (r + 1 < layer.rows || c + 1 < layer.columns) w.out += ",";
                }
                w.out += "\n";
            }
            w.out += "</data>\n";
            w.close(1, "layer");
        } else if (layer.type == RoomLayerType::Background) {
            std::vector<std::pair<std::string, std::string>> a = {{"id", id}, {"name", layer.name}};
            if (layer.alpha != 1) a.push_back({"opacity", number_text(layer.alpha)});
            if (layer.htiled) a.push_back({"repeatx", "1"});
            if (layer.vtiled) a.push_back({"repeaty", "1"});
            p.push_back({"sprite", "int", std::to_string(layer.sprite)});
            p.push_back({"x", "float", number_text(layer.x)});
            p.push_back({"y", "float", number_text(layer.y)});
            p.push_back({"stretch", "bool", bool_text(layer.stretch)});
            w.open(1, "imagelayer", a);
            w.properties(2, p);
            w.close(1, "imagelayer");
        } else if (l == holder) {
            objects(static_cast<int>(l + 1), layer.name, p);
        } else {
            w.open(1, "objectgroup", {{"id", id}, {"name", layer.name}});
            w.properties(2, p);
            w.close(1, "objectgroup");
        }
    }
    if (extra_group) objects(static_cast<int>(room.layers.size() + 1), "Instances", {});
    w.close(0, "map");
    return w.out;
}

// ---------------------------------------------------------------------------------------------
// The way back.

class MapReader {
  public:
    explicit MapReader(std::string& error) : error_(error) {}

    bool read(const Xml& map, RoomFile& room, Layout& layout) {
        if (map.name != "map")
            return fail("the file is not a map: its element is <" + map.name + ">");
        if (map.attribute_or("infinite", "0") != "0")
            return fail(
                "the map is infinite: make it a fixed size (Map > Map Properties > Infinite)");
        if (map.attribute_or("orientation", "orthogonal") != "orthogonal")
            return fail("the map is not orthogonal");
        props_ = properties_of(map);
        layout.room_code_line = false;
        room.laid_out = !has("layout");
        if (has("layout") && text("layout") != "none")
            fail("the map property layout is \"none\" or absent");
        if (!whole("room", room.number))
            fail("the map property room (the room's number) is missing");
        room.name = text("name");
        if (room.laid_out && (!whole("width", room.width) || !whole("height", room.height)))
            fail("a laid-out room needs the map properties width and height (pixels)");
        if (has("room-code")) {
            layout.room_code_line = true;
            flag("room-code", room.room_code);
        }
        if (has("view")) {
            std::istringstream in(text("view"));
            std::string x, y, width, height, more;
            in >> x >> y >> width >> height;
            room.view.enabled = read_number(x, room.view.x) && read_number(y, room.view.y) &&
                                read_whole(width, room.view.width) &&
                                read_whole(height, room.view.height) && !(in >> more);
            if (!room.view.enabled) fail("the map property view is not \"x y width height\"");
        }
        if (has("spawns-without-trigger")) {
            std::istringstream in(text("spawns-without-trigger"));
            for (std::string word; in >> word;) {
                int n;
                if (!read_whole(word, n))
                    fail("spawns-without-trigger: \"" + word + "\" is not a whole number");
                room.spawns_without_trigger.push_back(n);
            }
        }
        for (const auto& [name, value] : props_) {
            const size_t dot = name.rfind('.');
            if (dot == std::string::npos) continue;
            const std::string key = name.substr(0, dot), part = name.substr(dot + 1);
            if (name == "header.order") {
                std::istringstream in(value);
                for (std::string word; in >> word;)
                    layout.header_order.push_back(word);
            } else if (key == "instance" && part == "before")
                layout.instance_before = value;
            else if (key == "end" && part == "before")
                layout.end = value;
            else if (part == "before")
                layout.header[key].before = value;
            else if (part == "comment")
                layout.header[key].comment = value;
        }

        firstgid_ = 0;
        if (const Xml* tileset = map.child("tileset"))
            read_whole(tileset->attribute_or("firstgid", ""), firstgid_);
        for (const auto& child : map.children) {
            const Xml& e = *child;
            if (e.name == "group")
                return fail("layer groups are not taken: move the layers out of group " +
                            e.attribute_or("name", ""));
            if (e.name != "layer" && e.name != "imagelayer" && e.name != "objectgroup") continue;
            const std::string name = e.attribute_or("name", "");
            props_ = properties_of(e);
            RoomLayer layer;
            layer.name = name;
            if (has("depth") && !number("depth", layer.depth))
                fail("layer " + name + ": depth is not a number");
            bool hidden = false;
            flag("hidden", hidden);
            layer.visible = !hidden;
            const Trivia trivia{text("before"), text("comment"), text("line")};
            if (e.name == "layer") {
                layer.type = RoomLayerType::Tiles;
                tiles(e, layer);
            } else if (e.name == "imagelayer") {
                layer.type = RoomLayerType::Background;
                if ((has("x") && !number("x", layer.x)) || (has("y") && !number("y", layer.y)))
                    fail("layer " + name + ": x or y is not a number");
                layer.alpha = 1;
                layer_number(e, "opacity", layer.alpha);
                layer.htiled = e.attribute_or("repeatx", "0") == "1";
                layer.vtiled = e.attribute_or("repeaty", "0") == "1";
                if (has("sprite") && !whole("sprite", layer.sprite))
                    fail("layer " + name + ": sprite is not a whole number");
                flag("stretch", layer.stretch);
            } else {
                layer.type = RoomLayerType::Instances;
                for (const auto& object : e.children)
                    if (object->name == "object") instance(*object, room, layout);
            }
            if (!room.laid_out)
                continue; // a room not laid out has no layers: the map's hold its instances
            room.layers.push_back(std::move(layer));
            layout.layers.push_back(trivia);
        }
        return error_.empty();
    }

  private:
    bool fail(const std::string& what) {
        error_ += what + "\n";
        return false;
    }

    static std::map<std::string, std::string> properties_of(const Xml& e) {
        std::map<std::string, std::string> found;
        if (const Xml* list = e.child("properties"))
            for (const auto& p : list->children)
                if (p->name == "property") {
                    const std::string* value = p->attribute("value");
                    std::string v = value ? *value : p->text;
                    // The lines above a line may stand as their number of blank lines.
                    const std::string name = p->attribute_or("name", "");
                    const bool lines =
                        name == "before" ||
                        (name.size() > 7 && name.compare(name.size() - 7, 7, ".before") == 0);
                    if (lines && !v.empty() && v.size() < 6 &&
                        v.find_first_not_of("0123456789") == std::string::npos)
                        v = std::string(std::stoul(v), '\n');
                    found[name] = v;
                }
        return found;
    }
    bool has(const std::string& key) const { return props_.count(key) != 0; }
    std::string text(const std::string& key) const {
        auto found = props_.find(key);
        return found == props_.end() ? "" : found->second;
    }
    bool whole(const std::string& key, int& out) const {
        return has(key) && read_whole(text(key), out);
    }
    bool number(const std::string& key, double& out) const {
        return has(key) && read_number(text(key), out);
    }
    void flag(const std::string& key, bool& out) {
        if (!has(key)) return;
        const std::string v = text(key);
        if (v != "true" && v != "false") fail("property " + key + " is neither true nor false");
        out = v == "true";
    }
    void layer_number(const Xml& e, const std::string& key, double& out) {
        if (const std::string* v = e.attribute(key))
            if (!read_number(*v, out))
                fail("layer " + e.attribute_or("name", "") + ": " + key + " is not a number");
    }

    void tiles(const Xml& e, RoomLayer& layer) {
        const std::string name = layer.name;
        const Xml* data = e.child("data");
        if (!whole_attribute(e, "width", layer.columns) ||
            !whole_attribute(e, "height", layer.rows) || layer.columns <= 0 || layer.rows <= 0 ||
            static_cast<long>(layer.columns) * layer.rows > kTileGridCellLimit) {
            fail("tile layer " + name + ": its width and height are not a size of 1 to " +
                 std::to_string(kTileGridCellLimit) + " tiles");
            return;
        }
        if (!data || data->attribute_or("encoding", "") != "csv" ||
            data->attribute("compression")) {
            fail("tile layer " + name +
                 ": its data is not CSV (Map > Map Properties > Tile Layer Format: CSV)");
            return;
        }
        std::istringstream in(data->text);
        for (std::string cell; std::getline(in, cell, ',');) {
            const size_t a = cell.find_first_not_of(" \t\n"), b = cell.find_last_not_of(" \t\n");
            if (a == std::string::npos) {
                if (in.eof()) break; // the newline after the last cell
                fail("tile layer " + name + ": an empty cell in its data");
                return;
            }
            cell = cell.substr(a, b - a + 1);
            char* end = nullptr;
            const unsigned long gid = std::strtoul(cell.c_str(), &end, 10);
            const size_t index = layer.tiles.size();
            const std::string where = "tile layer " + name + ", column " +
                                      std::to_string(index % layer.columns + 1) + ", row " +
                                      std::to_string(index / layer.columns + 1) + ": ";
            if (*end || !std::isdigit(static_cast<unsigned char>(cell[0])) || gid > 0xFFFFFFFFul) {
                fail(where + "\"" + cell + "\" is not a tile number");
                return;
            }
            if (gid & kFlipBits) {
                fail(where + "a flipped or turned tile: terrain tiles are taken as they stand");
                return;
            }
            const long kind = gid == 0 ? 0 : static_cast<long>(gid) - firstgid_ + 1;
            if (gid != 0 && (firstgid_ <= 0 || kind < 1 || kind >= kTileKinds)) {
                fail(where + "tile " + cell + " is not one of the terrain tile set");
                return;
            }
            layer.tiles.push_back(static_cast<int>(kind));
        }
        if (layer.tiles.size() != static_cast<size_t>(layer.columns) * layer.rows)
            fail("tile layer " + name + ": " + std::to_string(layer.tiles.size()) + " tiles for " +
                 std::to_string(layer.columns) + " by " + std::to_string(layer.rows));
    }

    bool whole_attribute(const Xml& e, const std::string& key, int& out) {
        const std::string* v = e.attribute(key);
        return v && read_whole(*v, out);
    }

    void instance(const Xml& e, RoomFile& room, Layout& layout) {
        RoomInstance inst;
        inst.kind = e.attribute_or("type", e.attribute_or("class", ""));
        if (inst.kind.empty()) inst.kind = e.attribute_or("name", "");
        const std::string what = "object " + e.attribute_or("id", "?") + " (" + inst.kind + "): ";
        if (inst.kind.empty()) fail(what + "no type: give it the kind of instance as its type");
        inst.placed = room.laid_out;
        const std::string* x = e.attribute("x");
        const std::string* y = e.attribute("y");
        if (room.laid_out && !(x && y && read_number(*x, inst.x) && read_number(*y, inst.y)))
            fail(what + "no position");
        const auto saved = props_;
        props_ = properties_of(e);
        if (has("code") && (!whole("code", inst.code) || inst.code < 0))
            fail(what + "code is not a whole number of 0 or more");
        if ((has("xscale") && !number("xscale", inst.xscale)) ||
            (has("yscale") && !number("yscale", inst.yscale)) ||
            (has("angle") && !number("angle", inst.angle)))
            fail(what + "xscale, yscale or angle is not a number");
        if (has("frame") &&
            (!whole("frame", inst.frame) || inst.frame < 0 || inst.frame > kRoomFrameLimit))
            fail(what + "frame is not a whole number from 0 to " + std::to_string(kRoomFrameLimit));
        // Setting lines stand indented; a line typed in the editor without its indent gets it.
        std::string settings;
        for (const std::string& line : split_lines(text("settings")))
            settings +=
                (line.empty() || is_blank(line[0]) || line[0] == '#' ? "" : "    ") + line + "\n";
        // The map's properties, read first, gave the "before" of objects without their own.
        layout.instances.push_back({has("before") ? text("before") : layout.instance_before,
                                    text("comment"), text("line")});
        layout.settings.push_back(settings);
        props_ = saved;
        room.instances.push_back(std::move(inst));
    }

    std::string& error_;
    std::map<std::string, std::string> props_;
    int firstgid_ = 0;
};

int fail_with(const std::string& what) {
    std::fprintf(stderr, "room_tiled: %s", what.c_str());
    if (what.empty() || what.back() != '\n') std::fputc('\n', stderr);
    return 1;
}

int to_map(const std::string& room_path, const std::string& map_path,
           const std::vector<ObjectRow>& objects) {
    std::string text, error;
    std::string fault = read_file_capped(room_path, kRoomFileLimit, text);
    if (!fault.empty()) return fail_with(fault);
    RoomFile room;
    if (!parse_room_file(text, room_path, room, error, objects)) return fail_with(error);
    const Layout layout = layout_of(text);
    for (RoomInstance& inst : room.instances)
        inst.settings.clear(); // they stand in the layout as the file has them
    const std::string back = room_text(room, layout);
    if (back != text) {
        const std::vector<std::string> a = split_lines(text), b = split_lines(back);
        size_t n = 0;
        while (n < a.size() && n < b.size() && a[n] == b[n])
            ++n;
        std::fprintf(
            stderr,
            "room_tiled: warning: %s:%zu is not written as the room writer writes it; the way back "
            "from the map writes it as \"%s\"\n",
            room_path.c_str(), n + 1, n < b.size() ? b[n].c_str() : "");
    }
    const std::string picture =
        (std::filesystem::path(map_path).parent_path() / kTileSetPicture).string();
    if (!write_png(tile_set_picture(), picture)) return fail_with(picture + ": cannot be written");
    if (!write_file_safely(map_path, map_text(room, layout), error)) return fail_with(error);
    return 0;
}

int from_map(const std::string& map_path, const std::string& room_path,
             const std::vector<ObjectRow>& objects) {
    std::string text, error;
    std::string fault = read_file_capped(map_path, kMapFileLimit, text);
    if (!fault.empty()) return fail_with(fault);
    std::unique_ptr<Xml> map = XmlReader(text).document(error);
    if (!map) return fail_with(map_path + ": " + error);
    RoomFile room;
    Layout layout;
    if (!MapReader(error).read(*map, room, layout)) {
        std::string listed;
        for (const std::string& line : split_lines(error))
            listed += map_path + ": " + line + "\n";
        return fail_with(listed);
    }
    const std::string out = room_text(room, layout);
    RoomFile check;
    if (!parse_room_file(out, room_path, check, error, objects))
        return fail_with(map_path + " does not give a room file, which is left as it was:\n" +
                         error);
    if (!write_file_safely(room_path, out, error)) return fail_with(error);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 4 ? argv[1] : "";
    if (mode == "to-map" || mode == "from-map") {
        std::vector<ObjectRow> objects;
        std::string error;
        if (!load_object_table(std::string(KAVLIN_DATA_DIR) + "/objects.tsv", objects, error))
            return fail_with(error);
        return mode == "to-map" ? to_map(argv[2], argv[3], objects)
                                : from_map(argv[2], argv[3], objects);
    }
    std::fprintf(stderr, "usage: room_tiled to-map ROOM.room MAP.tmx\n"
                         "       room_tiled from-map MAP.tmx ROOM.room\n");
    return 2;
}
