// The one-line map files of the save folder (the slots and achievements.txt): the key/value map
// text on a single line, without a line end.
#pragma once

#include <string>

namespace kv {

enum class MapFile {
    read,
    cannot_open,  // the engine's log line names the file
    not_a_map,    // the engine's log line says what is wrong, not which file
};

// Reads the first line of `file` into `map`; unless it was read, the map is empty.
MapFile read_map_file(const std::string& file, int map);

// Writes the map's text into `file` as one line. The old file is replaced only by a complete new
// one; a failure is logged by the engine.
void write_map_file(const std::string& file, int map);

}  // namespace kv
