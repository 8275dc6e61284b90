#include "engine/core/system.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace kv {

namespace {
std::function<bool(const std::string&)>& handler() {
    static std::function<bool(const std::string&)> h;
    return h;
}
// The read end of the pipe on which the last opener's watcher reports, or -1.
int& opener_outcome() {
    static int fd = -1;
    return fd;
}
// Web pages and local files; no other scheme, and nothing the opener could take for an option
// or split (a blank, a control character).
bool is_openable_address(const std::string& url) {
    const bool scheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 ||
                        url.rfind("file:///", 0) == 0;
    return scheme && std::none_of(url.begin(), url.end(), [](char c) {
               return static_cast<unsigned char>(c) <= ' ' || c == '\x7F';
           });
}
} // namespace

bool url_open(const std::string& url) {
    if (!is_openable_address(url)) {
        show_debug_message("url_open: \"" + url + "\" is not a web or file address; not opened");
        return false;
    }
    show_debug_message("url_open: " + url);
    return handler() && handler()(url);
}

std::string file_address(const std::string& path) {
    const std::string full = std::filesystem::absolute(path).lexically_normal().string();
    // Everything but letters, digits, the path's slashes and -._~ is written as %XX.
    static const char kHex[] = "0123456789ABCDEF";
    std::string address = "file://";
    for (unsigned char c : full) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += kHex[c >> 4];
            address += kHex[c & 15];
        }
    }
    return address;
}

void url_open_set_handler(std::function<bool(const std::string&)> h) {
    handler() = std::move(h);
}

bool url_open_with_desktop(const std::string& url) {
    // The opener runs as a great-grandchild: the child starts the watcher and ends at once, so
    // that the game does not wait for the browser and leaves no zombie; the watcher waits for the
    // opener and writes into a pipe whether it failed (1) or not (0), which url_open_failed reads
    // without waiting. The argument list is built before the fork. No shell comes between: the
    // address is the opener's one argument, whatever it holds.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    int& outcome = opener_outcome();
    if (outcome >= 0) close(outcome);
    outcome = -1;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        show_debug_message("url_open: cannot start xdg-open");
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        show_debug_message("url_open: cannot start xdg-open");
        return false;
    }
    if (child == 0) {
        if (fork() == 0) {
            pid_t opener = fork();
            int status = 0;
            if (opener == 0) {
                execvp(argv[0], argv);
                _exit(127);
            }
            const char failed = opener < 0 || waitpid(opener, &status, 0) != opener ||
                                !WIFEXITED(status) || WEXITSTATUS(status) != 0;
            (void)!write(ends[1], &failed, 1);
            _exit(0);
        }
        _exit(0);
    }
    close(ends[1]);
    waitpid(child, nullptr, 0);
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    outcome = ends[0];
    return true;
}

bool url_open_failed() {
    int& outcome = opener_outcome();
    if (outcome < 0) return false;
    char failed = 0;
    const ssize_t n = read(outcome, &failed, 1);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return false; // the opener still runs
    close(outcome);
    outcome = -1;
    if (n == 1 && failed) {
        show_debug_message("url_open: xdg-open could not open the page");
        return true;
    }
    return false;
}

} // namespace kv
