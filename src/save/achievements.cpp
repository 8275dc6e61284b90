#include "save/achievements.h"

#include "engine/ds_map.h"
#include "engine/files.h"
#include "engine/log.h"
#include "game/globals.h"

namespace kv {

void load_achis(const std::string& file) {
    const std::string path = working_directory() + file;
    if (!file_exists(path)) {
        show_debug_message("File " + file + " couldn't be located and loaded.");
        return;
    }
    int map = ds_map_create();
    int f = file_text_open_read(path);
    std::string line = file_text_read_string(f);
    file_text_close(f);
    // A map that cannot be read is left empty (ds_map_read logs why); every state then keeps
    // its value rather than turning into something that is not a number.
    if (ds_map_read(map, line)) {
        for (int i = 0; i < kAchievementCount; ++i) {
            const std::string key = "achi" + std::to_string(i);
            Value v = ds_map_find_value(map, key);
            if (v.is_real()) {
                global.achievement[i] = v.real();
            } else {
                show_debug_message(file + ": no state for \"" + key + "\"; it keeps " +
                                   real_text(global.achievement[i]));
            }
        }
    }
    ds_map_destroy(map);
}

}  // namespace kv
