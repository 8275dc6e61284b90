#include "engine/core/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace kv {

namespace {

// Enough to hold every message of a room change or a file load; older lines are dropped.
constexpr size_t kKeptLines = 256;

// The background file writer logs its failures from its own thread, up to the process's exit:
// the lines are shared under a lock and never destroyed.
std::mutex& lines_mutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::deque<std::string>& kept_lines() {
    static auto* lines = new std::deque<std::string>;
    return *lines;
}

} // namespace

void show_debug_message(const std::string& message) {
    std::lock_guard lock(lines_mutex());
    std::fprintf(stderr, "%s\n", message.c_str());
    auto& lines = kept_lines();
    lines.push_back(message);
    if (lines.size() > kKeptLines) lines.pop_front();
}

std::vector<std::string> debug_log_lines() {
    std::lock_guard lock(lines_mutex());
    const auto& lines = kept_lines();
    return {lines.begin(), lines.end()};
}

void debug_log_clear() {
    std::lock_guard lock(lines_mutex());
    kept_lines().clear();
}

} // namespace kv
