#include "engine/core/system.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace kv {

namespace {
std::function<void(const std::string&)>& handler() {
    static std::function<void(const std::string&)> h;
    return h;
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

void url_open(const std::string& url) {
    if (!is_openable_address(url)) {
        show_debug_message("url_open: \"" + url + "\" is not a web or file address; not opened");
        return;
    }
    show_debug_message("url_open: " + url);
    if (handler()) handler()(url);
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

void url_open_set_handler(std::function<void(const std::string&)> h) {
    handler() = std::move(h);
}

void url_open_with_desktop(const std::string& url) {
    // The opener runs as a grandchild, so it is never left as a zombie and the game does not
    // wait for the browser; the argument list is built before the fork. No shell comes between:
    // the address is the opener's one argument, whatever it holds.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = fork();
    if (child < 0) {
        show_debug_message("url_open: cannot start xdg-open");
        return;
    }
    if (child == 0) {
        if (fork() == 0) {
            execvp(argv[0], argv);
            _exit(127);
        }
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

} // namespace kv
