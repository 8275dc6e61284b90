// A game world for the map's tests: the real map room and the map sandbox read from their
// files, or small maps built in code, with helpers for nodes, held keys and the draw record.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/drawing/draw.h"
#include "engine/readers/room_file.h"
#include "engine/runner/room_loader.h"
#include "game/game_world.h"
#include "game_fixture.h"
#include "ids/rooms.h"
#include "kavlin_data_dir.h"
#include "map/map_controller.h"
#include "map/map_player.h"
#include "map/map_saver.h"
#include "map/map_text.h"
#include "map/map_text_world.h"
#include "map/medallion.h"
#include "save/save.h"

namespace kv::test {

inline const std::string kMapRoomFile = std::string(KAVLIN_DATA_DIR) + "/rooms/frontend/Map.room";
inline const std::string kMapSandboxFile =
    std::string(KAVLIN_DATA_DIR) + "/rooms/sandbox/MapSandbox.room";

inline RoomFile read_room(const std::string& path) {
    RoomFile f;
    std::string error;
    EXPECT_TRUE(read_room_file(path, f, error, test::room_names())) << error;
    return f;
}

// A node with its number, place and neighbours (up, down, left, right); level = its number - 1
// and world 1 unless set afterwards.
inline PlacedInstance node(int n, float x, float y, std::vector<int> links = {0, 0, 0, 0}) {
    PlacedInstance p = placed("oMapMedallion", x, y);
    p.settings = {{"coord_id", n},          {"coord_up", links[0]},       {"coord_down", links[1]},
                  {"coord_left", links[2]}, {"coord_right", links[3]},    {"wid", 1},
                  {"lvlId", n - 1},         {"lvlRoom", rooms::Gameover}, {"need", 0}};
    return p;
}

inline PlacedInstance with_setting(PlacedInstance p, const std::string& name, Value v) {
    p.settings.emplace_back(name, v);
    return p;
}

class MapTest : public GameWorldTest {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        debug_log_clear();
    }
    // A map room built in code: 640 by 480, the given nodes, the hero where given, and the
    // controller, saver and banner.
    void map_room(std::vector<PlacedInstance> nodes, float hx, float hy, int number = rooms::Map) {
        RoomDesc r = game_room(number);
        r.width = 640;
        r.height = 480;
        for (auto& n : nodes)
            r.instances.push_back(n);
        r.instances.push_back(placed("oMapPlayer", hx, hy));
        for (const char* k : {"oMapController", "oMapSaver", "oMapTextWorld"})
            r.instances.push_back(placed(k, 0, 0));
        rooms[number] = r;
    }
    void room_from_file(const std::string& path) {
        RoomFile f = read_room(path);
        RoomDesc d = room_desc_from_file(f);
        rooms[f.number] = d;
        file_room_ = f.number;
    }
    void start_file_room() { start(file_room_); }

    // A visit of the map room: the game starts elsewhere (its start sets the defaults), the first
    // slot is chosen as the title menu chooses one, `prepare` sets the progress, then the map is
    // entered and its first step runs.
    template <class F> void visit(F prepare) {
        start(rooms::Startup);
        choose_slot(0);
        prepare();
        room_goto(rooms::Map);
        steps(1);
        ASSERT_EQ(room(), rooms::Map);
        steps(1);
    }
    void visit() {
        visit([] {});
    }

    oMapPlayer* hero() { return first<oMapPlayer>(); }
    oMapController* controller() { return first<oMapController>(); }
    oMapSaver* saver() { return first<oMapSaver>(); }
    oMapTextWorld* banner() { return first<oMapTextWorld>(); }
    oMapMedallion* node_at(int n) { return map_node(n); }
    std::vector<oMapText*> boxes() {
        std::vector<oMapText*> out;
        for (oMapText* b : with<oMapText>())
            out.push_back(b);
        return out;
    }
    void hold(int key) { input().key_down(key); }
    void release(int key) { input().key_up(key); }

    // The draw calls of one frame made while `who` draws (every instance when nullptr).
    std::vector<DrawCall> frame_calls() {
        draw_record_clear();
        draw_record_enable(true);
        steps(1);
        draw_record_enable(false);
        return draw_record();
    }

    int file_room_ = -1;
};

// The calls of `function` among `calls`.
inline std::vector<DrawCall> calls_of(const std::vector<DrawCall>& calls,
                                      const std::string& function) {
    std::vector<DrawCall> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                 [&](const DrawCall& c) { return c.function == function; });
    return out;
}

} // namespace kv::test
