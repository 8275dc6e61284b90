// What the fuzz targets share: readers that take a path get the input through a file in a
// folder of this process's own, and each run ends with end_run().
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/readers/files.h"

namespace kv::fuzz {

// A folder of this process's own in the system's temporary folder, made on first use and
// removed at exit. Every run rewrites a file there: TMPDIR=/dev/shm keeps it in memory.
inline const std::string& scratch_folder() {
    struct Folder {
        std::string path;
        Folder() {
            std::string error;
            path = make_temporary_folder("kavlin_fuzz_", error);
            if (path.empty()) {
                std::fprintf(stderr, "fuzz: %s\n", error.c_str());
                std::abort();
            }
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Writes `data` to `name` in the scratch folder and returns the file's path.
inline std::string put_file(const std::string& name, std::string_view data) {
    std::string path = scratch_folder() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(data.data(), 1, data.size(), f) != data.size() || std::fclose(f) != 0)
        std::abort();
    return path;
}

// Forgets the run's log lines, so that every run frees what it allocated: libFuzzer takes a run
// that keeps memory for a leak and scans the heap after it.
inline int end_run() {
    debug_log_clear();
    return 0;
}

inline std::string_view text_of(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace kv::fuzz
