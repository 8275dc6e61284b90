#include "save/save.h"

#include "engine/ds_map.h"
#include "engine/files.h"

namespace kv {

// For now the line holds an empty map: the file is made and replaced where the slot's progress
// will be written.
void save_game(const std::string& file) {
    int map = ds_map_create();
    write_whole_file(working_directory() + file, ds_map_write(map) + "\r\n");
    ds_map_destroy(map);
}

}  // namespace kv
