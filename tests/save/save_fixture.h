// A game world started in an empty room, with a scratch save folder, and helpers for the files
// in it and for the log.
#pragma once

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/ds_map.h"
#include "engine/readers/file_writer.h"
#include "game/game_world.h"
#include "ids/rooms.h"
#include "kavlin_data_dir.h"
#include "save/save.h"

namespace kv::test {

// The fixture slot files made by tests/data/slots/make.sh.
inline std::string slot_fixture(const std::string& name) {
    return std::string(KAVLIN_DATA_DIR) + "/../tests/data/slots/" + name;
}

// The bytes on the disk, once every write handed to the background writer has landed.
inline std::string read_bytes(const std::string& path) {
    wait_for_file_writes();
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SaveTest : public GameWorldTest {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        start(rooms::Startup);
        debug_log_clear();
    }
    // The file of the save folder, byte for byte ("" when missing).
    std::string saved(const std::string& name) const { return read_bytes(file_path(name)); }
    void put(const std::string& name, const std::string& bytes) const {
        wait_for_file_writes(); // no write of the game's lands over it afterwards
        std::ofstream(file_path(name), std::ios::binary) << bytes;
    }
    void put_fixture(const std::string& fixture, const std::string& as) const {
        put(as, read_bytes(slot_fixture(fixture)));
    }
    int log_lines_with(const std::string& text) const {
        const auto lines = debug_log_lines();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    // The entries of a map file as key -> value, read by the engine's map reader.
    std::map<std::string, Value> entries(const std::string& name) const {
        std::map<std::string, Value> out;
        int map = ds_map_create();
        std::string text = saved(name);
        if (ds_map_read(map, text)) {
            Globals scratch;
            for (const SlotKey& k : slot_keys(scratch))
                if (ds_map_exists(map, k.key)) out[k.key] = ds_map_find_value(map, k.key);
            for (int i = 0; i < kAchievementCount; ++i) {
                const std::string key = "achi" + std::to_string(i);
                if (ds_map_exists(map, key)) out[key] = ds_map_find_value(map, key);
            }
        }
        ds_map_destroy(map);
        return out;
    }
};

} // namespace kv::test
