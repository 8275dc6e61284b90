#include "save/map_file.h"

#include "engine/core/ds_map.h"
#include "engine/readers/file_writer.h"
#include "engine/readers/files.h"
#include "engine/core/log.h"

namespace kv {

std::string read_map_file(const std::string& file, int map) {
    int f = file_text_open_read(file);
    if (f < 0) return "it cannot be read";
    std::string line = file_text_read_string(f);
    file_text_close(f);
    return ds_map_read_entries(map, line);
}

bool keep_damaged_map_file(const std::string& file) {
    if (!file_exists(file)) return true;
    int map = ds_map_create();
    const std::string fault = read_map_file(file, map);
    ds_map_destroy(map);
    if (fault.empty()) return true;
    const std::string path = resolve_path(file);
    std::string error;
    const std::string kept = move_aside(path, ".damaged", error);
    if (kept.empty()) {
        show_debug_message("File " + path + " is damaged (" + fault + ") and cannot be moved aside (" + error +
                           "); it is not written over");
        return false;
    }
    show_debug_message("File " + path + " is damaged (" + fault + "); it is kept as " + kept +
                       " before it is written over");
    return true;
}

void write_map_file(const std::string& file, int map) {
    // A file whose last write is still pending holds that write's whole map once it lands (or,
    // when it fails, what was checked before it): there is nothing to keep aside, and no need to
    // wait for it.
    const std::string path = resolve_path(file);
    if (!file_write_pending(path) && !keep_damaged_map_file(file)) return;
    write_file_behind(path, ds_map_write(map));
}

}  // namespace kv
