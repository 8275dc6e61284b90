// A save slot continued as the title menu continues it, then a few steps of the map and of a
// level drawn with its progress, under the pause menu at the end. The slot's reader holds every
// value to its key's range (an infinity, not a number or 1e300 takes a new game's value): a
// value outside it after the load stops the run. The map, the level, the display and the menu
// then play with what the slot holds.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/readers/files.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/runner.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "frontend/pause.h"
#include "fuzz_file.h"
#include "game/game_init.h"
#include "ids/rooms.h"
#include "save/save.h"

namespace {

// A level with cages, a savepoint and the level's display.
constexpr const char* kLevel = "Jungle2_4";
// The map saves the slot on its tenth step.
constexpr int kMapSteps = 12;
constexpr int kLevelSteps = 10;
constexpr int kPauseSteps = 3;

kv::RoomLibrary& room_library() {
    static kv::RoomLibrary library = [] {
        std::string error;
        kv::RoomLibrary r;
        if (!kv::game_init(kv::game_data_dir(), error) || !r.load(kv::game_data_dir(), error))
            std::abort();
        if (!kv::set_working_directory(kv::fuzz::scratch_folder())) std::abort();
        return r;
    }();
    return library;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kv;
    RoomLibrary& library = room_library();
    const int level = library.number_of(kLevel);
    if (level < 0) std::abort();
    // Each run starts from a save folder holding only the slot: what the last run wrote
    // (achievements, options, the slot saved again) is gone.
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratch_folder()))
        std::filesystem::remove_all(entry.path());
    fuzz::put_file(slot_file(0), fuzz::text_of(data, size));
    {
        audio_reset();
        draw_reset();
        input() = Input();
        World w;
        w.rng.seed_with(1);
        w.hooks.room_source.set([&library](int n) { return library.get(n); });
        w.hooks.instance_code.set(run_instance_code);
        InputScript script;
        std::string error;
        if (!connect_world(w, RunOptions{.headless = true}, script, error)) std::abort();
        // The draw events run with the slot's values; the pixels, which nothing here looks at,
        // go to a picture of one pixel.
        draw_frames_to_nothing(w);

        // The game start sets the defaults, then the slot is loaded over them.
        w.start(rooms::Startup);
        continue_slot(1);
        for (const SlotKey& k : slot_keys(global))
            if (!slot_value_fits(k, k.text ? Value(*k.text) : Value(*k.real))) std::abort();
        room_goto(rooms::Map);
        w.run_steps(kMapSteps);
        room_goto(level);
        w.run_steps(kLevelSteps);
        instance_create_layer<oPause>(0, 0, "Instances");
        w.run_steps(kPauseSteps);
    }
    input() = Input();
    return fuzz::end_run();
}
