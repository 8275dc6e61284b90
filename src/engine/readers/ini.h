// Ini files: one open at a time, read and changed in memory, written back on close.
// Text form: a "[section]" line opens a section, each following key="value" line holds one key;
// lines end in CR LF, and CR, LF and CR LF all read as line ends. Sections and keys keep the
// order in which they were first seen. A missing file reads as empty; so does a file that cannot
// be read, with a log line. A damaged file gives whatever lines can be read (the keys under a
// damaged [section] line are skipped with it, their section unknown), and one log line naming
// the file and the first damaged line, once for the file however often it is opened; the first
// write over it moves it aside to PATH.damaged first (PATH.damaged.2, ... when that is taken),
// so that the lines it skipped are kept.
#pragma once

#include "engine/core/value.h"

#include <string>

namespace kv {

// Opens `path` (relative to the working directory); an ini still open is closed first.
void ini_open(const std::string& path);
// Whether the open file holds the key.
bool ini_key_exists(const std::string& section, const std::string& key);
// The stored number, or `def` when the key is missing or its value is not a number.
double ini_read_real(const std::string& section, const std::string& key, double def);
std::string ini_read_string(const std::string& section, const std::string& key,
                            const std::string& def);
// Stores the value's text: a string as it is, a real whole without decimals, else two decimals.
void ini_write_string(const std::string& section, const std::string& key, const Value& value);
// Stores a real with every digit it needs to read back as the same number.
void ini_write_real(const std::string& section, const std::string& key, double value);
// Writes the file (through a temporary file) when anything was written, and closes it; a damaged
// file is first copied aside (keep_copy, PATH.damaged), and not written over when it cannot be.
// Returns false when the write failed or did not happen.
bool ini_close();

} // namespace kv
