// Key/value map text: a map that reads must write back as the same text, in upper case.
#include <cctype>
#include <cstdlib>

#include "engine/ds_map.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kv;
    std::string text(fuzz::text_of(data, size));
    int map = ds_map_create();
    if (ds_map_read(map, text)) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (ds_map_write(map) != text) std::abort();
        ds_map_find_value(map, "achi0");
    }
    ds_map_destroy(map);
    return 0;
}
