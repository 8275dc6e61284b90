// Key/value map text: a map that reads writes a text that reads back as the same map (not
// always the text it came from: a key given twice is held once).
#include <cstdlib>

#include "engine/core/ds_map.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kv;
    int map = ds_map_create(), again = ds_map_create();
    if (ds_map_read(map, std::string(fuzz::text_of(data, size)))) {
        const std::string text = ds_map_write(map);
        if (!ds_map_read(again, text) || ds_map_write(again) != text) std::abort();
        ds_map_find_value(map, "achi0");
    }
    ds_map_destroy(map);
    ds_map_destroy(again);
    return fuzz::end_run();
}
