/*
 * Parses sound rows into SoundInfo entries and keeps them in one process-wide map keyed by sound
 * number. The column list refuses numbers out of range first, then parse_row judges name, kind and
 * length, and only a row without a fault reaches the map through sound_add. Lookups see whatever
 * has been added so far.
 */
#include "engine/readers/sound_table.h"

#include <set>
#include <unordered_map>
#include <vector>

#include "engine/readers/table_file.h"
#include "engine/readers/text_fields.h"

namespace kv {

namespace {

constexpr double kMaxLength = 3600; // seconds
constexpr int kMaxGroup = 15;

// parse_row reads the cells by position, so its indexes must follow this order. The highest number
// let through is 99999, one below the first instance id.
const std::vector<TableColumn> kColumns = {whole_column("number", 0, kFirstSoundInstance - 1),
                                           "name",
                                           "kind",
                                           real_column("length", 0, kMaxLength),
                                           whole_column("group", 0, kMaxGroup),
                                           flag_column("invented")};
const std::set<std::string> kKinds = {"effect", "music", "jingle", "voice", "note"};

std::unordered_map<int, SoundInfo>& table() {
    static std::unordered_map<int, SoundInfo> sounds;
    return sounds;
}

// The row's fault, or "" when it is good.
std::string parse_row(const TableRow& row, SoundInfo& s) {
    const auto& c = row.cells;
    s.number = row.whole(0);
    s.name = c[1];
    s.kind = c[2];
    s.length = row.real(3);
    s.group = row.whole(4);
    if (!is_code_name(s.name))
        return "sound " + c[0] + "'s name \"" + s.name +
               "\" is not a name (a letter or _, then letters, digits and _)";
    if (!kKinds.count(s.kind)) return "sound " + c[0] + " has the unknown kind \"" + s.kind + "\"";
    // The column's range includes 0, so a length of exactly 0 is refused here.
    if (s.length <= 0) return "sound " + c[0] + " lasts no time";
    return "";
}

} // namespace

const SoundInfo* sound_find(int number) {
    auto& t = table();
    auto it = t.find(number);
    // The pointer stays good while other sounds are added, since unordered_map does not move its
    // elements; sound_clear_all ends it.
    return it == t.end() ? nullptr : &it->second;
}

void sound_add(const SoundInfo& info) {
    table()[info.number] = info;
}
void sound_clear_all() {
    table().clear();
}

bool load_sound_table(const std::string& path, std::string& error) {
    return load_numbered_table<SoundInfo>(path, kColumns, "sound", parse_row, sound_add, error);
}

} // namespace kv
