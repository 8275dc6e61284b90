// Ini files: opened and read key by key, as the options are.
#include "engine/readers/ini.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kv;
    ini_open(fuzz::put_file("options.ini", fuzz::text_of(data, size)));
    for (const char* section : {"controls", "joystick", "options", ""})
        for (const char* key : {"left", "jump", "screensize", "fullscreen", "volume_music", ""}) {
            ini_read_real(section, key, 1);
            ini_read_string(section, key, "");
        }
    ini_close();
    return fuzz::end_run();
}
