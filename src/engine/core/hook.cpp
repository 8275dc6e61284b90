#include "engine/core/hook.h"

#include <cstdio>
#include <cstdlib>

namespace kv {

void hook_unset(const char* name) {
    std::fprintf(stderr, "%s was called, but nothing linked in provides it\n", name);
    std::abort();
}

} // namespace kv
