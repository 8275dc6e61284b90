/* Preloaded into the game by quit_signal_test.py. The first time the process renames a file onto
 * a path ending in $SIGNAL_ON_RENAME_TARGET (the last step of a safe write), it sends itself the
 * signal numbered $SIGNAL_ON_RENAME_SIGNAL and waits a moment before the rename goes on: the
 * signal comes while a write handed to the background writer is under way, and a process that
 * the signal ends at once leaves the old file in place. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int ends_with(const char* s, const char* end) {
    size_t n = strlen(s), m = strlen(end);
    return m > 0 && n >= m && strcmp(s + n - m, end) == 0;
}

int rename(const char* from, const char* to) {
    static int (*real_rename)(const char*, const char*);
    static int sent;
    if (!real_rename) real_rename = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    const char* target = getenv("SIGNAL_ON_RENAME_TARGET");
    const char* signal = getenv("SIGNAL_ON_RENAME_SIGNAL");
    if (!sent && target && signal && ends_with(to, target)) {
        sent = 1;
        kill(getpid(), atoi(signal));
        const struct timespec wait = {0, 300 * 1000 * 1000};
        nanosleep(&wait, NULL);
    }
    return real_rename(from, to);
}
