// The one-line map files of the save folder (the slots and achievements.txt): the key/value map
// text on a single line, without a line end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ds_map.h"

namespace kv {

// What a map file holds besides the entries its map takes, which a write over it would lose.
struct MapFileExtras {
    // The keys the file gives more than once. One copy may be another key damaged into its name,
    // and which one cannot be told from the file, so the map takes no copy of them.
    std::vector<std::string> doubled;
    // Text after the first line beyond a single line end closing it, which the map does not take.
    bool text_after_line = false;
};

// Reads the first line of `file` into the empty `map`, entry by entry, from the file's first
// kPlayerFileLimit bytes, whatever its length: text past them counts as text after the line, and
// a line that runs past them is damaged. Returns "" when it is a
// whole map text; otherwise what is wrong with the file, and the map keeps the entries that decoded
// before the fault (none when the file cannot be read, which the engine's log line explains).
// `extras`, when given, receives what else the file holds.
std::string read_map_file(const std::string& file, int map, MapFileExtras* extras = nullptr);

// A map file as a load reads it: its entries in `map`, which is destroyed with it, what else it
// holds, and what is wrong with it ("" when nothing).
struct LoadedMapFile {
    OwnedMap map;
    MapFileExtras extras;
    std::string fault;
};

// The start of a load of `file` (the slots and achievements.txt): with no file there, nothing, and
// the debug line "File <file> couldn't be located and loaded."; else the file read into a new map
// by read_map_file.
std::optional<LoadedMapFile> load_map_file(const std::string& file);

// Of a file that does not read as a whole map: adds to `map` each of `keys` that it lacks and
// whose entry still reads where it stands in the file, before the damage or after it (the key's
// text in the file's hexadecimal form, followed by a whole value), the first such entry of a key
// found.
void salvage_map_entries(const std::string& file, const std::vector<std::string>& keys, int map);

// The keys as a log line names them: the first few of a long list, and how many more there are.
std::string named_keys(const std::vector<std::string>& keys);

// What a file's own check finds in its entries that the game would not carry over beyond what
// entries_not_carried names (values a key may not hold), as a phrase that follows "holds "; "" when
// there is nothing.
using MapCheck = std::string (*)(int map);

// What of `map` (a file's entries, besides which the file holds `extras`) the writer of `known`
// (the map that will replace the file) would not carry over: its keys that `known` lacks, those
// whose value is of another kind (a text for a number, or the reverse), the keys given more than
// once with the keys of `known` the file lacks (one of which may have been damaged into a doubled
// key's name), the text after the first line, and what `check` finds, as one phrase for a log
// line; "" when there are none.
std::string entries_not_carried(int map, int known, const MapFileExtras& extras,
                                MapCheck check = nullptr);

// Before `known` is written over `file`: when a file is there that does not read as a whole map,
// or that holds entries the write would not carry over (entries_not_carried, with `check`), a copy
// of it is kept as `file` + ".damaged" (".damaged.2", ... when that holds another; keep_copy),
// with one log line naming both paths; the file itself stays until the write replaces it. The file
// is read once, whole, and the copy holds the bytes read and judged, whatever stands at the path
// by then. False when no copy could be kept (nor of a file that cannot be read, or of more than
// 64 MiB, which is not held in memory): it must not be written over.
bool keep_damaged_map_file(const std::string& file, int known, MapCheck check = nullptr);

// Writes the map's text into `file` as one line, after keeping a damaged file there aside
// (keep_damaged_map_file with `check`; and not at all when that fails). The write itself is
// handed to the background file writer, so that the step does not wait on the disk: the old file
// is replaced only by a complete new one, a failure is logged, and the next read of the file
// waits for it.
void write_map_file(const std::string& file, int map, MapCheck check = nullptr);

} // namespace kv
