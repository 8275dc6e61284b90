// Every room file against the game's own kinds: each setting of a placed instance is a variable
// its kind takes by name, for every kind the game has built so far.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/kind.h"
#include "engine/room_check.h"
#include "engine/room_file.h"
#include "game_fixture.h"

namespace kv {
namespace {

// The engine's own variables, which creation code may set on any instance.
const std::set<std::string> kBuiltins = {"x", "y", "depth", "visible", "image_xscale", "image_yscale",
                                         "image_angle", "image_blend", "image_alpha", "image_index",
                                         "image_speed", "sprite_index", "mask_index", "hspeed", "vspeed",
                                         "speed", "direction", "gravity", "alarm", "persistent", "solid"};

TEST(RoomSettings, EverySettingIsAVariableOfItsKind) {
    test::ensure_game();
    const std::string data = KAVLIN_DATA_DIR;
    std::vector<ObjectRow> objects;
    std::vector<RoomRow> rooms;
    std::string error;
    ASSERT_TRUE(load_object_table(data + "/objects.tsv", objects, error)) << error;
    ASSERT_TRUE(load_room_table(data + "/rooms.tsv", rooms, error)) << error;
    KindTakesVariable takes = [](const std::string& kind, const std::string& var) -> std::optional<bool> {
        const Kind* k = KindRegistry::get().find(kind);
        if (!k) return std::nullopt;
        return kBuiltins.count(var) > 0 || k->find_var(var) != nullptr;
    };
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data + "/rooms")) {
        if (e.path().extension() != ".room") continue;
        ++files;
        RoomFile f;
        std::string err;
        ASSERT_TRUE(read_room_file(e.path().string(), f, err)) << err;
        // The sandbox stands outside the game's room order.
        std::vector<RoomRow> known = rooms;
        if (e.path().parent_path().filename() == "sandbox") known.push_back({f.number, f.name, "sandbox"});
        for (const auto& p : check_room(f, objects, known, takes)) ADD_FAILURE() << e.path().filename() << ": " << p;
    }
    EXPECT_GE(files, 179);
}

}  // namespace
}  // namespace kv
