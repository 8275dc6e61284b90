// The achievements file, achievements.txt: one line holding a key/value map with the state of
// every achievement under "achi0" to "achi37" (0 hidden, 1 shown, 2 earned), shared by all
// save slots.
#pragma once

#include <string>

namespace kv {

inline const char* const kAchievementsFile = "achievements.txt";

// Replaces every global `achievement` state by the one stored in `file` (in the working
// directory). A missing file changes nothing and writes the debug line "File <file> couldn't
// be located and loaded."; a damaged file, or a key missing from it, keeps the states it
// cannot read, with a log line.
void load_achis(const std::string& file);

}  // namespace kv
