// Files in the game's working directory: existence, deletion and line-based text files.
// Every relative path is taken relative to the working directory; absolute paths stand as given.
// Writing never touches the old file until the new one is complete: the text goes to a temporary
// file beside it, which replaces the old file when it is closed.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace kv {

// The largest file each kind of reader takes. No real file of its kind comes near its cap; a
// larger one is damaged or not a file of that kind at all, and is refused unread.
constexpr size_t kDataFileLimit = 4u << 20;     // data tables, glyph and animation files
constexpr size_t kRoomFileLimit = 8u << 20;     // room files
constexpr size_t kInputScriptLimit = 64u << 20; // input scripts
constexpr size_t kPlayerFileLimit = 1u << 20;   // the player's text and ini files

// A write that an interruption cannot damage: the content goes to a new temporary file in the
// target's folder, which replaces the target only when commit() succeeds. The temporary file is
// created exclusively under a name no other writer uses, NAME.PID-N.tmp (so two games sharing a
// folder never write into one file), and never through a symlink; the folder is synced after the
// rename. The target must be missing or a regular file: a symlink, folder or device is never
// replaced. Opening also removes the temporary files of writes that were killed midway from the
// folder: those whose writing process is gone. Paths are taken as given.
class SafeWrite {
  public:
    explicit SafeWrite(std::string path) : path_(std::move(path)) {}
    ~SafeWrite(); // an uncommitted temporary file is closed and removed
    SafeWrite(const SafeWrite&) = delete;
    SafeWrite& operator=(const SafeWrite&) = delete;

    // Creates the temporary file; false with `error` saying why.
    bool open(std::string& error);
    std::FILE* file() const { return file_; }
    // Flushes the temporary file to the disk and renames it over the target. On failure the
    // target stays as it was, the temporary file is removed, and `error` says why.
    bool commit(std::string& error);

  private:
    void abandon();

    std::string path_, temp_;
    std::FILE* file_ = nullptr;
};

// The whole of `content` through a SafeWrite.
bool write_file_safely(const std::string& path, const std::string& content, std::string& error);
// True when a write may put a file at `path`: nothing is there, or a regular file (a symlink
// is not followed).
bool replaceable_by_write(const std::string& path);

// Keeps `bytes`, what was read of the file at `path` and judged damaged, in a new file `path` +
// `suffix`, or `path` + `suffix` + ".2", ".3", ... when that name holds something else, flushed to
// the disk. The copy is written from `bytes`, not from the file, which another game sharing the
// folder may have replaced since it was read; the file itself stays where it is, so that a write
// replacing it leaves no moment without it, and nothing at a copy's name is ever replaced. The
// copy is written and flushed under a temporary name, then linked to its name, so that what
// stands under that name is whole. A name holding the same bytes already is the copy (one kept
// before a write that did not land): none is made again; one holding other bytes is passed over.
// Returns the copy's path, or "" with `error` saying why none could be kept. Paths are taken as
// given.
std::string keep_copy(const std::string& path, std::string_view bytes, const std::string& suffix,
                      std::string& error);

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

// Makes a new empty folder, `prefix` followed by six random characters, in the system's
// temporary folder ($TMPDIR when set, else /tmp). Returns its path, or "" with `error` saying
// why. The caller removes it (remove_folder).
std::string make_temporary_folder(const std::string& prefix, std::string& error);

// Removes the folder and everything in it, as far as it can, once the player's files handed to
// the background writer have landed: a write into a folder removed under it would fail, or
// leave the folder half removed.
void remove_folder(const std::string& path);

bool file_exists(const std::string& path); // a regular file
bool file_delete(const std::string& path); // false when nothing was deleted

// Reads the whole of `path` into `out`, as every reader of the game and the runtime does: only a
// regular file (not a directory, a device or a pipe) of at most `limit` bytes. Returns "" when
// it was read, else what is wrong ("path: is not a regular file", "path: is larger than ...",
// "path: cannot be read: ..."); `out` is then empty. `path` is taken as it stands.
std::string read_file_capped(const std::string& path, size_t limit, std::string& out);
// Reads the first `limit` bytes of `path` into `out` (the whole file when it is no longer), for a
// reader that needs only the start of a file of any length; `cut` tells whether more follow.
// Only a regular file; "" when it was read, else what is wrong, as read_file_capped gives it.
std::string read_file_start(const std::string& path, size_t limit, std::string& out, bool& cut);

// Whole-file helpers for the other file services. Reading fills `out` and returns false when the
// file cannot be read (a missing file, anything but a regular file, or more than
// kPlayerFileLimit bytes), with read_file_capped's reason as one log line; writing goes through
// a SafeWrite and logs on failure.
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

// Opens `path` for writing (through a SafeWrite); the file is replaced when the handle is closed.
int file_text_open_write(const std::string& path);
void file_text_write_string(int handle, const std::string& text);
void file_text_writeln(int handle); // a CR LF line end, as the engine's text files have
void file_text_close(int handle);

} // namespace kv
