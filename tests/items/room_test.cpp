// The items together: nothing reacts while no hero exists, and the items sandbox room reads
// with every setting a variable of its kind.
#include "engine/readers/room_file.h"
#include "engine/readers/room_table.h"
#include "engine/runner/object_table.h"
#include "engine/runner/room_check.h"
#include "items/items_fixture.h"
#include "kavlin_data_dir.h"

namespace kv::test {
namespace {

constexpr float kHeroX = 100;

class ItemsRoomTest : public ItemsTest {};

TEST_F(ItemsRoomTest, NoItemIsCollectedWhileNoHeroExists) {
    const char* kinds[] = {
        "oOneup",       "oBigpower",          "oMediumpower",       "oSuperpower",   "oPowerfist",
        "oGoldfist",    "oPowerup_paintfist", "oMagicianToken",     "oBell",         "oItemSkin",
        "oTing_normal", "oTing_rainbow",      "oPowerup_superheli", "oPowerup_seeds"};
    std::vector<PlacedInstance> items = {placed("oBonus", 0, 0)};
    for (const char* k : kinds)
        items.push_back(placed(k, kHeroX, kFloorY - 32));
    floor_with_hero(kHeroX, items);
    const auto before = global;
    remove_hero();
    steps(3);
    for (const char* k : kinds)
        EXPECT_EQ(instance_number(KindRegistry::get().find(k)->number), 1) << k;
    EXPECT_EQ(global.tings, before.tings);
    EXPECT_EQ(global.healthBonus, before.healthBonus);
    EXPECT_EQ(global.fistBonus, before.fistBonus);
    EXPECT_EQ(global.paintfist + global.superheli + global.superseeds, 0);
}

TEST(ItemsSandboxRoom, ReadsAndEverySettingIsAVariableOfItsKind) {
    ensure_game();
    const std::string data = KAVLIN_DATA_DIR;
    std::vector<ObjectRow> objects;
    std::vector<RoomRow> rooms;
    RoomFile room;
    std::string error;
    ASSERT_TRUE(load_object_table(data + "/objects.tsv", objects, error)) << error;
    ASSERT_TRUE(load_room_table(data + "/rooms.tsv", rooms, error)) << error;
    ASSERT_TRUE(read_room_file(data + "/rooms/sandbox/Items.room", room, error, room_names()))
        << error;
    // A sandbox room stands outside the game's room order; nothing else may be wrong with it.
    for (const std::string& problem : check_room(room, objects, rooms, &KindRegistry::get()))
        EXPECT_EQ(problem, "room 913 is not in the room table");
}

} // namespace
} // namespace kv::test
