// The save-slot files: "kavtalv1.txt" to "kavtalv3.txt" in the working directory, one line each.
#pragma once

#include <string>

namespace kv {

// Writes the slot's progress into `file` (in the working directory) as one line, replacing
// what it held.
void save_game(const std::string& file);

}  // namespace kv
