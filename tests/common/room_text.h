// The small room files the checks of rooms are tested on: a few kinds of the object table, the
// room table, and a room whose spawners wake in every way, each written once for the engine's
// checks and the game's rules alike.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/readers/object_row.h"
#include "engine/readers/room_file.h"
#include "engine/readers/room_table.h"

namespace kv::test {

inline ObjectRow object_row(int number, const std::string& name) {
    ObjectRow r;
    r.number = number;
    r.name = name;
    return r;
}

// The kinds every room of these tests names.
inline std::vector<ObjectRow> room_test_objects() {
    return {object_row(0, "oGame"),        object_row(1, "oPlayer"),
            object_row(10, "oMovingLily"), object_row(83, "oCage"),
            object_row(286, "oGendoor"),   object_row(287, "oAppear_common"),
            object_row(359, "oSignExit"),  object_row(372, "oRopestone")};
}

inline const std::vector<RoomRow> kRoomTestRooms = {
    {0, "Startup", "frontend"}, {1, "Small", "test"}, {2, "Next", "test"}};

inline const std::string kSmallRoomHeader = "room 1 Small\nlayout none\n";

// After the controller: the hero and a spawner of every kind of wake-up (a trigger, none, spawn
// number 0, a trigger of open kind, the rope stone); one spawner makes an exit sign, whose `next`
// is checked as a sign's.
inline const std::string kSpawnersRoom = R"(instance oPlayer
instance oGendoor code 1
    gen = 1
instance oAppear_common code 2
    gen = 1
    obj = 83
instance oAppear_common code 3
    obj = 10
instance ? code 4
    gen = 2
instance oAppear_common code 5
    gen = 2
    obj = 359
    next = 2
instance oRopestone code 6
    gen = 3
instance oAppear_common code 7
    gen = 3
instance oSignExit code 8
    next = 0
)";

// The room file of `header` and `body`, which must parse.
inline RoomFile parse_test_room(const std::string& body,
                                const std::string& header = kSmallRoomHeader,
                                const RoomNames& names = {}) {
    RoomFile room;
    std::string error;
    EXPECT_TRUE(parse_room_file(header + body, "test.room", room, error, names)) << error;
    return room;
}

} // namespace kv::test
