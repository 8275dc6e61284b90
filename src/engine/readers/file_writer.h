// The player's files written beside the step. The step hands a file's new contents over and
// goes on; one background thread writes them through write_file_safely (the temporary file, its
// fsync, the rename, the folder's fsync), which can take from milliseconds to a second on a slow
// disk. Contents handed over for a path whose write has not started replace the older ones: the
// latest contents win. A failure is logged as a direct write's is ("Cannot write PATH: why").
// Whoever reads, deletes or writes the same path again waits for its write first, and the
// process waits for every write at exit: nothing handed over is lost, and the file is never
// seen half-written. Nothing of the game's state depends on when a write lands.
#pragma once

#include <string>

namespace kv {

// Hands `content` over for the file at `path` (a full path, taken as given).
void write_file_behind(const std::string& path, const std::string& content);
// True while contents handed over for `path` are not yet written.
bool file_write_pending(const std::string& path);
// Waits until the write handed over for `path`, if any, is done.
void wait_for_file_write(const std::string& path);
// Waits until every write handed over is done.
void wait_for_file_writes();

} // namespace kv
