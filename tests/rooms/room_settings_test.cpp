// Every room file against the game's own kinds and rules: each setting of a placed instance is a
// variable its kind takes by name or a built-in one, for every kind the game has built so far,
// and the room holds what the game needs of it (one controller, exits to rooms, triggers).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/kind.h"
#include "engine/readers/room_file.h"
#include "engine/runner/room_check.h"
#include "game_fixture.h"
#include "kavlin_data_dir.h"
#include "rooms/room_rules.h"

namespace kv {
namespace {

TEST(RoomSettings, EverySettingIsAVariableOfItsKind) {
    test::ensure_game();
    const std::string data = KAVLIN_DATA_DIR;
    std::vector<ObjectRow> objects;
    std::vector<RoomRow> rooms;
    std::string error;
    ASSERT_TRUE(load_object_table(data + "/objects.tsv", objects, error)) << error;
    ASSERT_TRUE(load_room_table(data + "/rooms.tsv", rooms, error)) << error;
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data + "/rooms")) {
        if (e.path().extension() != ".room") continue;
        ++files;
        RoomFile f;
        std::string err;
        ASSERT_TRUE(read_room_file(e.path().string(), f, err, test::room_names())) << err;
        // The sandbox stands outside the game's room order; it is played as it is, so every kind
        // in it must be built.
        std::vector<RoomRow> known = rooms;
        const bool sandbox = e.path().parent_path().filename() == "sandbox";
        if (sandbox) known.push_back({f.number, f.name, "sandbox"});
        for (const auto& p : check_room(f, objects, known, &KindRegistry::get()))
            ADD_FAILURE() << e.path().filename() << ": " << p;
        for (const auto& p : check_room_rules(f, objects, known))
            ADD_FAILURE() << e.path().filename() << ": " << p;
        if (sandbox)
            for (const auto& p : check_room_names(f, KindRegistry::get()))
                ADD_FAILURE() << e.path().filename() << ": " << p;
    }
    EXPECT_GE(files, 179);
}

// Every laid-out room passes the layout checks, a room of the game's order against its skeleton
// in tests/rooms/skeletons/ (which every such room must have); the skeletons kept there are the
// rooms' first, unlaid files.
TEST(RoomSettings, EveryLaidOutRoomPassesTheLayoutChecks) {
    test::ensure_game();
    const std::string data = KAVLIN_DATA_DIR;
    const std::string skeletons = data + "/../tests/rooms/skeletons";
    std::vector<ObjectRow> objects;
    std::vector<RoomRow> rooms;
    std::string error;
    ASSERT_TRUE(load_object_table(data + "/objects.tsv", objects, error)) << error;
    ASSERT_TRUE(load_room_table(data + "/rooms.tsv", rooms, error)) << error;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data + "/rooms")) {
        if (e.path().extension() != ".room") continue;
        RoomFile f;
        ASSERT_TRUE(read_room_file(e.path().string(), f, error, test::room_names())) << error;
        if (!f.laid_out) continue;
        RoomFile skeleton;
        const std::string skeleton_path = skeletons + "/" + f.name + ".room";
        const bool in_order = e.path().parent_path().filename() != "sandbox";
        if (in_order) {
            ASSERT_TRUE(read_room_file(skeleton_path, skeleton, error, test::room_names()))
                << error;
        }
        for (const auto& p : check_room_layout(f, objects, in_order ? &skeleton : nullptr))
            ADD_FAILURE() << e.path().filename() << ": " << p;
    }
    for (const auto& e : std::filesystem::directory_iterator(skeletons)) {
        RoomFile skeleton;
        ASSERT_TRUE(read_room_file(e.path().string(), skeleton, error, test::room_names()))
            << error;
        EXPECT_FALSE(skeleton.laid_out) << e.path();
        EXPECT_EQ(room_number(rooms, skeleton.name), skeleton.number) << e.path();
        EXPECT_EQ(e.path().stem(), skeleton.name);
    }
}

} // namespace
} // namespace kv
