// A game world for the tests of the controller and the scripts: the game's data and kinds
// loaded, a fresh working directory, sound, drawing, input and window back at their start,
// and rooms built in code. A room the test does not give is an empty 480 by 270 room holding
// just the controller, as every room of the game does.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/step_until.h"
#include "common/temp_folder.h"
#include "core/globals.h"
#include "engine/core/log.h"
#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/readers/files.h"
#include "engine/runner/room.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/runner.h"
#include "engine/runner/window.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "game/game.h"
#include "game_fixture.h"
#include "kavlin_data_dir.h"
#include "terrain/tiles.h"

namespace kv::test {

// The controller first, then the other instances in order.
inline RoomDesc game_room(int number, std::vector<PlacedInstance> others = {},
                          std::vector<std::pair<std::string, Value>> game_settings = {}) {
    RoomDesc r;
    r.number = number;
    r.name = "room" + std::to_string(number);
    PlacedInstance game;
    game.kind = "oGame";
    game.settings = std::move(game_settings);
    r.instances.push_back(game);
    for (auto& p : others)
        r.instances.push_back(p);
    return r;
}

inline PlacedInstance placed(const std::string& kind, float x, float y) {
    PlacedInstance p;
    p.kind = kind;
    p.x = x;
    p.y = y;
    return p;
}

// A level of 16-pixel cells drawn by `rows` in the room files' tile characters ('.' empty, '#'
// solid, '=' platform, '/' and '\' slopes, ...) as its "Collision" layer, holding the controller
// and then `instances`.
inline RoomDesc tile_room(int number, const std::vector<std::string>& rows,
                          std::vector<PlacedInstance> instances) {
    RoomDesc r = game_room(number, std::move(instances));
    r.width = static_cast<int>(rows[0].size()) * 16;
    r.height = static_cast<int>(rows.size()) * 16;
    std::vector<std::pair<char, int>> legend;
    for (int k = 1; k < kTileKinds; ++k)
        legend.emplace_back(kTileChars[k], k);
    r.layers.push_back(tile_layer_from_text("Collision", rows, legend));
    return r;
}

class GameWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensure_game();
        previous_dir_ = working_directory();
        folder_.emplace("kavlin_game_");
        ASSERT_TRUE(set_working_directory(folder_->path()));
        audio_reset();
        draw_reset();
        debug_log_clear();
        input() = Input();
        window_set_fullscreen(false);
        world_ = std::make_unique<World>();
        std::string error;
        ASSERT_TRUE(connect_world(*world_, RunOptions{}, script_, error)) << error;
        world_->hooks.room_source.set([this](int n) -> std::optional<RoomDesc> {
            auto it = rooms.find(n);
            return it != rooms.end() ? it->second : game_room(n);
        });
    }

    void TearDown() override {
        world_.reset();
        input() = Input();
        draw_reset();
        audio_reset();
        set_working_directory(previous_dir_);
        folder_.reset();
    }

    World& w() { return *world_; }
    void start(int room) {
        world_->start(room);
        started_ = true;
    }
    // Starts the game in the room, or, once started, goes there and waits for its entry.
    void enter(int room) {
        if (!started_) return start(room);
        room_goto(room);
        EXPECT_TRUE(run_until_room_entered()) << "room " << room;
    }
    void steps(int n) { world_->run_steps(n); }
    // Steps on as `steps` does, but without the draw stage: for stretches of a test that read
    // no pixels and nothing the draw events make.
    void steps_undrawn(int n) {
        world_->draw_stage_on = false;
        world_->run_steps(n);
        world_->draw_stage_on = true;
    }
    // The game restarting itself: every instance goes and room 0 starts with game start.
    void restart_game() {
        world_->restart();
        steps(1);
    }
    oGame* game() { return first<oGame>(); }

    // Puts the room named `name` into the world as its file gives it, with its creation code,
    // and gives its number. A test cannot go on without its room: a name that no file has, or a
    // file with faults, ends the test there with a failure naming the name or the faults (an
    // exception, which the test framework reports as the test's failure).
    int load_room_file(const std::string& name) {
        RoomLibrary library;
        std::string error;
        if (!library.load(KAVLIN_DATA_DIR, error)) throw std::runtime_error(error);
        const int number = library.number_of(name);
        if (number < 0) throw std::runtime_error("No room file has the room " + name + ".");
        const std::optional<RoomDesc> room = library.get(number);
        if (!room) throw std::runtime_error(library.fault(number));
        rooms[number] = *room;
        return number;
    }

    // Holds a key down for one step, then lets it go before the next.
    void tap(int key) {
        input().key_down(key);
        steps(1);
        input().key_up(key);
    }

    // Runs until a new controller stands, i.e. a room was entered (the same one again
    // included). Returns false when none came within `limit` steps.
    bool run_until_room_entered(int limit = 2000) {
        const int before = game() ? game()->id : 0;
        return step_until(
                   w(), [&] { return game() && game()->id != before; }, limit) > 0;
    }

    std::string file_path(const std::string& name) const { return folder_->file(name); }

    std::map<int, RoomDesc> rooms;

  private:
    std::unique_ptr<World> world_;
    InputScript script_;
    std::optional<TempFolder> folder_; // a new one for each SetUp, so that fresh() starts clean
    std::string previous_dir_;
    bool started_ = false;
};

} // namespace kv::test
