#include "engine/readers/files.h"

#include "engine/core/log.h"
#include "engine/readers/file_writer.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace fs = std::filesystem;

namespace {

std::string with_trailing_slash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string& working_dir_storage() {
    static std::string dir = [] {
        std::error_code ec;
        fs::path cwd = fs::current_path(ec);
        return with_trailing_slash(ec ? std::string(".") : cwd.string());
    }();
    return dir;
}

std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Syncs the folder holding `path`, so that a rename in it survives a crash. Some file systems
// cannot sync a folder; the rename itself has then still happened, so that is not an error.
void sync_folder_of(const std::string& path) {
    int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

std::string errno_text() {
    return std::strerror(errno);
}

struct TextFile {
    bool writing = false;
    std::string path;
    // Reading: the whole file and the position in it.
    std::string content;
    size_t pos = 0;
    // Writing: the write in progress and whether every write to it succeeded.
    std::unique_ptr<SafeWrite> out;
    bool failed = false;
};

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
    for (size_t i = 0; i < files.size(); ++i) {
        if (!files[i]) {
            files[i] = std::move(f);
            return static_cast<int>(i);
        }
    }
    files.push_back(std::move(f));
    return static_cast<int>(files.size() - 1);
}

// The process id in `name` when it is the name of a SafeWrite temporary file, NAME.PID-N.tmp;
// else 0.
pid_t writer_of(const std::string& name) {
    constexpr std::string_view kEnd = ".tmp";
    if (name.size() <= kEnd.size() ||
        name.compare(name.size() - kEnd.size(), kEnd.size(), kEnd) != 0)
        return 0;
    const std::string stem = name.substr(0, name.size() - kEnd.size());
    const size_t dot = stem.rfind('.'), dash = stem.rfind('-');
    if (dot == std::string::npos || dot == 0 || dash == std::string::npos || dash < dot) return 0;
    const std::string pid = stem.substr(dot + 1, dash - dot - 1), count = stem.substr(dash + 1);
    auto digits = [](const std::string& t) {
        return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    };
    // Nine digits stay below the largest process id, and within an int.
    if (!digits(pid) || pid.size() > 9 || !digits(count)) return 0;
    return static_cast<pid_t>(std::stol(pid));
}

// Whether the process `pid` is running (one of another user counts too).
bool process_alive(pid_t pid) {
    return pid == getpid() || kill(pid, 0) == 0 || errno == EPERM;
}

// Removes from the save folder the temporary files of writes that were killed midway. Only
// those of processes that are gone: a running game's temporary may be its write in progress.
// Other folders (screenshots, recordings) may hold anybody's files and are left alone.
void remove_dead_temporaries(const std::string& path) {
    std::error_code ec;
    fs::path dir = fs::absolute(folder_of(path), ec).lexically_normal();
    if (ec || with_trailing_slash(dir.string()) != working_directory()) return;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t pid = writer_of(it->path().filename().string());
        std::error_code type_ec;
        if (pid <= 0 || process_alive(pid) ||
            it->symlink_status(type_ec).type() != fs::file_type::regular)
            continue;
        if (unlink(it->path().c_str()) == 0)
            show_debug_message("Removed " + it->path().string() +
                               ", left by a write that did not finish");
    }
}

bool is_line_end(char c) {
    return c == '\n' || c == '\r';
}

// Whether the regular file at `path` holds exactly `bytes`.
bool holds_bytes(const std::string& path, std::string_view bytes) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<unsigned long long>(st.st_size) != bytes.size())
        return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) return false;
    char buf[1 << 14];
    for (size_t done = 0;;) {
        const size_t n = std::fread(buf, 1, sizeof buf, f.get());
        if (n > bytes.size() - done || std::memcmp(buf, bytes.data() + done, n) != 0) return false;
        done += n;
        if (n < sizeof buf) return std::ferror(f.get()) == 0 && done == bytes.size();
    }
}

// A name for a file being written beside `path` that no other writer uses, NAME.PID-N.tmp: the
// process id tells games sharing the folder apart, the count the writes of one game. Such a file
// left by a writer that is gone is removed (remove_dead_temporaries).
std::string temporary_name(const std::string& path) {
    static std::atomic<unsigned> count{0};
    return path + "." + std::to_string(getpid()) + "-" + std::to_string(count++) + ".tmp";
}

// Creates a new file under a temporary name beside `path` (temporary_name), exclusively and never
// through a symlink, passing over names taken already (left by a crashed game, or planted).
// Returns its descriptor and sets `temp`, or -1 with errno saying why.
int create_temporary(const std::string& path, std::string& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = temporary_name(path);
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes the whole of `bytes` into `out`; false with errno saying why.
bool write_all(int out, std::string_view bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t w = write(out, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

// Writes `bytes` into a new file `to`, flushed to the disk; never over anything at `to`. They are
// written under a temporary name and flushed, then linked to `to`, so that a file under that
// name is always whole, whenever the game is stopped. False with errno saying why (EEXIST: `to`
// is taken), and then no file is left at `to`.
bool write_new_file(const std::string& to, std::string_view bytes) {
    std::string temp;
    const int out = create_temporary(to, temp);
    if (out < 0) return false;
    bool ok = write_all(out, bytes) && fsync(out) == 0;
    ok = close(out) == 0 && ok;
    // link() fails with EEXIST where something took the name meanwhile: nothing is replaced.
    ok = ok && link(temp.c_str(), to.c_str()) == 0;
    const int why = errno;
    unlink(temp.c_str());
    errno = why;
    return ok;
}

} // namespace

SafeWrite::~SafeWrite() {
    abandon();
}

void SafeWrite::abandon() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
}

bool SafeWrite::open(std::string& error) {
    abandon();
    if (!replaceable_by_write(path_)) {
        error = "it exists and is not a regular file";
        return false;
    }
    remove_dead_temporaries(path_);
    std::string temp;
    const int fd = create_temporary(path_, temp);
    if (fd < 0) {
        error = errno == EEXIST ? "cannot find a free name for a temporary file beside it"
                                : "cannot create a temporary file beside it: " + errno_text();
        return false;
    }
    temp_ = temp;
    file_ = fdopen(fd, "wb");
    if (!file_) {
        error = "cannot create a temporary file beside it: " + errno_text();
        close(fd);
        abandon();
        return false;
    }
    return true;
}

bool SafeWrite::commit(std::string& error) {
    if (!file_) {
        error = "no temporary file is open";
        return false;
    }
    bool ok = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok) {
        error = "the write did not complete: " + errno_text();
        abandon();
        return false;
    }
    // Checked again: something other than a file may have taken the name meanwhile.
    if (!replaceable_by_write(path_)) {
        error = "it exists and is not a regular file";
        abandon();
        return false;
    }
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
        error = "cannot replace it: " + errno_text();
        abandon();
        return false;
    }
    temp_.clear();
    sync_folder_of(path_);
    return true;
}

bool write_file_safely(const std::string& path, const std::string& content, std::string& error) {
    SafeWrite out(path);
    if (!out.open(error)) return false;
    if (std::fwrite(content.data(), 1, content.size(), out.file()) != content.size()) {
        error = "the write did not complete: " + errno_text();
        return false;
    }
    return out.commit(error);
}

bool replaceable_by_write(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

std::string keep_copy(const std::string& path, std::string_view bytes, const std::string& suffix,
                      std::string& error) {
    constexpr int kNames = 1000;
    struct stat st;
    for (int n = 1; n <= kNames; ++n) {
        const std::string to = path + suffix + (n == 1 ? "" : "." + std::to_string(n));
        if (lstat(to.c_str(), &st) == 0) {
            if (holds_bytes(to, bytes)) return to;
            continue;
        }
        if (!write_new_file(to, bytes)) {
            if (errno == EEXIST) continue; // taken since it was looked at
            error = "cannot write the copy: " + errno_text();
            return "";
        }
        sync_folder_of(path);
        return to;
    }
    error = "every name up to " + path + suffix + "." + std::to_string(kNames) + " is taken";
    return "";
}

bool set_working_directory(const std::string& path) {
    // The writes handed over so far belong to the old folder, whose path they resolved against.
    wait_for_file_writes();
    std::error_code ec;
    fs::path dir = fs::absolute(path.empty() ? fs::path(".") : fs::path(path), ec);
    if (ec) dir = path;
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

std::string default_working_directory() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && *data_home) return with_trailing_slash(data_home) + "kavlin";
    const char* home = std::getenv("HOME");
    return with_trailing_slash(home && *home ? home : ".") + ".local/share/kavlin";
}

std::string resolve_path(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    return working_directory() + path;
}

std::string make_temporary_folder(const std::string& prefix, std::string& error) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return "";
    }
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a folder in " + base.string() + ": " + std::strerror(errno);
        return "";
    }
    return pattern;
}

void remove_folder(const std::string& path) {
    wait_for_file_writes();
    std::error_code ec;
    fs::remove_all(path, ec);
}

bool file_exists(const std::string& path) {
    const std::string full = resolve_path(path);
    wait_for_file_write(full);
    std::error_code ec;
    return fs::is_regular_file(full, ec);
}

bool file_delete(const std::string& path) {
    std::string full = resolve_path(path);
    wait_for_file_write(full);
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) return false;
    return std::remove(full.c_str()) == 0;
}

namespace {

// Reads the regular file at `path` into `out`: at most its first `limit` bytes, `cut` telling
// whether more follow, or, when `cut` is null, the whole of it and nothing of a larger one.
// Returns "" when it was read, else what is wrong; `out` is then empty.
std::string read_regular_file(const std::string& path, size_t limit, std::string& out, bool* cut) {
    out.clear();
    if (cut) *cut = false;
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
    } else if (static_cast<unsigned long long>(st.st_size) > limit && !cut) {
        error = path + ": is larger than " + std::to_string(limit) +
                " bytes, more than any file of its kind";
    } else {
        if (cut) *cut = static_cast<unsigned long long>(st.st_size) > limit;
        out.resize(std::min(static_cast<size_t>(st.st_size), limit));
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
        out.resize(done);
    }
    close(fd);
    if (!error.empty()) out.clear();
    return error;
}

} // namespace

std::string read_file_capped(const std::string& path, size_t limit, std::string& out) {
    return read_regular_file(path, limit, out, nullptr);
}

std::string read_file_start(const std::string& path, size_t limit, std::string& out, bool& cut) {
    return read_regular_file(path, limit, out, &cut);
}

bool read_whole_file(const std::string& path, std::string& out) {
    const std::string full = resolve_path(path);
    wait_for_file_write(full);
    const std::string fault = read_file_capped(full, kPlayerFileLimit, out);
    if (!fault.empty()) show_debug_message(fault);
    return fault.empty();
}

bool write_whole_file(const std::string& path, const std::string& content) {
    std::string full = resolve_path(path), error;
    wait_for_file_write(full);
    if (write_file_safely(full, content, error)) return true;
    show_debug_message("Cannot write " + full + ": " + error);
    return false;
}

int file_text_open_read(const std::string& path) {
    auto f = std::make_unique<TextFile>();
    f->path = resolve_path(path);
    if (!read_whole_file(f->path, f->content)) return -1;
    return add_text_file(std::move(f));
}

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
    return !f || f->writing || f->pos >= f->content.size();
}

int file_text_open_write(const std::string& path) {
    auto f = std::make_unique<TextFile>();
    f->writing = true;
    f->path = resolve_path(path);
    wait_for_file_write(f->path);
    for (const auto& other : text_files()) {
        if (other && other->writing && other->path == f->path) {
            show_debug_message("Cannot open " + f->path + " for writing: it is already open");
            return -1;
        }
    }
    f->out = std::make_unique<SafeWrite>(f->path);
    std::string error;
    if (!f->out->open(error)) {
        show_debug_message("Cannot open " + f->path + " for writing: " + error);
        return -1;
    }
    return add_text_file(std::move(f));
}

void file_text_write_string(int handle, const std::string& text) {
    TextFile* f = find_or_log(handle, "file_text_write_string", true);
    if (!f) return;
    if (std::fwrite(text.data(), 1, text.size(), f->out->file()) != text.size()) f->failed = true;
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
    // An incomplete write is dropped with its SafeWrite, which leaves the old file as it was.
    std::string error = "the write did not complete";
    if (f->writing && (f->failed || !f->out->commit(error)))
        show_debug_message("Cannot write " + f->path + ": " + error);
    text_files()[static_cast<size_t>(handle)].reset();
}

} // namespace kv
