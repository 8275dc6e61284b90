#include "save/map_file.h"

#include "engine/core/ds_map.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/readers/file_writer.h"
#include "engine/readers/files.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kv {

namespace {

// The most of a damaged file that is kept aside: its bytes are held in memory to be judged and
// kept. No file the game writes comes near; a larger one is not written over.
constexpr size_t kKeptFileLimit = 64u << 20;

// Reads the first line of `text`, the start of a file of which more follows where `cut`, into the
// empty `map`, as read_map_file does.
std::string read_map_text(std::string_view text, bool cut, int map, MapFileExtras* extras) {
    // The first line end of either kind: each looked for on its own, as a search for one
    // character runs fast over a long line.
    const size_t end = std::min(text.find('\r'), text.find('\n'));
    const std::string line(text.substr(0, end));
    std::vector<Value> doubled;
    std::string fault = ds_map_read_entries(map, line, &doubled);
    if (cut && end == std::string::npos)
        fault = "its first line runs past the " + std::to_string(kPlayerFileLimit) +
                " bytes read of it" + (fault.empty() ? "" : ", where " + fault);
    if (!doubled.empty()) {
        // The map takes no copy of a doubled key: it is emptied and filled again from a copy of
        // the entries, without them.
        const OwnedMap all;
        ds_map_read_entries(all, line);
        ds_map_read_entries(map, "");
        for (const Value& key : ds_map_keys(all))
            if (std::find(doubled.begin(), doubled.end(), key) == doubled.end())
                ds_map_add(map, key, ds_map_find_value(all, key));
    }
    if (extras) {
        for (const Value& key : doubled)
            extras->doubled.push_back(string(key));
        // The game writes no line end; one left by an editor closing the line is harmless.
        const std::string_view after = end == std::string::npos ? "" : text.substr(end);
        extras->text_after_line =
            cut || (!after.empty() && after != "\n" && after != "\r\n" && after != "\r");
    }
    return fault;
}

// Keeps `bytes`, the file at `path` as it was read and judged damaged as `fault` says, aside with
// one log line; false when no copy could be kept.
bool keep_aside(const std::string& path, std::string_view bytes, const std::string& fault) {
    std::string error;
    const std::string kept = keep_copy(path, bytes, ".damaged", error);
    if (kept.empty()) {
        show_debug_message("File " + path + " is damaged (" + fault +
                           ") and cannot be kept aside (" + error + "); it is not written over");
        return false;
    }
    show_debug_message("File " + path + " is damaged (" + fault + "); it is kept as " + kept +
                       " before it is written over");
    return true;
}

} // namespace

std::string read_map_file(const std::string& file, int map, MapFileExtras* extras) {
    // Only the start of the file is read, whatever its length: the game's line is far shorter,
    // and what follows it is damage, which the file's copy keeps whole.
    const std::string full = resolve_path(file);
    wait_for_file_write(full);
    std::string text;
    bool cut = false;
    if (const std::string why = read_file_start(full, kPlayerFileLimit, text, cut); !why.empty()) {
        show_debug_message(why);
        return "it cannot be read";
    }
    return read_map_text(text, cut, map, extras);
}

std::optional<LoadedMapFile> load_map_file(const std::string& file) {
    if (!file_exists(file)) {
        show_debug_message("File " + file + " couldn't be located and loaded.");
        return std::nullopt;
    }
    LoadedMapFile loaded{OwnedMap(), {}, {}};
    loaded.fault = read_map_file(file, loaded.map, &loaded.extras);
    return loaded;
}

void salvage_map_entries(const std::string& file, const std::vector<std::string>& keys, int map) {
    std::string text;
    bool cut = false; // entries past the bytes read are not looked for
    if (!read_file_start(resolve_path(file), kPlayerFileLimit, text, cut).empty()) return;
    // The game writes capital digits; a file edited by hand may hold small ones.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The text of a map of one entry is its header and count, the key, then the value; a key's
    // entry in the file is found by the key's part, and read back as such a map of one entry.
    constexpr size_t kHeader = 16;    // digits of the header and the entry count
    constexpr size_t kRealValue = 24; // digits of a real value: its kind and 8 bytes
    for (const std::string& key : keys) {
        if (ds_map_exists(map, key)) continue;
        const OwnedMap one;
        ds_map_add(one, key, 0.0);
        const std::string whole = ds_map_write(one);
        const std::string head = whole.substr(0, kHeader);
        const std::string key_text = whole.substr(kHeader, whole.size() - kHeader - kRealValue);
        for (size_t at = text.find(key_text); at != std::string::npos;
             at = text.find(key_text, at + 1)) {
            // What follows the entry is not this entry's business: only the entry must read.
            ds_map_read_entries(one, head + text.substr(at));
            const Value v = ds_map_find_value(one, key);
            if (!v.is_undefined()) {
                ds_map_add(map, key, v);
                break;
            }
        }
    }
}

std::string named_keys(const std::vector<std::string>& keys) {
    // A file of many foreign entries is named by its first few.
    constexpr size_t kNamed = 5;
    std::string out;
    for (size_t i = 0; i < keys.size() && i < kNamed; ++i)
        out += (i ? ", " : "") + keys[i];
    if (keys.size() > kNamed) out += " and " + std::to_string(keys.size() - kNamed) + " more";
    return out;
}

std::string entries_not_carried(int map, int known, const MapFileExtras& extras, MapCheck check) {
    std::vector<std::string> unknown, wrong_kind, lacking;
    for (const Value& key : ds_map_keys(map)) {
        const Value ours = ds_map_find_value(known, key);
        if (ours.is_undefined())
            unknown.push_back(string(key));
        else if (ours.is_string() != ds_map_find_value(map, key).is_string())
            wrong_kind.push_back(string(key));
    }
    const std::vector<std::string>& doubled = extras.doubled;
    for (const Value& key : ds_map_keys(known))
        if (!ds_map_exists(map, key) &&
            std::find(doubled.begin(), doubled.end(), string(key)) == doubled.end())
            lacking.push_back(string(key));
    std::string out;
    if (!unknown.empty()) out = "keys the game does not know: " + named_keys(unknown);
    auto add = [&out](const std::string& phrase) {
        if (!phrase.empty()) out += (out.empty() ? "" : "; ") + phrase;
    };
    if (!wrong_kind.empty()) add("values of the wrong kind under " + named_keys(wrong_kind));
    if (!doubled.empty())
        add("keys given more than once, of which no copy is read: " + named_keys(doubled) +
            (lacking.empty() ? "" : ", while it lacks " + named_keys(lacking)));
    if (extras.text_after_line) add("text after its first line");
    if (check) add(check(map));
    return out;
}

bool keep_damaged_map_file(const std::string& file, int known, MapCheck check) {
    if (!file_exists(file)) return true;
    // The file is read once, whole: the bytes judged are the bytes kept, whatever another game
    // sharing the folder writes there meanwhile.
    const std::string path = resolve_path(file);
    wait_for_file_write(path);
    std::string bytes;
    bool over = false;
    if (const std::string why = read_file_start(path, kKeptFileLimit, bytes, over); !why.empty()) {
        show_debug_message(why + "; it is not written over");
        return false;
    }
    if (over) {
        show_debug_message("File " + path + " is damaged (it is larger than " +
                           std::to_string(kKeptFileLimit) +
                           " bytes) and cannot be kept aside; it is not written over");
        return false;
    }
    const OwnedMap map;
    MapFileExtras extras;
    const std::string_view start = std::string_view(bytes).substr(0, kPlayerFileLimit);
    std::string fault = read_map_text(start, bytes.size() > kPlayerFileLimit, map, &extras);
    if (fault.empty()) {
        const std::string foreign = entries_not_carried(map, known, extras, check);
        if (!foreign.empty()) fault = "it holds " + foreign;
    }
    return fault.empty() || keep_aside(path, bytes, fault);
}

void write_map_file(const std::string& file, int map, MapCheck check) {
    // A file whose last write is still pending holds that write's whole map once it lands (or,
    // when it fails, what was checked before it): there is nothing to keep aside, and no need to
    // wait for it.
    const std::string path = resolve_path(file);
    if (!file_write_pending(path) && !keep_damaged_map_file(file, map, check)) return;
    write_file_behind(path, ds_map_write(map));
}

} // namespace kv
