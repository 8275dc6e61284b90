// Animation files: the reader, then every frame of every animation it took looked up; and the
// game's library of the same file, indexed and each of those animations read from it.
#include "animation/anim_data.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kv;
    AnimationTable table;
    load_animation_file(fuzz::put_file("fuzz.anim", fuzz::text_of(data, size)), table);
    AnimationLibrary library;
    library.index(fuzz::scratch_folder());
    for (const auto& [name, anim] : table.by_name) {
        library.find(name);
        table.find(anim.reverse_of);
        for (long long f = -1; f <= anim.frame_entries() + 1; ++f) {
            for (const AnimPart& part : anim.frame_parts(f))
                (void)part;
            anim.has_frame(f);
        }
    }
    return fuzz::end_run();
}
