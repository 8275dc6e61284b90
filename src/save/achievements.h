// The achievements: 38 states shared by all save slots (0 hidden, 1 shown, 2 earned), kept in
// achievements.txt, one line holding a key/value map with the state of every achievement under
// "achi0" to "achi37".
#pragma once

#include <string>

namespace kv {

inline const char* const kAchievementsFile = "achievements.txt";

// Replaces every global `achievement` state by the one stored in `file` (in the working
// directory). A missing file changes nothing and writes the debug line "File <file> couldn't
// be located and loaded."; a damaged file, or one with text after its first line, gives every
// entry that still reads, before the damage or after it (salvage_map_entries); a key that is
// missing, damaged, given twice or not 0, 1 or 2 keeps its state; one log line says which, and
// names the entries the game does not know, the keys given twice with those the file lacks, the
// text after the first line and the states other than 0, 1 or 2 (such a file is kept aside before
// it is next written, as a damaged one is).
void load_achis(const std::string& file);

// Writes the 38 states into `file`, replacing it once the new file is complete; a damaged file
// there, or one holding entries the game does not know, a key twice, text after its first line
// or a state other than 0, 1 or 2, is first copied aside (keep_damaged_map_file).
void save_achis(const std::string& file);

// Reveals achievement n: hidden becomes shown. Writes nothing.
void open_achievement(double n);

// Earns achievement n: when not yet earned, marks it, shows a notice (oAchiGot, stacked below
// the notices alive) and writes achievements.txt. Then, in every call, earns the last one when
// all the others are earned.
void unlock_achievement(double n);

} // namespace kv
