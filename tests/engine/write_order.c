/* Preloaded into a test by files_test.cpp: notes, one line each in the file $WRITE_ORDER_LOG,
 * every fsync() and fdatasync() of a file or folder whose path starts with $WRITE_ORDER_UNDER,
 * and every rename() and link() onto such a path ("fsync PATH", "rename FROM TO", "link FROM TO"),
 * so that the test can see the order in which a safe write or a kept copy does them. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int under(const char* path) {
    const char* prefix = getenv("WRITE_ORDER_UNDER");
    return prefix && *prefix && strncmp(path, prefix, strlen(prefix)) == 0;
}

/* Appends "WHAT A[ B]\n" to the log. */
static void note(const char* what, const char* a, const char* b) {
    const char* log = getenv("WRITE_ORDER_LOG");
    if (!log) return;
    char line[8192];
    int n = snprintf(line, sizeof line, "%s %s%s%s\n", what, a, b ? " " : "", b ? b : "");
    if (n <= 0 || (size_t)n >= sizeof line) return;
    int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (write(fd, line, (size_t)n) != n) perror(log);
    close(fd);
}

/* Notes `what` of the file open as `fd` when its path is under the prefix. */
static void note_fd(const char* what, int fd) {
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return;
    path[n] = '\0';
    if (under(path)) note(what, path, NULL);
}

int fsync(int fd) {
    static int (*real_fsync)(int);
    if (!real_fsync) real_fsync = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    note_fd("fsync", fd);
    return real_fsync(fd);
}

int fdatasync(int fd) {
    static int (*real_fdatasync)(int);
    if (!real_fdatasync) real_fdatasync = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    note_fd("fsync", fd);
    return real_fdatasync(fd);
}

int rename(const char* from, const char* to) {
    static int (*real_rename)(const char*, const char*);
    if (!real_rename) real_rename = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    if (under(to)) note("rename", from, to);
    return real_rename(from, to);
}

int link(const char* from, const char* to) {
    static int (*real_link)(const char*, const char*);
    if (!real_link) real_link = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "link");
    if (under(to)) note("link", from, to);
    return real_link(from, to);
}
