#include "engine/core/system.h"

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace kv {

namespace {
std::function<void(const std::string&)>& handler() {
    static std::function<void(const std::string&)> h;
    return h;
}
bool is_web_address(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
}  // namespace

void url_open(const std::string& url) {
    if (!is_web_address(url)) {
        show_debug_message("url_open: \"" + url + "\" is not a web address; not opened");
        return;
    }
    show_debug_message("url_open: " + url);
    if (handler()) handler()(url);
}

void url_open_set_handler(std::function<void(const std::string&)> h) { handler() = std::move(h); }

void url_open_with_desktop(const std::string& url) {
    // The opener runs as a grandchild, so it is never left as a zombie and the game does not
    // wait for the browser; the argument list is built before the fork.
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

}  // namespace kv
