#include "save/achievements.h"

#include "core/globals.h"
#include "engine/core/ds_map.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/readers/files.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/achievements.h"
#include "ids/sounds.h"
#include "save/achi_got.h"
#include "save/map_file.h"

#include <algorithm>

namespace kv {

namespace {

constexpr double kShown = 1;
constexpr double kEarned = 2;
constexpr int kJinglePriority = 1;
// The last achievement is earned by earning all the others, the ones numbered before it.
static_assert(achis::UltimateCompletionist == kAchievementCount - 1);

std::string achi_key(int i) {
    return "achi" + std::to_string(i);
}

// The achievement numbered n, or -1 (with a log line) when n is not a whole number from 0 to 37:
// the numbers come from room settings too.
int achievement_number(double n, const char* script) {
    if (n >= 0 && n < kAchievementCount && n == std::floor(n)) return static_cast<int>(n);
    show_debug_message(std::string(script) + ": no achievement " + real_text(n));
    return -1;
}

bool is_state(const Value& v) {
    return v.is_real() && (v.real() == 0 || v.real() == kShown || v.real() == kEarned);
}

// The entries of the game's keys that hold a number other than 0, 1 or 2 (a state damaged in
// place): the game keeps its default for them, and a write would lose what they held.
std::string odd_states(int map) {
    std::string keys;
    for (int i = 0; i < kAchievementCount; ++i) {
        const Value v = ds_map_find_value(map, achi_key(i));
        if (v.is_real() && !is_state(v)) keys += (keys.empty() ? "" : ", ") + achi_key(i);
    }
    return keys.empty() ? "" : "states other than 0, 1 or 2 under " + keys;
}

// What a load logs of a file that reads whole: the keys whose states were kept, and the entries
// for which the file is kept aside before it is next written.
std::string said(const std::string& kept, const std::string& foreign) {
    std::string out;
    if (!kept.empty()) out = " has no state 0, 1 or 2 for " + kept + ", which keep their defaults";
    if (!foreign.empty())
        out += (out.empty() ? " holds " : "; it holds ") + foreign +
               "; it is kept aside as damaged before it is next written";
    return out;
}

// A map of the 38 states as the globals hold them: what save_achis writes.
OwnedMap achi_map() {
    OwnedMap map;
    for (int i = 0; i < kAchievementCount; ++i)
        ds_map_add(map, achi_key(i), global.achievement[i]);
    return map;
}

} // namespace

void load_achis(const std::string& file) {
    // Entry by entry: of a damaged file, every state that can still be read is taken, before
    // the damage and after it, and after the first line; the file itself is kept aside before
    // the next earned achievement rewrites it, and the new file carries what was read. So is a
    // file holding an entry the game does not know, a key twice or a state other than 0, 1 or 2
    // (a key or a state damaged in place): what that entry held is not lost. A key given twice
    // keeps its state, whichever copy stands first.
    const std::optional<LoadedMapFile> loaded = load_map_file(file);
    if (!loaded) return;
    const int map = loaded->map;
    const MapFileExtras& extras = loaded->extras;
    const std::string& fault = loaded->fault;
    const std::vector<std::string>& doubled = extras.doubled;
    if (!fault.empty() || extras.text_after_line) {
        std::vector<std::string> keys;
        for (int i = 0; i < kAchievementCount; ++i)
            if (std::find(doubled.begin(), doubled.end(), achi_key(i)) == doubled.end())
                keys.push_back(achi_key(i));
        salvage_map_entries(file, keys, map);
    }
    std::string foreign;
    if (fault.empty()) {
        const OwnedMap ours = achi_map();
        foreign = entries_not_carried(map, ours, extras, odd_states);
    }
    std::string kept;
    int taken = 0;
    for (int i = 0; i < kAchievementCount; ++i) {
        const Value v = ds_map_find_value(map, achi_key(i));
        if (is_state(v)) {
            global.achievement[i] = v.real();
            ++taken;
        } else {
            kept += (kept.empty() ? "" : ", ") + achi_key(i);
        }
    }
    if (!fault.empty())
        show_debug_message("File " + file + " is damaged (" + fault + "); " +
                           std::to_string(taken) + " states were read" +
                           (kept.empty() ? "" : ", " + kept + " keep their defaults"));
    else if (!kept.empty() || !foreign.empty())
        show_debug_message("File " + file + said(kept, foreign));
}

void save_achis(const std::string& file) {
    const OwnedMap map = achi_map();
    write_map_file(file, map, odd_states);
}

void open_achievement(double n) {
    const int i = achievement_number(n, "open_achievement");
    if (i >= 0 && real_eq(global.achievement[i], 0)) global.achievement[i] = kShown;
}

void unlock_achievement(double n) {
    const int i = achievement_number(n, "unlock_achievement");
    if (i < 0) return;
    if (real_lt(global.achievement[i], kEarned)) {
        global.achievement[i] = kEarned;
        if (oAchiGot* notice = show_notice("ACHIEVEMENT UNLOCKED!", "")) {
            notice->whichAchi = i;
            if (!audio_is_playing(mus_achievement))
                audio_play_sound(mus_achievement, kJinglePriority, false);
        }
        save_achis(kAchievementsFile);
    }
    if (real_lt(global.achievement[achis::UltimateCompletionist], kEarned)) {
        int earned = 0;
        for (int a = 0; a < achis::UltimateCompletionist; ++a)
            if (real_eq(global.achievement[a], kEarned)) ++earned;
        if (earned >= achis::UltimateCompletionist)
            unlock_achievement(achis::UltimateCompletionist);
    }
}

} // namespace kv
