// The one-line map files of the save folder (the slots and achievements.txt): the key/value map
// text on a single line, without a line end.
#pragma once

#include <string>

namespace kv {

// Reads the first line of `file` into `map`. False when the file cannot be opened or the line is
// not a map; the engine has then logged why, and the map is empty.
bool read_map_file(const std::string& file, int map);

// Writes the map's text into `file` as one line. The old file is replaced only by a complete new
// one; a failure is logged by the engine.
void write_map_file(const std::string& file, int map);

}  // namespace kv
