// world_sheet: one picture of the game's worlds side by side, for telling them apart at a glance:
// a level room of each world in play (the Jungle, Tunevale, the Mountain, Canvasburg, the Caves,
// the Toys, the Cake, the final area), a theatre stage and the shop, then the world map on a new
// game and at the end of the game. Each is the screen after a few steps of a new game in that
// room (the map's end from a save slot with everything done), four to a row, in that order.
//
//   world_sheet [--data DIR] [--end SLOT] [--steps N] [--rooms A,B,...] OUT.png
//
// SLOT is the save slot file the last map is played from (by default the test slot of the game's
// end: every flag set, every milestone announced, the hero on the last bonus level's node); N
// the steps played in each room before its picture is taken (90). --rooms puts the rooms named
// (each from a new game) on the sheet instead. Exits with 0 when the sheet is written, 1 when it
// cannot be, 2 on a bad argument or when the game's data cannot be read.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/drawing/draw.h"
#include "engine/drawing/image.h"
#include "engine/input/input.h"
#include "engine/readers/file_writer.h"
#include "engine/readers/files.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/runner.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "game/game_init.h"
#include "kavlin_data_dir.h"
#include "rooms/room_layers.h"
#include "save/save.h"

namespace {

using namespace kv;
namespace fs = std::filesystem;

constexpr int kShotWidth = 480, kShotHeight = 270, kColumns = 4;

struct Shot {
    const char* room;
    bool end; // played from the end slot
};

const std::vector<Shot> kShots = {
    {"Jungle1_1", false},     {"Tunevale1_1", false}, {"Mountain1_1", false},
    {"Canvasburg1_1", false}, {"Caves1_1", false},    {"Toys1_1", false},
    {"Cake1_1", false},       {"Final2", false},      {"Canvasburg1_4", false},
    {"NormalShop", false},    {"Map", false},         {"Map", true},
};

// The screen after `steps` steps of the room, from a new game or from the slot `save`; `fresh`
// empties the folder of the player's files first (else a second visit finds what the first wrote).
Image play(RoomLibrary& library, int room, const std::string& save, const std::string& folder,
           int steps, bool fresh = true) {
    if (fresh) remove_folder(folder);
    fs::create_directories(folder);
    set_working_directory(folder);
    audio_reset();
    draw_reset();
    input() = Input();
    auto w = std::make_unique<World>();
    w->rng.seed_with(1);
    connect_rooms(*w, library);
    if (!save.empty()) {
        fs::copy_file(save, fs::path(folder) / slot_file(0), fs::copy_options::overwrite_existing);
        enter_first_room_again(*w, [](const std::function<void()>& code) {
            continue_slot(1);
            if (code) code();
        });
    }
    w->hooks.instance_code.set(run_instance_code);
    RunOptions options;
    options.headless = true;
    InputScript none;
    std::string error;
    connect_world(*w, options, none, error);
    w->hooks.draw_layer.set(draw_room_layer);
    w->start(room);
    for (int i = 0; i < steps && !w->ended(); ++i)
        w->run_step();
    wait_for_file_writes();
    return application_surface_image();
}

} // namespace

int main(int argc, char** argv) {
    std::string data = KAVLIN_DATA_DIR,
                end = std::string(KAVLIN_DATA_DIR) + "/../tests/data/slots/map_end.txt";
    int steps = 90;
    std::vector<std::string> args, chosen;
    bool bad = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            data = argv[++i];
        else if (a == "--end" && i + 1 < argc)
            end = argv[++i];
        else if (a == "--steps" && i + 1 < argc)
            steps = std::atoi(argv[++i]);
        else if (a == "--rooms" && i + 1 < argc) {
            std::string list = argv[++i];
            for (size_t at = 0; at <= list.size();) {
                const size_t comma = std::min(list.find(',', at), list.size());
                if (comma > at) chosen.push_back(list.substr(at, comma - at));
                at = comma + 1;
            }
        } else if (!a.empty() && a[0] == '-')
            bad = true;
        else
            args.push_back(a);
    }
    if (bad || args.size() != 1 || steps < 1) {
        std::fprintf(
            stderr,
            "usage: world_sheet [--data DIR] [--end SLOT] [--steps N] [--rooms A,B,...] OUT.png\n");
        return 2;
    }
    std::string error;
    RoomLibrary library;
    if (!game_init(data, error) || !library.load(data, error)) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    if (!fs::is_regular_file(end)) {
        std::fprintf(stderr, "world_sheet: no save slot %s\n", end.c_str());
        return 2;
    }
    const std::string folder =
        (fs::temp_directory_path() / ("world_sheet." + std::to_string(::getpid()))).string();
    std::vector<Shot> shots = kShots;
    if (!chosen.empty()) {
        shots.clear();
        for (const std::string& r : chosen)
            shots.push_back({r.c_str(), false});
    }
    const int count = static_cast<int>(shots.size());
    const int rows = (count + kColumns - 1) / kColumns;
    Image sheet(kColumns * kShotWidth, rows * kShotHeight, Rgba{0, 0, 0, 255});
    for (int k = 0; k < count; ++k) {
        const int room = library.number_of(shots[k].room);
        if (room < 0) {
            std::fprintf(stderr, "world_sheet: no room %s\n", shots[k].room);
            return 2;
        }
        // The end's map is seen on a second visit: on the first, the achievements that the
        // finished game earns at once stack their notices over the view.
        if (shots[k].end) play(library, room, end, folder, 2);
        const Image shot =
            play(library, room, shots[k].end ? end : "", folder, steps, !shots[k].end);
        const int x0 = (k % kColumns) * kShotWidth, y0 = (k / kColumns) * kShotHeight;
        for (int y = 0; y < std::min(kShotHeight, shot.height()); ++y)
            for (int x = 0; x < std::min(kShotWidth, shot.width()); ++x) {
                Rgba p = shot.at(x, y);
                p.a = 255; // the screen shows no alpha
                sheet.at(x0 + x, y0 + y) = p;
            }
    }
    remove_folder(folder);
    if (!write_png(sheet, args[0])) {
        std::fprintf(stderr, "world_sheet: cannot write %s\n", args[0].c_str());
        return 1;
    }
    return 0;
}
