#include "engine/readers/ini.h"

#include "engine/core/log.h"
#include "engine/readers/file_writer.h"
#include "engine/readers/files.h"
#include "engine/readers/text_fields.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kv {

namespace {

// Sections and keys keep the order they were first seen in, and are found through an index, so
// that reading a file of many keys takes time in proportion to its size.
struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
    std::unordered_map<std::string, size_t> key_index;
};

struct IniFile {
    bool open = false;
    bool changed = false;
    bool unreadable = false; // the file exists but could not be read: never written over
    bool damaged = false;    // lines were skipped: the file is kept aside before a write over it
    std::string path;
    std::string text; // the file's bytes as read and judged, what a copy of a damaged one keeps
    std::vector<IniSection> sections;
    std::unordered_map<std::string, size_t> section_index;
};

IniFile& ini() {
    static IniFile file;
    return file;
}

IniSection* find_section(const std::string& name) {
    auto it = ini().section_index.find(name);
    return it == ini().section_index.end() ? nullptr : &ini().sections[it->second];
}

const std::string* find_value(const std::string& section, const std::string& key) {
    const IniSection* s = find_section(section);
    if (!s) return nullptr;
    auto it = s->key_index.find(key);
    return it == s->key_index.end() ? nullptr : &s->keys[it->second].second;
}

void set_value(const std::string& section, const std::string& key, const std::string& value) {
    IniFile& f = ini();
    auto [sit, new_section] = f.section_index.try_emplace(section, f.sections.size());
    if (new_section) f.sections.push_back({section, {}, {}});
    IniSection& s = f.sections[sit->second];
    auto [kit, new_key] = s.key_index.try_emplace(key, s.keys.size());
    if (new_key)
        s.keys.emplace_back(key, value);
    else
        s.keys[kit->second].second = value;
}

bool has_control_chars(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 && c != '\t') return true;
    return false;
}

// A line break inside a name or value would split it into two lines of the file.
std::string one_line(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

// Reads one line into the current section; false when the line is damaged (it is then skipped).
// The keys under a damaged [section] line belong to a section that cannot be told: they are
// skipped as damaged too, rather than read into the section before.
bool parse_line(const std::string& raw, std::string& section, bool& in_section) {
    std::string line(trim(raw));
    if (line.empty() || line[0] == ';' || line[0] == '#') return true;
    const bool header = line[0] == '[';
    if (header) in_section = false;
    if (has_control_chars(line)) return false;
    if (header) {
        if (line.back() != ']') return false;
        // A section needs a name: "[]" or "[ ]" would be written back as a line no reader takes.
        std::string name(trim(std::string_view(line).substr(1, line.size() - 2)));
        if (name.empty()) return false;
        section = name;
        in_section = true;
        return true;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos || !in_section) return false;
    std::string key(trim(std::string_view(line).substr(0, eq)));
    std::string value(trim(std::string_view(line).substr(eq + 1)));
    if (key.empty()) return false;
    if (!value.empty() && value[0] == '"') {
        // The last quote closes the value, so a value holding quotes reads back whole.
        size_t close = value.rfind('"');
        if (close == 0) return false;
        value = value.substr(1, close - 1);
    }
    set_value(section, key, value);
    return true;
}

std::set<std::string>& damage_reported() {
    static std::set<std::string> paths;
    return paths;
}

void parse(const std::string& text) {
    std::string section;
    bool in_section = false;
    size_t first_bad = 0, bad_count = 0, line_no = 0;
    size_t pos = 0;
    // A byte-order mark at the start is not part of the first line.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    while (pos < text.size()) {
        // A line ends with CR LF, LF or a lone CR.
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        ++line_no;
        if (!parse_line(line, section, in_section) && bad_count++ == 0) first_bad = line_no;
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    if (bad_count > 0) {
        ini().damaged = true;
        // Said once for a file, not again at each opening until a copy is kept (the game
        // opens the file again to write an option).
        if (damage_reported().insert(ini().path).second)
            show_debug_message(ini().path + ": line " + std::to_string(first_bad) +
                               " is not a [section] or key=\"value\" line; " +
                               std::to_string(bad_count) + " damaged line(s) ignored");
    }
}

// The whole text must be a finite number (surrounding blanks allowed).
bool parse_real(const std::string& text, double& out) {
    const std::string_view t = trim(text);
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    auto [end, ec] = std::from_chars(b, e, out);
    return b != e && ec == std::errc() && end == e && std::isfinite(out);
}

// Keeps a copy of a damaged file (PATH.damaged), the bytes it was read from, before it is written
// over: the lines that could not be read are then still there for the player. False, with a log
// line, when none can be kept; it is then not written over either.
bool keep_damaged(const std::string& path, const std::string& text) {
    std::string error;
    const std::string kept = keep_copy(path, text, ".damaged", error);
    if (kept.empty()) {
        show_debug_message("File " + path + " is damaged and cannot be kept aside (" + error +
                           "); it is not written over");
        return false;
    }
    show_debug_message("File " + path + " is damaged; it is kept as " + kept +
                       " before it is written over");
    damage_reported().erase(path); // the file written in its place is a new one
    return true;
}

bool check_open(const char* function) {
    if (ini().open) return true;
    show_debug_message(std::string(function) + ": no ini file is open");
    return false;
}

} // namespace

void ini_open(const std::string& path) {
    if (ini().open) ini_close();
    IniFile& f = ini();
    f = IniFile{};
    f.open = true;
    f.path = resolve_path(path);
    wait_for_file_write(f.path);
    std::string error = read_file_capped(f.path, kPlayerFileLimit, f.text);
    if (error.empty()) {
        parse(f.text);
    } else {
        // Something is there that could not be read (no permission, a folder, ...): writing the
        // few keys changed since would lose every other one it holds. Said once per file, as
        // the game opens it again at every change of an option.
        std::error_code ec;
        f.unreadable = std::filesystem::symlink_status(f.path, ec).type() !=
                       std::filesystem::file_type::not_found;
        static std::set<std::string> reported;
        if (f.unreadable && reported.insert(f.path).second)
            show_debug_message(error + "; it reads as empty and is not written over");
    }
}

double ini_read_real(const std::string& section, const std::string& key, double def) {
    if (!check_open("ini_read_real")) return def;
    const std::string* v = find_value(section, key);
    double r;
    return v && parse_real(*v, r) ? r : def;
}

bool ini_key_exists(const std::string& section, const std::string& key) {
    return check_open("ini_key_exists") && find_value(section, key) != nullptr;
}

std::string ini_read_string(const std::string& section, const std::string& key,
                            const std::string& def) {
    if (!check_open("ini_read_string")) return def;
    const std::string* v = find_value(section, key);
    return v ? *v : def;
}

void ini_write_string(const std::string& section, const std::string& key, const Value& value) {
    if (!check_open("ini_write_string")) return;
    set_value(one_line(section), one_line(key), one_line(value.text()));
    ini().changed = true;
}

void ini_write_real(const std::string& section, const std::string& key, double value) {
    if (!check_open("ini_write_real")) return;
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    set_value(one_line(section), one_line(key), ec == std::errc() ? std::string(buf, end) : "0");
    ini().changed = true;
}

bool ini_close() {
    IniFile& f = ini();
    if (!f.open) return true;
    bool ok = true;
    if (f.changed && f.unreadable) {
        ok = false;
    } else if (f.changed && f.damaged && !keep_damaged(f.path, f.text)) {
        ok = false;
    } else if (f.changed) {
        std::string text;
        for (const auto& s : f.sections) {
            text += "[" + s.name + "]\r\n";
            for (const auto& [k, v] : s.keys)
                text += k + "=\"" + v + "\"\r\n";
        }
        ok = write_whole_file(f.path, text);
    }
    f = IniFile{};
    return ok;
}

} // namespace kv
