#include "engine/core/log.h"

#include <cstdio>
#include <deque>

namespace kv {

namespace {

// Enough to hold every message of a room change or a file load; older lines are dropped.
constexpr size_t kKeptLines = 256;

std::deque<std::string>& kept_lines() {
    static std::deque<std::string> lines;
    return lines;
}

} // namespace

void show_debug_message(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    auto& lines = kept_lines();
    lines.push_back(message);
    if (lines.size() > kKeptLines) lines.pop_front();
}

std::vector<std::string> debug_log_lines() {
    const auto& lines = kept_lines();
    return {lines.begin(), lines.end()};
}

void debug_log_clear() {
    kept_lines().clear();
}

} // namespace kv
