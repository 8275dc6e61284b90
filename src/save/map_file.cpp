#include "save/map_file.h"

#include "engine/core/ds_map.h"
#include "engine/readers/files.h"

namespace kv {

MapFile read_map_file(const std::string& file, int map) {
    int f = file_text_open_read(file);
    if (f < 0) return MapFile::cannot_open;
    std::string line = file_text_read_string(f);
    file_text_close(f);
    return ds_map_read(map, line) ? MapFile::read : MapFile::not_a_map;
}

void write_map_file(const std::string& file, int map) {
    int f = file_text_open_write(file);
    if (f < 0) return;
    file_text_write_string(f, ds_map_write(map));
    file_text_close(f);
}

}  // namespace kv
