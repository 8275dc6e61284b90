/*
 * Reads and writes files whose relative paths are taken from one working directory held for the
 * whole process. Text files go through small integer handles that index a shared table of open
 * files. Opening for reading loads the whole content at once, so later reads only move a position
 * in memory. Writing goes to a temporary file beside the target, which replaces the target only
 * once everything has been flushed and closed without error. For handle writes that happens in
 * file_text_close, so until then the target keeps its old content.
 */
#include "engine/files.h"

#include "engine/log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace fs = std::filesystem;

namespace {

// Paths are later joined to a directory by plain concatenation, so the slash must be there. An
// empty string becomes "/".
std::string with_trailing_slash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// Filled on first use with the process's current directory, or "./" when that cannot be found;
// set_working_directory overwrites it afterwards.
std::string& working_dir_storage() {
    static std::string dir = [] {
        std::error_code ec;
        fs::path cwd = fs::current_path(ec);
        return with_trailing_slash(ec ? std::string(".") : cwd.string());
    }();
    return dir;
}

// The temporary file a write goes to before it replaces `path`. A fixed name, so that a
// temporary left by a crash is simply overwritten by the next write.
std::string temp_path_for(const std::string& path) {
    return path + ".tmp";
}

// Flushes `f` to the disk and closes it; false when any of it failed.
bool flush_and_close(std::FILE* f) {
    bool ok = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    // fclose is the left operand so that the stream is closed even when the flush failed; with the
    // order swapped, a failed flush would leak it.
    return std::fclose(f) == 0 && ok;
}

// Puts a completed temporary file in place of `path`, or removes it when it is not complete.
bool commit_temp(const std::string& temp, const std::string& path, bool complete) {
    // The temporary file sits in the same directory as the target, so the rename stays on one file
    // system and swaps the content in one step.
    if (complete && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    // Only a failed rename is reported here; callers have already logged an incomplete write.
    if (complete) show_debug_message("Cannot replace " + path + ": " + std::strerror(errno));
    std::remove(temp.c_str());
    return false;
}

// An open handle's state. The struct has no destructor that closes `out`, so a writing entry has
// to end through file_text_close.
struct TextFile {
    bool writing = false;
    std::string path;
    // Reading: the whole file and the position in it.
    std::string content;
    size_t pos = 0;
    // Writing: the temporary file and whether every write to it succeeded.
    std::FILE* out = nullptr;
    std::string temp;
    bool failed = false;
};

// A handle is an index into this vector. Closed files leave a null slot instead of being erased,
// because erasing would shift the handles after it.
std::vector<std::unique_ptr<TextFile>>& text_files() {
    static std::vector<std::unique_ptr<TextFile>> files;
    return files;
}

TextFile* find_text_file(int handle) {
    auto& files = text_files();
    if (handle < 0 || static_cast<size_t>(handle) >= files.size()) return nullptr;
    return files[static_cast<size_t>(handle)].get();
}

TextFile* find_or_log(int handle, const char* function, bool writing) {
    TextFile* f = find_text_file(handle);
    // The mode must match too: a reading entry has a null `out`, and a writing entry has no
    // content to read.
    if (!f || f->writing != writing) {
        show_debug_message(std::string(function) + ": no file open for " +
                           (writing ? "writing" : "reading") + " with handle " +
                           std::to_string(handle));
        return nullptr;
    }
    return f;
}

// Handles are reused lowest first, as the engine does.
int add_text_file(std::unique_ptr<TextFile> f) {
    auto& files = text_files();
    // With handles 0, 1 and 2 open, closing 1 makes the next open return 1 again; the vector grows
    // only when no slot is null.
    for (size_t i = 0; i < files.size(); ++i) {
        if (!files[i]) {
            files[i] = std::move(f);
            return static_cast<int>(i);
        }
    }
    files.push_back(std::move(f));
    return static_cast<int>(files.size() - 1);
}

bool is_line_end(char c) {
    return c == '\n' || c == '\r';
}

} // namespace

bool set_working_directory(const std::string& path) {
    std::error_code ec;
    fs::path dir = fs::absolute(path.empty() ? fs::path(".") : fs::path(path), ec);
    if (ec) dir = path;
    // Stored before the directory is created, so the new location is in force even when this
    // returns false. "/a/b/../c" is kept as "/a/c/".
    working_dir_storage() = with_trailing_slash(dir.lexically_normal().string());
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        show_debug_message("Cannot create the working directory " + dir.string() +
                           (ec ? ": " + ec.message() : std::string()));
        return false;
    }
    return true;
}

const std::string& working_directory() {
    return working_dir_storage();
}

// Only works out the path, without creating or selecting it. A variable that is set but empty
// counts as unset.
std::string default_working_directory() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && *data_home) return with_trailing_slash(data_home) + "kavlin";
    const char* home = std::getenv("HOME");
    return with_trailing_slash(home && *home ? home : ".") + ".local/share/kavlin";
}

std::string resolve_path(const std::string& path) {
    // Absolute paths pass through unchanged, so resolving one a second time does no harm.
    if (!path.empty() && path.front() == '/') return path;
    return working_directory() + path;
}

bool file_exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(resolve_path(path), ec);
}

bool file_delete(const std::string& path) {
    std::string full = resolve_path(path);
    std::error_code ec;
    // std::remove would also delete an empty directory, so anything but a regular file is turned
    // away first.
    if (!fs::is_regular_file(full, ec)) return false;
    return std::remove(full.c_str()) == 0;
}

// Returns an empty string on success and the error text otherwise. A file of exactly `limit` bytes
// is accepted. `path` is used as given, without resolve_path.
std::string read_file_capped(const std::string& path, size_t limit, std::string& out) {
    out.clear();
    // Opened without blocking, so that a named pipe cannot hold the reader up, and checked on
    // the open descriptor, so that what is checked is what is read.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return path + ": cannot be read: " + std::strerror(errno);
    struct stat st {};
    std::string error;
    if (fstat(fd, &st) != 0) {
        error = path + ": cannot be read: " + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = path + ": is not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > limit) {
        error = path + ": is larger than " + std::to_string(limit) +
                " bytes, more than any file of its kind";
    } else {
        out.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        // The file may change while it is read: never more than its size at the start.
        while (done < out.size()) {
            ssize_t n = read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = path + ": cannot be read: " + std::strerror(errno);
                break;
            }
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        // Cuts off what was never filled: if the size was 100 but the reads gave 60 bytes and then
        // 0, `out` ends up with 60.
        out.resize(done);
    }
    close(fd);
    // A read that fails midway leaves bytes behind; clearing them means an error never comes with
    // partial content.
    if (!error.empty()) out.clear();
    return error;
}

bool read_whole_file(const std::string& path, std::string& out) {
    return read_file_capped(resolve_path(path), kPlayerFileLimit, out).empty();
}

bool write_whole_file(const std::string& path, const std::string& content) {
    std::string full = resolve_path(path);
    std::string temp = temp_path_for(full);
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        show_debug_message("Cannot write " + full + ": " + std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    // flush_and_close comes first so that it runs even after a short write.
    ok = flush_and_close(f) && ok;
    if (!ok) show_debug_message("Cannot write " + full + ": the write did not complete");
    return commit_temp(temp, full, ok);
}

int file_text_open_read(const std::string& path) {
    auto f = std::make_unique<TextFile>();
    f->path = resolve_path(path);
    if (!read_whole_file(f->path, f->content)) {
        show_debug_message("Cannot open " + f->path + " for reading");
        return -1;
    }
    return add_text_file(std::move(f));
}

// Stops in front of the line end without consuming it, so a second call returns "" until
// file_text_readln moves on.
std::string file_text_read_string(int handle) {
    TextFile* f = find_or_log(handle, "file_text_read_string", false);
    if (!f) return "";
    size_t end = f->pos;
    while (end < f->content.size() && !is_line_end(f->content[end]))
        ++end;
    std::string line = f->content.substr(f->pos, end - f->pos);
    f->pos = end;
    return line;
}

// Returns what is left of the line and steps past its end. On "ab\r\ncd", file_text_read_string
// returns "ab" and leaves the position at 2; this then returns "" and moves it to 4, the start of
// "cd".
std::string file_text_readln(int handle) {
    TextFile* f = find_or_log(handle, "file_text_readln", false);
    if (!f) return "";
    const std::string& c = f->content;
    size_t start = f->pos;
    while (f->pos < c.size() && !is_line_end(c[f->pos]))
        ++f->pos;
    std::string rest = c.substr(start, f->pos - start);
    // A line ends with CR LF, LF or a lone CR.
    if (f->pos < c.size() && c[f->pos] == '\r') ++f->pos;
    if (f->pos < c.size() && c[f->pos] == '\n') ++f->pos;
    return rest;
}

bool file_text_eof(int handle) {
    TextFile* f = find_text_file(handle);
    // An unknown handle or one open for writing counts as at the end, so a loop that reads until
    // the end stops.
    return !f || f->writing || f->pos >= f->content.size();
}

int file_text_open_write(const std::string& path) {
    auto f = std::make_unique<TextFile>();
    f->writing = true;
    f->path = resolve_path(path);
    f->temp = temp_path_for(f->path);
    // Two writers of one path would share the same temporary file, so the second open is refused.
    for (const auto& other : text_files()) {
        if (other && other->writing && other->path == f->path) {
            show_debug_message("Cannot open " + f->path + " for writing: it is already open");
            return -1;
        }
    }
    f->out = std::fopen(f->temp.c_str(), "wb");
    if (!f->out) {
        show_debug_message("Cannot open " + f->path + " for writing: " + std::strerror(errno));
        return -1;
    }
    return add_text_file(std::move(f));
}

void file_text_write_string(int handle, const std::string& text) {
    TextFile* f = find_or_log(handle, "file_text_write_string", true);
    if (!f) return;
    // The failure is remembered, not reported here; file_text_close then discards the temporary
    // file, even if later writes succeed.
    if (std::fwrite(text.data(), 1, text.size(), f->out) != text.size()) f->failed = true;
}

void file_text_writeln(int handle) {
    file_text_write_string(handle, "\r\n");
}

void file_text_close(int handle) {
    TextFile* f = find_text_file(handle);
    if (!f) {
        show_debug_message("file_text_close: no file open with handle " + std::to_string(handle));
        return;
    }
    if (f->writing) {
        // The stream is closed before the replacement, and whatever `failed` says, since
        // flush_and_close is evaluated first.
        bool ok = flush_and_close(f->out) && !f->failed;
        if (!ok) show_debug_message("Cannot write " + f->path + ": the write did not complete");
        commit_temp(f->temp, f->path, ok);
    }
    // Destroys the entry and leaves its slot null, which frees the handle for the next open.
    text_files()[static_cast<size_t>(handle)].reset();
}

} // namespace kv
