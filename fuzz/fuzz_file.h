// What the fuzz targets share: readers that take a path get the input through a file in a
// folder of this process's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <unistd.h>

namespace kv::fuzz {

// A folder of this process's own, made on first use.
inline const std::string& scratch_folder() {
    static const std::string folder = [] {
        std::string pattern = "/tmp/kavlin_fuzz_XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return folder;
}

// Writes `data` to `name` in the scratch folder and returns the file's path.
inline std::string put_file(const std::string& name, std::string_view data) {
    std::string path = scratch_folder() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(data.data(), 1, data.size(), f) != data.size() || std::fclose(f) != 0)
        std::abort();
    return path;
}

inline std::string_view text_of(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace kv::fuzz
