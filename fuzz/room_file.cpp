// Room files: the reader, then the room checker and the game's rules for rooms against the
// game's object and room tables and kinds, a room that reads back from its own text must read
// back the same, and then, where the game would play it, a few steps of the room played as the
// game plays a room file it is given, so that a number a setting gives cannot reach a cast or a
// loop unchecked.
#include <cstdlib>
#include <filesystem>

#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/readers/files.h"
#include "engine/readers/room_file.h"
#include "engine/readers/room_table.h"
#include "engine/runner/object_table.h"
#include "engine/runner/room_check.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/runner.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "fuzz_file.h"
#include "game/game_init.h"
#include "rooms/room_rules.h"

namespace {

constexpr int kSteps = 8;

struct Game {
    std::vector<kv::ObjectRow> objects;
    kv::RoomLibrary rooms;
};

Game& game() {
    static Game g = [] {
        using namespace kv;
        Game made;
        std::string error;
        if (!game_init(game_data_dir(), error) || !made.rooms.load(game_data_dir(), error) ||
            !load_object_table(game_data_dir() + "/objects.tsv", made.objects, error))
            std::abort();
        if (!set_working_directory(fuzz::scratch_folder())) std::abort();
        return made;
    }();
    return g;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kv;
    Game& g = game();
    RoomFile room;
    std::string error;
    if (!parse_room_file(std::string(fuzz::text_of(data, size)), "fuzz.room", room, error,
                         g.rooms.names()))
        return fuzz::end_run();
    check_room(room, g.objects, g.rooms.rows(), &KindRegistry::get());
    check_room_rules(room, g.objects, g.rooms.rows());
    check_room_layout(room, g.objects, nullptr);
    RoomFile again;
    if (!parse_room_file(format_room_file(room), "again.room", again, error, g.rooms.names()) ||
        format_room_file(again) != format_room_file(room))
        std::abort();

    // Played under a number of its own, as a room file given to the game is, and only when it
    // has none of the faults for which the game refuses a room (the rules read it under the
    // number it gives, as the game's do); each run starts from a save folder of nothing.
    const int number = static_cast<int>(g.rooms.rows().size());
    std::vector<RoomRow> rooms = g.rooms.rows();
    rooms.push_back({number, room.name, "sandbox"});
    if (!check_room_names(room, KindRegistry::get()).empty() || !check_room_form(room).empty() ||
        !check_room_sprites(room, KindRegistry::get()).empty() ||
        !game_room_rules(room, g.objects, rooms).empty())
        return fuzz::end_run();
    room.number = number;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratch_folder()))
        std::filesystem::remove_all(entry.path());
    {
        audio_reset();
        draw_reset();
        input() = Input();
        World w;
        w.rng.seed_with(1);
        w.hooks.room_source.set([&g, &room, number](int n) -> std::optional<RoomDesc> {
            return n == number ? room_desc_from_file(room) : g.rooms.get(n);
        });
        w.hooks.instance_code.set(run_instance_code);
        InputScript script;
        if (!connect_world(w, RunOptions{.headless = true}, script, error)) std::abort();
        draw_frames_to_nothing(w);
        w.start(number);
        w.run_steps(kSteps);
    }
    input() = Input();
    return fuzz::end_run();
}
