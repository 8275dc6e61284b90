#include "engine/core/hook.h"

#include <cstdio>
#include <cstdlib>

namespace kv {

namespace {

// Filled by the settings at start-up, whatever the order of the files' start-up: made on first use.
std::vector<const char*>& set_names() {
    static std::vector<const char*> names;
    return names;
}

} // namespace

const std::vector<const char*>& hooks_set() {
    return set_names();
}

void note_hook_set(const char* name) {
    set_names().push_back(name);
}

void registration_fault(const char* name, const char* what) {
    std::fprintf(stderr, "%s %s\n", name, what);
    std::abort();
}

} // namespace kv
