// A room file's text: where its blank lines and comments stand, the lines the room writer
// writes, and the file made of both; the numbers as the map and the file write them; and the
// tool's failures as both ways say them.
#include "room_tiled.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace room_tiled {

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

namespace {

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

} // namespace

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

namespace {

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

} // namespace

// A layer's or instance's line as the room writer writes it, or "" when it is none.
std::string written_line(const std::string& line, const RoomNames& names) {
    const bool tiles = first_word(line) == "tiles";
    RoomFile room;
    std::string error;
    if (!parse_room_file("room 0 R\nsize 1 1\n" + line + (tiles ? "\n.\nend\n" : "\n"), "", room,
                         error, names))
        return "";
    const std::string key = first_word(line) + " ";
    for (const std::string& written : split_lines(format_room_file(room)))
        if (written.compare(0, key.size(), key) == 0) return plain_numbers(written);
    return "";
}

// The room file of `room` (whose instances' settings are left to `layout`) with the blank lines
// and comments of `layout`: the room writer's lines, each with its trivia, the header lines in
// the file's order, and each instance's setting lines as `layout` holds them.
std::string room_text(const RoomFile& room, const Layout& layout, const RoomNames& names) {
    std::vector<std::string> lines = split_lines(format_room_file(room));
    for (std::string& line : lines)
        if (line.empty() || !is_blank(line[0])) line = plain_numbers(line);
    std::string out;
    size_t i = 0;
    // A layer's or instance's line stands as the file had it while it means the same.
    auto emit = [&](const Trivia& trivia, const std::string& line) {
        const bool same =
            !trivia.line.empty() && trivia.line != line && written_line(trivia.line, names) == line;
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

int fail_with(const std::string& what) {
    std::fprintf(stderr, "room_tiled: %s", what.c_str());
    if (what.empty() || what.back() != '\n') std::fputc('\n', stderr);
    return 1;
}

} // namespace room_tiled
