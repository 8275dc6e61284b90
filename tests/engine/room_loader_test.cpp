// A room read from its file and entered: settings replace the create values, entry order kept,
// the visible terrain derived from the collision grid.
#include <gtest/gtest.h>

#include "engine/room_file.h"
#include "engine/room_loader.h"
#include "engine/world.h"
#include "test_kinds.h"

namespace kv {
namespace {

std::vector<std::string> g_order;

struct tSign : Instance {
    int next = -1;
    std::string label = "created";
    Value text;
    void create() override { g_order.push_back("create:" + label + ":" + std::to_string(next)); }
    void room_start() override { g_order.push_back("room_start:" + label); }
};
KindRegistration<tSign> reg_tSign("tSign", [](KindBuilder<tSign>& k) {
    k.props({9300, -1, -1, 0, false, true, false});
    k.var("next", &tSign::next).var("label", &tSign::label).var("text", &tSign::text);
});

const char* const kRoom = R"(room 40 LoaderTest
size 64 32
view 0 0 480 270
tiles Collision depth 0 hidden
..#/
####
end
instances Instances depth 0
instance tSign at 16 16 code 0
    next = 8
    label = "first"
    text[1,0] = "KAVLIN"
instance tSign at 32 16
instance tSign at 48 16 code 1
    label = "third"
)";

TEST(RoomLoader, SettingsReplaceCreateValuesInEntryOrder) {
    test::ensure_kinds();
    g_order.clear();
    RoomFile f;
    std::string error;
    ASSERT_TRUE(parse_room_file(kRoom, "LoaderTest.room", f, error)) << error;
    std::vector<std::string> codes;
    register_room_code("LoaderTest", [&codes] { codes.push_back("room code"); });
    RoomDesc d = room_desc_from_file(f);

    World w;
    w.room_source = [&](int) -> std::optional<RoomDesc> { return d; };
    w.instance_code = [&](Instance& i, const RoomDesc&, const PlacedInstance& p) {
        codes.push_back("code " + std::to_string(p.code) + " next=" + std::to_string(static_cast<tSign&>(i).next));
    };
    w.start(40);
    // Create sees the kind's own values; the settings come after it, instance by instance.
    EXPECT_EQ(g_order, (std::vector<std::string>{"create:created:-1", "create:created:-1", "create:created:-1",
                                                 "room_start:first", "room_start:created", "room_start:third"}));
    EXPECT_EQ(codes, (std::vector<std::string>{"code 0 next=8", "code 1 next=-1", "room code"}));
    ASSERT_EQ(instance_number<tSign>(), 3);
    tSign* first = kv::first<tSign>();  // the oldest
    EXPECT_EQ(first->next, 8);
    EXPECT_EQ(first->text.at(1, 0), Value("KAVLIN"));
    EXPECT_EQ(w.room_width(), 64);

    // The collision grid is hidden data; a visible copy is what the player sees.
    int col = layer_get_id("Collision"), terrain = layer_get_id(kTerrainLayer);
    ASSERT_GE(col, 0);
    ASSERT_GE(terrain, 0);
    EXPECT_FALSE(layer_get_visible(col));
    EXPECT_TRUE(layer_get_visible(terrain));
    EXPECT_EQ(tilemap_get_at_pixel(layer_tilemap_get_id(col), 40, 0), 1);
    EXPECT_EQ(tilemap_get_at_pixel(layer_tilemap_get_id(col), 56, 0), 3);
}

}  // namespace
}  // namespace kv
