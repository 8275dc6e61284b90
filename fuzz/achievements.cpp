// The achievements file, loaded from the working directory as the game loads it.
#include "save/achievements.h"
#include "engine/readers/files.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kv;
    static const bool folder = set_working_directory(fuzz::scratch_folder());
    (void)folder;
    fuzz::put_file(kAchievementsFile, fuzz::text_of(data, size));
    load_achis(kAchievementsFile);
    return fuzz::end_run();
}
