#include "game/scripted_start.h"

#include <filesystem>
#include <functional>
#include <system_error>

#include "bonus/bonus.h"
#include "engine/input/input_script.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/runner.h"
#include "game/room_refusal.h"
#include "rooms/room_layers.h"
#include "save/save.h"

namespace kv {

bool connect_scripted_world(World& w, const std::string& save_dir, const ScriptedStart& start) {
    namespace fs = std::filesystem;
    if (!start.save.empty() || start.rush_entry >= 0 || !start.globals.empty()) {
        std::error_code ec;
        if (!start.save.empty() && !fs::copy_file(start.save, fs::path(save_dir) / slot_file(0),
                                                  fs::copy_options::overwrite_existing, ec))
            return false;
        enter_first_room_again(
            w, [start](const std::function<void()>& code) { // run at the world's start
                if (!start.save.empty()) continue_slot(1);
                set_start_globals(start.globals);
                if (code) code();
                if (start.rush_entry >= 0) boss_rush_enter_at(start.rush_entry, start.rush_row);
            });
    }
    w.hooks.instance_code.set(run_instance_code);
    answer_refused_rooms(w);
    w.hooks.layer_pictures.set(make_room_layer_pictures);
    RunOptions options;
    options.headless = true;
    // The input hook keeps a pointer to the script it plays: an empty one that outlives the call
    // (a caller with input of its own replaces that hook, with WorldHook::replace).
    static InputScript none;
    std::string error;
    connect_world(w, options, none, error);
    return true;
}

} // namespace kv
