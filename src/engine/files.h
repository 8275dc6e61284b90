// Files in the game's working directory: existence, deletion and line-based text files.
// Every relative path is taken relative to the working directory; absolute paths stand as given.
// Writing never touches the old file until the new one is complete: the text goes to a temporary
// file beside it, which replaces the old file when it is closed.
#pragma once

#include <cstddef>
#include <string>

namespace kv {

// The largest file each kind of reader takes. No real file of its kind comes near its cap; a
// larger one is damaged or not a file of that kind at all, and is refused unread.
constexpr size_t kDataFileLimit = 4u << 20;      // data tables, glyph and animation files
constexpr size_t kRoomFileLimit = 8u << 20;      // room files
constexpr size_t kInputScriptLimit = 64u << 20;  // input scripts
constexpr size_t kPlayerFileLimit = 1u << 20;    // the player's text and ini files

// Makes `path` the working directory, creating it when missing. Returns false (and logs) when
// the folder cannot be created; the directory is still set, so later writes fail with a message.
bool set_working_directory(const std::string& path);
// The working directory as an absolute path with a trailing slash; the current directory until
// set_working_directory is called.
const std::string& working_directory();
// The player's data folder, $XDG_DATA_HOME/kavlin or ~/.local/share/kavlin (not created here).
std::string default_working_directory();
// `path` resolved against the working directory.
std::string resolve_path(const std::string& path);

bool file_exists(const std::string& path); // a regular file
bool file_delete(const std::string& path); // false when nothing was deleted

// Reads the whole of `path` into `out`, as every reader of the game and the runtime does: only a
// regular file (not a directory, a device or a pipe) of at most `limit` bytes. Returns "" when
// it was read, else what is wrong ("path: is not a regular file", "path: is larger than ...",
// "path: cannot be read: ..."); `out` is then empty. `path` is taken as it stands.
std::string read_file_capped(const std::string& path, size_t limit, std::string& out);

// Whole-file helpers for the other file services. Reading fills `out` and returns false when the
// file cannot be read (a missing file, anything but a regular file, or more than
// kPlayerFileLimit bytes); writing goes through a temporary file and a rename, and logs on failure.
bool read_whole_file(const std::string& path, std::string& out);
bool write_whole_file(const std::string& path, const std::string& content);

// Text files by handle; -1 when the file cannot be opened. Calls with a handle that is not open
// do nothing and give "" or end of file.
int file_text_open_read(const std::string& path);
// The rest of the current line, without its line end; the position stays at the line end.
std::string file_text_read_string(int handle);
// Moves past the next line end; returns what was skipped of the current line.
std::string file_text_readln(int handle);
bool file_text_eof(int handle);

// Opens `path` for writing; the file is replaced when the handle is closed.
int file_text_open_write(const std::string& path);
void file_text_write_string(int handle, const std::string& text);
void file_text_writeln(int handle); // a CR LF line end, as the engine's text files have
void file_text_close(int handle);

} // namespace kv
