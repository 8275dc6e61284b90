#include "engine/readers/sound_table.h"

#include <set>
#include <unordered_map>
#include <vector>

#include "engine/readers/table_file.h"

namespace kv {

namespace {

const std::vector<std::string> kColumns = {"number", "name", "kind", "length", "group", "invented"};
const std::set<std::string> kKinds = {"effect", "music", "jingle", "voice", "note"};

std::unordered_map<int, SoundInfo>& table() {
    static std::unordered_map<int, SoundInfo> sounds;
    return sounds;
}

// The row's fault, or "" when it is good.
std::string parse_row(const std::vector<std::string>& c, SoundInfo& s) {
    int invented = 0;
    if (!parse_table_int(c[0], s.number) || s.number < 0 || s.number >= kFirstSoundInstance)
        return "sound number \"" + c[0] + "\" is not a whole number from 0 to " +
               std::to_string(kFirstSoundInstance - 1);
    s.name = c[1];
    s.kind = c[2];
    if (s.name.empty()) return "sound " + c[0] + " has no name";
    if (!kKinds.count(s.kind)) return "sound " + c[0] + " has the unknown kind \"" + s.kind + "\"";
    if (!parse_table_double(c[3], s.length) || s.length <= 0)
        return "sound " + c[0] + " has the length \"" + c[3] +
               "\", not a number of seconds above 0";
    if (!parse_table_int(c[4], s.group) || s.group < 0)
        return "sound " + c[0] + " has the audio group \"" + c[4] +
               "\", not a whole number of 0 or more";
    if (!parse_table_int(c[5], invented) || (invented != 0 && invented != 1))
        return "invented \"" + c[5] + "\" is neither 0 nor 1";
    return "";
}

} // namespace

const SoundInfo* sound_find(int number) {
    auto& t = table();
    auto it = t.find(number);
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
