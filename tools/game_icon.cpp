// game_icon: draws the game's icon, Kavlin standing on jungle ground before the jungle's
// backdrop, with the game's own renderer, and writes it as a square PNG of SIZE pixels (96: the
// square around him as the room draws it; 48 and 24: every square of 2 or 4 pixels averaged). An
// install puts it into share/icons/ for the desktop entry.
//
//   game_icon [--data DIR] SIZE OUT.png
//
// Exits with 0 when the picture is written, 1 when it cannot be, 2 on a bad argument or when the
// game's data cannot be read.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/image.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/runner.h"
#include "engine/runner/world.h"
#include "game/game_init.h"
#include "kavlin_data_dir.h"
#include "rooms/room_layers.h"

namespace {

using namespace kv;

constexpr int kIconSize = 96;                      // the largest icon
constexpr int kRoomWidth = 480, kRoomHeight = 272; // a room of one view, 17 rows of cells
constexpr int kFloor = kRoomHeight - 32;           // the top of the two rows of ground
constexpr int kFigureLeft = 7;                     // his figure's middle, left of his x
constexpr int kSolidGround = 1;                    // the terrain kind of '#'
constexpr int kSteps = 30;                         // the hero has landed and stands

RoomDesc icon_room() {
    RoomDesc room;
    room.number = 0;
    room.name = "Icon";
    room.width = kRoomWidth;
    room.height = kRoomHeight;
    room.view = {true, 0, 0, kRoomWidth, kRoomHeight};
    std::vector<std::string> rows(kRoomHeight / kTileSize,
                                  std::string(kRoomWidth / kTileSize, '.'));
    rows[rows.size() - 1] = rows[rows.size() - 2] = std::string(kRoomWidth / kTileSize, '#');
    // The terrain as the player sees it, and the grid the hero stands on.
    room.layers.push_back(tile_layer_from_text("Terrain", rows, {{'#', kSolidGround}}));
    room.layers.push_back(tile_layer_from_text("Collision", rows, {{'#', kSolidGround}}));
    room.layers.back().visible = false;
    Layer instances;
    instances.name = "Instances";
    room.layers.push_back(instances);
    PlacedInstance backdrop; // the jungle's set of backdrops
    backdrop.kind = "oBackground";
    room.instances.push_back(backdrop);
    PlacedInstance hero;
    hero.kind = "oPlayer";
    hero.x = kRoomWidth / 2.0f;
    hero.y = kFloor - 1; // his feet on the ground
    room.instances.push_back(hero);
    // The hero stands on the grid the controller publishes in a room of the game.
    room.creation_code = [] { global.mapid = layer_tilemap_get_id("Collision"); };
    return room;
}

// Every square of `factor` by `factor` pixels averaged into one.
Image shrunk(const Image& big, int factor) {
    Image small(big.width() / factor, big.height() / factor);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const Rgba p = big.at(x * factor + dx, y * factor + dy);
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                    sum[3] += p.a;
                }
            const int n = factor * factor;
            small.at(x, y) = {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                              static_cast<uint8_t>(sum[2] / n), static_cast<uint8_t>(sum[3] / n)};
        }
    return small;
}

} // namespace

int main(int argc, char** argv) {
    std::string data = KAVLIN_DATA_DIR;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            data = argv[++i];
        else
            args.push_back(a);
    }
    const int size = args.size() == 2 ? std::atoi(args[0].c_str()) : 0;
    if (size != kIconSize && size != kIconSize / 2 && size != kIconSize / 4) {
        std::fprintf(stderr, "usage: game_icon [--data DIR] SIZE OUT.png   (SIZE 96, 48 or 24)\n");
        return 2;
    }
    std::string error;
    if (!game_init(data, error)) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    // The game's start values, as the controller gives them: the hero's skin among them.
    globals_set_defaults(global);
    World w;
    w.hooks.room_source.set([](int) { return std::optional<RoomDesc>(icon_room()); });
    w.hooks.draw_layer.set(draw_room_layer);
    w.hooks.instance_code.set(run_instance_code);
    RunOptions options;
    options.headless = true;
    InputScript script;
    connect_world(w, options, script, error);
    w.start(0);
    for (int i = 0; i < kSteps; ++i)
        w.run_step();

    // The square around the hero, his feet a cell above its bottom, cut from the view wherever
    // his camera has put it. Facing right, his figure stands a little left of his x.
    const Image& screen = application_surface_image();
    const int left = kRoomWidth / 2 - kFigureLeft - kIconSize / 2 -
                     static_cast<int>(camera_get_view_x(view_camera0));
    const int top =
        kFloor + kTileSize - kIconSize - static_cast<int>(camera_get_view_y(view_camera0));
    Image icon(kIconSize, kIconSize);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const bool inside = screen.contains(left + x, top + y);
            icon.at(x, y) = inside ? screen.at(left + x, top + y) : Rgba{};
            icon.at(x, y).a = 255;
        }
    if (size < kIconSize) icon = shrunk(icon, kIconSize / size);
    if (!write_png(icon, args[1])) {
        std::fprintf(stderr, "game_icon: cannot write %s\n", args[1].c_str());
        return 1;
    }
    return 0;
}
