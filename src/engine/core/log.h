// The debug output: one line per message on stderr, with the latest lines kept in memory so that
// tests (and a debug overlay) can look at what was reported.
#pragma once

#include <string>
#include <vector>

namespace kv {

// Writes one line to stderr and remembers it.
void show_debug_message(const std::string& message);

// The remembered lines, oldest first (at most the last few hundred).
std::vector<std::string> debug_log_lines();
void debug_log_clear();

} // namespace kv
